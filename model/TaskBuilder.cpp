/*
 * Turns jobs and their formats into engine options and registers them as tasks. For each job
 * RegisterConversionTasks looks up the format, builds codecs, rates and the picture's filter
 * chain, then adds either a task of the job's own or one more input of a single joined task.
 * Filters run in the order they are added, and each size is worked out from what the filter before
 * it delivers, so the steps of the chain cannot be swapped freely. Crop filter failures and engine
 * refusals go to the reporter and end in false; a bad profile or format index is thrown to the
 * caller.
 */
#include "model/TaskBuilder.h"

#include "model/VideoQuality.h"

#include "engine/MediaEncoder.h"
#include "engine/FileNames.h"
#include "model/JobList.h"

#include <QCoreApplication>
#include <QFileInfo>
#include "model/OutputGeometry.h"

#include <cmath>
#include <limits>
#include <utility>

namespace {
// Lends the free functions below a tr() under the context "TaskBuilder".
struct BuilderText {
    Q_DECLARE_TR_FUNCTIONS(TaskBuilder)
};
} // namespace

namespace {

const QString kZeroDivide = QStringLiteral("Floating point division by zero");
const QString kInvalidOp = QStringLiteral("Invalid floating point operation");

// Rounds an extended-precision value to an int, halves to even. Values with no
// int answer (infinite, NaN, out of range) are a failure, as they are for the
// platform's own rounding.
template <class Error>
int RoundChecked(long double v)
{
    // Must come before the range test: NaN compares false with both limits and would pass it.
    if (!std::isfinite(v))
        throw Error(kInvalidOp);
    const long double r = std::nearbyintl(v);
    // Compared while still a floating-point value, because converting one that does not fit an int
    // is undefined.
    if (r < std::numeric_limits<int>::min() || r > std::numeric_limits<int>::max())
        throw Error(kInvalidOp);
    return static_cast<int>(r);
}

int CheckedInt(std::int64_t v)
{
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        throw QmError(QStringLiteral("Integer overflow"));
    return static_cast<int>(v);
}

} // namespace

// Filters are joined by commas and run from left to right. Empty text adds nothing, so the
// builders below can return an empty string for "no filter needed" without leaving a stray comma.
void AddVideoFilter(OutputOptions& options, const QString& text)
{
    if (text.isEmpty())
        return;
    if (options.videoFilters.isEmpty())
        options.videoFilters = text;
    else
        options.videoFilters += QLatin1Char(',') + text;
}

// Tells how many pixels across and down share one colour sample, worked out from the pixel
// format's name. The subsampled names are tested before the general prefixes: "yuv420p" also
// begins with "yuv" and would otherwise come out as 1 by 1. "yuv444p" matches none of the numbers
// and rightly reaches that prefix.
ChromaSubsampling ChromaSteps(const QString& pixelFormat)
{
    const QString f = pixelFormat.toLower();
    if (f.isEmpty())
        return {2, 2};
    if (f.contains(QLatin1String("420")) || f.startsWith(QLatin1String("nv12")) ||
        f.startsWith(QLatin1String("nv21")) || f.startsWith(QLatin1String("p010")) ||
        f.startsWith(QLatin1String("p016")))
        return {2, 2};
    if (f.contains(QLatin1String("410")))
        return {4, 4};
    if (f.contains(QLatin1String("411")))
        return {4, 1};
    if (f.contains(QLatin1String("440")))
        return {1, 2};
    if (f.contains(QLatin1String("422")) || f.startsWith(QLatin1String("nv16")) ||
        f.startsWith(QLatin1String("yuyv")) || f.startsWith(QLatin1String("uyvy")) ||
        f.startsWith(QLatin1String("yvyu")))
        return {2, 1};
    if (f.startsWith(QLatin1String("yuv")) || f.startsWith(QLatin1String("yuvj")) || f.startsWith(QLatin1String("gray")) ||
        f.startsWith(QLatin1String("rgb")) || f.startsWith(QLatin1String("bgr")) || f.startsWith(QLatin1String("argb")) ||
        f.startsWith(QLatin1String("abgr")) || f.startsWith(QLatin1String("gbr")) || f.startsWith(QLatin1String("pal8")) ||
        f.startsWith(QLatin1String("ya")) || f.startsWith(QLatin1String("0rgb")) || f.startsWith(QLatin1String("0bgr")))
        return {1, 1};
    // An unknown name is treated like 4:2:0, which costs a cropped picture at most one pixel
    // column and one row.
    return {2, 2};
}

// Takes both margins off and rounds down to a multiple of step: 720 less 5 is 715, which becomes
// 714 at step 2. The sum is done in 64 bits so that large margins cannot overflow. A result of
// zero or less is passed on unrounded.
int CroppedSize(int sourceSize, int marginA, int marginB, int step)
{
    const std::int64_t size = std::int64_t(sourceSize) - marginA - marginB;
    return CheckedInt(step > 1 && size > 0 ? size - size % step : size);
}

QString BuildCropFilter(int sourceWidth, int sourceHeight, int cropLeft, int cropRight, int cropTop, int cropBottom,
                        ChromaSubsampling steps)
{
    if (cropLeft <= 0 && cropRight <= 0 && cropTop <= 0 && cropBottom <= 0)
        return QString();
    // The crop filter itself rounds a size its chroma planes cannot hold; saying
    // the rounded size keeps the rest of the chain in step with what it gets.
    const int w = CroppedSize(sourceWidth, cropLeft, cropRight, steps.width);
    const int h = CroppedSize(sourceHeight, cropTop, cropBottom, steps.height);
    // Right and bottom margins show only in the size, left and top ones also as the offset.
    // Cropping 5 from the right of 720x576 at 2 by 2 steps gives "crop=714:576:0:0".
    return QStringLiteral("crop=%1:%2:%3:%4").arg(w).arg(h).arg(cropLeft).arg(cropTop);
}

// The size is that of the picture the bars go round, at this point of the chain. A 1920x800
// picture with 140 above and below gives "pad=1920:1080:0:140:black".
QString BuildPadFilter(int width, int height, int padLeft, int padRight, int padTop, int padBottom, ChromaSubsampling steps)
{
    if (padLeft <= 0 && padRight <= 0 && padTop <= 0 && padBottom <= 0)
        return QString();
    std::int64_t w = std::int64_t(width) + padLeft + padRight;
    std::int64_t h = std::int64_t(height) + padTop + padBottom;
    // The pad filter rounds an odd size down, below the picture it must hold,
    // and refuses the chain: round up instead.
    if (steps.width > 1 && w % steps.width != 0)
        w += steps.width - w % steps.width;
    if (steps.height > 1 && h % steps.height != 0)
        h += steps.height - h % steps.height;
    // The offsets are not rounded, so pixels gained by rounding up land on the right and at the
    // bottom: 641 with 3 on either side is 647, becomes 648, and leaves 4 on the right.
    return QStringLiteral("pad=%1:%2:%3:%4:black").arg(w).arg(h).arg(padLeft).arg(padTop);
}

qm::FrameRate OutputFrameRate(const QString& catalogueFrameRate) { return OutputFrameRate(StrToInt(catalogueFrameRate)); }

// Takes frames per thousand seconds: 29970 gives 30000/1001 and 25000 gives 25/1.
qm::FrameRate OutputFrameRate(int milli)
{
    // The catalogue keeps the NTSC rates to three decimals; written rounded,
    // picture and sound would drift apart by 0.1%.
    static const std::pair<int, int> kNtscRates[] = {{23976, 24000}, {29970, 30000}, {59940, 60000}};
    for (const auto& [catalogue, whole] : kNtscRates)
        if (milli == catalogue)
            return {whole, 1001};
    // Only the exact table values get a fraction; another rate is rounded to whole frames per
    // second.
    return {static_cast<int>(RoundToInt64(milli / 1000.0)), 1};
}

// The height at which a picture of this width has the chosen shape: width 720 gives 540 for 4:3
// and 405 for 16:9. The full-screen choice takes the target's shape, so width 1920 with a 1280x720
// target gives 1080. Other choices keep the height.
int DisplayHeight(int width, int height, AspectChoice aspectChoice, int targetWidth, int targetHeight)
{
    // 4/3 and 16/9 as the nearest extended-precision values.
    static const long double kFourThirds = 4.0L / 3.0L;
    static const long double kSixteenNinths = 16.0L / 9.0L;
    switch (aspectChoice) {
    case AspectChoice::FullScreen: {
        // Either zero would end in a division by zero, which floating-point numbers answer with
        // infinity or NaN instead of a failure, so it is caught here.
        if (targetHeight == 0 || targetWidth == 0)
            throw QmError(targetWidth == 0 && targetHeight == 0 ? kInvalidOp : kZeroDivide);
        const long double target = static_cast<long double>(targetWidth) / targetHeight;
        return RoundChecked<QmError>(width / target);
    }
    case AspectChoice::Ratio4x3:
        return RoundChecked<QmError>(width / kFourThirds);
    case AspectChoice::Ratio16x9:
        return RoundChecked<QmError>(width / kSixteenNinths);
    default:
        return height;
    }
}

// Finds equal bars on two sides that give the picture the target's shape. They are measured in the
// picture's own pixels, before scaling. When the shapes already match, the second branch works out
// to bars of 0.
Padding PaddingForTarget(int width, int displayHeight, int targetWidth, int targetHeight)
{
    const long double W = width, D = displayHeight, TW = targetWidth, TH = targetHeight;
    // Both are divisors in the comparison of shapes below.
    if (targetHeight == 0 || displayHeight == 0)
        throw CropFilterError(kZeroDivide);
    Padding pad;
    if (TW / TH < W / D) {
        // Wider than the target: bars above and below.
        if (width == 0)
            throw CropFilterError(kZeroDivide);
        // The picture's height once it is scaled to the target's width; the product is taken in 64
        // bits because two ints can overflow. For 1920x800 and a 1280x720 target it is 533.33.
        const double inner = static_cast<double>(static_cast<long double>(std::int64_t(displayHeight) * targetWidth) / W);
        if (inner == 0)
            throw CropFilterError(kZeroDivide);
        // Continuing that example, 720 * 800 / (2 * 533.33) - 400 is 140, and 800 + 2 * 140 = 1080
        // has the shape of 1280x720.
        const long double v = static_cast<long double>(std::int64_t(targetHeight) * displayHeight) / (2.0L * inner) - D / 2;
        pad.top = pad.bottom = RoundChecked<CropFilterError>(v);
    } else {
        // The same with width and height exchanged: 640x480 for 1280x720 has a scaled width of
        // 960, and 1280 * 640 / 1920 - 320 is 106.67, rounded to 107 on each side.
        const double inner = static_cast<double>(static_cast<long double>(std::int64_t(width) * targetHeight) / D);
        if (inner == 0)
            throw CropFilterError(kZeroDivide);
        const long double v = static_cast<long double>(std::int64_t(targetWidth) * width) / (2.0L * inner) - W / 2;
        pad.left = pad.right = RoundChecked<CropFilterError>(v);
    }
    return pad;
}

// Fills in what follows from the job and the format alone; output path, trim and overwriting are
// set by the callers. The picture chain is built in the order colour, crop, then bars and scaling.
// SetJoinedPartOptions calls this a second time with the joined file's format, only to get that
// chain.
JobOptions BuildJobOptions(const Job& job, const Format& format)
{
    JobOptions r;
    OutputOptions& out = r.output;
    r.input.fileName = job.source;
    r.input.soundTrack = job.soundTrack;
    // The engine draws it before anything else of the chain, so the subtitle
    // is cropped, padded and scaled with the picture.
    r.input.burnSubtitle = job.burnSubtitle;
    out.allSoundTracks = job.allSoundTracks;
    out.keepSubtitles = job.keepSubtitles;
    out.keepChapters = job.keepChapters;
    out.keepTags = job.keepTags;
    out.fileExt = format.formatExt;
    out.audioCodec = format.audioCodecName;
    out.audioChannels = RequiredNumber(format.channel);
    out.audioSampleRate = RequiredNumber(format.sampleRate);
    out.audioBitrate = RequiredNumber(format.audioBitRate);

    // A sound-only format ends here, before the source's picture size is looked at, so no filter
    // and no video setting is made for it.
    if (RequiredNumber(format.isAudioFormat) == 1) {
        out.disableVideo = true;
        return r;
    }

    out.videoCodec = format.videoCodecName;
    out.frameRate = OutputFrameRate(RequiredNumber(format.frameRate));
    out.videoBitrate = RequiredNumber(format.videoBitRate);
    if (format.title.toLower().contains(QLatin1String("divx")))
        out.videoTag = QStringLiteral("DIVX");
    if (out.videoCodec == QLatin1String("libx264"))
        out.videoPreset = QStringLiteral("libx264-default");
    if (!format.extraParam.isEmpty())
        out.extOptions = format.extraParam;
    // Runs while videoCodec still holds the format's own name; the change from libxvid to mpeg4
    // comes further down.
    ApplyVideoRateMode(out, format, job.trimmedLength, job.hasAudio);

    // Overrides the job's own wish copied above, or the same text could appear twice.
    if (job.burnSubtitle >= 0)
        out.keepSubtitles = false; // the picture shows them already

    // Left out at neutral values, so a picture without colour changes does not pass through the
    // filter.
    if (job.brightness != 0 || job.contrast != 0)
        AddVideoFilter(out, QStringLiteral("nativeeq=%1:%2").arg(job.brightness).arg(job.contrast));
    if (job.saturation != 0)
        AddVideoFilter(out, QStringLiteral("nativehue=%1:%2").arg(0).arg(job.saturation));

    // Players read Xvid output best when it is tagged as such; the encoder is
    // the generic MPEG-4 one.
    if (out.videoCodec == QLatin1String("libxvid")) {
        out.videoCodec = QStringLiteral("mpeg4");
        // Replaces a DIVX tag that the format's title may have set above.
        out.videoTag = QStringLiteral("XVID");
    }

    const bool cropped = job.cropLeft > 0 || job.cropRight > 0 || job.cropTop > 0 || job.cropBottom > 0;
    // The source's pixel format matters only when something is cut off.
    const ChromaSubsampling source = cropped ? ChromaSteps(job.sourcePixelFormat) : ChromaSubsampling{};
    // Must use the same steps as BuildCropFilter below: everything after the crop is laid out for
    // exactly this width and height.
    const int w = CroppedSize(job.sourceWidth, job.cropLeft, job.cropRight, source.width);
    const int h = CroppedSize(job.sourceHeight, job.cropTop, job.cropBottom, source.height);
    const int tw = RequiredNumber(format.width);
    const int th = RequiredNumber(format.height);
    const double frameAspect = FrameDisplayAspect(
        format, ChosenDisplayAspect(w, h, job.sourceSampleAspect, job.aspectRatio, tw, th, 4.0 / 3.0));
    // Decides the bars, the scaled size and whether the bars come before scaling; the code below
    // only writes that out as filters.
    const OutputGeometry g = PlaceOutputPicture(w, h, job.sourceSampleAspect, job.aspectRatio, tw, th, frameAspect);
    // The picture shows at its intended shape inside a frame of square
    // pixels, or of the shape a disc player shows its frames at.
    out.frameAspect = frameAspect == 0 ? qm::DisplayAspect::squarePixels()
                      : frameAspect > 1.5 ? qm::DisplayAspect::ratio(16, 9)
                                          : qm::DisplayAspect::ratio(4, 3);

    // Cropping precedes bars and scaling because both were worked out for the cropped picture.
    AddVideoFilter(out, BuildCropFilter(job.sourceWidth, job.sourceHeight, job.cropLeft, job.cropRight, job.cropTop,
                                        job.cropBottom, source));
    const Padding& pad = g.pads;
    // Here the bars go round the cropped picture at its own size, and the scaling below then
    // brings picture and bars together to the target.
    if (g.padFirst)
        AddVideoFilter(out, BuildPadFilter(w, h, pad.left, pad.right, pad.top, pad.bottom, kTargetChromaSteps));

    // The target size reaches the engine only through the scale filter.
    if (g.padFirst || (g.scaleWidth == tw && g.scaleHeight == th)) {
        AddVideoFilter(out, QStringLiteral("scale=%1:%2").arg(tw).arg(th));
    } else {
        // Otherwise the picture is scaled first and the bars are counted in target pixels: 960x720
        // with 160 left and right becomes "pad=1280:720:160:0:black".
        AddVideoFilter(out, QStringLiteral("scale=%1:%2").arg(g.scaleWidth).arg(g.scaleHeight));
        AddVideoFilter(out, BuildPadFilter(g.scaleWidth, g.scaleHeight, pad.left, pad.right, pad.top, pad.bottom,
                                           kTargetChromaSteps));
    }
    return r;
}

// Must run after the options are copied from BuildJobOptions, since that copy would overwrite the
// trim.
void SetOwnTaskOptions(const Job& job, InputOptions& input, OutputOptions& output)
{
    // The start belongs to the input and the length to the output: a trim from 10 s to 25 s starts
    // reading at 10 s and writes 15 s.
    input.timeStart = job.timeStart;
    // Only a trim limits the output: a probed length may be a poor guess.
    if (JobEndIsTrim(job))
        output.timeLength = job.timeEnd - job.timeStart;
    // No creation time is written for a job's own output.
    output.info.timeStamp = QDateTime();
}

void SetJoinedPartOptions(const Job& job, const Format& joinedFormat, InputOptions& input)
{
    // The same trim as the job's own task would have.
    InputOptions trimIn;
    // Filled only to be read back, which keeps the trim rule in SetOwnTaskOptions alone.
    OutputOptions trimOut;
    SetOwnTaskOptions(job, trimIn, trimOut);
    input.timeStart = trimIn.timeStart;
    // The length goes to the input here: the output is shared by all parts, so a limit there would
    // cut the joined file instead of this part.
    input.timeLength = trimOut.timeLength;
    // The job's own geometry toward the joined file's size; a sound-only job
    // or format has no chain.
    const bool pictures = !job.isSourceAudioFormat && job.sourceWidth > 0 && job.sourceHeight > 0;
    // Of the options built for the joined format only the filter chain is used. The call can throw
    // CropFilterError, which the caller has to catch.
    input.videoFilters = pictures ? BuildJobOptions(job, joinedFormat).output.videoFilters : QString();
}

QString LeftOutText(const QString& name, const QStringList& notes)
{
    // Gives, for example, "clip.avi: left out note one; note two".
    return BuilderText::tr("%1: left out %2").arg(name, notes.join(QStringLiteral("; ")));
}

// The extension is appended as it stands, so the format has to bring its own dot.
QString JobOutputPath(const QString& outputFolder, const Job& job, const Format& format)
{
    return outputFolder + QLatin1Char('/') + job.destinationTitle + format.formatExt;
}

QString MergedOutputPath(const QString& outputFolder, const Format& format)
{
    return outputFolder + QLatin1Char('/') + MergedOutputTitle + format.formatExt;
}


// The result refers into `profiles` and holds only while that list is left unchanged. An index
// outside either list throws, so a job pointing at a missing format stops the registration.
const Format& FormatOfJob(const QList<Profile>& profiles, const Job& job)
{
    if (job.profileInd < 0 || job.profileInd >= profiles.size())
        throw QmError(QStringLiteral("List index out of bounds (%1)").arg(job.profileInd));
    const Profile& p = profiles[job.profileInd];
    if (job.formatInd < 0 || job.formatInd >= p.formats.size())
        throw QmError(QStringLiteral("List index out of bounds (%1)").arg(job.formatInd));
    return p.formats[job.formatInd];
}

// False means the failure has already been reported and `built` was not changed, as it is assigned
// only once building has succeeded. Only crop filter failures are turned into a report.
bool BuildTaskOptions(const Job& job, const Format& format, JobOptions& built, const Reporter& reporter,
                      const QString& engineLastError, const QString& outputPath)
{
    try {
        built = BuildJobOptions(job, format);
    } catch (const CropFilterError& e) {
        // The engine's text is usually empty here; the failure's own text
        // then tells the report's reader what went wrong.
        reporter.error(engineLastError.isEmpty() ? e.text : engineLastError, QStringLiteral("CLM_SetCropFilters"));
        return false;
    }
    // A part of a joined run comes with an empty path, because only the joined file is written.
    if (!outputPath.isEmpty())
        built.output.fileName = outputPath;
    return true;
}

namespace {

// A picture too large or too elongated would cost minutes and gigabytes for
// a few pixels of output: said before anything is registered.
bool RefuseAbsurdShape(const Job& job, const OutputOptions& output, const Reporter& reporter)
{
    // True lets the job go on. Sound-only output has no picture whose shape could matter.
    if (output.disableVideo)
        return true;
    const QString problem = PictureShapeProblem(job);
    if (problem.isEmpty())
        return true;
    reporter.error(problem, QStringLiteral("CLM_PictureShape"));
    return false;
}

} // namespace

// Stops at the first failure and returns false. Tasks added before it stay in the encoder and
// `run` stays partly filled; the next call clears both before it begins.
bool RegisterConversionTasks(MediaEncoder& encoder, const QList<Job>& jobs, const QList<Profile>& profiles,
                             const QString& outputFolder, bool merge, int chosenJob, bool overwrite,
                             const Reporter& reporter, RegisteredRun& run)
{
    const int n = static_cast<int>(jobs.size());
    encoder.ClearTasks();
    run = RegisteredRun();
    // Both lists are indexed by job, while the path lists grow as tasks are set up.
    run.inputs = QList<InputOptions>(n);
    run.outputs = QList<OutputOptions>(n);
    // An index outside the list falls back to the first job.
    const int chosen = (chosenJob >= 0 && chosenJob < n) ? chosenJob : 0;
    // A merge of one job is that job's own task, which writes "Joined" too.
    const bool joinedParts = merge && n >= 2;

    // Options are built and the picture's shape checked before a job reaches the encoder, so a job
    // refused by either adds no task.
    for (int i = 0; i < n; ++i) {
        const Job& job = jobs[i];
        const Format& format = FormatOfJob(profiles, job);
        const QString path = joinedParts ? QString() : JobOutputPath(outputFolder, job, format);
        JobOptions built;
        if (!BuildTaskOptions(job, format, built, reporter, encoder.LastErrMsg(), path))
            return false;
        if (!RefuseAbsurdShape(job, built.output, reporter))
            return false;
        InputOptions& input = run.inputs[i];
        OutputOptions& output = run.outputs[i];
        input = built.input;
        output = built.output;
        if (joinedParts) {
            // Each file is one part of the joined output, trimmed and brought
            // to the joined picture size by a chain of its own.
            try {
                // The chosen job's format sets the picture size for every part, so parts of
                // different sizes meet in one output.
                SetJoinedPartOptions(job, FormatOfJob(profiles, jobs[chosen]), input);
            } catch (const CropFilterError& e) {
                reporter.error(encoder.LastErrMsg().isEmpty() ? e.text : encoder.LastErrMsg(),
                               QStringLiteral("CLM_SetCropFilters"));
                return false;
            }
            // The first part creates task 0, and each later one is added to that task as a further
            // input, in list order.
            if (encoder.TasksCount() == 0) {
                if (encoder.AddTask(job.source, input) < 0) {
                    reporter.error(encoder.LastErrMsg(), QStringLiteral("CLM_FFAddTaskToMerged"));
                    return false;
                }
            } else if (!encoder.AddInputFile(0, job.source, input)) {
                reporter.error(encoder.LastErrMsg(), QStringLiteral("CLM_FFAddInputFileToMerged"));
                return false;
            }
            continue;
        }
        // Said before the engine is asked: its own refusal would not name the cause.
        if (!job.hasAudio && output.disableVideo) {
            reporter.error(BuilderText::tr("%1 has no sound, so the audio format \"%2\" has nothing to write. "
                                          "Choose a video format for it.")
                               .arg(DisplayFileName(job.sourceTitleExt), format.title),
                           QStringLiteral("CLM_SetOutputFile"));
            return false;
        }
        // Comes after the copy from `built`, which would otherwise undo the trim.
        SetOwnTaskOptions(job, input, output);
        output.overwrite = overwrite;
        // The encoder's own index is kept, because the output and the notes are asked for by it.
        const int task = encoder.AddTask(job.source, input);
        if (task < 0) {
            reporter.error(encoder.LastErrMsg(), QStringLiteral("CLM_FFAddTaskToMeged"));
            return false;
        }
        if (!encoder.SetOutputFile(task, path, output)) {
            reporter.error(BuilderText::tr("Cannot set output file: %1\r\nPlease choose other output folder or rename "
                                           "output file.")
                               .arg(encoder.LastErrMsg()),
                           QStringLiteral("CLM_SetOutputFile"));
            return false;
        }
        // One flat list of all files, and beside it one list per task, since a task can write more
        // than one file.
        run.outputPaths << path;
        run.taskOutputPaths << QStringList{path};
        if (const QStringList notes = encoder.TaskNotes(task); !notes.isEmpty())
            run.notes << LeftOutText(DisplayFileName(job.sourceTitleExt), notes);
    }

    if (merge) {
        // The joined output takes its codecs and rates from the chosen job. The parts' trims are
        // not in these options but in their inputs.
        OutputOptions& options = run.outputs[chosen];
        options.join = true;
        options.overwrite = overwrite;
        const QString path = MergedOutputPath(outputFolder, FormatOfJob(profiles, jobs[chosen]));
        options.fileName = path;
        // Task 0 in both cases: the joined task, or the own task of a merge with one job.
        if (!encoder.SetOutputFile(0, path, options)) {
            reporter.error(BuilderText::tr("Cannot set output file (merged): %1").arg(encoder.LastErrMsg()),
                           QStringLiteral("CLM_SetOutputFileMerge"));
            return false;
        }
        if (joinedParts) {
            // None of the parts added a path in the loop, so the joined file is the only output
            // listed.
            run.outputPaths = QStringList{path};
            run.taskOutputPaths = {QStringList{path}};
            if (const QStringList notes = encoder.TaskNotes(0); !notes.isEmpty())
                run.notes << LeftOutText(DisplayFileName(QFileInfo(path).fileName()), notes);
        } else if (!run.taskOutputPaths.isEmpty() && !run.taskOutputPaths[0].contains(path)) {
            // The single job's task now writes its own file and the joined one; the test above
            // avoids listing the path twice when both names are the same.
            run.taskOutputPaths[0] << path;
        }
    }
    return true;
}
