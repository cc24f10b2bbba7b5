/*
 * Loads generated, damaged and unsuitable files into a media decoder and checks what it reports
 * about them or how it refuses them. The libraries are loaded once for the whole suite, and each
 * test then makes its clips from ffmpeg arguments, calls LoadFile and asks about the file and its
 * streams by index. Questions need a loaded file: after CloseFile or a failed load they are
 * expected to throw. One decoder may load several files in turn, and a failed load must leave it
 * empty but still usable.
 */
#include "engine/MediaDecoder.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <sys/stat.h>

namespace {

// When both lists are joined, this one comes first, so the picture is input 0 and the sound input
// 1; the "-map" arguments further down rely on that order.
const QStringList kVideo2s{"-f", "lavfi", "-i", "testsrc=size=320x240:rate=25:duration=2"};
const QStringList kSine2s{"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=44100:duration=2"};

class Decoder : public ::testing::Test {
protected:
    // gtest runs this once before the first test of the fixture, not before each one.
    // QM_TEST_BIN_DIR has to be a string literal from the build, because the folder name is glued
    // to it at compile time.
    static void SetUpTestSuite()
    {
        MediaComponent loader;
        ASSERT_TRUE(loader.LoadAVLib(QStringLiteral(QM_TEST_BIN_DIR "/LibAV"))) << loader.LastErrMsg().toStdString();
    }

    static QString AvClip()
    {
        // The sine source is mono, so "-ac 2" is what makes the sound stereo for the channel
        // checks.
        return qmtest::Clip("eng_av_320x240_2s.mp4", kVideo2s + kSine2s +
                                                         QStringList{"-ac", "2", "-c:v", "libx264", "-b:v", "300k",
                                                                     "-c:a", "aac", "-b:a", "96k", "-shortest"});
    }

    // gtest builds a new fixture for each test, so no file stays loaded from one test to the next.
    MediaDecoder m_decoder;
};

TEST_F(Decoder, VideoWithSound)
{
    const QString clip = AvClip();
    ASSERT_TRUE(m_decoder.LoadFile(clip)) << m_decoder.LastErrMsg().toStdString();
    EXPECT_TRUE(m_decoder.FileLoaded());
    const FileStreamDetails file = m_decoder.FileStreamInfo();
    // Durations are in microseconds: 2 seconds, give or take a tenth, because audio frames seldom
    // end exactly on the mark.
    EXPECT_NEAR(file.duration, 2'000'000, 100'000);
    EXPECT_EQ(file.fileName, clip);
    EXPECT_TRUE(file.formatName.contains("mp4"));
    EXPECT_EQ(file.fileSize, QFileInfo(clip).size());
    ASSERT_EQ(m_decoder.StreamCount(), 2);
    EXPECT_EQ(file.streamCount, 2);

    ASSERT_TRUE(m_decoder.IsVideoStream(0));
    EXPECT_FALSE(m_decoder.IsAudioStream(0));
    const VideoStreamDetails v = m_decoder.VideoStreamInfo(0);
    EXPECT_EQ(v.width, 320);
    EXPECT_EQ(v.height, 240);
    EXPECT_EQ(v.frameRate.num, 25);
    EXPECT_EQ(v.frameRate.den, 1);
    EXPECT_EQ(v.codecName, "h264");
    EXPECT_EQ(v.pixelFormat, "yuv444p"); // testsrc is RGB; x264 keeps full chroma
    // The encoder was asked for 300k, but a simple test picture may need far less, so only a wide
    // range is checked.
    EXPECT_GT(v.bitRate, 20'000);
    EXPECT_LT(v.bitRate, 400'000);
    // With square pixels 320:240 reduces by 80 to 4:3.
    EXPECT_EQ(v.displayAspectRatio.num, 4);
    EXPECT_EQ(v.displayAspectRatio.den, 3);

    ASSERT_TRUE(m_decoder.IsAudioStream(1));
    const AudioStreamDetails a = m_decoder.AudioStreamInfo(1);
    EXPECT_EQ(a.channels, 2);
    EXPECT_EQ(a.sampleRate, 44100);
    EXPECT_EQ(a.codecName, "aac");
    EXPECT_EQ(a.channelLayout, "stereo");
    EXPECT_GT(a.bitRate, 50'000);

    // Asking across kinds gives the "not this kind" values, not a failure.
    EXPECT_EQ(m_decoder.VideoStreamInfo(1).width, -1);
    EXPECT_EQ(m_decoder.VideoStreamInfo(1).height, -1);
    // The marker differs by kind: a stream that is not video has width and height -1, one that is
    // not audio has 0 channels.
    EXPECT_EQ(m_decoder.AudioStreamInfo(0).channels, 0);
    // Past the streams: a failure the caller can catch; questions answer no.
    EXPECT_THROW(m_decoder.VideoStreamInfo(2), std::exception);
    EXPECT_THROW(m_decoder.AudioStreamInfo(-1), std::exception);
    // Code that loops over indexes can ask for the kind without catching anything; only the detail
    // calls throw on a bad index.
    EXPECT_FALSE(m_decoder.IsVideoStream(2));
    EXPECT_FALSE(m_decoder.IsAudioStream(-1));

    m_decoder.CloseFile();
    EXPECT_FALSE(m_decoder.FileLoaded());
    EXPECT_THROW(m_decoder.FileStreamInfo(), std::exception);
}

TEST_F(Decoder, AudioOnlyAndAudioBeforeVideo)
{
    const QString mp3 = qmtest::Clip("eng_sine_2s.mp3", kSine2s + QStringList{"-c:a", "libmp3lame", "-b:a", "128k"});
    ASSERT_TRUE(m_decoder.LoadFile(mp3)) << m_decoder.LastErrMsg().toStdString();
    ASSERT_EQ(m_decoder.StreamCount(), 1);
    EXPECT_FALSE(m_decoder.IsVideoStream(0));
    EXPECT_EQ(m_decoder.VideoStreamInfo(0).width, -1);
    EXPECT_EQ(m_decoder.VideoStreamInfo(0).height, -1);
    const AudioStreamDetails a = m_decoder.AudioStreamInfo(0);
    EXPECT_EQ(a.channels, 1);
    EXPECT_EQ(a.sampleRate, 44100);
    // The file is encoded at a constant 128k, so the figure can be exact here, unlike in the AAC
    // clip.
    EXPECT_EQ(a.bitRate, 128000);
    EXPECT_NEAR(m_decoder.FileStreamInfo().duration, 2'000'000, 100'000);

    // Sound as stream 0, picture as stream 1: stream 0 is no video stream.
    const QString mkv = qmtest::Clip("eng_audio_first.mkv",
                                     kVideo2s + kSine2s +
                                         QStringList{"-map", "1:a", "-map", "0:v", "-c:v", "libx264", "-c:a", "libvorbis"});
    // Loaded over the MP3 without CloseFile in between, so the new file has to replace the old
    // one's streams completely.
    ASSERT_TRUE(m_decoder.LoadFile(mkv)) << m_decoder.LastErrMsg().toStdString();
    ASSERT_EQ(m_decoder.StreamCount(), 2);
    EXPECT_TRUE(m_decoder.IsAudioStream(0));
    EXPECT_FALSE(m_decoder.IsVideoStream(0));
    EXPECT_EQ(m_decoder.VideoStreamInfo(0).width, -1);
    EXPECT_TRUE(m_decoder.IsVideoStream(1));
    EXPECT_EQ(m_decoder.VideoStreamInfo(1).width, 320);
    // Matroska written this way stores no stream bit rate: unknown is 0.
    EXPECT_EQ(m_decoder.VideoStreamInfo(1).bitRate, 0);
}

TEST_F(Decoder, UnknownDurationIsMinusOne)
{
    const QString h264 = qmtest::Clip("eng_raw.h264", kVideo2s + QStringList{"-c:v", "libx264", "-f", "h264"});
    ASSERT_TRUE(m_decoder.LoadFile(h264)) << m_decoder.LastErrMsg().toStdString();
    // A bare H.264 stream has no container around it to state a length, so the duration is -1
    // while the picture size is still known.
    EXPECT_EQ(m_decoder.FileStreamInfo().duration, -1);
    EXPECT_TRUE(m_decoder.IsVideoStream(0));
    EXPECT_EQ(m_decoder.VideoStreamInfo(0).width, 320);
}

// A Matroska recording whose timestamps begin late is as long as what it
// holds, not as long as its last timestamp.
TEST_F(Decoder, LateStartingFilesLastAsLongAsTheirContent)
{
    for (const char* ext : {"mkv", "webm"}) {
        SCOPED_TRACE(ext);
        // WebM takes only certain codecs, so it gets VP8 and Opus; plain Matroska accepts the
        // other pair.
        const QStringList codecs = QString(ext) == "webm" ? QStringList{"-c:v", "libvpx", "-c:a", "libopus"}
                                                          : QStringList{"-c:v", "mpeg4", "-c:a", "aac"};
        // The offset moves the timestamps to run from about 60 to 62 seconds. Taking the last
        // timestamp as the length would give 62 where 2 is expected.
        const QString clip = qmtest::Clip(QStringLiteral("eng_late_start.%1").arg(ext),
                                          kVideo2s + kSine2s + codecs + QStringList{"-output_ts_offset", "60"});
        ASSERT_TRUE(m_decoder.LoadFile(clip)) << m_decoder.LastErrMsg().toStdString();
        EXPECT_NEAR(m_decoder.FileStreamInfo().duration / 1e6, 2.0, 0.1);
    }
}

TEST_F(Decoder, ForcedFormat)
{
    const QString clip = AvClip();
    EXPECT_TRUE(m_decoder.LoadFile(clip, "mp4")) << m_decoder.LastErrMsg().toStdString();
    // The same clip has just opened under its true format, so only the forced name can cause this
    // failure. The earlier file must not remain loaded afterwards.
    EXPECT_FALSE(m_decoder.LoadFile(clip, "nosuchformat"));
    EXPECT_NE(m_decoder.LastErrMsg().indexOf("nosuchformat"), -1);
    EXPECT_FALSE(m_decoder.FileLoaded());
}

TEST_F(Decoder, NamesWithColonsAndNonLatinLetters)
{
    QTemporaryDir dir;
    // The colon, question mark and equals sign have a meaning in URLs, and the name must still be
    // taken as a plain path and come back unchanged.
    const QString path = dir.path() + QString::fromUtf8("/концерт: live?x=1.mp4");
    ASSERT_TRUE(QFile::copy(AvClip(), path));
    ASSERT_TRUE(m_decoder.LoadFile(path)) << m_decoder.LastErrMsg().toStdString();
    EXPECT_EQ(m_decoder.FileStreamInfo().fileName, path);
}

struct BadFile {
    const char* name;
    QByteArray bytes;
    // Matched anywhere in the message, next to the file's path, which has to be there as well.
    const char* reason; // part of the message
};

TEST_F(Decoder, BadFilesFailWithAClearMessage)
{
    QFile good(AvClip());
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    const QByteArray mp4 = good.readAll();
    QByteArray random(64 * 1024, 0);
    // A fixed seed gives the same noise on every run, so a failure can be repeated.
    QRandomGenerator rng(1234);
    for (char& c : random)
        c = static_cast<char>(rng.bounded(256));
    const QByteArray text = QByteArray("Shopping list\n- bread\n- milk\n").repeated(50);
    const QByteArray srt = "1\n00:00:01,000 --> 00:00:02,000\nHello\n\n2\n00:00:03,000 --> 00:00:04,000\nWorld\n";

    // The same text is refused in two ways depending on its name: as "not a media file" under
    // .txt, but as unreadable under .mp4. The MP4 cut to its first third loses the index that is
    // written at the end of the file, and the subtitle file is a readable format without sound or
    // picture.
    const BadFile cases[] = {
        {"empty.mp4", QByteArray(), "empty"},
        {"truncated.mp4", mp4.left(mp4.size() / 3), "Invalid data"},
        {"random.avi", random, "Cannot read"},
        {"notes.txt", text, "not a media file"},
        {"readme.mp4", text, "Cannot read"},
        {"subtitles.srt", srt, "no audio or video stream"},
    };
    QTemporaryDir dir;
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.path() + "/" + c.name;
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        // Closing writes out the buffered bytes; before that the decoder might see a shorter file.
        f.close();
        EXPECT_FALSE(m_decoder.LoadFile(path));
        EXPECT_FALSE(m_decoder.FileLoaded());
        const std::string msg = m_decoder.LastErrMsg().toStdString();
        EXPECT_NE(msg.find(path.toStdString()), std::string::npos) << msg;
        EXPECT_NE(msg.find(c.reason), std::string::npos) << msg;
        // With nothing loaded, the count is an error and not 0, so a failed load cannot pass for a
        // file without streams.
        EXPECT_THROW(m_decoder.StreamCount(), std::exception);
    }
    // A failed load leaves the decoder usable for the next file.
    EXPECT_TRUE(m_decoder.LoadFile(AvClip())) << m_decoder.LastErrMsg().toStdString();
}

TEST_F(Decoder, MissingFilesFoldersAndPipesAreRefusedAtOnce)
{
    QTemporaryDir dir;
    const QString fifo = dir.path() + "/stream.ts";
    // Nobody ever writes to this pipe. A decoder that opened it before checking the file type
    // would hang the test here instead of failing it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const struct {
        QString path;
        const char* reason;
    } cases[] = {
        {dir.path() + "/missing.mp4", "No such file or directory"},
        {dir.path(), "folder"},
        {fifo, "not a regular file"}, // opening a pipe without a writer would block
        {QString(), "No file name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_FALSE(m_decoder.LoadFile(c.path));
        // Each refusal has its own reason, so a folder or an empty name must not be reported as a
        // missing file.
        EXPECT_NE(m_decoder.LastErrMsg().indexOf(c.reason), -1) << m_decoder.LastErrMsg().toStdString();
    }
}

} // namespace

namespace {

TEST_F(Decoder, CoverPicturesAndSubtitlesAreNoVideo)
{
    const QString mp3 = qmtest::Clip(
        "eng_cover.mp3", kSine2s + QStringList{"-f", "lavfi", "-i", "color=red:s=64x64:d=0.04", "-map", "0", "-map",
                                               "1", "-c:a", "libmp3lame", "-c:v", "mjpeg", "-frames:v", "1",
                                               "-disposition:v", "attached_pic"});
    ASSERT_TRUE(m_decoder.LoadFile(mp3)) << m_decoder.LastErrMsg().toStdString();
    // The cover still counts as a stream and keeps its index, yet it answers no to the video
    // question and gives the width of a stream that is not video.
    ASSERT_EQ(m_decoder.StreamCount(), 2);
    EXPECT_TRUE(m_decoder.IsAudioStream(0));
    EXPECT_FALSE(m_decoder.IsVideoStream(1));
    EXPECT_EQ(m_decoder.VideoStreamInfo(1).width, -1);

    QTemporaryDir dir;
    const QString srt = dir.path() + "/subs.srt";
    QFile f(srt);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("1\n00:00:00,500 --> 00:00:01,500\nHello\n");
    // The subtitles must be on disk before the next clip is made, because that clip takes this
    // file as its second input.
    f.close();
    const QString mkv = qmtest::Clip("eng_with_subtitles.mkv",
                                     kVideo2s + QStringList{"-i", srt, "-map", "0", "-map", "1", "-c:v", "libx264",
                                                            "-c:s", "srt"});
    ASSERT_TRUE(m_decoder.LoadFile(mkv)) << m_decoder.LastErrMsg().toStdString();
    ASSERT_EQ(m_decoder.StreamCount(), 2);
    EXPECT_TRUE(m_decoder.IsVideoStream(0));
    // A subtitle stream has a question of its own and answers no to both others, so "not video"
    // must not be read as "audio".
    EXPECT_TRUE(m_decoder.IsSubtitleStream(1));
    EXPECT_FALSE(m_decoder.IsVideoStream(1));
    EXPECT_FALSE(m_decoder.IsAudioStream(1));
}

// Cut or damaged copies of real files: each either opens with sane figures or
// fails with a message; none may crash or hang the probe.
TEST_F(Decoder, DamagedCopiesNeverCrash)
{
    const QString sources[] = {
        AvClip(),
        qmtest::Clip("eng_audio_first.mkv", kVideo2s + kSine2s +
                                                QStringList{"-map", "1:a", "-map", "0:v", "-c:v", "libx264", "-c:a",
                                                            "libvorbis"}),
        qmtest::Clip("eng_sine_2s.mp3", kSine2s + QStringList{"-c:a", "libmp3lame", "-b:a", "128k"}),
    };
    QTemporaryDir dir;
    // Seeded with a constant, so that a copy which causes trouble can be made again.
    QRandomGenerator rng(99);
    int n = 0;
    for (const QString& source : sources) {
        QFile in(source);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        const QByteArray bytes = in.readAll();
        std::vector<QByteArray> variants;
        // The first 2, 50 and 90 percent of the file are kept, which cuts it in the header,
        // halfway and near the end.
        for (double keep : {0.02, 0.5, 0.9})
            variants.push_back(bytes.left(static_cast<qsizetype>(bytes.size() * keep)));
        // The noisy copies keep their full length. Positions may repeat and a byte may get its old
        // value, so at most 200 bytes differ.
        for (int k = 0; k < 3; ++k) {
            QByteArray noisy = bytes;
            for (int i = 0; i < 200; ++i)
                noisy[rng.bounded(static_cast<int>(noisy.size()))] = static_cast<char>(rng.bounded(256));
            variants.push_back(noisy);
        }
        for (const QByteArray& v : variants) {
            // The counter runs on across the sources: three sources with six variants each give
            // damaged0.mp4 to damaged17.mp3. Keeping the suffix matters because the name can
            // affect how a file is judged.
            const QString path = dir.path() + QString("/damaged%1.%2").arg(n++).arg(QFileInfo(source).suffix());
            QFile out(path);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(v);
            out.close();
            SCOPED_TRACE(path.toStdString());
            // Either outcome is accepted, as it depends on which bytes were hit. What is checked
            // is that the answer is consistent: at least one stream and a real width on success, a
            // message on failure.
            if (m_decoder.LoadFile(path)) {
                EXPECT_GE(m_decoder.StreamCount(), 1);
                for (int s = 0; s < m_decoder.StreamCount(); ++s)
                    if (m_decoder.IsVideoStream(s))
                        EXPECT_GT(m_decoder.VideoStreamInfo(s).width, 0);
            } else {
                EXPECT_FALSE(m_decoder.LastErrMsg().isEmpty());
            }
        }
    }
}

} // namespace

namespace {

// A quarter-turned picture is reported upright: width and height trade places
// and so do the sample aspect's terms; half a turn keeps them.
TEST_F(Decoder, RotatedPictureIsReportedUpright)
{
    // Unequal sides and a sample aspect other than 1:1 are needed here; with a square picture or
    // square pixels a forgotten swap would go unseen.
    const QString stored = qmtest::Clip("eng_rot_stored.mp4", {"-f", "lavfi", "-i",
                                                               "testsrc2=size=160x96:rate=25:duration=1", "-c:v",
                                                               "libx264", "-preset", "ultrafast", "-vf", "setsar=4/3"});
    for (int angle : {90, 180, 270}) {
        SCOPED_TRACE(angle);
        // The stream is copied, not encoded again, so the stored picture stays 160x96 and only the
        // rotation tag differs between the clips.
        const QString clip = qmtest::Clip(QString("eng_rot%1.mp4").arg(angle),
                                          {"-i", stored, "-c", "copy", "-metadata:s:v", QString("rotate=%1").arg(angle)});
        ASSERT_TRUE(m_decoder.LoadFile(clip)) << m_decoder.LastErrMsg().toStdString();
        ASSERT_TRUE(m_decoder.IsVideoStream(0));
        const VideoStreamDetails v = m_decoder.VideoStreamInfo(0);
        const bool quarter = angle != 180;
        // At 90 degrees, 160x96 with samples of 4:3 becomes 96x160 with 3:4. The shown shape turns
        // along with it, from 20:9 to 9:20.
        EXPECT_EQ(v.width, quarter ? 96 : 160);
        EXPECT_EQ(v.height, quarter ? 160 : 96);
        EXPECT_EQ(v.sampleAspectRatio.num, quarter ? 3 : 4);
        EXPECT_EQ(v.sampleAspectRatio.den, quarter ? 4 : 3);
        // Only the presence of a rotation is checked, not its sign or which of the angles it
        // names.
        EXPECT_NE(v.rotation, 0);
        m_decoder.CloseFile();
    }
}

} // namespace
