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
    bool Help = false;
    bool Version = false;
    bool List = false;
    bool ListSettings = false; // the -p/-f format's settings and what it offers
    bool Merge = false;
    bool Overwrite = false; // replace files at the output names instead of taking the next free name
    bool Quiet = false;     // errors only
    bool Verbose = false;   // the engine's log lines as well
    bool Nice = false;      // convert at low CPU and I/O priority
    int Jobs = 0;           // files converted at once; 0: chosen by the formats and cores
    QString OutputFolder;
    QString Profile; // index or title; empty: the remembered choice
    QString Format;
    QString PresetFile; // a preset file to convert with instead of -p/-f
    QString ListFile;   // a saved job list to convert instead of files
    QString NamePattern; // --name: how outputs are named (see model/OutputNames.h); empty: {name}
    std::int64_t Start = -1; // microseconds; -1 unset
    std::int64_t End = -1;
    bool CropSet = false;
    int CropLeft = 0, CropTop = 0, CropRight = 0, CropBottom = 0;
    AspectChoice AspectRatio = AspectChoice::Original;
    int Brightness = 0, Contrast = 0, Saturation = 0;
    QStringList Files;
    BatchOptions Batch; // lists and shares, reports, reruns, the watched folder
    CliStreamChoice Streams; // sound tracks, subtitles, chapters, tags
    FormatOverrides Settings; // the settings window's fields laid over the format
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
    int Profile = 0;
    int Format = 0;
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
    int Number = 0;
    QString Name;
    int Percent = 0;
};
QString ProgressLine(const QList<RunningFile>& running, int files, int total, double fps, std::int64_t timeLeftMs);

// The whole program; argv as given (file names as FileNameFromBytes gives
// them). Runs the conversion with its own event loop.
int RunConvertCli(const QStringList& arguments);
