#pragma once
// The engine log. Every message the engine logs at or above the information
// level, from any of its threads, is delivered by OnLog on the user-interface
// thread, in the order the engine produced it, to every logger alive then.

#include "engine/MediaComponent.h"

#include <cstdint>

class MediaLogger : public MediaComponent {
    Q_OBJECT
public:
    explicit MediaLogger(QObject* parent = nullptr);
    ~MediaLogger() override;

    // Delivers now, on the calling (user-interface) thread, what is still
    // queued; used before a report is put together and by tests.
    static void DeliverPending();

signals:
    // threadId: the engine thread that logged; level 0 quiet .. 7 debug;
    // message: one line without its line end.
    void OnLog(quint64 threadId, int level, const QString& message);
};
