// The job list commands, the job grid's drawing and its separator lines.
#include "app/MainWindow.h"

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
#include "jobs/JobGridLines.h"
#include "platform/Dialogs.h"
#include "platform/Shell.h"

#include <QAction>
#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTimer>
#include <QValidator>

#include <algorithm>
#include <functional>

const QStringList ColumnCaptions = {QStringLiteral("Source"),           QStringLiteral("Trimmed Length"),
                                    QStringLiteral("Estimated Size"),   QStringLiteral("Destination File"),
                                    QStringLiteral("Format"),           QStringLiteral("Status")};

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
    GridColumnWidths = {132, 92, 87, 88, 48};
    auto* drop = new FileDropFilter(this);
    for (QWidget* w : {static_cast<QWidget*>(this), sgList->viewport(), GettingStartedPanel}) {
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

namespace {
// The grid in place of the getting-started picture, and the commands that need a job.
void EnableJobCommands(MainWindow* w)
{
    w->GettingStartedPanel->hide();
    w->sgList->show();
    for (QAction* a : {w->Item12, w->Remove1, w->ClearAll1, w->Rename1, w->MoveUp1, w->MoveDown1, w->EditVideo1,
                       w->ClipVideo1, w->FileInformation1, w->FileInformation2, w->StartConversion1, w->Item11,
                       w->Item21, w->Item31, w->MoveUp2, w->MoveDown2, w->EditVideo2, w->ClipVideo2})
        a->setEnabled(true);
    for (QWidget* b : std::initializer_list<QWidget*>{w->EditButton, w->ClipButton, w->SettingsButton})
        b->setEnabled(true);
}
} // namespace

void MainWindow::ShowJobRows()
{
    EnableJobCommands(this);
    sgList->setRowCount(FModel.jobs.count() + 1);
    spSkinNotebook1->setCurrentIndex(1);
    if (CurrentJobIndex() < 0)
        MakeJobCurrent(0);
    sgList->viewport()->update();
}

void MainWindow::BuildAddingBar(QWidget* page)
{
    AddingBar = new QWidget(page);
    AddingBar->setObjectName(QStringLiteral("AddingBar"));
    auto* row = new QHBoxLayout(AddingBar);
    row->setContentsMargins(6, 3, 3, 3);
    row->setSpacing(8);
    lblAdding = new QLabel(AddingBar);
    lblAdding->setObjectName(QStringLiteral("lblAdding"));
    row->addWidget(lblAdding, 1);
    CancelAddingButton = new QPushButton(QStringLiteral("Cancel"), AddingBar);
    CancelAddingButton->setObjectName(QStringLiteral("CancelAddingButton"));
    row->addWidget(CancelAddingButton);
    AddingBar->hide();

    FAddedRowsTimer = new QTimer(this);
    FAddedRowsTimer->setSingleShot(true);
    connect(FAddedRowsTimer, &QTimer::timeout, this, &MainWindow::ShowAddedRows);

    FAdder = new FileAdder(this);
    connect(FAdder, &FileAdder::probed, this, &MainWindow::CommitProbedFiles);
    connect(FAdder, &FileAdder::progress, this, &MainWindow::ShowAddingProgress);
    connect(FAdder, &FileAdder::finished, this, [this] { EndAdding(); });
    connect(CancelAddingButton, &QPushButton::clicked, this, &MainWindow::cancelAdding);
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
    for (QAction* a : {StartConversion1, Remove1, ClearAll1, MoveUp1, MoveDown1, Item11, Item21, MoveUp2,
                       MoveDown2, NewList1})
        a->setEnabled(!adding);
    StartButton->setEnabled(!adding);
}

void MainWindow::AddFiles(const QStringList& files)
{
    EnableJobCommands(this);
    spSkinNotebook1->setCurrentIndex(1);
    if (files.isEmpty()) {
        if (!isAddingFiles() && CurrentJobIndex() < 0)
            MakeJobCurrent(0);
        sgList->viewport()->update();
        return;
    }
    if (!isAddingFiles()) {
        FAddingFirstJob = FModel.jobs.count();
        FAddingMadeCurrent = false;
        if (FJobListKeeper)
            FJobListKeeper->hold(true);
        SetAddingCommands(true);
        AddingBar->show();
    }
    FAdder->add(files);
}

void MainWindow::ShowAddingProgress(int delivered, int total)
{
    // Thousands grouped as "1,000" whatever the system's language.
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    lblAdding->setText(QStringLiteral("Adding %1 of %2").arg(english.toString(delivered), english.toString(total)));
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
            FModel.logAction(QStringLiteral("File load error: ") + DisplayFileName(path) + QLatin1Char(' ') +
                             probed.Problem);
            FModel.logLine(QString());
            ShowMessage(this, QMessageBox::Information, fileName + QLatin1Char(' ') + probed.Problem + QLatin1Char('.'));
            continue;
        }
        if (!probed.Loaded) {
            FModel.logLine(QString());
            FModel.logAction(QStringLiteral("File load error: ") + probed.LoadError);
            FModel.logLine(QString());
            ShowMessage(this, QMessageBox::Information,
                        QStringLiteral("File ") + fileName +
                            QStringLiteral(" is not a valid media file or its format is not supported."));
            continue;
        }
        if (!probed.DescribeError.isEmpty()) {
            // A file the decoder opened but cannot describe is skipped like one it cannot open.
            FModel.logLine(QString());
            FModel.logAction(QStringLiteral("File load error: ") + probed.DescribeError);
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
        FModel.logAction(QStringLiteral("File added: ") + DisplayFileName(path));
        if (file.DurationEstimated)
            FModel.logAction(QStringLiteral("%1: its length is only an estimate (~%2); the whole file is converted")
                                 .arg(fileName, FormatDuration(file.Duration)));
        FModel.jobs.updateEstimate(index, FModel.catalog);
    }
    // The first job added becomes current at once, so the commands have a job
    // to work on.
    if (!FAddingMadeCurrent && FAddingFirstJob >= 0 && FModel.jobs.count() > FAddingFirstJob) {
        FAddingMadeCurrent = true;
        ShowAddedRows();
        MakeJobCurrent(FAddingFirstJob);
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
    if (sgList->rowCount() != FModel.jobs.count() + 1)
        sgList->setRowCount(FModel.jobs.count() + 1);
    sgList->viewport()->update();
}

void MainWindow::EndAdding()
{
    ++FAddingRound;
    if (FJobListKeeper)
        FJobListKeeper->hold(false);
    AddingBar->hide();
    SetAddingCommands(false);
    ShowAddedRows();
    if (!FAddingMadeCurrent && CurrentJobIndex() < 0)
        MakeJobCurrent(0);
    FAddingFirstJob = -1;
    sgList->viewport()->update();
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

int MainWindow::CurrentJobIndex() const
{
    const int row = sgList->currentRow();
    return row >= 1 && row <= FModel.jobs.count() ? row - 1 : -1;
}

void MainWindow::MakeJobCurrent(int index)
{
    if (FModel.jobs.isEmpty()) {
        UpdatePreviewHint();
        return;
    }
    const int row = qBound(0, index, FModel.jobs.count() - 1) + 1;
    sgList->setCurrentCell(row, qMax(0, sgList->currentColumn()));
    UpdatePreviewHint();
}

bool MainWindow::CheckCurrentJob()
{
    if (CurrentJobIndex() >= 0)
        return true;
    SkinMessage(FModel.jobs.isEmpty() ? QStringLiteral("Add a file first")
                                     : QStringLiteral("Select a file in the list first."));
    return false;
}

void MainWindow::FitGridColumns()
{
    if (GridColumnWidths.size() != sgList->columnCount())
        return;
    int sum = 0;
    for (int w : GridColumnWidths)
        sum += w;
    // The separator lines take one pixel after each column.
    const int spare = qMax(0, sgList->viewport()->width() - sum - sgList->columnCount());
    FFittingGrid = true;
    for (int c = 0; c < sgList->columnCount(); ++c) {
        const int share = c == 0 ? spare - spare / 2 : c == 3 ? spare / 2 : 0;
        FGridShares.resize(sgList->columnCount());
        FGridShares[c] = share;
        sgList->setColumnWidth(c, GridColumnWidths[c] + share);
    }
    FFittingGrid = false;
}

void MainWindow::GridColumnResized(int column, int, int newSize)
{
    // A border the user dragged: that width is the column's own from now on.
    if (FFittingGrid || column < 0 || column >= GridColumnWidths.size())
        return;
    GridColumnWidths[column] = qMax(24, newSize - FGridShares.value(column));
}

// ------------------------------------------------------------ list commands

void MainWindow::removeJob()
{
    if (isAddingFiles())
        return;
    const int n = FModel.jobs.count();
    if (n == 0 || !CheckCurrentJob())
        return;
    const int row = sgList->currentRow();
    if (n == 1) {
        clearJobs();
        return;
    }
    FModel.jobs.remove(row - 1);
    sgList->setRowCount(FModel.jobs.count() + 1);
    // The job that took the removed one's place (or the new last one) is current.
    MakeJobCurrent(row - 1);
    sgList->viewport()->update();
}

void MainWindow::clearJobs()
{
    if (isAddingFiles())
        return;
    FModel.jobs.clear();
    sgList->setRowCount(1);
    Item12->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{EditButton, ClipButton, SettingsButton})
        w->setEnabled(false);
    for (QAction* a : {Remove1, ClearAll1, Rename1, MoveUp1, MoveDown1, EditVideo1, ClipVideo1, FileInformation1})
        a->setEnabled(false);
    UpdatePreviewHint();
    sgList->viewport()->update();
}

namespace {
// Refuses, as it is typed or pasted, a name that would not name a file in the
// output folder, and says why.
class OutputNameValidator : public QValidator {
public:
    OutputNameValidator(std::function<void(const QString&)> refused, QObject* parent)
        : QValidator(parent), FRefused(std::move(refused))
    {
    }
    State validate(QString& input, int&) const override
    {
        const QString problem = OutputNameProblem(input);
        if (FRefused)
            FRefused(problem);
        return problem.isEmpty() ? Acceptable : Invalid;
    }

private:
    std::function<void(const QString&)> FRefused;
};

void ShowTitleProblem(MainWindow* form, const QString& problem)
{
    QLabel* label = form->lblTitleProblem;
    if (problem.isEmpty()) {
        label->hide();
        return;
    }
    const QLineEdit* ed = form->edDestinationTitle;
    label->setText(problem);
    label->adjustSize();
    // Under the editor, or above it on the grid's last visible row.
    const QWidget* area = label->parentWidget();
    int top = ed->geometry().bottom() + 1;
    if (top + label->height() > area->height())
        top = ed->geometry().top() - label->height();
    const int left = std::max(0, std::min(ed->x(), area->width() - label->width()));
    label->move(left, top);
    label->show();
    label->raise();
}

void OpenTitleEditor(MainWindow* form, int row)
{
    const QList<Job>& jobs = form->model().jobs.jobs();
    if (row < 1 || row > jobs.size())
        return;
    QTableWidget* grid = form->sgList;
    QLineEdit* ed = form->edDestinationTitle;
    const int left = grid->columnViewportPosition(3);
    const int top = grid->rowViewportPosition(row);
    ed->setGeometry(left, top - 1, grid->columnWidth(3), grid->rowHeight(row) + 2);
    if (!ed->validator())
        ed->setValidator(new OutputNameValidator([form](const QString& problem) { ShowTitleProblem(form, problem); }, ed));
    ed->setText(DisplayFileName(jobs[row - 1].DestinationTitle));
    form->lblTitleProblem->hide();
    ed->show();
    ed->raise();
    ed->setFocus();
    ed->selectAll();
}
} // namespace

void MainWindow::renameJob()
{
    if (!CheckCurrentJob())
        return;
    OpenTitleEditor(this, sgList->currentRow());
}

void MainWindow::onJobGridPressed(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    const int row = sgList->rowAt(pos.y());
    const int col = sgList->columnAt(pos.x());
    if (row > 0 && col == 3 && row <= FModel.jobs.count()) {
        sgList->setCurrentCell(row, col);
        OpenTitleEditor(this, row);
    }
}

void MainWindow::finishTitleEdit()
{
    const int row = sgList->currentRow();
    // An unchanged title keeps its own bytes, which the editor shows replaced.
    // A name set around the editor's check is refused here all the same.
    const QString typed = edDestinationTitle->text();
    if (row >= 1 && row <= FModel.jobs.count() && typed != DisplayFileName(FModel.jobs.at(row - 1).DestinationTitle) &&
        OutputNameProblem(typed).isEmpty())
        FModel.jobs.rename(row - 1, typed);
    edDestinationTitle->hide();
    lblTitleProblem->hide();
    sgList->viewport()->update();
}

void MainWindow::onTitleEditorKey(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        finishTitleEdit();
        sgList->setFocus();
    }
}

void MainWindow::moveJobUp()
{
    if (isAddingFiles())
        return;
    if (FModel.jobs.isEmpty() || !CheckCurrentJob() || FModel.jobs.count() < 2)
        return;
    const int row = sgList->currentRow();
    if (row > 1 && row <= FModel.jobs.count()) {
        FModel.jobs.swap(row - 2, row - 1);
        sgList->setCurrentCell(row - 1, qMax(0, sgList->currentColumn()));
    }
    sgList->viewport()->update();
}

void MainWindow::moveJobDown()
{
    if (isAddingFiles())
        return;
    if (FModel.jobs.isEmpty() || !CheckCurrentJob() || FModel.jobs.count() < 2)
        return;
    const int row = sgList->currentRow();
    if (row >= 1 && row < FModel.jobs.count()) {
        FModel.jobs.swap(row - 1, row);
        sgList->setCurrentCell(row + 1, qMax(0, sgList->currentColumn()));
    }
    sgList->viewport()->update();
}

void MainWindow::applyFormatToAllJobs()
{
    if (!chApplyToAll->isChecked())
        return;
    const CatalogChoices& choices = FModel.catalog.choices();
    for (int i = 0; i < FModel.jobs.count(); ++i) {
        FModel.jobs.at(i).ProfileInd = choices.CurrentProfile;
        FModel.jobs.at(i).FormatInd = choices.CurrentFormat;
        FModel.jobs.updateEstimate(i, FModel.catalog);
    }
    FModel.jobs.changedAll();
    sgList->viewport()->update();
}

void MainWindow::chooseOutputFolder()
{
    // Only an existing folder is opened; any other text opens nothing.
    ShellOpenFolder(edDestinationFolder->text());
}

void MainWindow::onJobGridClicked()
{
    const int row = sgList->currentRow();
    if (row <= 0 || row > FModel.jobs.count())
        return;
    FModel.catalog.choices().CurrentProfile = FModel.jobs.at(row - 1).ProfileInd;
    FModel.catalog.choices().CurrentFormat = FModel.jobs.at(row - 1).FormatInd;
    showCurrentProfile();
}

// -------------------------------------------------------------------- drawing

void MainWindow::drawJobGridCell(int ACol, int ARow, const QRect& Rect, QStyle::State, QPainter* painter)
{
    GridPaintInProgress = true;
    const QRect& R = Rect;
    const bool jobRow = ARow >= 1 && ARow <= FModel.jobs.count();
    auto text = [&](const QRect& r, int flags, const QString& s) {
        painter->drawText(r, flags | Qt::TextSingleLine,
                          painter->fontMetrics().elidedText(s, Qt::ElideRight, qMax(0, r.width())));
    };
    if (jobRow) {
        const Job& job = FModel.jobs.at(ARow - 1);
        if (ARow == sgList->currentRow())
            painter->drawPixmap(R, imgTableRow);
        else
            painter->fillRect(R, Qt::white);
        painter->setPen(palette().color(QPalette::WindowText));
        switch (ACol) {
        case 0:
            painter->drawPixmap(R.left() + 2, R.top() + 1, Image3);
            text(QRect(QPoint(R.left() + 23, R.top() + 2), R.bottomRight()), Qt::AlignLeft | Qt::AlignTop,
                 DisplayFileName(job.SourceTitleExt));
            break;
        case 1:
            text(R, Qt::AlignCenter, TrimmedLengthText(job));
            break;
        case 2:
            text(R, Qt::AlignCenter, EstimatedSizeText(job));
            break;
        case 3:
            text(QRect(QPoint(R.left() + 5, R.top()), R.bottomRight()), Qt::AlignLeft | Qt::AlignVCenter,
                 DisplayFileName(job.DestinationTitle));
            break;
        case 4: {
            QString ext;
            try {
                ext = FModel.catalog.formatOf(job).FormatExt;
            } catch (const std::exception&) {
            }
            text(QRect(QPoint(R.left() + 5, R.top()), R.bottomRight()), Qt::AlignLeft | Qt::AlignVCenter, ext);
            break;
        }
        default:
            break;
        }
    } else {
        painter->drawPixmap(R, imgTableColumnCaptionBar);
        painter->setPen(palette().color(QPalette::WindowText));
        text(R, Qt::AlignCenter, ColumnCaptions.value(ACol));
    }
    GridPaintInProgress = false;
}
