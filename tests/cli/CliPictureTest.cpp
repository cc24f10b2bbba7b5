// The pictures quorrel-convert writes: the crop / pad / scale chain of a job
// against the ffmpeg CLI's own filters, and brightness against the picture
// filter's arithmetic.
#include "tests/cli/CliSupport.h"

#include "filters/NativeFilters.h"

#include <gtest/gtest.h>

using namespace clitest;

namespace {

// A still picture: any frame of the output shows the same thing, whatever its time stamps.
QString StillClip(const QString& name, const QString& size)
{
    return qmtest::Clip(name, {"-f", "lavfi", "-i", "smptebars=size=" + size + ":rate=25:duration=2", "-f", "lavfi",
                               "-i", "sine=duration=2", "-shortest", "-c:v", "libx264", "-qp", "0", "-pix_fmt",
                               "yuv420p", "-c:a", "aac"});
}

// The 320x240 H.264 format of the portable players, at a bit rate that leaves
// coding noise well below the differences looked for.
const QStringList kFormat{"-p", "Portable Players", "-f", "Portable Player MP4 (320*240)"};

TEST_F(CliTest, CropPadAndScaleMatchTheFfmpegFilters)
{
    const QString source = StillClip("cli_pal_bars.mp4", "720x576");
    const CliResult r = RunCli(QStringList{"-o", Out(), "--crop", "8:0:8:0", "--aspect", "16:9", source} + kFormat);
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QString out = Out() + "/cli_pal_bars.mp4";
    const QByteArray ours = Picture(out, 1.0);
    // The 16:9 picture shows as 320x180 between bars in the 4:3 frame.
    const QByteArray reference = Picture(source, 1.0, "crop=704:576:8:0,scale=320:180,pad=320:240:0:30:black");
    ASSERT_EQ(ours.size(), 320 * 240 * 3 / 2);
    ASSERT_EQ(reference.size(), ours.size());
    EXPECT_GT(Psnr(ours, reference), 40.0);
    // The same bars without the bars above and below do not match: the test sees geometry.
    const QByteArray unpadded = Picture(source, 1.0, "crop=704:576:8:0,scale=320:240");
    EXPECT_LT(Psnr(ours, unpadded), 30.0);
}

TEST_F(CliTest, BrightnessMovesMeanLumaByTheFilterArithmetic)
{
    const QString source = StillClip("cli_qvga_bars.mp4", "320x240");
    const int plane = 320 * 240;
    QByteArray expected = Picture(source, 1.0);
    ASSERT_EQ(expected.size(), plane * 3 / 2);
    const double before = Mean(expected, plane);
    qm::filters::AdjustLumaRows(reinterpret_cast<std::uint8_t*>(expected.data()), 320, 320, 0, 240, 30, 0);
    const double wanted = Mean(expected, plane);
    ASSERT_GT(wanted - before, 10.0);

    const CliResult r = RunCli(QStringList{"-o", Out(), "--brightness", "30", source} + kFormat);
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const double got = Mean(Picture(Out() + "/cli_qvga_bars.mp4", 1.0), plane);
    EXPECT_NEAR(got, wanted, 1.0) << "before " << before;
}

} // namespace
