#pragma once
// Guarded handlers: a failure a command throws ends only that command.

#include <QString>
#include <functional>

// Runs `handler`; a failure it throws ends only that handler: the standard error
// box shows its text and `fallback` is returned.
bool RunGuarded(const std::function<bool()>& handler, bool fallback = false);

// The platform's standard error box: the failure's text, an error icon, OK.
void ShowStandardErrorBox(const QString& text);
