/*
 * Checks the arithmetic behind a trim bar: times in microseconds, bar values from 0 to 1000 and
 * pixel positions of two marks are converted into each other. Typed times, set buttons and
 * dragging then build on those conversions. Times pass through thousandths of the duration on
 * their way to pixels and back, so the expected numbers include that rounding. The edit functions
 * change a TrimRange in place and return flags saying what else moved.
 */
#include "editing/TrimMath.h"

#include "platform/Common.h"

#include <gtest/gtest.h>

using namespace trim;

namespace {
// Marks run from 10 to 466, since bar value 0 sits at pixel 10 and 1000 at kW + 10.
constexpr int kW = 456; // the bar's width at design
constexpr std::int64_t kMinute = 60000000;
} // namespace

TEST(TrimMath, MarksOfANeverTrimmedJob)
{
    for (const std::int64_t d : {kMinute, std::int64_t(7777777), std::int64_t(18000000000LL)}) {
        const Marks m = MarksForRange(0, d, d, kW);
        EXPECT_EQ(m.left, 10) << d;
        EXPECT_EQ(m.right, kW + 10) << d;
        EXPECT_EQ(MarkToTime(m.left, d, kW), 0);
        EXPECT_EQ(MarkToTime(m.right, d, kW), d);
    }
    const Marks reset = ResetMarks(kW);
    EXPECT_EQ(reset.left, 10);
    EXPECT_EQ(reset.right, 466);
}

TEST(TrimMath, EmptyAndReversedRangesSitElevenApart)
{
    // Marks closer than 11 pixels are pushed apart. The reversed row ends at a sixth of the
    // duration: 166 thousandths x 456 / 1000 is 75.7, cut to 75, which puts the left mark at 85
    // and the right one at 96.
    struct Case {
        std::int64_t start, end;
        int left, right;
    };
    const Case cases[] = {
        {0, 0, 10, 21},
        {kMinute / 2, kMinute / 2, 238, 249},
        // Reversed: both marks follow the end time.
        {kMinute / 2, kMinute / 6, 85, 96},
        {kMinute / 6, kMinute / 2, 85, 238},
    };
    for (const Case& c : cases) {
        const Marks m = MarksForRange(c.start, c.end, kMinute, kW);
        EXPECT_EQ(m.left, c.left) << c.start << ".." << c.end;
        EXPECT_EQ(m.right, c.right) << c.start << ".." << c.end;
    }
    // Without a known duration every mark sits at the start.
    const Marks none = MarksForRange(0, -1, 0, kW);
    EXPECT_EQ(none.left, 10);
    EXPECT_EQ(none.right, 21);
}

TEST(TrimMath, MappingFormulas)
{
    EXPECT_EQ(TimeToMark(kMinute / 2, kMinute, kW), 238);
    // Times beyond the duration land beyond the bar.
    EXPECT_EQ(TimeToMark(2 * kMinute, kMinute, kW), 2 * kW + 10);
    EXPECT_EQ(MarkToTime(238, kMinute, kW), kMinute / 2);
    // (left - 10) x 1000 / W with halves to even: 2.5 -> 2, 7.5 -> 8.
    EXPECT_EQ(MarkToTime(11, 1000000, 400), 2000);
    EXPECT_EQ(MarkToTime(13, 1000000, 400), 8000);
    // A bar of no width gives time 0 instead of a division by zero.
    EXPECT_EQ(MarkToTime(100, kMinute, 0), 0);

    EXPECT_EQ(BarValueToMark(0, kW), 10);
    EXPECT_EQ(BarValueToMark(500, kW), 238);
    EXPECT_EQ(BarValueToMark(1000, kW), 466);
    EXPECT_EQ(PositionToBarValue(kMinute / 2, kMinute), 500);
    // The position is cut, not rounded, so the bar reaches 1000 only at the very end.
    EXPECT_EQ(PositionToBarValue(kMinute - 1, kMinute), 999);
    EXPECT_EQ(PositionToBarValue(kMinute / 2, 0), 0);
    EXPECT_EQ(BarValueToTime(250, kMinute), kMinute / 4);
    EXPECT_EQ(BarValueToTime(1, 999), 0);
}

TEST(TrimMath, LongFilesNeedSixtyFourBits)
{
    const std::int64_t fiveHours = 18000000000LL;
    // 1000 x 5,400,000,000 does not fit in 32 bits.
    EXPECT_EQ(TimeToMark(5400000000LL, fiveHours, kW), 146);
    EXPECT_EQ(MarkToTime(146, fiveHours, kW), 5364000000LL); // nearest(298.2) = 298
    EXPECT_EQ(PositionToBarValue(5400000000LL, fiveHours), 300);
    EXPECT_EQ(BarValueToTime(300, fiveHours), 5400000000LL);
    // Absurd values saturate instead of overflowing.
    EXPECT_GT(TimeToMark(INT64_MAX, 1, kW), 1000000);
}

// The line fills the gap from the right edge of one mark to the left edge of the other: 10 + 12 =
// 22, and 466 - 22 = 444. Marks of an empty range are 11 apart but 12 wide, so they overlap and
// the width must stop at 0.
TEST(TrimMath, TrimmedTimeLine)
{
    EXPECT_EQ(TrimmedTimeLine(QRect(10, 30, 12, 12), QRect(466, 30, 12, 12)), QRect(22, 30, 444, 1));
    EXPECT_EQ(TrimmedTimeLine(QRect(100, 30, 12, 12), QRect(150, 30, 12, 12)), QRect(112, 30, 38, 1));
    // Marks of an empty range: nothing between them.
    EXPECT_EQ(TrimmedTimeLine(QRect(10, 30, 12, 12), QRect(21, 30, 12, 12)).width(), 0);
}

// Blanks around a number are accepted, so " 1:05:09" is 3600 + 300 + 9 = 3909 seconds. Values out
// of range, missing parts and extra parts are refused, with the typed text quoted unchanged in the
// message.
TEST(TrimMath, TypedTimes)
{
    const std::pair<QString, std::int64_t> valid[] = {
        {"01:30:00", 5400000000LL}, {"00:00:00", 0},          {"23:59:59", 86399000000LL},
        {" 1:05:09", 3909000000LL}, {"1 :05:09 ", 3909000000LL},
    };
    for (const auto& [text, us] : valid)
        EXPECT_EQ(TimeOfDayToMicroseconds(ParseTimeOfDay(text)), us) << text.toStdString();
    EXPECT_EQ(TimeOfDayToMicroseconds(QTime(0, 0, 1, 500)), 1500000);

    for (const QString text : {"24:00:00", "12:60:00", "12:00:60", "  :  :  ", "1:30", "ab:cd:ef", "", "1:2:3:4",
                               "-1:00:00", "123:00:00"}) {
        try {
            ParseTimeOfDay(text);
            ADD_FAILURE() << "accepted " << text.toStdString();
        } catch (const QmError& e) {
            EXPECT_EQ(e.text, "'" + text + "' is not a valid time");
        }
    }
}

// The trim editor's typed times are durations: hours up to 99.
TEST(TrimMath, TypedDurations)
{
    const std::pair<QString, std::int64_t> valid[] = {
        {"01:30:00", 5400000000LL}, {"24:00:00", 86400000000LL}, {"99:59:59", 359999000000LL}, {" 1:05:09", 3909000000LL}};
    for (const auto& [text, us] : valid)
        EXPECT_EQ(ParseTypedTime(text), us) << text.toStdString();
    for (const QString text : {"100:00:00", "12:60:00", "12:00:60", "  :  :  ", "1:30", "-1:00:00", ""}) {
        try {
            ParseTypedTime(text);
            ADD_FAILURE() << "accepted " << text.toStdString();
        } catch (const QmError& e) {
            EXPECT_EQ(e.text, "'" + text + "' is not a valid time");
        }
    }
}

TEST(TrimMath, TypedStartAfterEndMovesTheEnd)
{
    // The start is typed at 40 seconds, past the end at 20, so the end follows. The right mark
    // goes to 10 + 303 = 313 and the left one gives way to 302, 11 pixels before it.
    TrimRange r{0, kMinute / 3, MarksForRange(0, kMinute / 3, kMinute, kW)};
    const TrimChange c = ApplyTypedStart(r, 2 * kMinute / 3, kMinute, kW);
    EXPECT_EQ(r.trimStart, 40000000);
    EXPECT_EQ(r.trimEnd, 40000000);
    EXPECT_TRUE(c.endSet);
    EXPECT_FALSE(c.startSet); // the typed edit keeps its own text
    EXPECT_EQ(r.m.right, 313);
    EXPECT_EQ(r.m.left, 302);

    // Before the end: only the start and its mark change.
    TrimRange s{0, kMinute, MarksForRange(0, kMinute, kMinute, kW)};
    const TrimChange c2 = ApplyTypedStart(s, kMinute / 2, kMinute, kW);
    EXPECT_FALSE(c2.endSet);
    EXPECT_EQ(s.trimEnd, kMinute);
    EXPECT_EQ(s.m.left, 238);
    EXPECT_EQ(s.m.right, 466);
}

TEST(TrimMath, TypedEndBeforeStartMovesTheStart)
{
    // An end equal to the start already counts as a collapse: startSet is raised although the
    // start's value stays the same. Here the left mark keeps its place and the right one moves 11
    // on.
    TrimRange r{kMinute / 2, kMinute, MarksForRange(kMinute / 2, kMinute, kMinute, kW)};
    const TrimChange c = ApplyTypedEnd(r, kMinute / 2, kMinute, kW);
    EXPECT_TRUE(c.startSet);
    EXPECT_EQ(r.trimStart, kMinute / 2);
    EXPECT_EQ(r.m.left, 238);
    EXPECT_EQ(r.m.right, 249);
}

TEST(TrimMath, SetStartAndEndFromThePosition)
{
    // The position is passed twice, as a time and as a bar value, and the two must agree: half a
    // minute is 500.
    TrimRange r{0, kMinute, ResetMarks(kW)};
    TrimChange c = ApplySetStart(r, kMinute / 2, 500, kW);
    EXPECT_TRUE(c.startSet);
    EXPECT_FALSE(c.endSet);
    EXPECT_FALSE(c.lineCollapsed);
    EXPECT_EQ(r.m.left, 238);

    // Setting the end at or before the start collapses the range at the position.
    c = ApplySetEnd(r, kMinute / 4, 250, kW);
    EXPECT_TRUE(c.startSet && c.endSet && c.lineCollapsed);
    EXPECT_EQ(r.trimStart, kMinute / 4);
    EXPECT_EQ(r.trimEnd, kMinute / 4);
    EXPECT_EQ(r.m.left, 124);
    EXPECT_EQ(r.m.right, 135);

    // The mark that was set stays on the position and the other makes room. Setting the start past
    // the end puts the right mark at 238 and the left at 227.
    c = ApplySetStart(r, kMinute / 2, 500, kW);
    EXPECT_TRUE(c.lineCollapsed);
    EXPECT_EQ(r.trimEnd, kMinute / 2);
    EXPECT_EQ(r.m.right, 238);
    EXPECT_EQ(r.m.left, 227);
}

TEST(TrimMath, MarkDragging)
{
    // The pointer is measured from the mark's own left edge, so the target is markLeft + pointerX
    // - 6: 100 + 56 - 6 = 150. A move onto the other mark, past it or onto the end of the bar
    // gives no target, and such a drag step is ignored rather than clamped.
    struct Case {
        bool leftMark;
        int markLeft, pointerX, otherLeft;
        std::optional<int> target;
    };
    // Drags start with the pointer at x 6 inside the mark.
    const Case cases[] = {
        {true, 100, 56, 200, 150},
        {true, 100, 105, 200, 199},
        {true, 100, 106, 200, std::nullopt}, // onto the right mark
        {true, 100, 300, 200, std::nullopt}, // past it
        {true, 100, -83, 200, 11},           // 1 pixel short of the start
        {true, 100, -84, 200, std::nullopt}, // the very start
        {false, 200, 271, 100, 465},         // 1 pixel short of the end
        {false, 200, 272, 100, std::nullopt},
        {false, 200, -93, 100, 101},
        {false, 200, -94, 100, std::nullopt}, // onto the left mark
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MarkDragTarget(c.leftMark, c.markLeft, c.pointerX, 6, c.otherLeft, kW), c.target)
            << c.leftMark << " " << c.pointerX;
    }
}
