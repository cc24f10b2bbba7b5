// What goes along besides the picture and the chosen sound: further sound
// tracks, subtitles, chapters and tags, each as the format's container can
// carry it, shifted with the trim; and what cannot go, said.
#include "tests/cli/CliSupport.h"

#include <QFile>
#include <QProcess>

#include <functional>

namespace {

using namespace clitest;

// Converts small clips with known tracks, subtitles, chapters and tags, then reads the outputs
// back with ffprobe and ffmpeg. The parameterised test runs one conversion per Case and compares
// it with the row's Expected, including the line that says what was left out. The other tests
// cover merging, listing, refused choices and burned subtitles, the last by comparing decoded
// pictures of a run with and a run without them. The times written in kSrt and kChapters are the
// source of most expected numbers, so a change there must be carried into the rows.
const QString kAll = QStringLiteral("All Profiles");
const QString kMkv = QStringLiteral("MKV Video (H.264)");
const QString kMp4 = QStringLiteral("MP4 Video (H.264)");
const QString kAvi = QStringLiteral("AVI Video (XviD)");

void WriteText(const QString& path, const QByteArray& text)
{
    // The folder must be there already, as open does not create it. A failed assertion leaves only
    // this helper, not the test that called it.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

// "Hello" shows from 1 to 2 s and "World" from 2.5 to 3.5 s. The burn test relies on this: 0.5 s
// lies before any subtitle and 1.5 s within the first.
const QByteArray kSrt = "1\n00:00:01,000 --> 00:00:02,000\nHello\n\n2\n00:00:02,500 --> 00:00:03,500\nWorld\n";
// The time base is a thousandth of a second, so START=1500 is 1.5 s. The title at the top is the
// file's own tag; the two below belong to the chapters.
const QByteArray kChapters = ";FFMETADATA1\ntitle=Two Tracks\n"
                             "[CHAPTER]\nTIMEBASE=1/1000\nSTART=0\nEND=1500\ntitle=First\n"
                             "[CHAPTER]\nTIMEBASE=1/1000\nSTART=1500\nEND=4000\ntitle=Second\n";

// 4 s: pictures, a silent German track (the default) and a 440 Hz English
// one, SRT subtitles at 1 s and 2.5 s, chapters at 0 and 1.5 s, a title.
// With `subtitleCodec` "mov_text" the same as MP4.
QString Source(const QString& work, const QString& container, const QString& subtitleCodec)
{
    // Both files must be written before Clip is called, since its ffmpeg arguments name them as
    // inputs.
    WriteText(work + "/subs.srt", kSrt);
    WriteText(work + "/meta.txt", kChapters);
    // The inputs count from 0 in the order given: pictures, silence, tone, subtitles, metadata;
    // the -map numbers depend on that order. The silence has no end of its own, so -t 4 bounds the
    // clip. The file name carries the container but not the subtitle codec, so one container
    // should go with one codec.
    return qmtest::Clip(
        "streams-two-tracks." + container,
        {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=4", "-f", "lavfi", "-i",
         "anullsrc=r=48000:cl=stereo", "-f", "lavfi", "-i", "sine=frequency=440:sample_rate=48000:duration=4", "-i",
         work + "/subs.srt", "-i", work + "/meta.txt", "-map", "0:v", "-map", "1:a", "-map", "2:a", "-map", "3:s",
         "-map_metadata", "4", "-map_chapters", "4", "-t", "4", "-c:v", "libx264", "-preset", "ultrafast", "-c:a",
         "aac", "-c:s", subtitleCodec, "-metadata:s:a:0", "language=ger", "-metadata:s:a:0", "title=Stumm",
         "-metadata:s:a:1", "language=eng", "-metadata:s:a:1", "title=Tone", "-metadata:s:s:0", "language=eng",
         "-disposition:a:0", "default", "-disposition:a:1", "0"});
}

QString TwoTracksMkv(const QString& work) { return Source(work, "mkv", "srt"); }

// 3 s of pictures and an English tone with bitmap subtitles written by hand
// (the ffmpeg CLI cannot make pictures of text) for 160x120 pictures; with
// `size` the pictures are of that size instead.
QString BitmapSubtitlesMkv(const QString& work, const QString& size = "160x120")
{
    // Must come first, as the clip below reads this file.
    WriteText(work + "/bar.sup", qmtest::PgsBar());
    // -copyts keeps the subtitles' own times instead of moving them to start at zero. The size is
    // part of the name, so the clips of two sizes are different files.
    return qmtest::Clip("streams-bitmap-subtitles-" + size + ".mkv",
                        {"-f", "lavfi", "-i", "testsrc=size=" + size + ":rate=25:duration=3", "-f", "lavfi", "-i",
                         "sine=frequency=440:sample_rate=48000:duration=3", "-copyts", "-i", work + "/bar.sup", "-map",
                         "0:v", "-map", "1:a", "-map", "2:s", "-c:v", "libx264", "-preset", "ultrafast", "-c:a", "aac",
                         "-c:s", "copy", "-metadata:s:a:0", "language=eng", "-t", "3"});
}
// A default argument is not part of a function's type, so BitmapSubtitlesMkv itself does not fit
// Case::source. This wrapper has the one parameter that does.
QString BitmapSubtitlesMkv160(const QString& work) { return BitmapSubtitlesMkv(work); }
QString TwoTracksMp4(const QString& work) { return Source(work, "mp4", "mov_text"); }

QStringList ProbeLines(const QString& path, const QStringList& args)
{
    // Each line of the result is one stream, packet or chapter with its values parted by commas.
    // Empty lines are dropped, so a file without the thing asked for gives an empty list, and
    // value(0) on it an empty string.
    QString out;
    qmtest::Run("ffprobe", QStringList{"-v", "error"} + args + QStringList{"-of", "csv=p=0", path}, &out);
    return out.split('\n', Qt::SkipEmptyParts);
}

// The rows fill these fields by position, so a new field belongs at the end or every row must
// change. An empty subtitleCodec or an empty list of chapter starts demands that the output has
// none, whereas empty chapterTitles only skips the comparison of titles.
struct Expected {
    QStringList languages;    // of the sound tracks, in order ("" for none)
    QList<bool> loud;         // each sound track: the tone (true) or the silence
    QString subtitleCodec;    // empty: no subtitle track
    QList<double> subtitleStarts;
    QList<double> chapterStarts;
    QStringList chapterTitles;
    bool title = false;
    QString leftOut;          // a "left out" line the run prints; empty: none
};

// The source is a function and not a path because the clip is made inside the test, from files
// written to that test's work folder. The name becomes part of the test's name.
struct Case {
    const char* name;
    QString (*source)(const QString&);
    QString format;
    QStringList args;
    QString ext;
    Expected want;
};

// GoogleTest finds this by the type of its argument, so it must stay in the namespace of Case.
// Without it a failing row would be printed as raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class CliStreamsTest : public CliTest, public ::testing::WithParamInterface<Case> {};

TEST_P(CliStreamsTest, OutputCarriesWhatItsContainerCan)
{
    const Case& c = GetParam();
    const QString source = c.source(Work());
    const CliResult r = RunCli(QStringList{"-p", kAll, "-f", c.format, "-o", Out()} + c.args + QStringList{source});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QString out = Out() + "/" + QFileInfo(source).completeBaseName() + c.ext;
    const Expected& w = c.want;

    QStringList languages;
    for (const QString& line : ProbeLines(out, {"-select_streams", "a", "-show_entries", "stream_tags=language"}))
        languages << line.trimmed();
    // ffprobe prints no line for a track without a language tag. When no tags came back, the
    // tracks are counted by index instead and each gets an empty name, so one untagged AVI track
    // gives {""} and a file without sound gives {}.
    if (languages.isEmpty())
        for (int i = 0; i < ProbeLines(out, {"-select_streams", "a", "-show_entries", "stream=index"}).size(); ++i)
            languages << QString();
    EXPECT_EQ(languages, w.languages);
    // Tells the tracks apart by ear, which also works where the container has no language tags. A
    // level between 0.005 and 0.03 fails either way, so a faint mix of the two tracks passes as
    // neither.
    for (int i = 0; i < w.loud.size(); ++i) {
        const double level = qmtest::SoundLevel(out, i);
        if (w.loud[i])
            EXPECT_GT(level, 0.03) << "sound track " << i + 1;
        else
            EXPECT_LT(level, 0.005) << "sound track " << i + 1;
    }

    const QStringList subs = ProbeLines(out, {"-select_streams", "s", "-show_entries", "stream=codec_name"});
    // Without a subtitle track value(0) is empty, so this also checks that none was written when
    // none is expected.
    EXPECT_EQ(subs.value(0), w.subtitleCodec);
    if (!w.subtitleCodec.isEmpty()) {
        QList<double> starts;
        for (const QString& line : ProbeLines(out, {"-select_streams", "s:0", "-show_entries", "packet=pts_time"}))
            starts << line.toDouble();
        // mov_text marks the gaps between subtitles with empty samples.
        if (w.subtitleCodec == "mov_text")
            starts.removeIf([&](double t) {
                // Keeps a packet only if it lies within 0.1 s of an expected start. With starts
                // 1.0 and 2.5, an empty sample at 2.0 is 0.5 s from the nearest and goes. A
                // subtitle that is missing or far off still shows, as the count below then falls
                // short.
                return std::none_of(w.subtitleStarts.begin(), w.subtitleStarts.end(),
                                    [t](double s) { return std::abs(s - t) < 0.1; });
            });
        // Must be fatal, because the loop below uses one index for both lists.
        ASSERT_EQ(starts.size(), w.subtitleStarts.size());
        for (int i = 0; i < starts.size(); ++i)
            EXPECT_NEAR(starts[i], w.subtitleStarts[i], 0.06) << "subtitle " << i + 1;
    }

    QList<double> chapters;
    QStringList titles;
    // A line reads like "1.500000,Second". The time is the part before the first comma and the
    // title everything after it, so a comma inside a title does no harm.
    for (const QString& line : ProbeLines(out, {"-show_entries", "chapter=start_time:chapter_tags=title"})) {
        chapters << line.section(',', 0, 0).toDouble();
        titles << line.section(',', 1);
    }
    // Guards the shared index below, and with no expected starts it demands an output without
    // chapters.
    ASSERT_EQ(chapters.size(), w.chapterStarts.size());
    for (int i = 0; i < chapters.size(); ++i)
        EXPECT_NEAR(chapters[i], w.chapterStarts[i], 0.06) << "chapter " << i + 1;
    if (!w.chapterTitles.isEmpty())
        EXPECT_EQ(titles, w.chapterTitles);

    // Compares two truth values, so a row with title false fails if the tag was carried over all
    // the same.
    EXPECT_EQ(ProbeLines(out, {"-show_entries", "format_tags=title"}).value(0) == "Two Tracks", w.title);
    // The line must appear exactly once, not repeated; a row without one must not mention leaving
    // anything out.
    if (w.leftOut.isEmpty())
        EXPECT_FALSE(r.err.contains("left out")) << r.err.toStdString();
    else
        EXPECT_EQ(r.err.count(w.leftOut), 1) << r.err.toStdString();
}

// The chapters of kChapters as they come through an untrimmed run.
const QList<double> kBoth{0, 1.5};
const QStringList kBothTitles{"First", "Second"};

// The German track is the default one, hence {"ger"} and silence when no --sound is given. In the
// trim row everything moves 1 s earlier: subtitles 1.0 and 2.5 become 0 and 1.5, and the chapter
// at 1.5 becomes 0.5, while the first, already running at the cut, starts at 0. In the last row
// --no-tags takes the language too, hence {""}. The bitmap row's 2.0 is a second packet of the
// track. Names from the lambda must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Conversions, CliStreamsTest,
    ::testing::Values(
        Case{"MkvKeepsEverything", TwoTracksMkv, kMkv, {"--sound", "all"}, ".mkv",
             {{"ger", "eng"}, {false, true}, "subrip", {1.0, 2.5}, kBoth, kBothTitles, true, {}}},
        Case{"MkvDefaultTrackOnly", TwoTracksMkv, kMkv, {}, ".mkv",
             {{"ger"}, {false}, "subrip", {1.0, 2.5}, kBoth, kBothTitles, true,
              "left out 1 of 2 sound tracks (one sound track was chosen)"}},
        Case{"MkvSecondTrackChosen", TwoTracksMkv, kMkv, {"--sound", "2"}, ".mkv",
             {{"eng"}, {true}, "subrip", {1.0, 2.5}, kBoth, kBothTitles, true,
              "left out 1 of 2 sound tracks (one sound track was chosen)"}},
        Case{"Mp4TurnsSrtIntoMovText", TwoTracksMkv, kMp4, {"--sound", "all"}, ".mp4",
             {{"ger", "eng"}, {false, true}, "mov_text", {1.0, 2.5}, kBoth, kBothTitles, true, {}}},
        Case{"MkvTurnsMovTextIntoSrt", TwoTracksMp4, kMkv, {"--sound", "all"}, ".mkv",
             {{"ger", "eng"}, {false, true}, "subrip", {1.0, 2.5}, kBoth, kBothTitles, true, {}}},
        Case{"AviTakesTheSecondTrack", TwoTracksMkv, kAvi, {"--sound", "2"}, ".avi",
             {{""}, {true}, {}, {}, {}, {}, true,
              "left out 1 of 2 sound tracks (the AVI container carries one)"}},
        Case{"AviSaysWhatItLeavesOut", TwoTracksMkv, kAvi, {"--sound", "all"}, ".avi",
             {{""}, {false}, {}, {}, {}, {}, true,
              "left out 1 of 2 sound tracks (the AVI container carries one); 1 subtitle track (the AVI "
              "container carries none); 2 chapters (the AVI container carries none)"}},
        Case{"TrimShiftsSubtitlesAndChapters", TwoTracksMkv, kMkv, {"--sound", "all", "--start", "00:00:01"}, ".mkv",
             {{"ger", "eng"}, {false, true}, "subrip", {0.0, 1.5}, {0, 0.5}, kBothTitles, true, {}}},
        Case{"MkvKeepsBitmapSubtitles", BitmapSubtitlesMkv160, kMkv, {}, ".mkv",
             {{"eng"}, {true}, "hdmv_pgs_subtitle", {1.0, 2.0}, {}, {}, false, {}}},
        Case{"Mp4SaysItLeavesBitmapSubtitlesOut", BitmapSubtitlesMkv160, kMp4, {}, ".mp4",
             {{"eng"}, {true}, {}, {}, {}, {}, false,
              "left out 1 subtitle track (the MP4 container carries no bitmap subtitles)"}},
        Case{"NothingElseWhenAsked", TwoTracksMkv, kMkv,
             {"--subtitles", "none", "--no-chapters", "--no-tags"}, ".mkv",
             {{""}, {false}, {}, {}, {}, {}, false,
              "left out 1 of 2 sound tracks (one sound track was chosen)"}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

using CliStreamsOther = CliTest;

TEST_F(CliStreamsOther, MergeKeepsEachPartsChaptersAtItsPlace)
{
    const QString first = TwoTracksMkv(Work());
    const QString second = qmtest::Clip("streams-plain.mp4",
                                        {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=2", "-f", "lavfi",
                                         "-i", "sine=duration=2", "-c:v", "libx264", "-preset", "ultrafast", "-c:a",
                                         "aac"});
    // The order of the files is the order of the parts, and the result is looked for as
    // Joined.mkv.
    const CliResult r = RunCli({"-p", kAll, "-f", kMkv, "-o", Out(), "--merge", first, second});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    QList<double> starts;
    QStringList titles;
    for (const QString& line :
         ProbeLines(Out() + "/Joined.mkv", {"-show_entries", "chapter=start_time:chapter_tags=title"})) {
        starts << line.section(',', 0, 0).toDouble();
        titles << line.section(',', 1);
    }
    // The part without chapters gets one, named after its file.
    ASSERT_EQ(starts.size(), 3);
    EXPECT_NEAR(starts[0], 0, 0.01);
    EXPECT_NEAR(starts[1], 1.5, 0.01);
    // The second part begins where the 4 s first part ends. The limit is wider than for the others
    // because this start depends on the real length of the first part, which sound frames can
    // stretch a little.
    EXPECT_NEAR(starts[2], 4.0, 0.1);
    EXPECT_EQ(titles, (QStringList{"First", "Second", "streams-plain"}));
}

TEST_F(CliStreamsOther, ListStreamsNumbersTracksAsSoundCountsThem)
{
    const CliResult r = RunCli({"--list-streams", TwoTracksMkv(Work())});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // The whole text is compared, so any change of wording or order shows here. Numbers count from
    // 1 within each kind, and "sound 2" is the track --sound 2 picks in the rows above. The
    // silence was made in stereo and the tone in mono, hence 2 channels and 1 channel.
    EXPECT_EQ(r.out,
              "video 1: h264, 160x120\n"
              "sound 1: aac, 2 channels, 48000 Hz, language ger, title \"Stumm\" (default)\n"
              "sound 2: aac, 1 channel, 48000 Hz, language eng, title \"Tone\"\n"
              "subtitles 1: subrip, text, language eng\n"
              "chapter 1: 00:00:00.000 - 00:00:01.500 \"First\"\n"
              "chapter 2: 00:00:01.500 - 00:00:04.000 \"Second\"\n");

    const CliResult missing = RunCli({"--list-streams", Work() + "/none.mkv"});
    // A file that cannot be read gives 1; 2 is kept for arguments that are wrong in themselves.
    EXPECT_EQ(missing.code, 1);
    EXPECT_TRUE(missing.err.contains("none.mkv")) << missing.err.toStdString();
}

TEST_F(CliStreamsOther, BadStreamChoicesAreRefusedPlainly)
{
    const QString source = TwoTracksMkv(Work());
    // The code shows when a choice is refused. "--sound 0" is wrong for any file and gives 2,
    // while "--sound 3" is well formed and fails only because this source has two tracks, which
    // gives 1.
    struct Bad {
        QStringList args;
        int code;
        const char* says;
    } cases[] = {
        {{"--sound", "3"}, 1, "--sound 3: the file has sound tracks 1 to 2"},
        {{"--sound", "0"}, 2, "--sound takes a sound track number from 1"},
        {{"--sound", "two"}, 2, "--sound takes a sound track number from 1"},
        {{"--subtitles", "maybe"}, 2, "--subtitles takes keep, none or burn:N"},
        {{"--no-chapters=yes"}, 2, "--no-chapters takes no value"},
        {{"--subtitles", "burn:0"}, 2, "--subtitles burn:N takes a subtitle track number from 1"},
        {{"--subtitles", "burn:2"}, 1, "--subtitles burn:2: the file has subtitle tracks 1 to 1"},
    };
    for (const Bad& b : cases) {
        const CliResult r = RunCli(QStringList{"-p", kAll, "-f", kMkv, "-o", Out()} + b.args + QStringList{source});
        EXPECT_EQ(r.code, b.code) << b.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(b.says)) << r.err.toStdString();
    }
    // Stands after the loop, so one check covers all the rows: none of them may have left a file.
    EXPECT_FALSE(QDir(Out()).exists() && !QDir(Out()).isEmpty());
}

// The grey levels of the picture shown at `seconds`.
QByteArray Picture(const QString& path, double seconds)
{
    // With -ss after -i ffmpeg decodes from the start and drops pictures up to the time, which
    // lands exactly but takes longer. Gray is one byte per pixel, so the result holds width x
    // height bytes. A failed or slow run gives an empty array, which callers must check for.
    QProcess p;
    p.start("ffmpeg", {"-v", "error", "-i", path, "-ss", QString::number(seconds), "-frames:v", "1", "-f", "rawvideo",
                       "-pix_fmt", "gray", "-"});
    return p.waitForFinished(60000) && p.exitCode() == 0 ? p.readAllStandardOutput() : QByteArray();
}

// The share of pixels whose grey levels differ plainly (not by coding noise),
// over the rows [from, to) of pictures `height` high.
double Difference(const QByteArray& a, const QByteArray& b, int height, double from, double to)
{
    // The width follows from the byte count, so height must be above 0. Both pictures must have
    // the same size, since b is read at a's positions; the callers assert this first.
    const int width = a.size() / height;
    int changed = 0, n = 0;
    // The shares are cut down to whole rows: for 480 rows, 0.85 to 1 is rows 408 to 479.
    for (int y = int(from * height); y < int(to * height); ++y)
        for (int x = 0; x < width; ++x, ++n)
            changed += std::abs(int(uchar(a[y * width + x])) - int(uchar(b[y * width + x]))) > 40 ? 1 : 0;
    // No share can be negative, so -1 marks a range without pixels.
    return n > 0 ? double(changed) / n : -1;
}

TEST_F(CliStreamsOther, BurnedSubtitlesChangeThePictureOnlyWhereTheyShow)
{
    const QString source = TwoTracksMkv(Work());
    // A name with what the filter chain would otherwise read as its own signs.
    const QString odd = Work() + "/it's [a], b; c:d\\e.mkv";
    ASSERT_TRUE(QFile::copy(source, odd));
    const QString plain = Out() + "/plain", burned = Out() + "/burned";
    // The yardstick: same pictures, same format, no burning. Both outputs pass through the same
    // encoder, so what differs beyond coding noise comes from the subtitles.
    ASSERT_EQ(RunCli({"-p", kAll, "-f", kAvi, "-o", plain, source}).code, 0);
    // AVI carries no subtitle track, so unburned subtitles would be reported as left out. The
    // second sound track may still be reported, which is why the check below looks for the word
    // "subtitle" only.
    const CliResult r = RunCli({"-p", kAll, "-f", kAvi, "-o", burned, "--subtitles", "burn:1", odd});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // Nothing is said to be left out: the subtitles are in the picture.
    EXPECT_FALSE(r.err.contains("subtitle")) << r.err.toStdString();
    const QString name = "/" + QFileInfo(source).completeBaseName() + ".avi";
    // Gives both outputs the same file name, so one name serves for both folders from here on. It
    // also fails if the run did not name its output after the odd source.
    ASSERT_TRUE(QFile::rename(burned + "/" + QFileInfo(odd).completeBaseName() + ".avi", burned + name));
    int height = 0;
    {
        QString out;
        qmtest::Run("ffprobe", {"-v", "error", "-select_streams", "v", "-show_entries", "stream=height", "-of",
                                "csv=p=0", plain + name},
                    &out);
        height = out.trimmed().toInt();
    }
    // Difference divides by this height.
    ASSERT_GT(height, 0);
    // At 0.5 s no subtitle shows yet; at 1.5 s "Hello" does.
    const QByteArray before0 = Picture(plain + name, 0.5), before1 = Picture(plain + name, 1.5);
    const QByteArray after0 = Picture(burned + name, 0.5), after1 = Picture(burned + name, 1.5);
    ASSERT_FALSE(before0.isEmpty());
    ASSERT_EQ(before0.size(), after0.size());
    ASSERT_EQ(before1.size(), after1.size());
    // Before the first subtitle the pictures are the same; while "Hello"
    // shows, its lines at the bottom differ and the top does not.
    EXPECT_LT(Difference(before0, after0, height, 0, 1), 0.0005);
    // Text covers few pixels, so half a percent of the bottom 15% is enough. The rows between 0.6
    // and 0.85 are not checked, which leaves room for where the text is set.
    EXPECT_GT(Difference(before1, after1, height, 0.85, 1), 0.005);
    EXPECT_LT(Difference(before1, after1, height, 0, 0.6), 0.0005);
}

// The bar of the bitmap subtitles is laid over the source picture where and
// while it shows, in source time: a trim from 1 s shows it from the start.
// Over pictures twice the size its subtitles were made for, it keeps its
// place and share of the picture.
TEST_F(CliStreamsOther, BurnedBitmapSubtitlesChangeThePictureOnlyWhereTheyShow)
{
    struct {
        const char* name;
        QString size;
        QStringList args;
        // The bar shows from 1 to 2 s of the source. Untrimmed, 1.5 s has it and 0.5 s does not.
        // Trimmed from 1 s, output time 0.5 is source time 1.5, with the bar, and 1.5 is 2.5,
        // after it has gone.
        double shown, hidden; // output times with and without the bar
    } cases[] = {
        {"whole", "160x120", {}, 1.5, 0.5},
        {"from 1 s", "160x120", {"--start", "00:00:01"}, 0.5, 1.5},
        {"larger pictures", "320x240", {}, 1.5, 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString source = BitmapSubtitlesMkv(Work(), c.size);
        const QString name = "/" + QFileInfo(source).completeBaseName() + ".avi";
        // The first two rows use the same clip and so the same output name. The row's name in the
        // folder keeps their results apart.
        const QString plain = Out() + "/plain-" + c.name, burned = Out() + "/burned-" + c.name;
        ASSERT_EQ(RunCli(QStringList{"-p", kAll, "-f", kAvi, "-o", plain} + c.args + QStringList{source}).code, 0);
        const CliResult r =
            RunCli(QStringList{"-p", kAll, "-f", kAvi, "-o", burned, "--subtitles", "burn:1"} + c.args +
                   QStringList{source});
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        EXPECT_FALSE(r.err.contains("left out")) << r.err.toStdString();
        const QByteArray beforeShown = Picture(plain + name, c.shown), afterShown = Picture(burned + name, c.shown);
        const QByteArray beforeHidden = Picture(plain + name, c.hidden), afterHidden = Picture(burned + name, c.hidden);
        // The format's 4:3 pictures, scaled from 160x120: the bar covers a
        // quarter of the rows from 100/120 to 110/120, and is nowhere else.
        const int height = 480;
        // One byte per pixel makes 640 x 480 = 307200 bytes. This also confirms the height of 480
        // that the row shares below are worked out with, and an empty picture fails here.
        ASSERT_EQ(beforeShown.size(), 640 * height);
        ASSERT_EQ(afterShown.size(), beforeShown.size());
        ASSERT_EQ(afterHidden.size(), beforeHidden.size());
        // On 480 rows the bar runs from 400 to 440. This looks at about 404 to 436, and the two
        // checks below stop near 392 and start near 448, so edges softened by scaling count for
        // neither side. A quarter of the pixels here should differ, well above the limit of 0.1.
        EXPECT_GT(Difference(beforeShown, afterShown, height, 101 / 120.0, 109 / 120.0), 0.1);
        EXPECT_LT(Difference(beforeShown, afterShown, height, 0, 98 / 120.0), 0.0005);
        EXPECT_LT(Difference(beforeShown, afterShown, height, 112 / 120.0, 1), 0.0005);
        // Outside the bar's time the whole picture must match, which shows that the bar both
        // appears and goes at the right moment.
        EXPECT_LT(Difference(beforeHidden, afterHidden, height, 0, 1), 0.0005);
    }
}

} // namespace
