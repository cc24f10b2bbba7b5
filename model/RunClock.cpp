#include "model/RunClock.h"

#include "platform/Common.h"
#include "platform/Translations.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <algorithm>
#include <cmath>

namespace {
struct ClockText {
    Q_DECLARE_TR_FUNCTIONS(RunClock)
};
} // namespace

namespace {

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

RunClock::RunClock(Now now) : FNow(now ? std::move(now) : Now(SteadyNow)) {}

void RunClock::start(const QList<std::int64_t>& taskLengths, int joinedInputs)
{
    FStartedAt = FNow();
    FPausedAt = -1;
    FPausedTotal = 0;
    FLengths = taskLengths;
    const qsizetype n = taskLengths.size();
    FDoneUs = QList<std::int64_t>(n, 0);
    FFrames = QList<std::int64_t>(n, 0);
    FTaskStart = QList<std::int64_t>(n, -1);
    FTaskEnd = QList<std::int64_t>(n, -1);
    FJoinedInputs = std::max(joinedInputs, 0);
    FCurrentTask = -1;
    FCurrentFile = -1;
    if (n > 0)
        FTaskStart[0] = 0;
}

std::int64_t RunClock::activeMs() const
{
    if (FStartedAt < 0)
        return 0; // no run yet
    const std::int64_t now = FPausedAt >= 0 ? FPausedAt : FNow();
    return std::max<std::int64_t>(0, now - FStartedAt - FPausedTotal);
}

void RunClock::pause()
{
    if (FPausedAt < 0 && FStartedAt >= 0)
        FPausedAt = FNow();
}

void RunClock::resume()
{
    if (FPausedAt < 0)
        return;
    FPausedTotal += std::max<std::int64_t>(0, FNow() - FPausedAt);
    FPausedAt = -1;
}

void RunClock::report(const ProgressInfo& info)
{
    const int t = info.TaskIndex;
    if (t < 0 || t >= FLengths.size())
        return;
    if (FTaskStart[t] < 0)
        FTaskStart[t] = activeMs();
    FCurrentTask = std::max(FCurrentTask, t);
    if (info.TotalDuration > 0)
        FLengths[t] = info.TotalDuration;
    std::int64_t done = std::max<std::int64_t>(0, info.CurrentDuration);
    if (FLengths[t] > 0)
        done = std::min(done, FLengths[t]);
    FDoneUs[t] = done;
    FFrames[t] = std::max<std::int64_t>(0, info.FrameNumber);
    FCurrentFile = info.FileIndex;
}

TaskTiming RunClock::taskFigures(int task, std::int64_t endMs) const
{
    TaskTiming f;
    if (task < 0 || task >= FLengths.size())
        return f;
    const std::int64_t begun = FTaskStart[task] >= 0 ? FTaskStart[task] : endMs;
    f.ElapsedMs = std::max<std::int64_t>(0, endMs - begun);
    f.Frames = FFrames[task];
    f.MediaUs = FDoneUs[task];
    if (f.ElapsedMs > 0) {
        f.Fps = static_cast<double>(f.Frames) * 1000.0 / static_cast<double>(f.ElapsedMs);
        f.Realtime = static_cast<double>(f.MediaUs) / 1000.0 / static_cast<double>(f.ElapsedMs);
    }
    return f;
}

TaskTiming RunClock::taskEnded(int taskIndex)
{
    if (taskIndex < 0 || taskIndex >= FLengths.size())
        return TaskTiming();
    if (FTaskEnd[taskIndex] < 0)
        FTaskEnd[taskIndex] = activeMs();
    if (FTaskStart[taskIndex] < 0)
        FTaskStart[taskIndex] = FTaskEnd[taskIndex];
    // The engine starts the next task not begun now, whenever its first report comes.
    for (qsizetype next = 0; next < FTaskStart.size(); ++next)
        if (FTaskStart[next] < 0) {
            FTaskStart[next] = FTaskEnd[taskIndex];
            break;
        }
    FCurrentTask = std::max(FCurrentTask, taskIndex);
    return taskFigures(taskIndex, FTaskEnd[taskIndex]);
}

std::int64_t RunClock::lengthOf(int task) const { return FLengths.value(task, 0); }

RunTiming RunClock::timing() const
{
    RunTiming r;
    const std::int64_t now = activeMs();
    r.ElapsedMs = now;
    const int tasks = static_cast<int>(FLengths.size());
    // Running: begun and not ended, once it or a later task has reported.
    for (int t = 0; t < tasks; ++t)
        if (FTaskEnd[t] < 0 && FTaskStart[t] >= 0 && t <= FCurrentTask) {
            RunningTask running;
            running.Index = t;
            if (lengthOf(t) > 0)
                running.Percent = static_cast<int>(FDoneUs[t] * 100 / lengthOf(t));
            r.Running << running;
        }
    const int current = r.Running.isEmpty() ? FCurrentTask : r.Running.first().Index;
    if (FJoinedInputs > 0) {
        r.Files = FJoinedInputs;
        r.File = FCurrentFile >= 0 ? std::min(FCurrentFile + 1, FJoinedInputs) : 0;
    } else {
        r.Files = tasks;
        r.File = current >= 0 ? std::min(current + 1, tasks) : 0;
    }
    // Each ended task counts whole (failed ones too: nothing of them is left to do).
    double share = 0;
    for (int t = 0; t < tasks; ++t) {
        if (FTaskEnd[t] >= 0)
            share += 1;
        else if (lengthOf(t) > 0)
            share += static_cast<double>(FDoneUs[t]) / static_cast<double>(lengthOf(t));
    }
    if (tasks > 0)
        r.TotalPercent = static_cast<int>(std::clamp(std::nearbyint(share * 100.0 / tasks), 0.0, 100.0));
    if (current < 0)
        return r;
    r.Task = taskFigures(current, FTaskEnd[current] >= 0 ? FTaskEnd[current] : now);
    if (r.Running.size() <= 1) {
        r.Fps = r.Task.Fps;
        r.Realtime = r.Task.Realtime;
    } else {
        for (const RunningTask& running : r.Running) {
            const TaskTiming f = taskFigures(running.Index, now);
            r.Fps += f.Fps;
            r.Realtime += f.Realtime;
        }
    }

    // Media still to convert: the rest of every task not ended.
    std::int64_t remaining = 0;
    bool known = true;
    for (int t = 0; t < tasks && known; ++t) {
        if (FTaskEnd[t] >= 0)
            continue;
        const std::int64_t length = lengthOf(t);
        if (length <= 0)
            known = false;
        else
            remaining += length - FDoneUs[t];
    }
    std::int64_t done = 0;
    for (std::int64_t d : FDoneUs)
        done += d;
    if (!known || done <= 0 || now < kSteadyMs)
        return r;
    if (static_cast<double>(done) / static_cast<double>(done + remaining) < kSteadyShare)
        return r;
    r.TimeLeftMs = static_cast<std::int64_t>(static_cast<double>(remaining) * static_cast<double>(now) /
                                             static_cast<double>(done));
    return r;
}

QString FileCountText(int file, int files) { return ClockText::tr("File %1 of %2").arg(file).arg(files); }

QString FileRangesText(const QList<int>& files)
{
    QStringList parts;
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
    QString text = ClockText::tr("Converted \"%1\" in %2").arg(name, FormatDuration(t.ElapsedMs * 1000));
    const QString speed = SpeedText(t.Fps, t.Realtime);
    if (speed != QLatin1String("-"))
        text += QStringLiteral(" (%1)").arg(speed);
    return text;
}
