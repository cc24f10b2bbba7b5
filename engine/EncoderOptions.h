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
    QString FileName;
    QString FileFormat;                  // demuxer name; empty = probe
    std::int64_t TimeStart = qm::kNoTime; // microseconds
    // For a joined task: the part's length from TimeStart, and its own filter
    // chain to the joined picture size (empty: the output's chain).
    std::int64_t TimeLength = qm::kNoTime; // microseconds
    QString VideoFilters;
    // Sound track to read, from 0 among the file's sound streams; -1: the
    // default-marked track, else the first.
    std::int32_t SoundTrack = -1;
    // Subtitle track drawn into the pictures, from 0 among the file's
    // subtitle streams; -1: none.
    std::int32_t BurnSubtitle = -1;
};

struct OutputInfo {
    QDateTime TimeStamp; // creation time written into the output, when valid
};

struct OutputOptions {
    QString FileName;
    QString FileExt;              // ".mp4": picks the container
    QString AudioCodec;           // encoder name
    std::int32_t AudioChannels = -1;
    std::int32_t AudioSampleRate = -1;
    std::int32_t AudioBitrate = -1; // bits per second
    QString VideoCodec;           // encoder name
    QString VideoPreset;          // "libx264-default": x264's own defaults
    bool DisableVideo = false;
    bool DisableAudio = false;
    qm::OptionalFrameRate frameRate;  // unset: the source's rate
    qm::OptionalFrameSize frameSize;  // unset: the size the filters give
    qm::DisplayAspect frameAspect;    // square pixels, 4:3, 16:9 or the filters'
    std::int32_t VideoBitrate = -1; // bits per second
    // How the video bits are spent; see EncoderApi.h for the quality scales.
    enum RateMode : std::int32_t { RateBitrate = 0, RateQuality = 1, RateTwoPass = 2 };
    std::int32_t VideoRateMode = RateBitrate;
    double VideoQuality = -1;
    QString VideoTag;             // four-character code, "XVID", "DIVX"
    QString VideoFilters;         // filter chain text
    std::int64_t TimeLength = qm::kNoTime; // microseconds
    OutputInfo Info;
    bool Join = false;            // every input of the task, in order, into one output
    QString ExtOptions;           // further options, see the encoder's documentation
    bool Overwrite = false;
    bool AllSoundTracks = false;  // every sound track, where the container carries several
    bool KeepSubtitles = true;
    bool KeepChapters = true;
    bool KeepTags = true;          // the file's tags, each stream's language and title
};

struct ProgressInfo {
    std::int32_t TaskIndex = -1;
    std::int32_t FileIndex = -1;
    std::int64_t FrameNumber = 0;
    double FPS = 0;
    double Quality = 0;
    double BitRate = 0;
    std::int64_t CurrentSize = 0;
    std::int64_t CurrentDuration = 0; // microseconds converted so far
    std::int64_t TotalDuration = 0;   // microseconds of the task
};

struct TerminateInfo {
    std::int32_t TaskIndex = -1; // -1 reports the end of the whole run
    bool Finished = false;
    bool Exception = false;
    QString ExceptionMsg;
    QString OutputFile;         // the task's first output as written
    QStringList OutputFiles;    // every output of the task as written, in order
};
