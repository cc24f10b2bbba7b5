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
    explicit EventsLogWindow(EventsLog& log, QWidget* parent = nullptr);
    SkinFrame* spDynamicSkinForm1;
    QPlainTextEdit* mmoLog;     // read-only, both scroll bars, follows the window's size
    QPushButton* spSkinButton4; // "OK": closes the window (result Cancel)
    // Every line of the log, in order.
    QStringList Lines() const { return FLines; }
    // Appends one line (an empty text is an empty line) and keeps it in view.
    void AppendLine(const QString& line);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ShowPendingLines();
    QStringList FLines;
    qsizetype FShownLines = 0; // lines already in the memo
};

