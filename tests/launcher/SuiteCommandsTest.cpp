// The converter's Help menu, About window and "Switch Converter", on the real
// windows, with the desktop's open and start replaced by recorders.

#include "app/AboutWindow.h"
#include "app/AppWindows.h"
#include "app/MainWindow.h"
#include "app/ModuleState.h"
#include "app/Settings.h"
#include "app/Skin.h"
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
        DestroyAllWindows();
        ResetModuleState();
        SetShellOpenHandler({});
        SetStartProgramHandler({});
        Registry::SetStoreFile(QString());
    }
    // Starts the converter as if from this command line (the program name first).
    void Start(const QStringList& arguments)
    {
        ResetModuleState();
        ProgramFolder = program;
        CreateAllWindows(arguments);
        startupMessages = dialogs->Messages;
        ASSERT_NE(TheMainWindow, nullptr);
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
};

TEST_F(SuiteCommandsTest, HelpMenuOpensTheMakersPagesInItsOrder)
{
    Start({QStringLiteral("quorrel")});
    QStringList items;
    for (QAction* a : TheMainWindow->Help1->actions())
        items << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(items, (QStringList{"Online Guide", "-", "Support", "-", "About"}));

    TheMainWindow->Help2->trigger();
    TheMainWindow->Support1->trigger();
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0], QUrl(OnlineGuideAddress));
    EXPECT_EQ(opened[1], QUrl(SupportPageAddress));
    EXPECT_TRUE(opened[0].scheme().startsWith(QStringLiteral("http")));
    // Without a browser the desktop answers false; nothing is shown.
    SetShellOpenHandler([](const QUrl&) { return false; });
    TheMainWindow->Help2->trigger();
    EXPECT_TRUE(dialogs->Messages.isEmpty());
    EXPECT_TRUE(started.isEmpty());
}

TEST_F(SuiteCommandsTest, AboutWindowShowsVersionLogoAndLinks)
{
    Start({QStringLiteral("quorrel")});
    ASSERT_NE(TheAboutWindow, nullptr);
    for (const MessageRequest& m : startupMessages)
        EXPECT_FALSE(m.Text.contains(QStringLiteral("logo.bmp"))) << m.Text.toStdString();
    EXPECT_EQ(TheAboutWindow->windowTitle(), QStringLiteral("About"));
    EXPECT_EQ(TheAboutWindow->spSkinStdLabel13->text(), QStringLiteral("Version 1.6"));
    EXPECT_TRUE(TheAboutWindow->spSkinStdLabel13->font().bold());
    EXPECT_EQ(TheAboutWindow->LogoImage->pixmap().size(),
              QImage(program + QStringLiteral("quorrel-profiles/logo.bmp")).size());
    EXPECT_FALSE(TheAboutWindow->LogoImage->pixmap().isNull());
    EXPECT_EQ(TheAboutWindow->spSkinStdLabel1->text(), QStringLiteral("Home page:"));
    EXPECT_EQ(TheAboutWindow->spSkinLinkLabel1->text(), HomePageAddress);
    EXPECT_EQ(TheAboutWindow->spSkinStdLabel2->text(), QStringLiteral("Support:"));
    EXPECT_EQ(TheAboutWindow->spSkinLinkLabel2->text(), SupportPageAddress);
    EXPECT_EQ(TheAboutWindow->PreviewButton->text(), QStringLiteral("OK"));
    // "About" shows it modally.
    bool sawVersion = false;
    dialogs->OnModal = [&](QDialog* d) {
        sawVersion = d == TheAboutWindow && TheAboutWindow->spSkinStdLabel13->text() == QStringLiteral("Version 1.6");
        return int(QDialog::Accepted);
    };
    TheMainWindow->About1->trigger();
    EXPECT_EQ(dialogs->ModalTitles, QStringList{QStringLiteral("About")});
    EXPECT_TRUE(sawVersion);
}

TEST_F(SuiteCommandsTest, AboutLinksOpenTheirPagesAndOkCloses)
{
    Start({QStringLiteral("quorrel")});
    TheAboutWindow->show();
    EXPECT_EQ(TheAboutWindow->spDynamicSkinForm1->Client()->size(), QSize(424, 235));
    QTest::mouseClick(TheAboutWindow->spSkinLinkLabel1, Qt::LeftButton);
    QTest::mouseClick(TheAboutWindow->spSkinLinkLabel2, Qt::LeftButton);
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0], QUrl(HomePageAddress));
    EXPECT_EQ(opened[1], QUrl(SupportPageAddress));
    // A click on the background does nothing.
    QTest::mouseClick(TheAboutWindow->spDynamicSkinForm1->Client(), Qt::LeftButton, {}, QPoint(5, 200));
    EXPECT_TRUE(TheAboutWindow->isVisible());
    QTest::mouseClick(TheAboutWindow->PreviewButton, Qt::LeftButton);
    EXPECT_FALSE(TheAboutWindow->isVisible());
    // Showing again gives the client area its height back.
    TheAboutWindow->resize(TheAboutWindow->width(), TheAboutWindow->height() + 60);
    TheAboutWindow->show();
    EXPECT_EQ(TheAboutWindow->spDynamicSkinForm1->Client()->height(), 235);
    TheAboutWindow->hide();
}

TEST_F(SuiteCommandsTest, MissingLogoIsReportedAndTheWindowStillMade)
{
    ASSERT_TRUE(QFile::remove(program + QStringLiteral("quorrel-profiles/logo.bmp")));
    Start({QStringLiteral("quorrel")});
    ASSERT_NE(TheAboutWindow, nullptr);
    bool reported = false;
    for (const MessageRequest& m : startupMessages)
        reported |= m.Icon == QMessageBox::Critical && m.Text.contains(QStringLiteral("logo.bmp"));
    EXPECT_TRUE(reported);
    EXPECT_TRUE(TheAboutWindow->LogoImage->pixmap().isNull());
    EXPECT_EQ(TheAboutWindow->spSkinStdLabel13->text(), QStringLiteral("Version 1.6"));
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
    EXPECT_EQ(TheMainWindow->ToolsMenuItem->title(), QStringLiteral("Suite"));
    EXPECT_EQ(TheMainWindow->EventsLogMenuItem->text(), QStringLiteral("Switch Converter"));
    TheMainWindow->show();
    const QString output = root + QStringLiteral("/chosen output");
    TheMainWindow->edDestinationFolder->setText(output);

    TheMainWindow->EventsLogMenuItem->trigger();

    EXPECT_FALSE(TheMainWindow->isVisible());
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
    TheMainWindow->show();
    TheMainWindow->EventsLogMenuItem->trigger();
    EXPECT_TRUE(started.isEmpty());
    EXPECT_FALSE(TheMainWindow->isVisible());
}

TEST_F(SuiteCommandsTest, WithoutAnArgumentNoSwitchingIsOffered)
{
    Start({QStringLiteral("quorrel")});
    EXPECT_EQ(TheMainWindow->ToolsMenuItem->title(), QStringLiteral("Tools"));
    EXPECT_EQ(TheMainWindow->EventsLogMenuItem->text(), QStringLiteral("Events Log"));
    TheMainWindow->EventsLogMenuItem->trigger();
    EXPECT_TRUE(started.isEmpty());
    EXPECT_EQ(dialogs->ModalTitles, QStringList{QStringLiteral("Events Log")});
}

} // namespace
