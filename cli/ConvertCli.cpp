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

struct CliText {
    Q_DECLARE_TR_FUNCTIONS(ConvertCli)
};

const QString kProgram = QStringLiteral("quorrel-convert");

int ParsePercentSetting(const QString& option, const QString& value)
{
    bool ok = false;
    const int v = value.toInt(&ok);
    if (!ok || v < -100 || v > 100)
        throw CliUsageError(CliText::tr("%1 takes a whole number from -100 to 100, not \"%2\"").arg(option, value));
    return v;
}

void ParseCrop(const QString& value, CliOptions& o)
{
    const QStringList parts = value.split(QLatin1Char(':'));
    int m[4] = {0, 0, 0, 0};
    bool good = parts.size() == 4;
    for (int i = 0; good && i < 4; ++i) {
        bool ok = false;
        m[i] = parts[i].toInt(&ok);
        good = ok && m[i] >= 0;
    }
    if (!good)
        throw CliUsageError(
            CliText::tr("--crop takes four margins in pixels, L:T:R:B, each 0 or more, not \"%1\"").arg(value));
    o.CropSet = true;
    o.CropLeft = m[0];
    o.CropTop = m[1];
    o.CropRight = m[2];
    o.CropBottom = m[3];
}

AspectChoice ParseAspect(const QString& value)
{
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
extern "C" void NoteSignal(int sig) { gSignal.store(sig); }

// A standard stream that can no longer be written (its reader gone, or closed
// before the start) ends the run as a hang-up does, with SIGPIPE's status;
// what is left to say goes to the other stream.
bool gOutClosed = false;
bool gErrClosed = false;

void NoteClosed(FILE* to)
{
    (to == stdout ? gOutClosed : gErrClosed) = true;
    int none = 0;
    gSignal.compare_exchange_strong(none, SIGPIPE);
}

// File names in the text go out as their own bytes.
void Print(FILE* to, const QString& text)
{
    if (to == stdout ? gOutClosed : gErrClosed) {
        NoteClosed(to);
        return;
    }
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
    gLastError = text;
    Print(gErrClosed && !gOutClosed ? stdout : stderr, kProgram + QStringLiteral(": ") + text + QLatin1Char('\n'));
}

} // namespace

void GuardStandardDescriptors()
{
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        const int held = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (held >= 0 && held != fd) {
            dup2(held, fd);
            close(held);
        }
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
    if (sig != SIGPIPE)
        return CliText::tr("interrupted; unfinished outputs were not kept");
    return gOutClosed ? CliText::tr("standard output was closed; the conversion was stopped, no further file was "
                                    "started and unfinished outputs were not kept")
                      : CliText::tr("standard error was closed; the conversion was stopped, no further file was "
                                    "started and unfinished outputs were not kept");
}

} // namespace

std::int64_t ParseClockTime(const QString& text, const QString& option)
{
    static const QRegularExpression re(QStringLiteral("^(\\d{1,3}):([0-5]\\d):([0-5]\\d)(?:\\.(\\d{1,6}))?$"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        throw CliUsageError(CliText::tr("%1 takes a time as HH:MM:SS, not \"%2\"").arg(option, text));
    QString fraction = m.captured(4);
    fraction = fraction.leftJustified(6, QLatin1Char('0'));
    const std::int64_t seconds =
        m.captured(1).toLongLong() * 3600 + m.captured(2).toLongLong() * 60 + m.captured(3).toLongLong();
    return seconds * 1000000 + fraction.toLongLong();
}

namespace {
// -j: a count of files at once, or "auto".
int ParseJobs(const QString& value)
{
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

struct OptionSpec {
    QStringList Names; // the short name first, when there is one
    const char* Value;  // the value's name in messages; nullptr for a flag
};

// Every option, for the parser; each is read by the code of its kind.
const QList<OptionSpec>& OptionSpecs()
{
    static const QList<OptionSpec> optionTable = [] {
        QList<OptionSpec> s;
        auto flag = [&s](QStringList names) { s.append({std::move(names), nullptr}); };
        auto valued = [&s](QStringList names, const char* value) { s.append({std::move(names), value}); };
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
        for (const char* v : {"preset", "start", "end", "crop", "aspect", "brightness", "contrast", "saturation",
                              "files-from", "shard", "report", "watch", "after", "sound", "subtitles", "list-streams",
                              "video-codec", "video-bitrate", "quality", "size-mb", "frame-size", "frame-rate",
                              "sound-codec", "sound-bitrate", "channels", "sample-rate", "list-file"})
            valued({QString::fromLatin1(v)}, "VALUE");
        return s;
    }();
    return optionTable;
}

QString Dashed(const QString& name) { return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name; }

// The parser's complaint in the words of the rest of this program.
QString ParserErrorText(const QCommandLineParser& parser)
{
    if (!parser.unknownOptionNames().isEmpty())
        return CliText::tr("unknown option %1").arg(Dashed(parser.unknownOptionNames().first()));
    const QString text = parser.errorText();
    // The parser says it in Qt's words, translated when Qt's translation is loaded.
    const auto parserText = [](const char* source) {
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
    return text;
}

// One option as found, by the name its reader knows it by.
void TakeOption(const QString& arg, const std::function<QString()>& value, CliOptions& o)
{
    static const auto flag = [](bool& target) { target = true; };
    if (arg == QLatin1String("--help"))
        o.Help = true;
    else if (arg == QLatin1String("--version"))
        o.Version = true;
    else if (arg == QLatin1String("--list"))
        o.List = true;
    else if (arg == QLatin1String("--list-settings"))
        o.ListSettings = true;
    else if (arg == QLatin1String("--merge"))
        o.Merge = true;
    else if (arg == QLatin1String("--overwrite"))
        o.Overwrite = true;
    else if (arg == QLatin1String("--quiet"))
        o.Quiet = true;
    else if (arg == QLatin1String("--verbose"))
        o.Verbose = true;
    else if (arg == QLatin1String("--nice"))
        o.Nice = true;
    else if (arg == QLatin1String("--jobs"))
        o.Jobs = ParseJobs(value());
    else if (arg == QLatin1String("--output"))
        o.OutputFolder = value();
    else if (arg == QLatin1String("--profile"))
        o.Profile = value();
    else if (arg == QLatin1String("--format"))
        o.Format = value();
    else if (arg == QLatin1String("--preset"))
        o.PresetFile = value();
    else if (arg == QLatin1String("--list-file"))
        o.ListFile = value();
    else if (arg == QLatin1String("--name")) {
        o.NamePattern = value();
        if (const QString problem = OutputNamePatternProblem(o.NamePattern); !problem.isEmpty())
            throw CliUsageError(QStringLiteral("--name %1: %2").arg(o.NamePattern, problem));
    }
    else if (arg == QLatin1String("--start"))
        o.Start = ParseClockTime(value(), arg);
    else if (arg == QLatin1String("--end"))
        o.End = ParseClockTime(value(), arg);
    else if (arg == QLatin1String("--crop"))
        ParseCrop(value(), o);
    else if (arg == QLatin1String("--aspect"))
        o.AspectRatio = ParseAspect(value());
    else if (arg == QLatin1String("--brightness"))
        o.Brightness = ParsePercentSetting(arg, value());
    else if (arg == QLatin1String("--contrast"))
        o.Contrast = ParsePercentSetting(arg, value());
    else if (arg == QLatin1String("--saturation"))
        o.Saturation = ParsePercentSetting(arg, value());
    else if (!ParseBatchOption(arg, value, flag, o.Batch) && !ParseStreamOption(arg, value, [] {}, o.Streams) &&
             !ParseFormatOption(arg, value, o.Settings))
        throw CliUsageError(CliText::tr("unknown option %1").arg(arg));
}

} // namespace

CliOptions ParseCliArguments(const QStringList& args)
{
    QCommandLineParser parser;
    // -qj2 is -q -j 2; a long option always takes two dashes.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    const QList<OptionSpec>& optionTable = OptionSpecs();
    QHash<QString, int> specOf;
    for (int i = 0; i < optionTable.size(); ++i) {
        QCommandLineOption option(optionTable[i].Names);
        if (optionTable[i].Value)
            option.setValueName(QString::fromLatin1(optionTable[i].Value));
        parser.addOption(option);
        for (const QString& name : optionTable[i].Names)
            specOf.insert(name, i);
    }
    // The names come as main() decoded them, bytes kept; the parser only splits them.
    if (!parser.parse(QStringList{kProgram} + args))
        throw CliUsageError(ParserErrorText(parser));

    CliOptions o;
    o.Files = parser.positionalArguments();
    // In the order given: a later value of an option replaces an earlier one,
    // and the first bad value is the one reported.
    QHash<int, int> taken;
    for (const QString& name : parser.optionNames()) {
        const int i = specOf.value(name, -1);
        if (i < 0)
            throw CliUsageError(CliText::tr("unknown option %1").arg(Dashed(name)));
        const QString arg = Dashed(optionTable[i].Names.last());
        const QStringList values = parser.values(optionTable[i].Names.first());
        int& next = taken[i];
        TakeOption(arg, [&]() -> QString { return values.value(next++); }, o);
    }
    if (o.Quiet && o.Verbose)
        throw CliUsageError(CliText::tr("--quiet and --verbose cannot be given together"));
    CheckFormatOverrides(o.Settings);
    if (o.Help || o.Version || o.List || o.ListSettings || BatchNeedsNoOutput(o.Batch) ||
        !o.Streams.ListStreams.isEmpty())
        return o;
    if (o.OutputFolder.isEmpty())
        throw CliUsageError(CliText::tr("no output folder: give one with -o DIR"));
    if (!o.ListFile.isEmpty()) {
        // The list carries each job's own trim, crop and picture settings.
        if (!o.Files.isEmpty() || BatchHasInputs(o.Batch) || o.Start >= 0 || o.End >= 0 || o.CropSet ||
            o.AspectRatio != AspectChoice::Original || o.Brightness != 0 || o.Contrast != 0 || o.Saturation != 0 || !o.PresetFile.isEmpty())
            throw CliUsageError(CliText::tr("--list-file takes the files and each one's trim, crop and picture "
                                               "settings from the list; give no files, --files-from, --watch, "
                                               "--preset, --start, --end, --crop, --aspect, --brightness, "
                                               "--contrast or --saturation"));
    } else if (o.Files.isEmpty() && !BatchHasInputs(o.Batch))
        throw CliUsageError(CliText::tr("no input files"));
    CheckBatchOptions(o);
    // A done output is looked for under its input's name; a pattern's {n} depends on what is skipped.
    if (o.Batch.SkipDone && !o.NamePattern.isEmpty() && o.NamePattern != kDefaultOutputNamePattern)
        throw CliUsageError(CliText::tr("--skip-done looks for outputs named after their inputs; "
                                           "it cannot be given with --name"));
    if (o.Start >= 0 && o.End >= 0 && o.End <= o.Start)
        throw CliUsageError(CliText::tr("--end must come after --start"));
    return o;
}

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
    static const QRegularExpression digits(QStringLiteral("^\\d+$"));
    const bool profiles = profileTitle == nullptr;
    const QString profile = profiles ? QString() : *profileTitle;
    if (digits.match(wanted).hasMatch()) {
        bool ok = false;
        const int i = wanted.toInt(&ok);
        if (!ok || i >= entries.size()) {
            const int last = static_cast<int>(entries.size()) - 1;
            throw CliUsageError(
                profiles ? CliText::tr("no profile %1: there are profiles 0 to %2 (see --list)").arg(wanted, QString::number(last))
                         : CliText::tr("no format %1 in profile \"%2\": there are formats 0 to %3 (see --list)")
                               .arg(wanted, profile, QString::number(last)));
        }
        return i;
    }
    for (int i = 0; i < entries.size(); ++i)
        if (entries[i].Title.compare(wanted.trimmed(), Qt::CaseInsensitive) == 0)
            return i;
    throw CliUsageError(profiles ? CliText::tr("no profile titled \"%1\" (see --list)").arg(wanted)
                                 : CliText::tr("no format titled \"%1\" in profile \"%2\" (see --list)")
                                       .arg(wanted, profile));
}

} // namespace

CatalogChoice ResolveCatalogChoice(const QList<Profile>& profiles, const QString& profile, const QString& format,
                                    CatalogChoice defaults)
{
    if (profiles.isEmpty())
        throw CliUsageError(CliText::tr("the catalogue holds no profiles"));
    const bool defaultValid = defaults.Profile >= 0 && defaults.Profile < profiles.size() && defaults.Format >= 0 &&
                              defaults.Format < profiles[defaults.Profile].Formats.size();
    CatalogChoice c;
    if (profile.isEmpty())
        c.Profile = defaultValid ? defaults.Profile : 0;
    else
        c.Profile = FindEntry(profiles, profile, nullptr);

    const Profile& chosen = profiles[c.Profile];
    if (chosen.Formats.isEmpty())
        throw CliUsageError(CliText::tr("profile \"%1\" has no formats").arg(chosen.Title));
    if (format.isEmpty())
        // The remembered format belongs to the remembered profile only.
        c.Format = defaultValid && c.Profile == defaults.Profile ? defaults.Format : 0;
    else
        c.Format = FindEntry(chosen.Formats, format, &chosen.Title);
    if (chosen.Formats[c.Format].Unusable) {
        // A damaged catalogue line holds its place only.
        if (!format.isEmpty())
            throw CliUsageError(CliText::tr("format %1 in profile \"%2\" is a damaged catalogue line (see --list)")
                                    .arg(c.Format)
                                    .arg(chosen.Title));
        c.Format = -1;
        for (int f = 0; f < chosen.Formats.size() && c.Format < 0; ++f)
            if (!chosen.Formats[f].Unusable)
                c.Format = f;
        if (c.Format < 0)
            throw CliUsageError(CliText::tr("profile \"%1\" has no formats").arg(chosen.Title));
    }
    return c;
}

QString CatalogListing(const QList<Profile>& profiles, CatalogChoice defaults)
{
    QString out;
    for (int p = 0; p < profiles.size(); ++p) {
        out += QStringLiteral("%1  %2\n").arg(p, 3).arg(profiles[p].Title);
        const QList<Format>& formats = profiles[p].Formats;
        for (int f = 0; f < formats.size(); ++f) {
            const bool chosen = p == defaults.Profile && f == defaults.Format;
            const QString mark = formats[f].Unusable ? QStringLiteral("  (damaged catalogue line, not offered)")
                                 : chosen                ? QStringLiteral("  (default)")
                                                         : QString();
            out += QStringLiteral("     %1  %2%3\n").arg(f, 3).arg(formats[f].Title, mark);
        }
    }
    return out;
}

Job MakeCliJob(const QString& path, std::int64_t duration, bool hasVideo, int width, int height,
                      const CliOptions& o, CatalogChoice choice, bool lengthEstimated)
{
    Job job = NewJob(path, duration, hasVideo, width, height, choice.Profile, choice.Format, lengthEstimated);
    const QString fileName = Shown(job.SourceTitleExt);
    // A length that is only a guess judges no trim: the file may be longer.
    const bool lengthKnown = duration >= 0 && !lengthEstimated;
    if (o.Start >= 0) {
        if (lengthKnown && o.Start >= duration)
            throw CliUsageError(CliText::tr("%1: --start %2 is not before the end of the file (%3)")
                                    .arg(fileName, Clock(o.Start), Clock(duration)));
        job.TimeStart = o.Start;
    }
    // An end past the file's end reads to the end, as the trim editor's end mark does.
    if (o.End >= 0 && (!lengthKnown || o.End < duration))
        job.TimeEnd = o.End;
    if (JobEndIsTrim(job))
        job.TrimmedLength = job.TimeEnd - job.TimeStart;
    else
        job.TrimmedLength = lengthKnown ? duration - job.TimeStart : -1;

    if (o.CropSet && hasVideo) {
        if (std::int64_t(o.CropLeft) + o.CropRight >= width || std::int64_t(o.CropTop) + o.CropBottom >= height)
            throw CliUsageError(CliText::tr("%1: --crop leaves no picture of %2x%3")
                                    .arg(fileName)
                                    .arg(width)
                                    .arg(height));
        job.CropLeft = o.CropLeft;
        job.CropTop = o.CropTop;
        job.CropRight = o.CropRight;
        job.CropBottom = o.CropBottom;
    }
    job.AspectRatio = o.AspectRatio;
    job.Brightness = o.Brightness;
    job.Contrast = o.Contrast;
    job.Saturation = o.Saturation;
    return job;
}

QStringList PlannedOutputs(const QList<Job>& jobs, const QString& folder, const Format& format, bool merge)
{
    if (merge && jobs.size() >= 2)
        return {MergedOutputPath(folder, format)};
    QStringList paths;
    QSet<QString> seen;
    for (const Job& job : jobs) {
        const QString path = JobOutputPath(folder, job, format);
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
    const int head = (most - 3) / 2;
    return name.left(head) + QStringLiteral("...") + name.right(most - 3 - head);
}
} // namespace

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
    if (running.size() == 1)
        return ProgressLine(running[0].Number, files, running[0].Name, running[0].Percent, total, fps, timeLeftMs);
    QList<int> numbers;
    QStringList each;
    // A terminal line that wraps cannot be redrawn in place: names share about 40 columns.
    const int most = std::max(12, 40 / static_cast<int>(std::max<qsizetype>(running.size(), 1)));
    for (const RunningFile& f : running) {
        numbers << f.Number;
        each << QStringLiteral("%1 %2%").arg(Shortened(f.Name, most)).arg(f.Percent);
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
    CliRun(const CliOptions& o, WorkFolders folders, Reporter reporter)
        : O(o), Folders(std::move(folders)), Reports(std::move(reporter))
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

    const CliOptions& O;
    const WorkFolders Folders;
    const Reporter Reports;
    Catalog Choices;
    MediaEncoder Encoder;
    JobList Jobs;
    bool InputFailed = false;
    bool Terminal = isatty(fileno(stderr)) != 0;
    int ProgressWidth = 0;
    ConversionRun Run{&Jobs};
    QSet<int> Announced; // tasks whose start line was printed
    MediaLogger EngineLog; // the engine's lines, shown with --verbose
    RunReport Report;
    int Skipped = 0; // inputs found whole already
    QString MirrorBase = O.Batch.MirrorBase; // --keep-folders: the tree's base
};

void CliRun::ReportInput(const QString& input, const QString& output, const QString& status, double seconds,
                         const QString& message)
{
    Report.add({input, output, status, seconds, message});
}

bool CliRun::SkipAsDone(Job& job, const Format& format)
{
    const QString folder = AbsoluteFileName(O.OutputFolder);
    if (O.Batch.KeepFolders)
        job.DestinationTitle = MirroredTitle(MirrorBase, job.Source, job.DestinationTitle);
    QString written;
    if (!O.Batch.SkipDone || !IsDone(job.Source, JobOutputPath(folder, job, format), &written))
        return false;
    ++Skipped;
    if (!O.Quiet)
        Print(stderr, CliText::tr("%1 is already converted: %2").arg(Shown(job.SourceTitleExt), Shown(written)) +
                          QLatin1Char('\n'));
    ReportInput(job.Source, written, kReportSkipped, 0, QString());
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
    if (!reg.OpenKey(kSettingsKeyPath, false))
        return; // never run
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
    for (const char* name : {"OutputPath", "OpenVideoDialogPath", "ScreenShotsPath"}) {
        const QString n = QString::fromLatin1(name);
        if (reg.ValueExists(n))
            reg.ReadString(n);
    }
    Choices.readChoices(reg);
}

// The preset of --preset as a profile of its own, chosen by -p and -f.
CatalogChoice CliRun::AddPresetFileProfile()
{
    if (!O.Profile.isEmpty() || !O.Format.isEmpty())
        throw CliUsageError(CliText::tr("--preset cannot be given with -p or -f"));
    Format preset;
    QString error;
    if (!ReadPresetFile(AbsoluteFileName(O.PresetFile), &preset, &error))
        throw CliUsageError(QStringLiteral("--preset: ") + error);
    Profile p;
    p.Title = QStringLiteral("Preset file");
    p.ID = QStringLiteral("preset-file");
    p.Formats.append(preset);
    Choices.profiles().append(p);
    return CatalogChoice{static_cast<int>(Choices.profiles().size()) - 1, 0};
}

bool CliRun::LoadCatalogue()
{
    try {
        ReadChoices();
    } catch (const std::exception& e) {
        // A damaged settings file costs only the remembered choice.
        PrintError(CliText::tr("warning: the converter's settings could not be read (%1); using profile 0, format 0")
                       .arg(QString::fromStdString(e.what())));
        Choices.choices() = CatalogChoices();
    }
    Choices.load(Folders.Profiles, Reports);
    if (Choices.isEmpty()) {
        PrintError(CliText::tr("the catalogue in %1 could not be read").arg(Folders.Profiles));
        return false;
    }
    PresetStore presets;
    for (const QString& problem : RefreshPresetsProfile(Choices, presets))
        PrintError(CliText::tr("warning: %1").arg(problem));
    return true;
}

bool CliRun::ProbeInputs(CatalogChoice choice)
{
    MediaDecoder& decoder = Encoder.Decoder;
    const Format& format = Choices.formatOf(choice.Profile, choice.Format);
    const bool audioFormat = format.isAudioOnly();
    for (const QString& given : O.Files) {
        const QString path = AbsoluteFileName(given);
        // An input that ends up neither converted nor skipped failed with the last error printed.
        struct Outcome {
            CliRun& run;
            const QString& input;
            const QString& given;
            const qsizetype before;
            const int skippedBefore;
            ~Outcome()
            {
                if (run.Jobs.count() != before || run.Skipped != skippedBefore)
                    return;
                // The report names the input in a field of its own.
                const QString named = Shown(given) + QStringLiteral(": ");
                run.ReportInput(input, QString(), kReportFailed, 0,
                                gLastError.startsWith(named) ? gLastError.mid(named.size()) : gLastError);
            }
        } outcome{*this, path, given, Jobs.count(), Skipped};
        const QString problem = InputFileProblem(path);
        if (!problem.isEmpty()) {
            PrintError(QStringLiteral("%1: %2").arg(Shown(given), problem));
            InputFailed = true;
            continue;
        }
        if (!decoder.LoadFile(path)) {
            PrintError(CliText::tr("%1: not a valid media file or its format is not supported (%2)")
                           .arg(Shown(given), decoder.LastErrMsg()));
            InputFailed = true;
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
            if (audioFormat && !hasAudio)
                throw CliUsageError(CliText::tr("%1: the file has no sound, so the audio format \"%2\" has nothing "
                                                   "to write; choose a video format for it")
                                        .arg(Shown(given), format.Title));
            const VideoStreamDetails video = decoder.VideoStreamInfo(videoStream < 0 ? 0 : videoStream);
            const FileStreamDetails file = decoder.FileStreamInfo();
            Job job = MakeCliJob(path, file.Duration, videoStream >= 0, video.Width, video.Height, O, choice,
                                        file.DurationEstimated);
            job.SourcePixelFormat = video.PixelFormat;
            job.SourceSampleAspect = SampleAspectOf(video.SampleAspectRatio.num, video.SampleAspectRatio.den);
            job.HasAudio = hasAudio;
            ApplyStreamChoice(job, O.Streams, decoder, Shown(given));
            if (file.DurationEstimated)
                PrintError((O.Start >= 0 || O.End >= 0
                                ? CliText::tr("%1: its length is only an estimate (~%2); --start and --end are used "
                                              "as given")
                                : CliText::tr("%1: its length is only an estimate (~%2); the whole file is converted"))
                               .arg(Shown(given), Clock(file.Duration)));
            if (!SkipAsDone(job, format))
                Jobs.add(job);
        } catch (const CliUsageError& e) {
            PrintError(e.text);
            InputFailed = true;
        } catch (const std::exception& e) {
            PrintError(QStringLiteral("%1: %2").arg(Shown(given), QString::fromStdString(e.what())));
            InputFailed = true;
        }
        decoder.CloseFile();
    }
    return !Jobs.isEmpty();
}

bool CliRun::LoadListFile(CatalogChoice choice)
{
    const JobListFile::LoadResult r = JobListFile::load(AbsoluteFileName(O.ListFile), Jobs);
    const QString named = QStringLiteral("--list-file %1: ").arg(Shown(O.ListFile));
    switch (r.status) {
    case JobListFile::Status::Loaded:
        break;
    case JobListFile::Status::NoFile:
        throw CliUsageError(CliText::tr("--list-file %1: no such file").arg(Shown(O.ListFile)));
    case JobListFile::Status::OtherVersion:
        throw CliUsageError(
            CliText::tr("--list-file %1: a job list of another version (%2)").arg(Shown(O.ListFile), QString::number(r.version)));
    case JobListFile::Status::Damaged:
    case JobListFile::Status::NotRegular:
        throw CliUsageError(named + r.problem);
    }
    const qsizetype listed = Jobs.count();
    SettleLoadedJobs(Jobs, Choices, r.titles, [](const QString& line) { PrintError(Shown(line)); });
    InputFailed = Jobs.count() != listed; // a source that is gone
    const bool chosen = !O.Profile.isEmpty() || !O.Format.isEmpty();
    QSet<QPair<int, int>> edited{{choice.Profile, choice.Format}};
    QStringList folders;
    for (Job& job : Jobs.jobs()) {
        if (chosen) {
            job.ProfileInd = choice.Profile;
            job.FormatInd = choice.Format;
        }
        if (!edited.contains({job.ProfileInd, job.FormatInd})) {
            edited.insert({job.ProfileInd, job.FormatInd});
            ApplyFormatOverrides(Choices.formatOf(job.ProfileInd, job.FormatInd), O.Settings);
        }
        folders << job.Source.section(QLatin1Char('/'), 0, -2);
    }
    MirrorBase = CommonFolder(folders);
    QList<Job> kept;
    for (Job& job : Jobs.jobs())
        if (!SkipAsDone(job, Choices.formatOf(job)))
            kept << job;
    Jobs.jobs() = kept;
    return !Jobs.isEmpty();
}

void CliRun::AnnounceTask(int taskIndex)
{
    if (taskIndex < 0 || taskIndex >= Encoder.TasksCount() || Announced.contains(taskIndex))
        return;
    Announced.insert(taskIndex);
    if (O.Quiet || Terminal)
        return;
    Print(stderr, CliText::tr("Converting \"%1\" (file %2 of %3)")
                          .arg(Run.taskName(taskIndex), QString::number(taskIndex + 1),
                               QString::number(Encoder.TasksCount())) +
                      QLatin1Char('\n'));
}

void CliRun::ShowEngineLine(const QString& line)
{
    // A log line takes the progress line's place; the next report draws it again.
    if (Terminal && ProgressWidth > 0)
        Print(stderr, QLatin1Char('\r') + QString(ProgressWidth, QLatin1Char(' ')) + QLatin1Char('\r'));
    ProgressWidth = 0;
    Print(stderr, Shown(line) + QLatin1Char('\n'));
}

void CliRun::ShowProgress(const ProgressInfo& info)
{
    if (info.TaskIndex < 0 || info.TaskIndex >= Encoder.TasksCount())
        return;
    AnnounceTask(info.TaskIndex);
    Run.report(info);
    if (!Terminal || O.Quiet)
        return;
    const int tasks = Encoder.TasksCount();
    const RunTiming t = Run.clock().timing();
    QList<RunningFile> running;
    if (O.Merge || t.Running.isEmpty()) {
        const GaugeValues g = ProgressGauges(info, tasks);
        running << RunningFile{std::max(t.File, 1), Run.taskName(info.TaskIndex), g.Current};
    } else {
        for (const RunningTask& r : t.Running)
            running << RunningFile{r.Index + 1, Run.taskName(r.Index), std::max(r.Percent, 0)};
    }
    QString line = ProgressLine(running, t.Files, tasks > 1 ? t.TotalPercent : -1, t.Fps, t.TimeLeftMs);
    const int width = static_cast<int>(line.size());
    if (width < ProgressWidth)
        line += QString(ProgressWidth - width, QLatin1Char(' '));
    ProgressWidth = width;
    Print(stderr, QLatin1Char('\r') + line);
}

void CliRun::EndProgressLine()
{
    if (Terminal && ProgressWidth > 0)
        Print(stderr, QStringLiteral("\n"));
    ProgressWidth = 0;
}

void CliRun::ShowTaskEnd(int index, const RunTask& task)
{
    const QStringList& planned = task.Plan.Outputs;
    const QStringList& inputs = task.Plan.Inputs;
    const double seconds = task.Timing.ElapsedMs / 1000.0;
    if (task.Outcome != TaskOutcome::Written) {
        for (const QString& input : inputs)
            ReportInput(input, planned.value(0), kReportFailed, seconds, task.FailureText);
        PrintError(CliText::tr("%1 was not written: %2")
                       .arg(Shown(planned.join(QStringLiteral(", "))), task.FailureText));
        return;
    }
    for (const QString& input : inputs)
        ReportInput(input, task.Written.value(0), kReportDone, seconds, QString());
    if (O.Batch.SkipDone && !task.Written.isEmpty() &&
        !WriteDoneMark(planned.value(0), inputs.value(0), task.Written[0]))
        PrintError(CliText::tr("the mark %1 could not be written; a rerun with --skip-done converts "
                                  "the file again")
                       .arg(Shown(DoneMarkPath(planned.value(0)))));
    if (O.Quiet)
        return;
    for (const QString& note : task.NameNotes)
        PrintError(note);
    Print(stderr, TaskDoneText(Run.taskName(index), task.Timing) +
                      QLatin1Char('\n'));
    for (const QString& out : task.Written)
        Print(stdout, QStringLiteral("written: %1\n").arg(out));
}

int CliRun::Convert()
{
    bool finished = false;
    QEventLoop loop;
    QObject::connect(&Encoder, &MediaEncoder::OnProgress, &loop, [&](const ProgressInfo& info) { ShowProgress(info); });
    QObject::connect(&Encoder, &MediaEncoder::OnTerminate, &loop, [&](const TerminateInfo& info) {
        if (info.TaskIndex < 0) {
            finished = info.Finished;
            loop.quit();
            return;
        }
        if (info.TaskIndex >= Run.taskCount())
            return;
        AnnounceTask(info.TaskIndex); // a task that failed before its first report
        EndProgressLine();
        if (const RunTask* task = Run.taskEnded(info))
            ShowTaskEnd(info.TaskIndex, *task);
    });

    // Signals and a run that ends without its final report are noticed here.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &loop, [&] {
        if (gSignal.load() != 0 || !Encoder.Running())
            loop.quit();
    });
    watch.start(100);

    Run.begin(Encoder.TasksCount());
    if (!Encoder.Start(O.Merge ? 1 : O.Jobs, O.Nice)) {
        PrintError(CliText::tr("the conversion could not start: %1").arg(Encoder.LastErrMsg()));
        return kCliFailed;
    }
    AnnounceTask(0);
    loop.exec();
    if (const int sig = gSignal.load(); sig != 0) {
        Encoder.Stop(true);
        EndProgressLine();
        for (const int i : Run.cancel())
            for (const QString& input : Run.task(i).Plan.Inputs)
                ReportInput(input, Run.task(i).Plan.Outputs.value(0), kReportInterrupted, 0,
                            CliText::tr("interrupted by signal %1").arg(sig));
        PrintError(InterruptedText(sig));
        return CliSignalStatus(sig);
    }
    // Reports still queued when the run ended are taken in before judging it.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EndProgressLine();
    Run.finish(finished);
    return Run.allWritten() && !InputFailed ? kCliOk : kCliFailed;
}

int CliRun::Execute()
{
    if (!O.Streams.ListStreams.isEmpty())
        return ListStreams();
    if (!LoadCatalogue())
        return kCliFailed;
    const CatalogChoice defaults{Choices.choices().CurrentProfile, Choices.choices().CurrentFormat};
    if (O.List) {
        CatalogChoice marked = defaults;
        if (!O.Profile.isEmpty() || !O.Format.isEmpty())
            marked = ResolveCatalogChoice(Choices.profiles(), O.Profile, O.Format, defaults);
        Print(stdout, CatalogListing(Choices.profiles(), marked));
        return kCliOk;
    }
    const CatalogChoice choice = O.PresetFile.isEmpty()
                                     ? ResolveCatalogChoice(Choices.profiles(), O.Profile, O.Format, defaults)
                                     : AddPresetFileProfile();
    // As the settings window stores its fields: into the chosen format, for this run only.
    Format& edited = Choices.formatOf(choice.Profile, choice.Format);
    ApplyFormatOverrides(edited, O.Settings);
    const Format& format = edited;
    if (O.ListSettings) {
        Print(stdout, FormatSettingsListing(format));
        return kCliOk;
    }
    if (O.Batch.CoresPerFile) {
        Print(stdout, CoresPerFileText(format.VideoCodecName, format.isAudioOnly()) +
                          QLatin1Char('\n'));
        return kCliOk;
    }
    if (O.Files.isEmpty() && O.ListFile.isEmpty()) {
        // A share of a list shorter than the number of shares.
        if (!O.Quiet)
            Print(stderr, CliText::tr("no files in share %1/%2 of the list")
                                  .arg(O.Batch.ShardIndex)
                                  .arg(O.Batch.ShardCount) +
                              QLatin1Char('\n'));
        return kCliOk;
    }
    if (!O.Batch.Report.isEmpty()) {
        QString why;
        if (!Report.open(AbsoluteFileName(O.Batch.Report), &why)) {
            PrintError(CliText::tr("the report %1 cannot be written: %2").arg(Shown(O.Batch.Report), why));
            return kCliFailed;
        }
    }

    if (!Encoder.LoadAVLib(Folders.LibAV)) {
        PrintError(CliText::tr("the media engine could not be loaded: %1").arg(Encoder.LastErrMsg()));
        return kCliFailed;
    }
    RegisterEqFilter();
    RegisterHueFilter();
    if (O.Verbose)
        QObject::connect(&EngineLog, &MediaLogger::OnLog, &EngineLog,
                         [this](quint64, int, const QString& message) { ShowEngineLine(message); });

    if (O.ListFile.isEmpty() ? !ProbeInputs(choice) : !LoadListFile(choice)) {
        if (Skipped > 0)
            return InputFailed ? kCliFailed : kCliOk; // the rest was whole already
        PrintError(CliText::tr("nothing to convert"));
        return kCliFailed;
    }
    // A joined file missing one of its parts would be wrong, not partial.
    if (O.Merge && InputFailed) {
        PrintError(CliText::tr("--merge: not every input can be read; nothing was converted"));
        return kCliFailed;
    }

    const QString folder = QFileInfo(O.OutputFolder).absoluteFilePath();
    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder)) {
        PrintError(CliText::tr("the output folder %1 cannot be made").arg(O.OutputFolder));
        return kCliFailed;
    }
    NameRunOutputs(Jobs.jobs(), Choices.profiles(), O.NamePattern, QDate::currentDate());
    // Refuses two inputs that would write one file before anything is registered.
    if (O.ListFile.isEmpty())
        PlannedOutputs(Jobs.jobs(), folder, format, O.Merge);
    else if (!O.Merge) {
        QSet<QString> seen;
        for (const Job& job : Jobs.jobs())
            if (const QString path = JobOutputPath(folder, job, Choices.formatOf(job)); !seen.contains(path))
                seen.insert(path);
            else
                throw CliUsageError(
                    CliText::tr("two jobs of the list would both be written to %1; rename one in the list").arg(path));
    }
    if (O.Batch.KeepFolders)
        for (const Job& job : Jobs.jobs()) {
            const QString sub = JobOutputPath(folder, job, Choices.formatOf(job)).section(QLatin1Char('/'), 0, -2);
            if (!QDir().mkpath(sub)) {
                PrintError(CliText::tr("the output folder %1 cannot be made").arg(Shown(sub)));
                return kCliFailed;
            }
        }
    if (!O.Quiet && !O.ListFile.isEmpty())
        Print(stdout, CliText::tr("Job list %1: %n job(s)", nullptr, static_cast<int>(Jobs.count())).arg(Shown(O.ListFile)) +
                          QLatin1Char('\n'));
    else if (!O.Quiet)
        Print(stdout, CliText::tr("Profile \"%1\", format \"%2\"")
                              .arg(Choices.profiles()[choice.Profile].Title, format.Title) +
                          QLatin1Char('\n'));

    try {
        if (!Run.registerTasks(Encoder, Jobs.jobs(), Choices.profiles(), folder, O.Merge, 0, O.Overwrite, Reports))
            return kCliFailed;
    } catch (const std::exception& e) {
        PrintError(CliText::tr("format \"%1\" cannot be used: %2").arg(format.Title, QString::fromStdString(e.what())));
        return kCliFailed;
    }
    if (const int sig = gSignal.load(); sig != 0) {
        PrintError(InterruptedText(sig));
        return CliSignalStatus(sig);
    }
    for (const QString& note : Run.notes())
        PrintError(Shown(note));
    return Convert();
}

int CliRun::ListStreams()
{
    if (!Encoder.LoadAVLib(Folders.LibAV)) {
        PrintError(CliText::tr("the media engine could not be loaded: %1").arg(Encoder.LastErrMsg()));
        return kCliFailed;
    }
    const QString& given = O.Streams.ListStreams;
    const QString path = AbsoluteFileName(given);
    if (const QString problem = InputFileProblem(path); !problem.isEmpty()) {
        PrintError(QStringLiteral("%1: %2").arg(Shown(given), problem));
        return kCliFailed;
    }
    if (!Encoder.Decoder.LoadFile(path)) {
        PrintError(CliText::tr("%1: not a valid media file or its format is not supported (%2)")
                       .arg(Shown(given), Encoder.Decoder.LastErrMsg()));
        return kCliFailed;
    }
    Print(stdout, StreamListing(Encoder.Decoder));
    Encoder.Decoder.CloseFile();
    return kCliOk;
}

// --summary: the reports given as files, with the list's files when one is given.
int RunReportSummary(const CliOptions& o)
{
    QList<QByteArray> reports;
    for (const QString& name : o.Files) {
        QFile f(QFile::decodeName(FileNameBytes(AbsoluteFileName(name))));
        if (!f.open(QIODevice::ReadOnly)) {
            PrintError(CliText::tr("--summary: the report %1 cannot be read").arg(Shown(name)));
            reports << QByteArray();
            continue;
        }
        reports << f.readAll();
    }
    QStringList expected;
    try {
        if (!o.Batch.FilesFrom.isEmpty())
            expected = ReadFileList(o.Batch.FilesFrom, o.Batch.NulSeparated);
    } catch (const CliUsageError& e) {
        PrintError(e.text);
        return kCliUsage;
    }
    const ReportSummary s = SummarizeReports(reports, expected);
    Print(stdout, SummaryText(s));
    return s.Failures.isEmpty() && s.NotReported.isEmpty() && s.Unreadable == 0 ? kCliOk : kCliFailed;
}

// --watch: one run of its own for each file that has settled in the folder.
int WatchAndConvert(const CliOptions& options, const Reporter& reporter)
{
    WatchHooks hooks;
    hooks.StopAsked = [] { return gSignal.load() != 0; };
    hooks.Say = [&options](const QString& line) {
        if (!options.Quiet)
            Print(stderr, line + QLatin1Char('\n'));
    };
    hooks.Convert = [&](const QString& file) {
        CliOptions one = options;
        one.Batch.Watch.clear();
        one.Files = {file};
        ExpandBatchInputs(one);
        try {
            CliRun run(one, WorkFolders::forProgram(), reporter);
            return run.Execute();
        } catch (const CliUsageError& e) {
            PrintError(e.text);
        } catch (const std::exception& e) {
            PrintError(QString::fromStdString(e.what()));
        }
        return kCliFailed;
    };
    return RunWatchFolder(options.Batch.Watch, options.OutputFolder, options.Batch.MoveTo, hooks);
}

} // namespace

int RunConvertCli(const QStringList& arguments)
{
    CliOptions options;
    try {
        options = ParseCliArguments(arguments.mid(1));
    } catch (const CliUsageError& e) {
        PrintError(e.text);
        Print(stderr, CliText::tr("Try 'quorrel-convert --help'.") + QLatin1Char('\n'));
        return kCliUsage;
    }
    if (options.Help) {
        Print(stdout, CliUsageText());
        return kCliOk;
    }
    if (options.Version) {
        Print(stdout, CliVersionText());
        return kCliOk;
    }

    // Failures the shared code reports go to the terminal, not to a window.
    Reporter reporter;
    reporter.Error = [](const QString& message, const QString& mark) {
        // Plain lines: a window's line breaks are not a terminal's.
        QString text = message;
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        PrintError(QStringLiteral("%1 (%2)").arg(Shown(text), mark));
    };

    if (options.Batch.Summary)
        return RunReportSummary(options);

    std::signal(SIGINT, NoteSignal);
    std::signal(SIGTERM, NoteSignal);
    std::signal(SIGHUP, NoteSignal);
    // A reader that goes away is seen as a failed write instead.
    std::signal(SIGPIPE, SIG_IGN);
    int code = kCliFailed;
    try {
        if (!options.Batch.Watch.isEmpty())
            return WatchAndConvert(options, reporter);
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
