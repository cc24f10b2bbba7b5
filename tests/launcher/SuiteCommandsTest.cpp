// The converter's Help menu, About window and "Switch Converter", on the real
// windows, with the desktop's open and start replaced by recorders.

#include "app/AboutWindow.h"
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

struct StartedProgram {
    QString Program;
    QStringList Arguments;
};

class SuiteCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        root = dir.path();
        program = root + QStringLiteral("/prog/");
        ASSERT_TRUE(QDir().mkpath(program + QStringLiteral("quorrel-profiles")));
        ASSERT_TRUE(QFile::copy(qmtest::SourceDir() + QStringLiteral("/data/quorrel-profiles/logo.bmp"),
                                program + QStringLiteral("quorrel-profiles/logo.bmp")));
        Registry::SetStoreFile(root + QStringLiteral("/settings.ini"));
        SetShellOpenHandler([this](const QUrl& url) {
            opened << url;
            return true;
        });
        SetStartProgramHandler([this](const QString& p, const QStringList& a) {
            started.append({p, a});
            return true;
        });
    }
    void TearDown() override
    {
        // The windows hold references into the model: they go first.
        window.reset();
        model.reset();
        SetShellOpenHandler({});
        SetStartProgramHandler({});
        Registry::SetStoreFile(QString());
    }
    // Starts the converter as if from this command line (the program name first).
    void Start(const QStringList& arguments)
    {
        window.reset();
        model = std::make_unique<Workspace>();
        model->folders.Program = program;
        window = CreateAllWindows(*model, arguments);
        startupMessages = dialogs->Messages;
        ASSERT_NE(window, nullptr);
        // This program folder has no catalogue or engine: start-up reports that;
        // the tests look only at what their own commands do.
        dialogs->ModalTitles.clear();
        dialogs->Messages.clear();
    }

    QTemporaryDir dir;
    QString root, program;
    QList<QUrl> opened;
    QList<StartedProgram> started;
    QList<MessageRequest> startupMessages;
    ScopedFakeDialogs dialogs;
    std::unique_ptr<Workspace> model;
    std::unique_ptr<MainWindow> window;
};

TEST_F(SuiteCommandsTest, HelpMenuOpensTheMakersPagesInItsOrder)
{
    Start({QStringLiteral("quorrel")});
    QStringList items;
    for (QAction* a : window->helpMenu->actions())
        items << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(items, (QStringList{"Online Guide", "Keyboard shortcuts", "-", "Support", "-", "About"}));

    window->onlineGuideAction->trigger();
    window->supportAction->trigger();
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0], QUrl(OnlineGuideAddress));
    EXPECT_EQ(opened[1], QUrl(SupportPageAddress));
    EXPECT_TRUE(opened[0].scheme().startsWith(QStringLiteral("http")));
    // Without a browser the desktop answers false; nothing is shown.
    SetShellOpenHandler([](const QUrl&) { return false; });
    window->onlineGuideAction->trigger();
    EXPECT_TRUE(dialogs->Messages.isEmpty());
    EXPECT_TRUE(started.isEmpty());
}

TEST_F(SuiteCommandsTest, AboutWindowShowsVersionLogoAndLinks)
{
    Start({QStringLiteral("quorrel")});
    ASSERT_NE(window->aboutWindow(), nullptr);
    AboutWindow& about = *window->aboutWindow();
    for (const MessageRequest& m : startupMessages)
        EXPECT_FALSE(m.Text.contains(QStringLiteral("logo.bmp"))) << m.Text.toStdString();
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About"));
    EXPECT_EQ(qmtest::Named<QLabel>(&about, "versionLabel")->text(), QStringLiteral("Version 1.6"));
    EXPECT_TRUE(qmtest::Named<QLabel>(&about, "versionLabel")->font().bold());
    EXPECT_EQ(qmtest::Named<QLabel>(&about, "LogoImage")->pixmap().size(),
              QImage(program + QStringLiteral("quorrel-profiles/logo.bmp")).size());
    EXPECT_FALSE(qmtest::Named<QLabel>(&about, "LogoImage")->pixmap().isNull());
    EXPECT_EQ(qmtest::Named<QLabel>(&about, "homePageLabel")->text(), QStringLiteral("Home page:"));
    EXPECT_EQ(qmtest::Named<LinkLabel>(&about, "homePageLink")->text(), HomePageAddress);
    EXPECT_EQ(qmtest::Named<QLabel>(&about, "supportLabel")->text(), QStringLiteral("Support:"));
    EXPECT_EQ(qmtest::Named<LinkLabel>(&about, "supportLink")->text(), SupportPageAddress);
    EXPECT_EQ(qmtest::Named<QPushButton>(&about, "PreviewButton")->text(), QStringLiteral("OK"));
    // "About" shows it modally.
    bool sawVersion = false;
    dialogs->OnModal = [&](QDialog* d) {
        sawVersion = d == &about && qmtest::Named<QLabel>(&about, "versionLabel")->text() == QStringLiteral("Version 1.6");
        return int(QDialog::Accepted);
    };
    window->aboutAction->trigger();
    EXPECT_EQ(dialogs->ModalTitles, QStringList{QStringLiteral("About")});
    EXPECT_TRUE(sawVersion);
}

TEST_F(SuiteCommandsTest, AboutLinksOpenTheirPagesAndOkCloses)
{
    Start({QStringLiteral("quorrel")});
    AboutWindow& about = *window->aboutWindow();
    about.show();
    EXPECT_EQ(qmtest::Named<SkinFrame>(&about, "SkinFrame")->Client()->size(), QSize(424, 235));
    QTest::mouseClick(qmtest::Named<LinkLabel>(&about, "homePageLink"), Qt::LeftButton);
    QTest::mouseClick(qmtest::Named<LinkLabel>(&about, "supportLink"), Qt::LeftButton);
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0], QUrl(HomePageAddress));
    EXPECT_EQ(opened[1], QUrl(SupportPageAddress));
    // A click on the background does nothing.
    QTest::mouseClick(qmtest::Named<SkinFrame>(&about, "SkinFrame")->Client(), Qt::LeftButton, {}, QPoint(5, 200));
    EXPECT_TRUE(about.isVisible());
    QTest::mouseClick(qmtest::Named<QPushButton>(&about, "PreviewButton"), Qt::LeftButton);
    EXPECT_FALSE(about.isVisible());
    // Showing again gives the client area its height back.
    about.resize(about.width(), about.height() + 60);
    about.show();
    EXPECT_EQ(qmtest::Named<SkinFrame>(&about, "SkinFrame")->Client()->height(), 235);
    about.hide();
}

TEST_F(SuiteCommandsTest, MissingLogoIsReportedAndTheWindowStillMade)
{
    ASSERT_TRUE(QFile::remove(program + QStringLiteral("quorrel-profiles/logo.bmp")));
    Start({QStringLiteral("quorrel")});
    ASSERT_NE(window->aboutWindow(), nullptr);
    AboutWindow& about = *window->aboutWindow();
    bool reported = false;
    for (const MessageRequest& m : startupMessages)
        reported |= m.Icon == QMessageBox::Critical && m.Text.contains(QStringLiteral("logo.bmp"));
    EXPECT_TRUE(reported);
    EXPECT_TRUE(qmtest::Named<QLabel>(&about, "LogoImage")->pixmap().isNull());
    EXPECT_EQ(qmtest::Named<QLabel>(&about, "versionLabel")->text(), QStringLiteral("Version 1.6"));
}

TEST(SwitchTarget, OnlyTheFileNameIsLookedUpInTheProgramFolder)
{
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
    ASSERT_TRUE(suitetest::PlaceStandIn(program, QStringLiteral("bundle")));
    ASSERT_TRUE(suitetest::PlaceStandIn(root, QStringLiteral("bundle")));
    Start({QStringLiteral("quorrel"), QStringLiteral("../bundle")});
    EXPECT_EQ(window->ToolsMenuItem->title(), QStringLiteral("&Suite"));
    EXPECT_EQ(window->EventsLogMenuItem->text(), QStringLiteral("Switch Converter"));
    window->show();
    const QString output = root + QStringLiteral("/chosen output");
    window->edDestinationFolder->setText(output);

    window->EventsLogMenuItem->trigger();

    EXPECT_FALSE(window->isVisible());
    const auto args = suitetest::RecordedArgs(program, QStringLiteral("bundle"));
    ASSERT_TRUE(args.has_value()) << "the launcher was not started";
    EXPECT_TRUE(args->isEmpty()) << args->join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(suitetest::RecordedArgs(root, QStringLiteral("bundle"), 200).has_value());
    Registry reg;
    ASSERT_TRUE(reg.OpenKey(kRegistryKeyPath, false));
    EXPECT_EQ(reg.ReadString(QStringLiteral("OutputPath")), output);
}

TEST_F(SuiteCommandsTest, SwitchWithoutAFileNameStartsNothingButStillCloses)
{
    Start({QStringLiteral("quorrel"), QStringLiteral("..")});
    window->show();
    window->EventsLogMenuItem->trigger();
    EXPECT_TRUE(started.isEmpty());
    EXPECT_FALSE(window->isVisible());
}

TEST_F(SuiteCommandsTest, WithoutAnArgumentNoSwitchingIsOffered)
{
    Start({QStringLiteral("quorrel")});
    EXPECT_EQ(window->ToolsMenuItem->title(), QStringLiteral("&Tools"));
    EXPECT_EQ(window->EventsLogMenuItem->text(), QStringLiteral("Events Log"));
    window->EventsLogMenuItem->trigger();
    EXPECT_TRUE(started.isEmpty());
    EXPECT_EQ(dialogs->ModalTitles, QStringList{QStringLiteral("Events Log")});
}

} // namespace
