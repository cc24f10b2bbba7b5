// The media module's encoder driven through IEncoder, outputs checked with ffprobe.
#include "engine/EncoderApi.h"
#include "engine/MediaApi.h"
#include "engine/media/TaskScheduler.h"
#include "tests/encoder/EncoderTestSupport.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>

#include <cmath>

#include <algorithm>
#include <cerrno>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <future>
#include <map>
#include <set>
#include <memory>
#include <mutex>
#include <thread>

using namespace enctest;
using namespace std::chrono_literals;

namespace {

// Collects the module's reports; waits are bounded.
struct Recorder : qm::IEncoderListener {
    // One entry holds either kind of report: terminate tells which payload was filled, and the
    // other is left default-constructed. Both kinds share one vector so that their order of
    // arrival survives, which ReportsProgressThenEachTaskThenTheRun depends on when it walks the
    // list.
    struct Event {
        bool terminate;
        qm::EncoderProgress progress;
        qm::EncoderTermination termination;
    };
    // Guards events and runDone, since reports arrive while the test thread waits or reads. It is
    // not recursive: a test that walks events itself must hold it, and must not call
    // Terminations() or ProgressCount() while it does.
    std::mutex m;
    std::condition_variable cv;
    std::vector<Event> events;
    // Latched by the end-of-run report and cleared by nothing in this struct. A test that starts a
    // second run with the same recorder has to reset it first, or WaitRunDone returns at once on
    // the strength of the earlier run.
    bool runDone = false;

    void OnProgress(const qm::EncoderProgress& p) override
    {
        std::lock_guard l(m);
        events.push_back({false, p, {}});
        cv.notify_all();
    }
    void OnTerminate(const qm::EncoderTermination& t) override
    {
        std::lock_guard l(m);
        events.push_back({true, {}, t});
        // A negative task index marks the end of the whole run rather than of one task. The event
        // is stored as well, so it also shows up in Terminations().
        if (t.taskIndex < 0)
            runDone = true;
        cv.notify_all();
    }
    bool WaitRunDone(std::chrono::seconds limit = 120s)
    {
        std::unique_lock l(m);
        // The predicate is checked before sleeping, so a run that ended before this call is still
        // noticed, and a wakeup for some other report does not end the wait. False means the limit
        // passed.
        return cv.wait_for(l, limit, [&] { return runDone; });
    }
    // Waits for a report that shows converted time above zero; a report at zero would not prove
    // that the task is under way. The scan starts at the oldest event on each wakeup, so reports
    // left from an earlier run would satisfy it too.
    bool WaitProgress(std::chrono::seconds limit = 60s)
    {
        std::unique_lock l(m);
        return cv.wait_for(l, limit, [&] {
            for (const Event& e : events)
                if (!e.terminate && e.progress.currentDuration > 0)
                    return true;
            return false;
        });
    }
    // Returns a copy, so the caller can examine it without the lock. The entries keep their order
    // of arrival and include the end of the run: one task that runs to its end gives 2 entries,
    // two tasks give 3.
    std::vector<qm::EncoderTermination> Terminations()
    {
        std::lock_guard l(m);
        std::vector<qm::EncoderTermination> out;
        for (const Event& e : events)
            if (e.terminate)
                out.push_back(e.termination);
        return out;
    }
    // The pause tests take this count twice with a sleep between and expect it unchanged, so only
    // the difference between two calls matters, not the number itself.
    size_t ProgressCount()
    {
        std::lock_guard l(m);
        size_t n = 0;
        for (const Event& e : events)
            n += e.terminate ? 0 : 1;
        return n;
    }
};

std::string S(const QString& s) { return s.toStdString(); }


// Times are in microseconds: a start of 500000 skips the first half second. The default,
// kEncNoTime, asks for no start, and the input is read from its beginning.
qm::EncoderInput In(const QString& file, std::int64_t start = qm::kEncNoTime)
{
    qm::EncoderInput in;
    in.fileName = S(file);
    in.timeStart = start;
    return in;
}

class EncoderModule : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_enc.reset(qm_impl_create_encoder());
        ASSERT_TRUE(m_enc);
        m_enc->SetListener(&m_rec);
        // ReportsProgressThenEachTaskThenTheRun needs at least one progress report from each
        // two-second task, so a much longer interval could leave it with none.
        m_enc->SetProgressInterval(50);
    }
    // Runs every registered task and waits for the end of the run.
    void RunAll()
    {
        std::string err;
        // One task at a time, so the tests that call this can rely on reports arriving in task
        // order. A fatal assertion leaves only this helper, not the test that called it, which
        // then goes on to its own checks.
        ASSERT_TRUE(m_enc->Start(1, &err)) << err;
        ASSERT_TRUE(m_rec.WaitRunDone()) << "run did not end";
    }
    std::unique_ptr<qm::IEncoder> m_enc;
    Recorder m_rec;
};

// A row of the conversion table. setup receives an output whose fileName and fileExt are already
// filled and adds the options under test; check receives a probe that ffprobe could read. Both are
// plain function pointers, so the lambdas in the table cannot capture anything.
struct ConvertCase {
    const char* name;
    const char* ext;
    void (*setup)(qm::EncoderOutput&);
    void (*check)(const Probe&);
};

const ConvertCase kCases[] = {
    {"mp4_x264_aac", ".mp4",
     [](qm::EncoderOutput& o) {
         o.videoCodec = "libx264";
         o.videoPreset = "libx264-default";
         o.videoBitrate = 300000;
         o.audioCodec = "aac";
         o.audioBitrate = 96000;
     },
     [](const Probe& p) {
         // ffprobe reports the MP4 family as one comma-separated list of names, so the test looks
         // for a part of it instead of comparing the whole text.
         EXPECT_TRUE(p.format.contains("mp4"));
         EXPECT_EQ(p.vcodec, "h264");
         EXPECT_EQ(p.acodec, "aac");
         EXPECT_EQ(p.width, 320);
         EXPECT_EQ(p.height, 240);
         EXPECT_EQ(p.rate, "25/1");
         EXPECT_NEAR(p.duration, 2.0, 0.1);
     }},
    {"avi_xvid_mp3", ".avi",
     [](qm::EncoderOutput& o) {
         o.videoCodec = "mpeg4";
         // The codec stays mpeg4 and only the four-character tag changes, which is why the check
         // looks at vcodec and vtag separately.
         o.videoTag = "XVID";
         o.videoBitrate = 400000;
         o.audioCodec = "libmp3lame";
         o.audioSampleRate = 44100;
         o.audioChannels = 2;
         o.audioBitrate = 128000;
     },
     [](const Probe& p) {
         EXPECT_EQ(p.format, "avi");
         EXPECT_EQ(p.vcodec, "mpeg4");
         EXPECT_EQ(p.vtag, "XVID");
         EXPECT_EQ(p.acodec, "mp3");
         EXPECT_EQ(p.sampleRate, 44100);
         EXPECT_EQ(p.channels, 2);
         EXPECT_NEAR(p.duration, 2.0, 0.1);
     }},
    {"mp3_sound_only", ".mp3",
     [](qm::EncoderOutput& o) {
         o.disableVideo = true;
         o.audioCodec = "libmp3lame";
         o.audioSampleRate = 22050;
         o.audioChannels = 1;
         o.audioBitrate = 64000;
     },
     [](const Probe& p) {
         EXPECT_EQ(p.format, "mp3");
         EXPECT_FALSE(p.hasVideo);
         // The source clip has pictures. One stream in total shows that they were left out and
         // that nothing else took their place.
         EXPECT_EQ(p.streams, 1);
         EXPECT_EQ(p.acodec, "mp3");
         EXPECT_EQ(p.sampleRate, 22050);
         EXPECT_EQ(p.channels, 1);
         EXPECT_NEAR(p.duration, 2.0, 0.1);
     }},
    {"m4a_is_ipod_sound_only", ".m4a",
     [](qm::EncoderOutput& o) { o.audioCodec = "aac"; },
     [](const Probe& p) {
         // The setup does not disable video, so the absence of pictures here comes from the choice
         // of the .m4a extension alone.
         EXPECT_TRUE(p.format.contains("m4a"));
         EXPECT_FALSE(p.hasVideo);
         EXPECT_EQ(p.acodec, "aac");
     }},
    {"mkv_size_rate_aspect", ".mkv",
     [](qm::EncoderOutput& o) {
         o.videoCodec = "libx264";
         o.frameSize = qm::FrameSize{160, 120};
         o.frameRate = qm::FrameRate{15, 1};
         // 160x120 is 4:3 in square pixels, so a 16:9 display can only come from the stored pixel
         // shape: (16/9) / (4/3) gives pixels of 4:3. The check therefore expects the size
         // unchanged and the display aspect 16:9 together.
         o.frameAspect = qm::DisplayAspect::ratio(16, 9);
         o.audioCodec = "libvorbis";
     },
     [](const Probe& p) {
         EXPECT_EQ(p.format, "matroska,webm");
         EXPECT_EQ(p.width, 160);
         EXPECT_EQ(p.height, 120);
         EXPECT_EQ(p.rate, "15/1");
         EXPECT_EQ(p.dar, "16:9");
         EXPECT_EQ(p.acodec, "vorbis");
         // At 15 pictures a second one picture lasts about 0.067 s, so this tolerance leaves room
         // for two of them, where the 25 per second cases manage with 0.1.
         EXPECT_NEAR(p.duration, 2.0, 0.15);
     }},
    {"square_pixels_and_filters", ".mp4",
     [](qm::EncoderOutput& o) {
         o.videoCodec = "libx264";
         // The chain runs in order: 320x240 is cropped to 300x200, padded back to 320x200, then
         // halved to 160x100. With square pixels that is a display aspect of 160:100, or 8:5, as
         // the check expects.
         o.videoFilters = "crop=300:200:10:20,pad=320:200:10:0:black,scale=160:100";
         o.frameAspect = qm::DisplayAspect::squarePixels();
         o.audioCodec = "aac";
     },
     [](const Probe& p) {
         EXPECT_EQ(p.width, 160);
         EXPECT_EQ(p.height, 100);
         EXPECT_EQ(p.dar, "8:5");
     }},
    {"wmv_is_asf", ".wmv",
     [](qm::EncoderOutput& o) {
         o.videoCodec = "wmv2";
         o.audioCodec = "wmav2";
         o.frameAspect = qm::DisplayAspect::ratio(4, 3);
     },
     [](const Probe& p) {
         EXPECT_EQ(p.format, "asf");
         EXPECT_EQ(p.vcodec, "wmv2");
         EXPECT_EQ(p.acodec, "wmav2");
         EXPECT_EQ(p.dar, "4:3");
     }},
    {"mpg_mpeg2_mp2_and_further_options", ".mpg",
     [](qm::EncoderOutput& o) {
         o.videoCodec = "mpeg2video";
         o.audioCodec = "mp2";
         o.audioSampleRate = 48000;
         // Options given as text, with stream specifiers that send -bf to the pictures and -b to
         // the sound. The check shows that they are accepted and the output still has the asked
         // codecs; it does not measure their effect.
         o.extOptions = "-g 12 -bf:v 2 -b:a 192000";
     },
     [](const Probe& p) {
         EXPECT_EQ(p.format, "mpeg");
         EXPECT_EQ(p.vcodec, "mpeg2video");
         EXPECT_EQ(p.acodec, "mp2");
         EXPECT_EQ(p.sampleRate, 48000);
     }},
    {"ts_defaults", ".ts", [](qm::EncoderOutput&) {},
     [](const Probe& p) {
         // No codec is named in this case, so the encoders are whatever the container defaults to.
         // The check asks only that both streams exist and does not pin the codecs.
         EXPECT_EQ(p.format, "mpegts");
         EXPECT_TRUE(p.hasVideo);
         EXPECT_TRUE(p.hasAudio);
     }},
};

// Each table row runs as a test of its own with a new fixture, so every case starts with a fresh
// encoder, an empty recorder and task index 0.
class EncoderConvert : public EncoderModule, public ::testing::WithParamInterface<ConvertCase> {};

TEST_P(EncoderConvert, WritesWhatTheOptionsAsk)
{
    const ConvertCase& c = GetParam();
    const QString dir = FreshDir(QString("convert_") + c.name);
    const QString out = dir + "/out" + c.ext;
    std::string err;
    ASSERT_EQ(m_enc->AddTask(In(ClipA()), &err), 0) << err;
    qm::EncoderOutput o;
    o.fileName = S(out);
    o.fileExt = c.ext;
    c.setup(o);
    ASSERT_TRUE(m_enc->SetOutputFile(0, o, &err)) << err;
    RunAll();
    const auto t = m_rec.Terminations();
    // One entry for the task and one for the end of the run. Without the size check, reading t[0]
    // after a run that reported nothing would be out of bounds.
    ASSERT_EQ(t.size(), 2u);
    EXPECT_TRUE(t[0].finished) << t[0].exceptionMsg;
    EXPECT_FALSE(t[0].exception) << t[0].exceptionMsg;
    const Probe p = ProbeFile(out);
    ASSERT_TRUE(p.ok) << "ffprobe cannot read " << S(out);
    c.check(p);
    // Nothing but the output is left in the folder.
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// The name field becomes the suffix of the test's name, so GoogleTest requires it to be unique in
// the table and made of letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Cases, EncoderConvert, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EncoderModule, TrimsToStartAndLength)
{
    const QString out = FreshDir("trim") + "/trim.mp4";
    std::string err;
    ASSERT_EQ(m_enc->AddTask(In(ClipA(), 500000), &err), 0) << err;
    qm::EncoderOutput o;
    o.fileName = S(out);
    o.videoCodec = "libx264";
    o.audioCodec = "aac";
    o.timeLength = 1000000;
    o.timeStamp = 0;
    ASSERT_TRUE(m_enc->SetOutputFile(0, o, &err)) << err;
    RunAll();
    const Probe p = ProbeFile(out);
    ASSERT_TRUE(p.ok);
    // Reads from 0.5 s to 1.5 s of a two-second clip. The length may be off by two pictures of
    // 0.04 s, as container and sound rounding allow, but the count below must be exactly 1 s x 25
    // = 25.
    EXPECT_NEAR(p.duration, 1.0, 0.08);
    EXPECT_EQ(CountFrames(out), 25);
}

// The first task reads the file its registration opened; a second run of the
// same tasks finds it taken and opens the files again, to the same outputs.
TEST_F(EncoderModule, RunningTheSameTasksAgainReadsTheFilesAfresh)
{
    const QString dir = FreshDir("again");
    std::string err;
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(m_enc->AddTask(In(ClipA(), 500000), &err), i) << err;
        qm::EncoderOutput o;
        o.fileName = S(dir + QString("/out%1.mp4").arg(i));
        o.videoCodec = "libx264";
        o.audioCodec = "aac";
        o.timeLength = 1000000;
        o.timeStamp = 0;
        ASSERT_TRUE(m_enc->SetOutputFile(i, o, &err)) << err;
    }
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        {
            // The recorder outlives both runs. Without this reset the second RunAll would return
            // on the first run's end, and the probes below would look for files not yet written.
            std::lock_guard l(m_rec.m);
            m_rec.runDone = false;
        }
        RunAll();
        // The second run keeps the first run's files and takes the next free names.
        for (const QString& name : run == 0 ? QStringList{"out0.mp4", "out1.mp4"}
                                            : QStringList{"out0 (2).mp4", "out1 (2).mp4"}) {
            SCOPED_TRACE(S(name));
            const Probe p = ProbeFile(dir + "/" + name);
            ASSERT_TRUE(p.ok);
            EXPECT_TRUE(p.hasAudio);
            EXPECT_NEAR(p.duration, 1.0, 0.08);
            EXPECT_EQ(CountFrames(dir + "/" + name), 25);
        }
    }
    // The events were never cleared between the runs, so this covers both of them: two tasks and
    // one end of run each time, six reports in all.
    for (const qm::EncoderTermination& t : m_rec.Terminations())
        EXPECT_TRUE(t.finished) << t.exceptionMsg;
}

// A file replaced between registration and the run is converted as it is now.
TEST_F(EncoderModule, AFileReplacedAfterRegistrationIsReadAsItIsNow)
{
    const QString dir = FreshDir("replaced");
    const QString source = dir + "/source.mkv";
    ASSERT_TRUE(QFile::copy(ClipA(), source)); // 320x240, 2 s
    std::string err;
    // Registration sees the 320x240 file. The replacement comes only after both registration
    // calls, so anything they remembered about the size or length is out of date when the run
    // starts.
    ASSERT_EQ(m_enc->AddTask(In(source), &err), 0) << err;
    qm::EncoderOutput o;
    o.fileName = S(dir + "/out.mkv");
    o.videoCodec = "libx264";
    o.audioCodec = "aac";
    ASSERT_TRUE(m_enc->SetOutputFile(0, o, &err)) << err;
    // Removing and copying makes a new file under the old name. A handle opened before the removal
    // would still read the old contents, so the run can get the new picture size only by going
    // back to the path.
    ASSERT_TRUE(QFile::remove(source));
    ASSERT_TRUE(QFile::copy(ClipB(), source)); // 176x144, 1 s
    RunAll();
    const auto t = m_rec.Terminations();
    ASSERT_FALSE(t.empty());
    EXPECT_TRUE(t[0].finished) << t[0].exceptionMsg;
    const Probe p = ProbeFile(dir + "/out.mkv");
    // 176 is the width of the second clip; 320 would mean that the run had used the file, or the
    // facts, taken at registration.
    EXPECT_EQ(p.width, 176);
    EXPECT_LT(p.duration, 1.5); // the new file's second, not the old one's two
}

// Pictures and sound wait for the encoders in one queue bounded per kind:
// when one stream ends long before the other, the other's tail (and the
// repeated pictures of a faster output rate) still flows to the end.
TEST_F(EncoderModule, AStreamThatEndsEarlyLeavesTheOtherWhole)
{
    // Durations are kept as text because they go straight into the ffmpeg source descriptions that
    // build the clip.
    struct Case {
        const char* name;
        const char* pictureSecs;
        const char* soundSecs;
    };
    const Case cases[] = {{"pictures_end_early", "0.4", "3"}, {"sound_ends_early", "3", "0.4"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString clip = qmtest::Clip(
            QString("enc_%1.mkv").arg(c.name),
            {"-f", "lavfi", "-i", QString("testsrc=size=320x240:rate=25:duration=%1").arg(c.pictureSecs), "-f",
             "lavfi", "-i", QString("sine=sample_rate=48000:duration=%1").arg(c.soundSecs), "-c:v", "libx264",
             "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac"});
        const QString out = FreshDir(QString("early_") + c.name) + "/out.mkv";
        {
            // Both cases share one encoder and one recorder. The old events must go as well as the
            // flag, or the count of two terminations below would be four in the second case.
            std::lock_guard l(m_rec.m);
            m_rec.events.clear();
            m_rec.runDone = false;
        }
        std::string err;
        ASSERT_EQ(m_enc->AddTask(In(clip), &err), 0) << err;
        qm::EncoderOutput o;
        o.fileName = S(out);
        o.videoCodec = "libx264";
        // More than twice the source's 25 pictures a second, so pictures have to be repeated: 0.4
        // s is 10 source pictures but about 24 at this rate, and 3 s grows from 75 to about 180.
        o.frameRate = qm::FrameRate{60, 1};
        o.audioCodec = "aac";
        ASSERT_TRUE(m_enc->SetOutputFile(0, o, &err)) << err;
        RunAll();
        const auto t = m_rec.Terminations();
        ASSERT_EQ(t.size(), 2u);
        EXPECT_TRUE(t[0].finished) << t[0].exceptionMsg;
        EXPECT_FALSE(t[0].exception) << t[0].exceptionMsg;
        const Probe p = ProbeFile(out);
        ASSERT_TRUE(p.ok);
        EXPECT_TRUE(p.hasVideo);
        EXPECT_TRUE(p.hasAudio);
        // Three seconds in both cases, since the file lasts as long as its longer stream. A tail
        // dropped when the short stream ended would bring this down towards 0.4.
        EXPECT_NEAR(p.duration, 3.0, 0.2);
        // Empties the task list so that AddTask in the next round returns index 0 again, as the
        // assertion there demands.
        m_enc->ClearTasks();
    }
}

TEST_F(EncoderModule, JoinsInputsOfDifferentSizes)
{
    const QString out = FreshDir("join") + "/Joined.mp4";
    std::string err;
    ASSERT_EQ(m_enc->AddTask(In(ClipA()), &err), 0) << err;
    // Adds a second input to task 0 rather than a task of its own, so the run still has one task
    // with one output.
    ASSERT_TRUE(m_enc->AddInputFile(0, In(ClipB()), &err)) << err;
    qm::EncoderOutput o;
    o.fileName = S(out);
    o.videoCodec = "libx264";
    o.audioCodec = "aac";
    o.join = true;
    ASSERT_TRUE(m_enc->SetOutputFile(0, o, &err)) << err;
    RunAll();
    const auto t = m_rec.Terminations();
    ASSERT_FALSE(t.empty());
    EXPECT_TRUE(t[0].finished) << t[0].exceptionMsg;
    const Probe p = ProbeFile(out);
    ASSERT_TRUE(p.ok);
    // The joined output takes the size of the first input, 320x240; the second one, at 176x144,
    // has to be fitted to it.
    EXPECT_EQ(p.width, 320);
    EXPECT_EQ(p.height, 240);
    EXPECT_EQ(p.rate, "25/1");
    EXPECT_EQ(p.sampleRate, 44100);
    EXPECT_EQ(p.channels, 2);
    // One after the other, within a frame or two.
    const double expected = ProbeFile(ClipA()).duration + ProbeFile(ClipB()).duration;
    EXPECT_NEAR(p.duration, expected, 0.08);
    // The clips last about 2 s and 1 s, so at 25 pictures a second roughly 75 are expected.
    // Probing the sources instead of writing 3 s takes their real container lengths into account.
    EXPECT_NEAR(CountFrames(out), expected * 25, 2);
}

TEST_F(EncoderModule, ReportsProgressThenEachTaskThenTheRun)
{
    const QString dir = FreshDir("events");
    std::string err;
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(m_enc->AddTask(In(ClipA()), &err), i) << err;
        qm::EncoderOutput o;
        o.fileName = S(dir + QString("/out%1.mp4").arg(i));
        o.videoCodec = "libx264";
        o.audioCodec = "aac";
        ASSERT_TRUE(m_enc->SetOutputFile(i, o, &err)) << err;
    }
    EXPECT_EQ(m_enc->TasksCount(), 2);
    RunAll();
    // Held to the end of the test because the loop reads the recorder's vector directly rather
    // than through one of its copying methods.
    std::lock_guard l(m_rec.m);
    // Counts the terminations seen so far and so names the task whose reports should be arriving.
    // It goes 0, 1, 2; from 2 on only the end of the run, with index -1, is expected, and the
    // final value must be 3.
    int task = 0;
    std::int64_t lastDuration = -1;
    bool sawProgress[2] = {false, false};
    for (const auto& e : m_rec.events) {
        if (!e.terminate) {
            EXPECT_EQ(e.progress.taskIndex, task);
            EXPECT_GE(e.progress.currentDuration, lastDuration);
            EXPECT_LE(e.progress.currentDuration, e.progress.totalDuration);
            // Microseconds: the clip's 2 s, give or take a tenth of a second.
            EXPECT_NEAR(e.progress.totalDuration, 2000000, 100000);
            lastDuration = e.progress.currentDuration;
            // Keeps the index within the array. A stray progress report after the second task's
            // end would find task at 2; the index check above then records the failure without a
            // write past the array.
            if (task < 2)
                sawProgress[task] = true;
        } else {
            EXPECT_EQ(e.termination.taskIndex, task < 2 ? task : -1);
            EXPECT_TRUE(e.termination.finished);
            EXPECT_FALSE(e.termination.exception);
            ++task;
            // Converted time starts again with each task, so the check that it never goes
            // backwards must start again too.
            lastDuration = -1;
        }
    }
    EXPECT_EQ(task, 3);
    EXPECT_TRUE(sawProgress[0] && sawProgress[1]);
}

TEST_F(EncoderModule, FailingTaskIsReportedAndTheNextOneRuns)
{
    const QString dir = FreshDir("failing");
    const QString doomed = dir + "/doomed.mp4";
    ASSERT_TRUE(QFile::copy(ClipA(), doomed));
    // The doomed task's output has the name of a file that already exists, so the test can see
    // whether a failure touches what was there.
    const QString previous = dir + "/first.mp4";
    { // an earlier file of the output's name survives a failed task
        QFile f(previous);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("keep me");
    }
    std::string err;
    ASSERT_EQ(m_enc->AddTask(In(doomed), &err), 0) << err;
    qm::EncoderOutput o;
    o.fileName = S(previous);
    ASSERT_TRUE(m_enc->SetOutputFile(0, o, &err)) << err;
    ASSERT_EQ(m_enc->AddTask(In(ClipA()), &err), 1) << err;
    o.fileName = S(dir + "/second.mp4");
    ASSERT_TRUE(m_enc->SetOutputFile(1, o, &err)) << err;
    // The first input goes away between registration and the run.
    ASSERT_TRUE(QFile::remove(doomed));
    RunAll();
    const auto t = m_rec.Terminations();
    // Two tasks and the end of the run: a failed task does not cut the run short.
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].taskIndex, 0);
    EXPECT_TRUE(t[0].exception);
    EXPECT_FALSE(t[0].finished);
    EXPECT_NE(t[0].exceptionMsg.find("doomed.mp4"), std::string::npos) << t[0].exceptionMsg;
    EXPECT_EQ(t[1].taskIndex, 1);
    EXPECT_TRUE(t[1].finished) << t[1].exceptionMsg;
    EXPECT_EQ(t[2].taskIndex, -1);
    // The end of the run counts as finished even though one of its tasks failed. A listener that
    // wants to know about failures has to look at the reports of the tasks.
    EXPECT_TRUE(t[2].finished);
    QFile f(previous);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("keep me"));
    EXPECT_TRUE(ProbeFile(dir + "/second.mp4").hasVideo);
    EXPECT_EQ(QDir(dir).entryList({"*.part"}, QDir::Files | QDir::Hidden).size(), 0);
}

TEST_F(EncoderModule, DamagedInputEndsItsTaskWithAnError)
{
    const QString dir = FreshDir("damaged");
    const QString damaged = dir + "/damaged.mkv";
    QString err;
    // Copies the streams into Matroska without encoding again, so the damage done next hits a
    // private copy and not the shared clip.
    ASSERT_EQ(qmtest::Run("ffmpeg", {"-v", "error", "-y", "-i", LongClip(), "-c", "copy", damaged}, nullptr, &err), 0)
        << err.toStdString();
    // The second half of the file becomes noise.
    ASSERT_TRUE(qmtest::DamageSecondPart(damaged));
    std::string e;
    // Registration must still succeed, because the start of the file is intact. The fault can only
    // show while the run reads on, which is what sets this case apart from
    // UnreadableInputIsRefusedAtRegistration.
    ASSERT_EQ(m_enc->AddTask(In(damaged), &e), 0) << e;
    qm::EncoderOutput o;
    o.fileName = S(dir + "/out.mp4");
    ASSERT_TRUE(m_enc->SetOutputFile(0, o, &e)) << e;
    RunAll();
    const auto t = m_rec.Terminations();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_TRUE(t[0].exception);
    EXPECT_NE(t[0].exceptionMsg.find("damaged.mkv"), std::string::npos) << t[0].exceptionMsg;
    // An output that was cut short must not appear under its final name, where it could pass for a
    // complete conversion.
    EXPECT_FALSE(QFileInfo::exists(dir + "/out.mp4"));
}

// Matroska stores the time its last frame ends: a file whose timestamps start
// at 60 s holds 2 s, and the run counts 2 s, not 62.
TEST_F(EncoderModule, ALateStartingMatroskaFileCountsItsOwnLength)
{
    const QString dir = FreshDir("late-mkv");
    const QString late = dir + "/late.mkv";
    QString err;
    ASSERT_EQ(qmtest::Run("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=2",
                                     "-f", "lavfi", "-i", "sine=duration=2", "-c:v", "libx264", "-preset", "ultrafast",
                                     "-c:a", "aac", "-output_ts_offset", "60", late},
                          nullptr, &err),
              0)
        << err.toStdString();
    std::string e;
    ASSERT_EQ(m_enc->AddTask(In(late), &e), 0) << e;
    qm::EncoderOutput o;
    o.fileName = S(dir + "/out.mp4");
    ASSERT_TRUE(m_enc->SetOutputFile(0, o, &e)) << e;
    RunAll();
    const auto t = m_rec.Terminations();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_TRUE(t[0].finished) << t[0].exceptionMsg;
    EXPECT_NEAR(ProbeFile(dir + "/out.mp4").duration, 2.0, 0.1);
    // Taken only after Terminations() has returned, as that method locks the same non-recursive
    // mutex and would otherwise wait for itself.
    std::lock_guard l(m_rec.m);
    int reports = 0;
    for (const Recorder::Event& ev : m_rec.events) {
        if (ev.terminate)
            continue;
        ++reports;
        EXPECT_NEAR(ev.progress.totalDuration / 1e6, 2.0, 0.05);
    }
    // The length is checked inside the loop, so a run without any progress report would pass
    // unnoticed if the reports were not counted.
    EXPECT_GT(reports, 0);
}

TEST_F(EncoderModule, UnreadableInputIsRefusedAtRegistration)
{
    const QString dir = FreshDir("unreadable");
    const QString junk = dir + "/junk.mp4";
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The extension promises an MP4 but the bytes are no media at all. Registration opens and
    // examines the file, so the refusal comes from its contents and not from its name.
    f.write(QByteArray(4096, 'x'));
    // Closing flushes the buffered bytes to disk before the encoder opens the same path.
    f.close();
    std::string err;
    EXPECT_EQ(m_enc->AddTask(In(junk), &err), -1);
    EXPECT_NE(err.find("junk.mp4"), std::string::npos) << err;
    EXPECT_EQ(m_enc->AddTask(In(dir + "/missing.mp4"), &err), -1);
    // A refused file leaves no empty task behind, so the indexes of tasks registered later are not
    // shifted.
    EXPECT_EQ(m_enc->TasksCount(), 0);
}

// A playlist naming a network address: neither registration nor a run may
// reach out (a listening socket on this machine sees no connection).
TEST_F(EncoderModule, APlaylistInsideAFileOpensNoNetworkAddress)
{
    // Non-blocking, so that the accept at the end returns immediately with an error when nobody
    // has connected, instead of waiting for a connection that should never come.
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    // The port is still zero from the initialisation of addr, which lets the system choose a free
    // one. Tests running at the same time cannot collide, but the number has to be asked for
    // afterwards with getsockname.
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(::listen(listener, 4), 0);
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len), 0);
    const QString dir = FreshDir("playlist");
    const QString list = dir + "/list.m3u8";
    QFile f(list);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The chosen port is written into the playlist, turned from network to host byte order. The
    // entry therefore points at a socket that really listens, and an attempt to fetch it would
    // succeed in connecting.
    f.write(QStringLiteral("#EXTM3U\n#EXT-X-TARGETDURATION:2\n#EXTINF:2.0,\nhttp://127.0.0.1:%1/seg.ts\n#EXT-X-ENDLIST\n")
                .arg(ntohs(addr.sin_port))
                .toUtf8());
    f.close();
    std::string err;
    EXPECT_EQ(m_enc->AddTask(In(list), &err), -1);
    EXPECT_NE(err.find("list.m3u8"), std::string::npos) << err;
    // The system completes and queues connections on a listening socket even before anyone accepts
    // them. A failed accept here thus means that no connection was waiting, not merely that the
    // test was slow to look.
    EXPECT_LT(::accept(listener, nullptr, nullptr), 0) << "the engine connected to the playlist's address";
    ::close(listener);
}

TEST_F(EncoderModule, PauseResumeAndStopMidTaskNeverHang)
{
    const QString dir = FreshDir("pause");
    std::string err;
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(m_enc->AddTask(In(SlowClip()), &err), i) << err;
        qm::EncoderOutput o;
        o.fileName = S(dir + QString("/out%1.mkv").arg(i));
        o.videoCodec = "libx264";
        o.videoPreset = "veryslow"; // slow enough to catch mid-way
        o.audioCodec = "aac";
        ASSERT_TRUE(m_enc->SetOutputFile(i, o, &err)) << err;
    }
    ASSERT_TRUE(m_enc->Start(1, &err)) << err;
    // Pausing before the first real progress would test a run that has hardly begun; from here on
    // the first task is known to be in the middle of its file.
    ASSERT_TRUE(m_rec.WaitProgress());
    m_enc->Pause();
    EXPECT_TRUE(m_enc->Paused());
    std::this_thread::sleep_for(300ms); // reports in flight arrive
    // The count to compare with is taken after the settling time, so reports already on their way
    // when Pause was called do not count as progress during the pause.
    const size_t during = m_rec.ProgressCount();
    std::this_thread::sleep_for(400ms);
    EXPECT_EQ(m_rec.ProgressCount(), during) << "progress went on while paused";
    m_enc->Resume();
    EXPECT_FALSE(m_enc->Paused());
    std::this_thread::sleep_for(200ms);
    m_enc->Pause(); // stopping a paused run must not wait for a resume
    // Stop runs on a second thread so that this one can put a limit of 20 s on it and report a
    // hang by name.
    auto stopped = std::async(std::launch::async, [&] { m_enc->Stop(true); });
    ASSERT_EQ(stopped.wait_for(20s), std::future_status::ready) << "Stop(true) hung";
    // With true, Stop returns only when the run is over, so this must hold immediately and without
    // another wait.
    EXPECT_FALSE(m_enc->Running());
    const auto t = m_rec.Terminations();
    ASSERT_EQ(t.size(), 1u); // the stopped task; no end-of-run report, no second task
    EXPECT_EQ(t[0].taskIndex, 0);
    // A stopped task is a third outcome beside success and failure: neither finished nor exception
    // is set.
    EXPECT_FALSE(t[0].finished);
    EXPECT_FALSE(t[0].exception);
    // A stopped task leaves no partial output behind.
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList());
    // The encoder can run again afterwards.
    m_enc->ClearTasks();
    m_rec.runDone = false;
    ASSERT_EQ(m_enc->AddTask(In(ClipA()), &err), 0) << err;
    qm::EncoderOutput o;
    o.fileName = S(dir + "/again.mp4");
    ASSERT_TRUE(m_enc->SetOutputFile(0, o, &err)) << err;
    RunAll();
    EXPECT_TRUE(ProbeFile(dir + "/again.mp4").hasVideo);
}

TEST_F(EncoderModule, AnOutputThatReplacesFilesCannotBecomeAnInputOfItsTask)
{
    const QString dir = FreshDir("output_as_input");
    // A readable clip is put at the output's name, so when the input is refused below, it is for
    // the clash with the output and not because the file cannot be opened.
    ASSERT_TRUE(QFile::copy(ClipA(), dir + "/own.mp4"));
    for (const bool overwrite : {true, false}) {
        SCOPED_TRACE(overwrite ? "overwrite" : "next free name");
        // Both rounds use the same encoder; clearing it lets the task be index 0 each time and
        // drops the output set in the round before.
        m_enc->ClearTasks();
        std::string err;
        ASSERT_EQ(m_enc->AddTask(In(ClipB()), &err), 0) << err;
        qm::EncoderOutput own;
        own.fileName = S(dir + "/own.mp4");
        own.overwrite = overwrite;
        ASSERT_TRUE(m_enc->SetOutputFile(0, own, &err)) << err;
        // Without overwrite the output would take the next free name, the input kept.
        EXPECT_EQ(m_enc->AddInputFile(0, In(dir + "/own.mp4"), &err), !overwrite);
        if (overwrite)
            EXPECT_NE(err.find("output"), std::string::npos) << err;
    }
}

// A row of the refusal table. setup spoils an otherwise acceptable MP4 output, and messagePart is
// a fragment that the error must contain, usually the offending value, so that the user can tell
// which setting was meant.
struct RefusedCase {
    const char* name;
    void (*setup)(qm::EncoderOutput&, const QString& dir);
    const char* messagePart;
};

const RefusedCase kRefused[] = {
    {"unknown_video_codec", [](qm::EncoderOutput& o, const QString&) { o.videoCodec = "nosuchcodec"; },
     "nosuchcodec"},
    {"audio_codec_as_video", [](qm::EncoderOutput& o, const QString&) { o.videoCodec = "aac"; }, "aac"},
    {"unknown_audio_codec", [](qm::EncoderOutput& o, const QString&) { o.audioCodec = "nosuchcodec"; },
     "Unknown audio encoder \"nosuchcodec\""},
    {"video_codec_as_audio", [](qm::EncoderOutput& o, const QString&) { o.audioCodec = "mpeg4"; },
     "Unknown audio encoder \"mpeg4\""},
    {"video_the_container_cannot_hold", [](qm::EncoderOutput& o, const QString&) { o.videoCodec = "wmv2"; },
     "The mp4 container cannot hold wmv2 video"},
    {"sound_the_container_cannot_hold", [](qm::EncoderOutput& o, const QString&) { o.audioCodec = "wmav2"; },
     "The mp4 container cannot hold wmav2 sound"},
    {"missing_folder",
     [](qm::EncoderOutput& o, const QString& dir) { o.fileName = S(dir + "/no/such/folder/out.mp4"); },
     "Cannot create"},
    {"unwritable_folder", [](qm::EncoderOutput& o, const QString&) { o.fileName = "/proc/quorrel-out.mp4"; },
     "Cannot create"},
    // Replacing its own input; without overwrite the output takes the next free name.
    {"output_replaces_input",
     [](qm::EncoderOutput& o, const QString&) {
         o.fileName = S(ClipA());
         o.overwrite = true;
     },
     "input"},
    {"output_replaces_input_by_another_path",
     [](qm::EncoderOutput& o, const QString&) {
         const QFileInfo fi(ClipA());
         // The same file under another spelling: /a/clips/x.mp4 becomes /a/clips/../clips/./x.mp4.
         // Comparing the path texts would miss it, so the refusal shows that the encoder
         // recognises the file itself.
         o.fileName = S(fi.absolutePath() + "/../" + fi.dir().dirName() + "/./" + fi.fileName());
         o.overwrite = true;
     },
     "input"},
    {"unknown_extension", [](qm::EncoderOutput& o, const QString&) { o.fileExt = ".nosuchext"; }, "nosuchext"},
    {"unknown_further_option", [](qm::EncoderOutput& o, const QString&) { o.extOptions = "-nosuchoption 3"; },
     "-nosuchoption"},
    {"further_option_without_value", [](qm::EncoderOutput& o, const QString&) { o.extOptions = "-g"; }, "-g"},
    {"bad_further_option_value", [](qm::EncoderOutput& o, const QString&) { o.extOptions = "-g many"; }, "many"},
    {"tag_the_container_cannot_hold",
     [](qm::EncoderOutput& o, const QString&) {
         o.videoCodec = "mpeg4";
         // MP4 does hold mpeg4 pictures, as the side-by-side tests show with the same codec; it is
         // the tag that makes this output impossible, and the message has to say so.
         o.videoTag = "DIVX";
     },
     "DIVX"},
    {"zero_frame_rate", [](qm::EncoderOutput& o, const QString&) { o.frameRate = qm::FrameRate{0, 1}; },
     "Invalid frame rate \"0\""},
    {"negative_frame_rate", [](qm::EncoderOutput& o, const QString&) { o.frameRate = qm::FrameRate{30000, -1001}; },
     "Invalid frame rate \"30000/-1001\""},
    {"empty_frame_size", [](qm::EncoderOutput& o, const QString&) { o.frameSize = qm::FrameSize{0, 0}; },
     "Invalid frame size \"0x0\""},
    {"half_frame_size", [](qm::EncoderOutput& o, const QString&) { o.frameSize = qm::FrameSize{320, 0}; }, "320x0"},
    {"zero_aspect", [](qm::EncoderOutput& o, const QString&) { o.frameAspect = qm::DisplayAspect::ratio(16, 0); },
     "Invalid display aspect \"16:0\""},
    {"unsupported_sample_rate",
     [](qm::EncoderOutput& o, const QString&) {
         o.audioCodec = "libmp3lame";
         o.audioSampleRate = 12345;
     },
     "12345"},
    {"unknown_preset",
     [](qm::EncoderOutput& o, const QString&) {
         o.videoCodec = "libx264";
         // The message is searched for the part after the codec's name only. Presets are written
         // both ways in these tests, as libx264-default here and as a bare veryslow in the pause
         // tests.
         o.videoPreset = "libx264-warpspeed";
     },
     "warpspeed"},
    {"nothing_left", [](qm::EncoderOutput& o, const QString&) { o.disableVideo = o.disableAudio = true; },
     "Nothing"},
};

class EncoderRefuses : public EncoderModule, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(EncoderRefuses, OutputWithAClearMessage)
{
    const RefusedCase& c = GetParam();
    const QString dir = FreshDir(QString("refused_") + c.name);
    std::string err;
    ASSERT_EQ(m_enc->AddTask(In(ClipA()), &err), 0) << err;
    qm::EncoderOutput o;
    o.fileName = S(dir + "/out.mp4");
    c.setup(o, dir);
    // Refusal comes from SetOutputFile itself, before any run, so a wrong setting is known while
    // the user can still change it.
    EXPECT_FALSE(m_enc->SetOutputFile(0, o, &err));
    EXPECT_NE(err.find(c.messagePart), std::string::npos) << err;
    // Checking the options must leave no trace in the folder, not even a hidden trial file.
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList());
    // The refused call leaves the task registered but without an output, and Start then turns down
    // the run instead of skipping that task.
    EXPECT_FALSE(m_enc->Start(1, &err)); // a task without an output does not run
}

INSTANTIATE_TEST_SUITE_P(Cases, EncoderRefuses, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EncoderModule, TaskTakesAtMostTwentyInputs)
{
    std::string err;
    ASSERT_EQ(m_enc->AddTask(In(ClipB()), &err), 0) << err;
    // AddTask already brought the first input, so counting from 1 adds 19 more and fills the task
    // to exactly 20. The next call is the first one too many.
    for (int i = 1; i < qm::IEncoder::kMaxInputs; ++i)
        ASSERT_TRUE(m_enc->AddInputFile(0, In(ClipB()), &err)) << i << ": " << err;
    EXPECT_FALSE(m_enc->AddInputFile(0, In(ClipB()), &err));
    // Ties the constant to the text: if kMaxInputs changes, this number and the test's name have
    // to change with it.
    EXPECT_NE(err.find("20"), std::string::npos) << err;
    EXPECT_FALSE(m_enc->AddInputFile(1, In(ClipB()), &err)); // no such task
    m_enc->ClearTasks();
    EXPECT_EQ(m_enc->TasksCount(), 0);
    // After clearing, numbering starts again at 0, and the full task no longer counts against new
    // ones.
    EXPECT_EQ(m_enc->AddTask(In(ClipB()), &err), 0);
}

} // namespace

namespace {

// Every encoder and container pair of the shipped catalogue converts, with the
// format's own picture size, frame rate, bit rates and sound settings.
TEST_F(EncoderModule, EveryShippedFormatConverts)
{
    QFile file(qmtest::SourceDir() + "/data/quorrel-profiles/Formats.txt");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A fifth of a second, or five pictures, is enough to prove that an encoder and container pair
    // works, and it keeps a run over the whole catalogue short.
    const QString clip = qmtest::Clip("enc_short_320x240.mp4",
                                      {"-f", "lavfi", "-i", "testsrc=size=320x240:rate=25:duration=0.2", "-f", "lavfi",
                                       "-i", "sine=sample_rate=44100:duration=0.2", "-ac", "2", "-c:v", "libx264",
                                       "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac", "-shortest"});
    const QString dir = FreshDir("catalogue");
    // Finds each name="value" pair on a line; names consist of small letters and underscores, and
    // a value ends at the next double quote.
    const QRegularExpression attr(R"re(([a-z_]+)="([^"]*)")re");
    // One conversion per container, encoders and sound settings, at the
    // smallest picture size the catalogue gives them (large sizes only cost time).
    QMap<QString, QMap<QString, QString>> formats;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw);
        // The catalogue is read line by line, not as XML. An entry counts only if it starts in the
        // first column and keeps all its attributes on that line; anything else is skipped without
        // a word.
        if (!line.startsWith("<format "))
            continue;
        QMap<QString, QString> f;
        for (auto it = attr.globalMatch(line); it.hasNext();) {
            const auto m = it.next();
            f[m.captured(1)] = m.captured(2);
        }
        const QString key = f["format_ext"] + " " + f["video_codec_name"] + " " + f["audio_codec_name"] + " " +
                            f["sample_rate"] + " " + f["channel"];
        // A missing or unreadable size counts as zero. Entries without one therefore tie, and as
        // only a strictly smaller area replaces an entry, the first of them is kept.
        const auto area = [](const QMap<QString, QString>& g) { return g["width"].toInt() * g["height"].toInt(); };
        if (!formats.contains(key) || area(f) < area(formats[key]))
            formats[key] = f;
    }
    // Also numbers the output files, f0, f1 and so on, which keeps two formats with the same
    // extension from sharing a name.
    int converted = 0;
    for (auto it = formats.cbegin(); it != formats.cend(); ++it) {
        const QString& key = it.key();
        // A copy, because looking up an absent attribute with [] on a map that is not const
        // inserts an empty value, and the loop's own map must stay as it is.
        QMap<QString, QString> f = it.value();
        const bool sound = f["audio_format"] == "1";
        QString vcodec = f["video_codec_name"];
        QString tag;
        if (vcodec == "libxvid") { // as the task builder maps it
            vcodec = "mpeg4";
            tag = "XVID";
        }
        SCOPED_TRACE(S(f["name"] + " " + key));

        // Each format gets a new encoder and a new recorder, so the task index is 0, runDone
        // starts out false and no setting carries over from the format before.
        m_enc = std::unique_ptr<qm::IEncoder>(qm_impl_create_encoder());
        Recorder r;
        m_enc->SetListener(&r);
        std::string err;
        ASSERT_EQ(m_enc->AddTask(In(clip), &err), 0) << err;
        qm::EncoderOutput o;
        o.fileName = S(dir + QString("/f%1").arg(converted) + f["format_ext"]);
        o.fileExt = S(f["format_ext"]);
        o.audioCodec = S(f["audio_codec_name"]);
        o.audioChannels = f["channel"].toInt();
        o.audioSampleRate = f["sample_rate"].toInt();
        o.audioBitrate = f["audio_bitrate"].toInt();
        if (sound) {
            o.disableVideo = true;
        } else {
            o.videoCodec = S(vcodec);
            o.videoTag = S(tag);
            o.videoPreset = vcodec == "libx264" ? "libx264-default" : "";
            // The catalogue stores the rate in thousandths of a picture per second. It is rounded
            // to a whole number: 25000 becomes 25, and 29970 becomes 30.
            o.frameRate = qm::FrameRate{static_cast<int>(std::nearbyint(f["frame_rate"].toInt() / 1000.0)), 1};
            o.videoBitrate = f["video_bitrate"].toInt();
            o.videoFilters = S("scale=" + f["width"] + ":" + f["height"]);
        }
        ASSERT_TRUE(m_enc->SetOutputFile(0, o, &err)) << err;
        ASSERT_TRUE(m_enc->Start(1, &err)) << err;
        ASSERT_TRUE(r.WaitRunDone());
        const auto t = r.Terminations();
        ASSERT_FALSE(t.empty());
        EXPECT_TRUE(t[0].finished) << t[0].exceptionMsg;
        const Probe p = ProbeFile(QString::fromStdString(o.fileName));
        EXPECT_TRUE(p.ok);
        EXPECT_EQ(p.hasVideo, !sound);
        EXPECT_TRUE(p.hasAudio);
        if (!sound) {
            EXPECT_EQ(p.width, f["width"].toInt());
            EXPECT_EQ(p.height, f["height"].toInt());
        }
        EXPECT_EQ(p.channels, f["channel"].toInt());
        ++converted;
    }
    // Guards against a test that passes without doing anything, for example when a change to the
    // catalogue's layout leaves no line that matches.
    EXPECT_GT(converted, 20);
}

TEST_F(EncoderModule, FurtherOutputOfTheSameTask)
{
    // Merge mode with one job: the job's own file and the joined file.
    const QString dir = FreshDir("two_outputs");
    std::string err;
    ASSERT_EQ(m_enc->AddTask(In(ClipB()), &err), 0) << err;
    qm::EncoderOutput own;
    own.fileName = S(dir + "/own.mp4");
    own.timeLength = 500000;
    ASSERT_TRUE(m_enc->SetOutputFile(0, own, &err)) << err;
    // Copies the options as they are now, including the half-second length. The change to 0.4 s
    // further down concerns only own, which is why the two files end with different picture
    // counts.
    qm::EncoderOutput joined = own;
    joined.fileName = S(dir + "/Joined.mp4");
    joined.join = true;
    ASSERT_TRUE(m_enc->SetOutputFile(0, joined, &err)) << err;
    own.timeLength = 400000; // the same file again replaces its options
    // Outputs of a task are told apart by file name: a new name adds an output, while a known one
    // replaces its options. The task still has two outputs after this third call.
    ASSERT_TRUE(m_enc->SetOutputFile(0, own, &err)) << err;
    // Put there after registration, so the clash of names appears only when the run comes to write
    // its output.
    ASSERT_TRUE(QFile::copy(ClipA(), dir + "/own.mp4"));
    RunAll();
    const auto t = m_rec.Terminations();
    // Two files are written, but by one task, so there is one report for the task and one for the
    // run.
    ASSERT_EQ(t.size(), 2u);
    EXPECT_TRUE(t[0].finished) << t[0].exceptionMsg;
    // The file put at the output's name is kept; the output takes the next name.
    EXPECT_EQ(CountFrames(dir + "/own.mp4"), 50);
    // 0.4 s at 25 pictures a second gives 10. The earlier 0.5 s would give 12.5, which appears as
    // the 13 expected of the joined file.
    EXPECT_EQ(CountFrames(dir + "/own (2).mp4"), 10);
    EXPECT_EQ(t[0].outputFile, S(dir + "/own (2).mp4"));
    EXPECT_EQ(CountFrames(dir + "/Joined.mp4"), 13);
}

} // namespace

namespace {

// A file that cannot be opened reads as empty, which then fails the comparison with the known
// text. A symlink is followed, so this shows the contents of its target.
QByteArray Contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteText(const QString& path, const QByteArray& text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

} // namespace

// A taken name is kept (file or symlink, whatever it points to) and the output
// takes the next free one; overwrite replaces the name itself, never a
// symlink's target. The termination report names the file written.
TEST_F(EncoderModule, TakenNamesAreKeptAndSymlinksNeverFollowed)
{
    const QString dir = FreshDir("taken");
    const QByteArray mine("the user's own file");
    WriteText(dir + "/victim", mine);
    WriteText(dir + "/out.mp4", mine);
    // The second argument is the link that is created and the first is what it points to. With
    // out.mp4 taken by a file and out (2).mp4 by this link, the first free name is out (3).mp4.
    ASSERT_TRUE(QFile::link(dir + "/victim", dir + "/out (2).mp4"));
    ASSERT_TRUE(QFile::link(dir + "/victim", dir + "/forced.mp4"));
    // The target does not exist, so an existence test that follows links would call this name
    // free. The name is taken all the same, and the output must go to dangling (2).mp4.
    ASSERT_TRUE(QFile::link(dir + "/nowhere", dir + "/dangling.mp4"));

    struct Case {
        const char* name;
        bool overwrite;
        const char* written;
    } cases[] = {{"out.mp4", false, "out (3).mp4"}, {"dangling.mp4", false, "dangling (2).mp4"},
                 {"forced.mp4", true, "forced.mp4"}};
    std::string err;
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(m_enc->AddTask(In(ClipB()), &err), i) << err;
        qm::EncoderOutput o;
        o.fileName = S(dir + "/" + cases[i].name);
        o.overwrite = cases[i].overwrite;
        ASSERT_TRUE(m_enc->SetOutputFile(i, o, &err)) << err;
    }
    RunAll();
    const auto t = m_rec.Terminations();
    ASSERT_EQ(t.size(), 4u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_TRUE(t[i].finished) << t[i].exceptionMsg;
        EXPECT_EQ(t[i].outputFile, S(dir + "/" + cases[i].written));
        const QFileInfo written(dir + "/" + cases[i].written);
        // For forced.mp4 this shows that the link itself was replaced by a regular file; writing
        // through it would have left the link standing and changed victim.
        EXPECT_FALSE(written.isSymLink());
        EXPECT_TRUE(ProbeFile(written.filePath()).hasVideo);
    }
    EXPECT_EQ(Contents(dir + "/victim"), mine);
    EXPECT_EQ(Contents(dir + "/out.mp4"), mine);
    EXPECT_TRUE(QFileInfo(dir + "/out (2).mp4").isSymLink());
    EXPECT_TRUE(QFileInfo(dir + "/dangling.mp4").isSymLink());
    // Writing through the dangling link would have created this file.
    EXPECT_FALSE(QFileInfo::exists(dir + "/nowhere"));
    // The System filter is needed for the listing to include broken symlinks, so a leftover of
    // that kind would be found as well.
    EXPECT_EQ(QDir(dir).entryList({"*.part"}, QDir::Files | QDir::Hidden | QDir::System).size(), 0);
}

// Each joined part may bring its own chain and trim; the output's size comes
// from the chains, and each part lasts what its trim asks.
TEST_F(EncoderModule, JoinedPartsTakeTheirOwnChainAndTrim)
{
    const QString out = FreshDir("joinparts") + "/Joined.mp4";
    std::string err;
    qm::EncoderInput a = In(ClipA(), 500000); // 320x240, 2 s
    a.timeLength = 1000000;
    // The crop reaches from column 10 to 310 and so needs a picture at least 310 wide. The first
    // clip has 320; the second has 176 and brings a chain that only scales.
    a.videoFilters = "crop=300:240:10:0,scale=200:160";
    qm::EncoderInput b = In(ClipB()); // 176x144, 1 s
    b.videoFilters = "scale=200:160";
    ASSERT_EQ(m_enc->AddTask(a, &err), 0) << err;
    ASSERT_TRUE(m_enc->AddInputFile(0, b, &err)) << err;
    qm::EncoderOutput o;
    o.fileName = S(out);
    o.videoCodec = "libx264";
    o.audioCodec = "aac";
    o.videoFilters = "crop=300:240:10:0,scale=200:160"; // would not fit the second input
    o.join = true;
    ASSERT_TRUE(m_enc->SetOutputFile(0, o, &err)) << err;
    RunAll();
    const auto t = m_rec.Terminations();
    ASSERT_FALSE(t.empty());
    EXPECT_TRUE(t[0].finished) << t[0].exceptionMsg;
    const Probe p = ProbeFile(out);
    EXPECT_EQ(p.width, 200);
    EXPECT_EQ(p.height, 160);
    EXPECT_NEAR(p.duration, 2.0, 0.1);
    // One second is left of the first clip after its trim, and the second clip lasts one second
    // untrimmed: 2 s at 25 pictures a second make 50.
    EXPECT_NEAR(CountFrames(out), 50, 2);
}

namespace {

// Linux keeps one directory per thread of the process here, named by the kernel's thread id. That
// id, not the C++ one, is what the priority calls below take.
std::vector<pid_t> ThreadIds()
{
    std::vector<pid_t> ids;
    for (const QString& name : QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        ids.push_back(static_cast<pid_t>(name.toInt()));
    return ids;
}

int NiceOf(pid_t tid)
{
    // -1 is a valid nice value as well as the error return, so only errno tells them apart, and it
    // must be cleared first. -100 lies outside the range of -20 to 19 and marks a failed query.
    errno = 0;
    const int n = getpriority(PRIO_PROCESS, static_cast<id_t>(tid));
    return errno == 0 ? n : -100;
}

int IoClassOf(pid_t tid)
{
    constexpr int kWhoProcess = 1;
    const long v = syscall(SYS_ioprio_get, kWhoProcess, tid);
    // The kernel packs the class into the bits above the lowest 13 and the level below them:
    // best-effort at level 4 is 2 x 8192 + 4 = 16388, and shifting gives 2. -1 stands for a failed
    // call.
    return v < 0 ? -1 : static_cast<int>(v >> 13);
}

// At the first report, the nice value of the reporting thread and of every
// thread the run added to the process.
struct PriorityProbe : qm::IEncoderListener {
    // Must be filled after the tasks are registered and before Start, since any thread missing
    // from this list is taken for one that the run created.
    std::vector<pid_t> before;
    std::mutex m;
    bool seen = false;
    int reporterNice = -100;
    int reporterIoClass = -1;
    std::vector<int> runThreadNice;
    std::condition_variable cv;
    bool runDone = false;

    void OnProgress(const qm::EncoderProgress&) override
    {
        std::lock_guard l(m);
        // Only the first report is measured; later ones would add the same threads to the list
        // again.
        if (seen)
            return;
        seen = true;
        const pid_t self = static_cast<pid_t>(syscall(SYS_gettid));
        reporterNice = NiceOf(self);
        reporterIoClass = IoClassOf(self);
        for (pid_t tid : ThreadIds())
            if (std::find(before.begin(), before.end(), tid) == before.end())
                runThreadNice.push_back(NiceOf(tid));
    }
    void OnTerminate(const qm::EncoderTermination& t) override
    {
        std::lock_guard l(m);
        if (t.taskIndex < 0)
            runDone = true;
        cv.notify_all();
    }
};

} // namespace

TEST(EncoderPriority, LowPriorityLowersTheRunsThreadsOnly)
{
    const int callerNice = NiceOf(static_cast<pid_t>(syscall(SYS_gettid)));
    // At nice 10 or more the caller already satisfies the checks for a lowered run, so the low and
    // the normal case would look alike and prove nothing.
    if (callerNice >= 10)
        GTEST_SKIP() << "the tests already run at background priority (nice " << callerNice
                     << "), so a lowered run cannot be told apart";
    for (const bool low : {true, false}) {
        SCOPED_TRACE(low ? "low priority" : "normal priority");
        std::unique_ptr<qm::IEncoder> enc(qm_impl_create_encoder());
        PriorityProbe probe;
        enc->SetListener(&probe);
        enc->SetProgressInterval(50);
        std::string err;
        ASSERT_EQ(enc->AddTask(In(ClipA()), &err), 0) << err;
        qm::EncoderOutput o;
        o.fileName = S(FreshDir(low ? "priority_low" : "priority_normal") + "/out.mkv");
        o.videoCodec = "libx264";
        o.audioCodec = "aac";
        ASSERT_TRUE(enc->SetOutputFile(0, o, &err)) << err;
        enc->SetLowPriority(low);
        probe.before = ThreadIds();
        ASSERT_TRUE(enc->Start(1, &err)) << err;
        {
            std::unique_lock l(probe.m);
            ASSERT_TRUE(probe.cv.wait_for(l, 120s, [&] { return probe.runDone; }));
        }
        ASSERT_TRUE(probe.seen);
        // The run must lower its own threads only. An ordinary process may not raise its priority
        // again, so a caller lowered by mistake could stay that way.
        EXPECT_EQ(NiceOf(static_cast<pid_t>(syscall(SYS_gettid))), callerNice) << "the caller's thread was changed";
        // The checks of the single threads sit in a loop, which would pass without checking
        // anything if no new thread had been found.
        ASSERT_FALSE(probe.runThreadNice.empty());
        if (low) {
            EXPECT_GE(probe.reporterNice, 10);
            EXPECT_LE(probe.reporterNice, 19);
            for (int n : probe.runThreadNice)
                EXPECT_GE(n, 10) << "a thread of the run kept the caller's priority";
            // Idle, or best-effort where the idle class is refused.
            EXPECT_TRUE(probe.reporterIoClass == 3 || probe.reporterIoClass == 2) << probe.reporterIoClass;
        } else {
            EXPECT_EQ(probe.reporterNice, callerNice);
            for (int n : probe.runThreadNice)
                EXPECT_EQ(n, callerNice);
        }
    }
}

// ------------------------------------------------------------ tasks side by side

namespace {

// fileExt is left unset, so the container follows from the extension of the path. An empty preset
// leaves the choice to the encoder.
qm::EncoderOutput OutputTo(const QString& path, const char* videoCodec, const char* preset = "")
{
    qm::EncoderOutput o;
    o.fileName = S(path);
    o.videoCodec = videoCodec;
    o.videoPreset = preset;
    o.audioCodec = "aac";
    return o;
}

} // namespace

TEST(TaskScheduling, WhoMayStartBesideTheRunningTasks)
{
    using TaskLoad = qm::media::TaskLoad;
    constexpr TaskLoad one = TaskLoad::OneCore, all = TaskLoad::AllCores;
    struct Case {
        const char* name;
        std::vector<TaskLoad> running;
        TaskLoad next;
        // By the rows below, the values are the number of tasks asked for (0 when the run
        // decides), the cores, how many cores were idle, and how many tasks the run had already
        // found room for.
        qm::media::RunSlots room;
        bool mayStart;
    };
    // Without an asked number, load decides: on two cores a second all-core task is refused at 0.2
    // idle cores and let in at 0.4. With an asked number, only the count matters: a second task of
    // two starts even on one core with nothing idle.
    const Case cases[] = {
        {"nothing running", {}, all, {0, 4, 0}, true},
        {"one-core tasks fill the cores", {one, one, one}, one, {0, 4, 0}, true},
        {"no more than one per core", {one, one, one, one}, one, {0, 4, 4}, false},
        {"an all-core task waits for busy cores", {one}, all, {0, 4, 0}, false},
        {"it joins when a core was idle", {one}, all, {0, 4, 1.5}, true},
        {"two all-core tasks on busy cores", {all}, all, {0, 2, 0.2}, false},
        {"two all-core tasks when a core idles now and then", {all}, all, {0, 2, 0.4}, true},
        {"a one-core task beside an all-core one", {all}, one, {0, 8, 0}, false},
        {"an all-core task takes the place of one that ended", {all}, all, {0, 2, 0, 2}, true},
        {"but no more than the run found room for", {all, all}, all, {0, 4, 0, 2}, false},
        {"asked for two: a third waits", {one, one}, one, {2, 8, 8}, false},
        {"asked for two: a second starts", {all}, all, {2, 1, 0}, true},
        {"asked for one: one after another", {one}, one, {1, 8, 8}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qm::media::MayStartNext(c.running, c.next, c.room), c.mayStart) << c.name;

    EXPECT_EQ(qm::media::LoadOfEncoders({avcodec_find_encoder_by_name("libx264")}), all);
    EXPECT_EQ(qm::media::LoadOfEncoders({avcodec_find_encoder_by_name("libvpx")}), all);
    // These encoders may be absent from the installed FFmpeg, so a missing one is passed over.
    // libx264 and libvpx above have no such guard and must be present for the test to pass.
    for (const char* name : {"mpeg4", "libxvid", "wmv2", "mpeg1video", "libtheora", "h263"})
        if (const AVCodec* codec = avcodec_find_encoder_by_name(name))
            EXPECT_EQ(qm::media::LoadOfEncoders({codec}), one) << name;
    // A null encoder stands for an output without pictures, and sound alone counts as a one-core
    // load.
    EXPECT_EQ(qm::media::LoadOfEncoders({nullptr}), one) << "sound only";
    EXPECT_GE(qm::media::UsableCores(), 1);
}

TEST_F(EncoderModule, SideBySideOutputsTakeTheirNamesInTaskOrder)
{
    const QString dir = FreshDir("side_by_side_names");
    std::string err;
    // Tasks 0 and 2 write the same file: 0 takes the name, 2 the next free one,
    // as when they run one after another.
    const struct {
        QString source;
        QString output;
    } tasks[] = {{ClipA(), dir + "/same.mp4"}, {ClipB(), dir + "/other.mp4"}, {ClipB(), dir + "/same.mp4"},
                 {ClipA(), dir + "/last.mp4"}};
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(m_enc->AddTask(In(tasks[i].source), &err), i) << err;
        ASSERT_TRUE(m_enc->SetOutputFile(i, OutputTo(tasks[i].output, "mpeg4"), &err)) << err;
    }
    // Up to three tasks run at once, so tasks 0 and 2, which want the same name, can overlap. Task
    // 2 has the shorter source and may well be done first, yet the name must still go to task 0.
    ASSERT_TRUE(m_enc->Start(3, &err)) << err;
    ASSERT_TRUE(m_rec.WaitRunDone());
    // Collected by task index, because tasks running side by side may end in any order; only the
    // end of the run has a fixed place.
    std::map<int, std::string> written;
    const auto t = m_rec.Terminations();
    ASSERT_EQ(t.size(), 5u);
    EXPECT_EQ(t.back().taskIndex, -1) << "the end of the run comes last";
    for (const auto& e : t)
        if (e.taskIndex >= 0) {
            EXPECT_TRUE(e.finished) << e.exceptionMsg;
            written[e.taskIndex] = e.outputFile;
        }
    EXPECT_EQ(written[0], S(dir + "/same.mp4"));
    EXPECT_EQ(written[2], S(dir + "/same (2).mp4"));
    // The two sources differ in width, 320 against 176, so the files themselves show which task
    // wrote them, independently of what the reports say.
    EXPECT_EQ(ProbeFile(dir + "/same.mp4").width, 320);
    EXPECT_EQ(ProbeFile(dir + "/same (2).mp4").width, 176);
    EXPECT_EQ(ProbeFile(dir + "/other.mp4").width, 176);
    EXPECT_EQ(ProbeFile(dir + "/last.mp4").width, 320);
    EXPECT_EQ(QDir(dir).entryList({"*.part"}, QDir::Files | QDir::Hidden).size(), 0);
}

TEST_F(EncoderModule, FailingTaskAmongRunningOnesLeavesTheOthersWhole)
{
    const QString dir = FreshDir("side_by_side_failing");
    const QString doomed = dir + "/doomed.mp4";
    ASSERT_TRUE(QFile::copy(LongClip(), doomed));
    std::string err;
    const QString sources[] = {LongClip(), doomed, ClipB()};
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(m_enc->AddTask(In(sources[i]), &err), i) << err;
        ASSERT_TRUE(m_enc->SetOutputFile(i, OutputTo(dir + QString("/out%1.mkv").arg(i), "mpeg4"), &err)) << err;
    }
    // Removed after all tasks are registered, so the failure happens during the run, while its
    // neighbours are being converted.
    ASSERT_TRUE(QFile::remove(doomed));
    ASSERT_TRUE(m_enc->Start(3, &err)) << err;
    ASSERT_TRUE(m_rec.WaitRunDone());
    const auto t = m_rec.Terminations();
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t.back().taskIndex, -1);
    EXPECT_TRUE(t.back().finished);
    // Leaves out the last entry, the end of the run. The others are judged by their index, as the
    // order in which they end is not fixed.
    for (const auto& e : std::vector<qm::EncoderTermination>(t.begin(), t.end() - 1)) {
        EXPECT_EQ(e.exception, e.taskIndex == 1) << e.taskIndex;
        EXPECT_EQ(e.finished, e.taskIndex != 1) << e.taskIndex << " " << e.exceptionMsg;
    }
    // The long clip's full 8 s: the failure beside it neither stopped this task nor cut it short.
    EXPECT_NEAR(ProbeFile(dir + "/out0.mkv").duration, 8.0, 0.2);
    EXPECT_FALSE(QFileInfo::exists(dir + "/out1.mkv"));
    EXPECT_TRUE(ProbeFile(dir + "/out2.mkv").hasVideo);
    EXPECT_EQ(QDir(dir).entryList({"*.part"}, QDir::Files | QDir::Hidden).size(), 0);
}

TEST_F(EncoderModule, PauseAndStopReachEveryRunningTask)
{
    const QString dir = FreshDir("side_by_side_pause");
    std::string err;
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(m_enc->AddTask(In(SlowClip()), &err), i) << err;
        ASSERT_TRUE(m_enc->SetOutputFile(i, OutputTo(dir + QString("/out%1.mkv").arg(i), "libx264", "veryslow"), &err))
            << err;
    }
    // Three tasks are registered but only two may run together, so the third is there to show that
    // the limit holds and that a stop keeps it from starting.
    ASSERT_TRUE(m_enc->Start(2, &err)) << err;
    // Both running tasks report before either ends: they run side by side.
    {
        std::unique_lock l(m_rec.m);
        ASSERT_TRUE(m_rec.cv.wait_for(l, 60s, [&] {
            bool seen[2] = {false, false};
            // The index is tested before it is used, so a report from the third task cannot write
            // past seen. That case is caught by the loop after the wait.
            for (const auto& e : m_rec.events)
                if (!e.terminate && e.progress.taskIndex < 2 && e.progress.currentDuration > 0)
                    seen[e.progress.taskIndex] = true;
            return seen[0] && seen[1];
        }));
        // The lock is held again when the wait returns and stays held through both loops, so they
        // see exactly the events that satisfied the condition.
        for (const auto& e : m_rec.events)
            EXPECT_FALSE(e.terminate) << "task " << e.termination.taskIndex << " ended before the other began";
        for (const auto& e : m_rec.events)
            EXPECT_LT(e.progress.taskIndex, 2) << "a third task started while two were asked for";
    }
    m_enc->Pause();
    std::this_thread::sleep_for(300ms); // reports in flight arrive
    const size_t during = m_rec.ProgressCount();
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(m_rec.ProgressCount(), during) << "a running task went on while paused";
    m_enc->Resume();
    std::this_thread::sleep_for(200ms);
    auto stopped = std::async(std::launch::async, [&] { m_enc->Stop(true); });
    ASSERT_EQ(stopped.wait_for(20s), std::future_status::ready) << "Stop(true) hung";
    EXPECT_FALSE(m_enc->Running());
    std::set<int> ended;
    for (const auto& e : m_rec.Terminations()) {
        EXPECT_FALSE(e.finished);
        EXPECT_FALSE(e.exception) << e.exceptionMsg;
        ended.insert(e.taskIndex);
    }
    // A set, since the two tasks may end in either order. An end-of-run report would add -1 to it
    // and a started third task 2, so the comparison rules out both.
    EXPECT_EQ(ended, (std::set<int>{0, 1})) << "both running tasks end, the third never starts";
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList());
}

TEST_F(EncoderModule, ChosenTaskCountConvertsEveryFile)
{
    const QString dir = FreshDir("side_by_side_auto");
    std::string err;
    for (int i = 0; i < 4; ++i) {
        // Even tasks take the two-second clip and odd ones the one-second clip, so the length
        // check below also shows that no output got another task's sound.
        ASSERT_EQ(m_enc->AddTask(In(i % 2 ? ClipB() : ClipA()), &err), i) << err;
        qm::EncoderOutput o;
        o.fileName = S(dir + QString("/sound%1.mp3").arg(i));
        o.audioCodec = "libmp3lame";
        ASSERT_TRUE(m_enc->SetOutputFile(i, o, &err)) << err;
    }
    // Zero leaves it to the encoder how many tasks run at once. The number depends on the machine,
    // so the test checks the results only and not how far the tasks overlapped.
    ASSERT_TRUE(m_enc->Start(0, &err)) << err;
    ASSERT_TRUE(m_rec.WaitRunDone());
    for (int i = 0; i < 4; ++i) {
        const Probe p = ProbeFile(dir + QString("/sound%1.mp3").arg(i));
        EXPECT_EQ(p.acodec, "mp3") << i;
        EXPECT_NEAR(p.duration, i % 2 ? 1.0 : 2.0, 0.2) << i;
    }
}
