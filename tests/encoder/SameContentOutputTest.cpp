// A task's further output that asks for what an earlier output wrote (a merge
// of one job: its own file and "Joined"): one conversion, two names. And exact
// NTSC frame rates over a long run.
#include "engine/EncoderApi.h"
#include "engine/MediaApi.h"
#include "tests/encoder/EncoderTestSupport.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

extern "C" {
#include <libavutil/log.h>
}

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <chrono>
#include <condition_variable>
#include <cstdarg>
#include <cstdio>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace enctest;
using namespace std::chrono_literals;

namespace {

std::string S(const QString& s) { return s.toStdString(); }

struct Reports : qm::IEncoderListener {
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
        if (t.taskIndex < 0)
            done = true;
        else
            ends.push_back(t);
        cv.notify_all();
    }
    bool WaitDone()
    {
        std::unique_lock l(m);
        return cv.wait_for(l, 120s, [&] { return done; });
    }
};

// The engine's own lines about its task passes, caught from the library's log.
std::mutex gLogMutex;
std::vector<std::string> gTaskLines;
void CatchTaskLines(void*, int level, const char* fmt, va_list vl)
{
    if (level > AV_LOG_INFO)
        return;
    char line[1024];
    vsnprintf(line, sizeof line, fmt, vl);
    if (std::string(line).rfind("Task ", 0) == 0) {
        std::lock_guard l(gLogMutex);
        gTaskLines.push_back(line);
    }
}

int CountLines(const std::string& part)
{
    std::lock_guard l(gLogMutex);
    int n = 0;
    for (const std::string& line : gTaskLines)
        n += line.find(part) != std::string::npos ? 1 : 0;
    return n;
}

QByteArray Bytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct stat Stat(const QString& path)
{
    struct stat st {};
    lstat(path.toLocal8Bit().constData(), &st);
    return st;
}

// Names starting with "." (the temporary files) left in a folder.
QStringList Hidden(const QString& dir)
{
    QStringList out;
    for (const QString& name : QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (name.startsWith('.'))
            out << name;
    return out;
}

class SameContentOutput : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_enc.reset(qm_impl_create_encoder());
        m_enc->SetListener(&m_rec);
        m_enc->SetProgressInterval(20);
        {
            std::lock_guard l(gLogMutex);
            gTaskLines.clear();
        }
        av_log_set_callback(&CatchTaskLines);
    }
    void TearDown() override { av_log_set_callback(&av_log_default_callback); }

    // The task of a merged single job: its own trimmed output, and "Joined"
    // with the same options.
    void Register(const QString& own, const QString& joined, bool overwrite = false)
    {
        std::string err;
        qm::EncoderInput in;
        in.fileName = S(ClipA());
        in.timeStart = 500000;
        ASSERT_EQ(m_enc->AddTask(in, &err), 0) << err;
        qm::EncoderOutput o;
        o.fileName = S(own);
        o.videoCodec = "mpeg4";
        o.audioCodec = "aac";
        o.videoFilters = "scale=160:120";
        o.timeLength = 1000000;
        o.overwrite = overwrite;
        ASSERT_TRUE(m_enc->SetOutputFile(0, o, &err)) << err;
        o.fileName = S(joined);
        o.join = true;
        ASSERT_TRUE(m_enc->SetOutputFile(0, o, &err)) << err;
    }
    void Run()
    {
        std::string err;
        ASSERT_TRUE(m_enc->Start(1, &err)) << err;
        ASSERT_TRUE(m_rec.WaitDone());
        ASSERT_EQ(m_rec.ends.size(), 1u);
    }

    std::unique_ptr<qm::IEncoder> m_enc;
    Reports m_rec;
};

// What is at the second name before the run decides where the copy goes; the
// conversion runs once whatever it is.
TEST_F(SameContentOutput, OneConversionTwoNames)
{
    struct Case {
        const char* name;
        const char* occupant; // "", "file" or "symlink"
        bool overwrite;
        const char* expected; // the name the second output takes
    };
    const Case cases[] = {
        {"free", "", false, "Joined.mp4"},
        {"file_kept", "file", false, "Joined (2).mp4"},
        {"symlink_kept", "symlink", false, "Joined (2).mp4"},
        {"symlink_replaced", "symlink", true, "Joined.mp4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_enc.reset(qm_impl_create_encoder());
        m_rec.ends.clear();
        m_rec.progress.clear();
        m_rec.done = false;
        m_enc->SetListener(&m_rec);
        m_enc->SetProgressInterval(20);
        {
            std::lock_guard l(gLogMutex);
            gTaskLines.clear();
        }
        const QString dir = FreshDir(QString("same_content_") + c.name);
        const QString aside = dir + "/aside.txt";
        const QByteArray keep = "not made by the converter\n";
        if (*c.occupant) {
            QFile f(aside);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(keep);
            f.close();
            if (std::string(c.occupant) == "file")
                ASSERT_TRUE(QFile::copy(aside, dir + "/Joined.mp4"));
            else
                ASSERT_EQ(symlink("aside.txt", (dir + "/Joined.mp4").toLocal8Bit().constData()), 0);
        }
        Register(dir + "/own.mp4", dir + "/Joined.mp4", c.overwrite);
        Run();

        const qm::EncoderTermination& t = m_rec.ends[0];
        ASSERT_TRUE(t.finished) << t.exceptionMsg;
        EXPECT_FALSE(t.exception);
        const QString second = dir + "/" + c.expected;
        EXPECT_EQ(t.outputFile, S(dir + "/own.mp4"));
        ASSERT_EQ(t.outputFiles.size(), 2u);
        EXPECT_EQ(t.outputFiles[0], S(dir + "/own.mp4"));
        EXPECT_EQ(t.outputFiles[1], S(second));

        // One pass: one conversion logged, progress never starting over.
        EXPECT_EQ(CountLines("converting into"), 1);
        EXPECT_EQ(CountLines("not converted again"), 1);
        for (size_t i = 1; i < m_rec.progress.size(); ++i)
            EXPECT_GE(m_rec.progress[i].currentDuration, m_rec.progress[i - 1].currentDuration) << i;

        // The same file under both names: one inode, a plain file, the trim kept.
        const struct stat a = Stat(dir + "/own.mp4"), b = Stat(second);
        EXPECT_TRUE(S_ISREG(b.st_mode));
        EXPECT_EQ(a.st_ino, b.st_ino);
        EXPECT_EQ(Bytes(dir + "/own.mp4"), Bytes(second));
        EXPECT_EQ(CountFrames(second), 25);
        // What was there is as it was.
        if (*c.occupant)
            EXPECT_EQ(Bytes(aside), keep);
        if (std::string(c.occupant) == "file")
            EXPECT_EQ(Bytes(dir + "/Joined.mp4"), keep);
        if (std::string(c.occupant) == "symlink" && !c.overwrite)
            EXPECT_TRUE(QFileInfo(dir + "/Joined.mp4").isSymLink());
        EXPECT_TRUE(Hidden(dir).isEmpty()) << S(Hidden(dir).join(' '));
    }
}

// Where no hard link can be made (another file system), the finished file is copied.
TEST_F(SameContentOutput, CopiedAcrossFileSystems)
{
    const QString dir = FreshDir("same_content_copy");
    QDir().mkpath("/dev/shm");
    const QString other = QString("/dev/shm/qm_same_content_%1").arg(getpid());
    QDir(other).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(other));
    if (Stat(dir).st_dev == Stat(other).st_dev)
        GTEST_SKIP() << "no second file system here";
    Register(dir + "/own.mp4", other + "/Joined.mp4");
    Run();
    const qm::EncoderTermination& t = m_rec.ends[0];
    ASSERT_TRUE(t.finished) << t.exceptionMsg;
    EXPECT_EQ(CountLines("converting into"), 1);
    EXPECT_EQ(CountLines("copied, not converted again"), 1);
    EXPECT_EQ(Bytes(dir + "/own.mp4"), Bytes(other + "/Joined.mp4"));
    EXPECT_FALSE(Bytes(other + "/Joined.mp4").isEmpty());
    EXPECT_TRUE(Hidden(other).isEmpty());
    QDir(other).removeRecursively();
}

// A second name that cannot be written fails the task and leaves no
// temporary file; the first output, complete, stays.
TEST_F(SameContentOutput, SecondNameThatCannotBeWrittenFailsTheTask)
{
    const QString dir = FreshDir("same_content_fails");
    Register(dir + "/own.mp4", dir + "/Joined.mp4", true);
    // A folder with something in it takes the name after registration.
    ASSERT_TRUE(QDir().mkpath(dir + "/Joined.mp4/inside"));
    Run();
    const qm::EncoderTermination& t = m_rec.ends[0];
    EXPECT_FALSE(t.finished);
    EXPECT_TRUE(t.exception);
    EXPECT_NE(t.exceptionMsg.find("Joined.mp4"), std::string::npos) << t.exceptionMsg;
    EXPECT_TRUE(t.outputFiles.empty());
    EXPECT_TRUE(QFileInfo(dir + "/Joined.mp4/inside").isDir());
    EXPECT_TRUE(Hidden(dir).isEmpty()) << S(Hidden(dir).join(' '));
    EXPECT_EQ(CountLines("converting into"), 1);
}

// A long run at 30000/1001 keeps the exact rate: a minute is 1798.2 pictures.
TEST_F(SameContentOutput, NtscRateHoldsOverAMinute)
{
    const QString clip = qmtest::Clip("enc_64x48_60s.mkv", {"-f", "lavfi", "-i", "testsrc=size=64x48:rate=25:duration=60",
                                                            "-c:v", "mpeg4", "-q:v", "5"});
    const QString out = FreshDir("ntsc_minute") + "/minute.mp4";
    std::string err;
    qm::EncoderInput in;
    in.fileName = S(clip);
    ASSERT_EQ(m_enc->AddTask(in, &err), 0) << err;
    qm::EncoderOutput o;
    o.fileName = S(out);
    o.videoCodec = "mpeg4";
    o.frameRate = qm::FrameRate{30000, 1001};
    ASSERT_TRUE(m_enc->SetOutputFile(0, o, &err)) << err;
    Run();
    ASSERT_TRUE(m_rec.ends[0].finished) << m_rec.ends[0].exceptionMsg;
    EXPECT_EQ(ProbeFile(out).rate, "30000/1001");
    const int frames = CountFrames(out);
    EXPECT_TRUE(frames == 1798 || frames == 1799) << frames;
}

} // namespace
