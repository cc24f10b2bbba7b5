#pragma once
// Turns a job and its format into the encoder's input and output options and
// the video filter chain (picture adjustments, crop, then bars and scale that
// show the picture at its intended shape in a target frame of square pixels;
// see OutputGeometry.h). Pure data work: registering the options with the
// encoder belongs to the Start command.

#include "model/CatalogRecords.h"
#include "model/Reporter.h"
#include "platform/Common.h"
#include "engine/EncoderOptions.h"
#include "model/Job.h"

#include <QList>
#include <QString>

// A failure inside the crop / pad computation (the guarded part of the chain).
// Other building failures are plain QmError (a number the conversion needs
// that the format leaves unset, or a display height that cannot be computed).
class CropFilterError : public QmError {
public:
    using QmError::QmError;
};

struct JobOptions {
    InputOptions input;
    OutputOptions output;
};

// Padding that brings the cropped picture to the target's aspect.
struct Padding {
    int left = 0, right = 0, top = 0, bottom = 0;
};

// Appends one filter description to a chain; empty text changes nothing.
void AddVideoFilter(OutputOptions& options, const QString& text);
// Picture sizes a pixel format's chroma subsampling allows: widths and
// heights are whole multiples of these (2 and 2 for 4:2:0).
struct ChromaSubsampling {
    int width = 1, height = 1;
};
// The steps of a pixel format by its name; an unknown or empty name gets 2
// and 2, which every format accepts.
ChromaSubsampling ChromaSteps(const QString& pixelFormat);
// The pixel format every video format of the catalogue encodes to (4:2:0).
inline constexpr ChromaSubsampling kTargetChromaSteps{2, 2};

// "crop=W:H:left:top" when any margin is above 0, else empty. The cropped
// size is rounded down to the source's chroma steps.
QString BuildCropFilter(int sourceWidth, int sourceHeight, int cropLeft, int cropRight, int cropTop, int cropBottom,
                        ChromaSubsampling steps = {});
// The cropped picture's size as the crop filter gives it.
int CroppedSize(int sourceSize, int marginA, int marginB, int step);
// "pad=W:H:left:top:black" when any pad is above 0, else empty. A padded
// size that is not a multiple of the target's chroma steps grows by the
// missing pixels on the right or at the bottom.
QString BuildPadFilter(int width, int height, int padLeft, int padRight, int padTop, int padBottom,
                       ChromaSubsampling steps = {});

// Catalogue frame rate (frames per second x 1000) -> the rate the engine
// writes: the NTSC rates exactly (23976 -> 24000/1001, 29970 -> 30000/1001,
// 59940 -> 60000/1001), any other as whole frames per second, halves to
// even: 25000 -> 25/1, 12500 -> 12/1.
// The text form (a choice list's value) throws QmError when the text is not
// a whole number.
qm::FrameRate OutputFrameRate(int catalogueFrameRate);
qm::FrameRate OutputFrameRate(const QString& catalogueFrameRate);

// Display height of a cropped picture of width x height for the job's aspect choice.
// Throws QmError when "Full Screen" meets a zero target width or height.
int DisplayHeight(int width, int height, AspectChoice aspectChoice, int targetWidth, int targetHeight);

// Bars that fit a width x displayHeight picture into the target's aspect.
// Throws CropFilterError when the computation has no finite answer
// (zero target height, display height, or width).
Padding PaddingForTarget(int width, int displayHeight, int targetWidth, int targetHeight);

// The whole mapping for one job. Input TimeStart, output FileName, TimeLength,
// Info and Join are left at their defaults (see SetOwnTaskOptions).
// Throws QmError, or CropFilterError for the guarded part.
JobOptions BuildJobOptions(const Job& job, const Format& format);

// The trim fields set when a job is a task of its own: input TimeStart, output
// TimeLength and the output's time stamp. Only an end the user set limits the
// length; an untrimmed job keeps the engine's unset length, so the whole rest
// of the file is read however long the file turns out to be.
void SetOwnTaskOptions(const Job& job, InputOptions& input, OutputOptions& output);

// A job as one part of a joined output: its own trim (as for a task of its
// own) and its own filter chain (adjustments, crop, bars, scale) that brings
// its pictures to the picture size of the joined file's format. Throws as
// BuildJobOptions does.
void SetJoinedPartOptions(const Job& job, const Format& joinedFormat, InputOptions& input);

// Output path of a job: folder + "/" + destination title + the format's extension.
QString JobOutputPath(const QString& outputFolder, const Job& job, const Format& format);
// The file title of a merged run's output.
inline const QString MergedOutputTitle = QStringLiteral("Joined");
// Output path of a merged run: folder + "/Joined" + the format's extension.
QString MergedOutputPath(const QString& outputFolder, const Format& format);


// The engine options of a registered run, one element per job, and the
// output path planned for each engine task (its first output), in task order;
// every output planned for each task, first output first (a merge of one job
// writes the job's own file and "Joined").
struct RegisteredRun {
    QList<InputOptions> inputs;
    QList<OutputOptions> outputs;
    QStringList outputPaths;
    QList<QStringList> taskOutputPaths;
    // One line per task whose output leaves out something of its source that
    // the format cannot carry, saying what and why (see LeftOutText).
    QStringList notes;
};

// "NAME: left out 1 of 2 sound tracks (the AVI container carries one); ..."
QString LeftOutText(const QString& name, const QStringList& notes);

// A job's options from its format. A number the format leaves unset (or an
// impossible display height) throws QmError for the caller's default
// error box. A failure of the crop / pad computation is reported with the
// mark "CLM_SetCropFilters" and the engine's last error text (the failure's
// own text when that is empty), and false is returned. On success, when
// outputPath is not empty it becomes the output FileName.
bool BuildTaskOptions(const Job& job, const Format& format, JobOptions& built, const Reporter& reporter,
                      const QString& engineLastError = QString(), const QString& outputPath = QString());

// The format a job converts to, by its profile and format numbers; an index
// past the end throws QmError.
const Format& FormatOfJob(const QList<Profile>& profiles, const Job& job);

class MediaEncoder;
// Registers a run with the encoder: one task per job into `outputFolder`, or
// with `merge` one task reading every job (each with its own trim and its own
// way to the joined picture size) into "Joined" with the options of job
// `chosenJob` (the first job when out of range). A merge of a single job is
// its own task with its trim and its own output, which also writes "Joined"
// (the engine links the one conversion to both names). A file already at an output
// name is kept (the engine takes the next free name) unless `overwrite`.
// Failures are reported with their marks and give false; a job without sound
// meets an audio format with the mark "CLM_SetOutputFile" and a text that says
// so; a picture too large or too elongated to convert (PictureShapeProblem)
// with the mark "CLM_PictureShape". `run` receives the options as registered.
bool RegisterConversionTasks(MediaEncoder& encoder, const QList<Job>& jobs, const QList<Profile>& profiles,
                             const QString& outputFolder, bool merge, int chosenJob, bool overwrite,
                             const Reporter& reporter, RegisteredRun& run);
