#pragma once
// The events log window: the user-visible record of what happened in this run.

#include <QDateTime>
#include <QDialog>
#include <QLocale>
#include <QString>
#include <cstdint>

class QPlainTextEdit;
class QPushButton;
class SkinFrame;

class EventsLogWindow : public QDialog {
    Q_OBJECT
public:
    explicit EventsLogWindow(QWidget* parent = nullptr);
    SkinFrame* spDynamicSkinForm1;
    QPlainTextEdit* mmoLog;     // read-only, both scroll bars, follows the window's size
    QPushButton* spSkinButton4; // "OK": closes the window (result Cancel)
    // Every line of the log, in order.
    QStringList Lines() const { return FLines; }
    // Appends one line (an empty text is an empty line) and keeps it in view.
    void AppendLine(const QString& line);

private:
    QStringList FLines;
};

extern EventsLogWindow* TheEventsLogWindow;

// An action line: the time of day in the locale's long time format (without a
// time-zone name), "-> ", then the text.
QString FormatActionLine(const QTime& time, const QString& text, const QLocale& locale = QLocale::system());
// The locale's long time format without its time-zone part.
QString LongTimeFormatWithoutZone(const QLocale& locale);
// A time format without its zone ("t") parts; quoted text is kept.
QString TimeFormatWithoutZone(const QString& format);
// An engine log line: "#" + thread id + "." + level + ": " + message.
QString FormatEngineLogLine(std::uint64_t threadId, int level, const QString& message);
