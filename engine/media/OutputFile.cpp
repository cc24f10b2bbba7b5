/*
 * Writes an output under a hidden temporary name in the target's folder and gives it the real name
 * only when it is complete. Create makes and locks the part file, Io or CreateCopyOf fills it,
 * Close flushes it to disk, and Place renames it; Discard, also run by the destructor, removes
 * whatever was not placed. The lock lasts from creation until the rename or removal and tells
 * RemoveStaleParts in other runs that the file is in use. The first write error is remembered in
 * m_writeFailed and m_writeErrno, and Close reports it. FittedName chooses final names that fit
 * the file system's limit.
 */
#include "engine/MediaTexts.h"
#include "engine/media/OutputFile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <ctime>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

extern "C" {
#include <libavformat/avio.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
#include <libavutil/mem.h>
}

namespace mt = qm::mediatext;

namespace qm::media {
namespace {

constexpr int kIoBufferSize = 1 << 16;
// RandomText and IsPartFileName both rely on this length and on letters and digits only. After a
// change here or to the prefix or suffix, part files already on disk are no longer recognised by
// the cleaner.
constexpr int kRandomChars = 32;
constexpr int kMaxNumberedNames = 10000;
constexpr const char* kPartPrefix = ".quorrel-";
constexpr const char* kPartSuffix = ".part";
// A part file unchanged for this long and held by no run was left by one that ended.
constexpr time_t kStaleSeconds = 60;

// Keeps the trailing slash, so a name can be appended directly; empty for a path without a folder,
// which callers treat as the current one.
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
    // getrandom may be interrupted or return fewer bytes than asked for, so the loop goes on until
    // the buffer is full.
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
    // The array's size counts the terminating zero, so one is taken off to keep it out of the
    // name.
    for (unsigned char b : bytes)
        s += kChars[b % (sizeof kChars - 1)];
    return s;
}

// The temporary name for `target`; empty without randomness.
std::string PartPathFor(const std::string& target)
{
    const std::string random = RandomText();
    // The same folder as the target means the same file system, which the rename in Place needs.
    return random.empty() ? std::string() : FolderOf(target) + kPartPrefix + random + kPartSuffix;
}

std::string ErrnoText(int e) { return std::strerror(e); }

void NoteShortened(const std::string& target, const std::string& written)
{
    if (BaseOf(target).size() > NameMaxOf(target))
        av_log(nullptr, AV_LOG_INFO, "%s\n", mt::FormatText(mt::kNameTooLong, target, written).c_str());
}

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

// Shortens only the stem, so the number and the extension survive. With a limit of 12,
// "holiday-film.mp4" and n = 2 keep 4 + 4 bytes for " (2)" and ".mp4", which leaves 4 for the
// stem: "holi (2).mp4". An n below 2 adds no number. The limit is in bytes, not characters.
std::string FittedName(const std::string& path, int n, std::size_t nameMax)
{
    const std::string numbered = n >= 2 ? NumberedName(path, n) : path;
    const std::string base = BaseOf(numbered);
    if (base.size() <= nameMax)
        return numbered;
    const std::string plainBase = BaseOf(path);
    const auto dot = plainBase.find_last_of('.');
    std::string stem = dot == std::string::npos ? plainBase : plainBase.substr(0, dot);
    const std::string ext = dot == std::string::npos ? std::string() : plainBase.substr(dot);
    const std::string number = n >= 2 ? " (" + std::to_string(n) + ")" : std::string();
    const std::size_t kept = ext.size() + number.size();
    if (kept >= nameMax)
        return numbered; // nothing of the name would be left: let the file system say no
    // stem[cut] is the first byte dropped; if it is a continuation byte, the cut falls inside a
    // character. Three steps back are enough, as a UTF-8 character has at most four bytes.
    std::size_t cut = std::min(stem.size(), nameMax - kept);
    // Never half a character: back over UTF-8 continuation bytes.
    for (int k = 0; k < 3 && cut > 0 && cut < stem.size() &&
                    (static_cast<unsigned char>(stem[cut]) & 0xC0) == 0x80;
         ++k)
        --cut;
    stem.resize(cut);
    return FolderOf(path) + stem + number + ext;
}

std::size_t NameMaxOf(const std::string& path)
{
    const std::string folder = FolderOf(path);
    const long m = pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
    // pathconf gives -1 on an error and also when there is no fixed limit; both fall back to
    // NAME_MAX.
    return m > 0 ? static_cast<std::size_t>(m) : NAME_MAX;
}

// Matches the whole shape that PartPathFor builds: 9 + 32 + 5 = 46 bytes, with only letters and
// digits in the middle. RemoveStaleParts deletes by this test, so loosening it would put other
// files at risk.
bool IsPartFileName(const std::string& name)
{
    const std::size_t prefix = std::strlen(kPartPrefix), suffix = std::strlen(kPartSuffix);
    if (name.size() != prefix + kRandomChars + suffix || name.compare(0, prefix, kPartPrefix) != 0 ||
        name.compare(prefix + kRandomChars, suffix, kPartSuffix) != 0)
        return false;
    for (std::size_t i = prefix; i < prefix + kRandomChars; ++i)
        if (!isalnum(static_cast<unsigned char>(name[i])))
            return false;
    return true;
}

// Deletes part files that ended runs left in the folder and returns how many went. A file that
// cannot be opened, checked or locked is skipped, and a folder that cannot be read gives 0.
int RemoveStaleParts(const std::string& folder)
{
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return 0;
    const int dfd = dirfd(dir);
    const uid_t me = geteuid();
    const time_t now = time(nullptr);
    int removed = 0;
    while (const dirent* e = readdir(dir)) {
        const std::string name = e->d_name;
        if (!IsPartFileName(name))
            continue;
        // Never a link, never waiting on a pipe planted at the name.
        const int fd = openat(dfd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0)
            continue;
        struct stat st {}, again {};
        // A run holds its file locked from creation to the end; a file it just
        // made may not be locked yet, so only one left unchanged for a while goes.
        const bool stale = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == me &&
                           now - st.st_mtime > kStaleSeconds && flock(fd, LOCK_EX | LOCK_NB) == 0;
        // Still the file locked above under that name.
        if (stale && fstatat(dfd, name.c_str(), &again, AT_SYMLINK_NOFOLLOW) == 0 && again.st_dev == st.st_dev &&
            again.st_ino == st.st_ino && unlinkat(dfd, name.c_str(), 0) == 0)
            ++removed;
        // Also releases the lock taken for the check, since no other descriptor shares it.
        close(fd);
    }
    closedir(dir);
    return removed;
}

// flock belongs to the open file, which dup shares, so the lock ends only when both descriptors
// are closed. On failure m_lockFd may still be open; callers follow with Unlock or Discard.
bool PartFile::Lock(int fd)
{
    // A second description of the file keeps the lock after the writing one is closed.
    m_lockFd = dup(fd);
    return m_lockFd >= 0 && flock(m_lockFd, LOCK_EX | LOCK_NB) == 0;
}

void PartFile::Unlock()
{
    if (m_lockFd >= 0) {
        close(m_lockFd);
        m_lockFd = -1;
    }
}

PartFile::~PartFile() { Discard(); }

bool PartFile::Create(const std::string& target, std::string* error)
{
    // Drops an earlier part file, so one object can serve several outputs in turn.
    Discard();
    RemoveStaleParts(FolderOf(target));
    // Only a name that is already taken leads to another attempt with new random text; any other
    // error ends the loop at once.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string path = PartPathFor(target);
        if (path.empty()) {
            *error = mt::FormatText(mt::kNoRandomNumbers, target);
            return false;
        }
        // The permissions of any new file (0666 less the umask).
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            m_fd = fd;
            m_path = path;
            m_writeFailed = false;
            if (!Lock(fd)) {
                // Saved first, because the calls in Discard can overwrite errno.
                const int e = errno;
                Discard();
                *error = mt::FormatText(mt::kCannotCreate, target, ErrnoText(e));
                return false;
            }
            return true;
        }
        if (errno != EEXIST) {
            *error = mt::FormatText(mt::kCannotCreate, target, ErrnoText(errno));
            return false;
        }
    }
    *error = mt::FormatText(mt::kNoFreeTemporaryName, target);
    return false;
}

// Tries a hard link to the source first and copies the bytes when that does not work. On success
// either way m_fd is closed and m_path is set, so Place can follow directly. The stop flag is
// looked at before each block of the copy, and stopping removes the part file.
bool PartFile::CreateCopyOf(const std::string& source, const std::string& target, const std::atomic<bool>* stop,
                            bool* linked, std::string* error)
{
    Discard();
    *linked = false;
    const int in = open(source.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    struct stat from {};
    if (in < 0 || fstat(in, &from) != 0 || !S_ISREG(from.st_mode)) {
        *error = mt::FormatText(mt::kCannotReadQuoted, source, in < 0 ? ErrnoText(errno) : std::string(mt::kNotPlainFile));
        if (in >= 0)
            close(in);
        return false;
    }
    RemoveStaleParts(FolderOf(target));
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string path = PartPathFor(target);
        // Create below meets the same lack of randomness and reports it.
        if (path.empty())
            break;
        if (link(source.c_str(), path.c_str()) == 0) {
            // The name may have changed hands since it was opened: only a link
            // to the very file read above will do.
            struct stat got {};
            // The link carries the source's own modification time, which may be old, so the lock
            // is what keeps a cleaner from removing it. If another holder has the source locked,
            // Lock fails and the bytes are copied instead.
            if (lstat(path.c_str(), &got) == 0 && got.st_dev == from.st_dev && got.st_ino == from.st_ino &&
                Lock(in)) {
                close(in);
                m_path = path;
                m_writeFailed = false;
                *linked = true;
                return true;
            }
            // Closes the descriptor a failed Lock may have left, then removes the unwanted link
            // before the copy starts.
            Unlock();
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
    // 16 times 64 KiB, so blocks of 1 MiB.
    std::vector<char> buffer(kIoBufferSize * 16);
    for (;;) {
        if (stop && stop->load()) {
            close(in);
            Discard();
            *error = mt::kStopped;
            return false;
        }
        const ssize_t r = read(in, buffer.data(), buffer.size());
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0) {
            *error = mt::FormatText(mt::kCannotReadQuoted, source, ErrnoText(errno));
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

// Write callback of the AVIOContext, also called directly by CreateCopyOf. It repeats short writes
// until the whole block is out, and keeps the errno so that Close can give the real reason.
int PartFile::WritePacket(void* opaque, std::uint8_t* buf, int size)
{
    auto* self = static_cast<PartFile*>(opaque);
    int done = 0;
    while (done < size) {
        const ssize_t r = write(self->m_fd, buf + done, static_cast<size_t>(size - done));
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0) {
            self->m_writeFailed = true;
            // A write that takes no bytes sets no errno, so it is reported as a full disk.
            self->m_writeErrno = r < 0 ? errno : ENOSPC;
            return AVERROR(self->m_writeErrno);
        }
        done += static_cast<int>(r);
    }
    return done;
}

std::int64_t PartFile::Seek(void* opaque, std::int64_t offset, int whence)
{
    auto* self = static_cast<PartFile*>(opaque);
    // AVSEEK_SIZE asks for the file's size and must not move the write position.
    if (whence & AVSEEK_SIZE) {
        struct stat st {};
        return fstat(self->m_fd, &st) == 0 ? static_cast<std::int64_t>(st.st_size) : AVERROR(errno);
    }
    // AVSEEK_FORCE is only a hint added to whence; lseek would not understand it.
    whence &= ~AVSEEK_FORCE;
    if (whence != SEEK_SET && whence != SEEK_CUR && whence != SEEK_END)
        return AVERROR(EINVAL);
    const off_t r = lseek(self->m_fd, static_cast<off_t>(offset), whence);
    return r < 0 ? AVERROR(errno) : static_cast<std::int64_t>(r);
}

// Made on first use and returned again after that; null when no file is open or memory runs out.
// The PartFile owns the context, so callers must not free it, and it is gone after Close or
// Discard.
AVIOContext* PartFile::Io()
{
    if (m_io || m_fd < 0)
        return m_io;
    auto* buffer = static_cast<unsigned char*>(av_malloc(kIoBufferSize));
    if (!buffer)
        return nullptr;
    m_io = avio_alloc_context(buffer, kIoBufferSize, 1, this, nullptr, &PartFile::WritePacket, &PartFile::Seek);
    // The context takes the buffer over only when it was created.
    if (!m_io)
        av_free(buffer);
    return m_io;
}

void PartFile::FreeIo()
{
    if (!m_io)
        return;
    // Freed through the context, because libavformat may have replaced the buffer given at
    // creation, and avio_context_free does not free it.
    av_freep(&m_io->buffer);
    avio_context_free(&m_io);
}

// Flushes, syncs and closes, and keeps the first failure as the one to report. The part file stays
// on disk under its temporary name, still locked, until Place or Discard.
bool PartFile::Close(std::string* error)
{
    if (m_io) {
        avio_flush(m_io);
        const int ioError = m_io->error;
        FreeIo();
        // If WritePacket failed, its errno is already stored and is more exact than the context's
        // error, so it is not replaced.
        if (ioError < 0 && !m_writeFailed) {
            m_writeFailed = true;
            m_writeErrno = ioError == AVERROR(ENOSPC) ? ENOSPC : EIO;
        }
    }
    if (m_fd >= 0) {
        // Complete on disk before it takes the real name.
        if (fsync(m_fd) != 0 && errno != EINVAL && errno != EROFS && !m_writeFailed) {
            m_writeFailed = true;
            m_writeErrno = errno;
        }
        if (close(m_fd) != 0 && !m_writeFailed) {
            m_writeFailed = true;
            m_writeErrno = errno;
        }
        // Cleared even when close failed, since the descriptor must not be closed a second time.
        m_fd = -1;
    }
    if (m_writeFailed) {
        *error = ErrnoText(m_writeErrno);
        return false;
    }
    return true;
}

// Gives the closed part file its final name and returns that name in written, which may be
// numbered or shortened. On failure the part file keeps its temporary name, so the caller can try
// another target or discard it.
bool PartFile::Place(const std::string& target, bool overwrite, std::string* written, std::string* error)
{
    if (m_fd >= 0 || m_path.empty()) {
        *error = mt::kOutputNotComplete;
        return false;
    }
    const std::size_t nameMax = NameMaxOf(target);
    if (overwrite) {
        const std::string name = FittedName(target, 1, nameMax);
        // rename() replaces a symlink at the name itself, never what it points to.
        if (rename(m_path.c_str(), name.c_str()) != 0) {
            *error = ErrnoText(errno);
            return false;
        }
        *written = name;
        m_path.clear();
        Unlock();
        NoteShortened(target, name);
        return true;
    }
    // n = 1 is the plain name, so with "clip.mp4" taken the next attempt is "clip (2).mp4".
    for (int n = 1; n <= kMaxNumberedNames; ++n) {
        const std::string name = FittedName(target, n, nameMax);
        if (renameat2(AT_FDCWD, m_path.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE) == 0) {
            *written = name;
            // With the path cleared, Discard and the destructor no longer remove the finished
            // file.
            m_path.clear();
            Unlock();
            NoteShortened(target, name);
            return true;
        }
        int e = errno;
        if (e == EINVAL || e == ENOSYS || e == ENOTSUP) {
            // A file system without the no-replace rename: a hard link fails
            // on any existing name (symlinks included) just the same.
            if (link(m_path.c_str(), name.c_str()) == 0) {
                // The file has both names for a moment; removing the temporary one completes the
                // move.
                unlink(m_path.c_str());
                *written = name;
                m_path.clear();
                Unlock();
                NoteShortened(target, name);
                return true;
            }
            e = errno;
        }
        // Only a taken name moves on to the next number; other errors would recur with every name.
        if (e != EEXIST) {
            *error = ErrnoText(e);
            return false;
        }
    }
    *error = mt::kNoFreeName;
    return false;
}

void PartFile::Discard()
{
    // Does not flush: bytes still in the buffer are dropped, as the file is about to be removed.
    FreeIo();
    if (m_fd >= 0) {
        close(m_fd);
        m_fd = -1;
    }
    if (!m_path.empty()) {
        unlink(m_path.c_str()); // while still locked: no cleaner takes it meanwhile
        m_path.clear();
    }
    Unlock();
}

} // namespace qm::media
