#pragma once
// Small helpers shared by every subsystem: the failure type, text-to-number
// conversion, rounding and the duration text.

#include <QString>
#include <cmath>
#include <cstdint>
#include <stdexcept>

// A failure raised by the program's own code; commands catch it and report it.
class QmError : public std::runtime_error {
public:
    explicit QmError(const QString& message) : std::runtime_error(message.toStdString()), text(message) {}
    QString text;
};

// "Whole number of X": a signed decimal integer, surrounding spaces allowed,
// nothing else. Throws QmError naming the text otherwise.
std::int64_t StrToInt64(const QString& text);
int StrToInt(const QString& text);

// "Rounded" / "nearest": halves go to the even neighbour.
inline double RoundHalfEven(double v) { return std::nearbyint(v); }
inline std::int64_t RoundToInt64(double v) { return static_cast<std::int64_t>(std::nearbyint(v)); }

// Microseconds -> "hh:mm:ss"; hours are not wrapped at 24; below one second
// (negative values included) gives "00:00:00".
QString FormatDuration(std::int64_t microseconds);

// The text shortened in its middle to at most maxChars characters ("abc…xyz"),
// so that a name of any length can be shown without laying it out whole.
QString ElideMiddle(const QString& text, int maxChars);
// Text for a message box or a label: each line of more than kMessageLineChars
// characters shortened in its middle, and the whole to kMessageChars.
inline constexpr int kMessageLineChars = 240;
inline constexpr int kMessageChars = 2000;
QString BoundedMessageText(const QString& text);
