#pragma once
// The application object: it keeps a failure that no command guarded from
// reaching Qt's event loop, shows it in the standard error box and carries on.

#include <QApplication>
#include <functional>

class QuorrelApplication : public QApplication {
    Q_OBJECT
public:
    QuorrelApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// Runs `handler`; a failure it throws ends only that handler: the standard error
// box shows its text and `fallback` is returned.
bool RunGuarded(const std::function<bool()>& handler, bool fallback = false);

// The platform's standard error box: the failure's text, an error icon, OK.
void ShowStandardErrorBox(const QString& text);

// Termination requests (SIGTERM, SIGHUP when the session ends, SIGINT) end the
// program through its event loop: `stop` runs first (it stops a running
// conversion, so no partial file is left), then the application quits.
void QuitOnTerminationSignals(const std::function<void()>& stop);
