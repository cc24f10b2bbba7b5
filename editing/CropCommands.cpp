// The main window's command that opens the crop and picture editor.
#include "app/Common.h"
#include "app/MainWindow.h"
#include "app/ModuleState.h"
#include "app/Reporting.h"
#include "editing/CropEditor.h"
#include "engine/MediaPlayer.h"

#include <QTableWidget>

void MainWindow::openCropEditor()
{
    try {
        // Grid row 1 is job 0. The audio check follows before the preview is touched, so a refused
        // job leaves the preview running.
        const Job& job = JobAt(sgList->currentRow() - 1);
        if (job.isSourceAudioFormat) {
            SkinMessage(QStringLiteral("Can't edit audio formats. You can click \"Trim\" button."),
                        QMessageBox::Warning);
            return;
        }
        // The crop editor plays the file in players of its own, so a playing, paused or stepping
        // main preview is ended first.
        if (PreviewPlayer && (PreviewPlayer->PlayState() == psPlay || PreviewPlayer->PlayState() == psPause ||
                         PreviewPlayer->PlayState() == psResume || PreviewPlayer->PlayState() == psStep))
            stopPreview();
        if (TheCropEditor)
            TheCropEditor->exec();
    } catch (const QmError& e) {
        ReportError(e.text, QStringLiteral("CLM_EditButtonClick"));
    }
}
