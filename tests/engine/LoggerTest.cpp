/*
 * Checks how text given to FFmpeg's av_log turns into OnLog signals of MediaLogger. Pieces are
 * joined per writing thread until a newline completes a line, which then waits for the event loop
 * or for DeliverPending. It arrives on the user interface thread with the id of the thread that
 * wrote it. The fixture loads the media module once for the suite, and its logger collects the
 * lines of each test in m_lines.
 */
#include <cstdint>

#include "engine/MediaLogger.h"
#include "engine/MediaTexts.h"
#include "platform/Translations.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <mutex>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern "C" {
#include <libavutil/log.h>
}

namespace mt = qm::mediatext;

namespace {

struct Line {
    quint64 threadId;
    int level;
    QString message;
    bool onUiThread;
};

class Logger : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        MediaComponent loader;
        ASSERT_TRUE(loader.LoadAVLib(QStringLiteral(QM_TEST_BIN_DIR "/LibAV"))) << loader.LastErrMsg().toStdString();
    }
    void SetUp() override
    {
        // Must come before the connect below, otherwise left-over lines would be counted in this
        // test.
        MediaLogger::DeliverPending(); // lines of earlier tests
        // The connection has no context object, so the slot runs on whichever thread emits the
        // signal. That is what makes the thread comparison a real check.
        QObject::connect(&m_logger, &MediaLogger::OnLog, [this](quint64 tid, int level, const QString& msg) {
            m_lines.push_back({tid, level, msg, QThread::currentThread() == qApp->thread()});
        });
    }
    // Runs the event loop until `count` lines arrived (bounded).
    void WaitFor(size_t count)
    {
        QElapsedTimer t;
        t.start();
        // Gives up silently after ten seconds, so callers check the number of lines themselves.
        while (m_lines.size() < count && t.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    MediaLogger m_logger;
    std::vector<Line> m_lines;
};

// Eight calls give six lines: the two INFO pieces join into one, VERBOSE and DEBUG are dropped,
// and the FATAL text splits at its inner newline.
TEST_F(Logger, LevelsThresholdAndPieces)
{
    // The kernel's thread id is the number the logger attaches to a line.
    const quint64 me = static_cast<quint64>(::syscall(SYS_gettid));
    av_log(nullptr, AV_LOG_ERROR, "an error %d\n", 7);
    av_log(nullptr, AV_LOG_WARNING, "a warning\n");
    av_log(nullptr, AV_LOG_INFO, "one line ");
    av_log(nullptr, AV_LOG_INFO, "in %s\n", "pieces");
    av_log(nullptr, AV_LOG_VERBOSE, "below the threshold\n");
    av_log(nullptr, AV_LOG_DEBUG, "below the threshold too\n");
    av_log(nullptr, AV_LOG_FATAL, "first\nsecond\n");
    av_log(nullptr, AV_LOG_PANIC, "panic\n");
    EXPECT_TRUE(m_lines.empty()) << "delivered through the event loop, not inside av_log";
    WaitFor(6);
    // One more round lets a surplus line arrive, so that the size check can catch it.
    QCoreApplication::processEvents();
    // The levels are FFmpeg's constants divided by 8, plus 1: AV_LOG_PANIC is 0 and gives 1,
    // AV_LOG_ERROR is 16 and gives 3.
    const std::vector<std::pair<int, QString>> expected{
        {3, "an error 7"}, {4, "a warning"}, {5, "one line in pieces"}, {2, "first"}, {2, "second"}, {1, "panic"}};
    ASSERT_EQ(m_lines.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(m_lines[i].level, expected[i].first) << i;
        EXPECT_EQ(m_lines[i].message, expected[i].second) << i;
        EXPECT_EQ(m_lines[i].threadId, me);
        EXPECT_TRUE(m_lines[i].onUiThread);
    }
}

// The module's own lines reach the events log in the user's language;
// FFmpeg's lines as FFmpeg wrote them.
TEST_F(Logger, TheModulesLinesReadInTheUsersLanguage)
{
    qm::RemoveTranslations();
    qm::InstallTranslations(QLocale(QStringLiteral("de_DE")));
    av_log(nullptr, AV_LOG_INFO, "%s\n", mt::FormatText(mt::kTaskConvertingInto, 2, "/tmp/a.mp4").c_str());
    av_log(nullptr, AV_LOG_WARNING, "Invalid data found when processing input\n");
    // Both lines are received before the language is switched back, so the result does not depend
    // on when the wording is chosen.
    WaitFor(2);
    qm::RemoveTranslations();
    qm::InstallTranslations();
    ASSERT_EQ(m_lines.size(), 2u);
    EXPECT_EQ(m_lines[0].message, QStringLiteral("Aufgabe 2: Umwandlung in \"/tmp/a.mp4\""));
    EXPECT_EQ(m_lines[1].message, QStringLiteral("Invalid data found when processing input"));
}

TEST_F(Logger, ManyThreadsNothingLostOrReordered)
{
    constexpr int kThreads = 4, kPerThread = 300;
    std::mutex order; // fixes one global order of the messages
    int sequence = 0;
    std::vector<quint64> ids(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            // Each thread writes its own element and the vector is not resized, so no lock is
            // needed; the ids are read after the joins.
            ids[static_cast<size_t>(t)] = static_cast<quint64>(::syscall(SYS_gettid));
            for (int i = 0; i < kPerThread; ++i) {
                // Held over both calls, so the sequence numbers follow the order in which lines
                // are completed. Locking each call alone would let another thread finish its line
                // in between.
                std::lock_guard<std::mutex> g(order);
                // One line written in two calls, as FFmpeg's dumps do.
                av_log(nullptr, AV_LOG_INFO, "seq %d ", sequence++);
                av_log(nullptr, AV_LOG_INFO, "thread %d item %d\n", t, i);
            }
        });
    for (auto& th : threads)
        th.join();
    WaitFor(kThreads * kPerThread);
    ASSERT_EQ(m_lines.size(), static_cast<size_t>(kThreads * kPerThread));
    std::vector<int> next(kThreads, 0);
    for (size_t k = 0; k < m_lines.size(); ++k) {
        int seq = -1, t = -1, i = -1;
        ASSERT_EQ(std::sscanf(m_lines[k].message.toLatin1().constData(), "seq %d thread %d item %d", &seq, &t, &i), 3)
            << m_lines[k].message.toStdString();
        // Line k must carry number k, so a line that is lost, doubled or out of place shows here.
        EXPECT_EQ(seq, static_cast<int>(k));
        ASSERT_GE(t, 0);
        ASSERT_LT(t, kThreads);
        EXPECT_EQ(i, next[static_cast<size_t>(t)]++);
        EXPECT_EQ(m_lines[k].threadId, ids[static_cast<size_t>(t)]);
        EXPECT_TRUE(m_lines[k].onUiThread);
    }
}

TEST_F(Logger, PiecesOfDifferentThreadsDoNotMix)
{
    // Thread A starts a line, thread B writes a whole one, A finishes.
    std::mutex m;
    std::condition_variable cv;
    // 0 at the start, 1 once A's first piece is written, 2 once B's whole line is written.
    int step = 0;
    std::thread a([&] {
        av_log(nullptr, AV_LOG_INFO, "A begins ");
        {
            std::unique_lock<std::mutex> l(m);
            step = 1;
            cv.notify_all();
            // Waiting releases the mutex, which lets B take it and write while A's line is still
            // open.
            cv.wait(l, [&] { return step == 2; });
        }
        av_log(nullptr, AV_LOG_INFO, "and ends\n");
    });
    std::thread b([&] {
        std::unique_lock<std::mutex> l(m);
        // The condition is tested before sleeping, so it does not matter if A has already
        // notified.
        cv.wait(l, [&] { return step == 1; });
        av_log(nullptr, AV_LOG_WARNING, "B whole\n");
        step = 2;
        cv.notify_all();
    });
    a.join();
    b.join();
    WaitFor(2);
    ASSERT_EQ(m_lines.size(), 2u);
    // Lines are ordered by their newline, not by their first piece, so B comes first although A
    // began earlier.
    EXPECT_EQ(m_lines[0].message, "B whole");
    EXPECT_EQ(m_lines[1].message, "A begins and ends");
    EXPECT_NE(m_lines[0].threadId, m_lines[1].threadId);
}

TEST_F(Logger, EveryLoggerGetsEachLineAndDeliverPendingFlushes)
{
    MediaLogger second;
    std::vector<QString> got;
    QObject::connect(&second, &MediaLogger::OnLog,
                     [&](quint64, int, const QString& msg) { got.push_back(msg); });
    av_log(nullptr, AV_LOG_INFO, "to both\n");
    // Delivers within the call, so both loggers can be checked at once without running the event
    // loop.
    MediaLogger::DeliverPending();
    ASSERT_EQ(m_lines.size(), 1u);
    EXPECT_EQ(m_lines[0].message, "to both");
    ASSERT_EQ(got.size(), 1u);
    // Nothing is delivered twice by the event loop afterwards.
    QCoreApplication::processEvents();
    EXPECT_EQ(m_lines.size(), 1u);
}

} // namespace
