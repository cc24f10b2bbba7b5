#pragma once
// The trim editor's arithmetic: where the start and end marks sit under the
// position bar for a time and back, the line between them, typed times, and
// how marks are held while dragged or set. Times are microseconds; all
// divisions truncate toward zero in 64-bit (or wider) integers.

#include <QRect>
#include <QString>
#include <QTime>
#include <cstdint>
#include <optional>

namespace trim {

// A mark's left edge for time 0; W + kMarkOrigin stands for the end of the file.
constexpr int kMarkOrigin = 10;
// The position bar's range (its maximum M is never changed).
constexpr int kBarMax = 1000;
// Distance between the marks of an empty range.
constexpr int kEmptyRangeGap = 11;
// The marks are 12 x 12 pictures.
constexpr int kMarkSize = 12;

// time to mark: ((M x t) div D) x W div 1000 + 10. A file without a known
// duration (D <= 0) puts every mark at the start of the bar.
int TimeToMark(std::int64_t time, std::int64_t duration, int barWidth);
// mark to time: (D x nearest((left - 10) x 1000 / W)) div M.
std::int64_t MarkToTime(int markLeft, std::int64_t duration, int barWidth);
// bar value to mark (the "Set start" / "Set end" buttons): (W x value) div 1000 + 10.
int BarValueToMark(int barValue, int barWidth);
// position to bar value: (M x position) div D; 0 without a known duration.
int PositionToBarValue(std::int64_t position, std::int64_t duration);
// The seek of the bar: value x D div M.
std::int64_t BarValueToTime(int barValue, std::int64_t duration);

// The line stretched between the marks (1 pixel high, never of negative width).
QRect TrimmedTimeLine(const QRect& leftMark, const QRect& rightMark);

// ((h x 3600000) + (m x 60000) + (s x 1000) + ms) x 1000, in 64 bits.
std::int64_t TimeOfDayToMicroseconds(const QTime& time);
// A typed "hh:mm:ss" (hours 0 to 23; blanks around the fields allowed) as a
// time of day; throws QmError "'<text>' is not a valid time" otherwise.
QTime ParseTimeOfDay(const QString& text);
// A typed "hh:mm:ss" duration (hours 0 to 99, minutes and seconds 0 to 59;
// blanks around the fields allowed) in microseconds; throws QmError
// "'<text>' is not a valid time" otherwise.
std::int64_t ParseTypedTime(const QString& text);
// The largest hours a typed time may have.
constexpr int kMaxTypedHours = 99;

struct Marks {
    int left = kMarkOrigin;
    int right = kMarkOrigin;
};

// The marks placed when the window shows a job's range; an empty or reversed
// range leaves them kEmptyRangeGap apart, the left one at the end's place.
Marks MarksForRange(std::int64_t trimStart, std::int64_t trimEnd, std::int64_t duration, int barWidth);
// Reset: the marks at the very ends of the bar.
Marks ResetMarks(int barWidth);

// Where a dragged mark goes, or nothing when the move is refused: it may not
// reach or pass the other mark, nor come within 1 pixel of either end.
std::optional<int> MarkDragTarget(bool leftMark, int markLeft, int pointerX, int dragStartX, int otherMarkLeft,
                                  int barWidth);

// The range being edited with its marks.
struct TrimRange {
    std::int64_t trimStart = 0;
    std::int64_t trimEnd = 0;
    Marks m;
};
// What a change did beyond its own value: which of the two times was set
// through the editor's setter (so its edit shows it formatted), and whether
// the line between the marks is to be collapsed to width 0.
struct TrimChange {
    bool startSet = false;
    bool endSet = false;
    bool lineCollapsed = false;
};

// A typed start / end (already in microseconds). The typed value's own edit is
// not reformatted; the other time follows when the range would be empty or reversed.
TrimChange ApplyTypedStart(TrimRange& r, std::int64_t start, std::int64_t duration, int barWidth);
TrimChange ApplyTypedEnd(TrimRange& r, std::int64_t end, std::int64_t duration, int barWidth);
// "Set start" / "Set end": the playing position and the bar's value.
TrimChange ApplySetStart(TrimRange& r, std::int64_t position, int barValue, int barWidth);
TrimChange ApplySetEnd(TrimRange& r, std::int64_t position, int barValue, int barWidth);

} // namespace trim
