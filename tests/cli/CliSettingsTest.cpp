// quorrel-convert's settings of the format (codecs, rates, sizes), bundled
// short options, --version and the help's width.
#include "cli/ConvertCli.h"
#include "tests/cli/CliSupport.h"

using namespace clitest;

namespace {

// Checks the format settings at three depths: parsing alone, laying the parsed settings over a
// Format in memory, and whole runs whose output is probed. ParseCliArguments refuses values that
// are wrong in themselves, ApplyFormatOverrides those the chosen format does not offer, both by
// throwing CliUsageError; in a run either ends as exit code 2. This title names the format in the
// runs and in the messages they are checked for, and PhoneFormat carries it for the tests in
// memory.
const QString kPhone = QStringLiteral("Smartphone MP4 H.264 (480p)");

// The shape of a catalogue format with choice lists.
Format PhoneFormat()
{
    // In the lists a comma parts the entries and $ parts the stored value from its label, so
    // "15000$15 fps" stores 15000 and reads "15 fps". Sizes are plain width*height without a
    // label. Frame rates are in thousandths, bitrates in bits per second.
    Format f;
    f.title = kPhone;
    f.formatExt = ".mp4";
    f.isAudioFormat = 0;
    f.resolutions = "640*360,854*480";
    f.frameRates = "15000$15 fps,25000$25 fps,29970$29.97 fps";
    f.videoBitRates = "800000$800 kbps,1200000$1.2 Mbps";
    f.audioBitRates = "128000$128 kbps";
    f.sampleRates = "22050$22050 Hz,44100$44100 Hz";
    f.channels = "1$Mono,2$Stereo";
    f.videoCodecs = "libx264$H.264 (x264),mpeg4$MPEG-4 Part 2,mjpeg$Motion JPEG";
    f.audioCodecs = "aac$AAC,libmp3lame$MP3 (LAME)";
    // The current choices are entries of the lists above. The tests below ask for other values, so
    // that an override which did nothing would show.
    f.videoCodecName = "libx264";
    f.width = 854;
    f.height = 480;
    f.frameRate = 29970;
    f.videoBitRate = 1200000;
    f.audioCodecName = "aac";
    f.sampleRate = 44100;
    f.audioBitRate = 128000;
    f.channel = 2;
    return f;
}

TEST(CliSettings, OptionsReadAndBadValuesRefused)
{
    const QStringList base{"-o", "out", "a.mp4"};
    const struct {
        QStringList args;
        const char* error; // nullptr: accepted
    } cases[] = {
        {{"--video-codec", "mpeg4", "--video-bitrate", "1500k"}, nullptr},
        {{"--quality", "Visually-Lossless"}, nullptr},
        {{"--size-mb=4.5", "--frame-size", "320x240", "--frame-rate", "29.97"}, nullptr},
        {{"--sound-codec", "aac", "--sound-bitrate", "96k", "--channels", "mono", "--sample-rate", "22050"}, nullptr},
        {{"--video-bitrate", "fast"}, "--video-bitrate takes bits per second"},
        {{"--video-bitrate", "9k"}, "from 16k to 200M"},
        {{"--quality", "great"}, "--quality takes one of visually lossless, high, good, medium, small"},
        {{"--quality", "23"}, "not \"23\""},
        {{"--size-mb", "0"}, "--size-mb takes a size in megabytes"},
        {{"--size-mb", "nan"}, "--size-mb takes a size"},
        {{"--frame-size", "321x240"}, "both even"},
        {{"--frame-size", "4000x240"}, "1920x1280"},
        {{"--frame-size", "320"}, "--frame-size takes WxH"},
        {{"--frame-rate", "0"}, "--frame-rate takes frames per second"},
        {{"--frame-rate", "30000/1001"}, "--frame-rate takes"},
        {{"--sound-bitrate", "-1"}, "--sound-bitrate takes"},
        {{"--sample-rate", "44.1k"}, "--sample-rate takes samples per second"},
        {{"--channels="}, "--channels takes a number"},
        {{"--quality", "good", "--video-bitrate", "1M"}, "give one of them"},
        {{"--size-mb", "5", "--quality", "good"}, "give one of them"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        // The base supplies the output folder and the file, so a refusal comes from the setting
        // under test and not from a missing argument.
        const QStringList args = c.args + base;
        if (!c.error) {
            EXPECT_NO_THROW(ParseCliArguments(args));
            continue;
        }
        try {
            ParseCliArguments(args);
            // This does not end the test, so the remaining rows still run. An exception of another
            // type is not caught below and fails the test.
            ADD_FAILURE() << "accepted";
        } catch (const CliUsageError& e) {
            EXPECT_TRUE(e.text.contains(QLatin1String(c.error))) << e.text.toStdString();
        }
    }
    // Shows the units the values are kept in: 1.5M is 1.5 x 1000000 = 1500000 bits per second, and
    // 29.97 frames per second is 29970 thousandths. The size may be written with * as well as with
    // x.
    const FormatOverrides s = ParseCliArguments({"--video-bitrate", "1.5M", "--frame-size", "320*240", "--frame-rate",
                                                 "29.97", "--sound-bitrate", "128000", "-o", "out", "a.mp4"})
                                  .settings;
    EXPECT_EQ(s.videoBitrate, 1500000);
    EXPECT_EQ(s.width, 320);
    EXPECT_EQ(s.height, 240);
    EXPECT_EQ(s.frameRateMilli, 29970);
    EXPECT_EQ(s.soundBitrate, 128000);
    // A level is its place, counted from 0, in the list the refusal of "great" quotes: visually
    // lossless 0, high 1, good 2, medium 3, small 4.
    EXPECT_EQ(ParseCliArguments({"--quality", "small", "-o", "out", "a.mp4"}).settings.qualityLevel, 4);
}

TEST(CliSettings, ShortOptionsBundleAndNamesStayAsGiven)
{
    // In "-qj2" the letter q takes no value, so j follows it in the same bundle and takes the
    // rest, 2. "-oout" and "-p1" carry their values the same way.
    CliOptions o = ParseCliArguments({"-qj2", "-oout", "-p1", "-f", "3", "-", "b.mp4"});
    EXPECT_TRUE(o.quiet);
    EXPECT_EQ(o.jobs, 2);
    EXPECT_EQ(o.outputFolder, "out");
    EXPECT_EQ(o.profile, "1");
    EXPECT_EQ(o.files, (QStringList{"-", "b.mp4"})) << "a lone dash is a name";
    // The digit 0 is an option letter here, not a value, and may lead a bundle. With --files-from
    // no file needs to be named on the command line.
    o = ParseCliArguments({"-0q", "--files-from", "list", "-o", "out"});
    EXPECT_TRUE(o.batch.nulSeparated);
    EXPECT_TRUE(o.quiet);
    // A later value replaces an earlier one; the first bad one is reported.
    o = ParseCliArguments({"-o", "one", "--sound", "2", "-o", "two", "--sound", "all", "x.mp4"});
    EXPECT_EQ(o.outputFolder, "two");
    EXPECT_TRUE(o.streams.allSoundTracks);
    try {
        // Both values are bad; the message must begin with the option that stands first.
        ParseCliArguments({"-o", "out", "--brightness", "500", "--contrast", "x", "a.mp4"});
        ADD_FAILURE() << "accepted";
    } catch (const CliUsageError& e) {
        EXPECT_TRUE(e.text.startsWith("--brightness")) << e.text.toStdString();
    }
    // "-qx" begins with a letter accepted above, so its refusal shows that the rest of a bundle is
    // checked too. A long option must match in full, and --version takes no value.
    for (const QStringList& bad : {QStringList{"-qx", "-o", "out", "a"}, QStringList{"-o", "out", "-vq", "a"},
                                   QStringList{"--versions"}, QStringList{"--version=2"}})
        EXPECT_THROW(ParseCliArguments(bad), CliUsageError) << bad.join(' ').toStdString();
    // Neither an output folder nor a file is asked for when --version is given.
    EXPECT_TRUE(ParseCliArguments({"--version"}).version);
}

TEST(CliSettings, LaidOverTheFormatAsOffered)
{
    // Starts from a fresh PhoneFormat on each call, so the settings of one call cannot leak into
    // the next.
    const auto apply = [](const QStringList& args) {
        Format f = PhoneFormat();
        ApplyFormatOverrides(f, ParseCliArguments(args + QStringList{"-o", "out", "a.mp4"}).settings);
        return f;
    };
    // A choice may be given by its label, in any case, or by its stored value: "MPEG-4 part 2"
    // finds mpeg4, "Mono" finds 1, and libmp3lame is the value itself. The frame size and the
    // video bitrate need not be in the format's lists: neither 320x240 nor 640k is, and both are
    // taken.
    Format f = apply({"--video-codec", "MPEG-4 part 2", "--frame-rate", "15", "--channels", "Mono", "--sample-rate",
                      "22050", "--sound-codec", "libmp3lame", "--frame-size", "320x240", "--video-bitrate", "640k"});
    EXPECT_EQ(f.videoCodecName, "mpeg4");
    EXPECT_EQ(f.frameRate, 15000);
    EXPECT_EQ(f.channel, 1);
    EXPECT_EQ(f.sampleRate, 22050);
    EXPECT_EQ(f.audioCodecName, "libmp3lame");
    EXPECT_EQ(f.width, 320);
    EXPECT_EQ(f.height, 240);
    EXPECT_EQ(f.videoBitRate, 640000);
    EXPECT_EQ(f.rateMode, VideoRateMode::Bitrate);
    // The option given selects the rate mode: --quality sets Quality, --size-mb sets Size, and a
    // plain --video-bitrate leaves Bitrate, as checked above.
    f = apply({"--quality", "high", "--frame-rate", "29.97"});
    EXPECT_EQ(f.rateMode, VideoRateMode::Quality);
    EXPECT_EQ(f.quality, 1);
    EXPECT_EQ(f.frameRate, 29970);
    f = apply({"--size-mb", "12.5"});
    EXPECT_EQ(f.rateMode, VideoRateMode::Size);
    EXPECT_EQ(f.targetSize, 12.5);

    // Only the flag differs from the phone format and the picture lists stay filled, so it is the
    // flag that makes the picture settings refused.
    Format sound = PhoneFormat();
    sound.isAudioFormat = 1;
    // These arguments parse without complaint and fail only against the format. The messages list
    // codecs by stored name (libx264) but rates and channels by label (15 fps, Mono). mjpeg is
    // offered, yet refused together with --quality.
    const struct {
        QStringList args;
        Format format;
        const char* error;
    } refused[] = {
        {{"--video-codec", "libvpx"}, PhoneFormat(), "it offers libx264, mpeg4, mjpeg"},
        {{"--frame-rate", "24"}, PhoneFormat(), "it offers 15 fps, 25 fps, 29.97 fps"},
        {{"--sample-rate", "48000"}, PhoneFormat(), "--sample-rate \"48000\" is not offered"},
        {{"--channels", "6"}, PhoneFormat(), "it offers Mono, Stereo"},
        {{"--sound-codec", "flac"}, PhoneFormat(), "--sound-codec \"flac\" is not offered"},
        {{"--quality", "good", "--video-codec", "mjpeg"}, PhoneFormat(), "mjpeg has no constant quality"},
        {{"--video-bitrate", "1M"}, sound, "writes sound only"},
        {{"--frame-size", "320x240"}, sound, "writes sound only"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        // The rows are const and the overrides are written into the format, so a copy is needed.
        Format f2 = c.format;
        try {
            ApplyFormatOverrides(f2, ParseCliArguments(c.args + QStringList{"-o", "out", "a.mp4"}).settings);
            ADD_FAILURE() << "accepted";
        } catch (const CliUsageError& e) {
            EXPECT_TRUE(e.text.contains(QLatin1String(c.error))) << e.text.toStdString();
        }
    }
}

// GoogleTest does not allow TEST and TEST_F under one suite name, so the tests that need CliTest
// get a name of their own.
class CliSettingsRun : public CliTest {};

TEST_F(CliSettingsRun, VersionAndHelp)
{
    CliResult r = RunCli({"--version"});
    EXPECT_EQ(r.code, 0);
    // The pattern is tied to the start and ends at the first line break, so text may follow on
    // later lines. The version has two or three numbers.
    EXPECT_TRUE(QRegularExpression("^quorrel-convert \\(Tarnwell Quorrel\\) \\d+\\.\\d+(\\.\\d+)?\\n").match(r.out).hasMatch())
        << r.out.toStdString();
    r = RunCli({"--help"});
    EXPECT_EQ(r.code, 0);
    for (const QString& option : {"--video-codec", "--quality", "--size-mb", "--frame-size", "--sample-rate",
                                  "--version", "--list-settings"})
        EXPECT_TRUE(r.out.contains(option)) << option.toStdString();
    for (const QString& line : r.out.split('\n'))
        EXPECT_LE(line.size(), 80) << line.toStdString();
}

TEST_F(CliSettingsRun, BadSettingsExitTwoAndWriteNothing)
{
    const struct {
        QStringList args;
        const char* says;
    } cases[] = {
        {{"--quality", "best"}, "--quality takes one of"},
        {{"--video-codec", "libvpx"}, "is not offered by format \"Smartphone MP4 H.264 (480p)\""},
        {{"--frame-rate", "12"}, "it offers"},
        {{"-qj0"}, "-j takes a number of files at once"},
        {{"-f", "MP3 Audio", "-p", "Audio", "--frame-size", "320x240"}, "writes sound only"},
    };
    for (const auto& c : cases) {
        // The row's arguments come after the defaults because a later value replaces an earlier
        // one: the "MP3 Audio" row swaps both -p and -f this way.
        const CliResult r = RunCli(QStringList{"-o", Out(), "-p", "0", "-f", kPhone} + c.args + QStringList{Clip320()});
        EXPECT_EQ(r.code, 2) << c.args.join(' ').toStdString() << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(c.says)) << r.err.toStdString();
        // Passes when the folder was never made and when it is there but empty.
        EXPECT_FALSE(QDir(Out()).exists() && !QDir(Out()).isEmpty());
    }
}

TEST_F(CliSettingsRun, OutputTakesTheGivenSettings)
{
    // In "-qo" the value of o is the next argument, since nothing follows the letter in the
    // bundle.
    CliResult r = RunCli({"-qo", Out(), "-p", "0", "-f", kPhone, "--video-codec", "mpeg4", "--frame-size", "320x240",
                          "--frame-rate", "15", "--sound-codec", "libmp3lame", "--channels", "mono", "--sample-rate",
                          "22050", Clip320()});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QString out = Out() + "/cli320.mp4";
    const ProbeResult p = Probe(out);
    EXPECT_EQ(p.videoCodec, "mpeg4");
    // libmp3lame is the encoder's name; ffprobe reports the codec it writes, mp3.
    EXPECT_EQ(p.audioCodec, "mp3");
    EXPECT_EQ(p.width, 320);
    EXPECT_EQ(p.height, 240);
    QString streams;
    // nw=1 drops the section lines and leaves key=value lines, which are searched one by one
    // below, so their order does not matter.
    ASSERT_EQ(qmtest::Run("ffprobe", {"-v", "error", "-show_entries", "stream=r_frame_rate,channels,sample_rate", "-of",
                                      "default=nw=1", out},
                          &streams),
              0);
    EXPECT_TRUE(streams.contains("r_frame_rate=15/1")) << streams.toStdString();
    EXPECT_TRUE(streams.contains("channels=1")) << streams.toStdString();
    EXPECT_TRUE(streams.contains("sample_rate=22050")) << streams.toStdString();

    // The level "good" is CRF 23 on x264.
    r = RunCli({"-o", Out() + "/q", "-p", "0", "-f", kPhone, "--quality", "good", Clip320()});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    QFile f(Out() + "/q/cli320.mp4");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("crf=23.0"));
}

} // namespace
