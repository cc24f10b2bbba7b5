#include "engine/media/OutputFile.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

extern "C" {
#include <libavformat/avio.h>
#include <libavutil/error.h>
#include <libavutil/mem.h>
}

namespace qm::media {
namespace {

constexpr int kIoBufferSize = 1 << 16;
constexpr int kRandomChars = 12;
constexpr int kMaxNumberedNames = 10000;

std::string FolderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string BaseOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string RandomText()
{
    static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char bytes[kRandomChars];
    size_t got = 0;
    while (got < sizeof bytes) {
        const ssize_t r = getrandom(bytes + got, sizeof bytes - got, 0);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            break;
        got += static_cast<size_t>(r);
    }
    if (got < sizeof bytes)
        return {}; // no randomness: refuse rather than use a guessable name
    std::string s;
    for (unsigned char b : bytes)
        s += kChars[b % (sizeof kChars - 1)];
    return s;
}

// ".NAME.PID-XXX.part" -> PID; 0 when the name is not one of ours.
pid_t PartOwner(const std::string& name)
{
    static const std::string kSuffix = ".part";
    if (name.size() < 2 + kSuffix.size() || name[0] != '.' ||
        name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0)
        return 0;
    const std::string stem = name.substr(0, name.size() - kSuffix.size());
    const auto dot = stem.find_last_of('.');
    if (dot == std::string::npos || dot < 2)
        return 0;
    const std::string tag = stem.substr(dot + 1);
    const auto dash = tag.find('-');
    if (dash == std::string::npos || dash == 0 || dash > 9 || dash + 1 >= tag.size())
        return 0;
    for (size_t i = 0; i < tag.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(tag[i]);
        if (i < dash ? !isdigit(c) : (i > dash && !isalnum(c)))
            return 0;
    }
    return static_cast<pid_t>(std::stol(tag.substr(0, dash)));
}

std::string ErrnoText(int e) { return std::strerror(e); }

} // namespace

std::string NumberedName(const std::string& path, int n)
{
    const std::string folder = FolderOf(path);
    const std::string base = BaseOf(path);
    const auto dot = base.find_last_of('.');
    const std::string stem = dot == std::string::npos ? base : base.substr(0, dot);
    const std::string ext = dot == std::string::npos ? std::string() : base.substr(dot);
    const std::string number = "(" + std::to_string(n) + ")";
    return folder + (stem.empty() ? number : stem + " " + number) + ext;
}

int RemoveStaleParts(const std::string& folder)
{
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return 0;
    const int dfd = dirfd(dir);
    const uid_t me = geteuid();
    const pid_t self = getpid();
    int removed = 0;
    while (const dirent* e = readdir(dir)) {
        const std::string name = e->d_name;
        const pid_t pid = PartOwner(name);
        if (pid <= 0 || pid == self)
            continue;
        struct stat st {};
        if (fstatat(dfd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) || st.st_uid != me)
            continue;
        // Only a process that no longer exists has left it behind.
        if (kill(pid, 0) == 0 || errno != ESRCH)
            continue;
        if (unlinkat(dfd, name.c_str(), 0) == 0)
            ++removed;
    }
    closedir(dir);
    return removed;
}

PartFile::~PartFile() { Discard(); }

bool PartFile::Create(const std::string& target, std::string* error)
{
    Discard();
    const std::string folder = FolderOf(target);
    RemoveStaleParts(folder);
    const std::string prefix = folder + "." + BaseOf(target) + "." + std::to_string(getpid()) + "-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string random = RandomText();
        if (random.empty()) {
            *error = "Cannot create \"" + target + "\": no random numbers for a private file name";
            return false;
        }
        const std::string path = prefix + random + ".part";
        // The permissions of any new file (0666 less the umask).
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            fd_ = fd;
            path_ = path;
            writeFailed_ = false;
            return true;
        }
        if (errno != EEXIST) {
            *error = "Cannot create \"" + target + "\": " + ErrnoText(errno);
            return false;
        }
    }
    *error = "Cannot create \"" + target + "\": no free temporary name";
    return false;
}

bool PartFile::CreateCopyOf(const std::string& source, const std::string& target, const std::atomic<bool>* stop,
                            bool* linked, std::string* error)
{
    Discard();
    *linked = false;
    const int in = open(source.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    struct stat from {};
    if (in < 0 || fstat(in, &from) != 0 || !S_ISREG(from.st_mode)) {
        *error = "Cannot read \"" + source + "\": " + (in < 0 ? ErrnoText(errno) : std::string("not a plain file"));
        if (in >= 0)
            close(in);
        return false;
    }
    const std::string folder = FolderOf(target);
    RemoveStaleParts(folder);
    const std::string prefix = folder + "." + BaseOf(target) + "." + std::to_string(getpid()) + "-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string random = RandomText();
        if (random.empty())
            break;
        const std::string path = prefix + random + ".part";
        if (link(source.c_str(), path.c_str()) == 0) {
            // The name may have changed hands since it was opened: only a link
            // to the very file read above will do.
            struct stat got {};
            if (lstat(path.c_str(), &got) == 0 && got.st_dev == from.st_dev && got.st_ino == from.st_ino) {
                close(in);
                path_ = path;
                writeFailed_ = false;
                *linked = true;
                return true;
            }
            unlink(path.c_str());
            break;
        }
        if (errno != EEXIST)
            break; // no link here (another file system, or none at all): copy
    }
    if (!Create(target, error)) {
        close(in);
        return false;
    }
    std::vector<char> buffer(kIoBufferSize * 16);
    for (;;) {
        if (stop && stop->load()) {
            close(in);
            Discard();
            *error = "stopped";
            return false;
        }
        const ssize_t r = read(in, buffer.data(), buffer.size());
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0) {
            *error = "Cannot read \"" + source + "\": " + ErrnoText(errno);
            close(in);
            Discard();
            return false;
        }
        if (r == 0)
            break;
        if (WritePacket(this, reinterpret_cast<std::uint8_t*>(buffer.data()), static_cast<int>(r)) < 0)
            break; // Close reports it
    }
    close(in);
    if (!Close(error)) {
        Discard();
        return false;
    }
    return true;
}

int PartFile::WritePacket(void* opaque, std::uint8_t* buf, int size)
{
    auto* self = static_cast<PartFile*>(opaque);
    int done = 0;
    while (done < size) {
        const ssize_t r = write(self->fd_, buf + done, static_cast<size_t>(size - done));
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0) {
            self->writeFailed_ = true;
            self->writeErrno_ = r < 0 ? errno : ENOSPC;
            return AVERROR(self->writeErrno_);
        }
        done += static_cast<int>(r);
    }
    return done;
}

std::int64_t PartFile::Seek(void* opaque, std::int64_t offset, int whence)
{
    auto* self = static_cast<PartFile*>(opaque);
    if (whence & AVSEEK_SIZE) {
        struct stat st {};
        return fstat(self->fd_, &st) == 0 ? static_cast<std::int64_t>(st.st_size) : AVERROR(errno);
    }
    whence &= ~AVSEEK_FORCE;
    if (whence != SEEK_SET && whence != SEEK_CUR && whence != SEEK_END)
        return AVERROR(EINVAL);
    const off_t r = lseek(self->fd_, static_cast<off_t>(offset), whence);
    return r < 0 ? AVERROR(errno) : static_cast<std::int64_t>(r);
}

AVIOContext* PartFile::Io()
{
    if (io_ || fd_ < 0)
        return io_;
    auto* buffer = static_cast<unsigned char*>(av_malloc(kIoBufferSize));
    if (!buffer)
        return nullptr;
    io_ = avio_alloc_context(buffer, kIoBufferSize, 1, this, nullptr, &PartFile::WritePacket, &PartFile::Seek);
    if (!io_)
        av_free(buffer);
    return io_;
}

void PartFile::FreeIo()
{
    if (!io_)
        return;
    av_freep(&io_->buffer);
    avio_context_free(&io_);
}

bool PartFile::Close(std::string* error)
{
    if (io_) {
        avio_flush(io_);
        const int ioError = io_->error;
        FreeIo();
        if (ioError < 0 && !writeFailed_) {
            writeFailed_ = true;
            writeErrno_ = ioError == AVERROR(ENOSPC) ? ENOSPC : EIO;
        }
    }
    if (fd_ >= 0) {
        // Complete on disk before it takes the real name.
        if (fsync(fd_) != 0 && errno != EINVAL && errno != EROFS && !writeFailed_) {
            writeFailed_ = true;
            writeErrno_ = errno;
        }
        if (close(fd_) != 0 && !writeFailed_) {
            writeFailed_ = true;
            writeErrno_ = errno;
        }
        fd_ = -1;
    }
    if (writeFailed_) {
        *error = ErrnoText(writeErrno_);
        return false;
    }
    return true;
}

bool PartFile::Place(const std::string& target, bool overwrite, std::string* written, std::string* error)
{
    if (fd_ >= 0 || path_.empty()) {
        *error = "the output is not complete";
        return false;
    }
    if (overwrite) {
        // rename() replaces a symlink at the name itself, never what it points to.
        if (rename(path_.c_str(), target.c_str()) != 0) {
            *error = ErrnoText(errno);
            return false;
        }
        *written = target;
        path_.clear();
        return true;
    }
    for (int n = 1; n <= kMaxNumberedNames; ++n) {
        const std::string name = n == 1 ? target : NumberedName(target, n);
        if (renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE) == 0) {
            *written = name;
            path_.clear();
            return true;
        }
        int e = errno;
        if (e == EINVAL || e == ENOSYS || e == ENOTSUP) {
            // A file system without the no-replace rename: a hard link fails
            // on any existing name (symlinks included) just the same.
            if (link(path_.c_str(), name.c_str()) == 0) {
                unlink(path_.c_str());
                *written = name;
                path_.clear();
                return true;
            }
            e = errno;
        }
        if (e != EEXIST) {
            *error = ErrnoText(e);
            return false;
        }
    }
    *error = "no free name beside it";
    return false;
}

void PartFile::Discard()
{
    FreeIo();
    if (fd_ >= 0) {
        close(fd_);
        fd_ = -1;
    }
    if (!path_.empty()) {
        unlink(path_.c_str());
        path_.clear();
    }
}

} // namespace qm::media
