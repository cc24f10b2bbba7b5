#pragma once
// Adding files to the main window's job list: Add video (the open dialog),
// File > Add folder..., files dropped on the window, the grid or the
// getting-started picture, and files handed over on the command line. The
// files are probed by a FileAdder off the window's thread; their rows arrive
// in the chosen order while the commands that would reorder the list wait.

#include "app/FileDialogs.h"

#include <QList>
#include <QObject>
#include <QStringList>

class FileAdder;
class MainWindow;
class QTimer;
struct ProbedSource;

class FileAdding : public QObject {
    Q_OBJECT
public:
    // Made once the window's panels exist; drops are taken from then on.
    explicit FileAdding(MainWindow& window);
    // Probes in flight end here, before the window's engine goes.
    ~FileAdding() override;

    // The open dialog of Add video, and where Add folder... starts.
    OpenDialog& openDialog() { return m_openDialog; }

    void addVideoFiles();
    void addFolder();
    // Adds files as if chosen in the open dialog. Returns at once: the files
    // are probed off this thread and their rows arrive in the chosen order;
    // finished() tells the end.
    void addFiles(const QStringList& files);
    // The same once the media libraries are ready; nothing without the engine.
    void addWhenReady(const QStringList& files);
    // True while files are being added (the progress line shows).
    bool isAdding() const;
    // Stops adding; the rows already added stay (the progress line's Cancel).
    void cancel();

signals:
    // Adding files ended: every file was added or skipped, or it was cancelled.
    void finished();

private:
    bool librariesReady();
    void commitProbedFiles(const QList<ProbedSource>& batch);
    void endAdding();
    void setAddingCommands(bool adding);
    void showAddedRows();

    MainWindow& m_window;
    OpenDialog m_openDialog;
    FileAdder* m_adder = nullptr;
    QTimer* m_addedRowsTimer = nullptr; // the grid shows arriving rows a few times a second
    int m_addingFirstJob = -1;          // the job list's length when this adding began
    bool m_addingMadeCurrent = false;
    quint64 m_addingRound = 0;          // grows when an adding ends; a batch of an ended one stops
};
