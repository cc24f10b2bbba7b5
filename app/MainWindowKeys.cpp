// The main window for the keyboard and for screen readers: the Tab order in
// reading order, menu mnemonics, keys for the frequent commands, the profile
// field as a control, names for every control, and Help / Keyboard shortcuts.
#include "app/MainWindow.h"
#include "app/PreviewPanel.h"
#include "app/OutputPanel.h"

#include "app/MainMenus.h"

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


void MainWindow::SetUpKeyboardAndNames()
{
    m_menus->addKeyboardItems(listCropVideoAction, listClipVideoAction, listMoveUpAction, listMoveDownAction,
                              listFileInformationAction);
    QAction* formatSettings = m_menus->FormatSettings1();
    formatSettings->setEnabled(m_outputPanel->SettingsButton()->isEnabled());
    connect(formatSettings, &QAction::triggered, this, [this] {
        if (m_outputPanel->SettingsButton()->isEnabled())
            showFormatSettings();
    });
    // The menu item follows the button, which the job list enables.
    WatchEvents(m_outputPanel->SettingsButton(), [this](QEvent* e) {
        if (e->type() == QEvent::EnabledChange)
            m_menus->FormatSettings1()->setEnabled(m_outputPanel->SettingsButton()->isEnabled());
        return false;
    });
    connect(m_menus->KeyboardShortcuts1(), &QAction::triggered, this, &MainWindow::showKeyboardShortcuts);

    m_outputPanel->setUpKeyboardAndNames();
    m_previewPanel->setUpKeyboardAndNames();

    // Tab leaves the grid; the arrows move within it.
    sgList->setTabKeyNavigation(false);
    ReturnClicksFocusedButtons(this);

    ChainTabOrder({m_outputPanel->StartButton(), AddButton, EditButton, ClipButton, m_previewPanel->cboVideo(), m_previewPanel->cboAudio(), m_previewPanel->cboSubtitle(), sgList,
                   edDestinationTitle, CancelAddingButton, ShowProgressButton, m_previewPanel->VideoTrackBar(), m_previewPanel->PlayButton(), m_previewPanel->PauseButton(),
                   m_previewPanel->StopButton(), m_previewPanel->VolumeTrackBar(), m_previewPanel->snapshotButton(), m_outputPanel->imgProfileField(), m_outputPanel->SettingsButton(), m_outputPanel->chApplyToAll(),
                   m_outputPanel->chAllSoundTracks(), m_outputPanel->edDestinationFolder(), m_outputPanel->FindTargetButton(), m_outputPanel->edOutputNames(), m_outputPanel->chMerge(), m_outputPanel->cbFilesAtOnce()});

    NameForReaders(sgList, QStringLiteral("Jobs"));
    NameForReaders(edDestinationTitle, QStringLiteral("Destination File"));
    if (CancelAddingButton)
        CancelAddingButton->setAccessibleDescription(QStringLiteral("Stops adding files"));
}

QList<ShortcutEntry> MainWindow::KeyboardShortcuts() const { return m_menus->keyboardShortcuts(); }

void MainWindow::showKeyboardShortcuts()
{
    if (!FShortcutsWindow)
        FShortcutsWindow = new ShortcutsWindow(this);
    FShortcutsWindow->ShowEntries(KeyboardShortcuts());
    Dialogs().ExecModal(FShortcutsWindow);
}
