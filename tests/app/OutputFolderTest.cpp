// The first output folder follows the desktop's videos folder for a new user;
// a user who already has settings keeps the folder they hold.
#include "AppFixture.h"
#include "app/OutputPanel.h"
#include "app/MainMenus.h"

#include "platform/Registry.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>

namespace {

// Starts the main window against a user-dirs file in the temporary directory and checks which
// output folder it ends up with. SetUp redirects the program to that file, WriteUserDirs fills it,
// and the tests then start or restart the window, because the folder is settled during start-up.
// One test gives every case an unused settings store, so the program meets a new user; the other
// keeps the store of its first run, so the remembered folder must win.
class OutputFolderTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        m_userDirs = m_tmp.filePath(QStringLiteral("config/user-dirs.dirs"));
        SetUserDirsFileOverride(m_userDirs);
    }
    void TearDown() override
    {
        SetUserDirsFileOverride(QString());
        AppTest::TearDown();
    }
    void WriteUserDirs(const QString& videosLine)
    {
        // QFile makes a file but not its parent folder, so without this step the open below would
        // fail.
        QDir().mkpath(QFileInfo(m_userDirs).path());
        QFile f(m_userDirs);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n");
        // The text may hold several lines, as in the case where the last one counts. Entries
        // before and after it make the reader pick the videos line out from others.
        f.write(videosLine.toUtf8() + "\nXDG_MUSIC_DIR=\"$HOME/Music\"\n");
    }
    QString m_userDirs;
};

TEST_F(OutputFolderTest, FirstStartOutputsIntoTheDesktopsVideosFolderWhenItNamesOne)
{
    const QString videos = m_tmp.filePath(QStringLiteral("Films"));
    QDir().mkpath(videos);
    const QString documentsOutput = WorkFolderUnder(m_documents) + QStringLiteral("/Output");
    const struct {
        const char* name;
        QString line; // empty: no user-dirs file at all
        QString expected;
    } cases[] = {
        {"a videos folder", QStringLiteral("XDG_VIDEOS_DIR=\"%1\"").arg(videos), videos + "/Tarnwell Quorrel"},
        {"the last line counts",
         QStringLiteral("XDG_VIDEOS_DIR=\"/nowhere\"\nXDG_VIDEOS_DIR=\"%1/\"").arg(videos), videos + "/Tarnwell Quorrel"},
        {"no user-dirs file", QString(), documentsOutput},
        {"no videos line", QStringLiteral("XDG_PICTURES_DIR=\"%1\"").arg(videos), documentsOutput},
        {"turned off: the home folder", QStringLiteral("XDG_VIDEOS_DIR=\"$HOME/\""), documentsOutput},
        {"a folder that does not exist", QStringLiteral("XDG_VIDEOS_DIR=\"%1/gone\"").arg(videos), documentsOutput},
        {"a relative name", QStringLiteral("XDG_VIDEOS_DIR=\"Films\""), documentsOutput},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Leftovers of the case before would spoil the checks: an old user-dirs file would stand
        // in for "no file at all", and an old folder would pass as newly made.
        QFile::remove(m_userDirs);
        QDir(videos + "/Tarnwell Quorrel").removeRecursively();
        QDir(WorkFolderUnder(m_documents)).removeRecursively();
        if (!c.line.isEmpty())
            WriteUserDirs(c.line);
        // A store named after the case holds no settings yet, which is what makes the program
        // treat this start as a first one.
        Registry::SetStoreFile(m_tmp.filePath(QStringLiteral("config/%1.ini").arg(QString::fromLatin1(c.name))));
        MainWindow& form = Restart();
        EXPECT_EQ(form.outputPanel()->edDestinationFolder()->text(), c.expected);
        EXPECT_TRUE(QFileInfo(c.expected).isDir());
        // Only the folder outputs go to is made; snapshots stay in the work folder.
        EXPECT_EQ(QFileInfo::exists(documentsOutput), c.expected == documentsOutput);
        EXPECT_TRUE(QFileInfo(WorkFolderUnder(m_documents) + "/ScreenShots").isDir());
    }
}

TEST_F(OutputFolderTest, AUserWithSettingsKeepsTheirOutputFolder)
{
    // A user of an earlier version: the work folder's Output is remembered.
    MainWindow& first = Start();
    const QString earlier = first.outputPanel()->edDestinationFolder()->text();
    ASSERT_EQ(earlier, WorkFolderUnder(m_documents) + QStringLiteral("/Output"));
    // Leaving through the menu ends the first run, so the second start finds its settings.
    first.menus()->exitAction()->trigger();

    // The desktop names a videos folder now; nothing the user has changes.
    const QString videos = m_tmp.filePath(QStringLiteral("Videos"));
    QDir().mkpath(videos);
    WriteUserDirs(QStringLiteral("XDG_VIDEOS_DIR=\"%1\"").arg(videos));
    MainWindow& again = Restart();
    EXPECT_EQ(again.outputPanel()->edDestinationFolder()->text(), earlier);
    // The field alone could look right while the stored value had changed, so the store is read
    // too.
    Registry reg;
    ASSERT_TRUE(reg.OpenKey(m_model->settingsKeyPath, false));
    EXPECT_EQ(reg.ReadString(QStringLiteral("OutputPath")), earlier);
}

} // namespace
