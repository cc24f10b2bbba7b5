/*
 * Carries one conversion run from its jobs to its end summary. The expected order is setAside(),
 * registerTasks() (or plan() for tasks registered elsewhere), begin(), then report() and
 * taskEnded() as the engine's events arrive, and finish() or cancel(). An engine event finds its
 * task by position in m_tasks, and a task finds its jobs by id, so edits to the job list do not
 * disturb the run. m_failedNames holds the failures found at Start first and task failures after
 * them; m_failedAtStart marks the border and lets a new begin() drop only the latter.
 */
#include "model/ConversionRun.h"

#include "model/JobList.h"
#include "model/StartChecks.h"
#include "model/TaskBuilder.h"
#include "engine/FileNames.h"
#include "engine/MediaEncoder.h"
#include "platform/Common.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>

namespace {
// Gives the free functions below a tr() in the ConversionRun translation context, since they
// belong to no class that has one.
struct RunText {
    Q_DECLARE_TR_FUNCTIONS(ConversionRun)
};
} // namespace

QString ExpectedOutputPath(const QString& planned, const QStringList& taken)
{
    // The symlink test is needed besides exists(), which follows links and gives false for one
    // whose target is gone, although the name is occupied.
    auto free = [&](const QString& path) { return !taken.contains(path) && !QFileInfo::exists(path) &&
                                                  !QFileInfo(path).isSymLink(); };
    if (planned.isEmpty() || free(planned))
        return planned;
    // Without a slash lastIndexOf gives -1, so the folder is empty and the base is the whole text.
    // The dot is sought in the base only, so a dot in a folder name does not count.
    // "/out/clip.mp4" splits into "/out/", "clip" and ".mp4", and the first candidate is
    // "/out/clip (2).mp4"; for ".mp4" the stem is empty and the candidate is "(2).mp4".
    const int slash = static_cast<int>(planned.lastIndexOf(QLatin1Char('/')));
    const QString folder = planned.left(slash + 1);
    const QString base = planned.mid(slash + 1);
    const int dot = static_cast<int>(base.lastIndexOf(QLatin1Char('.')));
    const QString stem = dot < 0 ? base : base.left(dot);
    const QString ext = dot < 0 ? QString() : base.mid(dot);
    // Past this many the engine's own choice is as good a guess as any.
    for (int n = 2; n < 10000; ++n) {
        const QString number = QStringLiteral("(%1)").arg(n);
        const QString path = folder + (stem.isEmpty() ? number : stem + QLatin1Char(' ') + number) + ext;
        if (free(path))
            return path;
    }
    return planned;
}

QString RunEndText(const QStringList& failedNames, int fileCount)
{
    if (failedNames.isEmpty())
        return RunText::tr("Conversion successfully done.");
    // With seven failures the first five are listed, followed by "and 2 more".
    constexpr int kNamesShown = 5;
    QStringList shown;
    for (int i = 0; i < failedNames.size() && i < kNamesShown; ++i)
        shown << ElideMiddle(failedNames[i], 80);
    QString names = shown.join(QStringLiteral(", "));
    // Both texts go into one arg() call, so a "%2" inside a file name is not taken for a place to
    // fill. The names are likewise filled in last in the final message below.
    if (failedNames.size() > kNamesShown)
        names = RunText::tr("%1 and %2 more").arg(names, QString::number(failedNames.size() - kNamesShown));
    if (fileCount <= 1)
        return RunText::tr("Conversion failed: %1 was not converted.").arg(names);
    return RunText::tr("Conversion finished: %1 of %2 files failed (%3).")
        .arg(failedNames.size())
        .arg(std::max<int>(fileCount, static_cast<int>(failedNames.size())))
        .arg(names);
}

QString RunNotificationSummary(int failedTasks)
{
    return failedTasks > 0 ? RunText::tr("Conversion finished with errors") : RunText::tr("Conversion finished");
}

QString RunNotificationBody(int convertedTasks, int failedTasks)
{
    const int converted = std::max(convertedTasks, 0);
    // tr() fills %n and picks the plural form from the converted count; %1 remains for arg().
    if (failedTasks > 0)
        return RunText::tr("%n file(s) converted, %1 failed.", nullptr, converted).arg(failedTasks);
    return RunText::tr("%n file(s) converted.", nullptr, converted);
}

ConversionRun::ConversionRun(JobList* jobs) : m_jobs(jobs) {}

QList<Job> ConversionRun::setAside(const QList<Job>& jobs)
{
    // Clears the previous run first, because the loop below appends to the failure lists.
    plan({});
    QList<Job> startable;
    for (const Job& job : jobs) {
        const QString problem = JobStartProblem(job);
        if (problem.isEmpty()) {
            startable << job;
            continue;
        }
        m_failedNames << DisplayFileName(job.sourceTitleExt);
        m_failedReasons << problem;
        // A temporary task holding just the job's id is enough here, as setJobsStatus() reads
        // nothing else from it.
        setJobsStatus(RunTask{RunTaskPlan{{}, {}, 0, {job.id}, {}}}, JobStatus::Failed, problem);
    }
    m_failedAtStart = static_cast<int>(m_failedNames.size());
    return startable;
}

bool ConversionRun::registerTasks(MediaEncoder& encoder, const QList<Job>& jobs, const QList<Profile>& profiles,
                                  const QString& outputFolder, bool merge, int chosenJob, bool overwrite,
                                  const Reporter& reporter)
{
    // Copies are kept because the plan() call below resets the run before registration. If
    // registration then fails, the run has no tasks but still knows the files set aside.
    const QStringList failedAtStart = m_failedNames.mid(0, m_failedAtStart);
    const QStringList reasons = m_failedReasons;
    plan({}, failedAtStart, reasons);
    RegisteredRun registered;
    if (!RegisterConversionTasks(encoder, jobs, profiles, outputFolder, merge, chosenJob, overwrite, reporter,
                                 registered))
        return false;
    // The names the run goes by are taken now: the list may change while it runs.
    const bool joinedRun = merge && jobs.size() >= 2;
    QStringList sources, inputs;
    QList<std::uint64_t> ids;
    for (const Job& job : jobs) {
        sources << DisplayFileName(job.sourceTitleExt);
        inputs << job.source;
        ids << job.id;
    }
    QList<RunTaskPlan> tasks;
    // A joined run gives every source, id and input to its task. Otherwise output list t belongs
    // to job t, so the jobs must be passed in the order the tasks were registered; value() gives a
    // default where there is no such job.
    for (int t = 0; t < registered.taskOutputPaths.size(); ++t) {
        if (joinedRun)
            tasks << RunTaskPlan{sources, registered.taskOutputPaths[t], 0, ids, inputs};
        else
            tasks << RunTaskPlan{{sources.value(t)}, registered.taskOutputPaths[t], jobs.value(t).trimmedLength,
                                 {ids.value(t)}, {inputs.value(t)}};
    }
    plan(tasks, failedAtStart, reasons);
    // Must come after plan(), which clears the joined output and with it joined().
    if (joinedRun) {
        m_joinedOutput = registered.outputPaths.value(0);
        m_joinedInputs = static_cast<int>(jobs.size());
    }
    m_notes = registered.notes;
    return true;
}

void ConversionRun::plan(const QList<RunTaskPlan>& tasks, const QStringList& failedAtStart,
                         const QStringList& failedReasons)
{
    m_tasks.clear();
    QStringList expected;
    for (const RunTaskPlan& p : tasks) {
        RunTask task;
        task.plan = p;
        // Each guess sees the earlier ones: two tasks both planning a free "a.mp4" expect "a.mp4"
        // and "a (2).mp4".
        task.expected = ExpectedOutputPath(p.outputs.value(0), expected);
        expected << task.expected;
        m_tasks << task;
    }
    m_joinedOutput.clear();
    m_joinedInputs = 0;
    m_engineTasks = 0;
    m_notes.clear();
    m_failedNames = failedAtStart;
    m_failedReasons = failedReasons;
    m_failedAtStart = static_cast<int>(failedAtStart.size());
    m_finished = false;
    m_cancelled = false;
}

void ConversionRun::begin(int engineTasks)
{
    m_engineTasks = engineTasks;
    // Blank tasks fill the gap so that every engine index below engineTasks has a record; they
    // have no jobs, names or outputs.
    while (m_tasks.size() < engineTasks)
        m_tasks << RunTask();
    QList<std::int64_t> lengths;
    for (RunTask& task : m_tasks) {
        task.outcome = TaskOutcome::Pending;
        task.begun = false;
        task.written.clear();
        task.nameNotes.clear();
        task.failureText.clear();
        task.timing = TaskTiming();
        lengths << task.plan.length;
        setJobsStatus(task, JobStatus::Waiting);
    }
    // The failures found at Start stay this run's.
    m_failedNames = m_failedNames.mid(0, m_failedAtStart);
    m_finished = false;
    m_cancelled = false;
    m_clock.start(lengths, m_joinedInputs);
}

void ConversionRun::report(const ProgressInfo& info)
{
    // The clock gets every report, even one whose index names no task.
    m_clock.report(info);
    if (info.taskIndex < 0 || info.taskIndex >= taskCount())
        return;
    RunTask& task = m_tasks[info.taskIndex];
    // The status is set on the first report only, and a task already ended or cancelled is not
    // turned back to converting by a late one.
    if (!task.begun && task.outcome == TaskOutcome::Pending) {
        task.begun = true;
        setJobsStatus(task, JobStatus::Converting);
    }
}

// The returned pointer leads into m_tasks, so it must not be kept past the next plan() or begin().
const RunTask* ConversionRun::taskEnded(const TerminateInfo& info)
{
    if (info.taskIndex < 0 || info.taskIndex >= taskCount())
        return nullptr;
    RunTask& task = m_tasks[info.taskIndex];
    task.timing = m_clock.taskEnded(info.taskIndex);
    const QStringList& planned = task.plan.outputs;
    // The engine says where it wrote: a file already at a planned name is kept.
    task.written.clear();
    for (int k = 0; k < planned.size(); ++k) {
        // A report of the first output alone names it in outputFile.
        const QString reported = k < info.outputFiles.size() ? info.outputFiles[k]
                                 : k == 0                    ? info.outputFile
                                                             : QString();
        task.written << (reported.isEmpty() ? planned[k] : reported);
    }
    // True for a task with no planned outputs, such as the blank ones from begin(); the engine's
    // flags alone then decide the outcome.
    const bool allThere =
        std::all_of(task.written.begin(), task.written.end(), [](const QString& f) { return IsRegularFile(f); });
    task.nameNotes.clear();
    if (info.finished && !info.exception && allThere) {
        task.outcome = TaskOutcome::Written;
        for (int k = 0; k < planned.size(); ++k)
            if (const QString note = OutputNameNote(planned[k], task.written[k]); !note.isEmpty())
                task.nameNotes << note;
        setJobsStatus(task, JobStatus::Done);
    } else {
        task.outcome = TaskOutcome::Failed;
        task.failureText =
            info.exceptionMsg.isEmpty() ? RunText::tr("the conversion did not finish") : info.exceptionMsg;
        m_failedNames << taskName(info.taskIndex);
        setJobsStatus(task, JobStatus::Failed, task.failureText);
    }
    return &task;
}

void ConversionRun::finish(bool finished) { m_finished = finished; }

QList<int> ConversionRun::cancel()
{
    m_cancelled = true;
    QList<int> cancelled;
    for (int i = 0; i < taskCount(); ++i) {
        RunTask& task = m_tasks[i];
        // Ended tasks keep their outcome. Cancelled ones are not added to m_failedNames, so they
        // do not count as failures.
        if (task.outcome != TaskOutcome::Pending)
            continue;
        task.outcome = TaskOutcome::Cancelled;
        setJobsStatus(task, JobStatus::Cancelled);
        cancelled << i;
    }
    return cancelled;
}

const RunTask& ConversionRun::task(int index) const
{
    // One shared blank task answers for a bad index, which lets callers read its fields without a
    // check and get empty values.
    static const RunTask none;
    return index >= 0 && index < taskCount() ? m_tasks[index] : none;
}

QString ConversionRun::taskName(int index) const
{
    if (joined())
        return DisplayFileName(QFileInfo(m_joinedOutput).fileName());
    const QString source = taskSource(index, 0);
    return source.isEmpty() ? DisplayFileName(QFileInfo(task(index).plan.outputs.value(0)).fileName()) : source;
}

QString ConversionRun::taskSource(int index, int file) const
{
    // A negative file number means the first input; one past the end gives an empty name.
    return task(index).plan.sources.value(std::max(file, 0));
}

// Counts tasks, not inputs: a joined run of three inputs is one file. Three tasks with one job set
// aside make four.
int ConversionRun::fileCount() const { return std::max(taskCount(), m_engineTasks) + m_failedAtStart; }

int ConversionRun::failedCount() const { return static_cast<int>(m_failedNames.size()); }

bool ConversionRun::allWritten() const
{
    // Looks at tasks only; files set aside at Start are counted by failedCount(). Before
    // finish(true) the answer is false, even when every task is written.
    return m_finished && std::all_of(m_tasks.begin(), m_tasks.end(),
                                     [](const RunTask& t) { return t.outcome == TaskOutcome::Written; });
}

void ConversionRun::setJobsStatus(const RunTask& task, JobStatus status, const QString& failure)
{
    if (!m_jobs)
        return;
    // A job removed (or never listed) meanwhile is no longer the run's to mark.
    for (const std::uint64_t id : task.plan.jobIds)
        if (const int index = m_jobs->indexOf(id); index >= 0)
            m_jobs->setStatus(index, status, failure);
}
