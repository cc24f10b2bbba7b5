#pragma once
// The two ways the program tells about itself: the error window and the events log.

#include <QString>

// Shows the error window for a caught failure, with its code line mark ("CLM_...").
void ReportError(const QString& message, const QString& codeLineMark);

// One action line in the events log: the current time, "-> ", then the text.
void LogAction(const QString& text);
