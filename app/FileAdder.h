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
    QString Path;
    QString Problem;        // not a regular file: what it is instead ("no such file")
    bool Loaded = false;    // the decoder opened the file
    QString LoadError;      // the decoder's message when it did not
    QString DescribeError;  // opened, but its figures could not be read
    FileStreamDetails File;
    VideoStreamDetails Video; // of stream 0
    bool IsVideo = false;     // stream 0 is a video stream
    bool HasAudio = false;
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
    bool isAdding() const { return FTotal > 0; }
    int delivered() const { return FNext; }
    int total() const { return FTotal; }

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

    QThreadPool FPool;
    QTimer* FDeliverTimer;
    QMap<int, ProbedSource> FReady; // probed, waiting for the ones before them
    quint64 FGeneration = 0;        // results of an earlier adding are dropped
    int FNext = 0;                  // the next index to deliver
    int FTotal = 0;
    bool FDelivering = false;       // a receiver's message box may run the event loop
};
