#pragma once
// quorrel-convert: the command-line converter over the same catalogue, task
// builder and engine as the converter's Start command. The argument reading,
// the choice of profile and format and the output naming are plain functions
// so that they are tested without a run.

#include "cli/BatchOptions.h"
#include "cli/FormatOverrides.h"
#include "cli/StreamChoice.h"
#include "model/Job.h"
#include "model/CatalogRecords.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <stdexcept>

// Exit statuses.
inline constexpr int kCliOk = 0;
inline constexpr int kCliFailed = 1;    // some output was not written
inline constexpr int kCliUsage = 2;     // bad arguments, nothing converted
inline constexpr int kCliInterrupted = 130; // Ctrl+C; a signal N ends with 128 + N
// A standard descriptor closed at the start would be taken by the next file
// opened (an output among them): it is held by /dev/null and counts as a closed
// stream. Called first, before anything opens a file.
void GuardStandardDescriptors();
// The exit status of a run ended by signal `sig`: 128 + sig, as shells report it.
inline constexpr int CliSignalStatus(int sig) { return 128 + sig; }

// A bad argument; the text says which and why.
class CliUsageError : public std::runtime_error {
public:
    explicit CliUsageError(const QString& message) : std::runtime_error(message.toStdString()), text(message) {}
    QString text;
};

struct CliOptions {
    bool help = false;
    bool version = false;
    bool list = false;
    bool listSettings = false; // the -p/-f format's settings and what it offers
    bool merge = false;
    bool overwrite = false; // replace files at the output names instead of taking the next free name
    bool quiet = false;     // errors only
    bool verbose = false;   // the engine's log lines as well
    bool nice = false;      // convert at low CPU and I/O priority
    int jobs = 0;           // files converted at once; 0: chosen by the formats and cores
    QString outputFolder;
    QString profile; // index or title; empty: the remembered choice
    QString format;
    QString presetFile; // a preset file to convert with instead of -p/-f
    QString listFile;   // a saved job list to convert instead of files
    QString namePattern; // --name: how outputs are named (see model/OutputNames.h); empty: {name}
    std::int64_t start = -1; // microseconds; -1 unset
    std::int64_t end = -1;
    bool cropSet = false;
    int cropLeft = 0, cropTop = 0, cropRight = 0, cropBottom = 0;
    AspectChoice aspectRatio = AspectChoice::Original;
    int brightness = 0, contrast = 0, saturation = 0;
    QStringList files;
    BatchOptions batch; // lists and shares, reports, reruns, the watched folder
    CliStreamChoice streams; // sound tracks, subtitles, chapters, tags
    FormatOverrides settings; // the settings window's fields laid over the format
};

// The arguments after the program name. Throws CliUsageError.
CliOptions ParseCliArguments(const QStringList& args);

// "HH:MM:SS" with an optional fraction of up to six digits -> microseconds.
// Throws CliUsageError naming `option`.
std::int64_t ParseClockTime(const QString& text, const QString& option);

QString CliUsageText();
// The --version line: the program's name and version.
QString CliVersionText();

struct CatalogChoice {
    int profile = 0;
    int format = 0;
};

// The profile and format named by the -p/-f texts (an index, or a title
// compared without regard to case); an empty text takes the default. Throws
// CliUsageError when nothing matches.
CatalogChoice ResolveCatalogChoice(const QList<Profile>& profiles, const QString& profile, const QString& format,
                                    CatalogChoice defaults);

// The --list text: every profile with its formats and their indices; the
// default pair is marked.
QString CatalogListing(const QList<Profile>& profiles, CatalogChoice defaults);

// A job for one probed file with the run's trim, crop, aspect and picture
// settings. Throws CliUsageError when they do not fit the file (a trim past
// its end, a crop larger than the picture). A length that is only an estimate
// refuses no start and drops no end.
Job MakeCliJob(const QString& path, std::int64_t duration, bool hasVideo, int width, int height,
                      const CliOptions& options, CatalogChoice choice, bool lengthEstimated = false);

// Output paths as the Start command names them: one per job, or the one
// "Joined" file (a merge of one job: its own file, then "Joined"). Throws
// CliUsageError when two jobs would write the same file.
QStringList PlannedOutputs(const QList<Job>& jobs, const QString& folder, const Format& format, bool merge);

// One progress line (without line end) for a terminal: "file 2 of 3  b.mp4
// 50%  (all 50%)  123 fps  time left 00:00:12". A total below 0 leaves the
// run's share out (a run of one task); fps 0 leaves the speed out; a time left
// below 0 is still being estimated.
QString ProgressLine(int file, int files, const QString& name, int current, int total, double fps,
                     std::int64_t timeLeftMs);
// The same for files converted side by side (1-based numbers, ascending, each
// with its name and percent): "files 2-3 of 6  b.mp3 45%, c.mp3 12%  (all 40%)
// 87 fps  time left 00:00:12"; long names are shortened in the middle.
struct RunningFile {
    int number = 0;
    QString name;
    int percent = 0;
};
QString ProgressLine(const QList<RunningFile>& running, int files, int total, double fps, std::int64_t timeLeftMs);

// The whole program; argv as given (file names as FileNameFromBytes gives
// them). Runs the conversion with its own event loop.
int RunConvertCli(const QStringList& arguments);
