// Output names by pattern: the fields filled in, unsafe results made safe,
// bad patterns refused, and names that meet within a run numbered.
#include "model/OutputNames.h"

#include <gtest/gtest.h>

namespace {

// The profile title holds a "/" on purpose, to show that text coming from a field cannot create a
// folder.
OutputNameValues Clip()
{
    OutputNameValues v;
    v.name = QStringLiteral("Holiday");
    v.profile = QStringLiteral("Apple iPod/iPhone");
    v.format = QStringLiteral("H.264 MP4");
    v.width = 640;
    v.height = 360;
    v.date = QDate(2024, 3, 9);
    v.number = 7;
    return v;
}

// A size of 0 by 0 stands for an output without a picture, for which the size fields come out
// empty.
OutputNameValues SoundOnly()
{
    OutputNameValues v = Clip();
    v.width = v.height = 0;
    return v;
}

// The sound format carries a width and height as well, so a name without a size proves that
// isAudioFormat decides and not a missing size.
Profile TwoFormats()
{
    Format video;
    video.title = QStringLiteral("MP4");
    video.formatExt = QStringLiteral(".mp4");
    video.isAudioFormat = 0;
    video.width = 320;
    video.height = 240;
    Format sound;
    sound.title = QStringLiteral("MP3");
    sound.formatExt = QStringLiteral(".mp3");
    sound.isAudioFormat = 1;
    sound.width = 320;
    sound.height = 240;
    return Profile{QStringLiteral("Phone"), QStringLiteral("1"), QString(), {video, sound}};
}

// The source size differs from the formats' 320x240, so a name that shows 320x240 took its size
// from the format.
Job JobNamed(const QString& title, int format = 0)
{
    Job j;
    j.destinationTitle = title;
    j.sourceWidth = 1280;
    j.sourceHeight = 720;
    j.formatInd = format;
    return j;
}

QStringList Titles(const QList<Job>& jobs)
{
    QStringList t;
    for (const Job& j : jobs)
        t << j.destinationTitle;
    return t;
}

} // namespace

TEST(OutputNamesTest, PatternsGiveTheirNames)
{
    // Slashes and control characters become "_", while dots and spaces are dropped only at the
    // start. So "a/../b{name}" keeps its inner dots as "a_.._bHoliday", but " . {name}" becomes
    // plain "Holiday".
    struct Case {
        const char* pattern;
        OutputNameValues values;
        QString expected;
    } cases[] = {
        {"{name}", Clip(), "Holiday"},
        {"", Clip(), "Holiday"},
        {"{name}-{format}", Clip(), "Holiday-H.264 MP4"},
        {"{profile} {n}", Clip(), "Apple iPod_iPhone 7"}, // a title's "/" is no folder
        {"{name} {width}x{height}", Clip(), "Holiday 640x360"},
        {"{name} {width}x{height}", SoundOnly(), "Holiday"}, // no lone "x" for sound
        {"{width}x{height}", SoundOnly(), "Holiday"},       // nothing left: the name
        {"{date}_{name}", Clip(), "2024-03-09_Holiday"},
        {"{n}{n}", Clip(), "77"},
        {"plain}", Clip(), "plain}"},
        {"..{name}", Clip(), "Holiday"},           // no hidden file, no way up
        {" . {name}", Clip(), "Holiday"},
        {"a/../b{name}", Clip(), "a_.._bHoliday"},
        {"tab\there\x01", Clip(), "tab_here_"},
        {"{nope}", Clip(), "Holiday"}, // a refused pattern names as the default
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(PatternedTitle(QString::fromUtf8(c.pattern), c.values), c.expected);
    }
    // Last resort: the pattern gives nothing without a width, and the name it would fall back to
    // consists only of dots, so the fixed word "output" is used.
    OutputNameValues nameless = SoundOnly();
    nameless.name = QStringLiteral("...");
    EXPECT_EQ(PatternedTitle(QStringLiteral("{width}"), nameless), QStringLiteral("output"));
}

TEST(OutputNamesTest, UnknownFieldsAndOpenBracesAreRefused)
{
    // A "}" without an opening brace is ordinary text, and an empty pattern is accepted.
    for (const char* good : {"", "{name}", "{name}-{profile}-{format}-{width}x{height}-{date}-{n}", "a}b", "x"}) {
        SCOPED_TRACE(good);
        EXPECT_TRUE(OutputNamePatternProblem(QString::fromUtf8(good)).isEmpty());
    }
    // said is only a part of the message, so its wording around that part may change. Field names
    // are case-sensitive: {Name} is refused where {name} is known.
    struct Bad {
        const char* pattern;
        const char* said;
    } bad[] = {
        {"{size}", "Unknown field {size}."},
        {"{name}{Name}", "Unknown field {Name}."},
        {"{}", "Unknown field {}."},
        {"{name", "has no \"}\""},
        {"{name}-{", "has no \"}\""},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.pattern);
        const QString problem = OutputNamePatternProblem(QString::fromUtf8(b.pattern));
        EXPECT_TRUE(problem.contains(QString::fromUtf8(b.said))) << problem.toStdString();
    }
}

TEST(OutputNamesTest, NamesThatMeetWithinARunTakeTheNextFreeName)
{
    const QList<Profile> profiles{TwoFormats()};
    // Jobs 0, 1 and 3 share a format and so want the same name. Job 2 is the sound output, and job
    // 4 lies in a subfolder, whose part of the title must survive the renaming.
    QList<Job> jobs{JobNamed("a"), JobNamed("b"), JobNamed("c", 1), JobNamed("d"), JobNamed("sub/e")};
    NameRunOutputs(jobs, profiles, QStringLiteral("{profile} {width}x{height}"), QDate(2024, 1, 2));
    // The sound output has another extension; a mirrored folder keeps its own names.
    EXPECT_EQ(Titles(jobs), (QStringList{"Phone 320x240", "Phone 320x240 (2)", "Phone", "Phone 320x240 (3)",
                                         "sub/Phone 320x240"}));

    // {n} counts the jobs of the run from 1, so these three equal titles already differ and no
    // "(2)" is added.
    QList<Job> numbered{JobNamed("x"), JobNamed("x"), JobNamed("x")};
    NameRunOutputs(numbered, profiles, QStringLiteral("{name}-{n}-{date}"), QDate(2024, 1, 2));
    EXPECT_EQ(Titles(numbered), (QStringList{"x-1-2024-01-02", "x-2-2024-01-02", "x-3-2024-01-02"}));

    // The default leaves every title as the user gave it, even one shared or unsafe.
    for (const QString& pattern : {QString(), kDefaultOutputNamePattern}) {
        // Under another pattern ".hidden" would lose its dot and the second "x" would gain a
        // number; here both must stay untouched.
        QList<Job> same{JobNamed("x"), JobNamed("x"), JobNamed(".hidden")};
        NameRunOutputs(same, profiles, pattern, QDate(2024, 1, 2));
        EXPECT_EQ(Titles(same), (QStringList{"x", "x", ".hidden"}));
    }
}
