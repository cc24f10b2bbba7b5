#pragma once
// The module's conversion interface: tasks of one or more inputs and one output,
// run on the module's own threads, one after another or several at once. Plain C++ only (see MediaApi.h).
//
// Option values (EncoderOutput) and what they do:
//   fileExt          ".mp4"; picks the container. mkv -> matroska, m4a -> ipod,
//                    wmv -> asf, mpg -> mpeg, vob -> vob, ts -> mpegts, any other
//                    extension by the muxer that claims it. Empty: the extension
//                    of fileName.
//   audioCodec,      encoder names ("aac", "libx264"). Empty: the container's
//   videoCodec       default encoder (no video for sound-only containers).
//   audioChannels, audioSampleRate, audioBitrate, videoBitrate: -1 keeps the
//                    source's value (channels, rate) or the encoder's default.
//   videoPreset      "libx264-default": x264's own defaults; "libx264-NAME" or
//                    "NAME": the encoder's preset NAME. Empty: encoder default.
//   disableVideo, disableAudio: leave that kind of stream out.
//   frameRate        25/1, 30000/1001. Unset: the source's rate. Output video
//                    always has a constant frame rate.
//   frameSize        640x480: the picture is scaled to it after the filters.
//                    Unset: the size the filters give.
//   frameAspect      display aspect: a ratio (4:3, 16:9), square pixels, or
//                    (the default) the aspect the filters give.
//   videoTag         four-character code written for the video stream ("XVID",
//                    "DIVX"); refused when the container cannot store it.
//   videoFilters     the filter chain text (see media/FilterChain.h).
//   timeLength       microseconds of output; kNoTime: up to the end of the input.
//   timeStamp        creation time written into the output, microseconds since
//                    1970-01-01 UTC; kNoTime writes none.
//   join             every input of the task, in order, becomes one output; each
//                    is fitted to the output's picture size (bars keep its shape),
//                    frame rate and sound format, and timestamps run on without
//                    gaps. Without join only the first input is read.
//   overwrite        false: a file or symlink already at fileName is kept and
//                    the output takes the next free name "NAME (2).EXT",
//                    "NAME (3).EXT", ...; true: it is replaced.
//   videoRateMode    how the video bits are spent: 0 at videoBitrate (or the
//                    encoder's default), 1 at the constant quality videoQuality,
//                    2 in two passes at videoBitrate (the first pass reads the
//                    video only and writes no file; progress covers both).
//   videoQuality     in the encoder's own scale: CRF for x264, x265, VP8, VP9
//                    and AV1 (VP8 keeps videoBitrate as its cap), the quantiser
//                    scale for MPEG-1/2/4, Xvid, H.263 and the like, 0..10 for
//                    Theora. -1: unset (refused in mode 1).
//   extOptions       further encoder and container options, separated by blanks,
//                    in pairs "-NAME VALUE": NAME is an option of the video
//                    encoder, the audio encoder or the container (private
//                    options included), tried in that order; "-NAME:v" and
//                    "-NAME:a" address one encoder only. Values are the
//                    options' own text forms: "-g 250 -bf 0 -profile:v baseline
//                    -flags +qpel -movflags +faststart". Any name no one knows,
//                    or a value it refuses, fails SetOutputFile naming it.
//   allSoundTracks   every sound track of the (first, unjoined) input, each with
//                    the output's sound settings, where the container carries
//                    several (matroska, webm, mp4, mov); otherwise the input's
//                    chosen track (EncoderInput::soundTrack) alone.
//   keepSubtitles    text subtitles in the form the container carries (kept in
//                    matroska, WebVTT in webm, mov_text in mp4/mov/3gp),
//                    bitmap ones kept in matroska; shifted and cut to the trim.
//   keepChapters     chapters shifted and cut to the trim; a join keeps each
//                    part's at the part's place, or makes one per part.
//   keepTags         the file's tags (title, creation time, ...) and each
//                    stream's language and title.
//   What the container cannot carry is said by IEncoder::Notes.

#include "engine/FrameGeometry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qm {

constexpr std::int64_t kEncNoTime = INT64_MIN;

struct EncoderInput {
    std::string fileName;    // UTF-8 path
    std::string fileFormat;  // demuxer name; empty probes
    std::int64_t timeStart = kEncNoTime; // microseconds; reading starts there
    // Only in a joined task: microseconds read from timeStart (kEncNoTime: to
    // the end), and the input's own filter chain, which brings its pictures to
    // the output's size (empty: the output's chain).
    std::int64_t timeLength = kEncNoTime;
    std::string videoFilters;
    // The sound track read, counted among the file's sound streams from 0;
    // -1: the track marked default, else the first.
    int soundTrack = -1;
    // The subtitle track drawn into the pictures, counted among the file's
    // subtitle streams from 0; -1: none. Text through libass styling before
    // the chain, pictures laid over each source picture as it is decoded.
    int burnSubtitle = -1;
};

struct EncoderOutput {
    std::string fileName;    // UTF-8 path
    std::string fileExt;
    std::string audioCodec;
    int audioChannels = -1;
    int audioSampleRate = -1;
    int audioBitrate = -1;   // bits per second
    std::string videoCodec;
    std::string videoPreset;
    bool disableVideo = false;
    bool disableAudio = false;
    OptionalFrameRate frameRate;
    OptionalFrameSize frameSize;
    DisplayAspect frameAspect;
    int videoBitrate = -1;   // bits per second
    int videoRateMode = 0;   // 0 bit rate, 1 constant quality, 2 two passes
    double videoQuality = -1;
    std::string videoTag;
    std::string videoFilters;
    std::int64_t timeLength = kEncNoTime;
    std::int64_t timeStamp = kEncNoTime;
    bool join = false;
    std::string extOptions;
    bool overwrite = false;  // replace a file at fileName instead of taking "NAME (2).EXT"
    // What else of the source goes along (see the list above).
    bool allSoundTracks = false;
    bool keepSubtitles = true;
    bool keepChapters = true;
    bool keepTags = true;

    bool operator==(const EncoderOutput&) const = default;
};

struct EncoderProgress {
    int taskIndex = -1;
    int fileIndex = -1;          // input of the task being read
    std::int64_t frameNumber = 0; // video frames written
    double fps = 0;
    double quality = 0;          // the video encoder's last quantiser, 0 when unknown
    double bitRate = 0;          // bits per second written so far
    std::int64_t currentSize = 0; // bytes written
    std::int64_t currentDuration = 0; // microseconds converted
    std::int64_t totalDuration = 0;   // microseconds of the task, 0 when unknown
};

struct EncoderTermination {
    int taskIndex = -1;          // -1: the whole run is done
    bool finished = false;       // the task (or run) ran to its end
    bool exception = false;      // the task ended by an error
    std::string exceptionMsg;
    std::string outputFile;  // the file written (its first output), empty unless finished
    std::vector<std::string> outputFiles; // every output written, in the task's order; empty unless finished
};

// Called on the module's threads; implementations hand the reports over to
// their own thread and return quickly.
class IEncoderListener {
public:
    virtual ~IEncoderListener() = default;
    virtual void OnProgress(const EncoderProgress& info) = 0;
    virtual void OnTerminate(const EncoderTermination& info) = 0;
};

class IEncoder {
public:
    static constexpr int kMaxInputs = 20; // inputs per task
    static constexpr int kDefaultProgressIntervalMs = 500;

    virtual ~IEncoder() = default; // stops a run and waits for it
    virtual void SetListener(IEncoderListener* listener) = 0;
    virtual void SetProgressInterval(int ms) = 0;

    // Task registration; refused while a run is going on.
    virtual void ClearTasks() = 0;
    // Opens the input to check it; returns the new task's index or -1.
    virtual int AddTask(const EncoderInput& input, std::string* error) = 0;
    virtual bool AddInputFile(int taskIndex, const EncoderInput& input, std::string* error) = 0;
    // Checks the options against the task's inputs and the encoders, and that
    // the output can be created. A call naming another file adds a further
    // output (written after the first, from the same inputs); naming the same
    // file replaces its options. A further output that asks for the same
    // content as an earlier one (the same options apart from its name and
    // overwrite; with a single input, join included) is not converted again:
    // the finished file is hard-linked (or copied) to its name.
    virtual bool SetOutputFile(int taskIndex, const EncoderOutput& output, std::string* error) = 0;
    virtual int TasksCount() const = 0;
    // What the task's first output leaves out of its source that the output
    // cannot carry, each with its reason ("1 of 2 sound tracks (the AVI
    // container carries one)"); empty when nothing is lost.
    virtual std::vector<std::string> Notes(int taskIndex) const = 0;

    // Runs every task that has an output, starting them in their order.
    // tasksAtOnce above 0: at most that many run at the same time (1: one
    // after another); 0 or less: chosen by their encoders and the cores (see
    // media/TaskScheduler.h). Tasks writing the same file never run at once.
    // Progress and termination reports of tasks running side by side come
    // one at a time, each naming its task; terminations come as tasks end.
    virtual bool Start(int tasksAtOnce, std::string* error) = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual bool Paused() const = 0;
    // Drops the tasks not yet begun and ends the running ones (their outputs
    // are not kept); Pause and Resume reach every running task too. With wait, returns once the run's thread has ended.
    virtual void Stop(bool wait) = 0;
    virtual bool Running() const = 0;
    // Low CPU and I/O priority for the run: the run's thread lowers itself
    // before its next task (a running one from the task after the current),
    // and the threads it makes inherit that; the caller's thread keeps its own
    // priority. A lowered run stays low until it ends: raising needs privileges.
    virtual void SetLowPriority(bool low) = 0;
};

} // namespace qm
