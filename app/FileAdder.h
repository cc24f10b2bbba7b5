#pragma once
// Adding files without freezing the window: the files are probed on a few
// threads of their own, one decoder per probe, and handed back in the order
// they were chosen, a small batch per turn of the event loop. The receiver
// turns each batch into jobs (or skips the failed files) on its own thread.

#include "engine/StreamInfo.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QThreadPool>

#include <functional>

class QTimer;

// What probing one file found: the figures a job needs, or why it is no job.
struct ProbedSource {
    QString path;
    QString problem;        // not a regular file: what it is instead ("no such file")
    bool loaded = false;    // the decoder opened the file
    QString loadError;      // the decoder's message when it did not
    QString describeError;  // opened, but its figures could not be read
    FileStreamDetails file;
    VideoStreamDetails video; // of stream 0
    bool isVideo = false;     // stream 0 is a video stream
    bool hasAudio = false;
};

// Probes one file with a decoder of its own; safe on any thread once the
// media module is loaded.
ProbedSource ProbeSource(const QString& path);

// The files to probe: each folder replaced by the media files of its tree
// (MediaFilesInFolder); a folder that holds none stays, to be told as such.
QStringList ExpandFolders(const QStringList& files);

class FileAdder : public QObject {
    Q_OBJECT
public:
    explicit FileAdder(QObject* parent = nullptr);
    // Drops what is left and waits for the probes in flight.
    ~FileAdder() override;

    // Starts adding the files, or queues them after the ones being added.
    void add(const QStringList& files);
    // Stops adding: nothing more is delivered; probes in flight are dropped.
    void cancel();
    bool isAdding() const { return m_total > 0; }
    int delivered() const { return m_next; }
    int total() const { return m_total; }

    // Tests only: called on the probing thread after each probe, before its
    // result is handed back (to make probes finish in a chosen order).
    static void SetProbeHookForTests(std::function<void(const QString&)> hook);

signals:
    // The next files in the chosen order, each probed.
    void probed(const QList<ProbedSource>& batch);
    // After each batch: files delivered so far of all files of this adding.
    void progress(int delivered, int total);
    // Adding ended: every file delivered, or cancelled.
    void finished(bool cancelled);

private:
    void takeResult(quint64 generation, int index, const ProbedSource& result);
    void deliver();
    void end(bool cancelled);

    QThreadPool m_pool;
    QTimer* m_deliverTimer;
    QMap<int, ProbedSource> m_ready; // probed, waiting for the ones before them
    quint64 m_generation = 0;        // results of an earlier adding are dropped
    int m_next = 0;                  // the next index to deliver
    int m_total = 0;
    bool m_delivering = false;       // a receiver's message box may run the event loop
};
