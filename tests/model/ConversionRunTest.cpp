// The conversion run both front ends show: outcomes into the jobs' status,
// planned against written names, and its end-of-run texts.
#include "model/ConversionRun.h"
#include "model/JobList.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

class ConversionRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        for (const char* name : {"a.avi", "b.avi", "c.avi"})
            m_jobs.add(NewJob(m_dir.filePath(QString::fromLatin1(name)), 4000000, true, 320, 240, 0, 0));
    }
    // One task per job, each writing NAME.mp4 into the folder, as taken at Start.
    QList<RunTaskPlan> OwnTasks() const
    {
        QList<RunTaskPlan> tasks;
        for (const Job& job : m_jobs.jobs())
            tasks << RunTaskPlan{{job.sourceTitleExt}, {Out(job.destinationTitle + ".mp4")}, job.trimmedLength,
                                 {job.id}, {job.source}};
        return tasks;
    }
    QString Out(const QString& name) const { return m_dir.filePath(name); }
    void Touch(const QString& path)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    static TerminateInfo End(int task, bool finished, const QStringList& written = {}, const QString& error = {})
    {
        TerminateInfo t;
        t.taskIndex = task;
        t.finished = finished;
        t.outputFiles = written;
        t.outputFile = written.value(0);
        t.exceptionMsg = error;
        return t;
    }
    QTemporaryDir m_dir;
    JobList m_jobs;
    ConversionRun m_run{&m_jobs};
};

} // namespace

TEST_F(ConversionRunTest, OutcomesGoIntoTheJobsAndTheSummaryNamesTheFailed)
{
    m_run.plan(OwnTasks());
    m_run.begin(3);
    for (const Job& job : m_jobs.jobs())
        EXPECT_EQ(job.status, JobStatus::Waiting);
    ProgressInfo info;
    info.taskIndex = 1;
    m_run.report(info);
    EXPECT_EQ(m_jobs.at(1).status, JobStatus::Converting);
    EXPECT_EQ(m_jobs.at(0).status, JobStatus::Waiting);

    struct Case {
        int task;
        bool finished;
        bool fileThere;
        QString error;
        TaskOutcome outcome;
        JobStatus status;
        QString failure;
    };
    const Case cases[] = {
        {0, true, true, {}, TaskOutcome::Written, JobStatus::Done, {}},
        // Finished, yet nothing at the name: not written.
        {1, true, false, {}, TaskOutcome::Failed, JobStatus::Failed, "the conversion did not finish"},
        {2, false, false, "Disk full", TaskOutcome::Failed, JobStatus::Failed, "Disk full"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.task);
        const QString planned = m_run.task(c.task).plan.outputs.value(0);
        if (c.fileThere)
            Touch(planned);
        const RunTask* task = m_run.taskEnded(End(c.task, c.finished, {planned}, c.error));
        ASSERT_NE(task, nullptr);
        EXPECT_EQ(task->outcome, c.outcome);
        EXPECT_EQ(task->failureText, c.failure);
        EXPECT_EQ(m_jobs.at(c.task).status, c.status);
        EXPECT_EQ(m_jobs.at(c.task).failureText, c.failure);
    }
    EXPECT_EQ(m_run.taskEnded(End(7, true)), nullptr);
    m_run.finish(true);
    EXPECT_FALSE(m_run.allWritten());
    EXPECT_EQ(m_run.failedCount(), 2);
    EXPECT_EQ(m_run.summaryText(), "Conversion finished: 2 of 3 files failed (b.avi, c.avi).");
}

// The summary texts over the ways a run ends, files failed at Start among them.
TEST_F(ConversionRunTest, TheSummarySaysHowTheRunEnded)
{
    struct Case {
        const char* name;
        int tasks;
        QStringList failedAtStart;
        bool written;
        QString summary;
    };
    const Case cases[] = {
        {"all written", 3, {}, true, "Conversion successfully done."},
        {"one file failed", 1, {}, false, "Conversion failed: a.avi was not converted."},
        {"one set aside at Start", 2, {"gone.avi"}, true, "Conversion finished: 1 of 3 files failed (gone.avi)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_run.plan(OwnTasks().mid(0, c.tasks), c.failedAtStart, c.failedAtStart);
        m_run.begin();
        for (int t = 0; t < c.tasks; ++t) {
            const QString planned = m_run.task(t).plan.outputs.value(0);
            if (c.written)
                Touch(planned);
            m_run.taskEnded(End(t, c.written, {planned}));
        }
        m_run.finish(true);
        EXPECT_EQ(m_run.allWritten(), c.written);
        EXPECT_EQ(m_run.fileCount(), c.tasks + c.failedAtStart.size());
        EXPECT_EQ(m_run.summaryText(), c.summary);
        for (int t = 0; t < c.tasks; ++t)
            QFile::remove(m_run.task(t).plan.outputs.value(0));
    }
}

// A file already at a planned name is kept: the run expects, and then
// records, the next free name, and says so.
TEST_F(ConversionRunTest, PlannedAndWrittenNamesDifferWhereAFileWasKept)
{
    Touch(Out("a.mp4"));
    QList<RunTaskPlan> tasks = OwnTasks();
    tasks[1].outputs = {Out("a.mp4")}; // two tasks meant for one taken name
    m_run.plan(tasks.mid(0, 2));
    EXPECT_EQ(m_run.expectedOutput(0), Out("a (2).mp4"));
    EXPECT_EQ(m_run.expectedOutput(1), Out("a (3).mp4"));
    m_run.begin();
    Touch(Out("a (2).mp4"));
    const RunTask* task = m_run.taskEnded(End(0, true, {Out("a (2).mp4")}));
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->outcome, TaskOutcome::Written);
    EXPECT_EQ(task->written, QStringList{Out("a (2).mp4")});
    ASSERT_EQ(task->nameNotes.size(), 1);
    EXPECT_TRUE(task->nameNotes[0].contains("already exists and was kept")) << task->nameNotes[0].toStdString();
    EXPECT_TRUE(task->nameNotes[0].endsWith("a (2).mp4")) << task->nameNotes[0].toStdString();
    // Without a name from the engine the planned one is taken as written.
    Touch(Out("a.mp4"));
    task = m_run.taskEnded(End(1, true));
    EXPECT_EQ(task->written, QStringList{Out("a.mp4")});
    EXPECT_TRUE(task->nameNotes.isEmpty());
}

// The run names what it took at Start: removing, renaming and moving jobs
// meanwhile changes no name, and a removed job's status is no longer set.
TEST_F(ConversionRunTest, EditsDuringTheRunChangeNoneOfItsNames)
{
    m_run.plan(OwnTasks());
    m_run.begin();
    const std::uint64_t second = m_jobs.at(1).id, third = m_jobs.at(2).id;
    m_jobs.remove(0);
    m_jobs.rename(0, QStringLiteral("renamed"));
    m_jobs.move(0, 1);
    for (int t = 0; t < 3; ++t) {
        EXPECT_EQ(m_run.taskName(t), QStringLiteral("%1.avi").arg(QChar(u'a' + t)));
        EXPECT_EQ(m_run.task(t).plan.outputs.value(0), Out(QStringLiteral("%1.mp4").arg(QChar(u'a' + t))));
    }
    m_run.taskEnded(End(0, false));
    EXPECT_EQ(m_run.failedNames(), QStringList{"a.avi"});
    Touch(Out("c.mp4"));
    m_run.taskEnded(End(2, true, {Out("c.mp4")}));
    EXPECT_EQ(m_jobs.at(m_jobs.indexOf(third)).status, JobStatus::Done);
    // What was not ended when the run was stopped is cancelled, job and task.
    EXPECT_EQ(m_run.cancel(), QList<int>{1});
    EXPECT_EQ(m_jobs.at(m_jobs.indexOf(second)).status, JobStatus::Cancelled);
    EXPECT_TRUE(m_run.cancelled());
    EXPECT_FALSE(m_run.allWritten());
}

// A job the user has to mend fails at Start with its reason; the others run.
TEST_F(ConversionRunTest, JobsAtStartThatCannotRunAreSetAsideWithTheirReasons)
{
    Touch(m_jobs.at(1).source);
    Touch(m_jobs.at(2).source);
    const QList<Job> startable = m_run.setAside(m_jobs.jobs());
    ASSERT_EQ(startable.size(), 2);
    EXPECT_EQ(startable[0].id, m_jobs.at(1).id);
    EXPECT_EQ(m_run.failedNames(), QStringList{"a.avi"});
    ASSERT_EQ(m_run.failedAtStartReasons().size(), 1);
    EXPECT_TRUE(m_run.failedAtStartReasons()[0].startsWith("a.avi")) << m_run.failedAtStartReasons()[0].toStdString();
    EXPECT_EQ(m_jobs.at(0).status, JobStatus::Failed);
    EXPECT_EQ(m_jobs.at(0).failureText, m_run.failedAtStartReasons()[0]);
    EXPECT_EQ(m_jobs.at(1).status, JobStatus::Waiting);
}
