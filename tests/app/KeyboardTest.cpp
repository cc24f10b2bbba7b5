// The converter by keyboard alone: Tab reaches every control of every window
// in reading order, the profile is chosen and a run started with keys only,
// Alt and a letter opens a menu rather than typing into a field, and the
// frequent commands have keys, which Help / Keyboard shortcuts lists.

#include "AppFixture.h"
#include "app/JobListPanel.h"
#include "app/OutputPanel.h"
#include "app/MainMenus.h"
#include "tests/support/NamedChild.h"
#include "tests/support/KeysAndNames.h"

#include "app/ErrorWindow.h"
#include "app/EventsLogWindow.h"
#include "app/ShortcutsWindow.h"
#include "catalog/Catalog.h"
#include "catalog/FormatSettingsWindow.h"
#include "catalog/ProfileChooser.h"
#include "convert/ProgressWindow.h"
#include "editing/CropEditor.h"
#include "editing/FileInfoWindow.h"
#include "editing/TrimEditor.h"
#include "engine/MediaEncoder.h"
#include "jobs/JobGrid.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QScopeGuard>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// These tests send key presses to the real main window and its dialogs and check where the focus
// goes, what opens and what the model holds afterwards. Most begin with StartWithAJob(), since
// many commands need a current job and shortcuts need an active window. Modal dialogs are answered
// through a handler on the fake, which a test replaces when it wants to record a dialog or let it
// run. Because dialogs and menus take the activation away, the tests wait for the main window to
// be active before they send it more keys.
class KeyboardTest : public ReportingAppTest {
protected:
    // The window with one job listed and current, shown and active.
    MainWindow& StartWithAJob()
    {
        MainWindow& form = Start();
        form.fileAdding()->addFiles({SmallAvClip(QStringLiteral("keys_av_160x120_1s.mp4"))});
        WaitForAdding(form);
        EXPECT_EQ(Jobs().size(), 1);
        form.jobListPanel()->sgList()->setCurrentJob(0);
        form.show();
        form.activateWindow();
        // EXPECT and not ASSERT, because a fatal assertion can be used only in a function
        // returning void.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        return form;
    }

    // Presses Tab on the window until `target` has the focus; false when Tab never reaches it.
    static bool TabTo(QWidget* window, QWidget* target)
    {
        // At most 60 presses, so a focus chain that never comes to the target ends the loop. The
        // focus widget is asked for again each time, since every Tab may move it; with no focus
        // yet, the key goes to the window itself. No key is sent when the target already has the
        // focus.
        for (int i = 0; i < 60 && window->focusWidget() != target; ++i)
            QTest::keyClick(window->focusWidget() ? window->focusWidget() : window, Qt::Key_Tab);
        return window->focusWidget() == target;
    }
};

// The tab order of ten windows is compared, as object names, with a written list. The whole list
// must match, so a control added, removed or moved in a window needs its entry here changed as
// well.
TEST_F(KeyboardTest, TabReachesEveryControlOfEveryWindowInReadingOrder)
{
    MainWindow& form = StartWithAJob();
    // The trim editor is shown directly below and not through its command, so it is given its job
    // here.
    form.trimEditor()->setJobIndex(0);
    // Modal dialogs are accepted at once, so the two commands that follow return without waiting
    // for a user.
    m_fake->onModal = [](QDialog*) { return int(QDialog::Accepted); };
    form.showFileInformation();
    form.helpCommands()->showKeyboardShortcuts();
    struct Case {
        QWidget* window;
        QStringList stops;
    };
    // Names such as PlayButton and okButton occur in several windows, so each list is read only
    // against its own window.
    const Case cases[] = {
        {&form,
         {"StartButton", "AddButton", "EditButton", "ClipButton", "sgList", "VideoTrackBar", "PlayButton",
          "PauseButton", "StopButton", "VolumeTrackBar", "snapshotButton", "imgProfileField", "SettingsButton",
          "chApplyToAll", "edDestinationFolder", "FindTargetButton", "edOutputNames", "chMerge", "cbFilesAtOnce"}},
        {form.progressWindow(), {"cbOpenOutput", "cbShutdownPC", "cbLowPriority", "PauseButton", "CancelButton"}},
        {form.cropEditor(),
         {"PlayButton", "PauseButton", "StopButton", "videotrackbar", "edLeft", "edTop", "edWidth", "edHeight",
          "cmbAspectRatio", "chBrightness", "tbBrightness", "chContrast", "tbContrast", "chSaturation", "tbSaturation",
          "resetAllButton", "applyButton", "okButton", "cancelButton"}},
        {form.trimEditor(),
         {"positionBar", "PlayButton", "PauseButton", "StopButton", "setStartButton", "setEndButton",
          "playTrimmedButton", "TimeStart", "takeStartButton", "TimeEnd", "takeEndButton", "resetButton",
          "okButton", "cancelButton"}},
        {form.formatSettingsWindow(),
         {"edProfile", "cmbVideoResolution", "cmbVideoEncoder", "cmbVideoFrameRate", "cmbVideoBitRate", "cmbRateMode",
          "cmbSampleRate", "cmbAudioEncoder", "cmbChannel", "cmbAudioBitRate", "btnSavePreset", "defaultButton",
          "okButton", "cancelButton"}},
        {form.profileChooser(), {"sgProfiles", "sgFormats"}},
        {form.errorWindow(), {"edName", "edEmail", "memDetails", "sendButton", "cancelButton"}},
        {form.fileInfoWindow(), {"lstTracks", "lstChapters", "okButton"}},
        {form.eventsLogWindow(), {"mmoLog", "okButton"}},
        {form.helpCommands()->shortcutsWindow(), {"lstShortcuts", "OKButton"}},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.window, nullptr);
        SCOPED_TRACE(c.window->objectName().toStdString());
        c.window->show();
        // A short turn of the event loop lets the window finish showing before its controls are
        // walked.
        QTest::qWait(30);
        EXPECT_EQ(qmtest::TabStops(c.window), c.stops);
        // Each dialog is hidden again before the next is shown; the main window stays.
        if (c.window != &form)
            c.window->hide();
    }
}

// The keys go all the way from the Start button to a converted file. The next profile in the
// catalog is picked, so the choice differs from the one at the start.
TEST_F(KeyboardTest, ProfileChosenAndConversionStartedWithKeysOnly)
{
    MainWindow& form = StartWithAJob();
    // A new, empty folder, so a file found there at the end can only come from this run.
    const QString out = m_tmp.filePath(QStringLiteral("out"));
    QDir().mkpath(out);
    form.outputPanel()->edDestinationFolder()->setText(out);
    // A copy of the choices before the keys change them, used to work out which profile to expect.
    const CatalogChoices before = m_model->catalog.choices();
    // With a single profile the next one would be the current one again, and the test would prove
    // nothing.
    ASSERT_GE(m_model->catalog.profiles().size(), 2);

    form.outputPanel()->StartButton()->setFocus();
    ASSERT_TRUE(TabTo(&form, form.outputPanel()->imgProfileField()));
    // Space opens the field; it does not play the preview.
    QTest::keyClick(form.outputPanel()->imgProfileField(), Qt::Key_Space);
    ProfileChooser* chooser = form.profileChooser();
    ASSERT_TRUE(chooser->isVisible());
    PaintedGrid* profiles = qmtest::Child<PaintedGrid>(chooser, "sgProfiles");
    PaintedGrid* formats = qmtest::Child<PaintedGrid>(chooser, "sgFormats");
    // Either grid may have the focus when the chooser opens, and Escape has to close it from both.
    QTest::keyClick(profiles->hasFocus() ? profiles : formats, Qt::Key_Escape);
    EXPECT_FALSE(chooser->isVisible());

    // F4 opens it again; Left goes to the profiles, Down to the next one, Right
    // to its formats, Down to the second of them (where there is one), Return takes it.
    QTest::keyClick(form.outputPanel()->imgProfileField(), Qt::Key_F4);
    ASSERT_TRUE(chooser->isVisible());
    QWidget* at = chooser->focusWidget();
    ASSERT_TRUE(at == profiles || at == formats);
    QTest::keyClick(at, Qt::Key_Left);
    ASSERT_TRUE(profiles->hasFocus());
    // The next profile, wrapping at the end: with 5 profiles, current 1 gives 2, and current 4
    // gives (4 + 1) % 5 = 0.
    const int profile = (before.currentProfile + 1) % static_cast<int>(m_model->catalog.profiles().size());
    // Down reaches the next row, but after the last profile the target is row 0, which Home
    // reaches.
    QTest::keyClick(profiles, before.currentProfile + 1 == profile ? Qt::Key_Down : Qt::Key_Home);
    EXPECT_EQ(chooser->rows().listedProfile, profile);
    // Return in the profile grid only moves the focus to the formats; the chooser closes on Return
    // in the format grid.
    QTest::keyClick(profiles, Qt::Key_Return);
    ASSERT_TRUE(formats->hasFocus());
    QTest::keyClick(formats, Qt::Key_Down);
    // Read before Return, while the chooser is still open with its highlight.
    const int row = chooser->rows().highlightedFormat;
    QTest::keyClick(formats, Qt::Key_Return);
    EXPECT_FALSE(chooser->isVisible());
    const CatalogChoices& after = m_model->catalog.choices();
    EXPECT_EQ(after.currentProfile, profile);
    EXPECT_GE(row, 0);
    // The listed job follows the chosen profile, not just the catalog's current choice.
    EXPECT_EQ(Jobs()[0].profileInd, profile);
    EXPECT_EQ(form.outputPanel()->lblProfile()->text(), m_model->catalog.formatOf(after.currentProfile, after.currentFormat).title);

    // Ctrl+Return starts; the run converts the job. The chooser gave the activation back.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // The progress dialog really runs here. Both timers are set before exec() because it blocks:
    // the zero timer fires inside the dialog's loop, waits for the encoder to stop and closes the
    // dialog. The 60-second timer closes a dialog that would otherwise stay open. Both have the
    // dialog as context, so they do not fire once it is destroyed.
    m_fake->onModal = [&](QDialog* d) {
        QTimer::singleShot(60000, d, [d] { d->reject(); });
        QTimer::singleShot(0, d, [&form, d] {
            AwaitCondition([&] { return !form.encoder()->Running(); }, 60000);
            d->reject();
        });
        return d->exec();
    };
    QTest::keyClick(form.outputPanel()->imgProfileField(), Qt::Key_Return, Qt::ControlModifier);
    // One dialog with this title means the key started the conversion once.
    EXPECT_EQ(m_fake->modalTitles.count(QStringLiteral("Conversion")), 1);
    // The dialog may have been closed by its time limit, so the encoder is waited for again before
    // the job's status is read.
    AwaitCondition([&] { return !form.encoder()->Running(); }, 60000);
    EXPECT_EQ(Jobs()[0].status, JobStatus::Done);
    EXPECT_FALSE(QDir(out).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(m_reports.isEmpty()) << m_reports.join('\n').toStdString();
}

// The focus is put in a text field each time, the place where a letter that missed its menu would
// be typed.
TEST_F(KeyboardTest, AltAndALetterOpensItsMenuAndTypesNothing)
{
    MainWindow& form = StartWithAJob();
    // The text before any key; it must be the same after every menu.
    const QString folder = form.outputPanel()->edDestinationFolder()->text();
    struct Case {
        Qt::Key key;
        QMenu* menu;
    };
    const Case cases[] = {{Qt::Key_F, form.menus()->fileMenu()}, {Qt::Key_E, form.menus()->editMenu()}, {Qt::Key_T, form.menus()->ToolsMenuItem()},
                          {Qt::Key_H, form.menus()->helpMenu()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menu->objectName().toStdString());
        form.outputPanel()->edDestinationFolder()->setFocus();
        QTest::keyClick(form.outputPanel()->edDestinationFolder(), c.key, Qt::AltModifier);
        // The menu may appear only after some events, so it is polled for up to 2 seconds.
        EXPECT_TRUE(AwaitCondition([&] { return c.menu->isVisible(); }, 2000));
        EXPECT_EQ(form.outputPanel()->edDestinationFolder()->text(), folder);
        c.menu->close();
        form.activateWindow();
        // An open menu takes the keyboard, so the next case waits until the main window is active
        // again.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }
}

// Three things are checked in turn: each action carries its expected key, the keys open the right
// windows, and the shortcut list shows the same commands and keys as the menus.
TEST_F(KeyboardTest, FrequentCommandsAnswerTheirKeysAndTheListShowsThem)
{
    MainWindow& form = StartWithAJob();
    struct Case {
        QAction* item;
        QKeySequence keys;
    };
    const Case cases[] = {
        {form.menus()->startConversionAction(), QKeySequence(Qt::CTRL | Qt::Key_Return)},
        {form.menus()->cropVideoAction(), QKeySequence(Qt::CTRL | Qt::Key_E)},
        {form.menus()->clipVideoAction(), QKeySequence(Qt::CTRL | Qt::Key_T)},
        {form.menus()->moveUpAction(), QKeySequence(Qt::CTRL | Qt::Key_Up)},
        {form.menus()->moveDownAction(), QKeySequence(Qt::CTRL | Qt::Key_Down)},
        {form.menus()->formatSettingsAction(), QKeySequence(Qt::CTRL | Qt::Key_Comma)},
        {form.menus()->fileInformationAction(), QKeySequence(Qt::CTRL | Qt::Key_I)},
        {form.menus()->EventsLogMenuItem(), QKeySequence(Qt::CTRL | Qt::Key_L)},
        {form.menus()->addVideoFilesAction(), QKeySequence::Open},
        {form.menus()->removeAction(), QKeySequence::Delete},
        {form.menus()->renameAction(), QKeySequence(Qt::Key_F2)},
    };
    // Qt treats a key shared by two active shortcuts as ambiguous and triggers neither action, so
    // each key may occur once.
    QSet<QKeySequence> seen;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item->objectName().toStdString());
        EXPECT_EQ(c.item->shortcut(), c.keys);
        EXPECT_FALSE(seen.contains(c.keys)) << "two commands share a key";
        seen.insert(c.keys);
    }
    // Each key runs its command: the window it opens is recorded (the editors
    // run on their own and are closed here as they show).
    QStringList opened;
    QTimer closer;
    closer.setInterval(20);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        // Runs every 20 ms, also inside a dialog's own loop, which is what lets it close a dialog
        // that is blocking the test.
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            opened << d->windowTitle();
            d->reject();
        }
    });
    closer.start();
    m_fake->onModal = [&](QDialog* d) {
        opened << d->windowTitle();
        return int(QDialog::Rejected);
    };
    const struct {
        QKeySequence keys;
        const char* title;
    } opening[] = {{QKeySequence(Qt::CTRL | Qt::Key_E), "Edit"},
                   {QKeySequence(Qt::CTRL | Qt::Key_T), "Trim"},
                   {QKeySequence(Qt::CTRL | Qt::Key_Comma), "Profile Settings"},
                   {QKeySequence(Qt::CTRL | Qt::Key_I), "File Information"},
                   {QKeySequence(Qt::CTRL | Qt::Key_L), "Events Log"},
                   {QKeySequence(Qt::CTRL | Qt::Key_F1), "Keyboard shortcuts"}};
    // However the test ends, nothing calls back into its locals afterwards.
    const auto forget = qScopeGuard([&] {
        closer.stop();
        m_fake->onModal = [](QDialog*) { return int(QDialog::Rejected); };
    });
    for (const auto& o : opening) {
        SCOPED_TRACE(o.title);
        // On a busy machine the last key's window may still be closing: the
        // next key goes to the main window only once it has.
        AwaitCondition([] { return QApplication::activeModalWidget() == nullptr; }, 10000);
        form.jobListPanel()->sgList()->setFocus();
        // Cleared once the previous window is gone, so a title recorded late for the last key is
        // not counted for this one.
        opened.clear();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        QTest::keySequence(form.jobListPanel()->sgList(), o.keys);
        AwaitCondition([&] { return !opened.isEmpty(); }, 10000);
        // The whole list is compared: Ctrl+E must give just "Edit", so a second window or the same
        // one opened twice fails.
        EXPECT_EQ(opened, QStringList{QString::fromLatin1(o.title)});
    }
    // The list names every command with a key, as the menus show it.
    const QList<ShortcutEntry> listed = form.helpCommands()->keyboardShortcuts();
    for (const Case& c : cases) {
        // The native form is what the list shows, and it differs between platforms, so it is
        // computed and not written out.
        const QString keys = c.keys.toString(QKeySequence::NativeText);
        EXPECT_TRUE(std::any_of(listed.begin(), listed.end(),
                                [&](const ShortcutEntry& e) {
                                    // Menu texts mark their access letter with "&", which the list
                                    // leaves out: "&Open" would be compared as "Open".
                                    return e.command == QString(c.item->text()).remove('&') && e.keys == keys;
                                }))
            << c.item->text().toStdString();
    }
    // The window must show one row for each entry, with none dropped or grouped under another.
    form.helpCommands()->shortcutsWindow()->ShowEntries(listed);
    EXPECT_EQ(qmtest::Named<QTreeWidget>(form.helpCommands()->shortcutsWindow(), "lstShortcuts")->topLevelItemCount(), listed.size());
}

// The file dialog request is the proof that the button was pressed. No answer is queued, because
// only the request matters here.
TEST_F(KeyboardTest, ReturnPressesTheFocusedButton)
{
    MainWindow& form = StartWithAJob();
    form.jobListPanel()->AddButton()->setFocus();
    QTest::keyClick(form.jobListPanel()->AddButton(), Qt::Key_Return);
    ASSERT_FALSE(m_fake->fileRequests.isEmpty());
    EXPECT_EQ(m_fake->fileRequests.last().kind, FileDialogRequest::OpenFiles);
}

} // namespace
