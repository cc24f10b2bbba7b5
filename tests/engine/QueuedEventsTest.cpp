// The hand-off of engine-thread events to the owning component's thread.
#include "engine/QueuedEvents.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>

#include <memory>
#include <thread>
#include <vector>

using qm::engine::QueuedEvents;

namespace {

struct Seen {
    int run;
    int thread;
    int index;
    bool onOwnerThread;
};

// Posts `count` events of `run` from each of `threads` threads at once.
void PostFromThreads(const QueuedEvents& events, std::vector<Seen>* seen, int run, int threads, int count)
{
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&events, seen, run, t, count] {
            for (int i = 0; i < count; ++i)
                events.Post(run, [seen, run, t, i] {
                    seen->push_back({run, t, i, QThread::currentThread() == qApp->thread()});
                });
        });
    for (std::thread& w : workers)
        w.join();
}

TEST(QueuedEvents, ArriveInOrderOnTheOwnersThreadAndOnlyForTheCurrentRun)
{
    QObject owner;
    int current = 1;
    QueuedEvents events(&owner, &current);
    std::vector<Seen> seen;

    PostFromThreads(events, &seen, 1, 3, 200);
    EXPECT_TRUE(seen.empty()); // nothing runs before the owner's thread turns to its events
    QCoreApplication::processEvents();
    ASSERT_EQ(seen.size(), 600u);
    std::vector<int> next(3, 0);
    for (const Seen& s : seen) {
        EXPECT_TRUE(s.onOwnerThread);
        EXPECT_EQ(s.run, 1);
        EXPECT_EQ(s.index, next[s.thread]++) << "thread " << s.thread; // each thread's events keep their order
    }

    // Run 1 is replaced while its late events are still queued: they are dropped.
    seen.clear();
    PostFromThreads(events, &seen, 1, 2, 50);
    current = 2;
    PostFromThreads(events, &seen, 2, 1, 50);
    QCoreApplication::processEvents();
    ASSERT_EQ(seen.size(), 50u);
    for (const Seen& s : seen)
        EXPECT_EQ(s.run, 2);

    // Stopped: no run is current, so nothing of run 2 gets through.
    seen.clear();
    PostFromThreads(events, &seen, 2, 1, 10);
    current = 0;
    QCoreApplication::processEvents();
    EXPECT_TRUE(seen.empty());
}

TEST(QueuedEvents, NoneArrivesOnceTheOwnerIsGone)
{
    int delivered = 0;
    int current = 1;
    auto owner = std::make_unique<QObject>();
    QueuedEvents events(owner.get(), &current);
    std::thread worker([&] {
        for (int i = 0; i < 20; ++i)
            events.Post(1, [&delivered] { ++delivered; });
    });
    worker.join();
    owner.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(delivered, 0);
}

} // namespace
