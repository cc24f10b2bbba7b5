// Folders added on the real window (nested files in natural order, links
// kept inside the tree, Cancel) and the job list saved and opened by name.
#include "tests/app/AppFixture.h"
#include "app/JobListPanel.h"
#include "app/MainMenus.h"

#include "app/FileAdder.h"
#include "jobs/JobGrid.h"
#include "model/FolderFiles.h"
#include "model/JobListFile.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSemaphore>
#include <QAbstractItemModel>

#include <atomic>
#include <unistd.h>

namespace {

// These tests drive the real main window, with a fake standing in for its file dialogs and message
// boxes. Each test lays out copies of one clip with Tree(), starts the window, adds files or a
// folder, and waits for the adding to reach a known point. It then compares the job sources with
// the paths Tree() returned, so the order of names given to Tree() matters. A hook on the adder's
// probing lets one test hold a file back while it presses Cancel.
class FoldersAndListsTest : public ReportingAppTest {
protected:
    void TearDown() override
    {
        // The Cancel test's hook captures that test's locals by reference, so it must be gone
        // before another test adds files.
        FileAdder::SetProbeHookForTests({});
        ReportingAppTest::TearDown();
    }
    // Copies of one small clip at the given paths under `root` (folders made).
    QStringList Tree(const QString& root, const QStringList& names)
    {
        const QString clip = SmallAvClip(QStringLiteral("folders_av_160x120_1s.mp4"));
        QStringList paths;
        for (const QString& name : names) {
            const QString path = root + QLatin1Char('/') + name;
            // QFile::copy makes no folders, so the parent of a nested name such as s1/b/deep.mp4
            // has to exist first.
            QDir().mkpath(QFileInfo(path).path());
            EXPECT_TRUE(QFile::copy(clip, path)) << path.toStdString();
            paths << path;
        }
        // The paths keep the order of `names`, which lets the tests refer to a file by its index.
        return paths;
    }
};

TEST_F(FoldersAndListsTest, AFolderAddsItsNestedMediaFilesInNaturalOrder)
{
    const QString root = m_tmp.filePath(QStringLiteral("shows"));
    // The indexes follow this list and not the expected order: s10/x.mp4 is files[4] and s2/x.mp3
    // is files[5]. Plain text sorting would put ep10 before ep2 and s10 before s2.
    const QStringList files = Tree(root, {"ep2.mp4", "ep10.MKV", "s1/a.avi", "s1/b/deep.mp4", "s10/x.mp4", "s2/x.mp3"});
    Tree(root, {".hidden.mp4", "notes.txt.part"});
    // Opening for writing is enough to create the file; it stays empty.
    QFile(root + "/notes.txt").open(QIODevice::WriteOnly);
    // A link out of the tree is not followed; one inside it adds nothing twice.
    const QString outside = m_tmp.filePath(QStringLiteral("elsewhere"));
    Tree(outside, {"far.mp4"});
    ASSERT_EQ(::symlink(QFile::encodeName(outside).constData(), QFile::encodeName(root + "/out").constData()), 0);
    // If this link were followed, a.avi and deep.mp4 would be listed a second time and the count
    // would be 8 instead of 6.
    ASSERT_EQ(::symlink(QFile::encodeName(root + "/s1").constData(), QFile::encodeName(root + "/s1again").constData()), 0);

    MainWindow& form = Start();
    // The answer is queued before the command is triggered, because the command asks for the
    // folder while it runs.
    m_fake->fileAnswers << QStringList{root};
    form.menus()->addFolderAction()->trigger();
    WaitForAdding(form);
    // Natural order compares the numbers in names by value, so files[5] in s2 comes before
    // files[4] in s10.
    EXPECT_EQ(Sources(), (QStringList{files[0], files[1], files[2], files[3], files[5], files[4]}));
    EXPECT_EQ(form.jobListPanel()->sgList()->model()->rowCount(), 6);
    ASSERT_FALSE(m_fake->fileRequests.isEmpty());
    EXPECT_EQ(m_fake->fileRequests.last().kind, FileDialogRequest::SelectFolder);

    // A folder without media files is told as such, not as a broken file.
    const QString empty = m_tmp.filePath(QStringLiteral("empty"));
    QDir().mkpath(empty);
    form.fileAdding()->addFiles({empty});
    WaitForAdding(form);
    EXPECT_EQ(Jobs().size(), 6);
    ASSERT_FALSE(m_fake->messages.isEmpty());
    EXPECT_EQ(m_fake->messages.last().text, "empty is a folder without media files.");
    m_window.reset();
}

// The fourth of eight files is held in its probe while Cancel is pressed, so the cancel falls at
// the same point in every run.
TEST_F(FoldersAndListsTest, CancelKeepsTheRowsOfTheFolderAddedSoFar)
{
    QStringList names;
    for (int i = 1; i <= 8; ++i)
        names << QStringLiteral("part/clip%1.mp4").arg(i);
    const QString root = m_tmp.filePath(QStringLiteral("many"));
    const QStringList files = Tree(root, names);
    // The semaphore starts with no permits, so the hook blocks until the test releases one.
    QSemaphore gate;
    // Atomic because the hook sets it on another thread while the test thread polls it.
    std::atomic<bool> released{false};
    FileAdder::SetProbeHookForTests([&](const QString& path) {
        if (path == files[3]) {
            // The time limit keeps a test that failed early from leaving the probe blocked for
            // good.
            gate.tryAcquire(1, 60000);
            released = true;
        }
    });
    MainWindow& form = Start();
    form.fileAdding()->addFiles({root});
    // Clips 1 to 3 are in and clip 4 is held, so the count stays at 3 until the gate opens.
    ASSERT_TRUE(AwaitCondition([&] { return Jobs().size() == 3; }, 60000));
    EXPECT_EQ(form.jobListPanel()->lblAdding()->text(), QStringLiteral("Adding 3 of 8"));
    form.jobListPanel()->CancelAddingButton()->click();
    // Released only after the click, so the result for clip 4 arrives when the adding is already
    // cancelled.
    gate.release();
    ASSERT_TRUE(AwaitCondition([&] { return released.load(); }, 60000));
    // Events are handled for 300 ms more, so that a row added late by the held probe would show up
    // in the check below.
    QDeadlineTimer settle(300);
    while (!settle.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(Sources(), files.mid(0, 3));
    EXPECT_TRUE(form.jobListPanel()->AddingBar()->isHidden());
    // The window goes while the semaphore and paths used by the hook still exist.
    m_window.reset();
}

TEST_F(FoldersAndListsTest, SavedListOpensWithItsEditsAndABadFileChangesNothing)
{
    const QStringList files = Tree(m_tmp.path(), {"one.mp4", "two.mp4"});
    MainWindow& form = Start();
    form.fileAdding()->addFiles(files);
    WaitForAdding(form);
    ASSERT_EQ(Jobs().size(), 2);
    Jobs()[1].timeStart = 200000;
    // Kept equal to the end minus the new start, so that the edited job is consistent when it is
    // saved.
    Jobs()[1].trimmedLength = Jobs()[1].timeEnd - 200000;
    Jobs()[1].cropLeft = 16;
    Jobs()[1].brightness = 30;
    const QString list = m_tmp.filePath(QStringLiteral("lists/evening.json"));
    QDir().mkpath(QFileInfo(list).path());
    m_fake->fileAnswers << QStringList{list};
    form.menus()->saveListAsAction()->trigger();
    ASSERT_TRUE(QFileInfo::exists(list));
    EXPECT_EQ(m_fake->fileRequests.last().kind, FileDialogRequest::SaveFile);

    // The list is left holding only one.mp4 before the saved one is opened. Opening must replace
    // it: appending would give one, one, two.
    form.jobListPanel()->clearJobs();
    form.fileAdding()->addFiles({files[0]});
    WaitForAdding(form);
    m_fake->fileAnswers << QStringList{list};
    form.menus()->openListAction()->trigger();
    ASSERT_EQ(Sources(), files);
    EXPECT_EQ(Jobs()[1].timeStart, 200000);
    EXPECT_EQ(Jobs()[1].cropLeft, 16);
    EXPECT_EQ(Jobs()[1].brightness, 30);
    EXPECT_EQ(form.jobListPanel()->sgList()->model()->rowCount(), 2);

    // Not a list, or too big to be one: told, and the list stays.
    const QString junk = m_tmp.filePath(QStringLiteral("junk.json"));
    QFile j(junk);
    ASSERT_TRUE(j.open(QIODevice::WriteOnly));
    // The array and the object are never closed, so this is JSON cut short.
    j.write("{\"version\": 1, \"jobs\": [");
    j.close();
    // Reading /dev/zero never reaches an end, so that case finishes only if the loader limits how
    // much it reads.
    for (const QString& bad : {junk, m_tmp.filePath(QStringLiteral("missing.json")), QStringLiteral("/dev/zero")}) {
        EXPECT_FALSE(form.listFileCommands()->openListFile(bad)) << bad.toStdString();
        EXPECT_TRUE(m_fake->messages.last().text.contains("cannot be opened")) << m_fake->messages.last().text.toStdString();
        EXPECT_EQ(Sources(), files);
    }
    EXPECT_TRUE(QFileInfo::exists(junk)) << "a file of the user's is never moved";
    m_window.reset();
}

} // namespace
