#include "engine/MediaLogger.h"
#include "engine/MediaTranslation.h"

#include "engine/LogHub.h"

#include <QCoreApplication>
#include <QList>
#include <QMetaObject>
#include <QThread>
#include <deque>
#include <mutex>
#include <string>

using qm::TranslateMediaText;

namespace {

struct Entry {
    quint64 threadId;
    int level;
    std::string message; // as the module wrote it; read out in the user's language on delivery
};

// Engine threads append under the lock; the user-interface thread takes the
// whole queue and delivers it. One posted delivery per non-empty queue keeps
// the event queue small while nothing is dropped or reordered.
struct Hub {
    std::mutex lock;
    std::deque<Entry> pending;
    bool deliveryPosted = false;
    QList<MediaLogger*> loggers; // user-interface thread only
};

// Never destroyed: engine threads may still log while the process exits.
Hub& TheHub()
{
    static Hub* hub = new Hub;
    return *hub;
}

void PostDelivery()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return; // delivered by the next DeliverPending
    QMetaObject::invokeMethod(app, [] { MediaLogger::DeliverPending(); }, Qt::QueuedConnection);
}

void Sink(void*, std::uint64_t threadId, int level, const char* message)
{
    Hub& hub = TheHub();
    bool post = false;
    {
        std::lock_guard<std::mutex> g(hub.lock);
        hub.pending.push_back(Entry{threadId, level, message});
        if (!hub.deliveryPosted) {
            hub.deliveryPosted = true;
            post = true;
        }
    }
    if (post)
        PostDelivery();
}

} // namespace

namespace qm::engine {
void AttachLogSink(const MediaApi* api)
{
    TheHub();
    if (api && api->setLogSink)
        api->setLogSink(&Sink, nullptr);
}
} // namespace qm::engine

MediaLogger::MediaLogger(QObject* parent) : MediaComponent(parent) { TheHub().loggers.append(this); }

MediaLogger::~MediaLogger() { TheHub().loggers.removeAll(this); }

void MediaLogger::DeliverPending()
{
    Hub& hub = TheHub();
    // A handler that runs the event loop must not deliver later lines before
    // the rest of this batch: a nested call leaves them queued and the outer
    // loop below takes them after.
    static bool delivering = false;
    if (delivering)
        return;
    delivering = true;
    struct Reset {
        ~Reset() { delivering = false; }
    } reset;
    for (;;) {
        std::deque<Entry> batch;
        {
            std::lock_guard<std::mutex> g(hub.lock);
            batch.swap(hub.pending);
            hub.deliveryPosted = false;
        }
        if (batch.empty())
            return;
        for (const Entry& e : batch) {
            // Read out here, on the user-interface thread, not on the engine
            // thread that logged it and holds the lock.
            const QString message = TranslateMediaText(e.message);
            // A handler may delete a logger; deliver to the ones still alive.
            const QList<MediaLogger*> loggers = hub.loggers;
            for (MediaLogger* logger : loggers)
                if (hub.loggers.contains(logger))
                    emit logger->OnLog(e.threadId, e.level, message);
        }
    }
}
