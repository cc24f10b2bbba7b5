/*
 * Turns a catalogue file into text lines in four steps: read the raw bytes, complement them,
 * decode them, split them. The order matters, because a byte-order mark can only be recognised
 * once the bytes are complemented. The steps share no state, and a failed read leaves as a QmError
 * before any decoding starts.
 */
#include "model/Decryptor.h"

#include "platform/Common.h"
#include "platform/SafeFiles.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringDecoder>

namespace {
struct DecryptText {
    Q_DECLARE_TR_FUNCTIONS(Decryptor)
};
} // namespace

QByteArray ReadCatalogFile(const QString& path)
{
    QByteArray raw;
    const FileCheck c = ReadLimitedFile(path, kCatalogFileLimit, raw);
    if (c.kind == FileCheck::Missing || c.kind == FileCheck::Unreadable)
        throw QmError(DecryptText::tr("Cannot open file \"%1\". %2").arg(path, c.problem));
    // The remaining refusals, such as a file over the size limit, get their own wording: the file
    // was found but is not accepted.
    if (!c.usable())
        throw QmError(DecryptText::tr("Cannot read file \"%1\": %2").arg(path, c.problem));
    return raw;
}

void LoadScrambledTextFile(const QString& path, QStringList& lines)
{
    // The right side finishes before the assignment, so a throw leaves the caller's old lines in
    // place.
    lines = SplitTextLines(DecodeCatalogText(ComplementBytes(ReadCatalogFile(path))));
}

QByteArray ComplementBytes(const QByteArray& bytes)
{
    QByteArray out(bytes.size(), Qt::Uninitialized);
    // The unsigned cast keeps the value in 0 to 255 before ~ widens it to int; the outer cast
    // keeps the low eight bits. A stored 0xBE becomes 0x41, "A".
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = static_cast<char>(~static_cast<unsigned char>(bytes[i]));
    return out;
}

QString DecodeCatalogText(const QByteArray& bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        const bool le = bytes.startsWith("\xFF\xFE");
        QStringDecoder dec(le ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        return dec.decode(bytes.mid(2));
    }
    // The files are plain 8-bit text when unmarked: on this platform that is
    // UTF-8; older files written in a Western code page still read as Latin-1.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    // hasError() is meaningful only after decoding. Being stateless, the decoder also reports a
    // sequence cut off at the end as an error.
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return QString::fromLatin1(bytes);
}

QStringList SplitTextLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    qsizetype i = 0;
    // For "a\r\nb\n", the CR at 1 ends "a" and skips the LF, so start becomes 3; the LF at 4 ends
    // "b", and start 5 equals n, which adds no last line.
    while (i < n) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            lines.append(text.mid(start, i - start));
            if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
                ++i;
            start = ++i;
        } else {
            ++i;
        }
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}
