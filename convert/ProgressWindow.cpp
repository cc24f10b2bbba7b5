#include "convert/ProgressWindow.h"
#include "ui/KeysAndNames.h"

#include "model/Workspace.h"
#include "platform/Common.h"
#include "ui/Skin.h"
#include "engine/MediaEncoder.h"
#include "engine/FileNames.h"
#include "platform/Dialogs.h"
#include "platform/Folders.h"
#include "platform/Notifier.h"
#include "platform/Shell.h"
#include "platform/Shutdown.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLocale>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>


namespace {

constexpr int kWindowWidth = 460;
constexpr int kWindowHeight = 258;
constexpr int kTotalRow = 99;     // below any number of file rows
constexpr int kTaskRowHeight = 23; // a gauge and the grid's spacing
constexpr int kNameCaptionWidth = 120;

QProgressBar* MakeGauge(const char* name, QWidget* parent)
{
    auto* g = new QProgressBar(parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setRange(0, 100);
    g->setValue(0);
    g->setTextVisible(true);
    g->setFixedHeight(18);
    return g;
}

QLabel* MakeLabel(const char* name, const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextFormat(Qt::PlainText);
    return l;
}

// File names need a caption column of a steady width; one file keeps "This file" at its own.
void SetCaptionWidth(QLabel* caption, bool names)
{
    if (names) {
        caption->setFixedWidth(kNameCaptionWidth);
    } else {
        caption->setMinimumWidth(0);
        caption->setMaximumWidth(QWIDGETSIZE_MAX);
    }
}

} // namespace

QString FallbackOutputFolder() { return GetSpecialFolder(CSIDL_PROFILE) + QStringLiteral("/tarnwell_temp"); }


QString ConvertingTitle(const QString& sourceName, const QString& output)
{
    if (sourceName.isEmpty())
        return QString();
    return QCoreApplication::translate("ProgressWindow", "Converting \"%1\" to \"%2\"")
        .arg(sourceName, DisplayFileName(QFileInfo(output).fileName()));
}

void ShutDownComputer(Workspace& model)
{
    // The privilege steps belong to systems whose version text begins with
    // "Windows NT"; this one never does, so the power-off is asked at once.
    const QString version = SystemVersionText();
    Q_UNUSED(version);
    QString error;
    if (!Shutdown().PowerOff(&error))
        model.reportError(QCoreApplication::translate("ProgressWindow", "Error trying shut down the Windows"),
                          QStringLiteral("CLM_Shut"));
}

ProgressWindow::ProgressWindow(Workspace& model, QWidget* parent) : QDialog(parent), FModel(model)
{
    setObjectName(QStringLiteral("ProgressWindow"));
    setWindowTitle(tr("Conversion"));
    setModal(true);
    skinFrame = new SkinFrame(this, SkinFrame::CloseButton, Skin::Dialogs, false);
    QWidget* client = skinFrame->Client();

    lblConvertingTitle = new QLabel(tr("Converting ..."), client);
    lblConvertingTitle->setObjectName(QStringLiteral("lblConvertingTitle"));
    lblConvertingTitle->setMinimumWidth(1);
    lblConvertingTitle->setTextFormat(Qt::PlainText);
    lblCurrentCaption = MakeLabel("lblCurrentCaption", tr("This file"), client);
    lblTotalCaption = MakeLabel("lblTotalCaption", tr("All files"), client);
    ProgressCurrent = MakeGauge("ProgressCurrent", client);
    ProgressTotal = MakeGauge("ProgressTotal", client);
    lblFileCount = MakeLabel("lblFileCount", QString(), client);
    lblElapsed = MakeLabel("lblElapsed", QString(), client);
    lblSpeed = MakeLabel("lblSpeed", QString(), client);
    lblTimeLeft = MakeLabel("lblTimeLeft", QString(), client);
    lblTimeLeft->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblElapsed->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cbOpenOutput = new QCheckBox(tr("Open output folder when conversion completed"), client);
    cbOpenOutput->setObjectName(QStringLiteral("cbOpenOutput"));
    cbOpenOutput->setChecked(true);
    cbShutdownPC = new QCheckBox(tr("Shut down computer when conversion completed"), client);
    cbShutdownPC->setObjectName(QStringLiteral("cbShutdownPC"));
    cbShutdownPC->setChecked(false);
    cbLowPriority = new QCheckBox(tr("Run at low priority"), client);
    cbLowPriority->setObjectName(QStringLiteral("cbLowPriority"));
    cbLowPriority->setChecked(false);
    cbLowPriority->setToolTip(
        tr("Lets other programs go first. Checked during a conversion, it applies from the next file; "
           "unchecked, from the next conversion."));
    PauseButton = new QPushButton(tr("Pause"), client);
    PauseButton->setObjectName(QStringLiteral("PauseButton"));
    CancelButton = new QPushButton(tr("Cancel"), client);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    for (QPushButton* b : {PauseButton, CancelButton}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(86);
    }

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(PauseButton);
    buttons->addWidget(CancelButton);

    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->setSpacing(5);
    auto* gauges = new QGridLayout;
    gauges->setHorizontalSpacing(8);
    gauges->setVerticalSpacing(5);
    gauges->addWidget(lblCurrentCaption, 0, 0);
    gauges->addWidget(ProgressCurrent, 0, 1);
    // Rows for further running files go between the two; empty grid rows take no room.
    gauges->addWidget(lblTotalCaption, kTotalRow, 0);
    gauges->addWidget(ProgressTotal, kTotalRow, 1);
    FGauges = gauges;
    TaskCaptions << lblCurrentCaption;
    TaskGauges << ProgressCurrent;
    gauges->setColumnStretch(1, 1);
    auto* figures = new QGridLayout;
    figures->setHorizontalSpacing(8);
    figures->setVerticalSpacing(2);
    figures->addWidget(lblFileCount, 0, 0);
    figures->addWidget(lblElapsed, 0, 1);
    figures->addWidget(lblSpeed, 1, 0);
    figures->addWidget(lblTimeLeft, 1, 1);
    figures->setColumnStretch(0, 1);

    layout->addWidget(lblConvertingTitle);
    layout->addLayout(gauges);
    layout->addLayout(figures);
    layout->addSpacing(2);
    layout->addWidget(cbOpenOutput);
    layout->addWidget(cbShutdownPC);
    layout->addWidget(cbLowPriority);
    layout->addStretch(1);
    layout->addLayout(buttons);

    connect(PauseButton, &QPushButton::clicked, this, &ProgressWindow::pauseConversion);
    connect(CancelButton, &QPushButton::clicked, this, &ProgressWindow::cancelConversion);
    connect(cbLowPriority, &QCheckBox::toggled, this, &ProgressWindow::setLowPriority);
    // The time goes on between reports; reports redraw it as well.
    FTicker = new QTimer(this);
    FTicker->setInterval(1000);
    connect(FTicker, &QTimer::timeout, this, &ProgressWindow::showTiming);
    showTiming();
    resize(kWindowWidth, kWindowHeight);
    SetUpKeyboardAndNames();
}

void ProgressWindow::SetEncoder(MediaEncoder* encoder)
{
    if (FEncoder)
        disconnect(FEncoder, nullptr, this, nullptr);
    FEncoder = encoder;
    if (!FEncoder)
        return;
    connect(FEncoder, &MediaEncoder::OnProgress, this, &ProgressWindow::onTaskProgress);
    connect(FEncoder, &MediaEncoder::OnTerminate, this, &ProgressWindow::onTaskFinished);
}

void ProgressWindow::setLowPriority(bool low)
{
    // A run going on is lowered from its next file; it cannot be raised again.
    if (FEncoder && low && FEncoder->Running())
        FEncoder->SetLowPriority(true);
}

void ProgressWindow::showTiming()
{
    const RunTiming t = run().clock().timing();
    QString files;
    if (t.Files > 0) {
        QList<int> numbers;
        if (!run().joined())
            for (const RunningTask& r : t.Running)
                numbers << r.Index + 1;
        files = numbers.size() > 1 ? RunningFilesText(numbers, t.Files) : FileCountText(std::max(t.File, 1), t.Files);
    }
    lblFileCount->setText(files);
    lblElapsed->setText(ElapsedText(t.ElapsedMs));
    lblTimeLeft->setText(TimeLeftText(t.TimeLeftMs));
    lblSpeed->setText(tr("Speed: %1").arg(SpeedText(t.Fps, t.Realtime)));
}

void ProgressWindow::ShowRunningTasks(const RunTiming& t)
{
    const QList<RunningTask> running = run().joined() ? QList<RunningTask>() : t.Running;
    const int rows = std::max<int>(1, static_cast<int>(running.size()));
    while (TaskGauges.size() < rows) {
        const int row = static_cast<int>(TaskGauges.size());
        auto* caption = MakeLabel("lblTaskCaption", QString(), lblCurrentCaption->parentWidget());
        auto* gauge = MakeGauge("TaskGauge", ProgressCurrent->parentWidget());
        caption->setObjectName(QStringLiteral("lblTaskCaption%1").arg(row));
        gauge->setObjectName(QStringLiteral("TaskGauge%1").arg(row));
        FGauges->addWidget(caption, row, 0);
        FGauges->addWidget(gauge, row, 1);
        TaskCaptions << caption;
        TaskGauges << gauge;
    }
    const bool several = running.size() > 1;
    for (int i = 0; i < TaskGauges.size(); ++i) {
        const bool shown = i < rows;
        TaskCaptions[i]->setVisible(shown);
        TaskGauges[i]->setVisible(shown);
        SetCaptionWidth(TaskCaptions[i], several);
        if (!shown || !several)
            continue;
        // Capped before it is measured: a name of any length costs the same.
        const QString name = ElideMiddle(run().taskName(running[i].Index), kMessageLineChars);
        TaskCaptions[i]->setToolTip(name);
        TaskCaptions[i]->setText(TaskCaptions[i]->fontMetrics().elidedText(name, Qt::ElideMiddle, kNameCaptionWidth));
        TaskGauges[i]->setValue(std::max(running[i].Percent, 0));
    }
    SetCaptionWidth(lblTotalCaption, several);
    if (!several) {
        lblCurrentCaption->setText(tr("This file"));
        lblCurrentCaption->setToolTip(QString());
    } else {
        lblConvertingTitle->setToolTip(QString());
        lblConvertingTitle->setText(tr("Converting %1 files side by side").arg(QLocale().toString(running.size())));
    }
    if (rows > FRowsThisRun) {
        FRowsThisRun = rows;
        resize(width(), kWindowHeight + (FRowsThisRun - 1) * kTaskRowHeight);
    }
}

ConversionRun& ProgressWindow::run() { return FModel.run; }

bool ProgressWindow::lowPriority() const { return cbLowPriority->isChecked(); }

void ProgressWindow::setLowPriorityChecked(bool low) { cbLowPriority->setChecked(low); }

int ProgressWindow::runPercent() const { return ProgressTotal->value(); }

bool ProgressWindow::ProgramActive() const
{
    const QWidget* main = parentWidget() ? parentWidget()->window() : window();
    // The program's other windows are children of its main window (across window borders,
    // which isAncestorOf does not cross).
    for (const QWidget* w = QApplication::activeWindow(); w; w = w->parentWidget())
        if (w == main)
            return true;
    return false;
}

void ProgressWindow::PrepareForRun()
{
    ProgressCurrent->setValue(0);
    ProgressTotal->setValue(0);
    lblConvertingTitle->setText(tr("Converting..."));
    FReasonsShown = false;
    run().begin(FEncoder ? FEncoder->TasksCount() : 0);
    FRowsThisRun = 1;
    ShowRunningTasks(run().clock().timing());
    resize(width(), kWindowHeight);
    m_paused = false;
    PauseButton->setText(tr("Pause"));
    showTiming();
    FTicker->start();
    emit runProgressChanged(0, true);
}

void ProgressWindow::onTaskProgress(const ProgressInfo& info)
{
    ConversionRun& r = run();
    r.report(info);
    const RunTiming timing = r.clock().timing();
    ShowRunningTasks(timing);
    ProgressTotal->setValue(timing.TotalPercent);
    emit runProgressChanged(timing.TotalPercent, true);
    showTiming();
    if (!r.joined() && timing.Running.size() > 1)
        return; // each file's row shows its own name and share
    ProgressCurrent->setValue(ProgressGauges(info, FEncoder ? FEncoder->TasksCount() : 1).Current);
    const QString title = r.joined() ? ConvertingTitle(r.taskSource(0, info.FileIndex), r.joinedOutput())
                                     : ConvertingTitle(r.taskSource(info.TaskIndex, 0), r.expectedOutput(info.TaskIndex));
    if (!title.isEmpty()) {
        // A long name is shortened in the middle rather than stretching the
        // window, and capped before it is measured.
        const QString bounded = BoundedMessageText(title);
        lblConvertingTitle->setToolTip(bounded);
        lblConvertingTitle->setText(lblConvertingTitle->fontMetrics().elidedText(
            bounded, Qt::ElideMiddle, std::max(lblConvertingTitle->width(), 50)));
    }
}

void ProgressWindow::onTaskFinished(const TerminateInfo& info)
{
    ConversionRun& r = run();
    if (info.TaskIndex >= 0) {
        const RunTask* task = r.taskEnded(info);
        const RunTiming timing = r.clock().timing();
        ProgressTotal->setValue(timing.TotalPercent);
        ShowRunningTasks(timing);
        if (task && task->Outcome == TaskOutcome::Written) {
            FModel.logAction(TaskDoneText(r.taskName(info.TaskIndex), task->Timing));
            for (const QString& note : task->NameNotes)
                FModel.logAction(note);
        }
    }
    if (info.TaskIndex < 0 && info.Finished) {
        r.finish(true);
        const int fileCount = r.fileCount();
        const int failed = r.failedCount();
        emit runProgressChanged(ProgressTotal->value(), false);
        FTicker->stop();
        const bool shutdown = cbShutdownPC->isChecked();
        // Told on the desktop only when the user looks elsewhere: the window says it otherwise.
        if (!shutdown && !ProgramActive())
            Notifier().Notify(RunNotificationSummary(failed), RunNotificationBody(fileCount - failed, failed),
                              FModel.outputFolder);
        if (shutdown) {
            emit aboutToShutDown();
            ShutDownComputer(FModel);
        } else if (!r.cancelled()) {
            FModel.logAction(r.summaryText());
        }
        CloseWindow();
        const QStringList& reasons = r.failedAtStartReasons();
        const bool reasonsShown = FReasonsShown;
        FReasonsShown = true;
        if (!shutdown && !r.cancelled() && !reasons.isEmpty() && !reasonsShown) {
            QStringList lines = reasons.mid(0, 5);
            if (reasons.size() > 5)
                lines << tr("... and %n more (see the events log)", nullptr, static_cast<int>(reasons.size() - 5));
            ShowMessage(parentWidget(), QMessageBox::Warning,
                        tr("Not converted:\n%1").arg(lines.join(QLatin1Char('\n'))));
        }
        if (cbOpenOutput->isChecked() && !shutdown && !ShellOpenFolder(FModel.outputFolder))
            ShowMessage(parentWidget(), QMessageBox::Warning,
                        tr("The output folder \"%1\" could not be opened.")
                            .arg(QDir::toNativeSeparators(FModel.outputFolder)));
    }
    if (info.Exception) {
        FModel.reportError(tr("Conversion terminated with error: %1").arg(info.ExceptionMsg),
                           QStringLiteral("CLM_Terminate"));
        FModel.logAction(info.ExceptionMsg);
        CloseWindow();
    }
}

void ProgressWindow::pauseConversion()
{
    if (!FEncoder)
        return;
    // The state is the window's own: the caption is in the user's language.
    m_paused = !m_paused;
    if (m_paused) {
        FEncoder->Pause();
        run().clock().pause();
        PauseButton->setText(tr("Resume"));
    } else {
        FEncoder->Resume();
        run().clock().resume();
        PauseButton->setText(tr("Pause"));
    }
    showTiming();
}

void ProgressWindow::cancelConversion()
{
    run().cancel();
    FTicker->stop();
    if (FEncoder)
        FEncoder->Stop(true);
    FModel.logAction(tr("Conversion cancelled by user."));
    emit runProgressChanged(ProgressTotal->value(), false);
    CloseWindow();
}

void ProgressWindow::onShown()
{
    resize(width(), kWindowHeight + (FRowsThisRun - 1) * kTaskRowHeight);
    skinFrame->CentreOn(parentWidget());
}

void ProgressWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    onShown();
}

void ProgressWindow::CloseWindow()
{
    if (isVisible())
        done(QDialog::Rejected);
}

void ProgressWindow::SetUpKeyboardAndNames()
{
    // The gauges are named by their captions ("This file", a file's name, "All files");
    // as progress bars they tell screen readers every change of their value.
    lblCurrentCaption->setBuddy(ProgressCurrent);
    lblTotalCaption->setBuddy(ProgressTotal);
    ChainTabOrder({cbOpenOutput, cbShutdownPC, cbLowPriority, PauseButton, CancelButton});
    // Ctrl+P pauses and resumes; the button's text changes, so the key lives on an action.
    auto* pause = new QAction(tr("Pause"), this);
    pause->setObjectName(QStringLiteral("PauseAction"));
    pause->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    connect(pause, &QAction::triggered, PauseButton, [this] {
        if (PauseButton->isEnabled())
            PauseButton->click();
    });
    addAction(pause);
    PauseButton->setToolTip(tr("Pause or resume the conversion (%1)")
                                .arg(pause->shortcut().toString(QKeySequence::NativeText)));
    PauseButton->setAccessibleDescription(PauseButton->toolTip());
}
