// Constant quality and two-pass runs of the media module, checked by what the
// files hold and decode to.
#include "engine/EncoderApi.h"
#include "engine/MediaApi.h"
#include "tests/encoder/EncoderTestSupport.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>

using namespace enctest;
using namespace std::chrono_literals;

namespace {

// The mutex guards both lists and the flag, so the callbacks may come from another thread than the
// waiting test. Every termination is kept in order of arrival, the one for the whole run included.
struct Listener : qm::IEncoderListener {
    std::mutex m;
    std::condition_variable cv;
    std::vector<qm::EncoderProgress> progress;
    std::vector<qm::EncoderTermination> ends;
    bool done = false;
    void OnProgress(const qm::EncoderProgress& p) override
    {
        std::lock_guard l(m);
        progress.push_back(p);
    }
    void OnTerminate(const qm::EncoderTermination& t) override
    {
        std::lock_guard l(m);
        ends.push_back(t);
        // A negative task index marks the end of the whole run, and later reports cannot take the
        // flag back. With reports for index 0 and then -1, `ends` holds two entries and `done`
        // turns true at the second.
        done = done || t.taskIndex < 0;
        cv.notify_all();
    }
};

class RateControl : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_enc.reset(qm_impl_create_encoder());
        ASSERT_TRUE(m_enc);
        m_enc->SetListener(&m_rec);
        m_enc->SetProgressInterval(20);
    }
    // Converts `input` with `o`; the first task's termination.
    qm::EncoderTermination Convert(const QString& input, const qm::EncoderOutput& o)
    {
        // gtest's ASSERT macros need a function returning void, so the steps here use EXPECT and
        // carry on after a failure. The encoder must hold no task yet, as index 0 is expected and
        // then used, and the listener must be in its cleared state.
        std::string err;
        qm::EncoderInput in;
        in.fileName = input.toStdString();
        EXPECT_EQ(m_enc->AddTask(in, &err), 0) << err;
        EXPECT_TRUE(m_enc->SetOutputFile(0, o, &err)) << err;
        EXPECT_TRUE(m_enc->Start(1, &err)) << err;
        std::unique_lock l(m_rec.m);
        // The predicate is checked before sleeping, so a run that ended before this line is not
        // missed. The lock stays held until the return, which covers the reading of `ends` too.
        EXPECT_TRUE(m_rec.cv.wait_for(l, 240s, [&] { return m_rec.done; }));
        // Calling front() on an empty list is undefined, so a run that reported nothing in time
        // gives a default termination.
        return m_rec.ends.empty() ? qm::EncoderTermination{} : m_rec.ends.front();
    }
    std::unique_ptr<qm::IEncoder> m_enc;
    Listener m_rec;
};

struct QualityCase {
    const char* name;
    const char* ext;
    const char* codec;
    const char* probedCodec;
    // Quality scales differ in direction: for x264 the lower number is better (18 against 30), for
    // Theora the higher one (10 against 2). Tests must therefore go by the field and not compare
    // the numbers.
    double best, smallest; // the scale's ends as the window's levels use them
    // Handed on as the video bit rate next to the quality; -1 in the rows that set no cap.
    int capBitrate;
};

const QualityCase kQuality[] = {
    {"x264", ".mp4", "libx264", "h264", 18, 30, -1},
    {"x265", ".mp4", "libx265", "hevc", 18, 34, -1},
    {"vp8_capped", ".webm", "libvpx", "vp8", 6, 42, 4000000},
    {"vp9", ".webm", "libvpx-vp9", "vp9", 18, 46, -1},
    {"mpeg4_qscale", ".avi", "mpeg4", "mpeg4", 2, 13, -1},
    {"theora", ".ogv", "libtheora", "theora", 10, 2, -1},
};

class QualityModes : public RateControl, public ::testing::WithParamInterface<QualityCase> {};

TEST_P(QualityModes, GiveDecodableFilesThatShrinkDownTheScale)
{
    const QualityCase& c = GetParam();
    const QString dir = FreshDir(QStringLiteral("quality_") + c.name);
    qint64 sizes[2] = {0, 0};
    // Round 0 encodes at the best end and round 1 at the smallest, with everything else equal, so
    // the sizes differ by quality alone.
    for (int end = 0; end < 2; ++end) {
        const QString out = dir + QStringLiteral("/q%1").arg(end) + c.ext;
        qm::EncoderOutput o;
        o.fileName = out.toStdString();
        o.videoCodec = c.codec;
        o.disableAudio = true;
        o.videoRateMode = 1;
        o.videoQuality = end == 0 ? c.best : c.smallest;
        o.videoBitrate = c.capBitrate;
        // Both rounds share one encoder and one listener. Without clearing the tasks the next
        // AddTask would not return 0; with `done` still true the wait would end at once; and old
        // entries in `ends` would make Convert return the first round's result.
        m_enc->ClearTasks();
        m_rec.done = false;
        m_rec.ends.clear();
        const qm::EncoderTermination t = Convert(LongClip(), o);
        ASSERT_TRUE(t.finished) << t.exceptionMsg;
        const Probe p = ProbeFile(out);
        ASSERT_TRUE(p.ok);
        EXPECT_EQ(p.vcodec, c.probedCodec);
        // The long clip lasts 8 seconds at 25 pictures a second, hence 200.
        EXPECT_EQ(CountFrames(out), 200) << out.toStdString();
        sizes[end] = QFileInfo(out).size();
    }
    // The best file must be more than one and a half times the smallest: against 100000 bytes it
    // needs at least 150001.
    EXPECT_GT(sizes[0], sizes[1] * 3 / 2) << "best " << sizes[0] << " smallest " << sizes[1];
}

// The row's name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Codecs, QualityModes, ::testing::ValuesIn(kQuality),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RateControl, X264WritesItsCrfIntoTheFile)
{
    const QString out = FreshDir(QStringLiteral("crf23")) + QStringLiteral("/crf.mp4");
    qm::EncoderOutput o;
    o.fileName = out.toStdString();
    o.videoCodec = "libx264";
    o.videoBitrate = 300000; // the quality mode sets it aside
    o.videoRateMode = 1;
    o.videoQuality = 23;
    ASSERT_TRUE(Convert(ClipA(), o).finished);
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // x264 stores its settings as readable text inside the video stream, so a plain byte search
    // finds them without a parser. It prints the factor with one decimal, which is why 23 is
    // looked up as 23.0.
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.contains("rc=crf")) << "x264 was not in constant quality";
    EXPECT_TRUE(bytes.contains("crf=23.0"));
}

TEST_F(RateControl, TwoPassesReportAsOneTaskAndLeaveOnlyTheOutput)
{
    const QString dir = FreshDir(QStringLiteral("twopass"));
    const QString tmp = FreshDir(QStringLiteral("twopass_tmp"));
    const QByteArray oldTmp = qgetenv("TMPDIR");
    // Temporary files are steered into a folder of their own, so that anything left behind can be
    // seen at the end.
    qputenv("TMPDIR", tmp.toUtf8());
    qm::EncoderOutput o;
    o.fileName = (dir + QStringLiteral("/two.mp4")).toStdString();
    o.videoCodec = "libx264";
    o.audioCodec = "aac";
    o.videoRateMode = 2;
    o.videoBitrate = 400000;
    const qm::EncoderTermination t = Convert(LongClip(), o);
    // Put back before the first ASSERT, since a failing one leaves the test and would skip it.
    qputenv("TMPDIR", oldTmp);
    ASSERT_TRUE(t.finished) << t.exceptionMsg;
    const Probe p = ProbeFile(dir + QStringLiteral("/two.mp4"));
    EXPECT_TRUE(p.hasVideo);
    EXPECT_TRUE(p.hasAudio) << "the second pass writes the sound";
    // Progress runs through both passes to the whole, never backwards.
    std::int64_t last = -1, total = 0;
    bool secondHalf = false;
    for (const qm::EncoderProgress& e : m_rec.progress) {
        // Starting from -1 lets a first report of 0 pass.
        EXPECT_GE(e.currentDuration, last);
        last = e.currentDuration;
        total = e.totalDuration;
        secondHalf = secondHalf || e.currentDuration > e.totalDuration / 2;
    }
    // Two passes over 8 seconds, in microseconds, give 16,000,000; a report above 8,000,000
    // therefore belongs to the second pass.
    EXPECT_EQ(total, 2 * 8'000'000);
    EXPECT_TRUE(secondHalf);
    EXPECT_EQ(last, total);
    EXPECT_EQ(QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("two.mp4")});
    EXPECT_TRUE(QDir(tmp).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
        << "the statistics folder is removed";
}

struct RefusedCase {
    const char* name;
    const char* codec;
    int mode;
    double quality;
    int bitrate;
    // Only a part of the message is matched, so its wording around this may change.
    const char* says;
};

// Each row breaks one rule. Quality 5 is refused for rawvideo because of the codec, while 0 is
// refused for mpeg4 because of the value: the same codec takes 2 in the quality table.
const RefusedCase kRefused[] = {
    {"quality_missing", "libx264", 1, -1, -1, "Invalid video quality"},
    {"crf_out_of_range", "libx264", 1, 70, -1, "Invalid video quality"},
    {"qscale_zero", "mpeg4", 1, 0, -1, "Invalid video quality"},
    {"no_quality_scale", "rawvideo", 1, 5, -1, "has no constant quality mode"},
    {"two_pass_without_rate", "libx264", 2, -1, -1, "needs a video bit rate"},
    {"unknown_mode", "libx264", 7, -1, -1, "Invalid video rate mode"},
};

class RateRefusals : public RateControl, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RateRefusals, AreToldAtRegistration)
{
    const RefusedCase& c = GetParam();
    std::string err;
    qm::EncoderInput in;
    in.fileName = ClipA().toStdString();
    ASSERT_EQ(m_enc->AddTask(in, &err), 0) << err;
    qm::EncoderOutput o;
    o.fileName = (FreshDir(QStringLiteral("refused")) + QStringLiteral("/x.avi")).toStdString();
    o.videoCodec = c.codec;
    o.videoRateMode = c.mode;
    o.videoQuality = c.quality;
    o.videoBitrate = c.bitrate;
    // The refusal has to come from SetOutputFile itself; Start is not called, so nothing is
    // converted and the .avi name suits every row.
    EXPECT_FALSE(m_enc->SetOutputFile(0, o, &err));
    EXPECT_NE(err.find(c.says), std::string::npos) << err;
}

INSTANTIATE_TEST_SUITE_P(Cases, RateRefusals, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
