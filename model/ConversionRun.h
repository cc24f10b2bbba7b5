#pragma once
// One conversion run, the same for the converter's window and the command
// line: the jobs (by id) and the names taken at Start, the registration with
// the encoder, the run's clock, each task's outcome (recorded into its jobs'
// status), the outputs planned and written, and the end-of-run summary. The
// front ends show it and keep none of this themselves; an edit of the job
// list while the run goes on changes none of its names.

#include "model/CatalogRecords.h"
#include "model/Job.h"
#include "model/Reporter.h"
#include "model/RunClock.h"
#include "engine/EncoderOptions.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

class JobList;
class MediaEncoder;

// What a run takes at Start for one engine task: its inputs' shown names
// (a joined task: every input's, in order), the outputs planned, first output
// first, the media length it converts (0 or less: unknown), the jobs it
// converts and their paths.
struct RunTaskPlan {
    QStringList sources;
    QStringList outputs;
    std::int64_t length = 0;
    QList<std::uint64_t> jobIds;
    QStringList inputs;
};

enum class TaskOutcome { Pending, Written, Failed, Cancelled };

struct RunTask {
    RunTaskPlan plan;
    // The name the first output will get, guessed at Start (ExpectedOutputPath).
    QString expected;
    TaskOutcome outcome = TaskOutcome::Pending;
    bool begun = false; // reported at least once
    // Where the outputs went, one per planned output: the engine's names, or
    // the planned ones where it named none.
    QStringList written;
    // A written output under another name than planned (OutputNameNote).
    QStringList nameNotes;
    QString failureText; // why a failed task wrote nothing whole
    TaskTiming timing;
};

// The name the engine will give a planned output: the planned one when free,
// else the next free "NAME (n).EXT" (n from 2) that is neither on disk nor
// in `taken` (the names earlier tasks of the run will take).
QString ExpectedOutputPath(const QString& planned, const QStringList& taken);

// The events log line that ends a finished run: "Conversion successfully
// done." only when no file failed; otherwise it names the failed files.
QString RunEndText(const QStringList& failedNames, int fileCount);

// The desktop notification of a run that ended while the program was not
// looked at: "Conversion finished" (with errors when a file failed) and
// "2 files converted, 1 failed."
QString RunNotificationSummary(int failedTasks);
QString RunNotificationBody(int convertedTasks, int failedTasks);

class ConversionRun {
public:
    // jobs: the list whose jobs' status the run keeps (none when null).
    explicit ConversionRun(JobList* jobs = nullptr);

    // --- Start -------------------------------------------------------------
    // A new run: the jobs the user has to mend (JobStartProblem) are set
    // aside, fail with their reason and count among the run's files; the
    // others are returned in list order.
    QList<Job> setAside(const QList<Job>& jobs);
    // Registers the run's tasks with the encoder (RegisterConversionTasks)
    // and takes the names it goes by. False, with the failure reported, when
    // a task cannot be registered; throws as the task builder does.
    bool registerTasks(MediaEncoder& encoder, const QList<Job>& jobs, const QList<Profile>& profiles,
                       const QString& outputFolder, bool merge, int chosenJob, bool overwrite,
                       const Reporter& reporter);
    // The run's tasks given as they stand (a run registered elsewhere), with
    // the names of files that failed before it began and their reasons.
    void plan(const QList<RunTaskPlan>& tasks, const QStringList& failedAtStart = {},
              const QStringList& failedReasons = {});
    // The run begins: outcomes cleared, the clock started over the tasks'
    // lengths. engineTasks: the encoder's task count, when it has more tasks
    // than the plan names.
    void begin(int engineTasks = 0);

    // --- While it runs ------------------------------------------------------
    void report(const ProgressInfo& info);
    // A task's end: its outcome, the names written and its figures; the
    // task's jobs are done or failed. Null for a report of no task of the run.
    // A task counts as written only when every output is a regular file.
    const RunTask* taskEnded(const TerminateInfo& info);
    // The run's own end report.
    void finish(bool finished);
    // Every task not ended is cancelled (the user, or a signal); returns them.
    QList<int> cancel();

    // --- What it shows -------------------------------------------------------
    RunClock& clock() { return m_clock; }
    const RunClock& clock() const { return m_clock; }
    int taskCount() const { return static_cast<int>(m_tasks.size()); }
    const RunTask& task(int index) const;
    // A task's shown name: its source's (a joined run: the joined file's),
    // else its first output's; empty for no task of the run.
    QString taskName(int index) const;
    // The shown name of input `file` of a task (a joined task reads several).
    QString taskSource(int index, int file) const;
    // The name the task's first output will get, for "Converting a to b".
    QString expectedOutput(int index) const { return task(index).expected; }
    bool joined() const { return !m_joinedOutput.isEmpty(); }
    QString joinedOutput() const { return m_joinedOutput; }
    // Lines of what the outputs leave out (LeftOutText), one per task.
    const QStringList& notes() const { return m_notes; }
    const QStringList& failedAtStartReasons() const { return m_failedReasons; }

    // Files of the run (tasks and those failed at Start), and those failed.
    int fileCount() const;
    int failedCount() const;
    // The files not converted, in the order they failed.
    const QStringList& failedNames() const { return m_failedNames; }
    bool cancelled() const { return m_cancelled; }
    // The run ended of itself and every task wrote all its outputs.
    bool allWritten() const;
    // "Conversion successfully done." / "Conversion finished: 1 of 3 files failed (b.mp4)."
    QString summaryText() const { return RunEndText(m_failedNames, fileCount()); }

private:
    void setJobsStatus(const RunTask& task, JobStatus status, const QString& failure = QString());

    JobList* m_jobs;
    RunClock m_clock;
    QList<RunTask> m_tasks;
    QString m_joinedOutput;
    int m_joinedInputs = 0;
    int m_engineTasks = 0;
    QStringList m_notes;
    QStringList m_failedNames; // at Start first, then as tasks fail
    QStringList m_failedReasons;
    int m_failedAtStart = 0;
    bool m_finished = false;
    bool m_cancelled = false;
};
