// MediaEncoder: the program's side of the encoder, with the module loaded from LibAV/.
#include "engine/MediaEncoder.h"
#include "tests/encoder/EncoderTestSupport.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>
#include <QTimeZone>

using namespace enctest;

namespace {

struct Events {
    QList<ProgressInfo> progress;
    QList<TerminateInfo> terminate;
    QStringList order; // "P0", "T0", "T-1"
    bool offThread = false;
};

class MediaEncoderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(enc.LoadAVLib(qmtest::BinDir() + "/LibAV")) << enc.LastErrMsg().toStdString();
        enc.SetProgressInterval(50);
        QObject::connect(&enc, &MediaEncoder::OnProgress, [this](const ProgressInfo& p) {
            ev.offThread |= QThread::currentThread() != qApp->thread();
            ev.progress << p;
            ev.order << QString("P%1").arg(p.TaskIndex);
        });
        QObject::connect(&enc, &MediaEncoder::OnTerminate, [this](const TerminateInfo& t) {
            ev.offThread |= QThread::currentThread() != qApp->thread();
            ev.terminate << t;
            ev.order << QString("T%1").arg(t.TaskIndex);
        });
    }
    // Runs the event loop until the end-of-run report, at most `ms`.
    bool WaitRunEnd(int ms = 120000)
    {
        QDeadlineTimer deadline(ms);
        while (!deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            for (const TerminateInfo& t : ev.terminate)
                if (t.TaskIndex < 0)
                    return true;
        }
        return false;
    }
    MediaEncoder enc;
    Events ev;
};

TEST_F(MediaEncoderTest, ConvertsWithTheProgramsOptionsAndReportsOnTheUiThread)
{
    const QString dir = FreshDir("component");
    InputOptions in;
    in.FileName = ClipA();
    in.TimeStart = 200000;
    ASSERT_EQ(enc.AddTask(in.FileName, in), 0) << enc.LastErrMsg().toStdString();
    OutputOptions o;
    o.FileName = dir + "/clip.avi";
    o.FileExt = ".avi";
    o.VideoCodec = "mpeg4";
    o.VideoTag = "XVID";
    o.VideoBitrate = 500000;
    o.frameRate = qm::FrameRate{25, 1};
    o.frameAspect = qm::DisplayAspect::ratio(16, 9);
    o.VideoFilters = "crop=304:240:8:0,pad=304:256:0:8:black,scale=176:144";
    o.AudioCodec = "libmp3lame";
    o.AudioChannels = 1;
    o.AudioSampleRate = 22050;
    o.AudioBitrate = 64000;
    o.TimeLength = 1000000;
    o.ExtOptions = "-g 10";
    ASSERT_TRUE(enc.SetOutputFile(0, o.FileName, o)) << enc.LastErrMsg().toStdString();
    EXPECT_EQ(enc.TasksCount(), 1);

    ASSERT_EQ(enc.AddTask(ClipA()), 1);
    OutputOptions m4a;
    m4a.FileExt = ".m4a";
    m4a.AudioCodec = "aac";
    m4a.DisableVideo = true;
    m4a.Info.TimeStamp = QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9), QTimeZone::utc());
    ASSERT_TRUE(enc.SetOutputFile(1, dir + "/sound.m4a", m4a)) << enc.LastErrMsg().toStdString();

    ASSERT_TRUE(enc.Start(1)) << enc.LastErrMsg().toStdString();
    ASSERT_TRUE(WaitRunEnd());
    EXPECT_FALSE(ev.offThread);
    // Progress of task 0, its end, progress of task 1, its end, the run's end.
    const QString order = ev.order.join(' ');
    EXPECT_TRUE(QRegularExpression("^(P0 )*T0 (P1 )*T1 T-1$").match(order).hasMatch()) << order.toStdString();
    ASSERT_EQ(ev.terminate.size(), 3);
    EXPECT_TRUE(ev.terminate[0].Finished) << ev.terminate[0].ExceptionMsg.toStdString();
    EXPECT_TRUE(ev.terminate[1].Finished) << ev.terminate[1].ExceptionMsg.toStdString();
    EXPECT_TRUE(ev.terminate[2].Finished);
    EXPECT_FALSE(enc.Running());

    const Probe avi = ProbeFile(dir + "/clip.avi");
    EXPECT_EQ(avi.vcodec, "mpeg4");
    EXPECT_EQ(avi.vtag, "XVID");
    EXPECT_EQ(avi.width, 176);
    EXPECT_EQ(avi.height, 144);
    EXPECT_EQ(avi.dar, "16:9");
    EXPECT_EQ(avi.acodec, "mp3");
    EXPECT_EQ(avi.channels, 1);
    EXPECT_EQ(avi.sampleRate, 22050);
    EXPECT_EQ(CountFrames(dir + "/clip.avi"), 25); // one second from 0.2 s

    QString tags;
    qmtest::Run("ffprobe", {"-v", "error", "-show_entries", "format_tags=creation_time", "-of", "csv=p=0",
                            dir + "/sound.m4a"},
                &tags);
    EXPECT_TRUE(tags.startsWith("2024-05-06T07:08:09")) << tags.toStdString();
    EXPECT_FALSE(ProbeFile(dir + "/sound.m4a").hasVideo);
}

TEST_F(MediaEncoderTest, RefusalsLeaveAReadableMessage)
{
    const QString dir = FreshDir("component_refused");
    OutputOptions o;
    o.VideoCodec = "libx264";
    ASSERT_EQ(enc.AddTask(ClipA()), 0);
    // The output may not replace the task's own input, however it is spelt.
    o.Overwrite = true;
    EXPECT_FALSE(enc.SetOutputFile(0, QFileInfo(ClipA()).absolutePath() + "/./" + QFileInfo(ClipA()).fileName(), o));
    EXPECT_TRUE(enc.LastErrMsg().contains("input")) << enc.LastErrMsg().toStdString();
    o.Overwrite = false;
    o.VideoCodec = "nosuchcodec";
    EXPECT_FALSE(enc.SetOutputFile(0, dir + "/out.mp4", o));
    EXPECT_TRUE(enc.LastErrMsg().contains("nosuchcodec"));
    EXPECT_EQ(enc.AddTask(dir + "/missing.mp4"), -1);
    EXPECT_TRUE(enc.LastErrMsg().contains("missing.mp4"));
    EXPECT_EQ(enc.CustomMaxFiles(), 20);
    EXPECT_FALSE(enc.Start(1)); // task 0 has no output
}

TEST_F(MediaEncoderTest, StopWhilePausedEndsTheRunWithoutTheEndReport)
{
    const QString dir = FreshDir("component_stop");
    ASSERT_EQ(enc.AddTask(LongClip()), 0);
    OutputOptions o;
    o.VideoCodec = "libx264";
    o.VideoPreset = "veryslow";
    ASSERT_TRUE(enc.SetOutputFile(0, dir + "/out.mp4", o)) << enc.LastErrMsg().toStdString();
    ASSERT_TRUE(enc.Start(1));
    QDeadlineTimer deadline(60000);
    while (ev.progress.isEmpty() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_FALSE(ev.progress.isEmpty());
    enc.Pause();
    EXPECT_TRUE(enc.Paused());
    enc.Stop(true);
    EXPECT_FALSE(enc.Running());
    QDeadlineTimer settle(500);
    while (!settle.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    for (const TerminateInfo& t : ev.terminate) {
        EXPECT_GE(t.TaskIndex, 0); // no end-of-run report after a stop
        EXPECT_FALSE(t.Exception);
    }
    EXPECT_FALSE(QFileInfo::exists(dir + "/out.mp4"));
}

} // namespace
