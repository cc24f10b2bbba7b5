// The Start command: settles the output folder, registers one engine task per
// job (or one joined task) and runs them under the progress window.
#include "app/Application.h"
#include "app/MainWindow.h"
#include "app/ModuleState.h"
#include "app/Reporting.h"
#include "convert/ProgressWindow.h"
#include "convert/TaskBuilder.h"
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
bool SettleOutputFolder(MainWindow& form)
{
    OutputFolder = form.edDestinationFolder->text();
    if (!OutputFolder.isEmpty() && QFileInfo(OutputFolder).isDir())
        return true;
    const QString fallback = FallbackOutputFolder();
    form.SkinMessage(QStringLiteral("Output folder does not exit. Converting to \"") + fallback + QStringLiteral("\"."),
                     QMessageBox::Warning);
    if (!QFileInfo(fallback).isDir() && !QDir().mkpath(fallback)) {
        form.SkinMessage(QStringLiteral("Could not create temporary directory. Please choose another output folder."),
                         QMessageBox::Warning);
        return false;
    }
    OutputFolder = fallback;
    return true;
}

} // namespace

void MainWindow::startConversion()
{
    if (!Encoder)
        return;
    if (VideoFiles.isEmpty()) {
        SkinMessage(QStringLiteral("Add a file first"));
        return;
    }
    // A run still going on (its window closed from the frame) is shown again,
    // not started twice.
    if (Encoder->Running()) {
        if (TheProgressWindow)
            Dialogs().ExecModal(TheProgressWindow);
        return;
    }
    // A format number that is not a whole number ends the command in the standard error box.
    RunGuarded([this] {
        if (!SettleOutputFolder(*this))
            return false;
        if (PreviewPlayer) {
            const PlaybackState state = PreviewPlayer->PlayState();
            if (state == psPlay || state == psPause || state == psResume || state == psStep)
                stopPreview();
        }
        // The grid's row 0 is its caption row; without a job row selected the first job serves.
        if (!RegisterConversionTasks(*Encoder, chMerge->isChecked(), sgList->currentRow() - 1))
            return false;
        LogAction(QStringLiteral("Started Conversion"));
        if (!Encoder->Start(1)) {
            ReportError(Encoder->LastErrMsg(), QStringLiteral("CLM_Terminate"));
            ClearJobOptions();
            return false;
        }
        if (TheProgressWindow) {
            TheProgressWindow->SetEncoder(Encoder);
            // A merged run of several jobs writes one joined file, which the label names.
            const bool joined = chMerge->isChecked() && VideoFiles.size() >= 2;
            const int row = sgList->currentRow() - 1;
            const int chosen = row >= 0 && row < VideoFiles.size() ? row : 0;
            TheProgressWindow->PrepareForRun(joined ? MergedOutputPath(OutputFolder, JobFormat(JobAt(chosen))) : QString());
            Dialogs().ExecModal(TheProgressWindow);
        }
        return true;
    });
}

bool RegisterConversionTasks(MediaEncoder& encoder, bool merge, int chosenJob, bool overwrite)
{
    const Reporter reporter{[](const QString& message, const QString& mark) { ReportError(message, mark); }, {}};
    RegisteredRun run;
    const bool registered = RegisterConversionTasks(encoder, VideoFiles, ProfileCatalog, OutputFolder, merge, chosenJob,
                                                    overwrite, reporter, run);
    JobInputOptions = run.Inputs;
    JobOutputOptions = run.Outputs;
    TaskOutputPaths = run.OutputPaths;
    return registered;
}

