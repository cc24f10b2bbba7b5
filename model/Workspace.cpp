/*
 * Sends failures to the front end's listener when one is set, else to Qt's warning log.
 */
#include "model/Workspace.h"

#include <QtGlobal>

void Workspace::reportError(const QString& message, const QString& codeLineMark) const
{
    if (reporter.onError) {
        reporter.onError(message, codeLineMark);
        return;
    }
    qWarning("%s (%s)", qUtf8Printable(message), qUtf8Printable(codeLineMark));
}

// The lambdas hold this workspace's address, so the Reporter must not outlive it.
Reporter Workspace::asReporter()
{
    return Reporter{[this](const QString& message, const QString& mark) { reportError(message, mark); },
                    [this](const QString& text) { logAction(text); }};
}
