#pragma once
// The timing of a conversion run from its progress reports: time spent (pauses
// left out), speed in frames per second and media seconds per wall second, the
// time left, and which file of how many is being converted. The clock is given
// so that tests set the time instead of waiting for it.

#include "engine/EncoderOptions.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <functional>

// Figures of one task: what it converted and how long it took.
struct TaskTiming {
    std::int64_t elapsedMs = 0; // without pauses
    std::int64_t frames = 0;
    std::int64_t mediaUs = 0;   // media converted
    double fps = 0;             // 0 when unknown (no time yet, or no pictures)
    double realtime = 0;        // media seconds per wall second; 0 when unknown
};

// A task that has begun and not ended.
struct RunningTask {
    int index = 0;    // 0-based task index
    int percent = -1; // of its length; -1 when its length is unknown
    bool operator==(const RunningTask& o) const { return index == o.index && percent == o.percent; }
};

struct RunTiming {
    std::int64_t elapsedMs = 0; // the run's time without pauses
    std::int64_t timeLeftMs = -1; // -1: not known yet (too early, or a length unknown)
    int file = 0;               // 1-based, the first running task (or the last begun); 0 before the first report
    int files = 0;
    TaskTiming task;            // the task File names, so far
    // Every task running now, in task order (a joined run: its one task).
    QList<RunningTask> running;
    // The run's speed: the sum over the running tasks (the last task's once none runs).
    double fps = 0;
    double realtime = 0;
    // The whole run's share done, 0..100: ended tasks count whole, running
    // ones by their share of their length.
    int totalPercent = 0;
};

class RunClock {
public:
    // Milliseconds of a steady clock; empty: the system's monotonic clock.
    using Now = std::function<std::int64_t()>;
    explicit RunClock(Now now = Now());

    // A new run of one task per entry of taskLengths (microseconds; 0 or less
    // when unknown; a report's own length replaces it). joinedInputs above 0:
    // a single task joining that many files, counted by the file being read.
    // Tasks may run side by side: each begins with its first report, or when
    // a task before it ends (the engine starts the next one then).
    void start(const QList<std::int64_t>& taskLengths, int joinedInputs = 0);
    void report(const ProgressInfo& info);
    // Time while paused counts nowhere: neither as run time nor as speed.
    void pause();
    void resume();
    bool paused() const { return m_pausedAt >= 0; }
    // Closes the task; the figures for the events log.
    TaskTiming taskEnded(int taskIndex);

    RunTiming timing() const;

    // Run time before a time left is shown, and the share of the run's media
    // that must be done: early speeds swing too much to be believed.
    static constexpr std::int64_t kSteadyMs = 3000;
    static constexpr double kSteadyShare = 0.03;

private:
    std::int64_t activeMs() const;
    std::int64_t lengthOf(int task) const;
    TaskTiming taskFigures(int task, std::int64_t endMs) const;

    Now m_now;
    std::int64_t m_startedAt = -1; // -1: not started
    std::int64_t m_pausedAt = -1;
    std::int64_t m_pausedTotal = 0;
    QList<std::int64_t> m_lengths;   // per task, known lengths
    QList<std::int64_t> m_doneUs;    // per task, media converted (last report)
    QList<std::int64_t> m_frames;    // per task, frames written (last report)
    QList<std::int64_t> m_taskStart; // per task, active ms when it began; -1 not begun
    QList<std::int64_t> m_taskEnd;   // per task, active ms when it ended; -1 not ended
    int m_joinedInputs = 0;
    int m_currentTask = -1;
    int m_currentFile = -1;
};

// "File 2 of 5"
QString FileCountText(int file, int files);
// The running tasks (1-based numbers, ascending) of a run of `files`: "File 2
// of 5" for one, "Files 2-3 of 5" for a range, "Files 2, 4-5 of 9" otherwise.
QString RunningFilesText(const QList<int>& files, int filesTotal);
// The numbers of RunningFilesText alone: "2-3, 5".
QString FileRangesText(const QList<int>& files);
// "Elapsed: 00:01:05"
QString ElapsedText(std::int64_t ms);
// "Time left: 00:00:40", or "Time left: estimating..." when not known
QString TimeLeftText(std::int64_t ms);
// "87 fps, 3.4x realtime"; either part left out when unknown, "-" for neither
QString SpeedText(double fps, double realtime);
// "Converted "a.avi" in 00:00:12 (87 fps, 3.4x realtime)"
QString TaskDoneText(const QString& name, const TaskTiming& t);
