/*
 * Decides from a file's status whether it may be read, reads it within a byte limit, and moves it
 * aside under a free name. CheckFile judges by path; ReadLimitedFile asks it first and then puts
 * the opened descriptor through the same Judge, so both share one set of verdicts. MoveToFreeName
 * retries around NextFreeName, since a name found free can be taken before the rename. Failures
 * come back as a FileCheck kind or an empty string.
 */
#include "platform/SafeFiles.h"

#include "platform/Translations.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
struct SafeFilesText {
    Q_DECLARE_TR_FUNCTIONS(SafeFiles)
};
} // namespace

namespace {

QString KindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return SafeFilesText::tr("a folder");
    if (S_ISFIFO(mode))
        return SafeFilesText::tr("a named pipe");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return SafeFilesText::tr("a device");
    if (S_ISSOCK(mode))
        return SafeFilesText::tr("a socket");
    return SafeFilesText::tr("not a regular file");
}

// The limit is inclusive: with 1 MiB a file of 1048576 bytes is Regular and one of 1048577 is
// TooLarge. The type is tested first, so a folder or device is NotRegular whatever size it
// reports.
FileCheck Judge(const struct stat& st, qint64 limit)
{
    FileCheck c;
    c.size = st.st_size;
    if (!S_ISREG(st.st_mode)) {
        c.kind = FileCheck::NotRegular;
        c.problem = SafeFilesText::tr("it is %1, not a regular file").arg(KindOf(st.st_mode));
    } else if (st.st_size > limit) {
        c.kind = FileCheck::TooLarge;
        c.problem = SafeFilesText::tr("it is larger than %1").arg(LimitText(limit));
    } else {
        c.kind = FileCheck::Regular;
    }
    return c;
}

// Only ENOENT means Missing. EACCES or ENOTDIR gives Unreadable, so a caller does not take an
// unreachable file for an absent one.
FileCheck Failed(int error)
{
    FileCheck c;
    c.kind = error == ENOENT ? FileCheck::Missing : FileCheck::Unreadable;
    c.problem = QString::fromLocal8Bit(std::strerror(error));
    return c;
}

} // namespace

QString LimitText(qint64 limit)
{
    // Whole MiB only: 1048576 shows as 1 MiB, while 1572864 leaves a remainder of 524288 and is
    // shown in bytes.
    if (limit >= (1LL << 20) && limit % (1LL << 20) == 0)
        return SafeFilesText::tr("%1 MiB").arg(qm::ShownLocale().toString(limit >> 20));
    return SafeFilesText::tr("%1 bytes").arg(qm::ShownLocale().toString(limit));
}

FileCheck CheckFile(const QString& path, qint64 limit)
{
    struct stat st{};
    // Links are followed: a link to a regular file is as good as the file.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        // Kept because the lstat below can overwrite errno.
        const int error = errno;
        struct stat link{};
        // A link to nothing is still something at the path, and not ours to replace.
        if (error == ENOENT && ::lstat(QFile::encodeName(path).constData(), &link) == 0) {
            FileCheck c;
            c.kind = FileCheck::NotRegular;
            c.problem = SafeFilesText::tr("it is a link to nothing");
            return c;
        }
        return Failed(error);
    }
    return Judge(st, limit);
}

FileCheck ReadLimitedFile(const QString& path, qint64 limit, QByteArray& data)
{
    data.clear();
    FileCheck c = CheckFile(path, limit);
    if (!c.usable())
        return c;
    // CheckFile's answer may be out of date by now. Without O_NONBLOCK, opening a named pipe put
    // here meanwhile would wait for a writer.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return Failed(errno);
    struct stat st{};
    if (::fstat(fd, &st) != 0) {
        c = Failed(errno);
        ::close(fd);
        return c;
    }
    c = Judge(st, limit);
    if (c.usable()) {
        // One byte more than the limit tells a file that grew meanwhile.
        QByteArray buffer(static_cast<qsizetype>(st.st_size) + 1, Qt::Uninitialized);
        qsizetype have = 0;
        // With limit 1000 and a 100-byte file the buffer starts at 101: one read gives 100, the
        // next asks for 1 byte and gets 0, the end. If the file grew, the buffer goes to min(1001,
        // 101 * 2 + 4096) = 1001 and reading stops once that is full, so at most limit + 1 bytes
        // are read.
        for (;;) {
            if (have == buffer.size()) {
                if (buffer.size() > limit)
                    break;
                buffer.resize(qMin<qint64>(limit + 1, buffer.size() * 2 + 4096));
            }
            const ssize_t n = ::read(fd, buffer.data() + have, static_cast<size_t>(buffer.size() - have));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                c = Failed(errno);
                break;
            }
            if (n == 0)
                break;
            have += n;
        }
        if (c.usable() && have > limit) {
            c.kind = FileCheck::TooLarge;
            c.problem = SafeFilesText::tr("it is larger than %1").arg(LimitText(limit));
        }
        // data was cleared at the start and is filled only here, so a read error halfway leaves it
        // empty.
        if (c.usable()) {
            buffer.truncate(have);
            data = buffer;
        }
    }
    ::close(fd);
    return c;
}

QString NextFreeName(const QString& path, const QString& suffix)
{
    for (int n = 1;; ++n) {
        const QString name = path + suffix + (n == 1 ? QString() : QStringLiteral(".%1").arg(n));
        struct stat st{};
        // lstat sees a dangling link as a taken name, where stat would report ENOENT.
        if (::lstat(QFile::encodeName(name).constData(), &st) != 0 && errno == ENOENT)
            return name;
    }
}

QString MoveToFreeName(const QString& path, const QString& suffix)
{
    const QByteArray from = QFile::encodeName(path);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString to = NextFreeName(path, suffix);
        // Never over a file: one made meanwhile makes the next name the choice.
        if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, QFile::encodeName(to).constData(), RENAME_NOREPLACE) ==
            0)
            return to;
        // The name was taken after NextFreeName looked; search again, up to 100 attempts in all.
        if (errno == EEXIST)
            continue;
        if (errno != EINVAL && errno != ENOSYS)
            return QString();
        // A file system without the no-replace rename: a hard link cannot replace either.
        if (::link(from.constData(), QFile::encodeName(to).constData()) == 0) {
            ::unlink(from.constData());
            return to;
        }
        if (errno != EEXIST)
            return QString();
    }
    return QString();
}
