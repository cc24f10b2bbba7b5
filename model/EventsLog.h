#pragma once
// The events log (what the user did and what happened, shown by the log
// window and sent with an error report) and the report history (the engine's
// log lines kept for the next report).

#include <QObject>
#include <QString>
#include <QStringList>

class EventsLog : public QObject {
    Q_OBJECT
public:
    explicit EventsLog(QObject* parent = nullptr);

    // One line as it stands (no time, no arrow); "" adds an empty line.
    void appendLine(const QString& line);
    // One action line: the current time, "-> ", then the text.
    void appendAction(const QString& text);
    const QStringList& lines() const { return m_lines; }

    // The engine's log lines since start-up, for error reports.
    QStringList& reportHistory() { return m_history; }
    const QStringList& reportHistory() const { return m_history; }
    void appendHistory(const QString& line) { m_history.append(line); }

    void clear();

signals:
    void lineAdded(const QString& line);

private:
    QStringList m_lines;
    QStringList m_history;
};
