// Opening the trim editor from the main window.
#include "app/MainForm.h"

#include "app/ModuleState.h"
#include "editing/ClipForm.h"
#include "engine/FFPlayer.h"
#include "platform/Dialogs.h"

#include <QTableWidget>

void TMainForm::ClipButtonClick()
{
    const int row = sgList->currentRow();
    if (row < 1 || row > VideoFiles.size() || !ClipForm)
        return;
    if (FFPlayer) {
        const TPlayState s = FFPlayer->PlayState();
        if (s != psStop && s != psEnd)
            StopButtonClick();
    }
    ClipForm->JobIndex = row - 1;
    Dialogs().ExecModal(ClipForm);
}
