// The skinned frame: caption follows the title, roll-up and back, maximise,
// close; and grabs of the windows for a look (QM_GRAB_DIR=<folder>).

#include "AppFixture.h"
#include "app/JobListPanel.h"
#include "app/MainMenus.h"
#include "tests/support/NamedChild.h"

#include "app/EventsLogWindow.h"
#include "ui/Skin.h"

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QRegularExpression>
#include <QLabel>
#include <QMenu>
#include <QLineEdit>
#include <QToolButton>

// Checks the compiled-in style sheets first, then drives a real frame on a plain dialog, and last
// writes pictures of the running program. The frame tests work from outside: they click the
// caption bar's buttons, found by object name, and read the result from the dialog and the frame.
// Events are processed after showing, rolling and maximising because layout and window state
// settle in the event loop. The picture test needs the application fixture and skips itself when
// no folder is given.
TEST(SkinTest, BothSkinsAreCompiledIn)
{
    EXPECT_TRUE(SkinStyleSheet(Skin::MainWindow).contains(QStringLiteral("#StartButton")));
    EXPECT_TRUE(SkinStyleSheet(Skin::Dialogs).contains(QStringLiteral("#BottomPanel")));
}

// A picture a skin names but the program lacks leaves its control without
// its arrow or tick, and Qt says nothing about it.
TEST(SkinTest, EveryPictureASkinNamesIsCompiledIn)
{
    // Group 1 is the bare resource path: url(:/skins/arrow.png) gives :/skins/arrow.png. Paths
    // that do not begin with ":/" are not matched.
    const QRegularExpression url(QStringLiteral("url\\((:/[^)]+)\\)"));
    for (const Skin skin : {Skin::MainWindow, Skin::Dialogs}) {
        const QString sheet = SkinStyleSheet(skin);
        QStringList named;
        for (const QRegularExpressionMatch& m : url.globalMatch(sheet))
            named << m.captured(1);
        // A missing or undecodable picture gives a null QImage, not an error. With no matches at
        // all this loop would check nothing; the two arrow checks below fail in that case.
        for (const QString& picture : named)
            EXPECT_FALSE(QImage(picture).isNull()) << picture.toStdString();
        // Drop-down lists show an arrow, enabled or not.
        EXPECT_TRUE(named.contains(QStringLiteral(":/skins/arrow.png")));
        EXPECT_TRUE(named.contains(QStringLiteral(":/skins/arrow-disabled.png")));
    }
}

TEST(SkinFrameTest, CaptionRollUpMaximiseAndClose)
{
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Trim"));
    auto* frame = new SkinFrame(&dialog,
                                 SkinFrame::MinimizeButton | SkinFrame::MaximizeButton | SkinFrame::RollUpButton |
                                     SkinFrame::CloseButton,
                                 Skin::Dialogs);
    frame->SetClientSize(400, 300);
    dialog.show();
    QApplication::processEvents();
    EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(frame->Client()->size(), QSize(400, 300));
    EXPECT_EQ(frame->CaptionBar()->Title(), QStringLiteral("Trim"));
    // The first title was set before the frame existed, so this second one shows that the caption
    // also follows later changes.
    dialog.setWindowTitle(QStringLiteral("Edit"));
    EXPECT_EQ(frame->CaptionBar()->Title(), QStringLiteral("Edit"));

    // Measured, not calculated: the dialog also holds the caption bar, so its height is not simply
    // the client's 300. Rolling back must restore exactly this value.
    const int fullHeight = dialog.height();
    qmtest::Child<QToolButton>(frame->CaptionBar(), "RollUpButton")->click();
    QApplication::processEvents();
    EXPECT_TRUE(frame->IsRolledUp());
    EXPECT_TRUE(frame->Client()->isHidden());
    // Hiding the client is not enough; the dialog must give up its space too. The bound of 60 lies
    // far below the client's 300 but leaves room for the caption.
    EXPECT_LT(dialog.height(), 60);
    qmtest::Child<QToolButton>(frame->CaptionBar(), "RollUpButton")->click();
    QApplication::processEvents();
    EXPECT_FALSE(frame->IsRolledUp());
    EXPECT_EQ(dialog.height(), fullHeight);
    EXPECT_EQ(frame->Client()->size(), QSize(400, 300));

    qmtest::Child<QToolButton>(frame->CaptionBar(), "MaximizeButton")->click();
    QApplication::processEvents();
    EXPECT_TRUE(dialog.isMaximized());
    // The same button maximises and restores, so the second click must undo the first.
    qmtest::Child<QToolButton>(frame->CaptionBar(), "MaximizeButton")->click();
    QApplication::processEvents();
    EXPECT_FALSE(dialog.isMaximized());

    qmtest::Child<QToolButton>(frame->CaptionBar(), "CloseButton")->click();
    // No events are processed in between, so the dialog has to be hidden by the time the click
    // returns.
    EXPECT_FALSE(dialog.isVisible());
}

TEST(SkinFrameTest, ButtonsOnlyAsAsked)
{
    QDialog dialog;
    auto* frame = new SkinFrame(&dialog, SkinFrame::CloseButton, Skin::Dialogs, false);
    // findChild returns null for an absent name, which lets the test prove that a button was never
    // made.
    EXPECT_EQ(frame->CaptionBar()->findChild<QToolButton*>(QStringLiteral("MinimizeButton")), nullptr);
    EXPECT_EQ(frame->CaptionBar()->findChild<QToolButton*>(QStringLiteral("MaximizeButton")), nullptr);
    EXPECT_EQ(frame->CaptionBar()->findChild<QToolButton*>(QStringLiteral("RollUpButton")), nullptr);
    EXPECT_NE(frame->CaptionBar()->findChild<QToolButton*>(QStringLiteral("CloseButton")), nullptr);
}

// Writes PNGs of the main window and the events log window when QM_GRAB_DIR is set.
TEST_F(AppTest, GrabWindows)
{
    const QString dir = qEnvironmentVariable("QM_GRAB_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "set QM_GRAB_DIR to write the pictures";
    QDir().mkpath(dir);
    MainWindow& form = Start();
    form.show();
    QApplication::processEvents();
    EXPECT_TRUE(form.grab().save(dir + QStringLiteral("/main.png")));
    // popup returns at once, whereas exec would block here until the menu closed and leave no
    // chance to grab it.
    form.jobListPanel()->ListMenu()->popup(QPoint(0, 0));
    QApplication::processEvents();
    form.jobListPanel()->ListMenu()->grab().save(dir + QStringLiteral("/listmenu.png"));
    form.jobListPanel()->ListMenu()->hide();
    form.menus()->fileMenu()->popup(QPoint(0, 0));
    QApplication::processEvents();
    form.menus()->fileMenu()->grab().save(dir + QStringLiteral("/filemenu.png"));
    form.menus()->fileMenu()->hide();
    // Sample entries, with empty lines between them, give the log window something to show in its
    // picture.
    m_model->logAction(QStringLiteral("File added: /home/user/Videos/holiday.mp4"));
    m_model->logLine(QString());
    m_model->logAction(QStringLiteral("File load error: Invalid data found when processing input"));
    m_model->logLine(QString());
    m_model->logAction(QStringLiteral("Started Conversion"));
    EventsLogWindow& log = *form.eventsLogWindow();
    log.show();
    QApplication::processEvents();
    EXPECT_TRUE(log.grab().save(dir + QStringLiteral("/eventslog.png")));
    log.hide();
}
