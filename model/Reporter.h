#pragma once
// How model code tells about failures without knowing who listens: the
// desktop program shows its error window and writes its events log, the
// command-line program prints to the terminal.

#include <QString>
#include <functional>

struct Reporter {
    // A failure with its code line mark ("CLM_...").
    std::function<void(const QString& message, const QString& codeLineMark)> onError;
    // A detail line for the events log.
    std::function<void(const QString& text)> onAction;

    void error(const QString& message, const QString& codeLineMark) const
    {
        if (onError)
            onError(message, codeLineMark);
    }
    void action(const QString& text) const
    {
        if (onAction)
            onAction(text);
    }
};
