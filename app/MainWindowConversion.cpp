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
    const int n = VideoFiles.size();
    encoder.ClearTasks();
    PrepareJobOptions(n);
    const int chosen = (chosenJob >= 0 && chosenJob < n) ? chosenJob : 0;

    for (int i = 0; i < n; ++i) {
        const Job& job = JobAt(i);
        const QString path = merge ? QString() : JobOutputPath(OutputFolder, job, JobFormat(job));
        if (!BuildOptionsForJob(i, encoder.LastErrMsg(), path))
            return false;
        if (merge && n >= 2) {
            // Each file is one part of the joined output, trimmed and brought
            // to the joined picture size by a chain of its own.
            try {
                SetJoinedPartOptions(job, JobFormat(JobAt(chosen)), JobInputOptions[i]);
            } catch (const CropFilterError& e) {
                ReportError(encoder.LastErrMsg().isEmpty() ? e.text : encoder.LastErrMsg(),
                            QStringLiteral("CLM_SetCropFilters"));
                return false;
            }
            if (encoder.TasksCount() == 0) {
                if (encoder.AddTask(job.Source, JobInputOptions[i]) < 0) {
                    ReportError(encoder.LastErrMsg(), QStringLiteral("CLM_FFAddTaskToMerged"));
                    return false;
                }
            } else if (!encoder.AddInputFile(0, job.Source, JobInputOptions[i])) {
                ReportError(encoder.LastErrMsg(), QStringLiteral("CLM_FFAddInputFileToMerged"));
                return false;
            }
            continue;
        }
        // Said before the engine is asked: its own refusal would not name the cause.
        if (!job.HasAudio && JobOutputOptions[i].DisableVideo) {
            ReportError(QStringLiteral("%1 has no sound, so the audio format \"%2\" has nothing to write. "
                                       "Choose a video format for it.")
                            .arg(DisplayFileName(job.SourceTitleExt), JobFormat(job).Title),
                        QStringLiteral("CLM_SetOutputFile"));
            return false;
        }
        SetOwnTaskOptions(i);
        JobOutputOptions[i].Overwrite = overwrite;
        const int task = encoder.AddTask(job.Source, JobInputOptions[i]);
        if (task < 0) {
            ReportError(encoder.LastErrMsg(), QStringLiteral("CLM_FFAddTaskToMeged"));
            return false;
        }
        if (!encoder.SetOutputFile(task, JobOutputPath(OutputFolder, job, JobFormat(job)), JobOutputOptions[i])) {
            ReportError(QStringLiteral("Cannot set output file: ") + encoder.LastErrMsg() +
                            QStringLiteral("\r\nPlease choose other output folder or rename output file."),
                        QStringLiteral("CLM_SetOutputFile"));
            return false;
        }
        TaskOutputPaths << JobOutputPath(OutputFolder, job, JobFormat(job));
    }

    if (merge) {
        OutputOptions& options = JobOutputOptions[chosen];
        options.Join = true;
        options.Overwrite = overwrite;
        const QString path = MergedOutputPath(OutputFolder, JobFormat(JobAt(chosen)));
        options.FileName = path;
        if (!encoder.SetOutputFile(0, path, options)) {
            ReportError(QStringLiteral("Cannot set output file (merged): ") + encoder.LastErrMsg(),
                        QStringLiteral("CLM_SetOutputFileMerge"));
            return false;
        }
        TaskOutputPaths = QStringList{path};
    }
    return true;
}

