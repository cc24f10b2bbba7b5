// The shape a viewer sees in quorrel-convert's outputs: non-square sources
// and the aspect choices into targets of several shapes, measured on the
// decoded pictures, and the shapes refused before any work.
#include "tests/cli/CliSupport.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QSize>

using namespace clitest;

namespace {

// A flat green picture (luma about 127) at a stored size and sample aspect.
QString GreenClip(const QString& name, const QString& size, const QString& sar)
{
    return qmtest::Clip(name, {"-f", "lavfi", "-i", "color=c=0x20c040:s=" + size + ":r=25:d=1", "-f", "lavfi", "-i",
                               "sine=duration=1", "-shortest", "-vf", "setsar=" + sar, "-c:v", "libx264", "-preset",
                               "veryfast", "-pix_fmt", "yuv420p", "-c:a", "aac"});
}

// The output stream's sample aspect as a number; 1 when the file leaves it unset.
double OutputSampleAspect(const QString& path)
{
    QString out;
    qmtest::Run("ffprobe", {"-v", "error", "-select_streams", "v:0", "-show_entries", "stream=sample_aspect_ratio",
                            "-of", "default=nw=1:nk=1", path},
                &out);
    const QStringList parts = out.trimmed().split(':');
    if (parts.size() != 2 || parts[0].toInt() <= 0 || parts[1].toInt() <= 0)
        return 1.0;
    return parts[0].toDouble() / parts[1].toDouble();
}

// The green picture's extent on the decoded first picture: the columns of
// its middle row and the rows of its middle column brighter than halfway
// between black and the green.
QSize PictureExtent(const QByteArray& yuv, int width, int height)
{
    if (yuv.size() < qsizetype(width) * height)
        return {};
    auto luma = [&](int x, int y) { return int(quint8(yuv[qsizetype(y) * width + x])); };
    int columns = 0, rows = 0;
    for (int x = 0; x < width; ++x)
        columns += luma(x, height / 2) > 70;
    for (int y = 0; y < height; ++y)
        rows += luma(width / 2, y) > 70;
    return {columns, rows};
}

const QStringList kPhone{"-p", "Smartphones", "-f", "Smartphone MP4 H.264 (480p)"};
const QStringList kPlayer{"-p", "Portable Players", "-f", "Portable Player MP4 (320*240)"};

} // namespace

// 720x576 DVD pictures (16:9 at 64:45, 4:3 at 16:15) and square pictures with
// each aspect choice, into a wide and a 4:3 target and a 640x360 one: the
// picture shows at its intended shape within 1%, in a frame of the target's
// size with square pixels.
TEST_F(CliTest, PicturesShowAtTheirIntendedShapeWhateverTheTarget)
{
    const QString dvdWide = GreenClip("shape_dvd_64_45.mp4", "720x576", "64/45");
    const QString dvdNarrow = GreenClip("shape_dvd_16_15.mp4", "720x576", "16/15");
    const QString square = GreenClip("shape_square_640x480.mp4", "640x480", "1");
    // The smartphone format as the settings window leaves it when set to 640x360.
    const QString size640x360 = "lasteditedprofileind=dword:0\nlasteditedformatind=dword:0\n"
                                "videocodecname=libx264\nvideobitrate=1200000\nframerate=25000\n"
                                "videowidth=640\nvideoheight=360\naudiocodecname=aac\naudiobitrate=128000\n"
                                "samplerate=44100\nchannels=2\n";
    const struct {
        const char* name;
        QString source;
        QString aspect;
        QStringList format;
        bool at640x360;
        int width, height;
        double shown;
    } rows[] = {
        {"16:9 DVD into 854x480", dvdWide, "keep", kPhone, false, 854, 480, 16.0 / 9},
        {"16:9 DVD into 320x240", dvdWide, "keep", kPlayer, false, 320, 240, 16.0 / 9},
        {"4:3 DVD into 854x480", dvdNarrow, "keep", kPhone, false, 854, 480, 4.0 / 3},
        {"4:3 DVD into 320x240", dvdNarrow, "keep", kPlayer, false, 320, 240, 4.0 / 3},
        {"square kept into 854x480", square, "keep", kPhone, false, 854, 480, 4.0 / 3},
        {"16:9 chosen into 320x240", square, "16:9", kPlayer, false, 320, 240, 16.0 / 9},
        {"4:3 chosen into 320x240", square, "4:3", kPlayer, false, 320, 240, 4.0 / 3},
        {"16:9 chosen into 640x360", square, "16:9", kPhone, true, 640, 360, 16.0 / 9},
        {"4:3 chosen into 640x360", square, "4:3", kPhone, true, 640, 360, 4.0 / 3},
        {"full screen fills 320x240", dvdWide, "full", kPlayer, false, 320, 240, 4.0 / 3},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        QDir(Out()).removeRecursively();
        WriteSettings(r.at640x360 ? size640x360 : QString());
        const CliResult run = RunCli(QStringList{"-o", Out(), "--aspect", r.aspect, r.source} + r.format);
        ASSERT_EQ(run.code, 0) << run.err.toStdString();
        const QString out = Out() + "/" + QFileInfo(r.source).completeBaseName() + ".mp4";
        const ProbeResult p = Probe(out);
        EXPECT_EQ(p.width, r.width);
        EXPECT_EQ(p.height, r.height);
        const double sar = OutputSampleAspect(out);
        EXPECT_DOUBLE_EQ(sar, 1.0);
        const QSize extent = PictureExtent(Picture(out, 0.2), p.width, p.height);
        ASSERT_FALSE(extent.isEmpty());
        const double shown = extent.width() * sar / extent.height();
        EXPECT_NEAR(shown, r.shown, 0.01 * r.shown) << extent.width() << "x" << extent.height();
    }
}

// Disc formats are written at the shape their players show a frame at (4:3,
// or 16:9 for a wide picture on DVD), with the picture at its own shape in it.
TEST_F(CliTest, DiscFormatsCarryTheShapeTheirPlayersShow)
{
    const QString dvdWide = GreenClip("shape_dvd_64_45.mp4", "720x576", "64/45");
    const QString dvdNarrow = GreenClip("shape_dvd_16_15.mp4", "720x576", "16/15");
    const QString square = GreenClip("shape_square_640x480.mp4", "640x480", "1");
    const QString wide = GreenClip("shape_square_1280x720.mp4", "1280x720", "1");
    const QStringList dvd{"-p", "DVD and VCD", "-f", "DVD Video PAL (720*576)"};
    const QStringList vcd{"-p", "DVD and VCD", "-f", "Video CD (MPEG-1)"};
    const struct {
        const char* name;
        QString source;
        QStringList format;
        QString ext;
        double frame, shown;
    } rows[] = {
        {"16:9 DVD to DVD", dvdWide, dvd, ".vob", 16.0 / 9, 16.0 / 9},
        {"4:3 DVD to DVD", dvdNarrow, dvd, ".vob", 4.0 / 3, 4.0 / 3},
        {"square 4:3 to DVD", square, dvd, ".vob", 4.0 / 3, 4.0 / 3},
        {"square 16:9 to Video CD", wide, vcd, ".mpg", 4.0 / 3, 16.0 / 9},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        QDir(Out()).removeRecursively();
        const CliResult run = RunCli(QStringList{"-o", Out(), r.source} + r.format);
        ASSERT_EQ(run.code, 0) << run.err.toStdString();
        const QString out = Out() + "/" + QFileInfo(r.source).completeBaseName() + r.ext;
        const ProbeResult p = Probe(out);
        ASSERT_GT(p.height, 0);
        const double sar = OutputSampleAspect(out);
        EXPECT_NEAR(p.width * sar / p.height, r.frame, 0.01 * r.frame);
        const QSize extent = PictureExtent(Picture(out, 0.2), p.width, p.height);
        ASSERT_FALSE(extent.isEmpty());
        EXPECT_NEAR(extent.width() * sar / extent.height(), r.shown, 0.015 * r.shown)
            << extent.width() << "x" << extent.height();
    }
}

// A picture far too thin is refused at once, by name and reason, and nothing is written.
TEST_F(CliTest, AnAbsurdlyThinPictureIsRefusedBeforeAnyWork)
{
    const QString tall = qmtest::Clip("shape_16x16000.mp4", {"-f", "lavfi", "-i", "color=c=white:s=16x16000:r=25:d=1",
                                                             "-c:v", "libx264", "-preset", "ultrafast"});
    const CliResult r = RunCli(QStringList{"-o", Out(), tall} + kPhone, 60000);
    EXPECT_NE(r.code, 0);
    EXPECT_TRUE(r.err.contains("shape_16x16000.mp4 cannot be converted")) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("1000 times as high as it is wide")) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(Out() + "/shape_16x16000.mp4"));
}
