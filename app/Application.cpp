#include "app/Application.h"

#include "app/Common.h"
#include "platform/Dialogs.h"

#include <exception>

TQuorrelApplication::TQuorrelApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TQuorrelApplication::notify(QObject* receiver, QEvent* event)
{
    return RunGuarded([&] { return QApplication::notify(receiver, event); });
}

void ShowStandardErrorBox(const QString& text)
{
    QString shown = text.trimmed();
    // The standard box ends a message with a full stop, as the system's own do.
    if (!shown.isEmpty() && !shown.endsWith(QLatin1Char('.')) && !shown.endsWith(QLatin1Char('!')) &&
        !shown.endsWith(QLatin1Char('?')))
        shown += QLatin1Char('.');
    ShowMessage(nullptr, QMessageBox::Critical, shown);
}

bool RunGuarded(const std::function<bool()>& handler, bool fallback)
{
    try {
        return handler();
    } catch (const QmError& e) {
        ShowStandardErrorBox(e.text);
    } catch (const std::exception& e) {
        ShowStandardErrorBox(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        ShowStandardErrorBox(QStringLiteral("Unknown failure"));
    }
    return fallback;
}
