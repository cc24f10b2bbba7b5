#pragma once
// The texts of events log lines.

#include <QLocale>
#include <QString>
#include <QTime>
#include <cstdint>

// An action line: the time of day in the locale's long time format (without a
// time-zone name), "-> ", then the text.
QString FormatActionLine(const QTime& time, const QString& text, const QLocale& locale = QLocale::system());
// The locale's long time format without its time-zone part.
QString LongTimeFormatWithoutZone(const QLocale& locale);
// A time format without its zone ("t") parts; quoted text is kept.
QString TimeFormatWithoutZone(const QString& format);
// An engine log line: "#" + thread id + "." + level + ": " + message.
QString FormatEngineLogLine(std::uint64_t threadId, int level, const QString& message);
