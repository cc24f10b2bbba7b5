#pragma once
// The two ways the program tells about itself: the error window and the events log.

#include <QString>
#include <QStringList>

// Shows the error window for a caught failure, with its code line mark ("CLM_...").
void ReportError(const QString& message, const QString& codeLineMark);

// One action line in the events log: the current time, "-> ", then the text.
void LogAction(const QString& text);
// One line into the events log as it stands (no time, no arrow); "" adds an empty line.
void LogText(const QString& line);
// The events log's lines, in order (empty before the log window exists).
QStringList EventsLogLines();
