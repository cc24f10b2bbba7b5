// The preview player, snapshots, and the commands that open the editors and
// the file information window.
#include "app/MainWindow.h"

#include "app/Application.h"
#include "platform/Common.h"
#include "ui/EngineLoading.h"
#include "model/Workspace.h"
#include "editing/CropEditor.h"
#include "editing/FileInfoWindow.h"
#include "editing/TrimEditor.h"
#include "jobs/JobGrid.h"
#include "engine/MediaDecoder.h"
#include "engine/MediaEncoder.h"
#include "engine/MediaPlayer.h"
#include "platform/Dialogs.h"
#include "platform/Mouse.h"
#include "platform/Shell.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QSlider>

#include <limits>

namespace {

const QString kSnapshotError = QStringLiteral("Cannot take snapshot.\nMake sure Snapshot Folder is available.");

// The job of the grid's current row, or null when that row is not a job row.
const Job* SelectedJob(const JobGrid* grid, const QList<Job>& jobs)
{
    const int index = grid->currentJob();
    if (index < 0 || index >= jobs.size())
        return nullptr;
    return &jobs.at(index);
}

// Writes the picture into a file that appears only once it is complete, so a
// failed write never leaves a damaged snapshot behind.
bool WriteSnapshot(const QImage& picture, const QString& path, SnapshotFileFormat format)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QImageWriter writer(&file, format == SnapshotFileFormat::JPEG ? "jpeg" : "bmp");
    QImage out = picture;
    if (format == SnapshotFileFormat::JPEG) {
        writer.setQuality(90);
        writer.setProgressiveScanWrite(false); // baseline
        writer.setOptimizedWrite(false);
        out = picture.convertToFormat(QImage::Format_RGB888); // colour, no alpha
    }
    if (!writer.write(out)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace

// ---------------------------------------------------------------- player

void MainWindow::playPreview()
{
    RunGuarded([this] {
        const Job* job = SelectedJob(sgList, FModel.jobs.jobs());
        if (FModel.jobs.isEmpty() || !job) {
            PlayButton->setChecked(false);
            return true;
        }
        PlayButton->setChecked(true);
        PauseButton->setChecked(false);
        panPlayerArea->hide();
        if (PlayerState == psPause) {
            if (PreviewPlayer)
                PreviewPlayer->Resume();
            return true;
        }
        const QString source = job->Source;
        if (QFileInfo(source).isFile())
            OpenVideo(source);
        return true;
    });
}

void MainWindow::OpenVideo(const QString& fileName)
{
    if (!PreviewPlayer || !EnsureMediaLibrariesForPreview(FModel, *PreviewPlayer))
        return;
    // Connected on first use; the file-open notification must run inside Open.
    connect(PreviewPlayer, &MediaPlayer::OnFileOpen, this, &MainWindow::onPreviewOpened,
            Qt::ConnectionType(Qt::DirectConnection | Qt::UniqueConnection));
    connect(PreviewPlayer, &MediaPlayer::OnPosition, this, &MainWindow::onPreviewPosition, Qt::UniqueConnection);
    connect(PreviewPlayer, &MediaPlayer::OnState, this, &MainWindow::onPreviewState, Qt::UniqueConnection);
    FScreenControl = panPreview;
    if (!PreviewPlayer->Open(fileName, panPreview, false)) {
        const QString error = PreviewPlayer->LastErrMsg();
        FModel.logAction(error);
        FModel.reportError(error, QStringLiteral("CLM_FFPlayerOpen"));
    }
}

void MainWindow::pausePreview()
{
    RunGuarded([this] {
        if (PreviewPlayer)
            PreviewPlayer->TogglePause();
        if (PauseButton->isChecked())
            PlayButton->setChecked(false);
        return true;
    });
}

void MainWindow::stopPreview()
{
    RunGuarded([this] {
        PlayButton->setChecked(false);
        PauseButton->setChecked(false);
        if (PreviewPlayer)
            PreviewPlayer->Stop(true);
        VideoTrackBar->setValue(0);
        panPreview->update();
        panPlayerArea->show();
        panPlayerArea->raise();
        lblPlayTime->setText(FormatDuration(FDuration) + QStringLiteral(" / ") + FormatDuration(FDuration));
        return true;
    });
}

void MainWindow::beginSeekDrag() { SeekDragging = true; }

void MainWindow::seekToTrackBar()
{
    if (IsPrimaryMouseButtonDown())
        return;
    RunGuarded([this] {
        const std::int64_t target = FDuration * static_cast<std::int64_t>(VideoTrackBar->value()) / 1000;
        if (PreviewPlayer)
            PreviewPlayer->Seek(target, 0, false);
        return true;
    });
    SeekDragging = false;
}

void MainWindow::setPreviewVolume()
{
    if (PreviewPlayer)
        PreviewPlayer->SetAudioVolume(VolumeTrackBar->value());
}

void MainWindow::onPreviewOpened(qint64 duration, int, int, int* screenWidth, int* screenHeight)
{
    // Runs inside the player's Open: nothing may escape into the engine.
    RunGuarded([&] {
        QSize surface;
        if (FScreenControl)
            surface = FScreenControl->size();
        else if (QScreen* desktop = QGuiApplication::primaryScreen())
            surface = desktop->size();
        if (screenWidth)
            *screenWidth = surface.width();
        if (screenHeight)
            *screenHeight = surface.height();
        FDuration = duration;

        // The lists show what the job converts, which is the file played.
        ShowJobStreams();
        return true;
    });
}

void MainWindow::onPreviewPosition(qint64 position)
{
    if (position >= 0 && FDuration > 0 && !IsPrimaryMouseButtonDown() && !SeekDragging)
        VideoTrackBar->setValue(static_cast<int>(std::int64_t(position) * 1000 / FDuration));
    if (position > 0)
        lblPlayTime->setText(FormatDuration(position) + QStringLiteral(" / ") + FormatDuration(FDuration));
}

void MainWindow::onPreviewState(PlaybackState state)
{
    PlayerState = state;
    // The two buttons show what the player does, however the change came.
    if (state == psPlay || state == psResume || state == psPause) {
        PlayButton->setChecked(state != psPause);
        PauseButton->setChecked(state == psPause);
    }
    if (state == psEnd)
        stopPreview();
}

// ---------------------------------------------------------------- snapshots

void MainWindow::takeSnapshot()
{
    try {
        const QImage frame = PreviewPlayer ? PreviewPlayer->CurrentFrame() : QImage();
        if (frame.width() == 0)
            return; // nothing shown yet
        const Job* job = SelectedJob(sgList, FModel.jobs.jobs());
        if (!job || !QFileInfo(FModel.snapshotFolder).isDir())
            throw QmError(kSnapshotError);
        const bool jpeg = SnapshotFormat == SnapshotFileFormat::JPEG;
        std::int32_t& counter = jpeg ? FModel.jpegSnapshotCount : FModel.bmpSnapshotCount;
        const QString ext = jpeg ? QStringLiteral(".jpg") : QStringLiteral(".bmp");
        auto pathFor = [&](std::int32_t n) {
            return FModel.snapshotFolder + QLatin1Char('/') + job->DestinationTitle + QLatin1Char('_') +
                   QString::number(n) + ext;
        };
        // The numbers start again at 1 with every run: a snapshot of an earlier
        // run keeps its file and this one takes the next free number.
        std::int32_t n = counter;
        while (QFileInfo::exists(pathFor(n)) && n < std::numeric_limits<std::int32_t>::max())
            ++n;
        if (!WriteSnapshot(frame, pathFor(n), SnapshotFormat))
            throw QmError(kSnapshotError);
        counter = n + 1;
        ShowSnapshotSaved(pathFor(n));
    } catch (const std::exception&) {
        SkinMessage(kSnapshotError, QMessageBox::Critical);
    }
}

void MainWindow::openSnapshotFolder()
{
    // Only an existing folder is opened.
    ShellOpenFolder(FModel.snapshotFolder);
}

void MainWindow::changeSnapshotFolder()
{
    RunGuarded([this] {
        snapshotFolderDialog.Directory = FModel.snapshotFolder;
        if (snapshotFolderDialog.Execute(this) && QFileInfo(snapshotFolderDialog.Directory).isDir())
            FModel.snapshotFolder = snapshotFolderDialog.Directory;
        return true;
    });
}

void MainWindow::useJpegSnapshots()
{
    SnapshotFormat = SnapshotFileFormat::JPEG;
    jpegSnapshotAction->setChecked(true);
}

void MainWindow::useBmpSnapshots()
{
    SnapshotFormat = SnapshotFileFormat::BMP;
    bmpSnapshotAction->setChecked(true);
}

// ---------------------------------------------------------------- editors

// ---------------------------------------------------------------- file information

void MainWindow::showFileInformation()
{
    RunGuarded([this] {
        const Job* job = SelectedJob(sgList, FModel.jobs.jobs());
        if (!job || !Encoder || !FFileInfoWindow)
            return true;
        MediaDecoder& decoder = Encoder->Decoder;
        if (!decoder.LoadFile(job->Source)) {
            const QString error = decoder.LastErrMsg();
            FModel.logLine(QString());
            FModel.logAction(QStringLiteral("File load error: ") + error);
            FModel.logLine(QString());
            FModel.reportError(QStringLiteral("The information for this media is unavailable.") + error,
                        QStringLiteral("CLM_ProbeLoadFile"));
            return true;
        }
        FFileInfoWindow->ShowFile(QFileInfo(job->Source).fileName(), FormatDuration(decoder.FileStreamInfo().Duration));
        try {
            FFileInfoWindow->ShowStreams(decoder);
        } catch (const std::exception&) {
            FModel.reportError(QStringLiteral("Error writing file info"), QStringLiteral("CLM_WriteFileInfo"));
        }
        decoder.CloseFile(); // the window only shows texts; the file is not kept open
        Dialogs().ExecModal(FFileInfoWindow);
        return true;
    });
}

void MainWindow::openCropEditor()
{
    try {
        const Job& job = FModel.jobs.at(CurrentJobIndex());
        if (job.isSourceAudioFormat) {
            SkinMessage(QStringLiteral("Can't edit audio formats. You can click \"Trim\" button."),
                        QMessageBox::Warning);
            return;
        }
        if (PreviewPlayer && (PreviewPlayer->PlayState() == psPlay || PreviewPlayer->PlayState() == psPause ||
                         PreviewPlayer->PlayState() == psResume || PreviewPlayer->PlayState() == psStep))
            stopPreview();
        if (FCropEditor)
            FCropEditor->exec();
    } catch (const QmError& e) {
        FModel.reportError(e.text, QStringLiteral("CLM_EditButtonClick"));
    }
}

void MainWindow::openTrimEditor()
{
    const int index = CurrentJobIndex();
    if (index < 0 || !FTrimEditor)
        return;
    if (PreviewPlayer) {
        const PlaybackState s = PreviewPlayer->PlayState();
        if (s != psStop && s != psEnd)
            stopPreview();
    }
    FTrimEditor->JobIndex = index;
    Dialogs().ExecModal(FTrimEditor);
}
