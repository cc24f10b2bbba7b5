/*
 * Shows a running conversion and carries out what follows its end. PrepareForRun resets the
 * widgets and begins the workspace's ConversionRun; after that the encoder's signals, connected in
 * SetEncoder, drive everything. onTaskProgress passes each report to the run and redraws from its
 * clock, while onTaskFinished handles both the end of one task and the end of the whole run, with
 * its notice, shut-down, messages and output folder. A one-second timer refreshes the times
 * between reports. ConversionRun holds the run's state, and the window keeps only its rows, its
 * pause flag and whether the failure reasons were shown.
 */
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
// The gauge's fixed height of 18 plus the vertical spacing of 5 set in the constructor; changing
// either means changing this too.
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
    // Plain text keeps a file name such as "<b>x" from being read as markup.
    l->setTextFormat(Qt::PlainText);
    return l;
}

// File names need a caption column of a steady width; one file keeps "This file" at its own.
void SetCaptionWidth(QLabel* caption, bool names)
{
    if (names) {
        caption->setFixedWidth(kNameCaptionWidth);
    } else {
        // setFixedWidth sets both the minimum and the maximum, so both have to be released.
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
    // Both values go into one arg call, so a "%2" inside the source name is not taken for a
    // placeholder.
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
    // PowerOff returning false is the failure case; the reason it puts in error is what the user
    // gets to see.
    if (!Shutdown().PowerOff(&error))
        model.reportError(QCoreApplication::translate("ProgressWindow", "Error trying shut down the Windows"),
                          QStringLiteral("CLM_Shut"));
}

ProgressWindow::ProgressWindow(Workspace& model, QWidget* parent) : QDialog(parent), m_model(model)
{
    setObjectName(QStringLiteral("ProgressWindow"));
    setWindowTitle(tr("Conversion"));
    setModal(true);
    m_skinFrame = new SkinFrame(this, SkinFrame::CloseButton, Skin::Dialogs, false);
    QWidget* client = m_skinFrame->Client();

    m_convertingTitleLabel = new QLabel(tr("Converting ..."), client);
    m_convertingTitleLabel->setObjectName(QStringLiteral("lblConvertingTitle"));
    // A minimum of 1 lets the label be narrower than its text, so a long title does not widen the
    // window.
    m_convertingTitleLabel->setMinimumWidth(1);
    m_convertingTitleLabel->setTextFormat(Qt::PlainText);
    m_currentCaptionLabel = MakeLabel("lblCurrentCaption", tr("This file"), client);
    m_totalCaptionLabel = MakeLabel("lblTotalCaption", tr("All files"), client);
    m_progressCurrent = MakeGauge("ProgressCurrent", client);
    m_progressTotal = MakeGauge("ProgressTotal", client);
    m_fileCountLabel = MakeLabel("lblFileCount", QString(), client);
    m_elapsedLabel = MakeLabel("lblElapsed", QString(), client);
    m_speedLabel = MakeLabel("lblSpeed", QString(), client);
    m_timeLeftLabel = MakeLabel("lblTimeLeft", QString(), client);
    m_timeLeftLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_elapsedLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_cbOpenOutput = new QCheckBox(tr("Open output folder when conversion completed"), client);
    m_cbOpenOutput->setObjectName(QStringLiteral("cbOpenOutput"));
    m_cbOpenOutput->setChecked(true);
    m_cbShutdownPC = new QCheckBox(tr("Shut down computer when conversion completed"), client);
    m_cbShutdownPC->setObjectName(QStringLiteral("cbShutdownPC"));
    m_cbShutdownPC->setChecked(false);
    m_cbLowPriority = new QCheckBox(tr("Run at low priority"), client);
    m_cbLowPriority->setObjectName(QStringLiteral("cbLowPriority"));
    m_cbLowPriority->setChecked(false);
    m_cbLowPriority->setToolTip(
        tr("Lets other programs go first. Checked during a conversion, it applies from the next file; "
           "unchecked, from the next conversion."));
    m_pauseButton = new QPushButton(tr("Pause"), client);
    m_pauseButton->setObjectName(QStringLiteral("PauseButton"));
    m_cancelButton = new QPushButton(tr("Cancel"), client);
    m_cancelButton->setObjectName(QStringLiteral("CancelButton"));
    for (QPushButton* b : {m_pauseButton, m_cancelButton}) {
        // Otherwise Enter in this dialog could press Pause or Cancel by accident.
        b->setAutoDefault(false);
        b->setMinimumWidth(86);
    }

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_pauseButton);
    buttons->addWidget(m_cancelButton);

    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->setSpacing(5);
    auto* gauges = new QGridLayout;
    gauges->setHorizontalSpacing(8);
    gauges->setVerticalSpacing(5);
    gauges->addWidget(m_currentCaptionLabel, 0, 0);
    gauges->addWidget(m_progressCurrent, 0, 1);
    // Rows for further running files go between the two; empty grid rows take no room.
    gauges->addWidget(m_totalCaptionLabel, kTotalRow, 0);
    gauges->addWidget(m_progressTotal, kTotalRow, 1);
    m_gauges = gauges;
    // The first row is entry 0 of both lists. ShowRunningTasks relies on the list index being the
    // grid row as well.
    m_taskCaptions << m_currentCaptionLabel;
    m_taskGauges << m_progressCurrent;
    gauges->setColumnStretch(1, 1);
    auto* figures = new QGridLayout;
    figures->setHorizontalSpacing(8);
    figures->setVerticalSpacing(2);
    figures->addWidget(m_fileCountLabel, 0, 0);
    figures->addWidget(m_elapsedLabel, 0, 1);
    figures->addWidget(m_speedLabel, 1, 0);
    figures->addWidget(m_timeLeftLabel, 1, 1);
    figures->setColumnStretch(0, 1);

    layout->addWidget(m_convertingTitleLabel);
    layout->addLayout(gauges);
    layout->addLayout(figures);
    layout->addSpacing(2);
    layout->addWidget(m_cbOpenOutput);
    layout->addWidget(m_cbShutdownPC);
    layout->addWidget(m_cbLowPriority);
    layout->addStretch(1);
    layout->addLayout(buttons);

    connect(m_pauseButton, &QPushButton::clicked, this, &ProgressWindow::pauseConversion);
    connect(m_cancelButton, &QPushButton::clicked, this, &ProgressWindow::cancelConversion);
    // toggled also fires when the box is set from code, so setLowPriorityChecked reaches
    // setLowPriority too.
    connect(m_cbLowPriority, &QCheckBox::toggled, this, &ProgressWindow::setLowPriority);
    // The time goes on between reports; reports redraw it as well.
    m_ticker = new QTimer(this);
    m_ticker->setInterval(1000);
    connect(m_ticker, &QTimer::timeout, this, &ProgressWindow::showTiming);
    // Needs the four figure labels, so it comes after they are made; it gives them their text
    // before any run.
    showTiming();
    resize(kWindowWidth, kWindowHeight);
    SetUpKeyboardAndNames();
}

// Moves the window from one encoder to another. The old connections are cut first, so giving the
// same encoder twice does not double its reports, and null just detaches.
void ProgressWindow::SetEncoder(MediaEncoder* encoder)
{
    if (m_encoder)
        disconnect(m_encoder, nullptr, this, nullptr);
    m_encoder = encoder;
    if (!m_encoder)
        return;
    connect(m_encoder, &MediaEncoder::OnProgress, this, &ProgressWindow::onTaskProgress);
    connect(m_encoder, &MediaEncoder::OnTerminate, this, &ProgressWindow::onTaskFinished);
}

// Acts only on ticking the box while the encoder runs; in other cases the box merely keeps its
// state for lowPriority() to return.
void ProgressWindow::setLowPriority(bool low)
{
    // A run going on is lowered from its next file; it cannot be raised again.
    if (m_encoder && low && m_encoder->Running())
        m_encoder->SetLowPriority(true);
}

void ProgressWindow::showTiming()
{
    const RunTiming t = run().clock().timing();
    QString files;
    // With no files in the run the count label is left empty.
    if (t.files > 0) {
        QList<int> numbers;
        // A joined run leaves the list empty and so gets the single-file text. Otherwise the
        // indexes count from 0, so tasks 0 and 2 are shown as 1 and 3.
        if (!run().joined())
            for (const RunningTask& r : t.running)
                numbers << r.index + 1;
        // A current file of 0 is shown as file 1.
        files = numbers.size() > 1 ? RunningFilesText(numbers, t.files) : FileCountText(std::max(t.file, 1), t.files);
    }
    m_fileCountLabel->setText(files);
    m_elapsedLabel->setText(ElapsedText(t.elapsedMs));
    m_timeLeftLabel->setText(TimeLeftText(t.timeLeftMs));
    m_speedLabel->setText(tr("Speed: %1").arg(SpeedText(t.fps, t.realtime)));
}

// Fits the rows to the files now running. Rows are added when first needed and afterwards only
// hidden or shown, so the lists never shrink and a later run reuses them.
void ProgressWindow::ShowRunningTasks(const RunTiming& t)
{
    // A joined run is treated as having no separate files, which leaves it with the one "This
    // file" row.
    const QList<RunningTask> running = run().joined() ? QList<RunningTask>() : t.running;
    const int rows = std::max<int>(1, static_cast<int>(running.size()));
    while (m_taskGauges.size() < rows) {
        // The next free row equals the present list size: with one row and three files running,
        // rows 1 and 2 are added, well above kTotalRow.
        const int row = static_cast<int>(m_taskGauges.size());
        auto* caption = MakeLabel("lblTaskCaption", QString(), m_currentCaptionLabel->parentWidget());
        auto* gauge = MakeGauge("TaskGauge", m_progressCurrent->parentWidget());
        caption->setObjectName(QStringLiteral("lblTaskCaption%1").arg(row));
        gauge->setObjectName(QStringLiteral("TaskGauge%1").arg(row));
        m_gauges->addWidget(caption, row, 0);
        m_gauges->addWidget(gauge, row, 1);
        m_taskCaptions << caption;
        m_taskGauges << gauge;
    }
    const bool several = running.size() > 1;
    for (int i = 0; i < m_taskGauges.size(); ++i) {
        const bool shown = i < rows;
        m_taskCaptions[i]->setVisible(shown);
        m_taskGauges[i]->setVisible(shown);
        SetCaptionWidth(m_taskCaptions[i], several);
        // For a single file the caption is set further down, and its gauge is set by
        // onTaskProgress.
        if (!shown || !several)
            continue;
        // Capped before it is measured: a name of any length costs the same.
        const QString name = ElideMiddle(run().taskName(running[i].index), kMessageLineChars);
        m_taskCaptions[i]->setToolTip(name);
        m_taskCaptions[i]->setText(m_taskCaptions[i]->fontMetrics().elidedText(name, Qt::ElideMiddle, kNameCaptionWidth));
        // QProgressBar ignores a value outside its range, so a negative share would leave the old
        // figure standing; it is shown as 0 instead.
        m_taskGauges[i]->setValue(std::max(running[i].percent, 0));
    }
    // The "All files" caption shares the grid column with the names, so it changes width together
    // with them.
    SetCaptionWidth(m_totalCaptionLabel, several);
    if (!several) {
        m_currentCaptionLabel->setText(tr("This file"));
        m_currentCaptionLabel->setToolTip(QString());
    } else {
        m_convertingTitleLabel->setToolTip(QString());
        m_convertingTitleLabel->setText(tr("Converting %1 files side by side").arg(QLocale().toString(running.size())));
    }
    // The height only grows during a run, so the window does not jump as files end. Three rows
    // make 258 + 2 * 23 = 304.
    if (rows > m_rowsThisRun) {
        m_rowsThisRun = rows;
        resize(width(), kWindowHeight + (m_rowsThisRun - 1) * kTaskRowHeight);
    }
}

ConversionRun& ProgressWindow::run() { return m_model.run; }

bool ProgressWindow::lowPriority() const { return m_cbLowPriority->isChecked(); }

void ProgressWindow::setLowPriorityChecked(bool low) { m_cbLowPriority->setChecked(low); }

// The total gauge doubles as the store of this figure, so it keeps its last value after a run
// until PrepareForRun clears it.
int ProgressWindow::runPercent() const { return m_progressTotal->value(); }

bool ProgressWindow::ProgramActive() const
{
    // Without a parent the window stands in for the main window. The loop climbs from the active
    // window through its parents, so a message box opened over the main window counts too; with no
    // active window the answer is false.
    const QWidget* main = parentWidget() ? parentWidget()->window() : window();
    // The program's other windows are children of its main window (across window borders,
    // which isAncestorOf does not cross).
    for (const QWidget* w = QApplication::activeWindow(); w; w = w->parentWidget())
        if (w == main)
            return true;
    return false;
}

// Called before a run's reports arrive. The run has to begin before its clock is read for the rows
// and times below.
void ProgressWindow::PrepareForRun()
{
    m_progressCurrent->setValue(0);
    m_progressTotal->setValue(0);
    m_convertingTitleLabel->setText(tr("Converting..."));
    m_reasonsShown = false;
    run().begin(m_encoder ? m_encoder->TasksCount() : 0);
    // Set back before ShowRunningTasks, which only ever raises it; the resize after it then takes
    // away the height left by a run with more rows.
    m_rowsThisRun = 1;
    ShowRunningTasks(run().clock().timing());
    resize(width(), kWindowHeight);
    m_paused = false;
    // The last run may have been cancelled while paused, which leaves the button at "Resume".
    m_pauseButton->setText(tr("Pause"));
    showTiming();
    m_ticker->start();
    emit runProgressChanged(0, true);
}

// Takes one report from the encoder. The run has to receive it first, since the rows, total and
// times are all read back from the run's clock.
void ProgressWindow::onTaskProgress(const ProgressInfo& info)
{
    ConversionRun& r = run();
    r.report(info);
    const RunTiming timing = r.clock().timing();
    ShowRunningTasks(timing);
    m_progressTotal->setValue(timing.totalPercent);
    emit runProgressChanged(timing.totalPercent, true);
    showTiming();
    if (!r.joined() && timing.running.size() > 1)
        return; // each file's row shows its own name and share
    // Without an encoder the share is worked out as for a single task.
    m_progressCurrent->setValue(ProgressGauges(info, m_encoder ? m_encoder->TasksCount() : 1).current);
    // A joined run has one task with many sources, so the file index picks the name. Otherwise the
    // task index picks it, with that task's first source.
    const QString title = r.joined() ? ConvertingTitle(r.taskSource(0, info.fileIndex), r.joinedOutput())
                                     : ConvertingTitle(r.taskSource(info.taskIndex, 0), r.expectedOutput(info.taskIndex));
    if (!title.isEmpty()) {
        // A long name is shortened in the middle rather than stretching the
        // window, and capped before it is measured.
        const QString bounded = BoundedMessageText(title);
        m_convertingTitleLabel->setToolTip(bounded);
        // The label may be very narrow, since its minimum width is 1, so at least 50 pixels are
        // allowed for the text.
        m_convertingTitleLabel->setText(m_convertingTitleLabel->fontMetrics().elidedText(
            bounded, Qt::ElideMiddle, std::max(m_convertingTitleLabel->width(), 50)));
    }
}

// Handles two kinds of report: an index of 0 or more means one task ended, a negative one with
// finished set means the whole run did. An exception is dealt with last and can come with either.
void ProgressWindow::onTaskFinished(const TerminateInfo& info)
{
    ConversionRun& r = run();
    if (info.taskIndex >= 0) {
        const RunTask* task = r.taskEnded(info);
        const RunTiming timing = r.clock().timing();
        m_progressTotal->setValue(timing.totalPercent);
        ShowRunningTasks(timing);
        // taskEnded may give null, and only a task whose output was written is logged as done
        // here.
        if (task && task->outcome == TaskOutcome::Written) {
            m_model.logAction(TaskDoneText(r.taskName(info.taskIndex), task->timing));
            for (const QString& note : task->nameNotes)
                m_model.logAction(note);
        }
    }
    if (info.taskIndex < 0 && info.finished) {
        // The run is closed before its counts are read for the notice.
        r.finish(true);
        const int fileCount = r.fileCount();
        const int failed = r.failedCount();
        emit runProgressChanged(m_progressTotal->value(), false);
        m_ticker->stop();
        const bool shutdown = m_cbShutdownPC->isChecked();
        // Told on the desktop only when the user looks elsewhere: the window says it otherwise.
        if (!shutdown && !ProgramActive())
            Notifier().Notify(RunNotificationSummary(failed), RunNotificationBody(fileCount - failed, failed),
                              m_model.outputFolder);
        if (shutdown) {
            // Listeners store the settings on this signal, so it has to come before the power-off
            // is asked for.
            emit aboutToShutDown();
            ShutDownComputer(m_model);
        } else if (!r.cancelled()) {
            m_model.logAction(r.summaryText());
        }
        // The window goes before any message appears, which is why the messages below take the
        // parent as their owner.
        CloseWindow();
        const QStringList& reasons = r.failedAtStartReasons();
        const bool reasonsShown = m_reasonsShown;
        // Set before the message opens, so a second end report in the same run does not show the
        // reasons again, even if it arrives while the message is up.
        m_reasonsShown = true;
        if (!shutdown && !r.cancelled() && !reasons.isEmpty() && !reasonsShown) {
            // Lists at most five reasons: with eight, five are shown and the last line reads "and
            // 3 more".
            QStringList lines = reasons.mid(0, 5);
            if (reasons.size() > 5)
                lines << tr("... and %n more (see the events log)", nullptr, static_cast<int>(reasons.size() - 5));
            ShowMessage(parentWidget(), QMessageBox::Warning,
                        tr("Not converted:\n%1").arg(lines.join(QLatin1Char('\n'))));
        }
        // The order of the tests matters: ShellOpenFolder is what opens the folder, so it is
        // reached only with the box ticked and no shut-down asked for.
        if (m_cbOpenOutput->isChecked() && !shutdown && !ShellOpenFolder(m_model.outputFolder))
            ShowMessage(parentWidget(), QMessageBox::Warning,
                        tr("The output folder \"%1\" could not be opened.")
                            .arg(QDir::toNativeSeparators(m_model.outputFolder)));
    }
    if (info.exception) {
        m_model.reportError(tr("Conversion terminated with error: %1").arg(info.exceptionMsg),
                           QStringLiteral("CLM_Terminate"));
        m_model.logAction(info.exceptionMsg);
        // May follow the close above in the same call; CloseWindow does nothing once the window is
        // hidden.
        CloseWindow();
    }
}

void ProgressWindow::pauseConversion()
{
    if (!m_encoder)
        return;
    // The state is the window's own: the caption is in the user's language.
    m_paused = !m_paused;
    // The encoder and the run's clock are switched together, so the times shown keep in step with
    // the work.
    if (m_paused) {
        m_encoder->Pause();
        run().clock().pause();
        m_pauseButton->setText(tr("Resume"));
    } else {
        m_encoder->Resume();
        run().clock().resume();
        m_pauseButton->setText(tr("Pause"));
    }
    showTiming();
}

void ProgressWindow::cancelConversion()
{
    // Comes before Stop, so that an end report brought on by stopping finds the run cancelled and
    // adds neither a summary nor the list of reasons.
    run().cancel();
    m_ticker->stop();
    if (m_encoder)
        m_encoder->Stop(true);
    m_model.logAction(tr("Conversion cancelled by user."));
    // The share stays where it stood; false tells listeners that the run is over.
    emit runProgressChanged(m_progressTotal->value(), false);
    CloseWindow();
}

void ProgressWindow::onShown()
{
    // The size is set first because centring depends on it.
    resize(width(), kWindowHeight + (m_rowsThisRun - 1) * kTaskRowHeight);
    m_skinFrame->CentreOn(parentWidget());
}

void ProgressWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    onShown();
}

void ProgressWindow::CloseWindow()
{
    // The run can go on while this window is hidden, and then there is no dialog to end. The
    // result is Rejected however the run went, so it says nothing about success.
    if (isVisible())
        done(QDialog::Rejected);
}

void ProgressWindow::SetUpKeyboardAndNames()
{
    // The gauges are named by their captions ("This file", a file's name, "All files");
    // as progress bars they tell screen readers every change of their value.
    m_currentCaptionLabel->setBuddy(m_progressCurrent);
    m_totalCaptionLabel->setBuddy(m_progressTotal);
    ChainTabOrder({m_cbOpenOutput, m_cbShutdownPC, m_cbLowPriority, m_pauseButton, m_cancelButton});
    // Ctrl+P pauses and resumes; the button's text changes, so the key lives on an action.
    auto* pause = new QAction(tr("Pause"), this);
    pause->setObjectName(QStringLiteral("PauseAction"));
    pause->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    // The shortcut presses the button rather than calling pauseConversion, so key and mouse take
    // the same path and a disabled button blocks both.
    connect(pause, &QAction::triggered, m_pauseButton, [this] {
        if (m_pauseButton->isEnabled())
            m_pauseButton->click();
    });
    // The action sits in no menu, so the window has to own it for Ctrl+P to work.
    addAction(pause);
    m_pauseButton->setToolTip(tr("Pause or resume the conversion (%1)")
                                .arg(pause->shortcut().toString(QKeySequence::NativeText)));
    m_pauseButton->setAccessibleDescription(m_pauseButton->toolTip());
}
