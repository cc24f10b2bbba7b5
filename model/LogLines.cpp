/*
 * Puts together the texts of events log lines; an action line's time format first passes through a
 * filter that drops the zone.
 */
#include "model/LogLines.h"

QString LongTimeFormatWithoutZone(const QLocale& locale)
{
    return TimeFormatWithoutZone(locale.timeFormat(QLocale::LongFormat));
}

QString TimeFormatWithoutZone(const QString& format)
{
    QString out;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        // Quotes are kept and only switch the state, so a "t" inside quoted text survives: "HH 't'
        // mm t" becomes "HH 't' mm".
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
            out += c;
        } else if (!quoted && c == QLatin1Char('t')) {
            // drop the zone and the spaces that separated it
            while (out.endsWith(QLatin1Char(' ')))
                out.chop(1);
        } else {
            out += c;
        }
    }
    return out.trimmed();
}

QString FormatActionLine(const QTime& time, const QString& text, const QLocale& locale)
{
    return locale.toString(time, LongTimeFormatWithoutZone(locale)) + QStringLiteral("-> ") + text;
}

QString FormatEngineLogLine(std::uint64_t threadId, int level, const QString& message)
{
    return QStringLiteral("#%1.%2: %3").arg(QString::number(threadId), QString::number(level), message);
}
