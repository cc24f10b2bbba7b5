/*
 * Supplies generated media clips for the encoder tests and measures the files those tests write.
 * The clip functions pass a file name and a list of generator arguments to qmtest::Clip and return
 * the path it gives. ProbeFile and CountFrames run ffprobe and turn its text output into values a
 * test can compare, while FreshDir empties and recreates an output folder. Nothing is kept here
 * between calls, so they can be used in any order.
 */
#include "tests/encoder/EncoderTestSupport.h"

#include "tests/support/Fixtures.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace enctest {

QString ClipA()
{
    // The sine source is mono, so "-ac 2" is what makes the track stereo. Two seconds at 25 fps
    // give 50 pictures.
    return qmtest::Clip("enc_a_320x240_2s.mp4",
                        {"-f", "lavfi", "-i", "testsrc=size=320x240:rate=25:duration=2", "-f", "lavfi", "-i",
                         "sine=frequency=440:sample_rate=44100:duration=2", "-ac", "2", "-c:v", "libx264", "-preset",
                         "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac", "-shortest"});
}

QString ClipB()
{
    return qmtest::Clip("enc_b_176x144_1s.avi",
                        {"-f", "lavfi", "-i", "testsrc2=size=176x144:rate=25:duration=1", "-f", "lavfi", "-i",
                         "sine=frequency=880:sample_rate=22050:duration=1", "-c:v", "mpeg4", "-c:a", "libmp3lame",
                         "-ac", "1", "-shortest"});
}

QString LongClip()
{
    return qmtest::Clip("enc_long_320x240_8s.mp4",
                        {"-f", "lavfi", "-i", "testsrc=size=320x240:rate=25:duration=8", "-f", "lavfi", "-i",
                         "sine=duration=8", "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p",
                         "-c:a", "aac", "-shortest"});
}

// Noisy pictures keep a slow encoder busy for seconds however fast the
// machine: tests that act mid-task need that much time.
QString SlowClip()
{
    // "allf=t+u" makes the noise differ from picture to picture, so the encoder finds little to
    // reuse between the 500 pictures (20 s at 25 fps).
    return qmtest::Clip("enc_slow_640x360_20s.mp4",
                        {"-f", "lavfi", "-i", "testsrc2=size=640x360:rate=25:duration=20,noise=alls=40:allf=t+u", "-f",
                         "lavfi", "-i", "sine=duration=20", "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt",
                         "yuv420p", "-c:a", "aac", "-shortest"});
}

Probe ProbeFile(const QString& path)
{
    Probe p;
    QString out;
    const int rc = qmtest::Run("ffprobe", {"-v", "error", "-show_format", "-show_streams", "-of", "json", path}, &out);
    // A failed run returns the defaults, so callers see ok == false and zeros or empty strings.
    if (rc != 0)
        return p;
    const QJsonObject root = QJsonDocument::fromJson(out.toUtf8()).object();
    p.format = root["format"].toObject()["format_name"].toString();
    // ffprobe writes duration and sample_rate as JSON strings but width, height and channels as
    // numbers. Calling toInt() directly on a string value would give 0, hence the step through
    // toString().
    p.duration = root["format"].toObject()["duration"].toString().toDouble();
    const QJsonArray streams = root["streams"].toArray();
    p.streams = streams.size();
    for (const QJsonValue& v : streams) {
        const QJsonObject s = v.toObject();
        // The has* flags keep the first stream of each kind; later ones only add to the streams
        // count.
        if (s["codec_type"] == "video" && !p.hasVideo) {
            p.hasVideo = true;
            p.vcodec = s["codec_name"].toString();
            p.vtag = s["codec_tag_string"].toString();
            p.width = s["width"].toInt();
            p.height = s["height"].toInt();
            p.dar = s["display_aspect_ratio"].toString();
            p.rate = s["r_frame_rate"].toString();
        } else if (s["codec_type"] == "audio" && !p.hasAudio) {
            p.hasAudio = true;
            p.acodec = s["codec_name"].toString();
            p.sampleRate = s["sample_rate"].toString().toInt();
            p.channels = s["channels"].toInt();
        }
    }
    p.ok = true;
    return p;
}

int CountFrames(const QString& file)
{
    QString frames;
    // "csv=p=0" leaves out the section name, so the output is the bare number. Text that is not a
    // number gives 0.
    qmtest::Run("ffprobe", {"-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                            "stream=nb_read_frames", "-of", "csv=p=0", file},
                &frames);
    return frames.trimmed().toInt();
}

QString FreshDir(const QString& name)
{
    const QString dir = qmtest::BinDir() + "/../test-out/encoder/" + name;
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    // canonicalPath() resolves the ".." and is empty for a folder that does not exist, so it has
    // to come after mkpath().
    return QDir(dir).canonicalPath();
}

} // namespace enctest
