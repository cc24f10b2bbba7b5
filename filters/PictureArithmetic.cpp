// The per-sample arithmetic of the two filters. The factors are worked out once
// per slice; the rows are then run through vector kernels that give exactly the
// results of the scalar formulas (the tests compare them over every sample value).
//
// Luma: p = ((Y * k) >> 16) + d. With k = kh * 65536 + kl (kh 0..2, kl 0..65535)
// this is Y * kh + ((Y * kl) >> 16) + d: an unsigned 16-bit high multiply, and the
// signed-to-unsigned saturating pack does the clamp to 0..255.
//
// Chroma: C * u - S * v with |C|, |S| up to 131072 does not fit 16-bit factors, so
// each factor is split as F = Fh * 256 + Fl (Fl 0..255) and the two halves go
// through multiply-add of interleaved (u, v) pairs, exact in 32 bits.

#include "filters/NativeFilters.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define QM_X86 1
#endif

namespace qm::filters {

LumaFactors ComputeLumaFactors(int brightness, int contrast)
{
    const int k = ((contrast + 100) * 0x10000) / 100;
    const int d = ((brightness + 100) * 511) / 200 - 128 - (k >> 9);
    return {k, d};
}

ChromaFactors ComputeChromaFactors(int hue, int saturation)
{
    const double angle = hue * std::numbers::pi / 100;
    const double s = std::floor(std::sin(angle) * 0x10000 * (saturation + 100) / 100 + 0.5);
    const double c = std::floor(std::cos(angle) * 0x10000 * (saturation + 100) / 100 + 0.5);
    return {static_cast<int>(c), static_cast<int>(s)};
}

namespace {

inline std::uint8_t Clamp255(int p) { return static_cast<std::uint8_t>(p < 0 ? 0 : (p > 255 ? 255 : p)); }

// Row kernels read src and write dst; src == dst works in place.
void LumaRowScalar(const std::uint8_t* src, std::uint8_t* dst, int width, LumaFactors f)
{
    // A 256-entry table per call: each sample then costs one lookup.
    std::uint8_t lut[256];
    for (int y = 0; y < 256; ++y)
        lut[y] = Clamp255(((y * f.k) >> 16) + f.d);
    for (int x = 0; x < width; ++x)
        dst[x] = lut[src[x]];
}

inline void ChromaPairScalar(const std::uint8_t* su, const std::uint8_t* sv, std::uint8_t* du, std::uint8_t* dv,
                             ChromaFactors f)
{
    const int uu = *su - 128;
    const int vv = *sv - 128;
    *du = Clamp255((f.c * uu - f.s * vv + 0x808000) >> 16);
    *dv = Clamp255((f.s * uu + f.c * vv + 0x808000) >> 16);
}

void ChromaRowScalar(const std::uint8_t* su, const std::uint8_t* sv, std::uint8_t* du, std::uint8_t* dv, int width,
                     ChromaFactors f)
{
    for (int x = 0; x < width; ++x)
        ChromaPairScalar(su + x, sv + x, du + x, dv + x, f);
}

#ifdef QM_X86

void LumaRowSse2(const std::uint8_t* src, std::uint8_t* dst, int width, LumaFactors f)
{
    const __m128i kh = _mm_set1_epi16(static_cast<short>(f.k >> 16));
    const __m128i kl = _mm_set1_epi16(static_cast<short>(f.k & 0xFFFF));
    const __m128i d = _mm_set1_epi16(static_cast<short>(f.d));
    const __m128i zero = _mm_setzero_si128();
    int x = 0;
    for (; x + 16 <= width; x += 16) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
        const __m128i lo = _mm_unpacklo_epi8(s, zero);
        const __m128i hi = _mm_unpackhi_epi8(s, zero);
        const __m128i plo = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(lo, kh), _mm_mulhi_epu16(lo, kl)), d);
        const __m128i phi = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(hi, kh), _mm_mulhi_epu16(hi, kl)), d);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), _mm_packus_epi16(plo, phi));
    }
    for (; x < width; ++x)
        dst[x] = Clamp255(((src[x] * f.k) >> 16) + f.d);
}

__attribute__((target("avx2"))) void LumaRowAvx2(const std::uint8_t* src, std::uint8_t* dst, int width, LumaFactors f)
{
    const __m256i kh = _mm256_set1_epi16(static_cast<short>(f.k >> 16));
    const __m256i kl = _mm256_set1_epi16(static_cast<short>(f.k & 0xFFFF));
    const __m256i d = _mm256_set1_epi16(static_cast<short>(f.d));
    const __m256i zero = _mm256_setzero_si256();
    int x = 0;
    for (; x + 32 <= width; x += 32) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + x));
        const __m256i lo = _mm256_unpacklo_epi8(s, zero);
        const __m256i hi = _mm256_unpackhi_epi8(s, zero);
        const __m256i plo =
            _mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(lo, kh), _mm256_mulhi_epu16(lo, kl)), d);
        const __m256i phi =
            _mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(hi, kh), _mm256_mulhi_epu16(hi, kl)), d);
        // unpack and pack both work within 128-bit lanes, so the order comes back.
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + x), _mm256_packus_epi16(plo, phi));
    }
    for (; x < width; ++x)
        dst[x] = Clamp255(((src[x] * f.k) >> 16) + f.d);
}

// Factor pairs for the multiply-add: (Fh of the u term, Fh of the v term) and the
// same for the low parts, for U' = C u - S v and V' = S u + C v.
struct ChromaCoeffs {
    int uHigh, uLow, vHigh, vLow;
};

inline int PackPair(int a, int b) { return static_cast<int>((static_cast<unsigned>(b) << 16) | (static_cast<unsigned>(a) & 0xFFFF)); }

ChromaCoeffs MakeCoeffs(ChromaFactors f)
{
    const int c = f.c, ns = -f.s, s = f.s;
    // F = (F >> 8) * 256 + (F & 255), arithmetic shift; the low part is 0..255.
    return {PackPair(c >> 8, ns >> 8), PackPair(c & 255, ns & 255), PackPair(s >> 8, c >> 8),
            PackPair(s & 255, c & 255)};
}

inline __m128i ChromaOut4Sse2(__m128i uv, __m128i high, __m128i low, __m128i round)
{
    const __m128i h = _mm_slli_epi32(_mm_madd_epi16(uv, high), 8);
    return _mm_srai_epi32(_mm_add_epi32(_mm_add_epi32(h, _mm_madd_epi16(uv, low)), round), 16);
}

void ChromaRowSse2(const std::uint8_t* u, const std::uint8_t* v, std::uint8_t* du, std::uint8_t* dv, int width,
                   ChromaFactors f)
{
    const ChromaCoeffs k = MakeCoeffs(f);
    const __m128i uh = _mm_set1_epi32(k.uHigh), ul = _mm_set1_epi32(k.uLow);
    const __m128i vh = _mm_set1_epi32(k.vHigh), vl = _mm_set1_epi32(k.vLow);
    const __m128i round = _mm_set1_epi32(0x808000);
    const __m128i bias = _mm_set1_epi16(128);
    const __m128i zero = _mm_setzero_si128();
    int x = 0;
    for (; x + 16 <= width; x += 16) {
        const __m128i su = _mm_loadu_si128(reinterpret_cast<const __m128i*>(u + x));
        const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(v + x));
        __m128i outU[2], outV[2];
        for (int half = 0; half < 2; ++half) {
            const __m128i u16 = _mm_sub_epi16(half ? _mm_unpackhi_epi8(su, zero) : _mm_unpacklo_epi8(su, zero), bias);
            const __m128i v16 = _mm_sub_epi16(half ? _mm_unpackhi_epi8(sv, zero) : _mm_unpacklo_epi8(sv, zero), bias);
            const __m128i p0 = _mm_unpacklo_epi16(u16, v16);
            const __m128i p1 = _mm_unpackhi_epi16(u16, v16);
            outU[half] = _mm_packs_epi32(ChromaOut4Sse2(p0, uh, ul, round), ChromaOut4Sse2(p1, uh, ul, round));
            outV[half] = _mm_packs_epi32(ChromaOut4Sse2(p0, vh, vl, round), ChromaOut4Sse2(p1, vh, vl, round));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(du + x), _mm_packus_epi16(outU[0], outU[1]));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dv + x), _mm_packus_epi16(outV[0], outV[1]));
    }
    for (; x < width; ++x)
        ChromaPairScalar(u + x, v + x, du + x, dv + x, f);
}

__attribute__((target("avx2"))) inline __m256i ChromaOut8Avx2(__m256i uv, __m256i high, __m256i low, __m256i round)
{
    const __m256i h = _mm256_slli_epi32(_mm256_madd_epi16(uv, high), 8);
    return _mm256_srai_epi32(_mm256_add_epi32(_mm256_add_epi32(h, _mm256_madd_epi16(uv, low)), round), 16);
}

__attribute__((target("avx2"))) void ChromaRowAvx2(const std::uint8_t* u, const std::uint8_t* v, std::uint8_t* du,
                                                   std::uint8_t* dv, int width, ChromaFactors f)
{
    const ChromaCoeffs k = MakeCoeffs(f);
    const __m256i uh = _mm256_set1_epi32(k.uHigh), ul = _mm256_set1_epi32(k.uLow);
    const __m256i vh = _mm256_set1_epi32(k.vHigh), vl = _mm256_set1_epi32(k.vLow);
    const __m256i round = _mm256_set1_epi32(0x808000);
    const __m256i bias = _mm256_set1_epi16(128);
    const __m256i zero = _mm256_setzero_si256();
    int x = 0;
    for (; x + 32 <= width; x += 32) {
        const __m256i su = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(u + x));
        const __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(v + x));
        // Every unpack and pack below stays within its 128-bit lane, and each
        // undoes the one before it, so the samples come back in their order.
        const __m256i u0 = _mm256_sub_epi16(_mm256_unpacklo_epi8(su, zero), bias);
        const __m256i u1 = _mm256_sub_epi16(_mm256_unpackhi_epi8(su, zero), bias);
        const __m256i v0 = _mm256_sub_epi16(_mm256_unpacklo_epi8(sv, zero), bias);
        const __m256i v1 = _mm256_sub_epi16(_mm256_unpackhi_epi8(sv, zero), bias);
        const __m256i p00 = _mm256_unpacklo_epi16(u0, v0), p01 = _mm256_unpackhi_epi16(u0, v0);
        const __m256i p10 = _mm256_unpacklo_epi16(u1, v1), p11 = _mm256_unpackhi_epi16(u1, v1);
        const __m256i ru0 = _mm256_packs_epi32(ChromaOut8Avx2(p00, uh, ul, round), ChromaOut8Avx2(p01, uh, ul, round));
        const __m256i ru1 = _mm256_packs_epi32(ChromaOut8Avx2(p10, uh, ul, round), ChromaOut8Avx2(p11, uh, ul, round));
        const __m256i rv0 = _mm256_packs_epi32(ChromaOut8Avx2(p00, vh, vl, round), ChromaOut8Avx2(p01, vh, vl, round));
        const __m256i rv1 = _mm256_packs_epi32(ChromaOut8Avx2(p10, vh, vl, round), ChromaOut8Avx2(p11, vh, vl, round));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(du + x), _mm256_packus_epi16(ru0, ru1));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dv + x), _mm256_packus_epi16(rv0, rv1));
    }
    if (x < width)
        ChromaRowSse2(u + x, v + x, du + x, dv + x, width - x, f);
}

#endif // QM_X86

using LumaRowFn = void (*)(const std::uint8_t*, std::uint8_t*, int, LumaFactors);
using ChromaRowFn = void (*)(const std::uint8_t*, const std::uint8_t*, std::uint8_t*, std::uint8_t*, int, ChromaFactors);

struct Kernels {
    LumaRowFn luma;
    ChromaRowFn chroma;
    const char* name;
};

Kernels BestKernels()
{
#ifdef QM_X86
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2"))
        return {LumaRowAvx2, ChromaRowAvx2, "avx2"};
    return {LumaRowSse2, ChromaRowSse2, "sse2"};
#else
    return {LumaRowScalar, ChromaRowScalar, "scalar"};
#endif
}

const Kernels kBest = BestKernels();
const Kernels kScalar{LumaRowScalar, ChromaRowScalar, "scalar"};
std::atomic<const Kernels*> gKernels{&kBest};

} // namespace

const char* KernelName() { return gKernels.load(std::memory_order_relaxed)->name; }

void ForceScalarKernel(bool on) { gKernels.store(on ? &kScalar : &kBest, std::memory_order_relaxed); }

void AdjustLumaRowsFrom(const std::uint8_t* src, int srcLinesize, std::uint8_t* dst, int dstLinesize, int width,
                        int y, int h, int brightness, int contrast)
{
    if (!src || !dst || width <= 0 || h <= 0)
        return;
    const LumaFactors f = ComputeLumaFactors(brightness, contrast);
    const LumaRowFn row = gKernels.load(std::memory_order_relaxed)->luma;
    const std::uint8_t* s = src + static_cast<std::ptrdiff_t>(y) * srcLinesize;
    std::uint8_t* d = dst + static_cast<std::ptrdiff_t>(y) * dstLinesize;
    for (int r = 0; r < h; ++r, s += srcLinesize, d += dstLinesize)
        row(s, d, width, f);
}

void AdjustLumaRows(std::uint8_t* luma, int linesize, int width, int y, int h, int brightness, int contrast)
{
    AdjustLumaRowsFrom(luma, linesize, luma, linesize, width, y, h, brightness, contrast);
}

void AdjustChromaRowsFrom(const std::uint8_t* const src[2], const int srcLinesizes[2], std::uint8_t* const dst[2],
                          const int dstLinesizes[2], int width, int y, int h, int shiftX, int shiftY, int hue,
                          int saturation)
{
    if (!src[0] || !src[1] || !dst[0] || !dst[1] || width <= 0 || h <= 0)
        return;
    const ChromaFactors f = ComputeChromaFactors(hue, saturation);
    // Rounded up, so that the last chroma row and column of a picture with an odd
    // luma size are adjusted too; for even sizes this is y >> shift, h >> shift.
    const int cw = -((-width) >> shiftX);
    const int cy0 = y >> shiftY;
    const int cy1 = -((-(y + h)) >> shiftY);
    const ChromaRowFn row = gKernels.load(std::memory_order_relaxed)->chroma;
    for (int r = cy0; r < cy1; ++r)
        row(src[0] + static_cast<std::ptrdiff_t>(r) * srcLinesizes[0],
            src[1] + static_cast<std::ptrdiff_t>(r) * srcLinesizes[1],
            dst[0] + static_cast<std::ptrdiff_t>(r) * dstLinesizes[0],
            dst[1] + static_cast<std::ptrdiff_t>(r) * dstLinesizes[1], cw, f);
}

void AdjustChromaRows(std::uint8_t* u, int linesizeU, std::uint8_t* v, int linesizeV, int width, int y, int h,
                      int shiftX, int shiftY, int hue, int saturation)
{
    const std::uint8_t* const src[2] = {u, v};
    std::uint8_t* const dst[2] = {u, v};
    const int linesizes[2] = {linesizeU, linesizeV};
    AdjustChromaRowsFrom(src, linesizes, dst, linesizes, width, y, h, shiftX, shiftY, hue, saturation);
}

} // namespace qm::filters
