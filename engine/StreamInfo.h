#pragma once
// What the decoder reports about a file and its streams. Times are
// microseconds, bit rates bits per second; unknown numbers are -1 for times
// and sizes and 0 for rates, as the fields say.

#include <QList>
#include <QPair>
#include <QString>
#include <cstdint>

struct Rational {
    std::int32_t num = 0;
    std::int32_t den = 1;
};

struct FileStreamDetails {
    QString fileName;
    QString formatName;       // demuxer names, "mov,mp4,m4a,3gp,3g2,mj2"
    QString formatLongName;
    std::int64_t duration = -1;  // -1 when unknown
    // Duration is a guess (from the size and bit rate) or unknown; the file
    // may well be longer or shorter.
    bool durationEstimated = false;
    std::int64_t startTime = -1; // -1 when unknown
    std::int64_t bitRate = 0;    // 0 when unknown
    std::int64_t fileSize = -1;
    std::int32_t streamCount = 0;
    QList<QPair<QString, QString>> metadata; // container tags
};

struct VideoStreamDetails {
    std::int32_t streamIndex = -1;
    QString codecName;        // "h264"
    QString codecLongName;
    std::int32_t width = -1;  // -1 for a stream that is not video
    std::int32_t height = -1;
    QString pixelFormat;      // "yuv420p"
    std::int64_t bitRate = 0; // 0 when unknown
    Rational frameRate;      // 0/1 when unknown
    Rational sampleAspectRatio; // 0/1 when unknown
    Rational displayAspectRatio; // from the size and sample aspect; 0/1 when unknown
    std::int32_t rotation = 0; // degrees
    std::int64_t duration = -1;
    std::int64_t startTime = -1;
    std::int64_t frameCount = 0; // 0 when unknown
    QString language;
};

// One stream of a file as a list of tracks shows it.
struct TrackDetails {
    enum Kind { Other, Video, Sound, Subtitles };
    std::int32_t streamIndex = -1;
    Kind trackKind = Other;
    QString codecName;
    QString language;
    QString title;
    bool isDefault = false;
    bool bitmap = false;          // subtitles made of pictures
    std::int32_t width = -1, height = -1; // video
    std::int32_t channels = 0, sampleRate = 0; // sound
};

struct ChapterDetails {
    std::int64_t start = 0, end = 0; // microseconds
    QString title;
};

struct AudioStreamDetails {
    std::int32_t streamIndex = -1;
    QString codecName;
    QString codecLongName;
    std::int32_t channels = 0;   // 0 for a stream that is not audio
    std::int32_t sampleRate = 0; // hertz
    QString sampleFormat;        // "fltp"
    QString channelLayout;       // "stereo"
    std::int64_t bitRate = 0;    // 0 when unknown
    std::int64_t duration = -1;
    std::int64_t startTime = -1;
    QString language;
};
