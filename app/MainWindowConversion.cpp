// The Start command: settles the output folder, registers one engine task per
// job (or one joined task) and runs them under the progress window.
#include "app/Application.h"
#include "app/MainWindow.h"
#include "app/MainWindowFileAdding.h"
#include "app/JobListPanel.h"
#include "app/PreviewPanel.h"
#include "app/OutputPanel.h"
#include "model/Workspace.h"
#include "convert/ProgressWindow.h"
#include "model/TaskBuilder.h"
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
    model.outputFolder = form.outputPanel()->edDestinationFolder()->text();
    if (!model.outputFolder.isEmpty() && QFileInfo(model.outputFolder).isDir()) {
        if (QFileInfo(model.outputFolder).isWritable())
            return true;
        ShowMessage(&form, QMessageBox::Warning,
                    MainWindow::tr("The output folder \"%1\" cannot be written to. Choose another output folder.")
                        .arg(QDir::toNativeSeparators(model.outputFolder)));
        return false;
    }
    const QString fallback = FallbackOutputFolder();
    ShowMessage(&form, QMessageBox::Warning,
                MainWindow::tr("Output folder does not exist. Converting to \"%1\".").arg(fallback));
    if (!QFileInfo(fallback).isDir() && !QDir().mkpath(fallback)) {
        ShowMessage(&form, QMessageBox::Warning,
                    MainWindow::tr("Could not create temporary directory. Please choose another output folder."));
        return false;
    }
    model.outputFolder = fallback;
    return true;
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
    if (!m_encoder || m_fileAdding->isAdding())
        return;
    if (m_model.jobs.isEmpty()) {
        ShowMessage(this, QMessageBox::Information, tr("Add a file first"));
        return;
    }
    // A run still going on (its window closed from the frame) is shown again,
    // not started twice.
    if (m_encoder->Running()) {
        showRunProgress();
        return;
    }
    if (const QString problem = OutputNamePatternProblem(m_outputPanel->edOutputNames()->text()); !problem.isEmpty()) {
        ShowMessage(this, QMessageBox::Warning, tr("The output names cannot be made: %1").arg(problem));
        return;
    }
    // A format number that is not a whole number ends the command in the standard error box.
    RunGuarded([this] {
        if (!SettleOutputFolder(*this, m_model))
            return false;
        if (m_previewPlayer) {
            const PlaybackState state = m_previewPlayer->PlayState();
            if (state == psPlay || state == psPause || state == psResume || state == psStep)
                m_previewPanel->stopPreview();
        }
        // A job the user has to mend (its source gone, a bad name, a start
        // past the end) fails on its own and the others convert; a joined
        // file cannot leave out a part, so a merge waits for the mending.
        ConversionRun& run = m_model.run;
        QList<Job> startable = run.setAside(m_model.jobs.jobs());
        NameRunOutputs(startable, m_model.catalog.profiles(), m_outputPanel->edOutputNames()->text(), QDate::currentDate());
        const QStringList& failedReasons = run.failedAtStartReasons();
        const bool merge = m_outputPanel->chMerge()->isChecked();
        if (!failedReasons.isEmpty() && (startable.isEmpty() || (merge && m_model.jobs.count() >= 2))) {
            for (const QString& reason : failedReasons)
                m_model.logAction(reason);
            ShowMessage(this, QMessageBox::Warning,
                        (startable.isEmpty() ? tr("Nothing was converted:\n%1") : tr("The files could not be joined:\n%1"))
                            .arg(FailureList(failedReasons)));
            return false;
        }
        // Without a job row selected the first job serves.
        const int chosenInList = m_jobListPanel->CurrentJobIndex();
        int chosen = 0;
        for (int i = 0; i < startable.size(); ++i)
            if (chosenInList >= 0 && chosenInList < m_model.jobs.count() &&
                startable[i].id == m_model.jobs.at(chosenInList).id)
                chosen = i;
        if (!run.registerTasks(*m_encoder, startable, m_model.catalog.profiles(), m_model.outputFolder, merge, chosen,
                               false, m_model.asReporter()))
            return false;
        m_model.logAction(tr("Started Conversion"));
        for (const QString& reason : failedReasons)
            m_model.logAction(tr("Not converted: %1").arg(reason));
        for (const QString& note : run.notes())
            m_model.logAction(note);
        const bool low = m_progressWindow && m_progressWindow->lowPriority();
        // A merge is one task whatever the choice.
        if (!m_encoder->Start(merge ? 1 : m_outputPanel->filesAtOnce(), low)) {
            m_model.reportError(m_encoder->LastErrMsg(), QStringLiteral("CLM_Terminate"));
            return false;
        }
        if (m_progressWindow) {
            m_progressWindow->SetEncoder(m_encoder);
            m_progressWindow->PrepareForRun();
            showRunProgress();
        }
        return true;
    });
}

void MainWindow::showRunProgress()
{
    if (!m_progressWindow)
        return;
    m_jobListPanel->RunBar()->hide();
    Dialogs().ExecModal(m_progressWindow);
    // Hidden (Escape, its frame) while the run goes on: the main window says so.
    ShowRunBar(m_progressWindow->runPercent(), m_encoder && m_encoder->Running());
}

void MainWindow::ShowRunBar(int percent, bool running)
{
    m_jobListPanel->showRunBar(percent, running && !(m_progressWindow && m_progressWindow->isVisible()));
}
