#pragma once
// The encoder's option and report records. Unset numbers are -1, unset texts
// empty, unset times kNoTime; the engine keeps its own or the encoder's default
// for anything left unset.

#include "engine/FrameGeometry.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace qm {
constexpr std::int64_t kNoTime = INT64_MIN;
}

struct InputOptions {
    QString fileName;
    QString fileFormat;                  // demuxer name; empty = probe
    std::int64_t timeStart = qm::kNoTime; // microseconds
    // For a joined task: the part's length from timeStart, and its own filter
    // chain to the joined picture size (empty: the output's chain).
    std::int64_t timeLength = qm::kNoTime; // microseconds
    QString videoFilters;
    // Sound track to read, from 0 among the file's sound streams; -1: the
    // default-marked track, else the first.
    std::int32_t soundTrack = -1;
    // Subtitle track drawn into the pictures, from 0 among the file's
    // subtitle streams; -1: none.
    std::int32_t burnSubtitle = -1;
};

struct OutputInfo {
    QDateTime timeStamp; // creation time written into the output, when valid
};

struct OutputOptions {
    QString fileName;
    QString fileExt;              // ".mp4": picks the container
    QString audioCodec;           // encoder name
    std::int32_t audioChannels = -1;
    std::int32_t audioSampleRate = -1;
    std::int32_t audioBitrate = -1; // bits per second
    QString videoCodec;           // encoder name
    QString videoPreset;          // "libx264-default": x264's own defaults
    bool disableVideo = false;
    bool disableAudio = false;
    qm::OptionalFrameRate frameRate;  // unset: the source's rate
    qm::OptionalFrameSize frameSize;  // unset: the size the filters give
    qm::DisplayAspect frameAspect;    // square pixels, 4:3, 16:9 or the filters'
    std::int32_t videoBitrate = -1; // bits per second
    // How the video bits are spent; see EncoderApi.h for the quality scales.
    enum RateMode : std::int32_t { RateBitrate = 0, RateQuality = 1, RateTwoPass = 2 };
    std::int32_t videoRateMode = RateBitrate;
    double videoQuality = -1;
    QString videoTag;             // four-character code, "XVID", "DIVX"
    QString videoFilters;         // filter chain text
    std::int64_t timeLength = qm::kNoTime; // microseconds
    OutputInfo info;
    bool join = false;            // every input of the task, in order, into one output
    QString extOptions;           // further options, see the encoder's documentation
    bool overwrite = false;
    bool allSoundTracks = false;  // every sound track, where the container carries several
    bool keepSubtitles = true;
    bool keepChapters = true;
    bool keepTags = true;          // the file's tags, each stream's language and title
};

struct ProgressInfo {
    std::int32_t taskIndex = -1;
    std::int32_t fileIndex = -1;
    std::int64_t frameNumber = 0;
    double fps = 0;
    double quality = 0;
    double bitRate = 0;
    std::int64_t currentSize = 0;
    std::int64_t currentDuration = 0; // microseconds converted so far
    std::int64_t totalDuration = 0;   // microseconds of the task
};

struct TerminateInfo {
    std::int32_t taskIndex = -1; // -1 reports the end of the whole run
    bool finished = false;
    bool exception = false;
    QString exceptionMsg;
    QString outputFile;         // the task's first output as written
    QStringList outputFiles;    // every output of the task as written, in order
};
