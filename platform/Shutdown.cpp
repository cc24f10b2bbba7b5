/*
 * Asks the login manager on the system bus to power the machine off, behind an interface that can
 * be swapped. Shutdown() chooses between the replacement and the real object when it is called, so
 * SetShutdown takes effect from the next call, while a reference obtained earlier still names the
 * old object.
 */
#include "platform/Shutdown.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <sys/utsname.h>

namespace {
class LogindShutdown : public IShutdown {
public:
    bool PowerOff(QString* error) override
    {
        QDBusInterface manager(QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
                               QStringLiteral("org.freedesktop.login1.Manager"), QDBusConnection::systemBus());
        if (!manager.isValid()) {
            if (error)
                *error = manager.lastError().message();
            return false;
        }
        // false: do not ask interactively for authorisation.
        QDBusReply<void> reply = manager.call(QStringLiteral("PowerOff"), false);
        // A valid reply means the request was accepted, not that the machine is already off;
        // call() waits for it.
        if (!reply.isValid()) {
            if (error)
                *error = reply.error().message();
            return false;
        }
        return true;
    }
};

IShutdown* gReplacement = nullptr;
} // namespace

IShutdown& Shutdown()
{
    static LogindShutdown real;
    return gReplacement ? *gReplacement : real;
}

void SetShutdown(IShutdown* replacement) { gReplacement = replacement; }

bool FakeShutdown::PowerOff(QString* error)
{
    // Counted before the answer is looked at, so refused requests count too.
    ++requests;
    if (!answer && error)
        *error = errorText;
    return answer;
}

QString SystemVersionText()
{
    struct utsname u {};
    if (uname(&u) != 0)
        return QStringLiteral("Linux");
    return QStringLiteral("%1 %2 %3").arg(QString::fromLocal8Bit(u.sysname), QString::fromLocal8Bit(u.release),
                                          QString::fromLocal8Bit(u.machine));
}
