#pragma once
// Turns a job and its format into the encoder's input and output options and
// the video filter chain (picture adjustments, crop, pad to the target aspect,
// scale to the target size). Pure data work: registering the options with the
// encoder belongs to the Start command.

#include "app/Common.h"
#include "catalog/CatalogTypes.h"
#include "engine/EncoderOptions.h"
#include "jobs/VideoFile.h"

#include <QList>
#include <QString>

// One element per job, in list order; sized when a run is prepared, emptied
// when it ends.
extern QList<TInputOptions> JobInputOptions;
extern QList<TOutputOptions> JobOutputOptions;

// A failure inside the crop / pad computation (the guarded part of the chain).
// Other building failures are plain QmError (a format number that is not a
// whole number, or a display height that cannot be computed).
class CropFilterError : public QmError {
public:
    using QmError::QmError;
};

struct TJobOptions {
    TInputOptions Input;
    TOutputOptions Output;
};

// Padding that brings the cropped picture to the target's aspect.
struct TPadding {
    int Left = 0, Right = 0, Top = 0, Bottom = 0;
};

// Appends one filter description to a chain; empty text changes nothing.
void AddVideoFilter(TOutputOptions& options, const QString& text);
// The same on element i of JobOutputOptions (checked index).
void AddVideoFilter(int i, const QString& text);

// "crop=W:H:left:top" when any margin is above 0, else empty.
QString BuildCropFilter(int sourceWidth, int sourceHeight, int cropLeft, int cropRight, int cropTop, int cropBottom);
// "pad=W:H:left:top:black" when any pad is above 0, else empty.
QString BuildPadFilter(int width, int height, int padLeft, int padRight, int padTop, int padBottom);

// Catalogue frame rate (frames per second x 1000) -> whole frames per second,
// halves to even: "25000" -> "25", "29970" -> "30", "12500" -> "12".
// Throws QmError when the text is not a whole number.
QString FrameRateText(const QString& catalogueFrameRate);

// Display height of a cropped picture of width x height for the job's aspect
// choice (0 keep, 1 full screen, 2 "4:3", 3 "16:9"; any other keeps).
// Throws QmError when "Full Screen" meets a zero target width or height.
int DisplayHeight(int width, int height, int aspectRatio, int targetWidth, int targetHeight);

// Bars that fit a width x displayHeight picture into the target's aspect.
// Throws CropFilterError when the computation has no finite answer
// (zero target height, display height, or width).
TPadding PaddingForTarget(int width, int displayHeight, int targetWidth, int targetHeight);

// The whole mapping for one job. Input TimeStart, output FileName, TimeLength,
// Info and Join are left at their defaults (see SetOwnTaskOptions).
// Throws QmError, or CropFilterError for the guarded part.
TJobOptions BuildJobOptions(const TVideoFile& job, const TFormat& format);

// The trim fields set when a job is a task of its own: input TimeStart, output
// TimeLength and the output's time stamp. A job whose end is unknown (negative)
// keeps the engine's unset length, so the whole rest of the file is read.
void SetOwnTaskOptions(const TVideoFile& job, TInputOptions& input, TOutputOptions& output);
void SetOwnTaskOptions(int i);

// A job as one part of a joined output: its own trim (as for a task of its
// own) and its own filter chain (adjustments, crop, bars, scale) that brings
// its pictures to the picture size of the joined file's format. Throws as
// BuildJobOptions does.
void SetJoinedPartOptions(const TVideoFile& job, const TFormat& joinedFormat, TInputOptions& input);

// Output path of a job: folder + "/" + destination title + the format's extension.
QString JobOutputPath(const QString& outputFolder, const TVideoFile& job, const TFormat& format);
// Output path of a merged run: folder + "/Joined" + the format's extension.
QString MergedOutputPath(const QString& outputFolder, const TFormat& format);

// Sizes both arrays to jobCount engine-default elements / empties them.
void PrepareJobOptions(int jobCount);
void ClearJobOptions();

// Builds element i of both arrays from VideoFiles[i] and its format. A format
// number that is not a whole number (or an impossible display height) throws
// QmError for the caller's default error box. A failure of the crop / pad
// computation is reported here with the mark "CLM_SetCropFilters" and the
// engine's last error text (the failure's own text when that is empty), and
// false is returned. On success, when outputPath is not empty it becomes the
// output FileName (merge mode off).
bool BuildOptionsForJob(int i, const QString& engineLastError = QString(), const QString& outputPath = QString());

class TFFEncoder;
// Registers the run with the encoder from VideoFiles into OutputFolder: one
// task per job, or with `merge` one task reading every job (each with its own
// trim and its own way to the joined picture size) into "Joined" with the
// options of job `chosenJob` (the first job when out of range). Failures are
// reported with their marks and give false.
bool RegisterConversionTasks(TFFEncoder& encoder, bool merge, int chosenJob);
