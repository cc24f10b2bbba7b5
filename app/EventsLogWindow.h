#pragma once
// The events log window: the user-visible record of what happened in this run.

#include "model/LogLines.h"
#include <QDateTime>
#include <QDialog>
#include <QLocale>
#include <QString>
#include <cstdint>

class QPlainTextEdit;
class QPushButton;
class SkinFrame;
class EventsLog;

class EventsLogWindow : public QDialog {
    Q_OBJECT
public:
    // Shows the log's lines and follows it.
    explicit EventsLogWindow(const EventsLog& log, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Each widget's object name is its member's name (the frame's is "SkinFrame"):
    // tests find them by it.
    SkinFrame* m_skinFrame;
    QPlainTextEdit* m_mmoLog;     // read-only, both scroll bars, follows the window's size
    QPushButton* m_okButton; // "OK": closes the window (result Cancel)
    // Tab order and names for screen readers; runs last in the constructor.
    void SetUpKeyboardAndNames();
    // Adds the log's lines not yet in the memo (an empty text is an empty
    // line) and keeps the last in view.
    void ShowPendingLines();
    const EventsLog& m_log;
    qsizetype m_shownLines = 0; // lines already in the memo
};

