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

// "Converting "a.avi" to "a.mp4"": a source's shown name and an output's
// file name (a path gives its file name); empty without a source.
QString ConvertingTitle(const QString& sourceName, const QString& output);

// What a run took at Start for one engine task: its source's shown name (for
// a joined run, every input's in order) and the outputs planned, first
// output first. The run names these whatever happens to the job list meanwhile.
struct RunTaskPlan {
    QStringList Sources;
    QStringList Outputs;
};

// The name the engine will give a planned output: the planned one when free,
// else the next free "NAME (n).EXT" (n from 2) that is neither on disk nor
// in `taken` (the names earlier tasks of the run will take).
QString ExpectedOutputPath(const QString& planned, const QStringList& taken);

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
    // The run as taken at Start, one entry per engine task, and the names of
    // the jobs that failed before it began (a source gone, a bad name): these
    // count among the run's files and are named in its end summary. The
    // events log names the file really written when it differs from the plan.
    // At the end a plain message gives their reasons (what to do).
    void SetRunPlan(const QList<RunTaskPlan>& tasks, const QStringList& failedAtStart = {},
                    const QStringList& failedReasons = {});
    // Every output planned for each task, first output first (a task may
    // write several files), with the source names taken from the file names.
    void SetPlannedOutputs(const QList<QStringList>& perTask);
    // The run's share of the whole, 0 to 100.
    int runPercent() const;
    // The progress window's share changed or the run ended (running false).
    // The main window shows it while this window is hidden.

    void onTaskProgress(const ProgressInfo& info);
    void onTaskFinished(const TerminateInfo& info);
    void pauseConversion();
    void cancelConversion();
    void onShown();
    void setLowPriority(bool low);
    // Redraws the time, speed and file count from the run's clock.
    void showTiming();

signals:
    void runProgressChanged(int percent, bool running);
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
    QString TaskSource(int taskIndex, int fileIndex) const;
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
    QList<RunTaskPlan> FTasks;
    QStringList FExpectedOutputs; // per task: the name its first output will get
    QStringList FFailedNames;     // files of this run not converted, in the order they failed
    int FFailedAtStart = 0;
    QStringList FFailedReasons;
    Workspace& FModel;
};

// The events log line that ends a finished run: "Conversion successfully
// done." only when no file failed; otherwise it names the failed files.
QString RunEndText(const QStringList& failedNames, int fileCount);

// The desktop notification of a run that ended while the program was not
// looked at: "Conversion finished" (with errors when a file failed) and
// "2 files converted, 1 failed."
QString RunNotificationSummary(int failedTasks);
QString RunNotificationBody(int convertedTasks, int failedTasks);

