/*
 * Turns the batch options of the command line into the plain list of inputs that one run converts.
 * The options are filled in while the arguments are read, then checked for combinations that
 * clash, and last ExpandBatchInputs replaces the inputs in CliOptions and sets the mirror base.
 * That order matters: the list is divided by shard numbers that ParseShard has already checked,
 * and MirroredTitle later cuts source paths at the base found here. Bad input is thrown as a
 * CliUsageError carrying the text for the user.
 */
#include "cli/BatchOptions.h"

#include "cli/ConvertCli.h"
#include "engine/FileNames.h"
#include "model/FolderFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {
struct CliText {
    Q_DECLARE_TR_FUNCTIONS(ConvertCli)
};
} // namespace

// Calls value() only in the branch that matched, because the caller counts each call as one value
// used up. On false nothing in b has changed and no value was taken, so TakeOption can offer the
// same argument to the next reader.
bool ParseBatchOption(const QString& arg, const std::function<QString()>& value,
                      const std::function<void(bool&)>& flag, BatchOptions& b)
{
    if (arg == QLatin1String("--files-from"))
        b.filesFrom = value();
    else if (arg == QLatin1String("-0") || arg == QLatin1String("--null"))
        flag(b.nulSeparated);
    else if (arg == QLatin1String("--shard"))
        ParseShard(value(), b);
    else if (arg == QLatin1String("--keep-folders"))
        flag(b.keepFolders);
    else if (arg == QLatin1String("--recursive"))
        flag(b.recursive);
    else if (arg == QLatin1String("--report"))
        b.report = value();
    else if (arg == QLatin1String("--skip-done"))
        flag(b.skipDone);
    else if (arg == QLatin1String("--watch"))
        b.watch = value();
    else if (arg == QLatin1String("--after")) {
        // A later "done" clears a folder set by an earlier "move:", so the last --after wins.
        // "move:/old" gives "/old"; a bare "move:" is exactly 5 characters long and is refused,
        // since an empty moveTo already stands for "done".
        const QString v = value();
        if (v == QLatin1String("done"))
            b.moveTo.clear();
        else if (v.startsWith(QLatin1String("move:")) && v.size() > 5)
            b.moveTo = v.mid(5);
        else
            throw CliUsageError(CliText::tr("--after takes done or move:DIR, not \"%1\"").arg(v));
    } else if (arg == QLatin1String("--summary"))
        flag(b.summary);
    else if (arg == QLatin1String("--cores-per-file"))
        flag(b.coresPerFile);
    else
        return false;
    return true;
}

void ParseShard(const QString& text, BatchOptions& b)
{
    // At most six digits a side, so toInt cannot overflow. Text that does not match leaves i and n
    // at 0 and falls into the same refusal as numbers out of range: "3/8" passes, while "0/8",
    // "9/8" and "3" do not.
    static const QRegularExpression re(QStringLiteral("^(\\d{1,6})/(\\d{1,6})$"));
    const QRegularExpressionMatch m = re.match(text);
    const int i = m.hasMatch() ? m.captured(1).toInt() : 0;
    const int n = m.hasMatch() ? m.captured(2).toInt() : 0;
    if (i < 1 || n < 1 || i > n)
        throw CliUsageError(
            CliText::tr("--shard takes I/N, a share I from 1 to N of N shares, not \"%1\"").arg(text));
    // Both are set together, after the check, so shardCount above 0 is the sign that a share was
    // asked for.
    b.shardIndex = i;
    b.shardCount = n;
}

// ParseCliArguments uses this to return before it asks for an output folder and inputs.
bool BatchNeedsNoOutput(const BatchOptions& b) { return b.summary || b.coresPerFile; }

bool BatchHasInputs(const BatchOptions& b) { return !b.filesFrom.isEmpty() || !b.watch.isEmpty(); }

// Looks at the finished options rather than at each one as it is read, so the order in which the
// user typed them does not matter. The first clash found is the one reported.
void CheckBatchOptions(const CliOptions& o)
{
    const BatchOptions& b = o.batch;
    if (b.shardCount > 0 && b.filesFrom.isEmpty())
        throw CliUsageError(CliText::tr("--shard needs a list to share out: give it with --files-from LIST"));
    if (b.nulSeparated && b.filesFrom.isEmpty())
        throw CliUsageError(CliText::tr("-0 belongs to --files-from LIST"));
    if (!b.watch.isEmpty() && (!o.files.isEmpty() || !b.filesFrom.isEmpty()))
        throw CliUsageError(CliText::tr("--watch takes its files from the folder; give no other inputs"));
    if (o.merge && (b.shardCount > 0 || b.keepFolders || b.skipDone || !b.watch.isEmpty()))
        throw CliUsageError(
            CliText::tr("--merge writes one file and cannot be combined with --shard, --keep-folders, --skip-done "
                           "or --watch"));
}

// Reads the whole list into memory before splitting it, so an error halfway through gives no
// partial list. Names come back absolute and cleaned, in list order, and duplicates are kept.
QStringList ReadFileList(const QString& listPath, bool nul)
{
    const QByteArray path = FileNameBytes(listPath);
    QByteArray bytes;
    if (listPath == QLatin1String("-")) {
        char buffer[65536];
        // A read may return fewer bytes than asked for, so it goes on until 0 marks the end. A
        // read broken off by a signal (EINTR) is repeated instead of being taken for a failure.
        for (ssize_t n; (n = ::read(STDIN_FILENO, buffer, sizeof buffer)) != 0;) {
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                throw CliUsageError(CliText::tr("--files-from: standard input cannot be read"));
            bytes.append(buffer, n);
        }
    } else {
        // Asked before opening, so that an unfit list is refused with the same wording as an unfit
        // input file.
        const QString problem = InputFileProblem(listPath);
        if (!problem.isEmpty())
            throw CliUsageError(QStringLiteral("--files-from %1: %2").arg(DisplayFileName(listPath), problem));
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            throw CliUsageError(QStringLiteral("--files-from %1: %2")
                                    .arg(DisplayFileName(listPath), QString::fromLocal8Bit(std::strerror(errno))));
        char buffer[65536];
        for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) != 0;) {
            if (n < 0 && errno == EINTR)
                continue;
            // Nothing owns the descriptor, so it has to be closed by hand before the exception
            // leaves.
            if (n < 0) {
                ::close(fd);
                throw CliUsageError(CliText::tr("--files-from %1 cannot be read").arg(DisplayFileName(listPath)));
            }
            bytes.append(buffer, n);
        }
        ::close(fd);
    }
    // Relative names are the list's, wherever the run starts: every node of a
    // cluster reads the same list from its own working folder.
    const QString folder = listPath == QLatin1String("-") ? AbsoluteFileName(QStringLiteral("."))
                                                         : AbsoluteFileName(listPath).section(QLatin1Char('/'), 0, -2);
    QStringList files;
    // A line end after the last name yields one empty entry, skipped below; a last line without
    // its end still counts. Entries are not trimmed, so blanks at either end belong to the name.
    for (const QByteArray& entry : bytes.split(nul ? '\0' : '\n')) {
        if (entry.isEmpty())
            continue;
        const QString name = FileNameFromBytes(entry);
        // With the list at /data/lists/a.txt, "../in/x.mkv" becomes /data/in/x.mkv. For a list
        // directly under the root the folder is empty and "/" stands in for it; cleanPath folds
        // the doubled slash.
        files << (name.startsWith(QLatin1Char('/')) ? QDir::cleanPath(name)
                                                    : QDir::cleanPath((folder.isEmpty() ? QStringLiteral("/") : folder) +
                                                                      QLatin1Char('/') + name));
    }
    return files;
}

// Deals the files out in turn, so the shares of one list do not overlap and together cover it. For
// seven files, share 2 of 3 starts at p = 1 and takes the second and fifth. A share number above
// the file count gives an empty list, and a count of 0 means no sharing.
QStringList ShardOf(const QStringList& files, int index, int count)
{
    if (count <= 0)
        return files;
    QStringList share;
    for (qsizetype p = index - 1; p < files.size(); p += count)
        share << files[p];
    return share;
}

// Starts from the first folder and shortens it to what each further one has in common with it.
// Whole names are compared, not letters: /m/a/b and /m/a/c give /m/a, but /m/ab and /m/a give /m.
// No folders, or nothing in common, gives "/".
QString CommonFolder(const QStringList& folders)
{
    if (folders.isEmpty())
        return QStringLiteral("/");
    QStringList common = folders.first().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& f : folders) {
        const QStringList parts = f.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        qsizetype n = 0;
        while (n < common.size() && n < parts.size() && common[n] == parts[n])
            ++n;
        common = common.mid(0, n);
    }
    return QLatin1Char('/') + common.join(QLatin1Char('/'));
}

// With base /m, the source /m/a/b/x.mkv and the title "x" give "a/b/x".
QString MirroredTitle(const QString& base, const QString& sourcePath, const QString& title)
{
    const QString folder = sourcePath.section(QLatin1Char('/'), 0, -2);
    // The closing slash keeps base /m from matching /music, and it is not doubled for base "/". A
    // file directly in the base fails the test below as well, because its folder has no slash at
    // the end, and so keeps its bare title.
    const QString prefix = base.endsWith(QLatin1Char('/')) ? base : base + QLatin1Char('/');
    if (!folder.startsWith(prefix))
        return title;
    return folder.mid(prefix.size()) + QLatin1Char('/') + title;
}

namespace {
// A file directly under the root gives an empty string, which CommonFolder treats as the root.
QString FolderOf(const QString& path) { return path.section(QLatin1Char('/'), 0, -2); }
} // namespace

// Has to run before a CliRun is made from the options, because the run copies mirrorBase when it
// is constructed.
void ExpandBatchInputs(CliOptions& o)
{
    BatchOptions& b = o.batch;
    QStringList folders;
    if (!b.filesFrom.isEmpty()) {
        const QStringList all = ReadFileList(b.filesFrom, b.nulSeparated);
        // The base comes from the whole list, never from one share.
        folders << (b.filesFrom == QLatin1String("-") ? AbsoluteFileName(QStringLiteral("."))
                                                      : FolderOf(AbsoluteFileName(b.filesFrom)));
        // Each listed file widens the base, including those of other shares; otherwise two
        // machines could mirror the same tree at different depths.
        for (const QString& f : all)
            folders << FolderOf(f);
        for (const QString& f : o.files)
            folders << FolderOf(AbsoluteFileName(f));
        // Files named on the command line come first and are not divided: only the list is shared
        // out.
        o.files << ShardOf(all, b.shardIndex, b.shardCount);
    } else {
        QStringList files;
        for (const QString& f : o.files) {
            const QString path = AbsoluteFileName(f);
            // A folder of -r is the base of its own tree.
            if (b.recursive && IsFolder(path)) {
                folders << path;
                // The folder is replaced by its media files, each with its full path. An empty
                // result is an error here, so a mistyped folder does not pass as a run with
                // nothing to do.
                const QStringList found = MediaFilesInFolder(path, MediaFilePatterns());
                if (found.isEmpty())
                    throw CliUsageError(CliText::tr("%1: the folder holds no media files").arg(DisplayFileName(f)));
                files << found;
                continue;
            }
            folders << FolderOf(path);
            // The name stays as the user typed it, so later messages show it that way.
            files << f;
        }
        o.files = files;
    }
    b.mirrorBase = CommonFolder(folders);
}

QString BatchUsageText()
{
    return CliText::tr(
        "\n"
        "Many files, many machines:\n"
        "      --files-from LIST   convert the files named in LIST, one per line\n"
        "                          (\"-\": standard input); a relative name is\n"
        "                          relative to the folder of LIST\n"
        "  -0, --null              names in LIST end with a NUL byte, not a line end\n"
        "      --shard I/N         only share I of N: the files at positions I, I+N,\n"
        "                          I+2N, ... of LIST; N runs convert each file once\n"
        "  -r, --recursive         a FILE that is a folder stands for the media\n"
        "                          files in it and its sub-folders (by the add\n"
        "                          dialog's types, in natural order)\n"
        "      --keep-folders      write each output into the same sub-folder of DIR\n"
        "                          as its input has under the base: the folder of\n"
        "                          LIST (or the deepest folder holding every listed\n"
        "                          file, when some lie outside it); without a list,\n"
        "                          the deepest folder holding every input (a folder\n"
        "                          of -r counts as one)\n"
        "      --report FILE       add one JSON line per file to FILE: input,\n"
        "                          output, status (done, failed, skipped,\n"
        "                          interrupted), seconds, message\n"
        "      --skip-done         skip a file whose output is already whole: a mark\n"
        "                          \".NAME.done\" is written beside each output once it\n"
        "                          is in place, and checked against its size\n"
        "      --summary REPORT... gather reports: the latest line per input, failures\n"
        "                          listed; with --files-from, files never reported\n"
        "                          too; exit 0 only when nothing failed or is missing\n"
        "      --cores-per-file    print the cores one file of -p/-f keeps busy:\n"
        "                          1, or all for x264/x265/VP8/VP9/AV1\n"
        "      --watch DIR         keep converting each file that appears in DIR\n"
        "                          into -o, once its size and time stayed the same\n"
        "                          over two looks 1 s apart and it can be opened;\n"
        "                          hidden names are left alone; each file once\n"
        "                          (recorded in .quorrel-watch in the -o folder);\n"
        "                          SIGTERM or Ctrl+C stops it with status 0\n"
        "      --after done|move:D after a file of --watch is converted, leave it\n"
        "                          where it is (done, the default) or move it into\n"
        "                          folder D; a file that failed always stays\n");
}

// The name must match exactly, in lower case, apart from blanks at the ends: "libx264" gives
// "all", "mpeg4" gives "1". Another encoder that uses every core has to be added to the list, or
// it is counted as keeping one core busy.
QString CoresPerFileText(const QString& videoCodec, bool audioFormat)
{
    // The encoders that spread over every core, as the engine's scheduler finds them.
    static const QStringList allCores{QStringLiteral("libx264"),    QStringLiteral("libx265"),
                                      QStringLiteral("libvpx"),     QStringLiteral("libvpx-vp9"),
                                      QStringLiteral("libaom-av1"), QStringLiteral("libsvtav1"),
                                      QStringLiteral("librav1e")};
    return !audioFormat && allCores.contains(videoCodec.trimmed()) ? QStringLiteral("all") : QStringLiteral("1");
}
