/*
 * Checks how a job and a format turn into engine options: one filter chain for crop, colour, scale
 * and bars, plus codec names, tags, frame rates and trims. The plain tests call BuildJobOptions or
 * its small helpers and compare exact strings, because filter order and rounding are part of the
 * result. The fixture tests go through a Workspace. There SetJobs has to come first, since Build
 * and SetOwnTask write into the option list it creates. Failures fall into two kinds: a
 * CropFilterError is reported and makes the build return false, while another QmError reaches the
 * caller.
 */
#include "model/TaskBuilder.h"

#include "model/Catalog.h"
#include "model/JobList.h"
#include "model/Workspace.h"

#include <QList>
#include <QPair>

#include <gtest/gtest.h>

namespace {

// The frame rate is in thousandths, so 25000 means 25 frames a second. The default 320 x 240 is a
// 4:3 target, and the expected bars in many tests depend on that shape. Width and height are
// parameters so that a test can ask for another shape or an impossible size.
Format VideoFormat(FormatNumber width = 320, FormatNumber height = 240)
{
    Format f;
    f.formatExt = ".mp4";
    f.isAudioFormat = 0;
    f.title = "MP4 H.264 Video";
    f.videoCodecName = "libx264";
    f.width = width;
    f.height = height;
    f.frameRate = 25000;
    f.videoBitRate = 768000;
    f.audioCodecName = "aac";
    f.sampleRate = 44100;
    f.audioBitRate = 128000;
    f.channel = 2;
    return f;
}

// Starts from the video format on purpose: the video codec, size and rates stay filled in, so a
// test can tell that the audio flag, not missing numbers, is what stops the video mapping.
Format AudioFormat()
{
    Format f = VideoFormat();
    f.formatExt = ".mp3";
    f.isAudioFormat = 1;
    f.audioCodecName = "libmp3lame";
    return f;
}

// Times are in microseconds, so the job ends at one minute. Margins, aspect and colour settings
// are left at their defaults, and a test changes only what it is about.
Job MakeJob(int w, int h)
{
    Job j;
    j.source = "/videos/clip.avi";
    j.destinationTitle = "clip";
    j.sourceWidth = w;
    j.sourceHeight = h;
    j.timeEnd = 60000000;
    return j;
}

} // namespace

// Traces one job through the whole chain. Margins of 8 on each side leave 704 of 720 columns, and
// the 16:9 choice makes the picture 320 x 180 inside the 320 x 240 target, which leaves (240 -
// 180) / 2 = 30 rows above and below. Colour comes before the crop, and here the scale comes
// before the bars.
TEST(TaskBuilder, CropAspectAndBrightnessJob)
{
    Job j = MakeJob(720, 576);
    j.cropLeft = 8;
    j.cropRight = 8;
    j.aspectRatio = AspectChoice::Ratio16x9;
    j.brightness = 10;
    const JobOptions o = BuildJobOptions(j, VideoFormat());
    EXPECT_EQ(o.input.fileName, "/videos/clip.avi");
    EXPECT_EQ(o.output.fileExt, ".mp4");
    EXPECT_EQ(o.output.audioCodec, "aac");
    EXPECT_EQ(o.output.audioChannels, 2);
    EXPECT_EQ(o.output.audioSampleRate, 44100);
    EXPECT_EQ(o.output.audioBitrate, 128000);
    EXPECT_EQ(o.output.videoCodec, "libx264");
    EXPECT_EQ(o.output.videoBitrate, 768000);
    EXPECT_EQ(o.output.frameRate, (qm::FrameRate{25, 1}));
    EXPECT_EQ(o.output.videoPreset, "libx264-default");
    // Square output pixels: the 16:9 picture shows in a 4:3 frame with bars.
    EXPECT_EQ(o.output.frameAspect, qm::DisplayAspect::squarePixels());
    EXPECT_EQ(o.output.videoTag, "");
    EXPECT_FALSE(o.output.disableVideo);
    EXPECT_FALSE(o.output.frameSize);
    EXPECT_EQ(o.output.videoFilters, "nativeeq=10:0,crop=704:576:8:0,scale=320:180,pad=320:240:0:30:black");
    // Registration-dependent fields stay at the engine's defaults.
    EXPECT_EQ(o.input.timeStart, qm::kNoTime);
    EXPECT_EQ(o.output.timeLength, qm::kNoTime);
    EXPECT_EQ(o.output.fileName, "");
    EXPECT_FALSE(o.output.join);
}

TEST(TaskBuilder, FilterChains)
{
    // Margins are listed left, top, right, bottom, unlike the arguments of BuildCropFilter, which
    // go left, right, top, bottom. The aspect is a number: 1 is full screen, 2 is 4:3, 3 is 16:9,
    // and 0 keeps the picture's own shape.
    struct Case {
        const char* name;
        int sw, sh, cl, ct, cr, cb, aspect, bright, contrast, sat;
        int tw, th;
        QString chain;
    };
    // In the first row 480 lines at 640:360 need 853.33 columns. The missing 213.33 split into
    // 106.67 a side, rounded to 107, so the padded width is 640 + 2 x 107 = 854. With the
    // picture's own shape the bars go in at source size and the scale follows; with the 16:9
    // choice the picture is scaled first and padded afterwards.
    const Case cases[] = {
        {"wider target: bars left and right", 640, 480, 0, 0, 0, 0, 0, 0, 0, 0, 640, 360,
         "pad=854:480:107:0:black,scale=640:360"},
        {"same aspect: scale only", 640, 480, 0, 0, 0, 0, 0, 0, 0, 0, 320, 240, "scale=320:240"},
        {"contrast alone", 640, 480, 0, 0, 0, 0, 0, 0, 5, 0, 320, 240, "nativeeq=0:5,scale=320:240"},
        {"saturation alone", 640, 480, 0, 0, 0, 0, 0, 0, 0, -20, 320, 240, "nativehue=0:-20,scale=320:240"},
        {"all three adjustments", 640, 480, 0, 0, 0, 0, 0, -3, 7, 12, 320, 240,
         "nativeeq=-3:7,nativehue=0:12,scale=320:240"},
        // 640x472 in 4:3 is relatively wider: 4 px bars above and below.
        {"bottom margin only", 640, 480, 0, 0, 0, 8, 0, 0, 0, 0, 320, 240,
         "crop=640:472:0:0,pad=640:480:0:4:black,scale=320:240"},
        // -1 makes no crop filter but still widens W to 641: bars of 0.375 round to 0.
        {"negative margin", 640, 480, 0, 0, -1, 0, 0, 0, 0, 0, 320, 240, "scale=320:240"},
        {"full screen matches the target", 720, 576, 8, 0, 8, 0, 1, 0, 0, 0, 320, 240,
         "crop=704:576:8:0,scale=320:240"},
        // 4:3 display of 1280 wide is 960 high: already the target shape.
        {"4:3 aspect on a 16:9 source", 1280, 720, 0, 0, 0, 0, 2, 0, 0, 0, 320, 240, "scale=320:240"},
        // A 16:9 picture 320 wide is 180 high: 30 rows of bars above and below.
        {"16:9 aspect into 4:3", 640, 480, 0, 0, 0, 0, 3, 0, 0, 0, 320, 240,
         "scale=320:180,pad=320:240:0:30:black"},
        // Unknown aspect codes keep the picture's own shape.
        {"unknown aspect code", 640, 480, 0, 0, 0, 0, 7, 0, 0, 0, 320, 240, "scale=320:240"},
    };
    // The trace names the row in a failure message, as all rows share one assertion. The aspect
    // goes through AspectChoiceFromNumber, so the unknown code 7 is tested along with the chain.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Job j = MakeJob(c.sw, c.sh);
        j.cropLeft = c.cl;
        j.cropTop = c.ct;
        j.cropRight = c.cr;
        j.cropBottom = c.cb;
        j.aspectRatio = AspectChoiceFromNumber(c.aspect);
        j.brightness = c.bright;
        j.contrast = c.contrast;
        j.saturation = c.sat;
        EXPECT_EQ(BuildJobOptions(j, VideoFormat(c.tw, c.th)).output.videoFilters, c.chain);
    }
}

// Every choice is written with square pixels: the bars give the picture its shape.
TEST(TaskBuilder, AspectTexts)
{
    const std::pair<AspectChoice, QString> cases[] = {{AspectChoice::Original, "-1"},
                                                      {AspectChoice::FullScreen, "-1"},
                                                      {AspectChoice::Ratio4x3, "-1"},
                                                      {AspectChoice::Ratio16x9, "-1"}};
    for (const auto& [aspect, text] : cases) {
        Job j = MakeJob(640, 480);
        j.aspectRatio = aspect;
        EXPECT_EQ(BuildJobOptions(j, VideoFormat()).output.frameAspect.text(), text.toStdString()) << AspectChoiceNumber(aspect);
    }
}

TEST(TaskBuilder, FrameRateHalvesToEven)
{
    // Input is thousandths of a frame per second, and halves go to the even neighbour: 12500 is
    // 12.5 and gives 12, 13500 is 13.5 and gives 14, 500 gives 0 and 1500 gives 2. Blanks around
    // the number are ignored.
    const std::pair<QString, QString> cases[] = {
        {"25000", "25"}, {"12500", "12"}, {"13500", "14"}, {"15000", "15"},
        {" 30000 ", "30"}, {"500", "0"}, {"1500", "2"},
        // Near an NTSC rate but not one: rounded like any other.
        {"29971", "30"}, {"29969", "30"}, {"59939", "60"}, {"23975", "24"}, {"2997", "3"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(OutputFrameRate(in).text(), out.toStdString()) << in.toStdString();
    // The text must be a whole number of thousandths, so a decimal point is refused rather than
    // read as a rate.
    EXPECT_THROW(OutputFrameRate("29.97"), QmError);
}

TEST(TaskBuilder, NtscFrameRatesAreExact)
{
    // Exactly these three numbers become fractions over 1001; 29970 stands for 30000/1001, about
    // 29.97. A neighbour such as 29971 is rounded to a whole rate, as the test above shows, so the
    // match must not be widened to a range.
    const std::pair<QString, QString> cases[] = {
        {"23976", "24000/1001"}, {"29970", "30000/1001"}, {"59940", "60000/1001"}, {" 29970 ", "30000/1001"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(OutputFrameRate(in).text(), out.toStdString()) << in.toStdString();
    // The same rate taken through the whole mapping, to show that the fraction reaches the output
    // options without being rounded on the way.
    Format f = VideoFormat();
    f.frameRate = 29970;
    EXPECT_EQ(BuildJobOptions(MakeJob(640, 480), f).output.frameRate, (qm::FrameRate{30000, 1001}));
}

TEST(TaskBuilder, CodecRenamesAndTags)
{
    struct Case {
        QString title, codec;
        QString outCodec, tag, preset;
    };
    // The title sets the DIVX tag whatever its letter case. The codec libxvid is renamed to mpeg4
    // and its XVID tag wins over the title's. The codec name itself is compared exactly, so
    // LIBX264 passes through but gets no preset.
    const Case cases[] = {
        {"AVI DivX Video", "mpeg4", "mpeg4", "DIVX", ""},
        {"AVI DIVX", "libxvid", "mpeg4", "XVID", ""},   // XVID replaces DIVX
        {"AVI Xvid", "libxvid", "mpeg4", "XVID", ""},
        {"divx h264", "libx264", "libx264", "DIVX", "libx264-default"},
        {"MP4", "LIBX264", "LIBX264", "", ""},           // preset only on the exact name
        {"MP4", "libx265", "libx265", "", ""},
    };
    for (const Case& c : cases) {
        Format f = VideoFormat();
        f.title = c.title;
        f.videoCodecName = c.codec;
        const OutputOptions o = BuildJobOptions(MakeJob(640, 480), f).output;
        EXPECT_EQ(o.videoCodec, c.outCodec) << c.title.toStdString();
        EXPECT_EQ(o.videoTag, c.tag) << c.title.toStdString();
        EXPECT_EQ(o.videoPreset, c.preset) << c.title.toStdString();
    }
}

TEST(TaskBuilder, ExtraParamPassesThrough)
{
    Format f = VideoFormat();
    f.extraParam = "-profile:v baseline";
    EXPECT_EQ(BuildJobOptions(MakeJob(640, 480), f).output.extOptions, "-profile:v baseline");
}

// The job asks for a crop, an aspect and colour changes, and none of them may leave a trace in the
// output. Audio settings must still be filled in, so the mapping has to set them before it stops
// at the audio flag or apart from it.
TEST(TaskBuilder, AudioFormatEndsTheMapping)
{
    Job j = MakeJob(720, 576);
    j.cropLeft = 8;
    j.aspectRatio = AspectChoice::Ratio16x9;
    j.brightness = 40;
    j.saturation = 10;
    Format f = AudioFormat();
    // Video numbers of an audio format are never read.
    f.width = std::nullopt;
    f.frameRate = std::nullopt;
    const OutputOptions o = BuildJobOptions(j, f).output;
    EXPECT_TRUE(o.disableVideo);
    EXPECT_EQ(o.videoFilters, "");
    EXPECT_EQ(o.videoCodec, "");
    EXPECT_FALSE(o.frameRate);
    EXPECT_EQ(o.frameAspect, qm::DisplayAspect());
    EXPECT_EQ(o.videoBitrate, -1);
    EXPECT_EQ(o.audioCodec, "libmp3lame");
    EXPECT_EQ(o.audioChannels, 2);
}

// A number that is not a whole number is refused with the line; one the line
// leaves empty fails the conversion that needs it.
TEST(TaskBuilder, NumberTextsThatAreNotWholeNumbersFail)
{
    // The attribute name finds the number in the written line, and the member pointer reaches the
    // same number in the struct, so the two must name the same field in each row.
    struct Case {
        const char* attribute;
        FormatNumber Format::*member;
        QString value;
    };
    const Case cases[] = {
        {"channel", &Format::channel, ""},
        {"sample_rate", &Format::sampleRate, "44.1k"},
        {"audio_bitrate", &Format::audioBitRate, "128 000"},
        {"audio_format", &Format::isAudioFormat, "no"},
        {"frame_rate", &Format::frameRate, "25.0"},
        {"video_bitrate", &Format::videoBitRate, "768k"},
        {"width", &Format::width, "wide"},
        {"height", &Format::height, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attribute);
        Format f = VideoFormat();
        // The bad text is planted by writing a good format as a line and swapping one attribute.
        // The leading blank keeps a name from matching the tail of a longer one.
        const QString written = QStringLiteral(" %1=\"%2\"").arg(QLatin1String(c.attribute), FormatNumberText(f.*c.member));
        QString line = FormatLine(f);
        // Without this check a change in how FormatLine writes attributes would make the
        // replacement do nothing, and the row would then test an intact line.
        ASSERT_TRUE(line.contains(written));
        line.replace(written, QStringLiteral(" %1=\"%2\"").arg(QLatin1String(c.attribute), c.value));
        try {
            f = ParseFormat(line);
            // Getting past ParseFormat is right only for an empty value, which leaves the member
            // without a number. The failure then has to come from BuildJobOptions, so reaching the
            // line after that call is an error as well.
            ASSERT_TRUE(c.value.isEmpty()) << "accepted";
            EXPECT_FALSE(f.*c.member);
            BuildJobOptions(MakeJob(640, 480), f);
            ADD_FAILURE() << "converted";
        } catch (const CropFilterError&) {
            ADD_FAILURE() << "reported as a crop failure";
        } catch (const QmError& e) {
            // The message must quote the offending text, for example '44.1k', so that the user can
            // find it in the format line.
            EXPECT_TRUE(e.text.contains(QStringLiteral("'%1'").arg(c.value))) << e.text.toStdString();
        }
    }
}

// Which type is thrown matters as much as the failure itself: BuildTaskOptions turns a
// CropFilterError into a report, while other errors go on to the caller. Full screen takes its
// display height from the target's shape, so a zero there fails before the guarded steps begin.
TEST(TaskBuilder, GeometryFailures)
{
    // Step 3: "Full Screen" with a zero target height cannot give a display height.
    Job full = MakeJob(640, 480);
    full.aspectRatio = AspectChoice::FullScreen;
    try {
        BuildJobOptions(full, VideoFormat(320, 0));
        ADD_FAILURE() << "accepted";
    } catch (const CropFilterError&) {
        ADD_FAILURE() << "step 3 failure must not be the guarded kind";
    } catch (const QmError&) {
    }
    EXPECT_THROW(BuildJobOptions(full, VideoFormat(0, 240)), QmError);

    // Steps 4-6: zero target height, zero display height, zero width.
    EXPECT_THROW(BuildJobOptions(MakeJob(640, 480), VideoFormat(320, 0)), CropFilterError);
    // With the picture's own shape the display height is the source height, here 0.
    EXPECT_THROW(BuildJobOptions(MakeJob(640, 0), VideoFormat()), CropFilterError);
    // Margins of 320 + 320 use up all 640 columns and leave a picture of width 0.
    Job allCropped = MakeJob(640, 480);
    allCropped.cropLeft = 320;
    allCropped.cropRight = 320;
    EXPECT_THROW(BuildJobOptions(allCropped, VideoFormat()), CropFilterError);
    EXPECT_THROW(PaddingForTarget(640, 480, 0, 240), CropFilterError);
}

// Both builders take left, right, top, bottom. The crop of 10, 30, 20, 40 from 640 x 480 gives 640
// - 40 = 600 by 480 - 60 = 420 at offset 10:20.
TEST(TaskBuilder, CropAndPadTexts)
{
    EXPECT_EQ(BuildCropFilter(720, 576, 0, 0, 0, 0), "");
    // Without a positive margin there is no crop filter at all.
    EXPECT_EQ(BuildCropFilter(720, 576, -1, 0, -2, 0), "");
    EXPECT_EQ(BuildCropFilter(720, 576, 8, 8, 0, 0), "crop=704:576:8:0");
    EXPECT_EQ(BuildCropFilter(640, 480, 10, 30, 20, 40), "crop=600:420:10:20");
    // Once one margin is positive, a negative one is carried along as it is: 640 + 1 = 641
    // columns, starting at -1.
    EXPECT_EQ(BuildCropFilter(640, 480, -1, 0, 0, 4), "crop=641:476:-1:0");
    EXPECT_EQ(BuildPadFilter(704, 576, 0, 0, 0, 0), "");
    EXPECT_EQ(BuildPadFilter(704, 576, 0, 0, 66, 66), "pad=704:708:0:66:black");
    EXPECT_EQ(BuildPadFilter(640, 480, 107, 107, 0, 0), "pad=854:480:107:0:black");

    // Filters are joined by commas in the order they are added. An empty text adds neither a
    // filter nor a comma, so callers can pass on a builder's empty result without testing it.
    OutputOptions o;
    AddVideoFilter(o, "");
    EXPECT_EQ(o.videoFilters, "");
    AddVideoFilter(o, "a=1");
    AddVideoFilter(o, "");
    AddVideoFilter(o, "b=2");
    EXPECT_EQ(o.videoFilters, "a=1,b=2");
}

// Display height is what the width implies under the chosen shape: 704 x 9 / 16 = 396 for 16:9 and
// 704 x 240 / 320 = 528 for full screen, while the original shape keeps 576. Halves again go to
// the even neighbour.
TEST(TaskBuilder, PaddingFormulas)
{
    // The 720 x 576 16:9 job above, then both branches.
    EXPECT_EQ(DisplayHeight(704, 576, AspectChoice::Ratio16x9, 320, 240), 396);
    EXPECT_EQ(DisplayHeight(704, 576, AspectChoice::Original, 320, 240), 576);
    EXPECT_EQ(DisplayHeight(704, 576, AspectChoice::FullScreen, 320, 240), 528);
    EXPECT_EQ(DisplayHeight(6, 100, AspectChoice::Ratio4x3, 1, 1), 4); // 4.5 -> 4
    EXPECT_EQ(DisplayHeight(10, 100, AspectChoice::Ratio4x3, 1, 1), 8); // 7.5 -> 8
    // A 704 wide picture needs 528 rows to fill a 4:3 target; 528 - 396 = 132 rows are missing, 66
    // on each side. Bars go on one pair of sides only, so left stays 0.
    const Padding tb = PaddingForTarget(704, 396, 320, 240);
    EXPECT_EQ(tb.top, 66);
    EXPECT_EQ(tb.bottom, 66);
    EXPECT_EQ(tb.left, 0);
    const Padding lr = PaddingForTarget(640, 480, 640, 360);
    EXPECT_EQ(lr.left, 107);
    EXPECT_EQ(lr.right, 107);
    EXPECT_EQ(lr.top, 0);
    // 100x100 into 2:1: bars of 50 each side; 101x100: 49.5 -> 50 (half to even)
    EXPECT_EQ(PaddingForTarget(100, 100, 200, 100).left, 50);
    EXPECT_EQ(PaddingForTarget(101, 100, 200, 100).left, 50);
    EXPECT_EQ(PaddingForTarget(103, 100, 200, 100).left, 48); // 48.5 -> 48
}

// Runs jobs against a small catalogue with one profile. A job picks its format by index: 0 is 640
// x 360 video and 1 is audio. The options list runs parallel to the job list, and reports land in
// a list that a test can count.
class TaskBuilderState : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Without this handler the reports would not reach m_reports. It captures the fixture
        // itself, which owns the reporter and so lives as long as it does.
        m_model.reporter.onError = [this](const QString& message, const QString& mark) { m_reports.append({message, mark}); };
        Profile p;
        p.title = "Portable";
        p.formats = {VideoFormat(640, 360), AudioFormat()};
        m_model.catalog.profiles() = {p};
    }
    // The jobs of a run, with one empty set of options each.
    void SetJobs(const QList<Job>& jobs)
    {
        // Both lists are replaced together, so that index i means the same job in each and nothing
        // built for an earlier set of jobs remains.
        m_model.jobs.jobs() = jobs;
        m_options = QList<JobOptions>(jobs.size());
    }
    // Job i's options from its format, as the Start command builds them.
    bool Build(int i, const QString& engineLastError = QString(), const QString& outputPath = QString())
    {
        // The job is looked up before its options are touched. An index past the end therefore
        // throws from the job list, before m_options[i] could be read out of range.
        const Job& job = m_model.jobs.at(i);
        return BuildTaskOptions(job, FormatOfJob(m_model.catalog.profiles(), job), m_options[i], m_model.reporter,
                                engineLastError, outputPath);
    }
    void SetOwnTask(int i) { SetOwnTaskOptions(m_model.jobs.at(i), m_options[i].input, m_options[i].output); }

    Workspace m_model;
    QList<JobOptions> m_options;
    // Error reports made instead of showing the error window: message, mark.
    QList<QPair<QString, QString>> m_reports;
};

TEST_F(TaskBuilderState, BuildsEachElementAndOwnTaskTrim)
{
    Job a = MakeJob(640, 480);
    a.timeStart = 10000000;
    a.timeEnd = 70000000;
    Job b = MakeJob(640, 480);
    b.formatInd = 1;
    // With no known end there is no length to compute, so the output keeps kNoTime instead of a
    // negative length.
    b.timeEnd = -1; // duration unknown
    SetJobs({a, b});
    ASSERT_EQ(m_options.size(), 2);
    // Only job 0 is given an output path, made of the folder, the job's title and the format's
    // extension. Job 1 gets none, and its file name must stay empty.
    ASSERT_TRUE(Build(0, QString(), JobOutputPath("/out", a, m_model.catalog.formatOf(a))));
    ASSERT_TRUE(Build(1));
    EXPECT_EQ(m_options[0].output.fileName, "/out/clip.mp4");
    EXPECT_EQ(m_options[0].output.videoFilters, "pad=854:480:107:0:black,scale=640:360");
    EXPECT_TRUE(m_options[1].output.disableVideo);
    EXPECT_EQ(m_options[1].output.fileName, "");

    // The trim is a separate step after the build: the start goes to the input and the length,
    // 70000000 - 10000000, to the output.
    SetOwnTask(0);
    EXPECT_EQ(m_options[0].input.timeStart, 10000000);
    EXPECT_EQ(m_options[0].output.timeLength, 60000000);
    EXPECT_FALSE(m_options[0].output.info.timeStamp.isValid());
    SetOwnTask(1);
    EXPECT_EQ(m_options[1].input.timeStart, 0);
    EXPECT_EQ(m_options[1].output.timeLength, qm::kNoTime);

    AddVideoFilter(m_options[1].output, "x=1");
    EXPECT_EQ(m_options[1].output.videoFilters, "x=1");
    // A job past the end of the list is refused, not read.
    EXPECT_THROW(m_model.jobs.at(2), QmError);
    EXPECT_THROW(Build(2), QmError);
    EXPECT_TRUE(m_reports.isEmpty());
}

// The start alone is above 2147483647, the largest signed 32-bit number, and the length of
// 7000000000 does not fit in 32 bits even unsigned. A narrower type at some point in the
// subtraction would change the result.
TEST_F(TaskBuilderState, LongTrimNeedsSixtyFourBits)
{
    Job a = MakeJob(640, 480);
    a.timeStart = 3000000000LL;
    a.timeEnd = 10000000000LL;
    SetJobs({a});
    SetOwnTask(0);
    EXPECT_EQ(m_options[0].output.timeLength, 7000000000LL);
}

TEST_F(TaskBuilderState, GuardedFailureIsReportedWithItsMark)
{
    // A target height of 0 with the original shape fails in the padding step, which is the guarded
    // kind. The job refers to its format by index, so changing the catalogue here is enough.
    m_model.catalog.profiles()[0].formats[0].height = 0;
    SetJobs({MakeJob(640, 480)});
    // The engine's own last error is preferred as the message, with the mark naming the step.
    // Build returns false and does not throw.
    EXPECT_FALSE(Build(0, "encoder said no"));
    ASSERT_EQ(m_reports.size(), 1);
    EXPECT_EQ(m_reports[0].first, "encoder said no");
    EXPECT_EQ(m_reports[0].second, "CLM_SetCropFilters");
    // An empty engine text gives way to the failure's own.
    EXPECT_FALSE(Build(0));
    ASSERT_EQ(m_reports.size(), 2);
    EXPECT_FALSE(m_reports[1].first.isEmpty());
}

// A missing channel count is no crop failure, so it must pass through BuildTaskOptions without a
// report, even when an engine text is supplied.
TEST_F(TaskBuilderState, ConversionFailurePropagatesUnreported)
{
    m_model.catalog.profiles()[0].formats[0].channel = std::nullopt;
    SetJobs({MakeJob(640, 480)});
    EXPECT_THROW(Build(0, "x"), QmError);
    EXPECT_TRUE(m_reports.isEmpty());
    // A job pointing past the catalogue fails with a checked error too.
    m_model.jobs.at(0).formatInd = 9;
    EXPECT_THROW(Build(0), QmError);
}

TEST(TaskBuilder, OddSizedSourcesGetSizesTheirChromaPlanesAllow)
{
    // Every size the chain names must be whole for 4:2:0 and hold the picture
    // it receives; 4:4:4 sources may be cropped to any size.
    const struct {
        int w, h;
        const char* pixelFormat;
        int left, top, right, bottom, aspect;
        const char* chain;
    } rows[] = {
        {641, 479, "yuv420p", 0, 0, 0, 0, 0, "pad=642:482:0:1:black,scale=320:240"},
        {640, 481, "yuv420p", 0, 0, 0, 0, 0, "pad=642:482:1:0:black,scale=320:240"},
        {1920, 1081, "yuv420p", 0, 0, 0, 0, 0, "pad=1920:1442:0:180:black,scale=320:240"},
        {641, 479, "yuv420p", 3, 1, 0, 0, 3, "crop=638:478:3:1,scale=320:180,pad=320:240:0:30:black"},
        {641, 479, "yuv444p", 3, 1, 0, 0, 0, "crop=638:478:3:1,scale=320:240"},
        {641, 479, "yuv444p", 4, 0, 0, 0, 3, "crop=637:479:4:0,scale=320:180,pad=320:240:0:30:black"},
        {641, 479, "", 1, 0, 0, 0, 0, "crop=640:478:1:0,pad=640:480:0:1:black,scale=320:240"},
        // Even sizes are left as they were.
        {720, 576, "yuv420p", 8, 0, 8, 0, 3, "crop=704:576:8:0,scale=320:180,pad=320:240:0:30:black"},
    };
    // In the first row 641 columns at 4:3 need 480.75 rows, so each bar is 0.875, rounded to 1.
    // That makes 479 + 2 = 481 rows, and both sides are then raised to even numbers, 642 x 482.
    // Pads round up so that the picture still fits, while a crop rounds down: in the row without a
    // pixel format 479 rows become 478.
    for (const auto& r : rows) {
        SCOPED_TRACE(QString("%1x%2 %3 crop %4:%5:%6:%7 aspect %8")
                         .arg(r.w).arg(r.h).arg(r.pixelFormat).arg(r.left).arg(r.top).arg(r.right).arg(r.bottom)
                         .arg(r.aspect).toStdString());
        Job j = MakeJob(r.w, r.h);
        j.sourcePixelFormat = r.pixelFormat;
        j.cropLeft = r.left;
        j.cropTop = r.top;
        j.cropRight = r.right;
        j.cropBottom = r.bottom;
        j.aspectRatio = AspectChoiceFromNumber(r.aspect);
        EXPECT_EQ(BuildJobOptions(j, VideoFormat()).output.videoFilters.toStdString(), r.chain);
    }
    EXPECT_EQ(BuildPadFilter(641, 479, 0, 0, 1, 1, kTargetChromaSteps), "pad=642:482:0:1:black");
    EXPECT_EQ(BuildCropFilter(641, 479, 1, 0, 0, 0, ChromaSteps("yuv420p")), "crop=640:478:1:0");
    // The steps say what a size must be a multiple of. 4:2:2 halves the colour planes in width
    // only, 4:2:0 layouts such as nv12 in both directions, and rgb24 not at all.
    EXPECT_EQ(ChromaSteps("yuv422p").width, 2);
    EXPECT_EQ(ChromaSteps("yuv422p").height, 1);
    EXPECT_EQ(ChromaSteps("nv12").height, 2);
    EXPECT_EQ(ChromaSteps("rgb24").width, 1);
}

TEST_F(TaskBuilderState, OnlyATrimLimitsTheOutputsLength)
{
    // An untrimmed job ends where its input ends, however wrong the probed length.
    Job whole = NewJob("/videos/raw.mpv", 40000, true, 160, 120, 0, 0, true);
    Job startOnly = whole;
    // The start lies beyond the probed length of 40000, yet it must still be passed on, and no
    // length may be derived from the two.
    startOnly.timeStart = 1000000;
    Job trimmed = NewJob("/videos/a.mp4", 60000000, true, 160, 120, 0, 0);
    trimmed.timeEnd = 30000000;
    trimmed.trimmedLength = 30000000;
    Job endAtLength = NewJob("/videos/a.mp4", 60000000, true, 160, 120, 0, 0);
    SetJobs({whole, startOnly, trimmed, endAtLength});
    for (int i = 0; i < 4; ++i)
        SetOwnTask(i);
    EXPECT_EQ(m_options[0].output.timeLength, qm::kNoTime);
    EXPECT_EQ(m_options[1].output.timeLength, qm::kNoTime);
    EXPECT_EQ(m_options[1].input.timeStart, 1000000);
    EXPECT_EQ(m_options[2].output.timeLength, 30000000);
    EXPECT_EQ(m_options[3].output.timeLength, qm::kNoTime);
    // The 40000 microseconds show as zero seconds, and the tilde marks this length as approximate.
    // The trimmed job has no tilde.
    EXPECT_EQ(TrimmedLengthText(whole).toStdString(), "~00:00:00");
    EXPECT_EQ(TrimmedLengthText(trimmed).toStdString(), "00:00:30");
}

// The job's choices of what goes along reach the engine for video and sound
// formats alike, and for each part of a merge.
TEST(TaskBuilder, SoundTrackSubtitlesChaptersAndTagsPassThrough)
{
    // Each value differs from the default that the plain job at the end of the test shows, so a
    // choice that is dropped on the way cannot go unnoticed.
    Job j = MakeJob(640, 480);
    j.soundTrack = 1;
    j.allSoundTracks = true;
    j.keepSubtitles = false;
    j.keepChapters = false;
    j.keepTags = false;
    for (const Format& f : {VideoFormat(), AudioFormat()}) {
        const JobOptions built = BuildJobOptions(j, f);
        EXPECT_EQ(built.input.soundTrack, 1);
        EXPECT_TRUE(built.output.allSoundTracks);
        EXPECT_FALSE(built.output.keepSubtitles || built.output.keepChapters || built.output.keepTags);
    }
    // The part already holds track 1 from the build; preparing it for a merge must not reset that
    // choice.
    InputOptions part = BuildJobOptions(j, VideoFormat()).input;
    SetJoinedPartOptions(j, VideoFormat(), part);
    EXPECT_EQ(part.soundTrack, 1);

    const JobOptions plain = BuildJobOptions(MakeJob(640, 480), VideoFormat());
    EXPECT_EQ(plain.input.soundTrack, -1);
    EXPECT_FALSE(plain.output.allSoundTracks);
    EXPECT_TRUE(plain.output.keepSubtitles && plain.output.keepChapters && plain.output.keepTags);
}
