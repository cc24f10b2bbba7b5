#pragma once
// Desktop notifications: a short message from the program when something ends
// while the user is looking elsewhere. The real one speaks to the desktop's
// notification service over the session bus and never waits for it; tests
// install a fake.

#include <QList>
#include <QObject>
#include <QString>

class INotifier {
public:
    virtual ~INotifier() = default;
    // Shows a notification; a folder that is not empty is offered as an action
    // that opens it. Returns at once; where no service answers nothing happens.
    virtual void Notify(const QString& summary, const QString& body, const QString& folder) = 0;
};

// The service's Notify call for a notification: the program's icon and its
// desktop entry (both named by the desktop file name) go with it.
class QDBusMessage;
QDBusMessage NotificationCall(const QString& summary, const QString& body, const QString& folder);

// The notifier in use (the desktop's unless a test replaced it).
INotifier& Notifier();
// nullptr restores the real one; the caller keeps ownership of a fake.
void SetNotifier(INotifier* replacement);

// Records what it is asked to show.
class FakeNotifier : public INotifier {
public:
    struct Shown {
        QString summary, body, folder;
    };
    void Notify(const QString& summary, const QString& body, const QString& folder) override
    {
        calls.append({summary, body, folder});
    }
    QList<Shown> calls;
};

// The freedesktop notification service on the session bus. Calls are
// asynchronous with a short timeout; an action on a notification opens its
// folder through the shell helper.
class DesktopNotifier : public QObject, public INotifier {
    Q_OBJECT
public:
    explicit DesktopNotifier(QObject* parent = nullptr);
    void Notify(const QString& summary, const QString& body, const QString& folder) override;
    // Milliseconds the service has to answer.
    static constexpr int kCallTimeoutMs = 2000;

signals:
    // The service's answer to a Notify: shown or not (no service, an error, no answer in time).
    void answered(bool shown);

private slots:
    void onActionInvoked(uint id, const QString& action);
    void onClosed(uint id, uint reason);

private:
    bool m_listening = false;
    QList<QPair<uint, QString>> m_folders; // notification id -> folder its action opens
};
