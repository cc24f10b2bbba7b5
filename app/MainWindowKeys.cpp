// The main window for the keyboard and for screen readers: the Tab order in
// reading order, menu mnemonics, keys for the frequent commands, the profile
// field as a control, names for every control, and Help / Keyboard shortcuts.
#include "app/MainWindow.h"

#include "app/ShortcutsWindow.h"
#include "jobs/JobGrid.h"
#include "platform/Dialogs.h"
#include "ui/KeysAndNames.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>

namespace {

// The same key on a menu item and on its twin in the grid's pop-up menu,
// where it answers only while that menu is open.
void GiveKeys(QAction* item, QAction* popupTwin, const QList<QKeySequence>& keys)
{
    item->setShortcuts(keys);
    if (popupTwin) {
        popupTwin->setShortcuts(keys);
        popupTwin->setShortcutContext(Qt::WidgetShortcut);
    }
}

} // namespace

void MainWindow::SetUpKeyboardAndNames()
{
    // Alt and the underlined letter opens a menu instead of typing into a field.
    fileMenu->setTitle(QStringLiteral("&File"));
    editMenu->setTitle(QStringLiteral("&Edit"));
    ToolsMenuItem->setTitle(QLatin1Char('&') + ToolsMenuItem->title());
    helpMenu->setTitle(QStringLiteral("&Help"));

    FormatSettings1 = new QAction(QStringLiteral("Settings..."), editMenu);
    FormatSettings1->setObjectName(QStringLiteral("FormatSettings1"));
    editMenu->insertAction(editMenu->actions().value(2), FormatSettings1);
    FormatSettings1->setEnabled(SettingsButton->isEnabled());
    connect(FormatSettings1, &QAction::triggered, this, [this] {
        if (SettingsButton->isEnabled())
            showFormatSettings();
    });
    // The menu item follows the button, which the job list enables.
    WatchEvents(SettingsButton, [this](QEvent* e) {
        if (e->type() == QEvent::EnabledChange)
            FormatSettings1->setEnabled(SettingsButton->isEnabled());
        return false;
    });
    KeyboardShortcuts1 = new QAction(QStringLiteral("Keyboard shortcuts"), helpMenu);
    KeyboardShortcuts1->setObjectName(QStringLiteral("KeyboardShortcuts1"));
    helpMenu->insertAction(helpMenu->actions().value(1), KeyboardShortcuts1);
    connect(KeyboardShortcuts1, &QAction::triggered, this, &MainWindow::showKeyboardShortcuts);

    GiveKeys(startConversionAction, nullptr, {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    GiveKeys(cropVideoAction, listCropVideoAction, {QKeySequence(Qt::CTRL | Qt::Key_E)});
    GiveKeys(clipVideoAction, listClipVideoAction, {QKeySequence(Qt::CTRL | Qt::Key_T)});
    GiveKeys(moveUpAction, listMoveUpAction, {QKeySequence(Qt::CTRL | Qt::Key_Up)});
    GiveKeys(moveDownAction, listMoveDownAction, {QKeySequence(Qt::CTRL | Qt::Key_Down)});
    GiveKeys(fileInformationAction, listFileInformationAction, {QKeySequence(Qt::CTRL | Qt::Key_I)});
    GiveKeys(FormatSettings1, nullptr, {QKeySequence(Qt::CTRL | Qt::Key_Comma)});
    GiveKeys(onlineGuideAction, nullptr, {QKeySequence(Qt::Key_F1)});
    GiveKeys(KeyboardShortcuts1, nullptr, {QKeySequence(Qt::CTRL | Qt::Key_F1)});
    // Only the events log has a key: switching to the launcher is no frequent command.
    if (EventsLogMenuItem->text() == QLatin1String("Events Log"))
        EventsLogMenuItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));

    // The profile field: a Tab stop that Return, Enter, Space, F4 or Alt+Down opens.
    ActAsControl(imgProfileField, QAccessible::ComboBox);
    FProfileFieldRing = new QWidget(imgProfileField);
    FProfileFieldRing->setObjectName(QStringLiteral("ProfileFieldRing"));
    FProfileFieldRing->setAttribute(Qt::WA_TransparentForMouseEvents);
    FProfileFieldRing->setAttribute(Qt::WA_StyledBackground);
    FProfileFieldRing->setStyleSheet(
        QStringLiteral("#ProfileFieldRing { background: transparent; border: 2px solid #1a4fc4; border-radius: 4px; }"));
    FProfileFieldRing->setGeometry(imgProfileField->rect());
    FProfileFieldRing->hide();
    WatchEvents(imgProfileField, [this](QEvent* e) {
        auto opens = [](const QKeyEvent* k) {
            // With Ctrl (Ctrl+Return starts) or another modifier the key is not the field's.
            const Qt::KeyboardModifiers mods = k->modifiers() & ~Qt::KeypadModifier;
            if (k->key() == Qt::Key_Down)
                return mods == Qt::AltModifier;
            return mods == Qt::NoModifier && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter ||
                                              k->key() == Qt::Key_Space || k->key() == Qt::Key_F4);
        };
        if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
            FProfileFieldRing->setVisible(e->type() == QEvent::FocusIn);
            FProfileFieldRing->raise();
        } else if (e->type() == QEvent::ShortcutOverride && opens(static_cast<QKeyEvent*>(e))) {
            e->accept(); // Space opens the field, it does not play the preview
            return true;
        } else if (e->type() == QEvent::KeyPress && opens(static_cast<QKeyEvent*>(e))) {
            openProfileChooser(nullptr);
            return true;
        }
        return false;
    });

    // Tab leaves the grid; the arrows move within it.
    sgList->setTabKeyNavigation(false);
    ReturnClicksFocusedButtons(this);

    ChainTabOrder({StartButton, AddButton, EditButton, ClipButton, cboVideo, cboAudio, cboSubtitle, sgList,
                   edDestinationTitle, CancelAddingButton, ShowProgressButton, VideoTrackBar, PlayButton, PauseButton,
                   StopButton, VolumeTrackBar, snapshotButton, imgProfileField, SettingsButton, chApplyToAll,
                   chAllSoundTracks, edDestinationFolder, FindTargetButton, edOutputNames, chMerge, cbFilesAtOnce});

    NameForReaders(cboVideo, QStringLiteral("Video stream"));
    NameForReaders(cboAudio, QStringLiteral("Audio stream"));
    NameForReaders(cboSubtitle, QStringLiteral("Subtitles"));
    NameForReaders(sgList, QStringLiteral("Jobs"));
    NameForReaders(edDestinationTitle, QStringLiteral("Destination File"));
    NameForReaders(VideoTrackBar, QStringLiteral("Position"));
    NameForReaders(PlayButton, QStringLiteral("Play"));
    NameForReaders(PauseButton, QStringLiteral("Pause"));
    NameForReaders(StopButton, QStringLiteral("Stop"));
    NameForReaders(VolumeTrackBar, QStringLiteral("Volume"));
    NameForReaders(snapshotButton, QStringLiteral("Snapshot"));
    NameForReaders(imgProfileField, QStringLiteral("Profile"));
    imgProfileField->setAccessibleDescription(QStringLiteral("Return, Space or F4 lists the profiles"));
    NameForReaders(edDestinationFolder, QStringLiteral("Output folder"));
    NameForReaders(edOutputNames, QStringLiteral("Output names"));
    NameForReaders(cbFilesAtOnce, QStringLiteral("Files at once"));
    if (CancelAddingButton)
        CancelAddingButton->setAccessibleDescription(QStringLiteral("Stops adding files"));
    lblProfileCaption->setBuddy(imgProfileField);
    lblOutputCaption->setBuddy(edDestinationFolder);
    lblOutputNames->setBuddy(edOutputNames);
    lblFilesAtOnce->setBuddy(cbFilesAtOnce);
}

QList<ShortcutEntry> MainWindow::KeyboardShortcuts() const
{
    return MenuShortcuts(mainMenuBar,
                         {{QStringLiteral("Play/Pause the preview"), QKeySequence(Qt::Key_Space).toString(QKeySequence::NativeText)},
                          {QStringLiteral("Open the profile list (on the profile field)"),
                           QStringLiteral("Return, Space, F4")},
                          {QStringLiteral("Choose in the profile list"), QStringLiteral("Arrows, Return, Escape")},
                          {QStringLiteral("Pause the conversion (progress window)"),
                           QKeySequence(Qt::CTRL | Qt::Key_P).toString(QKeySequence::NativeText)},
                          {QStringLiteral("Next / previous control"), QStringLiteral("Tab, Shift+Tab")}});
}

void MainWindow::showKeyboardShortcuts()
{
    if (!FShortcutsWindow)
        FShortcutsWindow = new ShortcutsWindow(this);
    FShortcutsWindow->ShowEntries(KeyboardShortcuts());
    Dialogs().ExecModal(FShortcutsWindow);
}
