/*
 * Shows desktop notifications over the D-Bus session bus and opens a folder when the user picks
 * the action offered. Notify sends the call without waiting and reports through the answered
 * signal whether it succeeded. The id in the reply ties a notification to its folder in m_folders,
 * where onActionInvoked looks it up and onClosed drops it.
 */
#include "platform/Notifier.h"

#include "platform/Shell.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace {
struct NotifierText {
    Q_DECLARE_TR_FUNCTIONS(Notifier)
};
} // namespace

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
// Sent as the action's key and compared again when the signal comes back; the user sees the
// translated label instead.
const QString kOpenAction = QStringLiteral("open-folder");

INotifier* gReplacement = nullptr;

} // namespace

INotifier& Notifier()
{
    // Made on the first call, even while a replacement is set, with the application object of that
    // moment as its parent.
    static DesktopNotifier* real = new DesktopNotifier(QCoreApplication::instance());
    return gReplacement ? *gReplacement : *real;
}

void SetNotifier(INotifier* replacement) { gReplacement = replacement; }

QDBusMessage NotificationCall(const QString& summary, const QString& body, const QString& folder)
{
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    QStringList actions;
    if (!folder.isEmpty())
        actions << kOpenAction << NotifierText::tr("Open output folder");
    const QString appName =
        QCoreApplication::applicationName().isEmpty() ? QStringLiteral("Quorrel") : QCoreApplication::applicationName();
    // The icon is installed under the desktop entry's name.
    const QString entry = QGuiApplication::desktopFileName();
    QVariantMap hints;
    if (!entry.isEmpty())
        hints.insert(QStringLiteral("desktop-entry"), entry);
    // The order and the exact types form the D-Bus signature of Notify, hence the casts. The 0
    // asks for a new notification instead of replacing one, and -1 leaves the display time to the
    // service.
    call << appName << uint(0) << entry << summary << body << actions << hints << int(-1);
    return call;
}

DesktopNotifier::DesktopNotifier(QObject* parent) : QObject(parent) {}

void DesktopNotifier::Notify(const QString& summary, const QString& body, const QString& folder)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Here the signal is emitted before Notify returns, otherwise later from the event loop, so
    // receivers must be connected beforehand.
    if (!bus.isConnected()) {
        emit answered(false);
        return;
    }
    if (!m_listening) {
        // Any sender: naming the service would make Qt look its owner up first.
        bus.connect(QString(), kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                    SLOT(onActionInvoked(uint, QString)));
        bus.connect(QString(), kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                    SLOT(onClosed(uint, uint)));
        m_listening = true;
    }
    const QDBusMessage call = NotificationCall(summary, body, folder);
    // Without a service on the bus the answer is an error, at the latest after the timeout.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, kCallTimeoutMs), this);
    // folder is captured by value because the caller's string may be gone when the reply arrives.
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, folder] {
        watcher->deleteLater();
        QDBusPendingReply<uint> reply = *watcher;
        const bool shown = !reply.isError();
        if (shown && !folder.isEmpty())
            m_folders.append({reply.value(), folder});
        emit answered(shown);
    });
}

void DesktopNotifier::onActionInvoked(uint id, const QString& action)
{
    if (action != kOpenAction)
        return;
    // The signals also report other programs' notifications; an id that is not in the list is
    // ignored.
    for (const auto& [known, folder] : m_folders)
        if (known == id) {
            ShellOpenFolder(folder);
            return;
        }
}

void DesktopNotifier::onClosed(uint id, uint /*reason*/)
{
    for (qsizetype i = 0; i < m_folders.size(); ++i)
        if (m_folders[i].first == id) {
            // Removing shifts the later entries, so the loop ends here instead of going on with a
            // stale index.
            m_folders.removeAt(i);
            return;
        }
}
