/*
 * Runs a command's handler and turns what it throws into an error box and a fallback result. The
 * program's own error type is tried first, then standard exceptions, then anything else.
 */
#include "ui/RunGuarded.h"

#include "platform/Common.h"
#include "platform/Dialogs.h"

#include <QCoreApplication>
#include <QMessageBox>

void ShowStandardErrorBox(const QString& text)
{
    // Text that is blank after trimming stays empty and gets no full stop.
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
        ShowStandardErrorBox(QCoreApplication::translate("RunGuarded", "Unknown failure"));
    }
    return fallback;
}
