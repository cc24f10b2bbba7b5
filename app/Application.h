#pragma once
// The application object: it keeps a failure that no command guarded from
// reaching Qt's event loop, shows it in the standard error box and carries on.
// Handlers guard themselves with RunGuarded (ui/RunGuarded.h).

#include "ui/RunGuarded.h"

#include <QApplication>
#include <functional>

class QuorrelApplication : public QApplication {
    Q_OBJECT
public:
    QuorrelApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};


// Termination requests (SIGTERM, SIGHUP when the session ends, SIGINT) end the
// program through its event loop: `stop` runs first (it stops a running
// conversion, so no partial file is left), then the application quits.
void QuitOnTerminationSignals(const std::function<void()>& stop);
