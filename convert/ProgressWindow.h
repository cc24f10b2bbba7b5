#pragma once
// The conversion progress window, the run's end-of-run actions and the
// shut-down step. The window is shown modally by the Start command while the
// encoder runs; the encoder's reports reach it on the user-interface thread.
// It shows the workspace's ConversionRun, which keeps the run itself.

#include "model/ConversionRun.h"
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

// Powers the computer off through the platform layer; a refusal is reported
// with "CLM_Shut" and the program stays open.
void ShutDownComputer(Workspace& model);

class ProgressWindow : public QDialog {
    Q_OBJECT
public:
    explicit ProgressWindow(Workspace& model, QWidget* parent = nullptr);

    // Files running side by side: a caption (the file's name) and a gauge each,
    // the first being "m_currentCaptionLabel" and "m_progressCurrent". Rows beyond
    // the running files are hidden. The other widgets are found by objectName.
    const QList<QLabel*>& taskCaptions() const { return m_taskCaptions; }
    const QList<QProgressBar*>& taskGauges() const { return m_taskGauges; }
    // "Run at low priority", remembered with the settings.
    bool lowPriority() const;
    void setLowPriorityChecked(bool low);

    // Listens to this encoder's reports (the main window's Encoder).
    void SetEncoder(MediaEncoder* encoder);
    // Gauges at 0 and "Converting...": the state a run starts in; the run
    // (registered or planned) begins over the encoder's tasks. The events log
    // names the file really written when it differs from the plan; at the end
    // a plain message gives the reasons of the files that failed at Start.
    void PrepareForRun();
    // The run shown (the workspace's).
    ConversionRun& run();
    // The run's clock; tests give it a clock of their own.
    RunClock& clock() { return run().clock(); }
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
    SkinFrame* m_skinFrame;
    QLabel* m_convertingTitleLabel;
    QLabel* m_currentCaptionLabel; // "This file"
    QLabel* m_totalCaptionLabel;   // "All files"
    QProgressBar* m_progressCurrent; // the running file; the first of several side by side
    QProgressBar* m_progressTotal;
    // Files running side by side: a caption (the file's name) and a gauge each,
    // the first being m_currentCaptionLabel and m_progressCurrent. Rows beyond the
    // running files are hidden.
    QList<QLabel*> m_taskCaptions;
    QList<QProgressBar*> m_taskGauges;
    QLabel* m_fileCountLabel;
    QLabel* m_elapsedLabel;
    QLabel* m_speedLabel;
    QLabel* m_timeLeftLabel;
    QCheckBox* m_cbOpenOutput;
    QCheckBox* m_cbShutdownPC;
    QCheckBox* m_cbLowPriority; // remembered with the settings
    QPushButton* m_pauseButton;
    QPushButton* m_cancelButton;

    // Tab order and names for screen readers; runs last in the constructor.
    void SetUpKeyboardAndNames();
    void CloseWindow();
    // Whether the user is looking at the program: its main window or one of
    // the windows it owns is the active one.
    bool ProgramActive() const;
    // One row per running file (one "This file" row when one runs), and the title.
    void ShowRunningTasks(const RunTiming& timing);
    class QGridLayout* m_gauges = nullptr;
    int m_rowsThisRun = 1; // the window grows to the most rows a run has shown
    QTimer* m_ticker;
    MediaEncoder* m_encoder = nullptr;
    bool m_paused = false; // Pause pressed and not yet resumed
    bool m_reasonsShown = false; // the end's message of the files failed at Start, once a run
    Workspace& m_model;
};

