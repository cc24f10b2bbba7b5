// The main window for the keyboard and for screen readers: the Tab order in
// reading order, menu mnemonics, keys for the frequent commands, the profile
// field as a control and names for every control.
#include "app/MainWindow.h"
#include "app/JobListPanel.h"
#include "app/PreviewPanel.h"
#include "app/OutputPanel.h"

#include "app/MainMenus.h"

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


// Runs once, after the panels, the menus and m_helpCommands exist: all are used here without a
// null check, and a second call would connect the actions twice.
void MainWindow::SetUpKeyboardAndNames()
{
    // These actions belong to the job list's own menu and are handed over so that the main menus
    // can work with them too.
    m_menus->addKeyboardItems(m_jobListPanel->ListMenu()->listCropVideoAction(), m_jobListPanel->ListMenu()->listClipVideoAction(), m_jobListPanel->ListMenu()->listMoveUpAction(), m_jobListPanel->ListMenu()->listMoveDownAction(),
                              m_jobListPanel->ListMenu()->listFileInformationAction());
    QAction* formatSettings = m_menus->formatSettingsAction();
    // The watcher below reports only later changes, so the starting state is copied here.
    formatSettings->setEnabled(m_outputPanel->SettingsButton()->isEnabled());
    connect(formatSettings, &QAction::triggered, this, [this] {
        // The button's state decides at the moment of the trigger too, whatever state the action
        // has.
        if (m_outputPanel->SettingsButton()->isEnabled())
            showFormatSettings();
    });
    // The menu item follows the button, which the job list enables.
    WatchEvents(m_outputPanel->SettingsButton(), [this](QEvent* e) {
        if (e->type() == QEvent::EnabledChange)
            m_menus->formatSettingsAction()->setEnabled(m_outputPanel->SettingsButton()->isEnabled());
        return false;
    });
    connect(m_menus->keyboardShortcutsAction(), &QAction::triggered, m_helpCommands, &HelpCommands::showKeyboardShortcuts);

    m_outputPanel->setUpKeyboardAndNames();
    m_previewPanel->setUpKeyboardAndNames();
    m_jobListPanel->setUpKeyboardAndNames();

    ReturnClicksFocusedButtons(this);

    // The sequence of this list is the Tab order, so a new control goes in at its place in reading
    // order. It is built here rather than in the panels because it crosses between them: from the
    // job list's buttons to the preview's track boxes, back to the grid, then to the preview's
    // playback controls and last to the output settings.
    ChainTabOrder({m_outputPanel->StartButton(), m_jobListPanel->AddButton(), m_jobListPanel->EditButton(), m_jobListPanel->ClipButton(), m_previewPanel->cboVideo(), m_previewPanel->cboAudio(), m_previewPanel->cboSubtitle(), m_jobListPanel->sgList(),
                   m_jobListPanel->edDestinationTitle(), m_jobListPanel->CancelAddingButton(), m_jobListPanel->ShowProgressButton(), m_previewPanel->VideoTrackBar(), m_previewPanel->PlayButton(), m_previewPanel->PauseButton(),
                   m_previewPanel->StopButton(), m_previewPanel->VolumeTrackBar(), m_previewPanel->snapshotButton(), m_outputPanel->imgProfileField(), m_outputPanel->SettingsButton(), m_outputPanel->chApplyToAll(),
                   m_outputPanel->chAllSoundTracks(), m_outputPanel->edDestinationFolder(), m_outputPanel->FindTargetButton(), m_outputPanel->edOutputNames(), m_outputPanel->chMerge(), m_outputPanel->cbFilesAtOnce()});

}
