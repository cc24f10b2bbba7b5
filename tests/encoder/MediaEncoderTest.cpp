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

// What the two signal handlers saw. The order list mixes both signals, because separate lists
// could not show whether a progress report came after its task's end.
struct Events {
    QList<ProgressInfo> progress;
    QList<TerminateInfo> terminate;
    QStringList order; // "P0", "T0", "T-1"
    // Set with |=, so one report from a wrong thread marks the whole test.
    bool offThread = false;
};

class MediaEncoderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // the module.
        ASSERT_TRUE(m_enc.LoadAVLib(qmtest::BinDir() + "/LibAV")) << m_enc.LastErrMsg().toStdString();
        m_enc.SetProgressInterval(50);
        // Connected without a context object, the lambda runs directly in whichever thread emits
        // the signal. That is what gives the thread check its meaning: a context object on the UI
        // thread would hide a wrong one.
        QObject::connect(&m_enc, &MediaEncoder::OnProgress, [this](const ProgressInfo& p) {
            m_ev.offThread |= QThread::currentThread() != qApp->thread();
            m_ev.progress << p;
            m_ev.order << QString("P%1").arg(p.taskIndex);
        });
        QObject::connect(&m_enc, &MediaEncoder::OnTerminate, [this](const TerminateInfo& t) {
            m_ev.offThread |= QThread::currentThread() != qApp->thread();
            m_ev.terminate << t;
            m_ev.order << QString("T%1").arg(t.taskIndex);
        });
    }
    // Runs the event loop until the end-of-run report, at most `ms`.
    bool WaitRunEnd(int ms = 120000)
    {
        // Reports are gathered while events are processed, in turns of about 50 ms. A negative
        // taskIndex marks the end of the run; false means the time ran out first.
        QDeadlineTimer deadline(ms);
        while (!deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            for (const TerminateInfo& t : m_ev.terminate)
                if (t.taskIndex < 0)
                    return true;
        }
        return false;
    }
    MediaEncoder m_enc;
    Events m_ev;
};

TEST_F(MediaEncoderTest, ConvertsWithTheProgramsOptionsAndReportsOnTheUiThread)
{
    const QString dir = FreshDir("component");
    InputOptions in;
    in.fileName = ClipA();
    // Times are in microseconds: this starts at 0.2 s, and the timeLength of 1000000 below takes
    // one second from there.
    in.timeStart = 200000;
    ASSERT_EQ(m_enc.AddTask(in.fileName, in), 0) << m_enc.LastErrMsg().toStdString();
    OutputOptions o;
    o.fileName = dir + "/clip.avi";
    o.fileExt = ".avi";
    o.videoCodec = "mpeg4";
    o.videoTag = "XVID";
    o.videoBitrate = 500000;
    o.frameRate = qm::FrameRate{25, 1};
    // 176x144 with square pixels would be 11:9, so showing 16:9 needs pixels of 16:11. The probe
    // below reads the display aspect back as proof that it reached the file.
    o.frameAspect = qm::DisplayAspect::ratio(16, 9);
    // Crop takes 8 columns off each side (320 to 304), pad adds 8 black rows above and below (240
    // to 256), and scale brings the result to 176x144.
    o.videoFilters = "crop=304:240:8:0,pad=304:256:0:8:black,scale=176:144";
    o.audioCodec = "libmp3lame";
    o.audioChannels = 1;
    o.audioSampleRate = 22050;
    o.audioBitrate = 64000;
    o.timeLength = 1000000;
    o.extOptions = "-g 10";
    ASSERT_TRUE(m_enc.SetOutputFile(0, o.fileName, o)) << m_enc.LastErrMsg().toStdString();
    EXPECT_EQ(m_enc.TasksCount(), 1);

    ASSERT_EQ(m_enc.AddTask(ClipA()), 1);
    OutputOptions m4a;
    m4a.fileExt = ".m4a";
    m4a.audioCodec = "aac";
    m4a.disableVideo = true;
    m4a.info.timeStamp = QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9), QTimeZone::utc());
    // Here the path is given only as the argument; m4a.fileName stays empty, unlike in the first
    // task.
    ASSERT_TRUE(m_enc.SetOutputFile(1, dir + "/sound.m4a", m4a)) << m_enc.LastErrMsg().toStdString();

    ASSERT_TRUE(m_enc.Start(1)) << m_enc.LastErrMsg().toStdString();
    ASSERT_TRUE(WaitRunEnd());
    EXPECT_FALSE(m_ev.offThread);
    // Progress of task 0, its end, progress of task 1, its end, the run's end.
    const QString order = m_ev.order.join(' ');
    // Progress is optional for each task, so "P0 P0 T0 T1 T-1" passes, but "T0 P0" fails: no
    // progress may follow its task's end, and the tasks may not interleave.
    EXPECT_TRUE(QRegularExpression("^(P0 )*T0 (P1 )*T1 T-1$").match(order).hasMatch()) << order.toStdString();
    ASSERT_EQ(m_ev.terminate.size(), 3);
    EXPECT_TRUE(m_ev.terminate[0].finished) << m_ev.terminate[0].exceptionMsg.toStdString();
    EXPECT_TRUE(m_ev.terminate[1].finished) << m_ev.terminate[1].exceptionMsg.toStdString();
    EXPECT_TRUE(m_ev.terminate[2].finished);
    EXPECT_FALSE(m_enc.Running());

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
    // Probe holds no tags, so creation_time is read separately. Only its start is compared, which
    // leaves room for fractions of a second and a zone suffix.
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
    o.videoCodec = "libx264";
    ASSERT_EQ(m_enc.AddTask(ClipA()), 0);
    // The output may not replace the task's own input, however it is spelt.
    o.overwrite = true;
    // The "/./" makes the text of the path differ from the input's while both name the same file,
    // so a plain string comparison would miss it. With overwrite on, an already existing file is
    // no reason to refuse, and the message must speak of the input.
    EXPECT_FALSE(m_enc.SetOutputFile(0, QFileInfo(ClipA()).absolutePath() + "/./" + QFileInfo(ClipA()).fileName(), o));
    EXPECT_TRUE(m_enc.LastErrMsg().contains("input")) << m_enc.LastErrMsg().toStdString();
    o.overwrite = false;
    o.videoCodec = "nosuchcodec";
    EXPECT_FALSE(m_enc.SetOutputFile(0, dir + "/out.mp4", o));
    EXPECT_TRUE(m_enc.LastErrMsg().contains("nosuchcodec"));
    EXPECT_EQ(m_enc.AddTask(dir + "/missing.mp4"), -1);
    EXPECT_TRUE(m_enc.LastErrMsg().contains("missing.mp4"));
    EXPECT_EQ(m_enc.CustomMaxFiles(), 20);
    EXPECT_FALSE(m_enc.Start(1)); // task 0 has no output
}

TEST_F(MediaEncoderTest, StopWhilePausedEndsTheRunWithoutTheEndReport)
{
    const QString dir = FreshDir("component_stop");
    ASSERT_EQ(m_enc.AddTask(LongClip()), 0);
    OutputOptions o;
    o.videoCodec = "libx264";
    // The slowest of the usual presets stretches the clip's 200 pictures, so that the task is
    // still under way when Pause is called.
    o.videoPreset = "veryslow";
    ASSERT_TRUE(m_enc.SetOutputFile(0, dir + "/out.mp4", o)) << m_enc.LastErrMsg().toStdString();
    ASSERT_TRUE(m_enc.Start(1));
    QDeadlineTimer deadline(60000);
    // The first progress report proves that the task has begun; pausing earlier could test a run
    // that had not reached the encoder.
    while (m_ev.progress.isEmpty() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_FALSE(m_ev.progress.isEmpty());
    m_enc.Pause();
    EXPECT_TRUE(m_enc.Paused());
    m_enc.Stop(true);
    // No events are processed between Stop and this check, so the run must already count as ended
    // when Stop returns.
    EXPECT_FALSE(m_enc.Running());
    // A report still queued would arrive only through the event loop. Without this half second the
    // checks below could pass before a wrong report was delivered.
    QDeadlineTimer settle(500);
    while (!settle.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // A report for the stopped task itself is allowed but not required; it just may not carry an
    // exception.
    for (const TerminateInfo& t : m_ev.terminate) {
        EXPECT_GE(t.taskIndex, 0); // no end-of-run report after a stop
        EXPECT_FALSE(t.exception);
    }
    // A stopped task leaves nothing under the final name.
    EXPECT_FALSE(QFileInfo::exists(dir + "/out.mp4"));
}

} // namespace
