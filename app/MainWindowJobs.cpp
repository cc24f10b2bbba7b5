// The job commands that span the panels: showing the rows, files handed to
// the program, a format for every job, the output folder and the grid's clicks.
#include "app/MainWindow.h"
#include "app/JobListPanel.h"
#include "app/PreviewPanel.h"
#include "app/OutputPanel.h"
#include "app/MainMenus.h"


#include "platform/Common.h"
#include "ui/EngineLoading.h"
#include "model/Workspace.h"
#include "model/JobListFile.h"
#include "model/StartChecks.h"
#include "catalog/Catalog.h"
#include "engine/MediaEncoder.h"
#include "engine/MediaPlayer.h"
#include "engine/FileNames.h"
#include "jobs/JobGrid.h"
#include "jobs/JobTableModel.h"
#include "platform/Dialogs.h"
#include "platform/Shell.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>

#include <algorithm>
#include <functional>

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
    m_jobListPanel->sgList()->jobModel()->showArrivedRows();
    m_jobListPanel->setCurrentIndex(1);
    if (m_jobListPanel->CurrentJobIndex() < 0)
        m_jobListPanel->MakeJobCurrent(0);
    m_jobListPanel->sgList()->viewport()->update();
}

void MainWindow::OpenFiles(const QStringList& files)
{
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
    if (!files.isEmpty())
        m_fileAdding->addWhenReady(files);
}
