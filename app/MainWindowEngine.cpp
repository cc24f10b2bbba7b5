// The main window's engine components: the encoder with its decoder, the
// preview player and the engine log.
#include "app/MainWindow.h"
#include "app/PreviewPanel.h"

#include "engine/MediaEncoder.h"
#include "engine/MediaLogger.h"
#include "engine/MediaPlayer.h"
#include "model/LogLines.h"
#include "model/Workspace.h"
#include "ui/EngineLoading.h"

void MainWindow::CreateEngineComponents()
{
    Encoder = new MediaEncoder(this);
    PreviewPlayer = new MediaPlayer(this);
    m_previewPanel->setPlayer(PreviewPlayer);
    EngineLogger = new MediaLogger(this);
    connect(EngineLogger, &MediaLogger::OnLog, this,
            [this](quint64 threadId, int level, const QString& message) {
                // The history begins with its heading at the creation step; lines before it are dropped.
                QStringList& history = FModel.events.reportHistory();
                if (!history.isEmpty())
                    history.append(FormatEngineLogLine(threadId, level, message));
            });
}

void MainWindow::DestroyEngineComponents()
{
    // The player first: its threads may still paint or log.
    m_previewPanel->setPlayer(nullptr);
    delete PreviewPlayer;
    PreviewPlayer = nullptr;
    delete Encoder;
    Encoder = nullptr;
    delete EngineLogger;
    EngineLogger = nullptr;
}

void MainWindow::LoadMediaLibrariesAtStartup()
{
    if (Encoder)
        EnsureMediaLibrariesAtStartup(FModel, *Encoder);
}
