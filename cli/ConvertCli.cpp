/*
 * Runs the command-line converter from its arguments to its exit status. Parsing fills a
 * CliOptions, batch inputs are expanded, and a CliRun then loads the catalogue, probes each input
 * into a job, registers the jobs with the encoder and shows progress from an event loop until the
 * run ends. Watching a folder repeats that with a fresh CliRun for each file, while a report
 * summary needs no run at all. Signals and closed output streams share one global number, which
 * the event loop polls, so a run stops in a single place. Usage errors travel as CliUsageError and
 * failures as exit codes.
 */
#include "cli/ConvertCli.h"
#include "QuorrelVersion.h"

#include "cli/FormatOverrides.h"
#include "cli/RunReport.h"
#include "cli/WatchFolder.h"

#include "engine/MediaEncoder.h"
#include "engine/MediaLogger.h"
#include "engine/FileNames.h"
#include "filters/NativeFilters.h"
#include "model/Catalog.h"
#include "model/ConversionRun.h"
#include "model/JobList.h"
#include "model/JobListFile.h"
#include "model/OutputNames.h"
#include "model/Presets.h"
#include "model/RunClock.h"
#include "model/RunProgress.h"
#include "model/SettingsKey.h"
#include "model/TaskBuilder.h"
#include "model/WorkFolders.h"
#include "platform/Common.h"
#include "platform/Registry.h"
#include "platform/SafeFiles.h"
#include "platform/Translations.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <utility>
#include <csignal>
#include <cstdio>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Gives the free functions and classes here a tr() in the ConvertCli context.
struct CliText {
    Q_DECLARE_TR_FUNCTIONS(ConvertCli)
};

// Also stands in for the program name when the arguments are parsed, as QCommandLineParser skips
// the first entry of its list.
const QString kProgram = QStringLiteral("quorrel-convert");

// The option's name is passed in only for the message. toInt clears ok for an empty value, a
// fraction such as "12.5" or a number too large for int, so these are refused like a value out of
// range.
int ParsePercentSetting(const QString& option, const QString& value)
{
    bool ok = false;
    const int v = value.toInt(&ok);
    if (!ok || v < -100 || v > 100)
        throw CliUsageError(CliText::tr("%1 takes a whole number from -100 to 100, not \"%2\"").arg(option, value));
    return v;
}

// The margins are gathered in m first, so a bad value leaves the options untouched. Whether they
// leave any picture is decided in MakeCliJob, where the frame size is known. "0:0:0:0" cuts
// nothing but still sets cropSet, so it still clashes with --list-file.
void ParseCrop(const QString& value, CliOptions& o)
{
    const QStringList parts = value.split(QLatin1Char(':'));
    int m[4] = {0, 0, 0, 0};
    // Anything but four parts makes good false at once, so the loop does not index past the end of
    // parts.
    bool good = parts.size() == 4;
    for (int i = 0; good && i < 4; ++i) {
        bool ok = false;
        m[i] = parts[i].toInt(&ok);
        good = ok && m[i] >= 0;
    }
    if (!good)
        throw CliUsageError(
            CliText::tr("--crop takes four margins in pixels, L:T:R:B, each 0 or more, not \"%1\"").arg(value));
    o.cropSet = true;
    o.cropLeft = m[0];
    o.cropTop = m[1];
    o.cropRight = m[2];
    o.cropBottom = m[3];
}

AspectChoice ParseAspect(const QString& value)
{
    // Lower-cased for the comparison only; the error message repeats the value as it was typed.
    const QString v = value.toLower();
    if (v == QLatin1String("keep"))
        return AspectChoice::Original;
    if (v == QLatin1String("full"))
        return AspectChoice::FullScreen;
    if (v == QLatin1String("4:3"))
        return AspectChoice::Ratio4x3;
    if (v == QLatin1String("16:9"))
        return AspectChoice::Ratio16x9;
    throw CliUsageError(CliText::tr("--aspect takes keep, full, 4:3 or 16:9, not \"%1\"").arg(value));
}

QString Clock(std::int64_t us) { return FormatDuration(us); }

// Ctrl+C, termination requests and a closed terminal are only noted here; the
// event loop acts on them.
std::atomic<int> gSignal{0};
// A signal handler may do very little, and storing into a lock-free atomic is allowed. A later
// signal replaces an earlier one here, unlike in NoteClosed.
extern "C" void NoteSignal(int sig) { gSignal.store(sig); }

// A standard stream that can no longer be written (its reader gone, or closed
// before the start) ends the run as a hang-up does, with SIGPIPE's status;
// what is left to say goes to the other stream.
bool gOutClosed = false;
bool gErrClosed = false;

void NoteClosed(FILE* to)
{
    (to == stdout ? gOutClosed : gErrClosed) = true;
    // Sets the number only while it is still 0, so a stream that closes after Ctrl+C does not turn
    // the exit status of SIGINT into that of SIGPIPE.
    int none = 0;
    gSignal.compare_exchange_strong(none, SIGPIPE);
}

// File names in the text go out as their own bytes.
void Print(FILE* to, const QString& text)
{
    // GuardStandardDescriptors sets only the flag. The stop is raised here, at the first attempt
    // to write, so a run that has nothing to say on a closed stream is not ended by it.
    if (to == stdout ? gOutClosed : gErrClosed) {
        NoteClosed(to);
        return;
    }
    // Flushed at once, for two reasons: a write error shows up now and not at exit, and a progress
    // line, which has no line end, appears immediately.
    if (std::fputs(FileNameBytes(text).constData(), to) < 0 || std::fflush(to) != 0) {
        std::clearerr(to);
        NoteClosed(to);
    }
}

QString Shown(const QString& name) { return DisplayFileName(name); }

// The last error printed, for the report line of the file it was about.
QString gLastError;

void PrintError(const QString& text)
{
    // Kept without the program name, because ProbeInputs copies it into the report line of a
    // failed input. Warnings and notes pass through here as well, so the text is simply the last
    // one printed.
    gLastError = text;
    // Falls back to standard output when only standard error is closed, so the reason for stopping
    // is still told somewhere.
    Print(gErrClosed && !gOutClosed ? stdout : stderr, kProgram + QStringLiteral(": ") + text + QLatin1Char('\n'));
}

} // namespace

// Has to run before other files are opened. A new file takes the lowest free descriptor, so with
// descriptor 1 closed an output file could land there and receive the program's printed text.
void GuardStandardDescriptors()
{
    for (int fd = 0; fd <= 2; ++fd) {
        // EBADF is the answer for a descriptor that is not open; any other result leaves the
        // descriptor as it is.
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        // With the lower descriptors filled by the earlier rounds, open normally returns fd
        // itself. dup2 covers the case where it does not, and the spare descriptor is then closed.
        const int held = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (held >= 0 && held != fd) {
            dup2(held, fd);
            close(held);
        }
        // The descriptor now accepts writes, but they go nowhere. The flag makes Print treat the
        // stream as closed, which stops the run.
        if (fd == 1)
            gOutClosed = true;
        if (fd == 2)
            gErrClosed = true;
    }
}

namespace {

// The last line of a run ended by signal `sig`.
QString InterruptedText(int sig)
{
    // SIGPIPE stands for a closed stream as recorded by NoteClosed; the real signal is ignored in
    // RunConvertCli.
    if (sig != SIGPIPE)
        return CliText::tr("interrupted; unfinished outputs were not kept");
    return gOutClosed ? CliText::tr("standard output was closed; the conversion was stopped, no further file was "
                                    "started and unfinished outputs were not kept")
                      : CliText::tr("standard error was closed; the conversion was stopped, no further file was "
                                    "started and unfinished outputs were not kept");
}

} // namespace

// The result is in microseconds: "01:02:03.5" is 3723 seconds and a fraction padded to 500000,
// which makes 3723500000. That is beyond 32 bits, so the sums are done in 64.
std::int64_t ParseClockTime(const QString& text, const QString& option)
{
    // Minutes and seconds stop at 59, but hours run to 999. At most six decimals are taken, as
    // finer steps than a microsecond cannot be kept.
    static const QRegularExpression re(QStringLiteral("^(\\d{1,3}):([0-5]\\d):([0-5]\\d)(?:\\.(\\d{1,6}))?$"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        throw CliUsageError(CliText::tr("%1 takes a time as HH:MM:SS, not \"%2\"").arg(option, text));
    QString fraction = m.captured(4);
    // Padded on the right, so ".5" counts as 500000 microseconds and not as 5. A missing fraction
    // becomes six zeros.
    fraction = fraction.leftJustified(6, QLatin1Char('0'));
    const std::int64_t seconds =
        m.captured(1).toLongLong() * 3600 + m.captured(2).toLongLong() * 60 + m.captured(3).toLongLong();
    return seconds * 1000000 + fraction.toLongLong();
}

namespace {
// -j: a count of files at once, or "auto".
int ParseJobs(const QString& value)
{
    // 0 stands for "auto" and is passed on to MediaEncoder::Start in that form. A typed 0 is
    // refused below, so it cannot slip in as another way to say auto.
    if (value == QLatin1String("auto"))
        return 0;
    bool ok = false;
    const int n = value.toInt(&ok);
    if (!ok || n < 1 || n > 64)
        throw CliUsageError(CliText::tr("-j takes a number of files at once from 1 to 64, or auto, not \"%1\"").arg(value));
    return n;
}
} // namespace

namespace {

// The long name has to come last: ParseCliArguments takes the last name for the readers, which
// compare against the long form.
struct OptionSpec {
    QStringList names; // the short name first, when there is one
    const char* value;  // the value's name in messages; nullptr for a flag
};

// Every option, for the parser; each is read by the code of its kind.
const QList<OptionSpec>& OptionSpecs()
{
    // Built once, at the first call. ParseCliArguments keeps row numbers into it, so the table
    // must not change afterwards.
    static const QList<OptionSpec> optionTable = [] {
        QList<OptionSpec> s;
        auto flag = [&s](QStringList names) { s.append({std::move(names), nullptr}); };
        auto valued = [&s](QStringList names, const char* value) { s.append({std::move(names), value}); };
        // An option needs both a row in this table and a branch in one of the readers. Without the
        // row the parser rejects it; without the branch TakeOption reports it as unknown.
        for (const char* f : {"version", "list", "merge", "overwrite", "nice", "keep-folders", "skip-done", "summary",
                              "cores-per-file", "no-chapters", "no-tags", "list-settings"})
            flag({QString::fromLatin1(f)});
        flag({QStringLiteral("h"), QStringLiteral("help")});
        flag({QStringLiteral("q"), QStringLiteral("quiet")});
        flag({QStringLiteral("v"), QStringLiteral("verbose")});
        flag({QStringLiteral("0"), QStringLiteral("null")});
        flag({QStringLiteral("r"), QStringLiteral("recursive")});
        valued({QStringLiteral("j"), QStringLiteral("jobs")}, "N");
        valued({QStringLiteral("o"), QStringLiteral("output")}, "DIR");
        valued({QStringLiteral("p"), QStringLiteral("profile")}, "N");
        valued({QStringLiteral("f"), QStringLiteral("format")}, "N");
        valued({QStringLiteral("name")}, "PATTERN");
        // The parser takes a value for each of these but does not judge it; the reader of the
        // option does.
        for (const char* v : {"preset", "start", "end", "crop", "aspect", "brightness", "contrast", "saturation",
                              "files-from", "shard", "report", "watch", "after", "sound", "subtitles", "list-streams",
                              "video-codec", "video-bitrate", "quality", "size-mb", "frame-size", "frame-rate",
                              "sound-codec", "sound-bitrate", "channels", "sample-rate", "list-file"})
            valued({QString::fromLatin1(v)}, "VALUE");
        return s;
    }();
    return optionTable;
}

// One letter gets one dash, a longer name two: "o" becomes "-o" and "output" becomes "--output".
QString Dashed(const QString& name) { return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name; }

// The parser's complaint in the words of the rest of this program.
QString ParserErrorText(const QCommandLineParser& parser)
{
    // Unknown names are asked for directly, so only the complaints about values have to be
    // recognised by their text.
    if (!parser.unknownOptionNames().isEmpty())
        return CliText::tr("unknown option %1").arg(Dashed(parser.unknownOptionNames().first()));
    const QString text = parser.errorText();
    // The parser says it in Qt's words, translated when Qt's translation is loaded.
    const auto parserText = [](const char* source) {
        // Turns Qt's sentence, in whatever language is loaded, into a pattern with a group where
        // the option stands. "Missing value after '--end'." then yields "--end", and the user
        // reads "--end needs a value". Escaping comes first, so the marker has to be replaced in
        // its escaped form.
        QString pattern = QRegularExpression::escape(QCoreApplication::translate("QCommandLineParser", source));
        pattern.replace(QRegularExpression::escape(QStringLiteral("%1")), QStringLiteral("(.*)"));
        return QRegularExpression(QLatin1Char('^') + pattern + QLatin1Char('$'));
    };
    const QRegularExpression missing = parserText("Missing value after '%1'.");
    const QRegularExpression unexpected = parserText("Unexpected value after '%1'.");
    if (const QRegularExpressionMatch m = missing.match(text); m.hasMatch())
        return CliText::tr("%1 needs a value").arg(m.captured(1));
    if (const QRegularExpressionMatch m = unexpected.match(text); m.hasMatch())
        return CliText::tr("%1 takes no value").arg(m.captured(1));
    // A complaint that fits neither pattern is passed on in Qt's own words.
    return text;
}

// One option as found, by the name its reader knows it by.
void TakeOption(const QString& arg, const std::function<QString()>& value, CliOptions& o)
{
    // The options of this reader are tried first, then the batch, stream and format readers in
    // turn; each returns false for an option that is not its own. value() moves on to the next
    // value at each call, so a branch must call it exactly once.
    static const auto flag = [](bool& target) { target = true; };
    if (arg == QLatin1String("--help"))
        o.help = true;
    else if (arg == QLatin1String("--version"))
        o.version = true;
    else if (arg == QLatin1String("--list"))
        o.list = true;
    else if (arg == QLatin1String("--list-settings"))
        o.listSettings = true;
    else if (arg == QLatin1String("--merge"))
        o.merge = true;
    else if (arg == QLatin1String("--overwrite"))
        o.overwrite = true;
    else if (arg == QLatin1String("--quiet"))
        o.quiet = true;
    else if (arg == QLatin1String("--verbose"))
        o.verbose = true;
    else if (arg == QLatin1String("--nice"))
        o.nice = true;
    else if (arg == QLatin1String("--jobs"))
        o.jobs = ParseJobs(value());
    else if (arg == QLatin1String("--output"))
        o.outputFolder = value();
    else if (arg == QLatin1String("--profile"))
        o.profile = value();
    else if (arg == QLatin1String("--format"))
        o.format = value();
    else if (arg == QLatin1String("--preset"))
        o.presetFile = value();
    else if (arg == QLatin1String("--list-file"))
        o.listFile = value();
    else if (arg == QLatin1String("--name")) {
        // Checked while the arguments are read, so a bad pattern is refused before any input is
        // opened.
        o.namePattern = value();
        if (const QString problem = OutputNamePatternProblem(o.namePattern); !problem.isEmpty())
            throw CliUsageError(QStringLiteral("--name %1: %2").arg(o.namePattern, problem));
    }
    else if (arg == QLatin1String("--start"))
        o.start = ParseClockTime(value(), arg);
    else if (arg == QLatin1String("--end"))
        o.end = ParseClockTime(value(), arg);
    else if (arg == QLatin1String("--crop"))
        ParseCrop(value(), o);
    else if (arg == QLatin1String("--aspect"))
        o.aspectRatio = ParseAspect(value());
    else if (arg == QLatin1String("--brightness"))
        o.brightness = ParsePercentSetting(arg, value());
    else if (arg == QLatin1String("--contrast"))
        o.contrast = ParsePercentSetting(arg, value());
    else if (arg == QLatin1String("--saturation"))
        o.saturation = ParsePercentSetting(arg, value());
    else if (!ParseBatchOption(arg, value, flag, o.batch) && !ParseStreamOption(arg, value, [] {}, o.streams) &&
             !ParseFormatOption(arg, value, o.settings))
        throw CliUsageError(CliText::tr("unknown option %1").arg(arg));
}

} // namespace

// Works in three steps: the parser splits the arguments, the readers fill the options in the order
// typed, and the finished set is then checked as a whole. Each failure is thrown as CliUsageError,
// which RunConvertCli turns into the usage status.
CliOptions ParseCliArguments(const QStringList& args)
{
    QCommandLineParser parser;
    // -qj2 is -q -j 2; a long option always takes two dashes.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    const QList<OptionSpec>& optionTable = OptionSpecs();
    // Maps the short and the long name of an option to the same row, since the parser reports
    // whichever one was typed.
    QHash<QString, int> specOf;
    for (int i = 0; i < optionTable.size(); ++i) {
        QCommandLineOption option(optionTable[i].names);
        if (optionTable[i].value)
            option.setValueName(QString::fromLatin1(optionTable[i].value));
        parser.addOption(option);
        for (const QString& name : optionTable[i].names)
            specOf.insert(name, i);
    }
    // The names come as main() decoded them, bytes kept; the parser only splits them.
    if (!parser.parse(QStringList{kProgram} + args))
        throw CliUsageError(ParserErrorText(parser));

    CliOptions o;
    o.files = parser.positionalArguments();
    // In the order given: a later value of an option replaces an earlier one,
    // and the first bad value is the one reported.
    QHash<int, int> taken;
    // optionNames() has one entry for each time an option was given, and values() holds all its
    // values in the same order. For "-p 1 -p 2" the first round takes value 0 and the second value
    // 1, so profile ends up as "2". taken remembers how far each option has got.
    for (const QString& name : parser.optionNames()) {
        const int i = specOf.value(name, -1);
        if (i < 0)
            throw CliUsageError(CliText::tr("unknown option %1").arg(Dashed(name)));
        // Readers see the long form only: "-o" arrives as "--output" and "-0" as "--null".
        const QString arg = Dashed(optionTable[i].names.last());
        // The first name is enough, as the parser collects the values given under any name of the
        // option.
        const QStringList values = parser.values(optionTable[i].names.first());
        // The lambda below advances this reference. It stays valid because taken gets no new entry
        // before the round ends.
        int& next = taken[i];
        TakeOption(arg, [&]() -> QString { return values.value(next++); }, o);
    }
    if (o.quiet && o.verbose)
        throw CliUsageError(CliText::tr("--quiet and --verbose cannot be given together"));
    // Stands before the early return, so contradictory format settings are refused for the listing
    // options too.
    CheckFormatOverrides(o.settings);
    // These requests write no media, so the demands for an output folder and inputs below must not
    // apply to them.
    if (o.help || o.version || o.list || o.listSettings || BatchNeedsNoOutput(o.batch) ||
        !o.streams.listStreams.isEmpty())
        return o;
    if (o.outputFolder.isEmpty())
        throw CliUsageError(CliText::tr("no output folder: give one with -o DIR"));
    if (!o.listFile.isEmpty()) {
        // The list carries each job's own trim, crop and picture settings.
        if (!o.files.isEmpty() || BatchHasInputs(o.batch) || o.start >= 0 || o.end >= 0 || o.cropSet ||
            o.aspectRatio != AspectChoice::Original || o.brightness != 0 || o.contrast != 0 || o.saturation != 0 || !o.presetFile.isEmpty())
            throw CliUsageError(CliText::tr("--list-file takes the files and each one's trim, crop and picture "
                                               "settings from the list; give no files, --files-from, --watch, "
                                               "--preset, --start, --end, --crop, --aspect, --brightness, "
                                               "--contrast or --saturation"));
    } else if (o.files.isEmpty() && !BatchHasInputs(o.batch))
        throw CliUsageError(CliText::tr("no input files"));
    // Comes after the early return, so the clashes between batch options are judged only for runs
    // that convert.
    CheckBatchOptions(o);
    // A done output is looked for under its input's name; a pattern's {n} depends on what is skipped.
    if (o.batch.skipDone && !o.namePattern.isEmpty() && o.namePattern != kDefaultOutputNamePattern)
        throw CliUsageError(CliText::tr("--skip-done looks for outputs named after their inputs; "
                                           "it cannot be given with --name"));
    // An end equal to the start is refused as well, as nothing would be left to convert.
    if (o.start >= 0 && o.end >= 0 && o.end <= o.start)
        throw CliUsageError(CliText::tr("--end must come after --start"));
    return o;
}

// The %1 in the first text is filled with the help of the stream options. arg() is applied to that
// part alone, before the others are joined on, so a percent sign in the later parts stays as it
// is.
QString CliUsageText()
{
    return CliText::tr(
        "Usage: quorrel-convert [options] -o DIR FILE...\n"
        "Converts each FILE into DIR with a profile and format of the Tarnwell\n"
        "Quorrel catalogue.\n"
        "\n"
        "  -o, --output DIR        folder for the outputs (made when missing)\n"
        "  -p, --profile N|TITLE   profile by index (see --list) or title;\n"
        "                          \"All Profiles\" is the last\n"
        "  -f, --format N|TITLE    format by index within the profile or title;\n"
        "                          default: the converter's last choice, else 0 and 0\n"
        "                          \"My presets\" (after it) holds the user's presets\n"
        "      --preset FILE       convert with the preset in FILE (not with -p/-f)\n"
        "      --list-file LIST    convert the jobs of a job list saved by the\n"
        "                          window (File > Save list as...), each with its\n"
        "                          trim, crop, picture settings and format; -p/-f\n"
        "                          give every job another format\n"
        "      --list              list profiles and formats with their indices\n"
        "      --list-settings     list the settings of -p/-f and what it offers\n"
        "      --start HH:MM:SS    start of the part to convert\n"
        "      --end HH:MM:SS      end of the part to convert\n"
        "      --crop L:T:R:B      pixels to cut from the left, top, right and bottom\n"
        "      --aspect A          keep, full, 4:3 or 16:9 (default keep)\n"
        "      --brightness N      -100..100\n"
        "      --contrast N        -100..100\n"
        "      --saturation N      -100..100\n"
        "      --merge             join all files into one output named \"Joined\"\n"
        "      --overwrite         replace files already at the output names\n"
        "      --name PATTERN      name the outputs by PATTERN (default {name}, the\n"
        "                          input's name) of {name}, {profile}, {format},\n"
        "                          {width}x{height}, {date} and {n}, the file's place\n"
        "                          in the run; files named alike are numbered\n"
        "%1"
        "  -j, --jobs N|auto       files converted at once (default auto: one per\n"
        "                          core for sound and single-core video encoders,\n"
        "                          more than one x264/x265/VP8/VP9/AV1 file only\n"
        "                          while cores are idle); a merge is one file\n"
        "      --nice              convert at low CPU and disk priority, so that\n"
        "                          other programs stay responsive\n"
        "  -q, --quiet             print errors only\n"
        "  -v, --verbose           print the media engine's log lines as well\n"
        "  -h, --help              show this text and exit\n"
        "      --version           show the version and exit\n"
        "Short options go together: -qj2 is -q -j 2.\n").arg(StreamOptionsUsage())
           + FormatOptionsUsage() + BatchUsageText() + CliText::tr(
        "\n"
        "On a terminal, the progress is one line redrawn in place: \"file N of M\",\n"
        "each running file's percent done, the whole run's percent, frames per\n"
        "second and time left. When standard error is not a terminal, a line as\n"
        "each file starts and as it ends.\n"
        "Each output is named after its input (or by --name) with the format's\n"
        "extension. A file already at that name is kept and the new output takes\n"
        "the next free name, \"NAME (2).EXT\", unless --overwrite is given.\n"
        "Exit status: 0 when every output was written whole, 1 when any failed,\n"
        "2 for bad arguments, 128+N when ended by signal N (130 Ctrl+C,\n"
        "143 SIGTERM, 129 SIGHUP; 141 when standard output or error is closed);\n"
        "no partial output is left.\n");
}

QString CliVersionText()
{
    return QStringLiteral("quorrel-convert (Tarnwell Quorrel) " QM_VERSION "\n" QM_COPYRIGHT "\n");
}

namespace {

// Position of the entry named by `wanted`: an index, or a title compared without
// regard to case. `what` names the list in the error ("profile", "format in ...").
// `profile` is null when the entries are profiles, else the formats' profile title.
template <class T>
int FindEntry(const QList<T>& entries, const QString& wanted, const QString* profileTitle)
{
    // A wish made only of digits is read as an index, so a title that is itself a number can be
    // chosen only by its position.
    static const QRegularExpression digits(QStringLiteral("^\\d+$"));
    const bool profiles = profileTitle == nullptr;
    const QString profile = profiles ? QString() : *profileTitle;
    if (digits.match(wanted).hasMatch()) {
        bool ok = false;
        const int i = wanted.toInt(&ok);
        // A number too large for int fails the conversion and gets the same answer as one past the
        // end of the list.
        if (!ok || i >= entries.size()) {
            const int last = static_cast<int>(entries.size()) - 1;
            throw CliUsageError(
                profiles ? CliText::tr("no profile %1: there are profiles 0 to %2 (see --list)").arg(wanted, QString::number(last))
                         : CliText::tr("no format %1 in profile \"%2\": there are formats 0 to %3 (see --list)")
                               .arg(wanted, profile, QString::number(last)));
        }
        return i;
    }
    // When titles repeat, the first one is taken; the later ones can still be reached by index.
    for (int i = 0; i < entries.size(); ++i)
        if (entries[i].title.compare(wanted.trimmed(), Qt::CaseInsensitive) == 0)
            return i;
    throw CliUsageError(profiles ? CliText::tr("no profile titled \"%1\" (see --list)").arg(wanted)
                                 : CliText::tr("no format titled \"%1\" in profile \"%2\" (see --list)")
                                       .arg(wanted, profile));
}

} // namespace

// An explicit wish comes first, then the remembered choice, then 0. With 3 and 5 remembered, no
// option gives 3/5, -f 2 alone gives 3/2, and -p 4 alone gives 4/0. The result always points at a
// usable format, or the call throws.
CatalogChoice ResolveCatalogChoice(const QList<Profile>& profiles, const QString& profile, const QString& format,
                                    CatalogChoice defaults)
{
    if (profiles.isEmpty())
        throw CliUsageError(CliText::tr("the catalogue holds no profiles"));
    // The remembered pair counts only as a whole. If the catalogue has shrunk so that either
    // number is out of range, both are dropped.
    const bool defaultValid = defaults.profile >= 0 && defaults.profile < profiles.size() && defaults.format >= 0 &&
                              defaults.format < profiles[defaults.profile].formats.size();
    CatalogChoice c;
    if (profile.isEmpty())
        c.profile = defaultValid ? defaults.profile : 0;
    else
        c.profile = FindEntry(profiles, profile, nullptr);

    const Profile& chosen = profiles[c.profile];
    if (chosen.formats.isEmpty())
        throw CliUsageError(CliText::tr("profile \"%1\" has no formats").arg(chosen.title));
    if (format.isEmpty())
        // The remembered format belongs to the remembered profile only.
        c.format = defaultValid && c.profile == defaults.profile ? defaults.format : 0;
    else
        c.format = FindEntry(chosen.formats, format, &chosen.title);
    // A damaged format named by the user is an error, because quietly picking another would
    // convert into something not asked for. When it was only a default, the first usable format of
    // the profile takes its place.
    if (chosen.formats[c.format].unusable) {
        // A damaged catalogue line holds its place only.
        if (!format.isEmpty())
            throw CliUsageError(CliText::tr("format %1 in profile \"%2\" is a damaged catalogue line (see --list)")
                                    .arg(c.format)
                                    .arg(chosen.title));
        // -1 ends up meaning that no usable format was found, and it also keeps the loop going
        // until there is one.
        c.format = -1;
        for (int f = 0; f < chosen.formats.size() && c.format < 0; ++f)
            if (!chosen.formats[f].unusable)
                c.format = f;
        if (c.format < 0)
            throw CliUsageError(CliText::tr("profile \"%1\" has no formats").arg(chosen.title));
    }
    return c;
}

// Damaged formats are listed with their number as well, because the numbers shown are the ones -p
// and -f accept, and leaving one out would shift those after it.
QString CatalogListing(const QList<Profile>& profiles, CatalogChoice defaults)
{
    QString out;
    for (int p = 0; p < profiles.size(); ++p) {
        // The title is filled in last, so a percent sign followed by a digit in it is not taken
        // for a place to fill.
        out += QStringLiteral("%1  %2\n").arg(p, 3).arg(profiles[p].title);
        const QList<Format>& formats = profiles[p].formats;
        for (int f = 0; f < formats.size(); ++f) {
            const bool chosen = p == defaults.profile && f == defaults.format;
            const QString mark = formats[f].unusable ? QStringLiteral("  (damaged catalogue line, not offered)")
                                 : chosen                ? QStringLiteral("  (default)")
                                                         : QString();
            out += QStringLiteral("     %1  %2%3\n").arg(f, 3).arg(formats[f].title, mark);
        }
    }
    return out;
}

// Applies the same trim, crop and picture settings to each input and checks them against what is
// known of that file. It throws CliUsageError when they do not fit, which ProbeInputs turns into
// the failure of this one file.
Job MakeCliJob(const QString& path, std::int64_t duration, bool hasVideo, int width, int height,
                      const CliOptions& o, CatalogChoice choice, bool lengthEstimated)
{
    Job job = NewJob(path, duration, hasVideo, width, height, choice.profile, choice.format, lengthEstimated);
    const QString fileName = Shown(job.sourceTitleExt);
    // A length that is only a guess judges no trim: the file may be longer.
    const bool lengthKnown = duration >= 0 && !lengthEstimated;
    if (o.start >= 0) {
        if (lengthKnown && o.start >= duration)
            throw CliUsageError(CliText::tr("%1: --start %2 is not before the end of the file (%3)")
                                    .arg(fileName, Clock(o.start), Clock(duration)));
        job.timeStart = o.start;
    }
    // An end past the file's end reads to the end, as the trim editor's end mark does.
    if (o.end >= 0 && (!lengthKnown || o.end < duration))
        job.timeEnd = o.end;
    // For a file of 100 seconds started at 10, an end trim at 40 gives 30 seconds and no end trim
    // gives 90. When the length is not known, -1 says so.
    if (JobEndIsTrim(job))
        job.trimmedLength = job.timeEnd - job.timeStart;
    else
        job.trimmedLength = lengthKnown ? duration - job.timeStart : -1;

    // A file without a picture keeps its job and simply ignores --crop, so sound and video files
    // can share one command line.
    if (o.cropSet && hasVideo) {
        // Added in 64 bits, as two large margins could overflow an int and slip through. At least
        // one column and one row must remain: for a width of 640, margins of 320 and 319 pass and
        // 320 twice do not.
        if (std::int64_t(o.cropLeft) + o.cropRight >= width || std::int64_t(o.cropTop) + o.cropBottom >= height)
            throw CliUsageError(CliText::tr("%1: --crop leaves no picture of %2x%3")
                                    .arg(fileName)
                                    .arg(width)
                                    .arg(height));
        job.cropLeft = o.cropLeft;
        job.cropTop = o.cropTop;
        job.cropRight = o.cropRight;
        job.cropBottom = o.cropBottom;
    }
    job.aspectRatio = o.aspectRatio;
    job.brightness = o.brightness;
    job.contrast = o.contrast;
    job.saturation = o.saturation;
    return job;
}

// Works out the names without touching the disk. Execute calls it for its exception alone: a clash
// is then found before any task is registered.
QStringList PlannedOutputs(const QList<Job>& jobs, const QString& folder, const Format& format, bool merge)
{
    // Two or more inputs joined give a single file, so their own names cannot clash.
    if (merge && jobs.size() >= 2)
        return {MergedOutputPath(folder, format)};
    QStringList paths;
    QSet<QString> seen;
    for (const Job& job : jobs) {
        const QString path = JobOutputPath(folder, job, format);
        // Compared as absolute names, so two spellings of one path are seen as the same file.
        const QString key = AbsoluteFileName(path);
        if (seen.contains(key))
            throw CliUsageError(
                CliText::tr("two inputs would both be written to %1; convert them in separate runs").arg(path));
        seen.insert(key);
        paths << path;
    }
    // A merge of one file writes it under its own name and as "Joined".
    if (merge && !paths.contains(MergedOutputPath(folder, format)))
        paths << MergedOutputPath(folder, format);
    return paths;
}

namespace {
// Leaves out what is not known: a negative total or a frame rate of 0 adds nothing, and a negative
// time shows as still being estimated. Milliseconds are rounded up to whole seconds, so 1500 shows
// as 2 seconds and the display does not reach 0 while time remains.
void AppendRunFigures(QString& line, int total, double fps, std::int64_t timeLeftMs)
{
    if (total >= 0)
        line += QStringLiteral("  ") + CliText::tr("(all %1%)").arg(total);
    if (fps > 0)
        line += QStringLiteral("  ") + CliText::tr("%1 fps").arg(qm::ShownLocale().toString(fps, 'f', 0));
    line += QStringLiteral("  ") + (timeLeftMs < 0 ? CliText::tr("time left estimating...")
                                                   : CliText::tr("time left %1")
                                                         .arg(FormatDuration((timeLeftMs + 999) / 1000 * 1000000)));
}

QString Shortened(const QString& name, int most)
{
    if (name.size() <= most)
        return name;
    // Keeps both ends, since names in a series often differ only at the end. For 12 characters the
    // head gets 4, the dots 3 and the tail 5. Callers must ask for more than 3; the one here asks
    // for at least 12.
    const int head = (most - 3) / 2;
    return name.left(head) + QStringLiteral("...") + name.right(most - 3 - head);
}
} // namespace

// The percentage is padded to three places, so the text after it does not jump as the number
// grows.
QString ProgressLine(int file, int files, const QString& name, int current, int total, double fps,
                     std::int64_t timeLeftMs)
{
    QString line = CliText::tr("file %1 of %2").arg(file).arg(files) +
                   QStringLiteral("  %1  %2%").arg(name).arg(current, 3);
    AppendRunFigures(line, total, fps, timeLeftMs);
    return line;
}

QString ProgressLine(const QList<RunningFile>& running, int files, int total, double fps, std::int64_t timeLeftMs)
{
    // One running file is shown in the single-file form, with its name at full length.
    if (running.size() == 1)
        return ProgressLine(running[0].number, files, running[0].name, running[0].percent, total, fps, timeLeftMs);
    QList<int> numbers;
    QStringList each;
    // A terminal line that wraps cannot be redrawn in place: names share about 40 columns.
    const int most = std::max(12, 40 / static_cast<int>(std::max<qsizetype>(running.size(), 1)));
    for (const RunningFile& f : running) {
        numbers << f.number;
        each << QStringLiteral("%1 %2%").arg(Shortened(f.name, most)).arg(f.percent);
    }
    QString line = CliText::tr("files %1 of %2").arg(FileRangesText(numbers)).arg(files) + QStringLiteral("  ") +
                   each.join(QStringLiteral(", "));
    AppendRunFigures(line, total, fps, timeLeftMs);
    return line;
}

namespace {

// One run of the command line; everything it touches is this run's own.
class CliRun {
public:
    // Keeps a reference to the options, not a copy, so they must outlive the run. Both callers
    // hold them in a local variable declared before it.
    CliRun(const CliOptions& o, WorkFolders folders, Reporter reporter)
        : m_options(o), m_folders(std::move(folders)), m_reports(std::move(reporter))
    {
    }
    int Execute();
    int ListStreams();

private:
    bool LoadCatalogue();
    void ReadChoices();
    bool ProbeInputs(CatalogChoice choice);
    // --list-file: the saved list's jobs, each in its own format unless -p/-f choose one.
    bool LoadListFile(CatalogChoice choice);
    CatalogChoice AddPresetFileProfile();
    // Runs the registered tasks and shows the run.
    int Convert();
    // A task's end as the run recorded it: its lines, report lines and mark.
    void ShowTaskEnd(int index, const RunTask& task);
    void ShowProgress(const ProgressInfo& info);
    void EndProgressLine();
    // As a task is first heard of: its plain start line when stderr is not a terminal.
    void AnnounceTask(int taskIndex);
    void ShowEngineLine(const QString& line);
    // --report and --skip-done: one line per input; a job already whole is not converted.
    void ReportInput(const QString& input, const QString& output, const QString& status, double seconds,
                     const QString& message);
    bool SkipAsDone(Job& job, const Format& format);

    const CliOptions& m_options;
    const WorkFolders m_folders;
    const Reporter m_reports;
    Catalog m_choices;
    MediaEncoder m_encoder;
    JobList m_jobs;
    // Set when an input could not be used. The other inputs are still converted, but the exit
    // status then reports failure.
    bool m_inputFailed = false;
    // Decides between one line redrawn in place and plain lines for a log. It looks at standard
    // error, where the progress goes.
    bool m_terminal = isatty(fileno(stderr)) != 0;
    // Length of the progress line now on the terminal, 0 when there is none; it tells how many
    // characters have to be blanked.
    int m_progressWidth = 0;
    // Holds a pointer to m_jobs and therefore has to be declared after it, so that it is destroyed
    // first.
    ConversionRun m_run{&m_jobs};
    QSet<int> m_announced; // tasks whose start line was printed
    MediaLogger m_engineLog; // the engine's lines, shown with --verbose
    RunReport m_report;
    int m_skipped = 0; // inputs found whole already
    // Starts as the base ExpandBatchInputs found; LoadListFile replaces it, because the inputs of
    // a saved list are not known until then.
    QString m_mirrorBase = m_options.batch.mirrorBase; // --keep-folders: the tree's base
};

void CliRun::ReportInput(const QString& input, const QString& output, const QString& status, double seconds,
                         const QString& message)
{
    m_report.add({input, output, status, seconds, message});
}

// Does more than test: with --keep-folders it also moves the job's title into the mirrored
// sub-folder, even when it returns false. So it has to see each job once, before output names are
// worked out. A second call would add the sub-folder again.
bool CliRun::SkipAsDone(Job& job, const Format& format)
{
    const QString folder = AbsoluteFileName(m_options.outputFolder);
    if (m_options.batch.keepFolders)
        job.destinationTitle = MirroredTitle(m_mirrorBase, job.source, job.destinationTitle);
    QString written;
    // Without --skip-done no mark is looked up. IsDone fills in written with the output it found,
    // which the message and the report line then name.
    if (!m_options.batch.skipDone || !IsDone(job.source, JobOutputPath(folder, job, format), &written))
        return false;
    ++m_skipped;
    if (!m_options.quiet)
        Print(stderr, CliText::tr("%1 is already converted: %2").arg(Shown(job.sourceTitleExt), Shown(written)) +
                          QLatin1Char('\n'));
    ReportInput(job.source, written, kReportSkipped, 0, QString());
    return true;
}

// The converter's remembered profile and format, read as the converter reads
// its settings: a value of another type anywhere up to them ends the reading.
void CliRun::ReadChoices()
{
    // Only the window moves a settings file aside; here it is only not read.
    if (!Registry::StoreUsable())
        throw QmError(CheckFile(Registry::StoreFile(), kSettingsFileLimit).problem);
    Registry reg;
    // A missing key is no error: the choices keep their initial values.
    if (!reg.OpenKey(kSettingsKeyPath, false))
        return; // never run
    // Closes the key also when a read below throws. Errors from closing are swallowed, because an
    // exception leaving a destructor would end the program.
    struct Closer {
        Registry& r;
        ~Closer()
        {
            try {
                r.CloseKey();
            } catch (...) {
            }
        }
    } closer{reg};
    // The three texts are read and dropped. They matter only for a failure, which must end the
    // reading before the choices are reached.
    for (const char* name : {"OutputPath", "OpenVideoDialogPath", "ScreenShotsPath"}) {
        const QString n = QString::fromLatin1(name);
        if (reg.ValueExists(n))
            reg.ReadString(n);
    }
    m_choices.readChoices(reg);
}

// The preset of --preset as a profile of its own, chosen by -p and -f.
CatalogChoice CliRun::AddPresetFileProfile()
{
    // A preset file is a complete choice in itself, so an index or title beside it would have
    // nothing to select.
    if (!m_options.profile.isEmpty() || !m_options.format.isEmpty())
        throw CliUsageError(CliText::tr("--preset cannot be given with -p or -f"));
    Format preset;
    QString error;
    if (!ReadPresetFile(AbsoluteFileName(m_options.presetFile), &preset, &error))
        throw CliUsageError(QStringLiteral("--preset: ") + error);
    Profile p;
    p.title = QStringLiteral("Preset file");
    p.id = QStringLiteral("preset-file");
    p.formats.append(preset);
    // Added at the end, so the indices of the loaded profiles stay as they were. The returned pair
    // points at the new last profile and its only format.
    m_choices.profiles().append(p);
    return CatalogChoice{static_cast<int>(m_choices.profiles().size()) - 1, 0};
}

// The remembered choice is read first, then the catalogue, then the user's presets. Only an empty
// catalogue makes it fail; trouble with the settings or the presets is a warning.
bool CliRun::LoadCatalogue()
{
    try {
        ReadChoices();
    } catch (const std::exception& e) {
        // A damaged settings file costs only the remembered choice.
        PrintError(CliText::tr("warning: the converter's settings could not be read (%1); using profile 0, format 0")
                       .arg(QString::fromStdString(e.what())));
        // The reading may have stopped halfway, so whatever was taken in so far is dropped and the
        // defaults are used.
        m_choices.choices() = CatalogChoices();
    }
    m_choices.load(m_folders.profiles, m_reports);
    if (m_choices.isEmpty()) {
        PrintError(CliText::tr("the catalogue in %1 could not be read").arg(m_folders.profiles));
        return false;
    }
    PresetStore presets;
    for (const QString& problem : RefreshPresetsProfile(m_choices, presets))
        PrintError(CliText::tr("warning: %1").arg(problem));
    return true;
}

// Opens each input in turn with the encoder's own decoder and adds a job for each one that can be
// converted. A failed input is reported and passed over. False means that no job was added, which
// Execute still has to tell apart from everything having been skipped.
bool CliRun::ProbeInputs(CatalogChoice choice)
{
    MediaDecoder& decoder = m_encoder.decoder();
    const Format& format = m_choices.formatOf(choice.profile, choice.format);
    const bool audioFormat = format.isAudioOnly();
    for (const QString& given : m_options.files) {
        const QString path = AbsoluteFileName(given);
        // An input that ends up neither converted nor skipped failed with the last error printed.
        struct Outcome {
            // Its destructor runs at each way out of the round, including the early continues. If
            // neither the job count nor the skip count has moved, the input failed, so no error
            // path has to write its own report line.
            CliRun& run;
            const QString& input;
            const QString& given;
            const qsizetype before;
            const int skippedBefore;
            ~Outcome()
            {
                if (run.m_jobs.count() != before || run.m_skipped != skippedBefore)
                    return;
                // The report names the input in a field of its own.
                const QString named = Shown(given) + QStringLiteral(": ");
                // "clip.avi: no such file" is stored as "no such file". A message that does not
                // start with the name is stored whole.
                run.ReportInput(input, QString(), kReportFailed, 0,
                                gLastError.startsWith(named) ? gLastError.mid(named.size()) : gLastError);
            }
        } outcome{*this, path, given, m_jobs.count(), m_skipped};
        const QString problem = InputFileProblem(path);
        if (!problem.isEmpty()) {
            PrintError(QStringLiteral("%1: %2").arg(Shown(given), problem));
            m_inputFailed = true;
            continue;
        }
        if (!decoder.LoadFile(path)) {
            PrintError(CliText::tr("%1: not a valid media file or its format is not supported (%2)")
                           .arg(Shown(given), decoder.LastErrMsg()));
            m_inputFailed = true;
            continue;
        }
        try {
            // The first picture stream gives the size, wherever the container puts it.
            int videoStream = -1;
            bool hasAudio = false;
            for (int s = 0; s < decoder.StreamCount(); ++s) {
                if (videoStream < 0 && decoder.IsVideoStream(s))
                    videoStream = s;
                hasAudio = hasAudio || decoder.IsAudioStream(s);
            }
            // Refused here, for this file alone, so the other files of the run are still
            // converted.
            if (audioFormat && !hasAudio)
                throw CliUsageError(CliText::tr("%1: the file has no sound, so the audio format \"%2\" has nothing "
                                                   "to write; choose a video format for it")
                                        .arg(Shown(given), format.title));
            // Without a picture stream the details of stream 0 are read instead. MakeCliJob is
            // told that there is no video, so --crop is not measured against that size.
            const VideoStreamDetails video = decoder.VideoStreamInfo(videoStream < 0 ? 0 : videoStream);
            const FileStreamDetails file = decoder.FileStreamInfo();
            Job job = MakeCliJob(path, file.duration, videoStream >= 0, video.width, video.height, m_options, choice,
                                        file.durationEstimated);
            job.sourcePixelFormat = video.pixelFormat;
            job.sourceSampleAspect = SampleAspectOf(video.sampleAspectRatio.num, video.sampleAspectRatio.den);
            job.hasAudio = hasAudio;
            // Inside the try block, so a stream choice that does not suit this file fails only
            // this file.
            ApplyStreamChoice(job, m_options.streams, decoder, Shown(given));
            if (file.durationEstimated)
                PrintError((m_options.start >= 0 || m_options.end >= 0
                                ? CliText::tr("%1: its length is only an estimate (~%2); --start and --end are used "
                                              "as given")
                                : CliText::tr("%1: its length is only an estimate (~%2); the whole file is converted"))
                               .arg(Shown(given), Clock(file.duration)));
            // A file that is already whole adds to m_skipped and not to the jobs, which Outcome
            // accepts as a good end.
            if (!SkipAsDone(job, format))
                m_jobs.add(job);
        } catch (const CliUsageError& e) {
            PrintError(e.text);
            m_inputFailed = true;
        } catch (const std::exception& e) {
            PrintError(QStringLiteral("%1: %2").arg(Shown(given), QString::fromStdString(e.what())));
            m_inputFailed = true;
        }
        // Stands after the handlers, so the decoder is free for the next input whether or not this
        // one gave a job.
        decoder.CloseFile();
    }
    return !m_jobs.isEmpty();
}

// Takes the place of ProbeInputs for --list-file. A list that cannot be loaded ends the run with a
// usage error, while a listed source that is gone only marks the run as failed and leaves the
// other jobs to be converted.
bool CliRun::LoadListFile(CatalogChoice choice)
{
    const JobListFile::LoadResult r = JobListFile::load(AbsoluteFileName(m_options.listFile), m_jobs);
    const QString named = QStringLiteral("--list-file %1: ").arg(Shown(m_options.listFile));
    switch (r.status) {
    case JobListFile::Status::Loaded:
        break;
    case JobListFile::Status::NoFile:
        throw CliUsageError(CliText::tr("--list-file %1: no such file").arg(Shown(m_options.listFile)));
    case JobListFile::Status::OtherVersion:
        throw CliUsageError(
            CliText::tr("--list-file %1: a job list of another version (%2)").arg(Shown(m_options.listFile), QString::number(r.version)));
    case JobListFile::Status::Damaged:
    case JobListFile::Status::NotRegular:
        throw CliUsageError(named + r.problem);
    }
    // Counted before the jobs are settled, as a smaller count afterwards is how a dropped job is
    // noticed.
    const qsizetype listed = m_jobs.count();
    SettleLoadedJobs(m_jobs, m_choices, r.titles, [](const QString& line) { PrintError(Shown(line)); });
    m_inputFailed = m_jobs.count() != listed; // a source that is gone
    const bool chosen = !m_options.profile.isEmpty() || !m_options.format.isEmpty();
    // Execute has already applied the overrides to the chosen format, so the set starts with that
    // pair. Each further format is edited once, however many jobs use it.
    QSet<QPair<int, int>> edited{{choice.profile, choice.format}};
    QStringList folders;
    for (Job& job : m_jobs.jobs()) {
        if (chosen) {
            // -p or -f replaces the format of each job; without them each keeps the one it was
            // saved with.
            job.profileInd = choice.profile;
            job.formatInd = choice.format;
        }
        if (!edited.contains({job.profileInd, job.formatInd})) {
            edited.insert({job.profileInd, job.formatInd});
            ApplyFormatOverrides(m_choices.formatOf(job.profileInd, job.formatInd), m_options.settings);
        }
        folders << job.source.section(QLatin1Char('/'), 0, -2);
    }
    // ExpandBatchInputs saw no files when a saved list is used, so the base is worked out here,
    // before SkipAsDone needs it for the titles.
    m_mirrorBase = CommonFolder(folders);
    // Collected in a new list, as removing jobs from the one being walked would upset the loop.
    // The copies carry the titles SkipAsDone may have changed.
    QList<Job> kept;
    for (Job& job : m_jobs.jobs())
        if (!SkipAsDone(job, m_choices.formatOf(job)))
            kept << job;
    m_jobs.jobs() = kept;
    return !m_jobs.isEmpty();
}

// May be called any number of times for a task and prints its line once. The index counts from 0,
// the user's number from 1. The task is noted even when nothing is printed.
void CliRun::AnnounceTask(int taskIndex)
{
    if (taskIndex < 0 || taskIndex >= m_encoder.TasksCount() || m_announced.contains(taskIndex))
        return;
    m_announced.insert(taskIndex);
    if (m_options.quiet || m_terminal)
        return;
    Print(stderr, CliText::tr("Converting \"%1\" (file %2 of %3)")
                          .arg(m_run.taskName(taskIndex), QString::number(taskIndex + 1),
                               QString::number(m_encoder.TasksCount())) +
                      QLatin1Char('\n'));
}

void CliRun::ShowEngineLine(const QString& line)
{
    // A log line takes the progress line's place; the next report draws it again.
    if (m_terminal && m_progressWidth > 0)
        Print(stderr, QLatin1Char('\r') + QString(m_progressWidth, QLatin1Char(' ')) + QLatin1Char('\r'));
    m_progressWidth = 0;
    Print(stderr, Shown(line) + QLatin1Char('\n'));
}

void CliRun::ShowProgress(const ProgressInfo& info)
{
    if (info.taskIndex < 0 || info.taskIndex >= m_encoder.TasksCount())
        return;
    AnnounceTask(info.taskIndex);
    // Passed to the run before the test for a terminal, so its own record does not depend on
    // whether a line is drawn.
    m_run.report(info);
    if (!m_terminal || m_options.quiet)
        return;
    const int tasks = m_encoder.TasksCount();
    const RunTiming t = m_run.clock().timing();
    QList<RunningFile> running;
    // A merge is one task over several files, so its place comes from the run's clock and its
    // percentage from the gauges. Otherwise there is one entry for each running task.
    if (m_options.merge || t.running.isEmpty()) {
        const GaugeValues g = ProgressGauges(info, tasks);
        running << RunningFile{std::max(t.file, 1), m_run.taskName(info.taskIndex), g.current};
    } else {
        for (const RunningTask& r : t.running)
            running << RunningFile{r.index + 1, m_run.taskName(r.index), std::max(r.percent, 0)};
    }
    // With a single task the total would only repeat the file's own percentage; -1 leaves it out.
    QString line = ProgressLine(running, t.files, tasks > 1 ? t.totalPercent : -1, t.fps, t.timeLeftMs);
    const int width = static_cast<int>(line.size());
    // A shorter line has to cover the one before it: 52 characters after 60 get 8 blanks. The
    // width is stored without them, so the padding does not pile up.
    if (width < m_progressWidth)
        line += QString(m_progressWidth - width, QLatin1Char(' '));
    m_progressWidth = width;
    Print(stderr, QLatin1Char('\r') + line);
}

// Moves to a fresh line so that the next message does not run on behind the progress text. Calling
// it again does nothing until progress has been drawn.
void CliRun::EndProgressLine()
{
    if (m_terminal && m_progressWidth > 0)
        Print(stderr, QStringLiteral("\n"));
    m_progressWidth = 0;
}

void CliRun::ShowTaskEnd(int index, const RunTask& task)
{
    const QStringList& planned = task.plan.outputs;
    const QStringList& inputs = task.plan.inputs;
    const double seconds = task.timing.elapsedMs / 1000.0;
    if (task.outcome != TaskOutcome::Written) {
        // One line for each input: a merged task has several, and they all share its fate and its
        // time.
        for (const QString& input : inputs)
            ReportInput(input, planned.value(0), kReportFailed, seconds, task.failureText);
        PrintError(CliText::tr("%1 was not written: %2")
                       .arg(Shown(planned.join(QStringLiteral(", "))), task.failureText));
        return;
    }
    for (const QString& input : inputs)
        ReportInput(input, task.written.value(0), kReportDone, seconds, QString());
    // The mark belongs to the planned name even when the output took another, such as "NAME
    // (2).EXT", because a rerun looks under the planned name. A mark that cannot be written is
    // only a warning, as the output itself is in place.
    if (m_options.batch.skipDone && !task.written.isEmpty() &&
        !WriteDoneMark(planned.value(0), inputs.value(0), task.written[0]))
        PrintError(CliText::tr("the mark %1 could not be written; a rerun with --skip-done converts "
                                  "the file again")
                       .arg(Shown(DoneMarkPath(planned.value(0)))));
    if (m_options.quiet)
        return;
    for (const QString& note : task.nameNotes)
        PrintError(note);
    Print(stderr, TaskDoneText(m_run.taskName(index), task.timing) +
                      QLatin1Char('\n'));
    // The names go to standard output and the remarks to standard error, so a script can collect
    // the names alone.
    for (const QString& out : task.written)
        Print(stdout, QStringLiteral("written: %1\n").arg(out));
}

// Starts the encoder and waits in a local event loop until the final report, a signal, or an
// encoder that has stopped without reporting. The status counts inputs that failed while being
// probed, too.
int CliRun::Convert()
{
    bool finished = false;
    QEventLoop loop;
    // The loop is the context of each connection, so the handlers, which refer to local variables,
    // are cut off when this method returns.
    QObject::connect(&m_encoder, &MediaEncoder::OnProgress, &loop, [&](const ProgressInfo& info) { ShowProgress(info); });
    QObject::connect(&m_encoder, &MediaEncoder::OnTerminate, &loop, [&](const TerminateInfo& info) {
        // A negative index is the end of the whole run, any other the end of one task.
        if (info.taskIndex < 0) {
            finished = info.finished;
            loop.quit();
            return;
        }
        if (info.taskIndex >= m_run.taskCount())
            return;
        AnnounceTask(info.taskIndex); // a task that failed before its first report
        EndProgressLine();
        if (const RunTask* task = m_run.taskEnded(info))
            ShowTaskEnd(info.taskIndex, *task);
    });

    // Signals and a run that ends without its final report are noticed here.
    QTimer watch;
    // A signal handler cannot wake the loop, so it is asked ten times a second. That bounds the
    // wait after Ctrl+C to about a tenth of a second, as long as the loop is free.
    QObject::connect(&watch, &QTimer::timeout, &loop, [&] {
        if (gSignal.load() != 0 || !m_encoder.Running())
            loop.quit();
    });
    watch.start(100);

    // Before Start, so that the run is ready when the first report arrives.
    m_run.begin(m_encoder.TasksCount());
    // A merge is one task whatever -j says.
    if (!m_encoder.Start(m_options.merge ? 1 : m_options.jobs, m_options.nice)) {
        PrintError(CliText::tr("the conversion could not start: %1").arg(m_encoder.LastErrMsg()));
        return kCliFailed;
    }
    AnnounceTask(0);
    loop.exec();
    if (const int sig = gSignal.load(); sig != 0) {
        // The encoder is stopped first; after that the tasks that cancel() returns are entered in
        // the report as interrupted.
        m_encoder.Stop(true);
        EndProgressLine();
        for (const int i : m_run.cancel())
            for (const QString& input : m_run.task(i).plan.inputs)
                ReportInput(input, m_run.task(i).plan.outputs.value(0), kReportInterrupted, 0,
                            CliText::tr("interrupted by signal %1").arg(sig));
        PrintError(InterruptedText(sig));
        return CliSignalStatus(sig);
    }
    // Reports still queued when the run ended are taken in before judging it.
    QCoreApplication::sendPostedEvents();
    // The timer may have ended the loop while reports were still waiting. Without this step a file
    // finished at the last moment would be missing from the result.
    QCoreApplication::processEvents();
    EndProgressLine();
    m_run.finish(finished);
    return m_run.allWritten() && !m_inputFailed ? kCliOk : kCliFailed;
}

// Goes from the cheap checks to the costly ones: listings leave before the media engine is loaded,
// and output folders are made only once there is something to convert. Errors in the user's choice
// are thrown; other failures are printed and returned as a status.
int CliRun::Execute()
{
    if (!m_options.streams.listStreams.isEmpty())
        return ListStreams();
    if (!LoadCatalogue())
        return kCliFailed;
    const CatalogChoice defaults{m_choices.choices().currentProfile, m_choices.choices().currentFormat};
    if (m_options.list) {
        // The listing marks the format that the same command line would convert with, and the
        // remembered one when none is named.
        CatalogChoice marked = defaults;
        if (!m_options.profile.isEmpty() || !m_options.format.isEmpty())
            marked = ResolveCatalogChoice(m_choices.profiles(), m_options.profile, m_options.format, defaults);
        Print(stdout, CatalogListing(m_choices.profiles(), marked));
        return kCliOk;
    }
    const CatalogChoice choice = m_options.presetFile.isEmpty()
                                     ? ResolveCatalogChoice(m_choices.profiles(), m_options.profile, m_options.format, defaults)
                                     : AddPresetFileProfile();
    // As the settings window stores its fields: into the chosen format, for this run only.
    Format& edited = m_choices.formatOf(choice.profile, choice.format);
    // Changes the catalogue in memory. The listings below and the tasks registered later all read
    // this edited format.
    ApplyFormatOverrides(edited, m_options.settings);
    const Format& format = edited;
    if (m_options.listSettings) {
        Print(stdout, FormatSettingsListing(format));
        return kCliOk;
    }
    if (m_options.batch.coresPerFile) {
        Print(stdout, CoresPerFileText(format.videoCodecName, format.isAudioOnly()) +
                          QLatin1Char('\n'));
        return kCliOk;
    }
    if (m_options.files.isEmpty() && m_options.listFile.isEmpty()) {
        // A share of a list shorter than the number of shares.
        if (!m_options.quiet)
            Print(stderr, CliText::tr("no files in share %1/%2 of the list")
                                  .arg(m_options.batch.shardIndex)
                                  .arg(m_options.batch.shardCount) +
                              QLatin1Char('\n'));
        return kCliOk;
    }
    if (!m_options.batch.report.isEmpty()) {
        QString why;
        // Opened before any input is looked at, because the inputs that fail while being probed
        // already need their line.
        if (!m_report.open(AbsoluteFileName(m_options.batch.report), &why)) {
            PrintError(CliText::tr("the report %1 cannot be written: %2").arg(Shown(m_options.batch.report), why));
            return kCliFailed;
        }
    }

    if (!m_encoder.LoadAVLib(m_folders.libAV)) {
        PrintError(CliText::tr("the media engine could not be loaded: %1").arg(m_encoder.LastErrMsg()));
        return kCliFailed;
    }
    RegisterEqFilter();
    RegisterHueFilter();
    if (m_options.verbose)
        QObject::connect(&m_engineLog, &MediaLogger::OnLog, &m_engineLog,
                         [this](quint64, int, const QString& message) { ShowEngineLine(message); });

    if (m_options.listFile.isEmpty() ? !ProbeInputs(choice) : !LoadListFile(choice)) {
        // No jobs are left, but some were skipped: that is success, unless another input could not
        // be used.
        if (m_skipped > 0)
            return m_inputFailed ? kCliFailed : kCliOk; // the rest was whole already
        PrintError(CliText::tr("nothing to convert"));
        return kCliFailed;
    }
    // A joined file missing one of its parts would be wrong, not partial.
    if (m_options.merge && m_inputFailed) {
        PrintError(CliText::tr("--merge: not every input can be read; nothing was converted"));
        return kCliFailed;
    }

    const QString folder = QFileInfo(m_options.outputFolder).absoluteFilePath();
    // mkpath makes missing parent folders as well; an existing folder is left alone.
    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder)) {
        PrintError(CliText::tr("the output folder %1 cannot be made").arg(m_options.outputFolder));
        return kCliFailed;
    }
    // Has to come before the check for clashes, which must see the final names.
    NameRunOutputs(m_jobs.jobs(), m_choices.profiles(), m_options.namePattern, QDate::currentDate());
    // Refuses two inputs that would write one file before anything is registered.
    if (m_options.listFile.isEmpty())
        PlannedOutputs(m_jobs.jobs(), folder, format, m_options.merge);
    else if (!m_options.merge) {
        // The jobs of a saved list may each have another format, so PlannedOutputs, which takes a
        // single one, cannot check them.
        QSet<QString> seen;
        for (const Job& job : m_jobs.jobs())
            if (const QString path = JobOutputPath(folder, job, m_choices.formatOf(job)); !seen.contains(path))
                seen.insert(path);
            else
                throw CliUsageError(
                    CliText::tr("two jobs of the list would both be written to %1; rename one in the list").arg(path));
    }
    if (m_options.batch.keepFolders)
        for (const Job& job : m_jobs.jobs()) {
            // Only now are the final names known, so the mirrored sub-folders are made here,
            // before any task writes into them.
            const QString sub = JobOutputPath(folder, job, m_choices.formatOf(job)).section(QLatin1Char('/'), 0, -2);
            if (!QDir().mkpath(sub)) {
                PrintError(CliText::tr("the output folder %1 cannot be made").arg(Shown(sub)));
                return kCliFailed;
            }
        }
    if (!m_options.quiet && !m_options.listFile.isEmpty())
        Print(stdout, CliText::tr("Job list %1: %n job(s)", nullptr, static_cast<int>(m_jobs.count())).arg(Shown(m_options.listFile)) +
                          QLatin1Char('\n'));
    else if (!m_options.quiet)
        Print(stdout, CliText::tr("Profile \"%1\", format \"%2\"")
                              .arg(m_choices.profiles()[choice.profile].title, format.title) +
                          QLatin1Char('\n'));

    try {
        if (!m_run.registerTasks(m_encoder, m_jobs.jobs(), m_choices.profiles(), folder, m_options.merge, 0, m_options.overwrite, m_reports))
            return kCliFailed;
    } catch (const std::exception& e) {
        PrintError(CliText::tr("format \"%1\" cannot be used: %2").arg(format.title, QString::fromStdString(e.what())));
        return kCliFailed;
    }
    // No event loop has run up to here, so a signal that came during probing is acted on now,
    // before the conversion starts.
    if (const int sig = gSignal.load(); sig != 0) {
        PrintError(InterruptedText(sig));
        return CliSignalStatus(sig);
    }
    for (const QString& note : m_run.notes())
        PrintError(Shown(note));
    return Convert();
}

// Needs neither the catalogue nor an output folder: it loads the engine, opens the one file and
// prints its streams.
int CliRun::ListStreams()
{
    if (!m_encoder.LoadAVLib(m_folders.libAV)) {
        PrintError(CliText::tr("the media engine could not be loaded: %1").arg(m_encoder.LastErrMsg()));
        return kCliFailed;
    }
    const QString& given = m_options.streams.listStreams;
    const QString path = AbsoluteFileName(given);
    if (const QString problem = InputFileProblem(path); !problem.isEmpty()) {
        PrintError(QStringLiteral("%1: %2").arg(Shown(given), problem));
        return kCliFailed;
    }
    if (!m_encoder.decoder().LoadFile(path)) {
        PrintError(CliText::tr("%1: not a valid media file or its format is not supported (%2)")
                       .arg(Shown(given), m_encoder.decoder().LastErrMsg()));
        return kCliFailed;
    }
    Print(stdout, StreamListing(m_encoder.decoder()));
    m_encoder.decoder().CloseFile();
    return kCliOk;
}

// --summary: the reports given as files, with the list's files when one is given.
int RunReportSummary(const CliOptions& o)
{
    QList<QByteArray> reports;
    for (const QString& name : o.files) {
        // The name is turned into its bytes and then decoded by Qt's own rule, so that QFile opens
        // the file the user named.
        QFile f(QFile::decodeName(FileNameBytes(AbsoluteFileName(name))));
        if (!f.open(QIODevice::ReadOnly)) {
            PrintError(CliText::tr("--summary: the report %1 cannot be read").arg(Shown(name)));
            // An empty entry takes the report's place, and the other reports are still gathered.
            reports << QByteArray();
            continue;
        }
        reports << f.readAll();
    }
    QStringList expected;
    try {
        if (!o.batch.filesFrom.isEmpty())
            expected = ReadFileList(o.batch.filesFrom, o.batch.nulSeparated);
    } catch (const CliUsageError& e) {
        PrintError(e.text);
        return kCliUsage;
    }
    const ReportSummary s = SummarizeReports(reports, expected);
    Print(stdout, SummaryText(s));
    // Success needs three things at once: no failed input, no listed file without a report, and no
    // unreadable part.
    return s.failures.isEmpty() && s.notReported.isEmpty() && s.unreadable == 0 ? kCliOk : kCliFailed;
}

// --watch: one run of its own for each file that has settled in the folder.
int WatchAndConvert(const CliOptions& options, const Reporter& reporter)
{
    // The watching itself is left to RunWatchFolder, which asks for a stop, prints and converts
    // through these hooks. They refer to local variables, which is fine because the call returns
    // before those go away.
    WatchHooks hooks;
    hooks.stopAsked = [] { return gSignal.load() != 0; };
    hooks.say = [&options](const QString& line) {
        if (!options.quiet)
            Print(stderr, line + QLatin1Char('\n'));
    };
    hooks.convert = [&](const QString& file) {
        // A copy for each file, with the watch removed and the file as its sole input, so that the
        // run sees an ordinary command line and leaves nothing behind for the next one.
        CliOptions one = options;
        one.batch.watch.clear();
        one.files = {file};
        ExpandBatchInputs(one);
        try {
            CliRun run(one, WorkFolders::forProgram(), reporter);
            return run.Execute();
        } catch (const CliUsageError& e) {
            // Caught here so that a file that cannot be converted ends its own run and not the
            // watch.
            PrintError(e.text);
        } catch (const std::exception& e) {
            PrintError(QString::fromStdString(e.what()));
        }
        return kCliFailed;
    };
    return RunWatchFolder(options.batch.watch, options.outputFolder, options.batch.moveTo, hooks);
}

} // namespace

// The entry point: arguments that cannot be read end with a hint and the usage status, and
// requests for text are answered at once. The rest runs under the signal handlers, with exceptions
// turned into exit codes here.
int RunConvertCli(const QStringList& arguments)
{
    CliOptions options;
    try {
        // The first argument is the program's own name.
        options = ParseCliArguments(arguments.mid(1));
    } catch (const CliUsageError& e) {
        PrintError(e.text);
        Print(stderr, CliText::tr("Try 'quorrel-convert --help'.") + QLatin1Char('\n'));
        return kCliUsage;
    }
    if (options.help) {
        Print(stdout, CliUsageText());
        return kCliOk;
    }
    if (options.version) {
        Print(stdout, CliVersionText());
        return kCliOk;
    }

    // Failures the shared code reports go to the terminal, not to a window.
    Reporter reporter;
    reporter.onError = [](const QString& message, const QString& mark) {
        // Plain lines: a window's line breaks are not a terminal's.
        QString text = message;
        // Pairs are replaced first; the other way round, each "\r\n" would become two line breaks.
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        PrintError(QStringLiteral("%1 (%2)").arg(Shown(text), mark));
    };

    if (options.batch.summary)
        return RunReportSummary(options);

    // Installed only for runs that convert or list. Help, version and summary keep the default
    // handling, so Ctrl+C simply ends them.
    std::signal(SIGINT, NoteSignal);
    std::signal(SIGTERM, NoteSignal);
    std::signal(SIGHUP, NoteSignal);
    // A reader that goes away is seen as a failed write instead.
    std::signal(SIGPIPE, SIG_IGN);
    int code = kCliFailed;
    try {
        if (!options.batch.watch.isEmpty())
            return WatchAndConvert(options, reporter);
        // May throw for an unreadable list or an empty folder, so it stands inside the try block
        // and ends with the usage status.
        ExpandBatchInputs(options);
        CliRun run(options, WorkFolders::forProgram(), reporter);
        code = run.Execute();
    } catch (const CliUsageError& e) {
        PrintError(e.text);
        code = kCliUsage;
    } catch (const std::exception& e) {
        PrintError(QString::fromStdString(e.what()));
        code = kCliFailed;
    }
    return code;
}
