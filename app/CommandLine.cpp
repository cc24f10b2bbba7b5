/*
 * Sorts the converter's arguments into files to add and an optional suite argument, and separately
 * looks for options that just print text. Each argument is first tried as a file address; any
 * other is judged by its position, and the first one also by whether it is a regular file with a
 * known media extension or without execute permission.
 */
#include "app/CommandLine.h"

#include "app/FileTypes.h"
#include "QuorrelVersion.h"
#include "engine/FileNames.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include <unistd.h>

namespace {

bool HasMediaExtension(const QString& name)
{
    const QString fileName = QFileInfo(name).fileName();
    for (const QList<FileType>* table : {&VideoFileTypes, &AudioFileTypes})
        for (const FileType& type : *table)
            for (const QString& pattern : type.mask.split(QStringLiteral("; "), Qt::SkipEmptyParts)) {
                // The expression is anchored and ignores case: "*.avi" matches CLIP.AVI but not
                // clip.avi.bak.
                const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(pattern),
                                            QRegularExpression::CaseInsensitiveOption);
                if (re.match(fileName).hasMatch())
                    return true;
            }
    return false;
}

// A file:// address as a local name with its own bytes; empty for any other text.
QString LocalFileOfUrl(const QString& argument)
{
    if (!argument.startsWith(QStringLiteral("file:"), Qt::CaseInsensitive))
        return QString();
    const QUrl url(argument);
    if (!url.isValid() || !url.isLocalFile())
        return QString();
    // Decoding the percent escapes straight to bytes keeps names that aren't valid UTF-8: %E9
    // becomes the single byte E9 instead of a replacement character.
    return FileNameFromBytes(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
}

} // namespace

CommandLine ParseCommandLine(const QStringList& arguments)
{
    CommandLine line;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        const QString local = LocalFileOfUrl(argument);
        // A file address counts as a file even in first place, and whether it exists isn't checked
        // here.
        if (!local.isEmpty()) {
            line.files << local;
            continue;
        }
        // The extension is asked first, so clip.mp4 with its execute bit set, as on some mounted
        // drives, is still media. An executable without a known extension is taken for a program.
        const bool mediaFile = IsRegularFile(argument) && (HasMediaExtension(argument) ||
                                                            ::access(FileNameBytes(argument).constData(), X_OK) != 0);
        // Just the first argument can become the suite argument; later ones are added even if they
        // fail the media test, and empty ones are dropped.
        if (i == 1 && !mediaFile)
            line.suiteArgument = argument;
        else if (!argument.isEmpty())
            line.files << AbsoluteFileName(argument);
    }
    return line;
}

// The first option found decides: "--help --version" gives the help text. Matching is exact,
// including case.
QString InformationOptionText(const QStringList& arguments)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == QLatin1String("--"))
            break;
        // The literals are joined at compile time, so both macros must be string literals.
        if (a == QLatin1String("--version"))
            return QStringLiteral("quorrel (Tarnwell Quorrel) " QM_VERSION "\n" QM_COPYRIGHT "\n");
        if (a == QLatin1String("-h") || a == QLatin1String("--help"))
            return QCoreApplication::translate(
                "CommandLine",
                "Usage: quorrel [FILE]...\n"
                "Converts video and audio files into formats for portable players: the\n"
                "Tarnwell Quorrel window, with its job list, profiles, crop, trim and preview.\n"
                "\n"
                "Each FILE (or file:// address) is added to the job list, as if dropped on\n"
                "the window. When a converter of this user already runs, the files join its\n"
                "list and no second window opens.\n"
                "\n"
                "  -h, --help     show this text and exit\n"
                "      --version  show the version and exit\n"
                "\n"
                "Settings are kept in ~/.config/Tarnwell/, the job list in\n"
                "~/.local/share/quorrel/. quorrel-convert converts without a window.\n");
    }
    return QString();
}
