#pragma once

#include <QString>
#include <cstdint>

// How wide a stored pixel shows against its height (num:den); 1:1 is square.
struct SampleAspect {
    std::int32_t num = 1;
    std::int32_t den = 1;
    bool operator==(const SampleAspect&) const = default;
};

// A probed sample aspect; an unknown one (0/1, or anything not positive) is square.
inline SampleAspect SampleAspectOf(std::int32_t num, std::int32_t den)
{
    return num > 0 && den > 0 ? SampleAspect{num, den} : SampleAspect{};
}

// The display aspect a job's output is given, in the crop editor's order.
// The numbers are what the saved job list keeps.
enum class AspectChoice : std::int32_t {
    Original = 0,   // "Keep Original": the picture's own display shape
    FullScreen = 1, // "Full Screen": the output frame's shape
    Ratio4x3 = 2,   // "4:3"
    Ratio16x9 = 3,  // "16:9"
};

// The choice a saved number names; a number of no choice keeps the picture's
// own shape, as it always has.
inline AspectChoice AspectChoiceFromNumber(std::int32_t number)
{
    return number >= 1 && number <= 3 ? static_cast<AspectChoice>(number) : AspectChoice::Original;
}
inline std::int32_t AspectChoiceNumber(AspectChoice choice) { return static_cast<std::int32_t>(choice); }

// Where a job stands in this program's runs. A restored job waits: the run
// that set any other status is over.
enum class JobStatus { Waiting, Converting, Done, Failed, Cancelled };

// "waiting", "converting", "done", "failed", "cancelled"
QString JobStatusText(JobStatus status);

// One job of the job list. Times are microseconds.
struct Job {
    // Given by the JobList on add and kept through moves and swaps, so that a
    // run names its jobs whatever happens to the list meanwhile; 0 for a job
    // in no list. Stable within one run of the program, never saved.
    std::uint64_t id = 0;
    QString source;
    bool isSourceAudioFormat = false;
    QString sourceTitleExt;
    std::int64_t trimmedLength = -1;
    double estimatedSize = 0.0;
    bool estimateApproximate = false; // a constant quality's guess
    QString destinationTitle;
    JobStatus status = JobStatus::Waiting;
    // Why the last run did not convert the job (Failed), for the user.
    QString failureText;
    std::int64_t timeStart = 0;
    std::int64_t timeEnd = -1;
    std::int32_t sourceWidth = -1;
    std::int32_t sourceHeight = -1;
    std::int32_t cropLeft = 0;
    std::int32_t cropTop = 0;
    std::int32_t cropRight = 0;
    std::int32_t cropBottom = 0;
    AspectChoice aspectRatio = AspectChoice::Original;
    std::int32_t brightness = 0;
    std::int32_t saturation = 0;
    std::int32_t contrast = 0;
    std::int32_t profileInd = 0;
    std::int32_t formatInd = 0;
    // The length the file was probed with; an end equal to it is no trim.
    std::int64_t probedLength = -1;
    // The probed length is only a guess (or unknown): shown with "~" and never
    // used to stop the conversion.
    bool lengthEstimated = false;
    // The source picture's pixel format ("yuv420p"); empty when not known.
    QString sourcePixelFormat;
    // The source has a sound stream (an audio format needs one).
    bool hasAudio = true;
    // The source picture's sample aspect: its display shape is
    // sourceWidth x sample aspect : sourceHeight.
    SampleAspect sourceSampleAspect;
    // The sound track converted, from 0 among the source's sound tracks; -1
    // the track the source marks default, else the first.
    std::int32_t soundTrack = -1;
    // Every sound track, where the format's container carries several.
    bool allSoundTracks = false;
    bool keepSubtitles = true;
    // The subtitle track burned into the picture, from 0 among the source's
    // subtitle tracks; -1 none.
    std::int32_t burnSubtitle = -1;
    bool keepChapters = true;
    bool keepTags = true;
};
