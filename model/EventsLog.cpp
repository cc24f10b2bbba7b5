/*
 * Keeps log lines, signalling each one after it is stored, and a separate silent history; clearing
 * empties both without a signal.
 */
#include "model/EventsLog.h"

#include "model/LogLines.h"

#include <QTime>

EventsLog::EventsLog(QObject* parent) : QObject(parent) {}

void EventsLog::appendLine(const QString& line)
{
    m_lines.append(line);
    emit lineAdded(line);
}

void EventsLog::appendAction(const QString& text) { appendLine(FormatActionLine(QTime::currentTime(), text)); }

void EventsLog::clear()
{
    m_lines.clear();
    m_history.clear();
}
