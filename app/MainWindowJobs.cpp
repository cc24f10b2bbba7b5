// The job list commands: adding, removing, renaming and moving jobs in the grid.
#include "app/MainWindow.h"
#include "app/JobListPanel.h"
#include "app/PreviewPanel.h"
#include "app/OutputPanel.h"
#include "app/MainMenus.h"

#include "app/FileAdder.h"
#include "model/FolderFiles.h"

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
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace {

// How often the grid shows the rows that arrived meanwhile while files are added.
constexpr int kAddedRowsEveryMs = 100;

// Files dropped onto the main window or the grid join the list as if chosen
// in the open dialog.
class FileDropFilter : public QObject {
public:
    FileDropFilter(MainWindow* form) : QObject(form), FForm(form) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            auto* e = static_cast<QDropEvent*>(event);
            if (!LocalFiles(e->mimeData()).isEmpty()) {
                e->acceptProposedAction();
                return true;
            }
        } else if (event->type() == QEvent::Drop) {
            auto* e = static_cast<QDropEvent*>(event);
            const QStringList files = LocalFiles(e->mimeData());
            if (!files.isEmpty()) {
                e->acceptProposedAction();
                // Probing may show a message box: not inside the drop itself.
                QMetaObject::invokeMethod(
                    FForm,
                    [form = FForm, files] {
                        if (EnsureMediaLibrariesForAddingFiles(form->model(), *form->PreviewPlayer, *form->Encoder) &&
                            EnsurePlayerSDLForAddingFiles(form->model(), *form->PreviewPlayer))
                            form->AddFiles(files);
                    },
                    Qt::QueuedConnection);
                return true;
            }
        }
        return false;
    }

private:
    static QStringList LocalFiles(const QMimeData* data)
    {
        QStringList files;
        if (data)
            for (const QUrl& url : data->urls()) {
                if (!url.isLocalFile())
                    continue;
                // The name's own bytes, which need not be UTF-8.
                const QString path = FileNameFromBytes(
                    QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
                if (IsRegularFile(path) || IsFolder(path))
                    files << path;
            }
        return files;
    }
    MainWindow* FForm;
};

} // namespace

void MainWindow::SetUpJobGrid()
{
    auto* drop = new FileDropFilter(this);
    for (QWidget* w : {static_cast<QWidget*>(this), m_jobListPanel->sgList()->viewport(), m_jobListPanel->GettingStartedPanel()}) {
        w->setAcceptDrops(true);
        w->installEventFilter(drop);
    }
}

// ------------------------------------------------------------------ adding

void MainWindow::addVideoFiles()
{
    if (!EnsureMediaLibrariesForAddingFiles(FModel, *PreviewPlayer, *Encoder))
        return;
    if (!EnsurePlayerSDLForAddingFiles(FModel, *PreviewPlayer))
        return;
    if (!dlgopen.Execute(this))
        return;
    // The next dialog starts where the user found these files.
    dlgopen.InitialDir = QFileInfo(dlgopen.Files.first()).absolutePath();
    AddFiles(dlgopen.Files);
}

// The grid in place of the getting-started picture, and the commands that need a job.
void MainWindow::EnableJobCommands()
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
    EnableJobCommands();
    m_jobListPanel->sgList()->jobModel()->showArrivedRows();
    m_jobListPanel->setCurrentIndex(1);
    if (m_jobListPanel->CurrentJobIndex() < 0)
        m_jobListPanel->MakeJobCurrent(0);
    m_jobListPanel->sgList()->viewport()->update();
}

void MainWindow::SetUpAdding()
{
    FAddedRowsTimer = new QTimer(this);
    FAddedRowsTimer->setSingleShot(true);
    connect(FAddedRowsTimer, &QTimer::timeout, this, &MainWindow::ShowAddedRows);

    FAdder = new FileAdder(this);
    connect(FAdder, &FileAdder::probed, this, &MainWindow::CommitProbedFiles);
    connect(FAdder, &FileAdder::progress, m_jobListPanel, &JobListPanel::showAddingProgress);
    connect(FAdder, &FileAdder::finished, this, [this] { EndAdding(); });
    connect(m_jobListPanel->CancelAddingButton(), &QPushButton::clicked, this, &MainWindow::cancelAdding);
}

bool MainWindow::isAddingFiles() const { return FAdder && FAdder->isAdding(); }

void MainWindow::cancelAdding()
{
    if (FAdder)
        FAdder->cancel();
}

void MainWindow::SetAddingCommands(bool adding)
{
    // Rows still arriving must not meet a run or a reordered list: the
    // commands that start one or move jobs wait for the adding to end.
    for (QAction* a : {m_menus->startConversionAction(), m_menus->removeAction(), m_menus->clearAllAction(), m_menus->moveUpAction(),
                       m_menus->moveDownAction(), m_menus->newListAction()})
        a->setEnabled(!adding);
    m_jobListPanel->setReorderingEnabled(!adding);
    m_outputPanel->StartButton()->setEnabled(!adding);
}

void MainWindow::AddFiles(const QStringList& files)
{
    EnableJobCommands();
    m_jobListPanel->setCurrentIndex(1);
    if (files.isEmpty()) {
        if (!isAddingFiles() && m_jobListPanel->CurrentJobIndex() < 0)
            m_jobListPanel->MakeJobCurrent(0);
        m_jobListPanel->sgList()->viewport()->update();
        return;
    }
    if (!isAddingFiles()) {
        FAddingFirstJob = FModel.jobs.count();
        FAddingMadeCurrent = false;
        if (FJobListKeeper)
            FJobListKeeper->hold(true);
        SetAddingCommands(true);
        m_jobListPanel->sgList()->jobModel()->holdArrivingRows(true);
        m_jobListPanel->AddingBar()->show();
    }
    FAdder->add(files);
}

void MainWindow::CommitProbedFiles(const QList<ProbedSource>& batch)
{
    const quint64 round = FAddingRound;
    const int before = FModel.jobs.count();
    for (const ProbedSource& probed : batch) {
        // Cancelled from a message box below: the rest of the batch is dropped.
        if (round != FAddingRound)
            break;
        const QString& path = probed.Path;
        const QString fileName = DisplayFileName(QFileInfo(path).fileName());
        // A folder or a device is named as what it is, not as a broken file.
        if (!probed.Problem.isEmpty()) {
            FModel.logLine(QString());
            FModel.logAction(tr("File load error: %1 %2").arg(DisplayFileName(path), probed.Problem));
            FModel.logLine(QString());
            ShowMessage(this, QMessageBox::Information, tr("%1 %2.").arg(fileName, probed.Problem));
            continue;
        }
        if (!probed.Loaded) {
            FModel.logLine(QString());
            FModel.logAction(tr("File load error: %1").arg(probed.LoadError));
            FModel.logLine(QString());
            ShowMessage(this, QMessageBox::Information,
                        tr("File %1 is not a valid media file or its format is not supported.").arg(fileName));
            continue;
        }
        if (!probed.DescribeError.isEmpty()) {
            // A file the decoder opened but cannot describe is skipped like one it cannot open.
            FModel.logLine(QString());
            FModel.logAction(tr("File load error: %1").arg(probed.DescribeError));
            FModel.logLine(QString());
            continue;
        }
        const FileStreamDetails& file = probed.File;
        const VideoStreamDetails& video = probed.Video;
        Job job = NewJob(path, file.Duration, probed.IsVideo, video.Width, video.Height,
                         FModel.catalog.choices().CurrentProfile, FModel.catalog.choices().CurrentFormat,
                         file.DurationEstimated);
        job.SourcePixelFormat = video.PixelFormat;
        job.SourceSampleAspect = SampleAspectOf(video.SampleAspectRatio.num, video.SampleAspectRatio.den);
        job.HasAudio = probed.HasAudio;
        const int index = FModel.jobs.add(job);
        FModel.logAction(tr("File added: %1").arg(DisplayFileName(path)));
        if (file.DurationEstimated)
            FModel.logAction(tr("%1: its length is only an estimate (~%2); the whole file is converted")
                                 .arg(fileName, FormatDuration(file.Duration)));
        FModel.jobs.updateEstimate(index, FModel.catalog);
    }
    // The first job added becomes current at once, so the commands have a job
    // to work on.
    if (!FAddingMadeCurrent && FAddingFirstJob >= 0 && FModel.jobs.count() > FAddingFirstJob) {
        FAddingMadeCurrent = true;
        ShowAddedRows();
        m_jobListPanel->MakeJobCurrent(FAddingFirstJob);
        return;
    }
    // Redrawing the grid for every batch would take the window's thread from
    // everything else; a few times a second reads as rows streaming in.
    if (FModel.jobs.count() != before && !FAddedRowsTimer->isActive())
        FAddedRowsTimer->start(kAddedRowsEveryMs);
}

void MainWindow::ShowAddedRows()
{
    FAddedRowsTimer->stop();
    m_jobListPanel->sgList()->jobModel()->showArrivedRows();
    m_jobListPanel->sgList()->viewport()->update();
}

void MainWindow::EndAdding()
{
    ++FAddingRound;
    if (FJobListKeeper)
        FJobListKeeper->hold(false);
    m_jobListPanel->AddingBar()->hide();
    SetAddingCommands(false);
    m_jobListPanel->sgList()->jobModel()->holdArrivingRows(false);
    ShowAddedRows();
    if (!FAddingMadeCurrent && m_jobListPanel->CurrentJobIndex() < 0)
        m_jobListPanel->MakeJobCurrent(0);
    FAddingFirstJob = -1;
    m_jobListPanel->sgList()->viewport()->update();
    emit addingFinished();
}

void MainWindow::OpenFiles(const QStringList& files)
{
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
    if (files.isEmpty() || !Encoder || !PreviewPlayer)
        return;
    if (EnsureMediaLibrariesForAddingFiles(FModel, *PreviewPlayer, *Encoder) &&
        EnsurePlayerSDLForAddingFiles(FModel, *PreviewPlayer))
        AddFiles(files);
}


void MainWindow::applyFormatToAllJobs()
{
    if (!m_outputPanel->chApplyToAll()->isChecked())
        return;
    const CatalogChoices& choices = FModel.catalog.choices();
    FModel.jobs.setFormatOfAll(choices.CurrentProfile, choices.CurrentFormat, FModel.catalog);
    m_jobListPanel->sgList()->viewport()->update();
}

void MainWindow::chooseOutputFolder()
{
    // Only an existing folder is opened; any other text opens nothing.
    ShellOpenFolder(m_outputPanel->edDestinationFolder()->text());
}

void MainWindow::onJobGridClicked()
{
    const int index = m_jobListPanel->CurrentJobIndex();
    if (index < 0)
        return;
    FModel.catalog.choices().CurrentProfile = FModel.jobs.at(index).ProfileInd;
    FModel.catalog.choices().CurrentFormat = FModel.jobs.at(index).FormatInd;
    showCurrentProfile();
}
