// The Start command: settles the output folder, registers one engine task per
// job (or one joined task) and runs them under the progress window.
#include "app/Application.h"
#include "app/MainWindow.h"
#include "model/Workspace.h"
#include "convert/ProgressWindow.h"
#include "model/TaskBuilder.h"
#include "model/StartChecks.h"
#include "model/OutputNames.h"
#include "engine/MediaEncoder.h"
#include "engine/MediaPlayer.h"
#include "engine/FileNames.h"
#include "platform/Dialogs.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QFileInfo>
#include <QCheckBox>
#include <QDate>
#include <QLineEdit>

#include <algorithm>

namespace {

// The output folder for this run; false when there is none to convert into.
bool SettleOutputFolder(MainWindow& form, Workspace& model)
{
    model.outputFolder = form.edDestinationFolder->text();
    if (!model.outputFolder.isEmpty() && QFileInfo(model.outputFolder).isDir()) {
        if (QFileInfo(model.outputFolder).isWritable())
            return true;
        form.SkinMessage(QStringLiteral("The output folder \"%1\" cannot be written to. Choose another output folder.")
                             .arg(QDir::toNativeSeparators(model.outputFolder)),
                         QMessageBox::Warning);
        return false;
    }
    const QString fallback = FallbackOutputFolder();
    form.SkinMessage(QStringLiteral("Output folder does not exist. Converting to \"") + fallback + QStringLiteral("\"."),
                     QMessageBox::Warning);
    if (!QFileInfo(fallback).isDir() && !QDir().mkpath(fallback)) {
        form.SkinMessage(QStringLiteral("Could not create temporary directory. Please choose another output folder."),
                         QMessageBox::Warning);
        return false;
    }
    model.outputFolder = fallback;
    return true;
}

// The jobs a run takes: those that can be converted as they stand, in list
// order, with their places in the list; the others' names and reasons.
struct StartSelection {
    QList<Job> Jobs;
    QList<int> ListIndex;
    QStringList FailedNames;
    QStringList FailedReasons;
};

StartSelection SelectStartableJobs(const QList<Job>& jobs)
{
    StartSelection s;
    for (int i = 0; i < jobs.size(); ++i) {
        const QString problem = JobStartProblem(jobs[i]);
        if (problem.isEmpty()) {
            s.Jobs << jobs[i];
            s.ListIndex << i;
        } else {
            s.FailedNames << DisplayFileName(jobs[i].SourceTitleExt);
            s.FailedReasons << problem;
        }
    }
    return s;
}

// "a.mp4: the source file no such file; ..." for a message box: the first
// few reasons, one a line.
QString FailureList(const QStringList& reasons)
{
    constexpr int kShown = 5;
    QStringList lines = reasons.mid(0, kShown);
    if (reasons.size() > kShown)
        lines << QStringLiteral("... and %1 more (see the events log)").arg(reasons.size() - kShown);
    return lines.join(QLatin1Char('\n'));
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
        showRunProgress();
        return;
    }
    if (const QString problem = OutputNamePatternProblem(edOutputNames->text()); !problem.isEmpty()) {
        SkinMessage(QStringLiteral("The output names cannot be made: ") + problem, QMessageBox::Warning);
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
        // A job the user has to mend (its source gone, a bad name, a start
        // past the end) fails on its own and the others convert; a joined
        // file cannot leave out a part, so a merge waits for the mending.
        StartSelection start = SelectStartableJobs(FModel.jobs.jobs());
        NameRunOutputs(start.Jobs, FModel.catalog.profiles(), edOutputNames->text(), QDate::currentDate());
        const bool merge = chMerge->isChecked();
        if (!start.FailedNames.isEmpty() && (start.Jobs.isEmpty() || (merge && FModel.jobs.count() >= 2))) {
            for (const QString& reason : start.FailedReasons)
                FModel.logAction(reason);
            SkinMessage((start.Jobs.isEmpty() ? QStringLiteral("Nothing was converted:\n")
                                              : QStringLiteral("The files could not be joined:\n")) +
                            FailureList(start.FailedReasons),
                        QMessageBox::Warning);
            return false;
        }
        // Without a job row selected the first job serves.
        const int chosenInList = CurrentJobIndex();
        const int chosen = std::max<int>(0, static_cast<int>(start.ListIndex.indexOf(chosenInList)));
        RegisteredRun run;
        if (!RegisterConversionTasks(*Encoder, start.Jobs, FModel.catalog.profiles(), FModel.outputFolder, merge,
                                     chosen, false, FModel.asReporter(), run))
            return false;
        FModel.logAction(QStringLiteral("Started Conversion"));
        for (const QString& reason : start.FailedReasons)
            FModel.logAction(QStringLiteral("Not converted: ") + reason);
        for (const QString& note : run.Notes)
            FModel.logAction(note);
        const bool low = FProgressWindow && FProgressWindow->cbLowPriority->isChecked();
        // A merge is one task whatever the choice.
        if (!Encoder->Start(merge ? 1 : FilesAtOnce(), low)) {
            FModel.reportError(Encoder->LastErrMsg(), QStringLiteral("CLM_Terminate"));
            return false;
        }
        if (FProgressWindow) {
            FProgressWindow->SetEncoder(Encoder);
            // A merged run of several jobs writes one joined file, which the label names.
            const bool joined = merge && start.Jobs.size() >= 2;
            // The names the run goes by are taken now: the list may change while it runs.
            QList<RunTaskPlan> plan;
            QStringList sources;
            for (const Job& job : start.Jobs)
                sources << DisplayFileName(job.SourceTitleExt);
            for (int t = 0; t < run.TaskOutputPaths.size(); ++t)
                plan << RunTaskPlan{joined ? sources : QStringList{sources.value(t)}, run.TaskOutputPaths[t]};
            FProgressWindow->SetRunPlan(plan, start.FailedNames, start.FailedReasons);
            // Each task converts its job's (trimmed) length; a joined run reports its own.
            QList<std::int64_t> lengths;
            if (!joined)
                for (const Job& job : start.Jobs)
                    lengths << job.TrimmedLength;
            FProgressWindow->PrepareForRun(
                joined ? MergedOutputPath(FModel.outputFolder, FModel.catalog.formatOf(start.Jobs.at(chosen)))
                       : QString(),
                lengths, joined ? static_cast<int>(start.Jobs.size()) : 0);
            showRunProgress();
        }
        return true;
    });
}

void MainWindow::showRunProgress()
{
    if (!FProgressWindow)
        return;
    RunBar->hide();
    Dialogs().ExecModal(FProgressWindow);
    // Hidden (Escape, its frame) while the run goes on: the main window says so.
    ShowRunBar(FProgressWindow->runPercent(), Encoder && Encoder->Running());
}

void MainWindow::ShowRunBar(int percent, bool running)
{
    if (!running || (FProgressWindow && FProgressWindow->isVisible())) {
        RunBar->hide();
        return;
    }
    lblRun->setText(QStringLiteral("Converting in the background: %1% done").arg(std::clamp(percent, 0, 100)));
    RunBar->show();
}

void MainWindow::BuildRunBar(QWidget* page)
{
    RunBar = new QWidget(page);
    RunBar->setObjectName(QStringLiteral("RunBar"));
    auto* row = new QHBoxLayout(RunBar);
    row->setContentsMargins(6, 3, 3, 3);
    row->setSpacing(8);
    lblRun = new QLabel(RunBar);
    lblRun->setObjectName(QStringLiteral("lblRun"));
    row->addWidget(lblRun, 1);
    ShowProgressButton = new QPushButton(QStringLiteral("Show progress"), RunBar);
    ShowProgressButton->setObjectName(QStringLiteral("ShowProgressButton"));
    row->addWidget(ShowProgressButton);
    RunBar->hide();
    connect(ShowProgressButton, &QPushButton::clicked, this, &MainWindow::showRunProgress);
}
