// The run's timing arithmetic, driven by a clock the test sets.
#include "model/RunClock.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr std::int64_t kSec = 1000000; // microseconds

// One thing that happens to the clock at a given time.
struct Step {
    enum Kind { Report, Pause, Resume, End } kind;
    // An absolute reading of the test's clock, not a delay after the previous step. Steps must be
    // listed in time order, or the clock would run backwards.
    std::int64_t atMs;
    // Read for Report and End only; Pause and Resume act on the whole run.
    int task = 0;
    std::int64_t doneUs = 0;
    std::int64_t totalUs = 0;
    // Counted from the start of the task, not since the previous report.
    std::int64_t frames = 0;
    // Counted from 0, while the expected file number counts from 1.
    int file = 0;
};

struct Case {
    const char* name;
    // One entry per task, in microseconds; 0 stands for an unknown length.
    QList<std::int64_t> lengths;
    // 0 when each task is a file of its own. Above 0, one task reads that many files, and the file
    // figures count those instead of tasks.
    int joinedInputs;
    std::vector<Step> steps;
    // May lie well after the last step, which is how the table shows what keeps running and what
    // stands still.
    std::int64_t nowMs; // when the figures are read
    // Expected
    std::int64_t elapsedMs;
    // -1 means that no estimate is given, unlike 0, which means that nothing is left.
    std::int64_t timeLeftMs;
    // The file number stays 0 until the first report comes in.
    int file, files;
    // Figures of the current task, not of the whole run. With 4 s of media done in 2 s by the
    // first task and 3 s in 3 s by the second, the speed is 1.0, not 7/5.
    double fps, realtime;
};

// Gives the frame count a place in the call, so the rows stay short. The values are passed on by
// position, so their order must follow the fields of Step.
Step Rep(std::int64_t at, int task, std::int64_t done, std::int64_t total, std::int64_t frames, int file = 0)
{
    return {Step::Report, at, task, done, total, frames, file};
}

} // namespace

TEST(RunClockTest, FollowsTheRun)
{
    // Time left is the remaining media divided by the speed so far: 2 s done of 10 s in 4 s is
    // 0.5x, so the other 8 s take 16000 ms. It needs both some seconds and some share of the run:
    // 10% after 2 s gives none, nor does 1% after 5 s. With two tasks the whole run counts: 7 s of
    // 8 s done in 5 s leaves 1 s, or 5000 / 7 = 714 ms.
    const std::vector<Case> cases = {
        {"nothing reported yet", {10 * kSec}, 0, {}, 1500, 1500, -1, 0, 1, 0, 0},
        {"first seconds give no estimate", {10 * kSec}, 0, {Rep(2000, 0, 1 * kSec, 10 * kSec, 25)}, 2000, 2000, -1,
         1, 1, 12.5, 0.5},
        {"a few percent after a few seconds give one", {10 * kSec}, 0, {Rep(4000, 0, 2 * kSec, 10 * kSec, 50)}, 4000,
         4000, 16000, 1, 1, 12.5, 0.5},
        {"long run below the steady share", {1000 * kSec}, 0, {Rep(5000, 0, 10 * kSec, 1000 * kSec, 250)}, 5000, 5000,
         -1, 1, 1, 50, 2.0},
        {"a pause stops the time and keeps the speed",
         {10 * kSec},
         0,
         {Rep(4000, 0, 2 * kSec, 10 * kSec, 50), {Step::Pause, 4000}},
         60000,
         4000,
         16000,
         1,
         1,
         12.5,
         0.5},
        {"after the pause the run goes on from where it was",
         {10 * kSec},
         0,
         {Rep(4000, 0, 2 * kSec, 10 * kSec, 50), {Step::Pause, 4000}, {Step::Resume, 60000},
          Rep(62000, 0, 3 * kSec, 10 * kSec, 75)},
         62000,
         6000,
         14000,
         1,
         1,
         12.5,
         0.5},
        {"unknown length: speed but no time left", {0}, 0, {Rep(5000, 0, 5 * kSec, 0, 125)}, 5000, 5000, -1, 1, 1, 25,
         1.0},
        {"the report's own length counts", {0}, 0, {Rep(5000, 0, 5 * kSec, 10 * kSec, 125)}, 5000, 5000, 5000, 1, 1,
         25, 1.0},
        {"a later task of unknown length", {4 * kSec, 0}, 0, {Rep(3000, 0, 3 * kSec, 4 * kSec, 75)}, 3000, 3000, -1, 1,
         2, 25, 1.0},
        {"the last task counts the tasks before it",
         {4 * kSec, 4 * kSec},
         0,
         {Rep(2000, 0, 4 * kSec, 4 * kSec, 100), {Step::End, 2000, 0}, Rep(5000, 1, 3 * kSec, 4 * kSec, 75)},
         5000,
         5000,
         714,
         2,
         2,
         25,
         1.0},
        {"the last task ended: nothing left",
         {4 * kSec, 4 * kSec},
         0,
         {Rep(2000, 0, 4 * kSec, 4 * kSec, 100), {Step::End, 2000, 0}, Rep(5000, 1, 4 * kSec, 4 * kSec, 100),
          {Step::End, 5000, 1}},
         9000,
         9000,
         0,
         2,
         2,
         100.0 / 3,
         4.0 / 3},
        {"a joined run counts its files",
         {9 * kSec},
         3,
         {Rep(3000, 0, 4 * kSec, 9 * kSec, 100, 1)},
         3000,
         3000,
         3750,
         2,
         3,
         100.0 / 3,
         4.0 / 3},
        {"a report past the length stays within it", {2 * kSec}, 0, {Rep(4000, 0, 3 * kSec, 2 * kSec, 50)}, 4000, 4000,
         0, 1, 1, 12.5, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::int64_t now = 0;
        // The clock reads the variable by reference, so assigning to it is all that moves time.
        // The variable is declared first so that it outlives the clock.
        RunClock clock([&now] { return now; });
        clock.start(c.lengths, c.joinedInputs);
        for (const Step& s : c.steps) {
            now = s.atMs;
            switch (s.kind) {
            // The braces are required: without them the later case labels would jump past the
            // initialisation of info, which does not compile.
            case Step::Report: {
                ProgressInfo info;
                info.taskIndex = s.task;
                info.fileIndex = s.file;
                info.currentDuration = s.doneUs;
                info.totalDuration = s.totalUs;
                info.frameNumber = s.frames;
                clock.report(info);
                break;
            }
            case Step::Pause: clock.pause(); break;
            case Step::Resume: clock.resume(); break;
            case Step::End: clock.taskEnded(s.task); break;
            }
        }
        // Set after the steps, because time may pass between the last event and the reading, as in
        // the paused case read at 60000 ms.
        now = c.nowMs;
        const RunTiming t = clock.timing();
        EXPECT_EQ(t.elapsedMs, c.elapsedMs);
        EXPECT_EQ(t.timeLeftMs, c.timeLeftMs);
        EXPECT_EQ(t.file, c.file);
        EXPECT_EQ(t.files, c.files);
        // Compared with a tolerance, since some expected values are thirds, such as 100 frames in
        // 3 s.
        EXPECT_NEAR(t.task.fps, c.fps, 1e-6);
        EXPECT_NEAR(t.task.realtime, c.realtime, 1e-6);
    }
}

TEST(RunClockTest, TaskEndFiguresLeavePausesOut)
{
    std::int64_t now = 0;
    RunClock clock([&now] { return now; });
    clock.start({40 * kSec, 40 * kSec});
    ProgressInfo info;
    info.taskIndex = 0;
    info.currentDuration = 20 * kSec;
    info.totalDuration = 40 * kSec;
    info.frameNumber = 500;
    now = 5000;
    clock.report(info);
    clock.pause();
    // The pause lasts 95 s, far longer than the work, so counting any of it would spoil each
    // figure below.
    now = 100000;
    clock.resume();
    info.currentDuration = 40 * kSec;
    info.frameNumber = 1000;
    now = 105000;
    clock.report(info);
    const TaskTiming first = clock.taskEnded(0);
    // 105 s on the clock less the 95 s pause. The speeds follow from these 10 s: 1000 frames give
    // 100 fps, and 40 s of media give 4x.
    EXPECT_EQ(first.elapsedMs, 10000);
    EXPECT_EQ(first.mediaUs, 40 * kSec);
    EXPECT_DOUBLE_EQ(first.fps, 100);
    EXPECT_DOUBLE_EQ(first.realtime, 4);
    // The second task's time starts where the first one's ended.
    now = 107000;
    // The same info is reused, so the total length of 40 s carries over from the first task.
    info.taskIndex = 1;
    info.currentDuration = 10 * kSec;
    info.frameNumber = 250;
    clock.report(info);
    now = 110000;
    const TaskTiming second = clock.taskEnded(1);
    // From 105000 to 110000 ms; the first report at 107000 does not start the task's time.
    EXPECT_EQ(second.elapsedMs, 5000);
    EXPECT_EQ(clock.timing().elapsedMs, 15000);
    // An index outside the run changes nothing.
    EXPECT_EQ(clock.taskEnded(7).elapsedMs, 0);
}

TEST(RunClockTest, NothingCountsBeforeTheRunStarts)
{
    // Not zero, so that a clock counting from zero instead of from the start call would show up.
    std::int64_t now = 50000;
    RunClock clock([&now] { return now; });
    // A pause and resume before the start must leave nothing behind that would later be taken off
    // the run's time.
    clock.pause();
    now = 90000;
    clock.resume();
    EXPECT_EQ(clock.timing().elapsedMs, 0);
    EXPECT_EQ(clock.timing().file, 0);
    clock.start({kSec});
    now = 91000;
    EXPECT_EQ(clock.timing().elapsedMs, 1000);
}

TEST(RunClockTest, Texts)
{
    TaskTiming t;
    t.elapsedMs = 12000;
    t.fps = 87.2;
    t.realtime = 3.41;
    // The frame rate is shown whole and the speed with one decimal: 87.2 becomes 87 and 3.41
    // becomes 3.4.
    EXPECT_EQ(TaskDoneText("a.avi", t), "Converted \"a.avi\" in 00:00:12 (87 fps, 3.4x realtime)");
    t.fps = 0; // sound only
    EXPECT_EQ(TaskDoneText("a.wav", t), "Converted \"a.wav\" in 00:00:12 (3.4x realtime)");
    // With no speed known either, the whole bracket goes.
    t = TaskTiming();
    EXPECT_EQ(TaskDoneText("b.avi", t), "Converted \"b.avi\" in 00:00:00");
    EXPECT_EQ(FileCountText(2, 5), "File 2 of 5");
    EXPECT_EQ(RunningFilesText({2}, 5), "File 2 of 5");
    EXPECT_EQ(RunningFilesText({2, 3}, 5), "Files 2-3 of 5");
    // Neighbouring numbers are drawn together into a range, while single ones stand alone.
    EXPECT_EQ(RunningFilesText({2, 4, 5, 6, 9}, 12), "Files 2, 4-6, 9 of 12");
    EXPECT_EQ(ElapsedText(3723000), "Elapsed: 01:02:03");
    EXPECT_EQ(TimeLeftText(-1), "Time left: estimating...");
    // Part of a second is rounded up, so 40.2 s shows as 41 and zero appears only when nothing is
    // left.
    EXPECT_EQ(TimeLeftText(40200), "Time left: 00:00:41");
    EXPECT_EQ(TimeLeftText(0), "Time left: 00:00:00");
    EXPECT_EQ(SpeedText(0, 0), "-");
}

TEST(RunClockTest, TasksSideBySide)
{
    std::int64_t now = 0;
    RunClock clock([&now] { return now; });
    clock.start({4 * kSec, 4 * kSec, 4 * kSec});
    // Moves the clock before reporting, so calls must come in time order. Each task is 4 s long,
    // which makes 1 s of media a quarter of a task.
    const auto report = [&](std::int64_t at, int task, std::int64_t done, std::int64_t frames) {
        now = at;
        ProgressInfo info;
        info.taskIndex = task;
        info.currentDuration = done;
        info.totalDuration = 4 * kSec;
        info.frameNumber = frames;
        clock.report(info);
    };
    report(1000, 0, 1 * kSec, 25);
    report(1000, 1, 1 * kSec, 25);
    report(2000, 0, 2 * kSec, 50);
    report(2000, 1, 2 * kSec, 50);
    RunTiming t = clock.timing();
    // Each entry holds the task's index and its latest frame count.
    EXPECT_EQ(t.running, (QList<RunningTask>{{0, 50}, {1, 50}}));
    // The first of the running tasks gives the file number, even though task 1 reported last.
    EXPECT_EQ(t.file, 1);
    // Two halves of three equal tasks: 1 / 3, rounded to 33.
    EXPECT_EQ(t.totalPercent, 33);
    EXPECT_DOUBLE_EQ(t.fps, 25 + 50); // task 1 began with its first report, a second in
    EXPECT_EQ(t.timeLeftMs, -1);

    // The first task ends and the engine starts the third in its place.
    now = 4000;
    clock.report([] {
        ProgressInfo last;
        last.taskIndex = 0;
        last.currentDuration = 4 * kSec;
        last.totalDuration = 4 * kSec;
        last.frameNumber = 100;
        return last;
    }());
    // Must come before the third task's first report, as that task's time is counted from the
    // moment this one ended.
    clock.taskEnded(0);
    report(4500, 1, 3 * kSec, 75);
    report(5000, 2, 1 * kSec, 25);
    t = clock.timing();
    EXPECT_EQ(t.running, (QList<RunningTask>{{1, 75}, {2, 25}}));
    EXPECT_EQ(t.file, 2);
    EXPECT_EQ(t.totalPercent, 67); // (1 + 0.75 + 0.25) of 3
    // Both are measured up to now, 5000 ms: task 1 since its first report at 1000, though it last
    // reported at 4500, and task 2 since 4000, when the place became free.
    EXPECT_DOUBLE_EQ(t.fps, 75.0 / 4 + 25.0 / 1);
    // 4 s of media left; 8 s converted in 5 s.
    EXPECT_EQ(t.timeLeftMs, 2500);

    // A failed task counts as done: nothing of it is left.
    now = 5500;
    // Ended at 3 s of its 4 s, yet it counts in full: (1 + 1 + 0.25) of 3 is 75%.
    clock.taskEnded(1);
    t = clock.timing();
    EXPECT_EQ(t.running, (QList<RunningTask>{{2, 25}}));
    EXPECT_EQ(t.totalPercent, 75);
    // With one task left running, the run's frame rate is that task's own.
    EXPECT_DOUBLE_EQ(t.fps, t.task.fps);
}
