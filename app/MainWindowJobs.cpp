// Showing the job rows and the commands that need a job, across the panels,
// and files handed to the program.
#include "app/MainWindow.h"
#include "app/JobListPanel.h"
#include "app/MainMenus.h"
#include "app/OutputPanel.h"
#include "app/PreviewPanel.h"

#include "jobs/JobGrid.h"
#include "jobs/JobTableModel.h"

#include <QAction>
#include <QPushButton>

// Only switches commands on, without checking that a job exists. Enabling the settings button also
// enables the format settings menu item, through the watcher set in SetUpKeyboardAndNames.
void MainWindow::enableJobCommands()
{
    m_jobListPanel->enableJobCommands(true);
    for (QAction* a : {m_previewPanel->snapshotAction(), m_menus->fileInformationAction(), m_menus->startConversionAction(),
                       m_menus->removeAction(), m_menus->clearAllAction(), m_menus->renameAction(), m_menus->moveUpAction(),
                       m_menus->moveDownAction(), m_menus->cropVideoAction(), m_menus->clipVideoAction()})
        a->setEnabled(true);
    m_outputPanel->SettingsButton()->setEnabled(true);
}

void MainWindow::ShowJobRows()
{
    enableJobCommands();
    // Rows held back by the model are shown before a job is made current below.
    m_jobListPanel->sgList()->jobModel()->showArrivedRows();
    m_jobListPanel->setCurrentIndex(1);
    // A negative index means no current job; an existing choice is kept.
    if (m_jobListPanel->CurrentJobIndex() < 0)
        m_jobListPanel->MakeJobCurrent(0);
    m_jobListPanel->sgList()->viewport()->update();
}

void MainWindow::OpenFiles(const QStringList& files)
{
    // Raising and activating do not restore a minimized window, so that comes first.
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
    // An empty list just brings the window forward.
    if (!files.isEmpty())
        m_fileAdding->addWhenReady(files);
}
