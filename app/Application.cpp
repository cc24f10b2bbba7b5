/*
 * Guards event delivery and turns termination signals into a normal end of the event loop. The
 * signal handler only writes the signal's number as one byte into a socket pair; a notifier on the
 * other end wakes the loop, where stop and the exit run as ordinary code.
 */
#include "app/Application.h"

#include "platform/Common.h"
#include "platform/Dialogs.h"

#include <QSocketNotifier>

#include <csignal>
#include <exception>
#include <sys/socket.h>
#include <unistd.h>

QuorrelApplication::QuorrelApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool QuorrelApplication::notify(QObject* receiver, QEvent* event)
{
    return RunGuarded([&] { return QApplication::notify(receiver, event); });
}

namespace {

// A signal handler may only write to a descriptor: the event loop reads it.
int gSignalPipe[2] = {-1, -1};

extern "C" void WriteSignal(int sig)
{
    const char byte = static_cast<char>(sig);
    [[maybe_unused]] const ssize_t n = ::write(gSignalPipe[1], &byte, 1);
}

} // namespace

void QuitOnTerminationSignals(const std::function<void()>& stop)
{
    if (gSignalPipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, gSignalPipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(gSignalPipe[0], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, [notifier, stop] {
        char byte = 0;
        if (::read(gSignalPipe[0], &byte, 1) != 1)
            return;
        // Off first: if stop runs the event loop, a second signal cannot start it again.
        notifier->setEnabled(false);
        if (stop)
            stop();
        // SIGTERM is 15, so the exit code is 143.
        QCoreApplication::exit(128 + byte);
    });
    // Last, so the handler finds an open socket.
    struct sigaction action{};
    action.sa_handler = WriteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGHUP, SIGINT})
        ::sigaction(sig, &action, nullptr);
}
