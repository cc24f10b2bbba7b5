/*
 * Turns progress reports into run figures by keeping a few clock marks and lists with one entry
 * per task. Starting a run sizes the lists, each report stores its task's latest figures, ending a
 * task closes it and begins the next, and timing() works its answer out afresh without changing
 * that state. Task times are marks on the run's active time, which leaves pauses out, so no task
 * needs a correction of its own. The functions at the end put the figures into translated words.
 */
#include "model/RunClock.h"

#include "platform/Common.h"
#include "platform/Translations.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <algorithm>
#include <cmath>

namespace {
// Free functions have no tr() of their own; this lends them one under the context "RunClock".
struct ClockText {
    Q_DECLARE_TR_FUNCTIONS(RunClock)
};
} // namespace

namespace {

// Counts from the first call, so a start time of 0 is possible; a run not started is therefore
// marked with -1, not 0.
std::int64_t SteadyNow()
{
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer.elapsed();
}

} // namespace

RunClock::RunClock(Now now) : m_now(now ? std::move(now) : Now(SteadyNow)) {}

void RunClock::start(const QList<std::int64_t>& taskLengths, int joinedInputs)
{
    m_startedAt = m_now();
    m_pausedAt = -1;
    m_pausedTotal = 0;
    m_lengths = taskLengths;
    const qsizetype n = taskLengths.size();
    m_doneUs = QList<std::int64_t>(n, 0);
    m_frames = QList<std::int64_t>(n, 0);
    m_taskStart = QList<std::int64_t>(n, -1);
    m_taskEnd = QList<std::int64_t>(n, -1);
    m_joinedInputs = std::max(joinedInputs, 0);
    m_currentTask = -1;
    m_currentFile = -1;
    // The first task counts from the run's start, so work before its first report is part of its
    // time.
    if (n > 0)
        m_taskStart[0] = 0;
}

// With a start at 1000, a pause from 4000 to 6000 and the clock at 9000, the result is 9000 - 1000
// - 2000 = 6000 ms. During that pause it stands still at 3000.
std::int64_t RunClock::activeMs() const
{
    if (m_startedAt < 0)
        return 0; // no run yet
    const std::int64_t now = m_pausedAt >= 0 ? m_pausedAt : m_now();
    return std::max<std::int64_t>(0, now - m_startedAt - m_pausedTotal);
}

void RunClock::pause()
{
    // A second pause in a row keeps the first mark, so the time between the two still counts as
    // paused.
    if (m_pausedAt < 0 && m_startedAt >= 0)
        m_pausedAt = m_now();
}

void RunClock::resume()
{
    if (m_pausedAt < 0)
        return;
    m_pausedTotal += std::max<std::int64_t>(0, m_now() - m_pausedAt);
    m_pausedAt = -1;
}

void RunClock::report(const ProgressInfo& info)
{
    const int t = info.taskIndex;
    if (t < 0 || t >= m_lengths.size())
        return;
    if (m_taskStart[t] < 0)
        m_taskStart[t] = activeMs();
    // Tasks running side by side report in turns; the highest index seen must not fall back.
    m_currentTask = std::max(m_currentTask, t);
    if (info.totalDuration > 0)
        m_lengths[t] = info.totalDuration;
    // Never negative, and capped at the length when that is known, so a task cannot pass 100
    // percent or leave a negative rest.
    std::int64_t done = std::max<std::int64_t>(0, info.currentDuration);
    if (m_lengths[t] > 0)
        done = std::min(done, m_lengths[t]);
    m_doneUs[t] = done;
    m_frames[t] = std::max<std::int64_t>(0, info.frameNumber);
    m_currentFile = info.fileIndex;
}

TaskTiming RunClock::taskFigures(int task, std::int64_t endMs) const
{
    TaskTiming f;
    if (task < 0 || task >= m_lengths.size())
        return f;
    // A task not begun is taken to begin at endMs, which gives no elapsed time and leaves both
    // speeds 0.
    const std::int64_t begun = m_taskStart[task] >= 0 ? m_taskStart[task] : endMs;
    f.elapsedMs = std::max<std::int64_t>(0, endMs - begun);
    f.frames = m_frames[task];
    f.mediaUs = m_doneUs[task];
    // 240 frames and 24 s of media in 8000 ms give 30 fps and 3.0x realtime.
    if (f.elapsedMs > 0) {
        f.fps = static_cast<double>(f.frames) * 1000.0 / static_cast<double>(f.elapsedMs);
        f.realtime = static_cast<double>(f.mediaUs) / 1000.0 / static_cast<double>(f.elapsedMs);
    }
    return f;
}

TaskTiming RunClock::taskEnded(int taskIndex)
{
    if (taskIndex < 0 || taskIndex >= m_lengths.size())
        return TaskTiming();
    // The first end mark stands if the same task is closed again.
    if (m_taskEnd[taskIndex] < 0)
        m_taskEnd[taskIndex] = activeMs();
    if (m_taskStart[taskIndex] < 0)
        m_taskStart[taskIndex] = m_taskEnd[taskIndex];
    // The engine starts the next task not begun now, whenever its first report comes.
    for (qsizetype next = 0; next < m_taskStart.size(); ++next)
        if (m_taskStart[next] < 0) {
            m_taskStart[next] = m_taskEnd[taskIndex];
            break;
        }
    m_currentTask = std::max(m_currentTask, taskIndex);
    return taskFigures(taskIndex, m_taskEnd[taskIndex]);
}

std::int64_t RunClock::lengthOf(int task) const { return m_lengths.value(task, 0); }

RunTiming RunClock::timing() const
{
    RunTiming r;
    const std::int64_t now = activeMs();
    r.elapsedMs = now;
    const int tasks = static_cast<int>(m_lengths.size());
    // Running: begun and not ended, once it or a later task has reported.
    for (int t = 0; t < tasks; ++t)
        if (m_taskEnd[t] < 0 && m_taskStart[t] >= 0 && t <= m_currentTask) {
            RunningTask running;
            running.index = t;
            if (lengthOf(t) > 0)
                running.percent = static_cast<int>(m_doneUs[t] * 100 / lengthOf(t));
            r.running << running;
        }
    const int current = r.running.isEmpty() ? m_currentTask : r.running.first().index;
    if (m_joinedInputs > 0) {
        r.files = m_joinedInputs;
        r.file = m_currentFile >= 0 ? std::min(m_currentFile + 1, m_joinedInputs) : 0;
    } else {
        r.files = tasks;
        r.file = current >= 0 ? std::min(current + 1, tasks) : 0;
    }
    // Each ended task counts whole (failed ones too: nothing of them is left to do).
    double share = 0;
    for (int t = 0; t < tasks; ++t) {
        if (m_taskEnd[t] >= 0)
            share += 1;
        else if (lengthOf(t) > 0)
            share += static_cast<double>(m_doneUs[t]) / static_cast<double>(lengthOf(t));
    }
    // With four tasks, one ended and one half done, share is 1.5 and the result 37.5, rounded to
    // 38.
    if (tasks > 0)
        r.totalPercent = static_cast<int>(std::clamp(std::nearbyint(share * 100.0 / tasks), 0.0, 100.0));
    if (current < 0)
        return r;
    r.task = taskFigures(current, m_taskEnd[current] >= 0 ? m_taskEnd[current] : now);
    // With no task running, r.task holds the last task's figures up to its end, so the speed shown
    // does not sink afterwards.
    if (r.running.size() <= 1) {
        r.fps = r.task.fps;
        r.realtime = r.task.realtime;
    } else {
        for (const RunningTask& running : r.running) {
            const TaskTiming f = taskFigures(running.index, now);
            r.fps += f.fps;
            r.realtime += f.realtime;
        }
    }

    // Media still to convert: the rest of every task not ended.
    std::int64_t remaining = 0;
    // One open task of unknown length makes the whole remainder unknown, and the time left stays
    // -1.
    bool known = true;
    for (int t = 0; t < tasks && known; ++t) {
        if (m_taskEnd[t] >= 0)
            continue;
        const std::int64_t length = lengthOf(t);
        if (length <= 0)
            known = false;
        else
            remaining += length - m_doneUs[t];
    }
    std::int64_t done = 0;
    for (std::int64_t d : m_doneUs)
        done += d;
    if (!known || done <= 0 || now < kSteadyMs)
        return r;
    if (static_cast<double>(done) / static_cast<double>(done + remaining) < kSteadyShare)
        return r;
    // The rest is taken to convert at the run's average pace: 60 s of media done in 20 s with 90 s
    // remaining gives 30 s.
    r.timeLeftMs = static_cast<std::int64_t>(static_cast<double>(remaining) * static_cast<double>(now) /
                                             static_cast<double>(done));
    return r;
}

QString FileCountText(int file, int files) { return ClockText::tr("File %1 of %2").arg(file).arg(files); }

QString FileRangesText(const QList<int>& files)
{
    QStringList parts;
    // Each pass takes the longest stretch of consecutive numbers from i on, so 2, 3, 5 becomes
    // "2-3, 5".
    for (qsizetype i = 0; i < files.size();) {
        qsizetype j = i;
        while (j + 1 < files.size() && files[j + 1] == files[j] + 1)
            ++j;
        parts << (j == i ? QString::number(files[i]) : QStringLiteral("%1-%2").arg(files[i]).arg(files[j]));
        i = j + 1;
    }
    return parts.join(QStringLiteral(", "));
}

QString RunningFilesText(const QList<int>& files, int filesTotal)
{
    // An empty list reads as file 1.
    if (files.size() <= 1)
        return FileCountText(files.value(0, 1), filesTotal);
    return ClockText::tr("Files %1 of %2").arg(FileRangesText(files)).arg(filesTotal);
}

QString ElapsedText(std::int64_t ms) { return ClockText::tr("Elapsed: %1").arg(FormatDuration(ms * 1000)); }

QString TimeLeftText(std::int64_t ms)
{
    if (ms < 0)
        return ClockText::tr("Time left: estimating...");
    // Rounded up: "00:00:00" only when nothing is left.
    return ClockText::tr("Time left: %1").arg(FormatDuration((ms + 999) / 1000 * 1000000));
}

QString SpeedText(double fps, double realtime)
{
    QStringList parts;
    if (fps > 0)
        parts << ClockText::tr("%1 fps").arg(qm::ShownLocale().toString(fps, 'f', 0));
    if (realtime > 0)
        parts << ClockText::tr("%1x realtime").arg(qm::ShownLocale().toString(realtime, 'f', 1));
    return parts.isEmpty() ? QStringLiteral("-") : parts.join(QStringLiteral(", "));
}

QString TaskDoneText(const QString& name, const TaskTiming& t)
{
    // Both values go into one arg() call, so a "%2" inside a file name is not taken for a place
    // marker.
    QString text = ClockText::tr("Converted \"%1\" in %2").arg(name, FormatDuration(t.elapsedMs * 1000));
    const QString speed = SpeedText(t.fps, t.realtime);
    if (speed != QLatin1String("-"))
        text += QStringLiteral(" (%1)").arg(speed);
    return text;
}
