/*
 * Carries file names between the raw bytes the system uses and QString, and answers questions
 * about the files behind them. A byte that is not part of valid UTF-8 becomes a lone low
 * surrogate, which valid UTF-8 can never produce, so it can be told apart and turned back. Names
 * therefore have to go through the byte conversion here before a system call, and through the
 * display conversion before they are shown in a message.
 */
#include "engine/FileNames.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>

namespace {
struct FileNamesText {
    Q_DECLARE_TR_FUNCTIONS(FileNames)
};
} // namespace

namespace {

constexpr char16_t kEscapeBase = 0xDC00;

// Starts at 0xDC80 because bytes below 0x80 are always valid by themselves and never need
// escaping.
bool IsEscape(QChar c) { return c.unicode() >= 0xDC80 && c.unicode() <= 0xDCFF; }

// Length of the valid UTF-8 sequence starting at p (1..4), or 0 when there is none.
int Utf8SequenceLength(const unsigned char* p, qsizetype left)
{
    const unsigned char c = p[0];
    if (c < 0x80)
        return 1;
    int n = 0;
    char32_t cp = 0;
    // 0xC0 and 0xC1 could only begin overlong forms, and 0x80 to 0xBF are continuation bytes, so
    // none of them may start a sequence.
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        cp = c & 0x07;
    } else {
        return 0;
    }
    // Must come before the loop, which would otherwise read past the end of a name cut off inside
    // a character.
    if (left < n)
        return 0;
    for (int i = 1; i < n; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return n;
}

} // namespace

QString FileNameFromBytes(const QByteArray& bytes)
{
    QString out;
    out.reserve(bytes.size());
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype size = bytes.size();
    qsizetype i = 0;
    while (i < size) {
        const int n = Utf8SequenceLength(p + i, size - i);
        if (n == 0) {
            out += QChar(char16_t(kEscapeBase + p[i]));
            // Only one byte is consumed, so the next is tried as a fresh start: E2 41 gives U+DCE2
            // and then "A".
            ++i;
        } else {
            out += QString::fromUtf8(reinterpret_cast<const char*>(p + i), n);
            i += n;
        }
    }
    return out;
}

QByteArray FileNameBytes(const QString& name)
{
    QByteArray out;
    out.reserve(name.size());
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (!IsEscape(name[i]))
            continue;
        // A lone escape is one raw byte; a valid surrogate pair never lands here
        // because a low surrogate after a high one is part of the pair.
        if (i > 0 && name[i - 1].isHighSurrogate())
            continue;
        // Flushes the ordinary text before the escape first, to keep the order: "a", U+DCE9, "b"
        // becomes 61 E9 62.
        out += QStringView(name).mid(runStart, i - runStart).toUtf8();
        out += char(name[i].unicode() - kEscapeBase);
        runStart = i + 1;
    }
    out += QStringView(name).mid(runStart).toUtf8();
    return out;
}

bool HasRawFileNameBytes(const QString& name)
{
    for (qsizetype i = 0; i < name.size(); ++i)
        if (IsEscape(name[i]) && !(i > 0 && name[i - 1].isHighSurrogate()))
            return true;
    return false;
}

// One-way: the replacement character no longer tells which byte stood there, so the result must
// not be used to open the file.
QString DisplayFileName(const QString& name)
{
    if (!HasRawFileNameBytes(name))
        return name;
    QString out = name;
    for (qsizetype i = 0; i < out.size(); ++i)
        if (IsEscape(out[i]) && !(i > 0 && out[i - 1].isHighSurrogate()))
            out[i] = QChar::ReplacementCharacter;
    return out;
}

// An empty result means a regular file; stat follows symlinks, so a link is judged by its target
// and a dangling one counts as missing.
QString InputFileProblem(const QString& name)
{
    struct stat st{};
    if (::stat(FileNameBytes(name).constData(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return FileNamesText::tr("no such file");
        return FileNamesText::tr("cannot be read (%1)").arg(QString::fromLocal8Bit(std::strerror(errno)));
    }
    if (S_ISREG(st.st_mode))
        return QString();
    if (S_ISDIR(st.st_mode))
        return FileNamesText::tr("is a folder, not a media file");
    if (S_ISFIFO(st.st_mode))
        return FileNamesText::tr("is a named pipe (FIFO), not a media file");
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
        return FileNamesText::tr("is a device, not a media file");
    if (S_ISSOCK(st.st_mode))
        return FileNamesText::tr("is a socket, not a media file");
    return FileNamesText::tr("is not a regular file, not a media file");
}

bool IsRegularFile(const QString& name)
{
    struct stat st{};
    return ::stat(FileNameBytes(name).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

QString AbsoluteFileName(const QString& name)
{
    if (name.startsWith(QLatin1Char('/')))
        return QDir::cleanPath(name);
    char buffer[4096];
    // The folder's own raw bytes are escaped too; currentPath steps in when getcwd fails, for
    // instance on a path too long for the buffer.
    const QString here = ::getcwd(buffer, sizeof buffer) ? FileNameFromBytes(QByteArray(buffer)) : QDir::currentPath();
    return QDir::cleanPath(here + QLatin1Char('/') + name);
}

bool NameTooLongForFolder(const QString& path)
{
    const QByteArray bytes = FileNameBytes(path);
    const qsizetype slash = bytes.lastIndexOf('/');
    // Without a slash the index is -1, so the length below is the whole name; "/a/bc.mp4" gives 9
    // - 3 = 6. Bytes are counted, not characters.
    const QByteArray folder = slash < 0 ? QByteArray(".") : bytes.left(slash + 1);
    const long most = pathconf(folder.constData(), _PC_NAME_MAX);
    // pathconf gives -1 on an error or when there is no fixed limit; NAME_MAX then applies.
    return bytes.size() - (slash + 1) > (most > 0 ? most : NAME_MAX);
}

QString OutputNameNote(const QString& planned, const QString& written)
{
    if (written.isEmpty() || planned.isEmpty() || written == planned)
        return {};
    if (NameTooLongForFolder(planned))
        return FileNamesText::tr("%1 is longer than its folder allows; the output is %2")
            .arg(DisplayFileName(planned), DisplayFileName(written));
    return FileNamesText::tr("%1 already exists and was kept; the new output is %2")
        .arg(DisplayFileName(planned), DisplayFileName(written));
}
