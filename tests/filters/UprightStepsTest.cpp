// The steps that turn stored pictures upright, checked against what the display
// matrix itself says of every stored pixel: a displayed point is
// (a*x + c*y, b*x + d*y), moved to start at 0.
#include "engine/media/FilterChain.h"

#include <gtest/gtest.h>

extern "C" {
#include <libavutil/display.h>
#include <libavutil/frame.h>
}

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

using qm::media::FilterChain;
using qm::media::FrameFormat;

namespace {

// av_frame_free takes the address of the pointer and sets that pointer to null. Here that is the
// deleter's own copy, which unique_ptr no longer needs.
struct FrameFree {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
using FramePtr = std::unique_ptr<AVFrame, FrameFree>;

// The sides differ so that a quarter turn shows in the output size. Keep the picture small: the
// last value is 10 + 3*6 + 5 = 33, and each value has to fit in one grey byte.
constexpr int kW = 6, kH = 4;

// Every pixel of the stored picture has a value of its own.
int Value(int x, int y) { return 10 + y * kW + x; }

TEST(UprightSteps, EveryRightAngleAndFlipPutsEachPixelWhereTheMatrixSays)
{
    struct Case {
        double rotation; // counter-clockwise, as av_display_rotation_set takes it
        bool hflip, vflip;
    };
    // The flips are applied to the matrix after the rotation. -90 describes the same turn as 270,
    // so a negative angle is covered too.
    const Case cases[] = {{0, false, false}, {90, false, false}, {180, false, false}, {270, false, false},
                          {0, true, false},  {0, false, true},   {90, true, false},   {270, true, false},
                          {-90, false, false}};
    for (const Case& c : cases) {
        std::int32_t m[9];
        av_display_rotation_set(m, c.rotation);
        av_display_matrix_flip(m, c.hflip, c.vflip);
        const std::string steps = qm::media::UprightFilters(m);
        SCOPED_TRACE(std::to_string(c.rotation) + (c.hflip ? " hflip" : "") + (c.vflip ? " vflip" : "") + ": \"" +
                     steps + "\"");

        FramePtr in(av_frame_alloc());
        in->width = kW;
        in->height = kH;
        in->format = AV_PIX_FMT_GRAY8;
        // The buffer is laid out from width, height and format, so these must be set first. Rows
        // may be padded, which is why pixels are addressed through linesize and not kW.
        ASSERT_EQ(av_frame_get_buffer(in.get(), 0), 0);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                in->data[0][y * in->linesize[0] + x] = static_cast<std::uint8_t>(Value(x, y));
        in->pts = 0;
        FrameFormat format;
        format.width = kW;
        format.height = kH;
        format.format = AV_PIX_FMT_GRAY8;
        format.timeBase = {1, 25};

        FilterChain chain;
        std::string error;
        ASSERT_TRUE(chain.Init(steps, format, AV_PIX_FMT_GRAY8, &error)) << error;
        ASSERT_EQ(chain.Push(in.get()), 0);
        ASSERT_EQ(chain.Push(nullptr), 0);
        FramePtr out(av_frame_alloc());
        ASSERT_EQ(chain.Pull(out.get()), 0);

        // The matrix holds these four entries as 16.16 fixed point, so 65536 stands for 1.0.
        const double a = m[0] / 65536.0, b = m[1] / 65536.0, cc = m[3] / 65536.0, d = m[4] / 65536.0;
        const auto px = [&](int x, int y) { return static_cast<int>(std::lround(a * x + cc * y)); };
        const auto py = [&](int x, int y) { return static_cast<int>(std::lround(b * x + d * y)); };
        // Starting from 0 is right because pixel (0, 0) maps to (0, 0), and the four corners
        // suffice because the mapping is linear. For a half turn, corner (5, 3) goes to (-5, -3),
        // so minX is -5, the width is 0 + 5 + 1 = 6, and pixel (0, 0) ends up at (5, 3).
        int minX = 0, minY = 0, maxX = 0, maxY = 0;
        for (int x : {0, kW - 1})
            for (int y : {0, kH - 1}) {
                minX = std::min(minX, px(x, y)), maxX = std::max(maxX, px(x, y));
                minY = std::min(minY, py(x, y)), maxY = std::max(maxY, py(x, y));
            }
        ASSERT_EQ(out->width, maxX - minX + 1);
        ASSERT_EQ(out->height, maxY - minY + 1);
        EXPECT_EQ(qm::media::UprightSwapsSides(m), out->width != kW);
        // Mismatches are counted, so a wrong case fails once with a number up to 24 and not once
        // per pixel.
        int wrong = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                wrong += out->data[0][(py(x, y) - minY) * out->linesize[0] + px(x, y) - minX] != Value(x, y);
        EXPECT_EQ(wrong, 0);
    }
}

TEST(UprightSteps, NoMatrixOrAnOddAngleLeavesThePicture)
{
    EXPECT_EQ(qm::media::UprightFilters(nullptr), "");
    std::int32_t m[9];
    av_display_rotation_set(m, 0);
    EXPECT_EQ(qm::media::UprightFilters(m), "");
    // 30 degrees is no right angle: it must give the same steps as no rotation, and must not
    // report swapped sides either.
    av_display_rotation_set(m, 30);
    EXPECT_EQ(qm::media::UprightFilters(m), "");
    EXPECT_FALSE(qm::media::UprightSwapsSides(m));
}

} // namespace
