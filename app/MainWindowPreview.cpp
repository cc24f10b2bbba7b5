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
    // Covers both no current row (a negative index) and an index past the end: with 3 jobs, only 0
    // to 2 give a job. The pointer leads into the list itself, so it holds only while the list is
    // unchanged.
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
    // Every path returns true, a failed load included, because the failure has already been
    // reported inside.
    RunGuarded([this] {
        const Job* job = SelectedJob(m_jobListPanel->sgList(), m_model.jobs.jobs());
        if (!job || !m_encoder || !m_fileInfoWindow)
            return true;
        // The file is read with the encoder's decoder, which is why a missing encoder ends the
        // command above.
        MediaDecoder& decoder = m_encoder->decoder();
        if (!decoder.LoadFile(job->source)) {
            // Copied at once, so the text stays the same for the log and the report below.
            const QString error = decoder.LastErrMsg();
            m_model.logLine(QString());
            m_model.logAction(tr("File load error: %1").arg(error));
            m_model.logLine(QString());
            m_model.reportError(tr("The information for this media is unavailable.") + error,
                        QStringLiteral("CLM_ProbeLoadFile"));
            return true;
        }
        // The duration comes from the opened file, so this and ShowStreams must run before
        // CloseFile.
        m_fileInfoWindow->ShowFile(QFileInfo(job->source).fileName(), FormatDuration(decoder.FileStreamInfo().duration));
        try {
            // A failure here does not end the command: it is reported, the file is still closed,
            // and the window opens with the name and duration already set.
            m_fileInfoWindow->ShowStreams(decoder);
        } catch (const std::exception&) {
            m_model.reportError(tr("Error writing file info"), QStringLiteral("CLM_WriteFileInfo"));
        }
        decoder.CloseFile(); // the window only shows texts; the file is not kept open
        Dialogs().ExecModal(m_fileInfoWindow);
        return true;
    });
}

void MainWindow::openCropEditor()
{
    try {
        const Job& job = m_model.jobs.at(m_jobListPanel->CurrentJobIndex());
        // Tested before the preview is touched, so a refused audio job leaves playback running.
        if (job.isSourceAudioFormat) {
            ShowMessage(this, QMessageBox::Warning, tr("Can't edit audio formats. You can click \"Trim\" button."));
            return;
        }
        // Stops a preview that is playing, paused, resuming or stepping before the modal editor
        // opens. Without a player there is nothing to stop.
        if (m_previewPlayer && (m_previewPlayer->PlayState() == psPlay || m_previewPlayer->PlayState() == psPause ||
                         m_previewPlayer->PlayState() == psResume || m_previewPlayer->PlayState() == psStep))
            m_previewPanel->stopPreview();
        if (m_cropEditor)
            m_cropEditor->exec();
    } catch (const QmError& e) {
        m_model.reportError(e.text, QStringLiteral("CLM_EditButtonClick"));
    }
}

void MainWindow::openTrimEditor()
{
    // Unlike the crop editor, this one is given its job explicitly, so no current job or no editor
    // ends the command before the preview is stopped.
    const int index = m_jobListPanel->CurrentJobIndex();
    if (index < 0 || !m_trimEditor)
        return;
    if (m_previewPlayer) {
        const PlaybackState s = m_previewPlayer->PlayState();
        // Written the other way round from openCropEditor: everything but stopped and ended counts
        // as active. A state added to PlaybackState would be stopped here but not there.
        if (s != psStop && s != psEnd)
            m_previewPanel->stopPreview();
    }
    // Set before ExecModal, since the editor must know its job by the time it is shown.
    m_trimEditor->setJobIndex(index);
    Dialogs().ExecModal(m_trimEditor);
}
