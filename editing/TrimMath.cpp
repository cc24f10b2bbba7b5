/*
 * Converts between times in microseconds, values of the position bar and pixel positions of the
 * two marks, and works out the range that follows from a typed time, a Set button or a drag.
 * Nothing here keeps state: callers pass in the duration and the present bar width, so marks have
 * to be worked out again when either changes. The Apply functions change the caller's range in
 * place, and the TrimChange they return tells which further parts the window has to update. They
 * never leave the start after the end: the edited side wins and pulls the other along.
 */
#include "editing/TrimMath.h"

#include <QCoreApplication>

#include "platform/Common.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <limits>

namespace trim {

namespace {

// Marks far beyond the bar (times past the duration) stay representable and
// can still be shifted by the empty-range gap.
int ClampPixel(__int128 v)
{
    constexpr int kLimit = std::numeric_limits<int>::max() / 2;
    return static_cast<int>(std::clamp<__int128>(v, -kLimit, kLimit));
}

std::int64_t ClampTime(__int128 v)
{
    return static_cast<std::int64_t>(std::clamp<__int128>(v, std::numeric_limits<std::int64_t>::min(),
                                                          std::numeric_limits<std::int64_t>::max()));
}

bool ParseField(const QString& text, int maxValue, int& out)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 2)
        return false;
    // Comparing with '0' to '9' refuses signs, inner blanks and digits of other scripts. With at
    // most two digits left, toInt cannot overflow.
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    out = t.toInt();
    return out <= maxValue;
}

} // namespace

// Truncates twice, first to a whole bar value and then to a pixel, so a mark lands where
// BarValueToMark puts the same bar value. At width 456, bar value 250 gives 250 * 456 / 1000 = 114
// pixels past kMarkOrigin.
int TimeToMark(std::int64_t time, std::int64_t duration, int barWidth)
{
    if (duration <= 0)
        return kMarkOrigin;
    // The product is taken in 128 bits because a long time multiplied by kBarMax could overflow
    // 64.
    const __int128 bar = (__int128(kBarMax) * time) / duration;
    return ClampPixel(bar * barWidth / 1000 + kMarkOrigin);
}

// Not an exact inverse of TimeToMark: at width 456, a mark 115 pixels past the origin rounds to
// bar value 252, which TimeToMark draws at 114. Times should therefore be kept, not read back from
// the marks.
std::int64_t MarkToTime(int markLeft, std::int64_t duration, int barWidth)
{
    if (barWidth <= 0)
        return 0;
    const double value = RoundHalfEven((double(markLeft) - kMarkOrigin) * 1000.0 / barWidth);
    return ClampTime(__int128(duration) * static_cast<std::int64_t>(value) / kBarMax);
}

int BarValueToMark(int barValue, int barWidth)
{
    return ClampPixel(std::int64_t(barWidth) * barValue / 1000 + kMarkOrigin);
}

int PositionToBarValue(std::int64_t position, std::int64_t duration)
{
    if (duration <= 0)
        return 0;
    return ClampPixel(__int128(kBarMax) * position / duration);
}

std::int64_t BarValueToTime(int barValue, std::int64_t duration)
{
    return ClampTime(__int128(barValue) * duration / kBarMax);
}

QRect TrimmedTimeLine(const QRect& leftMark, const QRect& rightMark)
{
    // The line keeps 6 pixels clear of both mark centres. Marks 10 wide at 100 and 200 have
    // centres 105 and 205, so it starts at 111 and is 88 wide; marks too close together give width
    // 0.
    const int left = leftMark.left() + leftMark.width() / 2 + 6;
    const int width = rightMark.left() + leftMark.width() / 2 - left - 6;
    return QRect(left, leftMark.top(), std::max(0, width), 1);
}

// Needs a valid time: QTime returns -1 for each part of an invalid one, which would add up to a
// negative result.
std::int64_t TimeOfDayToMicroseconds(const QTime& time)
{
    const std::int64_t ms = std::int64_t(time.hour()) * 3600000 + std::int64_t(time.minute()) * 60000 +
                            std::int64_t(time.second()) * 1000 + time.msec();
    return ms * 1000;
}

QTime ParseTimeOfDay(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    int h = 0, m = 0, s = 0;
    if (parts.size() != 3 || !ParseField(parts[0], 23, h) || !ParseField(parts[1], 59, m) ||
        !ParseField(parts[2], 59, s))
        throw QmError(QCoreApplication::translate("TrimMath", "'%1' is not a valid time").arg(text));
    return QTime(h, m, s);
}

// Counts hours as a plain number, since QTime cannot hold 24 hours or more. "1:02:03" is 3723
// seconds and returns 3723000000.
std::int64_t ParseTypedTime(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    int h = 0, m = 0, s = 0;
    if (parts.size() != 3 || !ParseField(parts[0], kMaxTypedHours, h) || !ParseField(parts[1], 59, m) ||
        !ParseField(parts[2], 59, s))
        throw QmError(QCoreApplication::translate("TrimMath", "'%1' is not a valid time").arg(text));
    return (std::int64_t(h) * 3600 + std::int64_t(m) * 60 + s) * 1000000;
}

Marks MarksForRange(std::int64_t trimStart, std::int64_t trimEnd, std::int64_t duration, int barWidth)
{
    Marks m;
    m.left = TimeToMark(trimStart, duration, barWidth);
    if (trimStart >= trimEnd) {
        m.right = m.left;
        m.left -= kEmptyRangeGap;
    }
    m.right = TimeToMark(trimEnd, duration, barWidth);
    // For an empty range this leaves the left mark on the trim time and the right one
    // kEmptyRangeGap beyond it, so both stay visible.
    if (trimEnd <= trimStart) {
        m.left = m.right;
        m.right += kEmptyRangeGap;
    }
    return m;
}

Marks ResetMarks(int barWidth) { return {kMarkOrigin, barWidth + kMarkOrigin}; }

std::optional<int> MarkDragTarget(bool leftMark, int markLeft, int pointerX, int dragStartX, int otherMarkLeft,
                                  int barWidth)
{
    // dragStartX is where the mark was grabbed, so the grabbed point stays under the pointer: a
    // mark at 100 grabbed at 5 with the pointer now at 12 goes to 107.
    const int target = markLeft + pointerX - dragStartX;
    if (leftMark ? target >= otherMarkLeft : target <= otherMarkLeft)
        return std::nullopt;
    // Both ends of the bar are refused as well, so a drag stops short of them; nullopt means there
    // is no new place for the mark.
    if (target <= kMarkOrigin || target >= barWidth + kMarkOrigin)
        return std::nullopt;
    return target;
}

TrimChange ApplyTypedStart(TrimRange& r, std::int64_t start, std::int64_t duration, int barWidth)
{
    TrimChange c;
    r.trimStart = start;
    r.m.left = TimeToMark(start, duration, barWidth);
    // With a range of 10 s to 20 s, a typed start of 25 s moves the end to 25 s too. Only that
    // knock-on change is reported, as the caller already knows the start.
    if (r.trimStart >= r.trimEnd) {
        r.trimEnd = r.trimStart;
        c.endSet = true;
        r.m.right = r.m.left;
        r.m.left -= kEmptyRangeGap;
    }
    return c;
}

TrimChange ApplyTypedEnd(TrimRange& r, std::int64_t end, std::int64_t duration, int barWidth)
{
    TrimChange c;
    r.trimEnd = end;
    r.m.right = TimeToMark(end, duration, barWidth);
    if (r.trimEnd <= r.trimStart) {
        r.trimStart = r.trimEnd;
        c.startSet = true;
        r.m.left = r.m.right;
        r.m.right += kEmptyRangeGap;
    }
    return c;
}

TrimChange ApplySetStart(TrimRange& r, std::int64_t position, int barValue, int barWidth)
{
    TrimChange c;
    r.trimStart = position;
    c.startSet = true;
    // The mark comes from the bar value, so it lines up with the slider, while trimStart keeps the
    // exact position.
    r.m.left = BarValueToMark(barValue, barWidth);
    if (r.trimStart >= r.trimEnd) {
        r.trimEnd = position;
        c.endSet = true;
        r.m.right = BarValueToMark(barValue, barWidth);
        r.m.left -= kEmptyRangeGap;
        c.lineCollapsed = true;
    }
    return c;
}

TrimChange ApplySetEnd(TrimRange& r, std::int64_t position, int barValue, int barWidth)
{
    TrimChange c;
    r.trimEnd = position;
    c.endSet = true;
    r.m.right = BarValueToMark(barValue, barWidth);
    if (r.trimEnd <= r.trimStart) {
        r.trimStart = position;
        c.startSet = true;
        r.m.left = BarValueToMark(barValue, barWidth);
        r.m.right += kEmptyRangeGap;
        c.lineCollapsed = true;
    }
    return c;
}

} // namespace trim
