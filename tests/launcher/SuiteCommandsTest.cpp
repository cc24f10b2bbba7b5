// The converter's Help menu, About window and "Switch Converter", on the real
// windows, with the desktop's open and start replaced by recorders.

#include "app/AboutWindow.h"
#include "app/OutputPanel.h"
#include "app/MainMenus.h"
#include "tests/support/NamedChild.h"
#include "app/AppWindows.h"
#include "app/MainWindow.h"
#include "model/Workspace.h"
#include "app/Settings.h"
#include "ui/Skin.h"
#include "platform/Dialogs.h"
#include "platform/Registry.h"
#include "platform/Shell.h"
#include "tests/launcher/LauncherTestSupport.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>

namespace {

// What one call to the replaced start handler was given; no process is started.
struct StartedProgram {
    QString program;
    QStringList arguments;
};

// Gives each test a temporary program folder with the logo, a settings file of its own and
// handlers that record what would be opened or started. The windows are not made in SetUp: a test
// first changes the folder or the handlers if it needs to, then calls Start with its command line.
class SuiteCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_root = m_dir.path();
        // Ends in a slash because file names are appended to it directly.
        m_program = m_root + QStringLiteral("/prog/");
        ASSERT_TRUE(QDir().mkpath(m_program + QStringLiteral("quorrel-profiles")));
        ASSERT_TRUE(QFile::copy(qmtest::SourceDir() + QStringLiteral("/data/quorrel-profiles/logo.bmp"),
                                m_program + QStringLiteral("quorrel-profiles/logo.bmp")));
        // Sends settings to a file in the temporary folder, so saving on close does not touch the
        // user's own.
        Registry::SetStoreFile(m_root + QStringLiteral("/settings.ini"));
        // Both handlers capture this fixture, which is why TearDown has to take them out again
        // before the fixture is destroyed.
        SetShellOpenHandler([this](const QUrl& url) {
            m_opened << url;
            return true;
        });
        SetStartProgramHandler([this](const QString& p, const QStringList& a) {
            m_started.append({p, a});
            return true;
        });
    }
    void TearDown() override
    {
        // The windows hold references into the model: they go first.
        m_window.reset();
        m_model.reset();
        SetShellOpenHandler({});
        SetStartProgramHandler({});
        Registry::SetStoreFile(QString());
    }
    // Starts the converter as if from this command line (the program name first).
    void Start(const QStringList& arguments)
    {
        // The old window goes before its model is replaced, since it holds references into that
        // model.
        m_window.reset();
        m_model = std::make_unique<Workspace>();
        // Has to be set before the windows are created, because they load the logo from this
        // folder while being built.
        m_model->folders.program = m_program;
        m_window = CreateAllWindows(*m_model, arguments);
        // Copied before the list is cleared below, so that the logo tests can still look at what
        // start-up reported.
        m_startupMessages = m_dialogs->messages;
        ASSERT_NE(m_window, nullptr);
        // This program folder has no catalogue or engine: start-up reports that;
        // the tests look only at what their own commands do.
        m_dialogs->modalTitles.clear();
        m_dialogs->messages.clear();
    }

    QTemporaryDir m_dir;
    QString m_root, m_program;
    QList<QUrl> m_opened;
    QList<StartedProgram> m_started;
    QList<MessageRequest> m_startupMessages;
    ScopedFakeDialogs m_dialogs;
    std::unique_ptr<Workspace> m_model;
    std::unique_ptr<MainWindow> m_window;
};

TEST_F(SuiteCommandsTest, HelpMenuOpensTheMakersPagesInItsOrder)
{
    Start({QStringLiteral("quorrel")});
    QStringList items;
    // Separators are written as "-", so the comparison covers the grouping of the entries as well
    // as their order.
    for (QAction* a : m_window->menus()->helpMenu()->actions())
        items << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(items, (QStringList{"Online Guide", "Keyboard shortcuts", "-", "Support", "-", "About"}));

    m_window->menus()->onlineGuideAction()->trigger();
    m_window->menus()->supportAction()->trigger();
    // Guards the indexing below: with fewer than two recorded addresses the test stops here.
    ASSERT_EQ(m_opened.size(), 2);
    EXPECT_EQ(m_opened[0], QUrl(OnlineGuideAddress));
    EXPECT_EQ(m_opened[1], QUrl(SupportPageAddress));
    EXPECT_TRUE(m_opened[0].scheme().startsWith(QStringLiteral("http")));
    // Without a browser the desktop answers false; nothing is shown.
    SetShellOpenHandler([](const QUrl&) { return false; });
    m_window->menus()->onlineGuideAction()->trigger();
    EXPECT_TRUE(m_dialogs->messages.isEmpty());
    EXPECT_TRUE(m_started.isEmpty());
}

TEST_F(SuiteCommandsTest, AboutWindowShowsVersionLogoAndLinks)
{
    Start({QStringLiteral("quorrel")});
    ASSERT_NE(m_window->aboutWindow(), nullptr);
    AboutWindow& about = *m_window->aboutWindow();
    for (const MessageRequest& m : m_startupMessages)
        EXPECT_FALSE(m.text.contains(QStringLiteral("logo.bmp"))) << m.text.toStdString();
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About"));
    EXPECT_EQ(qmtest::Named<QLabel>(&about, "versionLabel")->text(), QStringLiteral("Version 1.6"));
    EXPECT_TRUE(qmtest::Named<QLabel>(&about, "versionLabel")->font().bold());
    // The expected size is read from the same file, so another logo needs no change here. If
    // neither could be loaded both sizes would be 0x0 and equal, which is why the pixmap is also
    // checked for null.
    EXPECT_EQ(qmtest::Named<QLabel>(&about, "LogoImage")->pixmap().size(),
              QImage(m_program + QStringLiteral("quorrel-profiles/logo.bmp")).size());
    EXPECT_FALSE(qmtest::Named<QLabel>(&about, "LogoImage")->pixmap().isNull());
    EXPECT_EQ(qmtest::Named<QLabel>(&about, "homePageLabel")->text(), QStringLiteral("Home page:"));
    EXPECT_EQ(qmtest::Named<LinkLabel>(&about, "homePageLink")->text(), HomePageAddress);
    EXPECT_EQ(qmtest::Named<QLabel>(&about, "supportLabel")->text(), QStringLiteral("Support:"));
    EXPECT_EQ(qmtest::Named<LinkLabel>(&about, "supportLink")->text(), SupportPageAddress);
    EXPECT_EQ(qmtest::Named<QPushButton>(&about, "PreviewButton")->text(), QStringLiteral("OK"));
    // "About" shows it modally.
    bool sawVersion = false;
    // Runs in place of the modal loop and returns at once as if OK had been pressed. Comparing
    // addresses makes sure that the dialog shown is this window and not another with the same
    // title. If it is never called, sawVersion stays false.
    m_dialogs->onModal = [&](QDialog* d) {
        sawVersion = d == &about && qmtest::Named<QLabel>(&about, "versionLabel")->text() == QStringLiteral("Version 1.6");
        return int(QDialog::Accepted);
    };
    m_window->menus()->aboutAction()->trigger();
    EXPECT_EQ(m_dialogs->modalTitles, QStringList{QStringLiteral("About")});
    EXPECT_TRUE(sawVersion);
}

TEST_F(SuiteCommandsTest, AboutLinksOpenTheirPagesAndOkCloses)
{
    Start({QStringLiteral("quorrel")});
    AboutWindow& about = *m_window->aboutWindow();
    // Shown without a modal loop, so the test itself can go on to click in it.
    about.show();
    EXPECT_EQ(qmtest::Named<SkinFrame>(&about, "SkinFrame")->Client()->size(), QSize(424, 235));
    QTest::mouseClick(qmtest::Named<LinkLabel>(&about, "homePageLink"), Qt::LeftButton);
    QTest::mouseClick(qmtest::Named<LinkLabel>(&about, "supportLink"), Qt::LeftButton);
    ASSERT_EQ(m_opened.size(), 2);
    EXPECT_EQ(m_opened[0], QUrl(HomePageAddress));
    EXPECT_EQ(m_opened[1], QUrl(SupportPageAddress));
    // A click on the background does nothing.
    QTest::mouseClick(qmtest::Named<SkinFrame>(&about, "SkinFrame")->Client(), Qt::LeftButton, {}, QPoint(5, 200));
    EXPECT_TRUE(about.isVisible());
    QTest::mouseClick(qmtest::Named<QPushButton>(&about, "PreviewButton"), Qt::LeftButton);
    EXPECT_FALSE(about.isVisible());
    // Showing again gives the client area its height back.
    about.resize(about.width(), about.height() + 60);
    about.show();
    // The window was made 60 pixels taller while hidden, so without the reset on showing the
    // client area would not be back at 235.
    EXPECT_EQ(qmtest::Named<SkinFrame>(&about, "SkinFrame")->Client()->height(), 235);
    about.hide();
}

TEST_F(SuiteCommandsTest, MissingLogoIsReportedAndTheWindowStillMade)
{
    ASSERT_TRUE(QFile::remove(m_program + QStringLiteral("quorrel-profiles/logo.bmp")));
    Start({QStringLiteral("quorrel")});
    ASSERT_NE(m_window->aboutWindow(), nullptr);
    AboutWindow& about = *m_window->aboutWindow();
    // Start-up reports other missing files too, so one critical message that names the logo is
    // enough, wherever it stands in the list.
    bool reported = false;
    for (const MessageRequest& m : m_startupMessages)
        reported |= m.icon == QMessageBox::Critical && m.text.contains(QStringLiteral("logo.bmp"));
    EXPECT_TRUE(reported);
    EXPECT_TRUE(qmtest::Named<QLabel>(&about, "LogoImage")->pixmap().isNull());
    EXPECT_EQ(qmtest::Named<QLabel>(&about, "versionLabel")->text(), QStringLiteral("Version 1.6"));
}

TEST(SwitchTarget, OnlyTheFileNameIsLookedUpInTheProgramFolder)
{
    // What follows the last slash is appended to the program folder: "../../usr/bin/bundle" leaves
    // "bundle" and gives "/opt/suite/bundle". "folder/" leaves nothing, and "." and ".." name
    // folders, so these give an empty path, which means that there is nothing to start.
    const struct {
        const char* argument;
        const char* target;
    } cases[] = {
        {"bundle", "/opt/suite/bundle"},
        {"../../usr/bin/bundle", "/opt/suite/bundle"},
        {"/usr/bin/evil", "/opt/suite/evil"},
        {"sub/dir/My Launcher", "/opt/suite/My Launcher"},
        {"..", ""},
        {".", ""},
        {"folder/", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SwitchTargetPath(QStringLiteral("/opt/suite/"), QString::fromUtf8(c.argument)),
                  QString::fromUtf8(c.target))
            << c.argument;
}

TEST_F(SuiteCommandsTest, SwitchConverterStartsTheLauncherAndClosesWithSettingsSaved)
{
    // The real start, through a stand-in that records its arguments; one of the
    // same name outside the program folder must stay untouched.
    SetStartProgramHandler({});
    ASSERT_TRUE(suitetest::PlaceStandIn(m_program, QStringLiteral("bundle")));
    ASSERT_TRUE(suitetest::PlaceStandIn(m_root, QStringLiteral("bundle")));
    Start({QStringLiteral("quorrel"), QStringLiteral("../bundle")});
    // With a second word on the command line the same two menu items carry other captions and the
    // second one switches converters.
    EXPECT_EQ(m_window->menus()->ToolsMenuItem()->title(), QStringLiteral("&Suite"));
    EXPECT_EQ(m_window->menus()->EventsLogMenuItem()->text(), QStringLiteral("Switch Converter"));
    m_window->show();
    // The path is only typed into the field, not saved by the test; finding it in the settings
    // afterwards proves that closing saved it.
    const QString output = m_root + QStringLiteral("/chosen output");
    m_window->outputPanel()->edDestinationFolder()->setText(output);

    m_window->menus()->EventsLogMenuItem()->trigger();

    EXPECT_FALSE(m_window->isVisible());
    const auto args = suitetest::RecordedArgs(m_program, QStringLiteral("bundle"));
    ASSERT_TRUE(args.has_value()) << "the launcher was not started";
    // The launcher is started without arguments, so the record holds a count of zero and the list
    // is present but empty.
    EXPECT_TRUE(args->isEmpty()) << args->join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(suitetest::RecordedArgs(m_root, QStringLiteral("bundle"), 200).has_value());
    Registry reg;
    ASSERT_TRUE(reg.OpenKey(kRegistryKeyPath, false));
    EXPECT_EQ(reg.ReadString(QStringLiteral("OutputPath")), output);
}

TEST_F(SuiteCommandsTest, SwitchWithoutAFileNameStartsNothingButStillCloses)
{
    // ".." gives no file name, so the target is empty. The recording handler is in place here, so
    // a start would be in m_started at once and no waiting is needed.
    Start({QStringLiteral("quorrel"), QStringLiteral("..")});
    m_window->show();
    m_window->menus()->EventsLogMenuItem()->trigger();
    EXPECT_TRUE(m_started.isEmpty());
    EXPECT_FALSE(m_window->isVisible());
}

TEST_F(SuiteCommandsTest, WithoutAnArgumentNoSwitchingIsOffered)
{
    // With only the program's name there is no launcher to go back to, so the menu item keeps its
    // other use and opens the Events Log dialog.
    Start({QStringLiteral("quorrel")});
    EXPECT_EQ(m_window->menus()->ToolsMenuItem()->title(), QStringLiteral("&Tools"));
    EXPECT_EQ(m_window->menus()->EventsLogMenuItem()->text(), QStringLiteral("Events Log"));
    m_window->menus()->EventsLogMenuItem()->trigger();
    EXPECT_TRUE(m_started.isEmpty());
    EXPECT_EQ(m_dialogs->modalTitles, QStringList{QStringLiteral("Events Log")});
}

} // namespace
