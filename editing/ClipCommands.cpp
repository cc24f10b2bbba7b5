// Opening the trim editor from the main window.
#include "app/MainWindow.h"

#include "app/ModuleState.h"
#include "editing/TrimEditor.h"
#include "engine/MediaPlayer.h"
#include "platform/Dialogs.h"

#include <QTableWidget>

void MainWindow::openTrimEditor()
{
    const int row = sgList->currentRow();
    // Jobs start at grid row 1, so with three jobs the rows 1 to 3 pass and row 3 becomes JobIndex
    // 2 below.
    if (row < 1 || row > VideoFiles.size() || !TheTrimEditor)
        return;
    if (PreviewPlayer) {
        const PlaybackState s = PreviewPlayer->PlayState();
        if (s != psStop && s != psEnd)
            stopPreview();
    }
    TheTrimEditor->JobIndex = row - 1;
    Dialogs().ExecModal(TheTrimEditor);
}
