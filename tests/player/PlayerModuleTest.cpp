// The module's player driven directly, without the program side.
#include "engine/PlayerApi.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Plays a one-second clip through the player interface and checks that it runs to the end in real
// time. Recorder is the listener given to the player: its callbacks store states, position and
// picture count, and the test thread polls them through WaitFor. The state list is under a mutex
// and the other two fields are atomic, so callbacks may come from another thread. The SDL library
// is handed over before Open, and Start follows a successful Open.
struct Recorder : qm::IPlayerListener {
    std::mutex m;
    std::vector<TPlayState> states;
    std::atomic<std::int64_t> lastPosition{-1};
    std::atomic<int> pictures{0};
    void PlayerState(int, TPlayState s) override
    {
        std::lock_guard l(m);
        states.push_back(s);
    }
    void PlayerPosition(int, std::int64_t p) override { lastPosition = p; }
    void PlayerPicture(int, std::int64_t) override { ++pictures; }
    bool Has(TPlayState s)
    {
        std::lock_guard l(m);
        return std::find(states.begin(), states.end(), s) != states.end();
    }
};

template <typename F>
bool WaitFor(F f, int ms = 5000)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        if (f())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // One last look after the deadline, so a condition met during the final sleep still counts.
    return f();
}

QString AvClip()
{
    return qmtest::Clip("player_av_160x120_1s.mkv",
                        {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=1", "-f", "lavfi", "-i",
                         "sine=frequency=440:duration=1", "-c:v", "mpeg4", "-q:v", "3", "-c:a", "mp2", "-shortest"});
}

} // namespace

extern qm::IPlayer* qm_impl_create_player();

TEST(PlayerModule, PlaysToTheEndWithSound)
{
    void* sdl = dlopen(QM_SYSTEM_SDL2, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(sdl, nullptr);
    Recorder rec;
    // Declared after rec and so destroyed before it; the listener pointer stays valid for the
    // player's whole life.
    std::unique_ptr<qm::IPlayer> p(qm_impl_create_player());
    p->SetListener(&rec);
    std::string err;
    ASSERT_TRUE(p->SetSDLLibrary(sdl, &err)) << err;
    qm::PlayerOpenInfo info;
    const int s = p->Open(AvClip().toStdString(), {}, &info, &err);
    ASSERT_GT(s, 0) << err;
    EXPECT_EQ(info.frameWidth, 160);
    EXPECT_NEAR(double(info.duration), 1e6, 1e5);
    const auto t0 = std::chrono::steady_clock::now();
    p->Start(false);
    EXPECT_TRUE(WaitFor([&] { return rec.Has(psEnd); }, 8000));
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    EXPECT_GT(secs, 0.7); // played in real time, not raced through
    // One second at 25 frames per second is about 25 pictures; the bound leaves room for some not
    // being shown.
    EXPECT_GT(rec.pictures.load(), 15);
    EXPECT_GT(rec.lastPosition.load(), 800000);
    p->Stop(true);
}
