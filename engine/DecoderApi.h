#pragma once
// The module's probing interface: what a file holds, read without decoding it
// to the end. Plain C++ only (see MediaApi.h).

#include "engine/StreamKind.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qm {

struct ProbedStream {
    int index = 0;
    StreamKind kind = StreamKind::Other;
    std::string codecName;     // "h264", "aac"; empty when unknown
    std::string codecLongName;
    std::int64_t bitRate = 0;  // bits per second, 0 when unknown
    std::int64_t startTime = -1; // microseconds, -1 when unknown
    std::int64_t duration = -1;  // microseconds, -1 when unknown
    std::string language;      // the stream's language tag, when any
    std::string title;         // the stream's title tag, when any
    bool isDefault = false;    // marked as the default track of its kind
    bool bitmap = false;       // subtitles: pictures rather than text
    // Video
    int width = -1;
    int height = -1;
    std::string pixelFormat;
    int frameRateNum = 0, frameRateDen = 1;   // average frame rate; 0/1 when unknown
    int sampleAspectNum = 0, sampleAspectDen = 1; // 0/1 when unknown
    int rotation = 0;          // degrees the picture is shown turned by (display matrix)
    std::int64_t frameCount = 0; // frames the container declares, 0 when unknown
    // Audio
    int channels = 0;
    int sampleRate = 0;
    std::string sampleFormat;
    std::string channelLayout; // "stereo", "5.1"
};

struct ProbedFile {
    std::string fileName;
    std::string formatName;     // demuxer names, "mov,mp4,m4a,3gp,3g2,mj2"
    std::string formatLongName;
    std::int64_t duration = -1; // microseconds, -1 when unknown
    // The duration is only a guess from the file size and bit rate (raw
    // streams), or unknown: never a length to stop at.
    bool durationEstimated = false;
    std::int64_t startTime = -1; // microseconds, -1 when unknown
    std::int64_t bitRate = 0;   // bits per second, 0 when unknown
    std::int64_t fileSize = -1; // bytes
    std::vector<std::pair<std::string, std::string>> metadata; // container tags in file order
    std::vector<ProbedStream> streams;
    struct Chapter {
        std::int64_t start = 0, end = 0; // microseconds
        std::string title;
    };
    std::vector<Chapter> chapters;
};

class IDecoder {
public:
    virtual ~IDecoder() = default;
    // Opens `fileName` (UTF-8 path of a local file) and reads its streams.
    // `formatName` forces a demuxer; empty probes. Any previous file is closed
    // first. On failure returns false, leaves no file open and puts a readable
    // message in *error.
    virtual bool Open(const std::string& fileName, const std::string& formatName, std::string* error) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    // What the last successful Open found; empty after Close.
    virtual const ProbedFile& File() const = 0;
};

} // namespace qm
