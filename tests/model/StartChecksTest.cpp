// What the user can get wrong before a run, and the shortening that lets a
// name of any length be shown.
#include "model/StartChecks.h"
#include "platform/Common.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

// The ellipsis counts towards the bound: of 9 units, 8 are left for text, four from each end.
TEST(ShortenedTextTest, MiddleEllipsisKeepsBothEndsWithinTheBound)
{
    const QString pair = QString::fromUtf8("\xF0\x9F\x8E\xAC"); // one character, two UTF-16 units
    struct Case {
        const char* name;
        QString text;
        // Counted in UTF-16 units, as QString::size() does, so the character above takes two.
        int max;
        QString expected;
    } cases[] = {
        {"short stays", "clip.mp4", 20, "clip.mp4"},
        {"exactly the bound stays", "abcdefghij", 10, "abcdefghij"},
        {"long loses its middle", "abcdefghijklmnopqrstuvwxyz", 9, QString("abcd") + QChar(0x2026) + "wxyz"},
        {"a pair is never split", QString("abc") + pair + "defghijkl" + pair + "xyz", 8,
         QString("abc") + QChar(0x2026) + "xyz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString got = ElideMiddle(c.text, c.max);
        EXPECT_EQ(got, c.expected);
        // May be below the bound: in the last case 7 units remain beside the ellipsis, but a
        // fourth one at either end would be half a pair, so the result has 7 units instead of 8.
        EXPECT_LE(got.size(), c.max);
    }
}

TEST(ShortenedTextTest, MessagesOfHugeNamesAreBoundedLineByLine)
{
    // About a million characters, without a single line break.
    const QString huge(1 << 20, QLatin1Char('n'));
    const QString one = BoundedMessageText("File " + huge + ".mp4 is not a valid media file.");
    // The name is cut from its middle, so the words on both sides of it survive, as the next two
    // checks show.
    EXPECT_LE(one.size(), kMessageLineChars);
    EXPECT_TRUE(one.startsWith("File nnn"));
    EXPECT_TRUE(one.endsWith("not a valid media file."));
    // A name made of line breaks cannot make the box tall either.
    const QString lines = BoundedMessageText(QString(1 << 20, QLatin1Char('\n')));
    // A bound per line does not help here, since each line is empty; the limit on the whole
    // message has to hold.
    EXPECT_LE(lines.size(), kMessageChars);
    // Two short lines are left as they are.
    EXPECT_EQ(BoundedMessageText("Cannot set output file\r\nPlease choose"), "Cannot set output file\r\nPlease choose");
}

TEST(StartChecksTest, OutputNamesStayInTheOutputFolder)
{
    const struct {
        const char* title;
        // True for a slash anywhere or two dots at the front. Dots further in, a single leading
        // dot and an empty title pass.
        bool refused;
    } cases[] = {
        {"../ScreenShots/renamed", true}, {"../escaped/name", true}, {"a/b", true}, {"..hidden", true},
        {"/abs", true}, {"clip..final", false}, {".hidden", false}, {"", false}, {"my clip (2)", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(!OutputNameProblem(c.title).isEmpty(), c.refused) << c.title;
}

TEST(StartChecksTest, AJobTellsWhatToMend)
{
    QTemporaryDir tmp;
    const QString present = tmp.filePath("here.mp4");
    QFile f(present);
    // Stops the test at once, as the cases built on this file would otherwise fail for the wrong
    // reason.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // One byte will do: the first case expects no complaint, so the check does not ask for
    // playable media.
    f.write("x");
    f.close();
    // Builds a job with nothing to mend apart from its source, 5 s long in microseconds. Each case
    // then spoils one thing, so the message can be traced to it.
    auto job = [&](const QString& source) {
        Job j;
        j.source = source;
        j.sourceTitleExt = source.section('/', -1);
        j.destinationTitle = "out";
        j.probedLength = 5'000'000;
        j.timeEnd = 5'000'000;
        return j;
    };
    Job gone = job(tmp.filePath("gone.mp4"));
    // The path exists, so this must be told apart from a missing source.
    Job folder = job(tmp.path());
    Job badName = job(present);
    badName.destinationTitle = "../x";
    Job late = job(present);
    late.timeStart = 9'000'000;
    Job lateEstimated = late;
    // The same late start, but a length that is only estimated cannot prove that 9 s is past the
    // end, so the job is let through.
    lateEstimated.lengthEstimated = true;
    const struct {
        const char* name;
        Job j;
        // Only a part of the message need be given, as it is searched for within the whole.
        const char* says; // empty: nothing to mend
    } cases[] = {
        {"fine", job(present), ""},
        {"source gone", gone, "gone.mp4: the source file no such file; put it back or remove it from the list"},
        {"source a folder", folder, "is a folder"},
        {"bad name", badName, "Rename it (F2)."},
        {"start past the end", late, "its start (00:00:09) is at or past the end of the file (00:00:05)"},
        {"an estimated length tells nothing", lateEstimated, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString problem = JobStartProblem(c.j);
        // The empty case needs its own branch: any string contains the empty one, so the search
        // below would pass whatever the problem said.
        if (QString(c.says).isEmpty())
            EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
        else
            EXPECT_TRUE(problem.contains(c.says)) << problem.toStdString();
    }
}
