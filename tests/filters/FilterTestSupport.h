/*
 * Gives the filter tests a three-plane picture to run on and a plain second computation of the
 * samples to expect. A test fills the planes, hands planes and linesize to a filter, compares
 * samples with the reference functions, then checks that the padding still holds its guard value.
 * The reference functions take one sample or one U/V pair at a time and know nothing of pictures
 * or slices.
 */
#pragma once
// Planes in memory for the filter tests, and the arithmetic written out plainly
// as the reference the kernels must match.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace qmtest {

// A planar YUV picture whose rows carry padding after the picture width; the
// padding holds kGuard so a write outside the picture shows.
struct TestPicture {
    static constexpr std::uint8_t kGuard = 0xEE;
    int width = 0, height = 0, shiftX = 0, shiftY = 0;
    int planeWidth[3] = {}, planeHeight[3] = {}, linesize[4] = {};
    std::vector<std::uint8_t> storage[3];
    // Points into storage; the fourth entry stays null and its linesize 0. Copying a picture
    // copies these pointers as they are, so a copy must be compared through storage, not through
    // at().
    std::uint8_t* planes[4] = {};

    TestPicture(int w, int h, int sx, int sy) : width(w), height(h), shiftX(sx), shiftY(sy)
    {
        for (int p = 0; p < 3; ++p) {
            // Shifting the negated size rounds up: width 37 with sx 1 gives 19, not 18, so the
            // last odd column has its chroma.
            planeWidth[p] = p ? -((-w) >> sx) : w;
            planeHeight[p] = p ? -((-h) >> sy) : h;
            linesize[p] = planeWidth[p] + 24;
            storage[p].assign(static_cast<std::size_t>(linesize[p]) * planeHeight[p], kGuard);
            planes[p] = storage[p].data();
        }
    }
    std::uint8_t& at(int p, int x, int y) { return planes[p][y * linesize[p] + x]; }
    void Fill(int p, std::uint8_t v)
    {
        for (int y = 0; y < planeHeight[p]; ++y)
            std::fill_n(planes[p] + y * linesize[p], planeWidth[p], v);
    }
    bool PaddingIntact() const
    {
        for (int p = 0; p < 3; ++p)
            for (int y = 0; y < planeHeight[p]; ++y)
                for (int x = planeWidth[p]; x < linesize[p]; ++x)
                    if (storage[p][y * linesize[p] + x] != kGuard)
                        return false;
        return true;
    }
};

inline int RefClamp(int p) { return p < 0 ? 0 : (p > 255 ? 255 : p); }

inline int RefLuma(int y, int brightness, int contrast)
{
    // Without this, 0 and 0 would give k = 65536 and d = 255 - 128 - 128 = -1, darkening luma by
    // one.
    if (brightness == 0 && contrast == 0)
        return y;
    const int k = ((contrast + 100) * 0x10000) / 100;
    const int d = ((brightness + 100) * 511) / 200 - 128 - (k >> 9);
    return RefClamp(((y * k) >> 16) + d);
}

struct RefHue {
    int c = 0x10000, s = 0;
    bool neutral = true;
    RefHue(int hue, int saturation)
    {
        neutral = hue == 0 && saturation == 0;
        const double angle = hue * std::numbers::pi / 100;
        s = static_cast<int>(std::floor(std::sin(angle) * 0x10000 * (saturation + 100) / 100 + 0.5));
        c = static_cast<int>(std::floor(std::cos(angle) * 0x10000 * (saturation + 100) / 100 + 0.5));
    }
    void Apply(int u, int v, int* outU, int* outV) const
    {
        if (neutral) {
            *outU = u;
            *outV = v;
            return;
        }
        // 0x808000 is 128 << 16 plus a half, so the shift recentres on 128 and rounds.
        const int uu = u - 128, vv = v - 128;
        *outU = RefClamp((c * uu - s * vv + 0x808000) >> 16);
        *outV = RefClamp((s * uu + c * vv + 0x808000) >> 16);
    }
};

inline void RefChroma(int u, int v, int hue, int saturation, int* outU, int* outV)
{
    RefHue(hue, saturation).Apply(u, v, outU, outV);
}

} // namespace qmtest
