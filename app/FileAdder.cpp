#include "app/FileAdder.h"

#include "engine/FileNames.h"
#include "engine/MediaDecoder.h"
#include "model/FolderFiles.h"

#include <QMetaObject>
#include <QMutex>
#include <QThread>
#include <QTimer>

#include <exception>

namespace {

// Rows committed per turn of the event loop: small enough that the grid, the
// estimates and the log stay short work for one slot.
constexpr int kBatch = 48;
// Results are gathered this long before a batch goes, so a fast stream of
// probes makes few batches (each one redraws the grid and saves the list).
constexpr int kGatherMs = 5;

QMutex gHookLock;
std::function<void(const QString&)> gProbeHook;

void RunProbeHook(const QString& path)
{
    std::function<void(const QString&)> hook;
    {
        QMutexLocker lock(&gHookLock);
        hook = gProbeHook;
    }
    if (hook)
        hook(path);
}

} // namespace

ProbedSource ProbeSource(const QString& path)
{
    ProbedSource r;
    r.Path = path;
    r.Problem = InputFileProblem(path);
    if (!r.Problem.isEmpty())
        return r;
    // One decoder per probe: the module's decoders share nothing, so several
    // may work at once, one per thread.
    MediaDecoder decoder;
    if (!decoder.LoadFile(path)) {
        r.LoadError = decoder.LastErrMsg();
        return r;
    }
    r.Loaded = true;
    try {
        r.Video = decoder.VideoStreamInfo(0);
        r.File = decoder.FileStreamInfo();
        r.IsVideo = decoder.IsVideoStream(0);
        for (int s = 0; s < decoder.StreamCount(); ++s)
            r.HasAudio = r.HasAudio || decoder.IsAudioStream(s);
    } catch (const std::exception& e) {
        r.DescribeError = QString::fromStdString(e.what());
        if (r.DescribeError.isEmpty())
            r.DescribeError = FileAdder::tr("The file's streams could not be read");
    }
    decoder.CloseFile();
    return r;
}

QStringList ExpandFolders(const QStringList& files)
{
    QStringList out;
    for (const QString& path : files) {
        const QStringList found = IsFolder(path) ? MediaFilesInFolder(path, MediaFilePatterns()) : QStringList();
        // A folder without media files is named as such where it was dropped.
        if (found.isEmpty())
            out << path;
        out << found;
    }
    return out;
}

FileAdder::FileAdder(QObject* parent) : QObject(parent), FDeliverTimer(new QTimer(this))
{
    // A few threads: probing is mostly reading and parsing headers, and the
    // window's own thread must keep a core.
    FPool.setMaxThreadCount(qBound(2, QThread::idealThreadCount(), 4));
    FDeliverTimer->setSingleShot(true);
    connect(FDeliverTimer, &QTimer::timeout, this, &FileAdder::deliver);
}

FileAdder::~FileAdder()
{
    ++FGeneration;
    FPool.clear();
    FPool.waitForDone();
}

void FileAdder::SetProbeHookForTests(std::function<void(const QString&)> hook)
{
    QMutexLocker lock(&gHookLock);
    gProbeHook = std::move(hook);
}

void FileAdder::add(const QStringList& files)
{
    if (files.isEmpty())
        return;
    const quint64 generation = FGeneration;
    for (const QString& path : ExpandFolders(files)) {
        const int index = FTotal++;
        FPool.start([this, generation, index, path] {
            ProbedSource result = ProbeSource(path);
            if (IsFolder(path))
                result.Problem = tr("is a folder without media files");
            RunProbeHook(path);
            // Posted events die with the adder, which waits for this thread first.
            QMetaObject::invokeMethod(
                this, [this, generation, index, result] { takeResult(generation, index, result); },
                Qt::QueuedConnection);
        });
    }
    emit progress(FNext, FTotal);
}

void FileAdder::cancel()
{
    if (!isAdding())
        return;
    ++FGeneration;
    FPool.clear();
    end(true);
}

void FileAdder::takeResult(quint64 generation, int index, const ProbedSource& result)
{
    if (generation != FGeneration)
        return;
    FReady.insert(index, result);
    if (index == FNext && !FDeliverTimer->isActive())
        FDeliverTimer->start(kGatherMs);
}

void FileAdder::deliver()
{
    // Inside a receiver's message box: the outer delivery goes on afterwards.
    if (FDelivering)
        return;
    QList<ProbedSource> batch;
    while (batch.size() < kBatch && !FReady.isEmpty() && FReady.firstKey() == FNext) {
        batch << FReady.take(FNext);
        ++FNext;
    }
    if (batch.isEmpty())
        return;
    const quint64 generation = FGeneration;
    FDelivering = true;
    emit probed(batch);
    FDelivering = false;
    // Cancelled while the receiver worked: that adding has already ended.
    if (generation != FGeneration)
        return;
    emit progress(FNext, FTotal);
    if (FNext == FTotal)
        end(false);
    else if (!FReady.isEmpty() && FReady.firstKey() == FNext)
        FDeliverTimer->start(FReady.size() >= kBatch ? 0 : kGatherMs);
}

void FileAdder::end(bool cancelled)
{
    FDeliverTimer->stop();
    FReady.clear();
    FNext = 0;
    FTotal = 0;
    emit finished(cancelled);
}
