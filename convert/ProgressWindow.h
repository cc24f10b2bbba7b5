#pragma once
// The conversion progress window, the run's end-of-run actions and the
// shut-down step. The window is shown modally by the Start command while the
// encoder runs; the encoder's reports reach it on the user-interface thread.

#include "model/RunClock.h"
#include "model/RunProgress.h"
#include "model/TaskBuilder.h"
#include "engine/EncoderOptions.h"

#include <QDialog>
#include <QString>
#include <QStringList>

class Workspace;
class QCheckBox;
class QTimer;
class QLabel;
class QProgressBar;
class QPushButton;
class SkinFrame;
class MediaEncoder;

// The folder converted into when the chosen one does not exist: $HOME/tarnwell_temp.
QString FallbackOutputFolder();

// "Converting "a.avi" to "a.mp4"" for the job of a task index; empty when there is no such job.
QString ConvertingTitle(const Workspace& model, int taskIndex);
// "Converting "b.avi" to "Joined.mp4"": the job being read (input fileIndex of
// the joined task) and the joined output's file name; empty when there is no
// such job.
QString JoinedConvertingTitle(const Workspace& model, int fileIndex, const QString& joinedOutput);

// Powers the computer off through the platform layer; a refusal is reported
// with "CLM_Shut" and the program stays open.
void ShutDownComputer(Workspace& model);

class ProgressWindow : public QDialog {
    Q_OBJECT
public:
    explicit ProgressWindow(Workspace& model, QWidget* parent = nullptr);

    SkinFrame* spDynamicSkinForm1;
    QLabel* lblConvertingTitle;
    QLabel* lblCurrentCaption; // "This file"
    QLabel* lblTotalCaption;   // "All files"
    QProgressBar* ProgressCurrent; // the running file; the first of several side by side
    QProgressBar* ProgressTotal;
    // Files running side by side: a caption (the file's name) and a gauge each,
    // the first being lblCurrentCaption and ProgressCurrent. Rows beyond the
    // running files are hidden.
    QList<QLabel*> TaskCaptions;
    QList<QProgressBar*> TaskGauges;
    QLabel* lblFileCount;
    QLabel* lblElapsed;
    QLabel* lblSpeed;
    QLabel* lblTimeLeft;
    QCheckBox* cbOpenOutput;
    QCheckBox* cbShutdownPC;
    QCheckBox* cbLowPriority; // remembered with the settings
    QPushButton* PauseButton;
    QPushButton* CancelButton;

    // Listens to this encoder's reports (the main window's Encoder).
    void SetEncoder(MediaEncoder* encoder);
    // Gauges at 0 and "Converting...": the state a run starts in. A merged
    // run names its joined output (path) in the label. taskLengths: the
    // media length of each task in microseconds (0 or less: unknown) for the
    // time left; joinedInputs: the number of files a merged run joins.
    void PrepareForRun(const QString& joinedOutput = QString(), const QList<std::int64_t>& taskLengths = {},
                       int joinedInputs = 0);
    // The run's clock; tests give it a clock of their own.
    RunClock& clock() { return FClock; }
    // The output path planned for each task of the run, in task order; the
    // events log names the file really written when it differs.
    void SetPlannedOutputs(const QStringList& paths);
    // Every output planned for each task, first output first (a task may
    // write several files).
    void SetPlannedOutputs(const QList<QStringList>& perTask) { FPlannedOutputs = perTask; }

    void onTaskProgress(const ProgressInfo& info);
    void onTaskFinished(const TerminateInfo& info);
    void pauseConversion();
    void cancelConversion();
    void onShown();
    void setLowPriority(bool low);
    // Redraws the time, speed and file count from the run's clock.
    void showTiming();

signals:
    // The user asked to power off after the run: the settings are stored now.
    void aboutToShutDown();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void CloseWindow();
    // Whether the user is looking at the program: its main window or one of
    // the windows it owns is the active one.
    bool ProgramActive() const;
    QString TaskName(int taskIndex) const;
    // One row per running file (one "This file" row when one runs), and the title.
    void ShowRunningTasks(const RunTiming& timing);
    RunClock FClock;
    class QGridLayout* FGauges = nullptr;
    int FRowsThisRun = 1; // the window grows to the most rows a run has shown
    QTimer* FTicker;
    MediaEncoder* FEncoder = nullptr;
    int FFailedTasks = 0; // tasks of this run that ended without a whole output
    bool FCancelled = false;
    QString FJoinedOutput;
    QList<QStringList> FPlannedOutputs;
    Workspace& FModel;
};

// The events log line that ends a finished run: "Conversion successfully
// done." only when no task failed.
QString RunEndText(int failedTasks, int taskCount);

// The desktop notification of a run that ended while the program was not
// looked at: "Conversion finished" (with errors when a file failed) and
// "2 files converted, 1 failed."
QString RunNotificationSummary(int failedTasks);
QString RunNotificationBody(int convertedTasks, int failedTasks);

