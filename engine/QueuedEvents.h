#pragma once
// Hands events raised on the media module's threads to the thread that owns a
// component. Each event becomes a queued call on the owner: events arrive in the
// order they were posted, on the owner's thread, and none arrives once the
// owner is gone. An event carries the run it belongs to (an encoder run, a
// player session); one whose run is no longer the owner's current run when it
// arrives is dropped, so what a stopped run still sends never reaches the program.

#include <QMetaObject>
#include <QObject>

#include <utility>

namespace qm::engine {

class QueuedEvents {
public:
    // `current`: the owner's current run (0 none), read and written on the
    // owner's thread only; it must live as long as the owner.
    QueuedEvents(QObject* owner, const int* current) : m_owner(owner), m_current(current) {}

    // Any thread. `deliver` runs on the owner's thread if `run` is still current then.
    template <class F>
    void Post(int run, F&& deliver) const
    {
        const int* current = m_current;
        QMetaObject::invokeMethod(
            m_owner,
            [current, run, deliver = std::forward<F>(deliver)]() mutable {
                if (run == *current)
                    deliver();
            },
            Qt::QueuedConnection);
    }

private:
    QObject* m_owner;
    const int* m_current;
};

} // namespace qm::engine
