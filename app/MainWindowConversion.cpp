// The Start command: settles the output folder, registers one engine task per
// job (or one joined task) and runs them under the progress window.
#include "app/Application.h"
#include "app/MainWindow.h"
#include "model/Workspace.h"
#include "convert/ProgressWindow.h"
#include "model/TaskBuilder.h"
#include "engine/MediaEncoder.h"
#include "engine/MediaPlayer.h"
#include "engine/FileNames.h"
#include "platform/Dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QCheckBox>
#include <QLineEdit>
#include <QTableWidget>

namespace {

// The output folder for this run; false when there is none to convert into.
bool SettleOutputFolder(MainWindow& form, Workspace& model)
{
    model.outputFolder = form.edDestinationFolder->text();
    if (!model.outputFolder.isEmpty() && QFileInfo(model.outputFolder).isDir())
        return true;
    const QString fallback = FallbackOutputFolder();
    form.SkinMessage(QStringLiteral("Output folder does not exit. Converting to \"") + fallback + QStringLiteral("\"."),
                     QMessageBox::Warning);
    if (!QFileInfo(fallback).isDir() && !QDir().mkpath(fallback)) {
        form.SkinMessage(QStringLiteral("Could not create temporary directory. Please choose another output folder."),
                         QMessageBox::Warning);
        return false;
    }
    model.outputFolder = fallback;
    return true;
}

} // namespace

void MainWindow::startConversion()
{
    // Disabled while adding; a run never starts over rows still arriving.
    if (!Encoder || isAddingFiles())
        return;
    if (FModel.jobs.isEmpty()) {
        SkinMessage(QStringLiteral("Add a file first"));
        return;
    }
    // A run still going on (its window closed from the frame) is shown again,
    // not started twice.
    if (Encoder->Running()) {
        if (FProgressWindow)
            Dialogs().ExecModal(FProgressWindow);
        return;
    }
    // A format number that is not a whole number ends the command in the standard error box.
    RunGuarded([this] {
        if (!SettleOutputFolder(*this, FModel))
            return false;
        if (PreviewPlayer) {
            const PlaybackState state = PreviewPlayer->PlayState();
            if (state == psPlay || state == psPause || state == psResume || state == psStep)
                stopPreview();
        }
        // The grid's row 0 is its caption row; without a job row selected the first job serves.
        RegisteredRun run;
        if (!RegisterConversionTasks(*Encoder, FModel.jobs.jobs(), FModel.catalog.profiles(), FModel.outputFolder,
                                     chMerge->isChecked(), sgList->currentRow() - 1, false, FModel.asReporter(), run))
            return false;
        FModel.logAction(QStringLiteral("Started Conversion"));
        for (const QString& note : run.Notes)
            FModel.logAction(note);
        const bool low = FProgressWindow && FProgressWindow->cbLowPriority->isChecked();
        // A merge is one task whatever the choice.
        if (!Encoder->Start(chMerge->isChecked() ? 1 : FilesAtOnce(), low)) {
            FModel.reportError(Encoder->LastErrMsg(), QStringLiteral("CLM_Terminate"));
            return false;
        }
        if (FProgressWindow) {
            FProgressWindow->SetEncoder(Encoder);
            FProgressWindow->SetPlannedOutputs(run.TaskOutputPaths);
            // A merged run of several jobs writes one joined file, which the label names.
            const bool joined = chMerge->isChecked() && FModel.jobs.count() >= 2;
            const int row = sgList->currentRow() - 1;
            const int chosen = row >= 0 && row < FModel.jobs.count() ? row : 0;
            // Each task converts its job's (trimmed) length; a joined run reports its own.
            QList<std::int64_t> lengths;
            if (!joined)
                for (const Job& job : FModel.jobs.jobs())
                    lengths << job.TrimmedLength;
            FProgressWindow->PrepareForRun(
                joined ? MergedOutputPath(FModel.outputFolder, FModel.catalog.formatOf(FModel.jobs.at(chosen)))
                       : QString(),
                lengths, joined ? static_cast<int>(FModel.jobs.count()) : 0);
            Dialogs().ExecModal(FProgressWindow);
        }
        return true;
    });
}
