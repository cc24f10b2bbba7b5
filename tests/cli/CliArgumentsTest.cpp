// The command-line converter's own logic: arguments, the catalogue choice,
// the jobs it makes of probed files and the output names.
#include "cli/ConvertCli.h"

#include <gtest/gtest.h>

namespace {

// The converter's own decisions are tested here by direct calls with made-up arguments, catalogues
// and file facts, so no media is read and nothing is converted. ParseCliArguments() turns the
// arguments into options, ResolveCatalogChoice() turns profile and format texts into a pair of
// indexes, MakeCliJob() combines options, pair and file facts into a job, and PlannedOutputs()
// names the results. Input that cannot be used ends in CliUsageError at whichever step finds it.
// ArgCase pairs an argument list with a piece of the error text it must cause.
struct ArgCase {
    const char* name;
    QStringList args;
    const char* error; // nullptr: accepted
};

TEST(CliArguments, AcceptsAndRefuses)
{
    const QString f = QStringLiteral("a.mp4");
    // The error is only a fragment, so the wording around it may change. --help and --list are
    // accepted without an output folder or files. "end before start" uses 00:00:05 twice: an end
    // equal to the start is refused too, since nothing would be left to convert.
    const ArgCase cases[] = {
        {"minimal", {"-o", "out", f}, nullptr},
        {"long forms with =", {"--output=out", "--profile=2", "--format=Portable Player MP4 (320*240)", f}, nullptr},
        {"help alone", {"--help"}, nullptr},
        {"list alone", {"--list"}, nullptr},
        {"no output folder", {f}, "no output folder"},
        {"no files", {"-o", "out"}, "no input files"},
        {"missing value", {f, "-o"}, "-o needs a value"},
        {"unknown option", {"-o", "out", "--fast", f}, "unknown option --fast"},
        {"flag with value", {"--merge=yes", "-o", "out", f}, "--merge takes no value"},
        {"brightness range", {"-o", "out", "--brightness", "101", f}, "-100 to 100"},
        {"contrast not a number", {"-o", "out", "--contrast", "x", f}, "--contrast takes a whole number"},
        {"crop three fields", {"-o", "out", "--crop", "1:2:3", f}, "--crop takes four margins"},
        {"crop negative", {"-o", "out", "--crop", "0:-1:0:0", f}, "--crop takes four margins"},
        {"aspect unknown", {"-o", "out", "--aspect", "21:9", f}, "--aspect takes keep, full"},
        {"bad time", {"-o", "out", "--start", "1:2", f}, "--start takes a time as HH:MM:SS"},
        {"end before start", {"-o", "out", "--start", "00:00:05", "--end", "00:00:05", f}, "--end must come after"},
        {"quiet and verbose", {"-o", "out", "-q", "--verbose", f}, "--quiet and --verbose cannot be given together"},
        {"nice with a value", {"-o", "out", "--nice=19", f}, "--nice takes no value"},
        {"files at once", {"-o", "out", "-j", "4", f}, nullptr},
        {"files at once chosen", {"-o", "out", "--jobs=auto", f}, nullptr},
        {"no files at once", {"-o", "out", "-j", "0", f}, "-j takes a number of files at once from 1 to 64"},
        {"files at once not a number", {"-o", "out", "--jobs", "many", f}, "not \"many\""},
        {"name pattern", {"-o", "out", "--name", "{n} {name}-{width}x{height}", f}, nullptr},
        {"name unknown field", {"-o", "out", "--name={name}{size}", f}, "--name {name}{size}: Unknown field {size}"},
        {"name open brace", {"-o", "out", "--name", "{name", f}, "has no \"}\""},
        {"name and skip-done", {"-o", "out", "--name", "{n}", "--skip-done", f}, "cannot be given with --name"},
    };
    for (const ArgCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.error) {
            EXPECT_NO_THROW(ParseCliArguments(c.args));
            continue;
        }
        try {
            ParseCliArguments(c.args);
            // Reached only when the parser did not throw, which is the failure for a case that
            // names an error.
            ADD_FAILURE() << "accepted";
        } catch (const CliUsageError& e) {
            EXPECT_TRUE(e.text.contains(QLatin1String(c.error))) << e.text.toStdString();
        }
    }
}

TEST(CliArguments, FillsEveryField)
{
    // Two arguments look like options but are not: "-20" is the value of --brightness, and after
    // "--" everything is a file, even "-odd.mp4".
    const CliOptions o = ParseCliArguments({"-o", "out", "-p", "Audio", "-f", "3", "--start", "00:01:02.5", "--end",
                                             "01:00:00", "--crop", "8:0:8:2", "--aspect", "16:9", "--brightness", "-20",
                                             "--contrast", "5", "--saturation", "100", "--nice", "-q", "-j", "3", "x.avi", "--",
                                             "-odd.mp4"});
    EXPECT_EQ(o.outputFolder, "out");
    EXPECT_EQ(o.profile, "Audio");
    EXPECT_EQ(o.format, "3");
    // Times are kept in microseconds: 00:01:02.5 is 62.5 seconds, so 62500000. One hour is
    // 3600000000, which no longer fits a 32-bit int.
    EXPECT_EQ(o.start, 62500000);
    EXPECT_EQ(o.end, 3600000000LL);
    EXPECT_TRUE(o.cropSet);
    // The four margins of "8:0:8:2" are read as left, top, right and bottom.
    EXPECT_EQ(o.cropLeft, 8);
    EXPECT_EQ(o.cropTop, 0);
    EXPECT_EQ(o.cropRight, 8);
    EXPECT_EQ(o.cropBottom, 2);
    EXPECT_EQ(o.aspectRatio, AspectChoice::Ratio16x9);
    EXPECT_EQ(o.brightness, -20);
    EXPECT_EQ(o.contrast, 5);
    EXPECT_EQ(o.saturation, 100);
    EXPECT_EQ(o.files, (QStringList{"x.avi", "-odd.mp4"}));
    EXPECT_FALSE(o.merge);
    EXPECT_TRUE(o.nice);
    EXPECT_EQ(o.jobs, 3);
    EXPECT_EQ(ParseCliArguments({"-o", "out", "x.avi"}).jobs, 0) << "chosen by the formats and cores";
    EXPECT_TRUE(o.quiet);
    EXPECT_FALSE(o.verbose);
}

TEST(CliArguments, ClockTimes)
{
    EXPECT_EQ(ParseClockTime("00:00:00", "--start"), 0);
    EXPECT_EQ(ParseClockTime("00:00:01.000001", "--start"), 1000001);
    // Hours may have more than two digits and are not limited to a day.
    EXPECT_EQ(ParseClockTime("100:59:59", "--start"), (100LL * 3600 + 59 * 60 + 59) * 1000000);
    // Refused are an incomplete time, minutes or seconds past their range, a seventh decimal,
    // which would be finer than a microsecond, a sign, and letters.
    for (const char* bad : {"", "1:00", "00:60:00", "00:00:61", "00:00:01.1234567", "-00:00:01", "aa:bb:cc"})
        EXPECT_THROW(ParseClockTime(bad, "--end"), CliUsageError) << bad;
}

// Three profiles of different length, the last repeating the formats of the others. The same title
// thus has another index in each profile: "MP3 Audio" is 0 under "Audio" and 2 under "All
// Profiles".
QList<Profile> SmallCatalogue()
{
    auto fmt = [](const char* title) {
        Format f;
        f.title = title;
        f.formatExt = ".mp4";
        return f;
    };
    Profile phones{"Smartphones", "smartphone", "phone", {fmt("Phone A"), fmt("Phone B")}};
    Profile audio{"Audio", "audio", "audio", {fmt("MP3 Audio")}};
    Profile all{"All Profiles", "0", "all", {fmt("Phone A"), fmt("Phone B"), fmt("MP3 Audio")}};
    return {phones, audio, all};
}

TEST(CliCatalogue, ChoosesByIndexTitleOrDefault)
{
    const QList<Profile> cat = SmallCatalogue();
    struct Case {
        const char* profile;
        const char* format;
        CatalogChoice defaults;
        int p, f;
    } cases[] = {
        {"", "", {0, 1}, 0, 1},              // the remembered pair
        {"", "", {7, 0}, 0, 0},              // a remembered pair the catalogue lacks
        {"", "", {0, 5}, 0, 0},
        {"2", "", {0, 1}, 2, 0},             // another profile: its first format
        {"0", "", {0, 1}, 0, 1},             // the remembered profile keeps its format
        {"all profiles", "mp3 audio", {0, 0}, 2, 2},
        {" Audio ", "0", {0, 0}, 1, 0},
        {"", "Phone B", {0, 0}, 0, 1},
    };
    // Titles match regardless of case and surrounding blanks, as "all profiles" and " Audio "
    // show. With both texts empty the remembered pair is used, and an index in it that does not
    // exist falls back to 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.profile) + "/" + c.format);
        const CatalogChoice r = ResolveCatalogChoice(cat, c.profile, c.format, c.defaults);
        EXPECT_EQ(r.profile, c.p);
        EXPECT_EQ(r.format, c.f);
    }
    // Unlike a remembered pair, an explicit choice that does not exist is an error. 3 is one past
    // the last profile, "Audio" has only format 0, and "Phone A" is not looked for outside the
    // chosen profile.
    for (auto bad : {std::pair<const char*, const char*>{"3", ""}, {"Tablets", ""}, {"1", "1"}, {"1", "Phone A"},
                     {"-1", ""}})
        EXPECT_THROW(ResolveCatalogChoice(cat, bad.first, bad.second, {0, 0}), CliUsageError) << bad.first;
    // With an empty catalogue not even index 0 exists, so there is nothing to fall back to.
    EXPECT_THROW(ResolveCatalogChoice({}, "", "", {0, 0}), CliUsageError);
}

TEST(CliCatalogue, ListingMarksTheDefault)
{
    const QString text = CatalogListing(SmallCatalogue(), {1, 0});
    EXPECT_TRUE(text.contains("  0  Smartphones\n"));
    EXPECT_TRUE(text.contains("  1  Phone B\n"));
    EXPECT_TRUE(text.contains("  0  MP3 Audio  (default)\n"));
    // "MP3 Audio" is listed twice, but the default is a pair of indexes, not a title, so the copy
    // under "All Profiles" stays unmarked.
    EXPECT_EQ(text.count("(default)"), 1);
    EXPECT_TRUE(text.contains("  2  All Profiles\n"));
}

TEST(CliJobs, TrimAndCropFitTheFile)
{
    CliOptions o;
    // Ten seconds in microseconds, the unit of the trim times.
    const std::int64_t len = 10000000;
    // No trim: the whole file.
    Job j = MakeCliJob("/m/clip.one.mp4", len, true, 640, 480, o, {2, 1});
    // Only the last extension is removed, so a dot inside the name stays.
    EXPECT_EQ(j.destinationTitle, "clip.one");
    EXPECT_EQ(j.sourceTitleExt, "clip.one.mp4");
    EXPECT_EQ(j.timeStart, 0);
    EXPECT_EQ(j.timeEnd, len);
    EXPECT_EQ(j.profileInd, 2);
    EXPECT_EQ(j.formatInd, 1);

    // An end past the file reads to its end.
    o.start = 2000000;
    o.end = 60000000;
    j = MakeCliJob("/m/a.mp4", len, true, 640, 480, o, {0, 0});
    EXPECT_EQ(j.timeStart, 2000000);
    EXPECT_EQ(j.timeEnd, len);
    EXPECT_EQ(j.trimmedLength, 8000000);

    // A start exactly at the length leaves nothing to read and is refused, whereas an end past the
    // file is merely cut back to it.
    o.start = len;
    EXPECT_THROW(MakeCliJob("/m/a.mp4", len, true, 640, 480, o, {0, 0}), CliUsageError);
    // -1 stands for a time that was not given. Resetting both keeps the trim error out of the crop
    // cases.
    o.start = -1;
    o.end = -1;

    o.cropSet = true;
    // 320 on each side adds up to the full width of 640, so no picture would remain. The margins
    // are checked against the file's own size, which the argument parser does not know.
    o.cropLeft = 320;
    o.cropRight = 320;
    EXPECT_THROW(MakeCliJob("/m/a.mp4", len, true, 640, 480, o, {0, 0}), CliUsageError);
    // A file without pictures has nothing to crop.
    j = MakeCliJob("/m/a.wav", len, false, -1, -1, o, {0, 0});
    // The options still hold the margins that were just refused. For a file without video they are
    // dropped instead of raising the error.
    EXPECT_TRUE(j.isSourceAudioFormat);
    EXPECT_EQ(j.cropLeft, 0);
    EXPECT_EQ(j.sourceWidth, -1);
    o.cropLeft = 8;
    o.cropRight = 8;
    o.cropBottom = 4;
    j = MakeCliJob("/m/a.mp4", len, true, 640, 480, o, {0, 0});
    EXPECT_EQ(j.cropLeft, 8);
    EXPECT_EQ(j.cropRight, 8);
    EXPECT_EQ(j.cropBottom, 4);
}

TEST(CliJobs, OutputNames)
{
    CliOptions o;
    // Length and picture size do not matter for names, so the smallest values do. The first two
    // files share the title "clip" but come from different folders.
    const Job a = MakeCliJob("/m/one/clip.mp4", 1, true, 4, 4, o, {0, 0});
    const Job b = MakeCliJob("/m/two/clip.avi", 1, true, 4, 4, o, {0, 0});
    const Job c = MakeCliJob("/m/two/other.avi", 1, true, 4, 4, o, {0, 0});
    Format m4v;
    m4v.formatExt = ".m4v";
    EXPECT_EQ(PlannedOutputs({a, c}, "/out", m4v, false), (QStringList{"/out/clip.m4v", "/out/other.m4v"}));
    // When several files are merged only the joined file is planned, so two inputs called "clip"
    // do not collide. A merge of one file plans that file's own output as well as the joined one.
    EXPECT_EQ(PlannedOutputs({a, b, c}, "/out", m4v, true), (QStringList{"/out/Joined.m4v"}));
    EXPECT_EQ(PlannedOutputs({a}, "/out", m4v, true), (QStringList{"/out/clip.m4v", "/out/Joined.m4v"}));
    // Two inputs of one name would overwrite each other's output.
    EXPECT_THROW(PlannedOutputs({a, b}, "/out", m4v, false), CliUsageError);
}

TEST(CliProgress, Line)
{
    // A value that is not known yet is left out or worded: -1 for the whole run and 0 frames per
    // second vanish, and -1 for the time left reads as estimating. 12000 milliseconds become
    // 00:00:12.
    EXPECT_EQ(ProgressLine(1, 1, "a.mp4", 5, -1, 0, -1), "file 1 of 1  a.mp4    5%  time left estimating...");
    EXPECT_EQ(ProgressLine(2, 3, "b.mp4", 50, 50, 123.4, 12000),
              "file 2 of 3  b.mp4   50%  (all 50%)  123 fps  time left 00:00:12");
    // Files side by side: each with its percent, long names shortened to keep one terminal line.
    EXPECT_EQ(ProgressLine({{2, "b.mp3", 45}, {3, "c.mp3", 12}}, 6, 40, 87, 12000),
              "files 2-3 of 6  b.mp3 45%, c.mp3 12%  (all 40%)  87 fps  time left 00:00:12");
    // Neighbouring numbers are written as a range, "2-3", others with a comma, "1, 4". A long name
    // keeps its first eight and last nine characters, so the extension stays readable.
    EXPECT_EQ(ProgressLine({{1, "a-very-long-name-of-a-holiday-film.mp4", 3}, {4, "d.mp4", 0}}, 4, 1, 0, -1),
              "files 1, 4 of 4  a-very-l...-film.mp4 3%, d.mp4 0%  (all 1%)  time left estimating...");
    // With one file running, the list form must give the same line as the single form, so the
    // display does not change style near the end of a run.
    EXPECT_EQ(ProgressLine({{2, "b.mp4", 50}}, 3, 50, 123.4, 12000), ProgressLine(2, 3, "b.mp4", 50, 50, 123.4, 12000));
}

} // namespace
