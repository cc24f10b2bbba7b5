// Adding files off the window's thread: rows in the chosen order whatever order
// the probes end in, failures skipped in their place, the progress line and Cancel.
#include "tests/app/AppFixture.h"
#include "app/JobListPanel.h"
#include "app/OutputPanel.h"
#include "tests/support/NamedChild.h"

#include "app/FileAdder.h"
#include "app/EventsLogWindow.h"
#include "platform/Common.h"

#include <algorithm>
#include <cstdio>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSemaphore>
#include "jobs/JobGrid.h"

#include <atomic>

namespace {

template <typename F>
bool Await(F done)
{
    return AwaitCondition(done, 60000);
}

QString SmallClip() { return SmallAvClip(QStringLiteral("adding_av_160x120_1s.mp4")); }

class AddingFilesTest : public ReportingAppTest {
protected:
    void TearDown() override
    {
        FileAdder::SetProbeHookForTests({});
        ReportingAppTest::TearDown();
    }

    // Copies of one small clip under the given names in the test's folder.
    QStringList Copies(const QStringList& names)
    {
        const QString clip = SmallClip();
        QStringList paths;
        for (const QString& name : names) {
            const QString path = m_tmp.filePath(name);
            QFile::remove(path);
            EXPECT_TRUE(QFile::copy(clip, path));
            paths << path;
        }
        return paths;
    }

};

// The first file's probe ends last; a damaged file sits among the others.
TEST_F(AddingFilesTest, RowsKeepTheChosenOrderAndSkipADamagedFileInItsPlace)
{
    QStringList files = Copies({"a_first.mp4", "b.mp4", "d.mp4", "e.mp4"});
    const QString broken = m_tmp.filePath(QStringLiteral("c_broken.mp4"));
    {
        QFile f(broken);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
    files.insert(2, broken);
    const QString first = files[0];
    QSemaphore othersDone;
    FileAdder::SetProbeHookForTests([&](const QString& path) {
        if (path == first)
            othersDone.tryAcquire(4, 60000);
        else
            othersDone.release();
    });

    MainWindow& form = Start();
    m_fake->fileAnswers << files;
    form.fileAdding()->addVideoFiles();
    EXPECT_TRUE(form.fileAdding()->isAdding());
    EXPECT_FALSE(form.jobListPanel()->AddingBar()->isHidden());
    WaitForAdding(form);

    EXPECT_EQ(Sources(), (QStringList{files[0], files[1], files[3], files[4]}));
    EXPECT_EQ(form.jobListPanel()->sgList()->model()->rowCount(), 4);
    EXPECT_EQ(form.jobListPanel()->sgList()->currentJob(), 0) << "the first added job is current";
    EXPECT_TRUE(form.jobListPanel()->AddingBar()->isHidden());
    EXPECT_TRUE(form.outputPanel()->StartButton()->isEnabled());
    EXPECT_TRUE(form.jobListPanel()->ListMenu()->listRemoveAction()->isEnabled());
    int loadErrors = 0;
    for (const QString& line : EventsLog())
        loadErrors += line.contains(QStringLiteral("File load error: ")) && line.contains(QStringLiteral("c_broken.mp4"));
    EXPECT_EQ(loadErrors, 1);
    ASSERT_EQ(m_fake->messages.size(), 1);
    EXPECT_EQ(m_fake->messages[0].text,
              QStringLiteral("File c_broken.mp4 is not a valid media file or its format is not supported."));
    EXPECT_TRUE(m_reports.isEmpty()) << m_reports.join('\n').toStdString();
}

// A probe held back at the fourth file: three rows, "Adding 3 of 10", then Cancel.
TEST_F(AddingFilesTest, CancelKeepsTheRowsAlreadyAddedAndAddsNoMore)
{
    QStringList names;
    for (int i = 0; i < 10; ++i)
        names << QStringLiteral("clip%1.mp4").arg(i);
    const QStringList files = Copies(names);
    QSemaphore gate;
    std::atomic<bool> released{false};
    FileAdder::SetProbeHookForTests([&](const QString& path) {
        if (path == files[3]) {
            gate.tryAcquire(1, 60000);
            released = true;
        }
    });

    MainWindow& form = Start();
    form.fileAdding()->addFiles(files);
    ASSERT_TRUE(Await([&] { return Jobs().size() == 3; }));
    // The grid shows the rows that arrived while the adding goes on.
    ASSERT_TRUE(Await([&] { return form.jobListPanel()->sgList()->model()->rowCount() == 3; }));
    EXPECT_FALSE(form.jobListPanel()->AddingBar()->isHidden());
    EXPECT_EQ(form.jobListPanel()->lblAdding()->text(), QStringLiteral("Adding 3 of 10"));
    // Rows still arrive: the list is neither converted nor reordered meanwhile.
    EXPECT_FALSE(form.outputPanel()->StartButton()->isEnabled());
    EXPECT_FALSE(form.jobListPanel()->ListMenu()->listClearAllAction()->isEnabled());
    form.jobListPanel()->clearJobs();
    EXPECT_EQ(Jobs().size(), 3);

    form.jobListPanel()->CancelAddingButton()->click();
    EXPECT_FALSE(form.fileAdding()->isAdding());
    EXPECT_TRUE(form.jobListPanel()->AddingBar()->isHidden());
    gate.release();
    ASSERT_TRUE(Await([&] { return released.load(); }));
    // Whatever the probes in flight still hand back is dropped.
    QDeadlineTimer settle(300);
    while (!settle.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(Sources(), files.mid(0, 3));
    EXPECT_EQ(form.jobListPanel()->sgList()->model()->rowCount(), 3);
    EXPECT_TRUE(form.outputPanel()->StartButton()->isEnabled());

    // The next adding starts afresh.
    form.fileAdding()->addFiles({files[9]});
    WaitForAdding(form);
    EXPECT_EQ(Sources(), files.mid(0, 3) + QStringList{files[9]});
    m_window.reset();
}

TEST_F(AddingFilesTest, ProgressLineGroupsThousands)
{
    QStringList files;
    for (int i = 0; i < 1000; ++i)
        files << m_tmp.filePath(QStringLiteral("none%1.mp4").arg(i));
    QSemaphore gate;
    FileAdder::SetProbeHookForTests([&](const QString& path) {
        if (path == files[0])
            gate.tryAcquire(1, 60000);
    });
    MainWindow& form = Start();
    form.fileAdding()->addFiles(files);
    EXPECT_EQ(form.jobListPanel()->lblAdding()->text(), QStringLiteral("Adding 0 of 1,000"));
    form.fileAdding()->cancel();
    gate.release();
    EXPECT_TRUE(Jobs().isEmpty());
    EXPECT_TRUE(m_fake->messages.isEmpty());
    m_window.reset(); // waits for the probes still holding the gate
}

} // namespace

// Shows every message box for real, laid out and painted, as the user would see it.
class RealBoxes : public FakeDialogs {
public:
    QMessageBox::StandardButton Message(QWidget* parent, const MessageRequest& request) override
    {
        QMessageBox box(request.icon, request.title, request.text, request.buttons, parent);
        box.show();
        box.grab();
        return FakeDialogs::Message(parent, request);
    }
};

// A 1 MB name in an add message (as a second start hands it over): the box
// and the log get it shortened and the window's thread is never held up
// laying it out.
TEST_F(AddingFilesTest, AHugeNameIsToldShortenedWithoutHoldingTheWindow)
{
    RealBoxes boxes;
    SetDialogs(&boxes);
    MainWindow& form = Start();
    form.show();
    const QString huge = m_tmp.filePath(QString(1 << 20, QLatin1Char('n')) + QStringLiteral(".mp4"));
    QElapsedTimer clock;
    qint64 last = 0, longest = 0;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        longest = std::max(longest, clock.elapsed() - last);
        last = clock.elapsed();
    });
    clock.start();
    watch.start(10);
    form.OpenFiles({huge});
    WaitForAdding(form);
    QCoreApplication::processEvents();
    // The events log window lays its lines out when shown: the huge one shortened.
    form.eventsLogWindow()->show();
    QCoreApplication::processEvents();
    form.eventsLogWindow()->hide();
    watch.stop();
    EXPECT_LE(qmtest::Named<QPlainTextEdit>(form.eventsLogWindow(), "mmoLog")->toPlainText().size(), 4 * kMessageChars);
    SetDialogs(&m_fake.fake);
    EXPECT_TRUE(Jobs().isEmpty());
    ASSERT_EQ(boxes.messages.size(), 1);
    EXPECT_LE(boxes.messages[0].text.size(), kMessageLineChars);
    EXPECT_TRUE(boxes.messages[0].text.startsWith("nnn")) << boxes.messages[0].text.left(80).toStdString();
    EXPECT_TRUE(m_reports.isEmpty());
    // Unfixed, the box alone held the thread for tens of seconds; the bound
    // is generous for a loaded machine.
    EXPECT_LT(longest, 2000) << "the window's thread was held " << longest << " ms";
    std::printf("longest hold of the window's thread: %lld ms\n", static_cast<long long>(longest));
}
