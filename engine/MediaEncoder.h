#pragma once
// The encoder component: conversion tasks run by the media module on its own
// threads, one or several at a time. Progress (about every ProgressInterval ms) and
// termination reports arrive as signals on the thread that owns the component
// (the user-interface thread): OnTerminate after each task, and once more with
// TaskIndex -1 and Finished true when a run that was not stopped is done.

#include "engine/EncoderOptions.h"
#include "engine/MediaComponent.h"
#include "engine/MediaDecoder.h"

#include <QMetaType>
#include <memory>

namespace qm {
class IEncoder;
}
class EncoderListener;

class MediaEncoder : public MediaComponent {
    Q_OBJECT
public:
    explicit MediaEncoder(QObject* parent = nullptr);
    ~MediaEncoder() override; // stops a run and waits for it

    // Probes files for the program (their length and picture size).
    MediaDecoder& decoder() { return m_decoder; }

    // Inputs a task may read (further ones are refused).
    int CustomMaxFiles() const;
    int ProgressInterval() const { return m_progressInterval; }
    void SetProgressInterval(int ms);

    void ClearTasks();
    // The new task's index (0 for the first after ClearTasks), or -1 with
    // LastErrMsg. fileName empty: options.FileName.
    int AddTask(const QString& fileName, const InputOptions& options = InputOptions());
    bool AddInputFile(int taskIndex, const QString& fileName, const InputOptions& options = InputOptions());
    // Checks the options, the encoders and that the file can be created; an
    // output that is one of the task's inputs is refused. Naming another file
    // than a previous call adds a further output of the same task.
    bool SetOutputFile(int taskIndex, const QString& fileName, const OutputOptions& options);
    int TasksCount() const;
    // What the task's output leaves out of its source because the format
    // cannot carry it, each with its reason; empty when nothing is lost.
    QStringList TaskNotes(int taskIndex) const;

    // Runs the registered tasks in their order: tasksAtOnce above 0 at most
    // that many at the same time (1: one after another), 0 as many as the
    // encoders and the cores make worthwhile. lowPriority runs them at low
    // CPU and I/O priority; the calling thread is left as it is.
    bool Start(int tasksAtOnce = 1, bool lowPriority = false);
    // Lowers a running conversion from its next task on (see Start).
    void SetLowPriority(bool lowPriority);
    void Pause();
    void Resume();
    bool Paused() const;
    // Drops the tasks not begun and ends the running one, whose output is not
    // kept. With waitForStop, returns once the run has ended; the run sends no
    // end-of-run report.
    void Stop(bool waitForStop);
    bool Running() const;

signals:
    void OnProgress(const ProgressInfo& info);
    void OnTerminate(const TerminateInfo& info);

private:
    bool EnsureImpl();

    MediaDecoder m_decoder;
    std::unique_ptr<EncoderListener> m_listener;
    std::unique_ptr<qm::IEncoder> m_impl;
    int m_progressInterval = 500;
};

Q_DECLARE_METATYPE(ProgressInfo)
Q_DECLARE_METATYPE(TerminateInfo)
