#include "app/MainWindowFileAdding.h"
#include "app/FileAdder.h"
#include "app/JobListPanel.h"
#include "app/MainMenus.h"
#include "app/MainWindow.h"
#include "app/OutputPanel.h"

#include "engine/FileNames.h"
#include "jobs/JobGrid.h"
#include "jobs/JobTableModel.h"
#include "model/FolderFiles.h"
#include "model/JobListFile.h"
#include "engine/MediaEncoder.h"
#include "engine/MediaPlayer.h"
#include "model/Workspace.h"
#include "platform/Common.h"
#include "platform/Dialogs.h"
#include "ui/EngineLoading.h"

#include <QAction>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

namespace {

// How often the grid shows the rows that arrived meanwhile while files are added.
constexpr int kAddedRowsEveryMs = 100;

// Files dropped onto the main window or the grid join the list as if chosen
// in the open dialog.
class FileDropFilter : public QObject {
public:
    explicit FileDropFilter(FileAdding* adding) : QObject(adding), m_adding(adding) {}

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
                    m_adding, [adding = m_adding, files] { adding->addWhenReady(files); }, Qt::QueuedConnection);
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
    FileAdding* m_adding;
};

} // namespace

FileAdding::FileAdding(MainWindow& window) : QObject(&window), m_window(window)
{
    m_addedRowsTimer = new QTimer(this);
    m_addedRowsTimer->setSingleShot(true);
    connect(m_addedRowsTimer, &QTimer::timeout, this, &FileAdding::showAddedRows);

    JobListPanel* panel = window.jobListPanel();
    m_adder = new FileAdder(this);
    connect(m_adder, &FileAdder::probed, this, &FileAdding::commitProbedFiles);
    connect(m_adder, &FileAdder::progress, panel, &JobListPanel::showAddingProgress);
    connect(m_adder, &FileAdder::finished, this, [this] { endAdding(); });
    connect(panel->CancelAddingButton(), &QPushButton::clicked, this, &FileAdding::cancel);

    auto* drop = new FileDropFilter(this);
    for (QWidget* w : {static_cast<QWidget*>(&window), panel->sgList()->viewport(), panel->GettingStartedPanel()}) {
        w->setAcceptDrops(true);
        w->installEventFilter(drop);
    }
}

FileAdding::~FileAdding()
{
    // Nothing more reaches the window once it is being taken apart.
    m_adder->disconnect(this);
    delete m_adder;
    m_adder = nullptr;
}

bool FileAdding::librariesReady()
{
    MediaPlayer* player = m_window.previewPlayer();
    MediaEncoder* encoder = m_window.encoder();
    return player && encoder && EnsureMediaLibrariesForAddingFiles(m_window.model(), *player, *encoder) &&
           EnsurePlayerSDLForAddingFiles(m_window.model(), *player);
}

void FileAdding::addVideoFiles()
{
    if (!librariesReady())
        return;
    if (!m_openDialog.Execute(&m_window))
        return;
    // The next dialog starts where the user found these files.
    m_openDialog.initialDir = QFileInfo(m_openDialog.files.first()).absolutePath();
    addFiles(m_openDialog.files);
}

void FileAdding::addFolder()
{
    if (!librariesReady())
        return;
    const QString folder = SelectFolderDialog(&m_window, tr("Add folder"), m_openDialog.initialDir);
    if (folder.isEmpty())
        return;
    m_openDialog.initialDir = folder;
    addFiles({folder});
}

void FileAdding::addWhenReady(const QStringList& files)
{
    if (librariesReady())
        addFiles(files);
}

bool FileAdding::isAdding() const { return m_adder && m_adder->isAdding(); }

void FileAdding::cancel()
{
    if (m_adder)
        m_adder->cancel();
}

void FileAdding::setAddingCommands(bool adding)
{
    // Rows still arriving must not meet a run or a reordered list: the
    // commands that start one or move jobs wait for the adding to end.
    MainMenus* menus = m_window.menus();
    for (QAction* a : {menus->startConversionAction(), menus->removeAction(), menus->clearAllAction(),
                       menus->moveUpAction(), menus->moveDownAction(), menus->newListAction()})
        a->setEnabled(!adding);
    m_window.jobListPanel()->setReorderingEnabled(!adding);
    m_window.outputPanel()->StartButton()->setEnabled(!adding);
}

void FileAdding::addFiles(const QStringList& files)
{
    JobListPanel* panel = m_window.jobListPanel();
    m_window.enableJobCommands();
    panel->setCurrentIndex(1);
    if (files.isEmpty()) {
        if (!isAdding() && panel->CurrentJobIndex() < 0)
            panel->MakeJobCurrent(0);
        panel->sgList()->viewport()->update();
        return;
    }
    if (!isAdding()) {
        m_addingFirstJob = m_window.model().jobs.count();
        m_addingMadeCurrent = false;
        if (JobListKeeper* keeper = m_window.jobListKeeper())
            keeper->hold(true);
        setAddingCommands(true);
        panel->sgList()->jobModel()->holdArrivingRows(true);
        panel->AddingBar()->show();
    }
    m_adder->add(files);
}

void FileAdding::commitProbedFiles(const QList<ProbedSource>& batch)
{
    Workspace& model = m_window.model();
    const quint64 round = m_addingRound;
    const int before = model.jobs.count();
    for (const ProbedSource& probed : batch) {
        // Cancelled from a message box below: the rest of the batch is dropped.
        if (round != m_addingRound)
            break;
        const QString& path = probed.path;
        const QString fileName = DisplayFileName(QFileInfo(path).fileName());
        // A folder or a device is named as what it is, not as a broken file.
        if (!probed.problem.isEmpty()) {
            model.logLine(QString());
            model.logAction(tr("File load error: %1 %2").arg(DisplayFileName(path), probed.problem));
            model.logLine(QString());
            ShowMessage(&m_window, QMessageBox::Information, tr("%1 %2.").arg(fileName, probed.problem));
            continue;
        }
        if (!probed.loaded) {
            model.logLine(QString());
            model.logAction(tr("File load error: %1").arg(probed.loadError));
            model.logLine(QString());
            ShowMessage(&m_window, QMessageBox::Information,
                        tr("File %1 is not a valid media file or its format is not supported.").arg(fileName));
            continue;
        }
        if (!probed.describeError.isEmpty()) {
            // A file the decoder opened but cannot describe is skipped like one it cannot open.
            model.logLine(QString());
            model.logAction(tr("File load error: %1").arg(probed.describeError));
            model.logLine(QString());
            continue;
        }
        const FileStreamDetails& file = probed.file;
        const VideoStreamDetails& video = probed.video;
        Job job = NewJob(path, file.duration, probed.isVideo, video.width, video.height,
                         model.catalog.choices().currentProfile, model.catalog.choices().currentFormat,
                         file.durationEstimated);
        job.sourcePixelFormat = video.pixelFormat;
        job.sourceSampleAspect = SampleAspectOf(video.sampleAspectRatio.num, video.sampleAspectRatio.den);
        job.hasAudio = probed.hasAudio;
        const int index = model.jobs.add(job);
        model.logAction(tr("File added: %1").arg(DisplayFileName(path)));
        if (file.durationEstimated)
            model.logAction(tr("%1: its length is only an estimate (~%2); the whole file is converted")
                                .arg(fileName, FormatDuration(file.duration)));
        model.jobs.updateEstimate(index, model.catalog);
    }
    // The first job added becomes current at once, so the commands have a job
    // to work on.
    if (!m_addingMadeCurrent && m_addingFirstJob >= 0 && model.jobs.count() > m_addingFirstJob) {
        m_addingMadeCurrent = true;
        showAddedRows();
        m_window.jobListPanel()->MakeJobCurrent(m_addingFirstJob);
        return;
    }
    // Redrawing the grid for every batch would take the window's thread from
    // everything else; a few times a second reads as rows streaming in.
    if (model.jobs.count() != before && !m_addedRowsTimer->isActive())
        m_addedRowsTimer->start(kAddedRowsEveryMs);
}

void FileAdding::showAddedRows()
{
    m_addedRowsTimer->stop();
    JobGrid* grid = m_window.jobListPanel()->sgList();
    grid->jobModel()->showArrivedRows();
    grid->viewport()->update();
}

void FileAdding::endAdding()
{
    ++m_addingRound;
    if (JobListKeeper* keeper = m_window.jobListKeeper())
        keeper->hold(false);
    JobListPanel* panel = m_window.jobListPanel();
    panel->AddingBar()->hide();
    setAddingCommands(false);
    panel->sgList()->jobModel()->holdArrivingRows(false);
    showAddedRows();
    if (!m_addingMadeCurrent && panel->CurrentJobIndex() < 0)
        panel->MakeJobCurrent(0);
    m_addingFirstJob = -1;
    panel->sgList()->viewport()->update();
    emit finished();
}
