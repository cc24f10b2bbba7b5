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
        ASSERT_TRUE(Dir.isValid());
        for (const char* name : {"a.avi", "b.avi", "c.avi"})
            Jobs.add(NewJob(Dir.filePath(QString::fromLatin1(name)), 4000000, true, 320, 240, 0, 0));
    }
    // One task per job, each writing NAME.mp4 into the folder, as taken at Start.
    QList<RunTaskPlan> OwnTasks() const
    {
        QList<RunTaskPlan> tasks;
        for (const Job& job : Jobs.jobs())
            tasks << RunTaskPlan{{job.SourceTitleExt}, {Out(job.DestinationTitle + ".mp4")}, job.TrimmedLength,
                                 {job.Id}, {job.Source}};
        return tasks;
    }
    QString Out(const QString& name) const { return Dir.filePath(name); }
    void Touch(const QString& path)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    static TerminateInfo End(int task, bool finished, const QStringList& written = {}, const QString& error = {})
    {
        TerminateInfo t;
        t.TaskIndex = task;
        t.Finished = finished;
        t.OutputFiles = written;
        t.OutputFile = written.value(0);
        t.ExceptionMsg = error;
        return t;
    }
    QTemporaryDir Dir;
    JobList Jobs;
    ConversionRun Run{&Jobs};
};

} // namespace

TEST_F(ConversionRunTest, OutcomesGoIntoTheJobsAndTheSummaryNamesTheFailed)
{
    Run.plan(OwnTasks());
    Run.begin(3);
    for (const Job& job : Jobs.jobs())
        EXPECT_EQ(job.Status, JobStatus::Waiting);
    ProgressInfo info;
    info.TaskIndex = 1;
    Run.report(info);
    EXPECT_EQ(Jobs.at(1).Status, JobStatus::Converting);
    EXPECT_EQ(Jobs.at(0).Status, JobStatus::Waiting);

    struct Case {
        int Task;
        bool Finished;
        bool FileThere;
        QString Error;
        TaskOutcome Outcome;
        JobStatus Status;
        QString Failure;
    };
    const Case cases[] = {
        {0, true, true, {}, TaskOutcome::Written, JobStatus::Done, {}},
        // Finished, yet nothing at the name: not written.
        {1, true, false, {}, TaskOutcome::Failed, JobStatus::Failed, "the conversion did not finish"},
        {2, false, false, "Disk full", TaskOutcome::Failed, JobStatus::Failed, "Disk full"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Task);
        const QString planned = Run.task(c.Task).Plan.Outputs.value(0);
        if (c.FileThere)
            Touch(planned);
        const RunTask* task = Run.taskEnded(End(c.Task, c.Finished, {planned}, c.Error));
        ASSERT_NE(task, nullptr);
        EXPECT_EQ(task->Outcome, c.Outcome);
        EXPECT_EQ(task->FailureText, c.Failure);
        EXPECT_EQ(Jobs.at(c.Task).Status, c.Status);
        EXPECT_EQ(Jobs.at(c.Task).FailureText, c.Failure);
    }
    EXPECT_EQ(Run.taskEnded(End(7, true)), nullptr);
    Run.finish(true);
    EXPECT_FALSE(Run.allWritten());
    EXPECT_EQ(Run.failedCount(), 2);
    EXPECT_EQ(Run.summaryText(), "Conversion finished: 2 of 3 files failed (b.avi, c.avi).");
}

// The summary texts over the ways a run ends, files failed at Start among them.
TEST_F(ConversionRunTest, TheSummarySaysHowTheRunEnded)
{
    struct Case {
        const char* Name;
        int Tasks;
        QStringList FailedAtStart;
        bool Written;
        QString Summary;
    };
    const Case cases[] = {
        {"all written", 3, {}, true, "Conversion successfully done."},
        {"one file failed", 1, {}, false, "Conversion failed: a.avi was not converted."},
        {"one set aside at Start", 2, {"gone.avi"}, true, "Conversion finished: 1 of 3 files failed (gone.avi)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Run.plan(OwnTasks().mid(0, c.Tasks), c.FailedAtStart, c.FailedAtStart);
        Run.begin();
        for (int t = 0; t < c.Tasks; ++t) {
            const QString planned = Run.task(t).Plan.Outputs.value(0);
            if (c.Written)
                Touch(planned);
            Run.taskEnded(End(t, c.Written, {planned}));
        }
        Run.finish(true);
        EXPECT_EQ(Run.allWritten(), c.Written);
        EXPECT_EQ(Run.fileCount(), c.Tasks + c.FailedAtStart.size());
        EXPECT_EQ(Run.summaryText(), c.Summary);
        for (int t = 0; t < c.Tasks; ++t)
            QFile::remove(Run.task(t).Plan.Outputs.value(0));
    }
}

// A file already at a planned name is kept: the run expects, and then
// records, the next free name, and says so.
TEST_F(ConversionRunTest, PlannedAndWrittenNamesDifferWhereAFileWasKept)
{
    Touch(Out("a.mp4"));
    QList<RunTaskPlan> tasks = OwnTasks();
    tasks[1].Outputs = {Out("a.mp4")}; // two tasks meant for one taken name
    Run.plan(tasks.mid(0, 2));
    EXPECT_EQ(Run.expectedOutput(0), Out("a (2).mp4"));
    EXPECT_EQ(Run.expectedOutput(1), Out("a (3).mp4"));
    Run.begin();
    Touch(Out("a (2).mp4"));
    const RunTask* task = Run.taskEnded(End(0, true, {Out("a (2).mp4")}));
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->Outcome, TaskOutcome::Written);
    EXPECT_EQ(task->Written, QStringList{Out("a (2).mp4")});
    ASSERT_EQ(task->NameNotes.size(), 1);
    EXPECT_TRUE(task->NameNotes[0].contains("already exists and was kept")) << task->NameNotes[0].toStdString();
    EXPECT_TRUE(task->NameNotes[0].endsWith("a (2).mp4")) << task->NameNotes[0].toStdString();
    // Without a name from the engine the planned one is taken as written.
    Touch(Out("a.mp4"));
    task = Run.taskEnded(End(1, true));
    EXPECT_EQ(task->Written, QStringList{Out("a.mp4")});
    EXPECT_TRUE(task->NameNotes.isEmpty());
}

// The run names what it took at Start: removing, renaming and moving jobs
// meanwhile changes no name, and a removed job's status is no longer set.
TEST_F(ConversionRunTest, EditsDuringTheRunChangeNoneOfItsNames)
{
    Run.plan(OwnTasks());
    Run.begin();
    const std::uint64_t second = Jobs.at(1).Id, third = Jobs.at(2).Id;
    Jobs.remove(0);
    Jobs.rename(0, QStringLiteral("renamed"));
    Jobs.move(0, 1);
    for (int t = 0; t < 3; ++t) {
        EXPECT_EQ(Run.taskName(t), QStringLiteral("%1.avi").arg(QChar(u'a' + t)));
        EXPECT_EQ(Run.task(t).Plan.Outputs.value(0), Out(QStringLiteral("%1.mp4").arg(QChar(u'a' + t))));
    }
    Run.taskEnded(End(0, false));
    EXPECT_EQ(Run.failedNames(), QStringList{"a.avi"});
    Touch(Out("c.mp4"));
    Run.taskEnded(End(2, true, {Out("c.mp4")}));
    EXPECT_EQ(Jobs.at(Jobs.indexOf(third)).Status, JobStatus::Done);
    // What was not ended when the run was stopped is cancelled, job and task.
    EXPECT_EQ(Run.cancel(), QList<int>{1});
    EXPECT_EQ(Jobs.at(Jobs.indexOf(second)).Status, JobStatus::Cancelled);
    EXPECT_TRUE(Run.cancelled());
    EXPECT_FALSE(Run.allWritten());
}

// A job the user has to mend fails at Start with its reason; the others run.
TEST_F(ConversionRunTest, JobsAtStartThatCannotRunAreSetAsideWithTheirReasons)
{
    Touch(Jobs.at(1).Source);
    Touch(Jobs.at(2).Source);
    const QList<Job> startable = Run.setAside(Jobs.jobs());
    ASSERT_EQ(startable.size(), 2);
    EXPECT_EQ(startable[0].Id, Jobs.at(1).Id);
    EXPECT_EQ(Run.failedNames(), QStringList{"a.avi"});
    ASSERT_EQ(Run.failedAtStartReasons().size(), 1);
    EXPECT_TRUE(Run.failedAtStartReasons()[0].startsWith("a.avi")) << Run.failedAtStartReasons()[0].toStdString();
    EXPECT_EQ(Jobs.at(0).Status, JobStatus::Failed);
    EXPECT_EQ(Jobs.at(0).FailureText, Run.failedAtStartReasons()[0]);
    EXPECT_EQ(Jobs.at(1).Status, JobStatus::Waiting);
}
