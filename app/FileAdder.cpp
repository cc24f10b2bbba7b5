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
    r.path = path;
    r.problem = InputFileProblem(path);
    if (!r.problem.isEmpty())
        return r;
    // One decoder per probe: the module's decoders share nothing, so several
    // may work at once, one per thread.
    MediaDecoder decoder;
    if (!decoder.LoadFile(path)) {
        r.loadError = decoder.LastErrMsg();
        return r;
    }
    r.loaded = true;
    try {
        r.video = decoder.VideoStreamInfo(0);
        r.file = decoder.FileStreamInfo();
        r.isVideo = decoder.IsVideoStream(0);
        for (int s = 0; s < decoder.StreamCount(); ++s)
            r.hasAudio = r.hasAudio || decoder.IsAudioStream(s);
    } catch (const std::exception& e) {
        r.describeError = QString::fromStdString(e.what());
        if (r.describeError.isEmpty())
            r.describeError = FileAdder::tr("The file's streams could not be read");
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

FileAdder::FileAdder(QObject* parent) : QObject(parent), m_deliverTimer(new QTimer(this))
{
    // A few threads: probing is mostly reading and parsing headers, and the
    // window's own thread must keep a core.
    m_pool.setMaxThreadCount(qBound(2, QThread::idealThreadCount(), 4));
    m_deliverTimer->setSingleShot(true);
    connect(m_deliverTimer, &QTimer::timeout, this, &FileAdder::deliver);
}

FileAdder::~FileAdder()
{
    ++m_generation;
    m_pool.clear();
    m_pool.waitForDone();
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
    const quint64 generation = m_generation;
    for (const QString& path : ExpandFolders(files)) {
        const int index = m_total++;
        m_pool.start([this, generation, index, path] {
            ProbedSource result = ProbeSource(path);
            if (IsFolder(path))
                result.problem = tr("is a folder without media files");
            RunProbeHook(path);
            // Posted events die with the adder, which waits for this thread first.
            QMetaObject::invokeMethod(
                this, [this, generation, index, result] { takeResult(generation, index, result); },
                Qt::QueuedConnection);
        });
    }
    emit progress(m_next, m_total);
}

void FileAdder::cancel()
{
    if (!isAdding())
        return;
    ++m_generation;
    m_pool.clear();
    end(true);
}

void FileAdder::takeResult(quint64 generation, int index, const ProbedSource& result)
{
    if (generation != m_generation)
        return;
    m_ready.insert(index, result);
    if (index == m_next && !m_deliverTimer->isActive())
        m_deliverTimer->start(kGatherMs);
}

void FileAdder::deliver()
{
    // Inside a receiver's message box: the outer delivery goes on afterwards.
    if (m_delivering)
        return;
    QList<ProbedSource> batch;
    while (batch.size() < kBatch && !m_ready.isEmpty() && m_ready.firstKey() == m_next) {
        batch << m_ready.take(m_next);
        ++m_next;
    }
    if (batch.isEmpty())
        return;
    const quint64 generation = m_generation;
    m_delivering = true;
    emit probed(batch);
    m_delivering = false;
    // Cancelled while the receiver worked: that adding has already ended.
    if (generation != m_generation)
        return;
    emit progress(m_next, m_total);
    if (m_next == m_total)
        end(false);
    else if (!m_ready.isEmpty() && m_ready.firstKey() == m_next)
        m_deliverTimer->start(m_ready.size() >= kBatch ? 0 : kGatherMs);
}

void FileAdder::end(bool cancelled)
{
    m_deliverTimer->stop();
    m_ready.clear();
    m_next = 0;
    m_total = 0;
    emit finished(cancelled);
}
