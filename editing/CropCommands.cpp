// The main window's command that opens the crop and picture editor.
#include "app/Common.h"
#include "app/MainForm.h"
#include "app/ModuleState.h"
#include "app/Reporting.h"
#include "editing/CropForm.h"
#include "engine/FFPlayer.h"

#include <QTableWidget>

void TMainForm::EditButtonClick()
{
    try {
        const TVideoFile& job = JobAt(sgList->currentRow() - 1);
        if (job.isSourceAudioFormat) {
            SkinMessage(QStringLiteral("Can't edit audio formats. You can click \"Trim\" button."),
                        QMessageBox::Warning);
            return;
        }
        if (FFPlayer && (FFPlayer->PlayState() == psPlay || FFPlayer->PlayState() == psPause ||
                         FFPlayer->PlayState() == psResume || FFPlayer->PlayState() == psStep))
            StopButtonClick();
        if (CropForm)
            CropForm->exec();
    } catch (const QmError& e) {
        ReportError(e.text, QStringLiteral("CLM_EditButtonClick"));
    }
}
