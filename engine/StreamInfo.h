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
    QString FileName;
    QString FormatName;       // demuxer names, "mov,mp4,m4a,3gp,3g2,mj2"
    QString FormatLongName;
    std::int64_t Duration = -1;  // -1 when unknown
    // Duration is a guess (from the size and bit rate) or unknown; the file
    // may well be longer or shorter.
    bool DurationEstimated = false;
    std::int64_t StartTime = -1; // -1 when unknown
    std::int64_t BitRate = 0;    // 0 when unknown
    std::int64_t FileSize = -1;
    std::int32_t StreamCount = 0;
    QList<QPair<QString, QString>> Metadata; // container tags
};

struct VideoStreamDetails {
    std::int32_t StreamIndex = -1;
    QString CodecName;        // "h264"
    QString CodecLongName;
    std::int32_t Width = -1;  // -1 for a stream that is not video
    std::int32_t Height = -1;
    QString PixelFormat;      // "yuv420p"
    std::int64_t BitRate = 0; // 0 when unknown
    Rational FrameRate;      // 0/1 when unknown
    Rational SampleAspectRatio; // 0/1 when unknown
    Rational DisplayAspectRatio; // from the size and sample aspect; 0/1 when unknown
    std::int32_t Rotation = 0; // degrees
    std::int64_t Duration = -1;
    std::int64_t StartTime = -1;
    std::int64_t FrameCount = 0; // 0 when unknown
    QString Language;
};

// One stream of a file as a list of tracks shows it.
struct TrackDetails {
    enum Kind { Other, Video, Sound, Subtitles };
    std::int32_t StreamIndex = -1;
    Kind TrackKind = Other;
    QString CodecName;
    QString Language;
    QString Title;
    bool IsDefault = false;
    bool Bitmap = false;          // subtitles made of pictures
    std::int32_t Width = -1, Height = -1; // video
    std::int32_t Channels = 0, SampleRate = 0; // sound
};

struct ChapterDetails {
    std::int64_t Start = 0, End = 0; // microseconds
    QString Title;
};

struct AudioStreamDetails {
    std::int32_t StreamIndex = -1;
    QString CodecName;
    QString CodecLongName;
    std::int32_t Channels = 0;   // 0 for a stream that is not audio
    std::int32_t SampleRate = 0; // hertz
    QString SampleFormat;        // "fltp"
    QString ChannelLayout;       // "stereo"
    std::int64_t BitRate = 0;    // 0 when unknown
    std::int64_t Duration = -1;
    std::int64_t StartTime = -1;
    QString Language;
};
