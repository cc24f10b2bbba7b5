// The preview player, snapshots, and the commands that open the editors and
// the file information window.
#include "app/MainWindow.h"
#include "app/JobListPanel.h"
#include "app/PreviewPanel.h"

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

// The job of the grid's current row, or null when that row is not a job row.
const Job* SelectedJob(const JobGrid* grid, const QList<Job>& jobs)
{
    const int index = grid->currentJob();
    if (index < 0 || index >= jobs.size())
        return nullptr;
    return &jobs.at(index);
}

} // namespace

// ---------------------------------------------------------------- player

// ---------------------------------------------------------------- editors

// ---------------------------------------------------------------- file information

void MainWindow::showFileInformation()
{
    RunGuarded([this] {
        const Job* job = SelectedJob(m_jobListPanel->sgList(), FModel.jobs.jobs());
        if (!job || !Encoder || !FFileInfoWindow)
            return true;
        MediaDecoder& decoder = Encoder->Decoder;
        if (!decoder.LoadFile(job->Source)) {
            const QString error = decoder.LastErrMsg();
            FModel.logLine(QString());
            FModel.logAction(tr("File load error: %1").arg(error));
            FModel.logLine(QString());
            FModel.reportError(tr("The information for this media is unavailable.") + error,
                        QStringLiteral("CLM_ProbeLoadFile"));
            return true;
        }
        FFileInfoWindow->ShowFile(QFileInfo(job->Source).fileName(), FormatDuration(decoder.FileStreamInfo().Duration));
        try {
            FFileInfoWindow->ShowStreams(decoder);
        } catch (const std::exception&) {
            FModel.reportError(tr("Error writing file info"), QStringLiteral("CLM_WriteFileInfo"));
        }
        decoder.CloseFile(); // the window only shows texts; the file is not kept open
        Dialogs().ExecModal(FFileInfoWindow);
        return true;
    });
}

void MainWindow::openCropEditor()
{
    try {
        const Job& job = FModel.jobs.at(m_jobListPanel->CurrentJobIndex());
        if (job.isSourceAudioFormat) {
            ShowMessage(this, QMessageBox::Warning, tr("Can't edit audio formats. You can click \"Trim\" button."));
            return;
        }
        if (PreviewPlayer && (PreviewPlayer->PlayState() == psPlay || PreviewPlayer->PlayState() == psPause ||
                         PreviewPlayer->PlayState() == psResume || PreviewPlayer->PlayState() == psStep))
            m_previewPanel->stopPreview();
        if (FCropEditor)
            FCropEditor->exec();
    } catch (const QmError& e) {
        FModel.reportError(e.text, QStringLiteral("CLM_EditButtonClick"));
    }
}

void MainWindow::openTrimEditor()
{
    const int index = m_jobListPanel->CurrentJobIndex();
    if (index < 0 || !FTrimEditor)
        return;
    if (PreviewPlayer) {
        const PlaybackState s = PreviewPlayer->PlayState();
        if (s != psStop && s != psEnd)
            m_previewPanel->stopPreview();
    }
    FTrimEditor->JobIndex = index;
    Dialogs().ExecModal(FTrimEditor);
}
