#pragma once
// Helpers shared by the encoder tests: fixture clips and ffprobe readings.

#include <QString>
#include <QStringList>

namespace enctest {

// 320x240, 25 fps, 2 s, h264 + stereo aac 44.1 kHz.
QString ClipA();
// 176x144, 25 fps, 1 s, mpeg4 + mono mp3 22.05 kHz in AVI.
QString ClipB();
// 320x240, 25 fps, 8 s: long enough to pause and stop mid-task.
QString LongClip();
QString SlowClip();

struct Probe {
    bool ok = false;
    QString format;   // format_name
    double duration = 0;
    // First video stream
    bool hasVideo = false;
    QString vcodec, vtag, dar, rate;
    int width = 0, height = 0;
    // First audio stream
    bool hasAudio = false;
    QString acodec;
    int sampleRate = 0, channels = 0;
    int streams = 0;
};
Probe ProbeFile(const QString& path);

// Pictures a decoder gets out of the first video stream.
int CountFrames(const QString& file);

// A fresh empty folder under the build tree for one test.
QString FreshDir(const QString& name);

} // namespace enctest
