// The arithmetic of nativeeq and nativehue on real planes: the documented edge
// cases, every sample value against the plain formulas on each kernel, and the
// rows and columns a slice may touch.

#include "filters/NativeFilters.h"
#include "tests/filters/FilterTestSupport.h"

extern "C" {
#include <libavutil/pixfmt.h>
}

#include <gtest/gtest.h>

#include <string>

using qm::filters::EqFilterDescriptor;
using qm::filters::HueFilterDescriptor;
using qmtest::TestPicture;

namespace {

// Runs one filter over the whole picture through its descriptor, as the engine does.
void RunFilter(const qm::NativeFilterDescriptor& d, const std::string& args, TestPicture& pic, int pixfmt,
               int y0 = 0, int y1 = -1)
{
    // Zeroed so that the failure message below prints as an empty string if create leaves no text.
    char error[256] = {};
    void* ctx = d.create(args.c_str(), nullptr, nullptr, nullptr, error, sizeof error);
    // A failed ASSERT leaves only this helper; the calling test carries on and then fails on its
    // own sample checks as well.
    ASSERT_NE(ctx, nullptr) << error;
    ASSERT_TRUE(d.configure(ctx, pixfmt, pic.width, pic.height));
    // The slice is given as a first row and an end row that is not included, with -1 standing for
    // the picture's bottom. The raw row functions tested further down take a first row and a row
    // count instead.
    d.slice(ctx, pic.planes, pic.linesize, pic.width, pic.height, pixfmt, y0, y1 < 0 ? pic.height : y1);
    d.destroy(ctx);
}

// value1 and value2 are brightness and contrast, or hue and saturation when hue is set. Each input
// fills a whole plane, and all three outputs are checked, so an eq case also shows that chroma is
// untouched and a hue case that luma is.
struct EdgeCase {
    const char* what;
    bool hue;
    int value1, value2;
    int inY, inU, inV;
    int outY, outU, outV;
};

// The luma results follow from k and d: contrast -100 gives k = 0 and d = 127, so every input ends
// at 127, while contrast 100 gives k = 131072 and d = -129, so 128 becomes 256 - 129 = 127 and 64
// becomes -1, clamped to 0. For chroma, hue 100 turns by half a circle, so U 138 lies 10 above
// grey and lands 10 below it at 118.
const EdgeCase kEdgeCases[] = {
    {"neutral eq leaves luma alone", false, 0, 0, 77, 60, 200, 77, 60, 200},
    {"brightness 100 gives white", false, 100, 0, 3, 60, 200, 255, 60, 200},
    {"brightness 100 from black", false, 100, 0, 0, 60, 200, 255, 60, 200},
    {"brightness -100 gives black", false, -100, 0, 250, 60, 200, 0, 60, 200},
    {"contrast -100 gives flat 127", false, 0, -100, 10, 60, 200, 127, 60, 200},
    {"contrast -100 from white", false, 0, -100, 255, 60, 200, 127, 60, 200},
    {"contrast 100 keeps 128 at 127", false, 0, 100, 128, 60, 200, 127, 60, 200},
    {"contrast 100 takes 64 to 0", false, 0, 100, 64, 60, 200, 0, 60, 200},
    {"contrast 100 takes 192 to 255", false, 0, 100, 192, 60, 200, 255, 60, 200},
    {"neutral hue leaves chroma alone", true, 0, 0, 77, 60, 200, 77, 60, 200},
    {"saturation -100 gives grey", true, 0, -100, 77, 3, 250, 77, 128, 128},
    {"saturation -100 gives grey whatever the hue", true, 63, -100, 77, 3, 250, 77, 128, 128},
    {"hue 100 inverts around grey", true, 100, 0, 77, 138, 128, 77, 118, 128},
    {"saturation 100 clamps low", true, 0, 100, 77, 0, 128, 77, 0, 128},
    {"saturation 100 clamps high", true, 0, 100, 77, 255, 128, 77, 255, 128},
};

} // namespace

TEST(PictureArithmetic, DocumentedEdgeCasesOnPlanes)
{
    for (const EdgeCase& c : kEdgeCases) {
        SCOPED_TRACE(c.what);
        // With an odd width the chroma planes are 19 samples wide, so the loops below also check
        // the chroma column that lies under a single luma column.
        TestPicture pic(37, 10, 1, 1);
        pic.Fill(0, static_cast<std::uint8_t>(c.inY));
        pic.Fill(1, static_cast<std::uint8_t>(c.inU));
        pic.Fill(2, static_cast<std::uint8_t>(c.inV));
        RunFilter(c.hue ? HueFilterDescriptor() : EqFilterDescriptor(),
                  std::to_string(c.value1) + ":" + std::to_string(c.value2), pic, AV_PIX_FMT_YUV420P);
        const int expected[3] = {c.outY, c.outU, c.outV};
        for (int p = 0; p < 3; ++p)
            for (int y = 0; y < pic.planeHeight[p]; ++y)
                for (int x = 0; x < pic.planeWidth[p]; ++x)
                    ASSERT_EQ(pic.at(p, x, y), expected[p]) << "plane " << p << " at " << x << "," << y;
        EXPECT_TRUE(pic.PaddingIntact());
    }
}

TEST(PictureArithmetic, FactorsMatchTheDocumentedValues)
{
    // Brightness 100 gives 200 * 511 / 200 - 128 - 128 = 255, which lifts even black to white;
    // brightness -100 gives 0 - 128 - 128 = -256, which takes even 255 below zero.
    EXPECT_EQ(qm::filters::ComputeLumaFactors(100, 0).d, 255);
    EXPECT_EQ(qm::filters::ComputeLumaFactors(-100, 0).d, -256);
    EXPECT_EQ(qm::filters::ComputeLumaFactors(0, -100).k, 0);
    EXPECT_EQ(qm::filters::ComputeLumaFactors(0, -100).d, 127);
    EXPECT_EQ(qm::filters::ComputeLumaFactors(0, 100).k, 131072);
    // Here (100 * 511) / 200 is cut from 255.5 to 255, and k >> 9 is 256, so d is 255 - 128 - 256
    // = -129.
    EXPECT_EQ(qm::filters::ComputeLumaFactors(0, 100).d, -129);
    EXPECT_EQ(qm::filters::ComputeChromaFactors(100, 0).c, -65536);
    EXPECT_EQ(qm::filters::ComputeChromaFactors(100, 0).s, 0);
    EXPECT_EQ(qm::filters::ComputeChromaFactors(0, 100).c, 131072);
    // Saturation -100 multiplies sine and cosine by zero, so both factors vanish at any hue; 37 is
    // just a hue where neither would be zero by itself.
    EXPECT_EQ(qm::filters::ComputeChromaFactors(37, -100).c, 0);
    EXPECT_EQ(qm::filters::ComputeChromaFactors(37, -100).s, 0);
}

// Every kernel must give exactly the plain formula for every sample value, with
// widths that leave a tail after the vector part.
class KernelTest : public ::testing::TestWithParam<bool> {
protected:
    // The parameter true forces the portable kernel, false leaves the choice to the library.
    void SetUp() override { qm::filters::ForceScalarKernel(GetParam()); }
    // The switch is set through a free function and not through an object of the test, so it is
    // put back for the tests that run later.
    void TearDown() override { qm::filters::ForceScalarKernel(false); }
};

TEST_P(KernelTest, LumaMatchesFormulaForEverySample)
{
    // Both ends of the range, their neighbours, and the values next to zero, where clamping and
    // integer division are most likely to differ by one.
    const int values[] = {-100, -99, -50, -1, 0, 1, 37, 50, 99, 100};
    // The first 256 columns hold every sample value once; the 45 extra ones make the width no
    // multiple of a vector size.
    const int width = 256 + 45;
    for (int b : values) {
        for (int c : values) {
            TestPicture pic(width, 2, 1, 1);
            // The second row starts at 131 instead of 0, so each sample value meets the kernel at
            // a different column than in the first row.
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < width; ++x)
                    pic.at(0, x, y) = static_cast<std::uint8_t>((x + 131 * y) & 255);
            qm::filters::AdjustLumaRows(pic.planes[0], pic.linesize[0], width, 0, 2, b, c);
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < width; ++x) {
                    const int in = (x + 131 * y) & 255;
                    // The raw row function has no neutral shortcut; the slice step has.
                    const int k = ((c + 100) * 0x10000) / 100;
                    // With b and c both 0 the offset is 255 - 128 - 128 = -1, so 77 becomes 76.
                    // RefLuma would return 77 there, which is why the formula is repeated here.
                    const int want = qmtest::RefClamp(((in * k) >> 16) + ((b + 100) * 511) / 200 - 128 - (k >> 9));
                    ASSERT_EQ(pic.at(0, x, y), want) << "b=" << b << " c=" << c << " Y=" << in;
                }
            ASSERT_TRUE(pic.PaddingIntact());
        }
    }
}

TEST_P(KernelTest, ChromaMatchesFormulaForEveryPair)
{
    // Hue 0 is left out, so RefHue never takes its neutral branch and every comparison goes
    // through the rotation formula.
    const int hues[] = {-100, -73, -50, -1, 1, 25, 50, 99, 100};
    const int saturations[] = {-100, -50, -1, 0, 1, 50, 100};
    const int width = 256 + 7; // every V for each row's U, plus a tail
    for (int a : hues) {
        for (int s : saturations) {
            // Shifts of 0 give chroma planes as large as the luma plane: 256 rows for the U values
            // and 263 columns for the V values, so one picture holds every pair.
            TestPicture pic(width, 256, 0, 0);
            for (int y = 0; y < 256; ++y)
                for (int x = 0; x < width; ++x) {
                    pic.at(1, x, y) = static_cast<std::uint8_t>(y);
                    pic.at(2, x, y) = static_cast<std::uint8_t>(x & 255);
                }
            qm::filters::AdjustChromaRows(pic.planes[1], pic.linesize[1], pic.planes[2], pic.linesize[2], width, 0,
                                          256, 0, 0, a, s);
            // Built once for each hue and saturation, since the sine and cosine are the same for
            // all samples of the picture.
            const qmtest::RefHue ref(a, s);
            for (int y = 0; y < 256; ++y)
                for (int x = 0; x < width; ++x) {
                    int wu = 0, wv = 0;
                    ref.Apply(y, x & 255, &wu, &wv);
                    ASSERT_EQ(pic.at(1, x, y), wu) << "hue=" << a << " sat=" << s << " U=" << y << " V=" << (x & 255);
                    ASSERT_EQ(pic.at(2, x, y), wv) << "hue=" << a << " sat=" << s << " U=" << y << " V=" << (x & 255);
                }
            ASSERT_TRUE(pic.PaddingIntact());
        }
    }
}

// Reading from one picture and writing another gives what working in place gives,
// and leaves the source alone.
TEST_P(KernelTest, FromSourceMatchesInPlace)
{
    const int width = 203, height = 18;
    TestPicture src(width, height, 1, 1), inPlace(width, height, 1, 1), copy(width, height, 1, 1);
    for (int p = 0; p < 3; ++p)
        for (int y = 0; y < src.planeHeight[p]; ++y)
            for (int x = 0; x < src.planeWidth[p]; ++x)
                src.at(p, x, y) = inPlace.at(p, x, y) = static_cast<std::uint8_t>((x * 37 + y * 11 + p * 90) & 255);
    // The copy's plane pointers still lead into src, so the check for an unchanged source has to
    // compare the storage vectors. That comparison covers the padding too.
    const TestPicture original = src;
    // Luma rows 4 to 17, which with a vertical shift of 1 are chroma rows 2 to 8; both ranges
    // reach the bottom of their planes.
    const int y = 4, h = 14;
    qm::filters::AdjustLumaRows(inPlace.planes[0], inPlace.linesize[0], width, y, h, -30, 45);
    qm::filters::AdjustChromaRows(inPlace.planes[1], inPlace.linesize[1], inPlace.planes[2], inPlace.linesize[2],
                                  width, y, h, 1, 1, 65, 20);
    qm::filters::AdjustLumaRowsFrom(src.planes[0], src.linesize[0], copy.planes[0], copy.linesize[0], width, y, h,
                                    -30, 45);
    const std::uint8_t* const from[2] = {src.planes[1], src.planes[2]};
    std::uint8_t* const to[2] = {copy.planes[1], copy.planes[2]};
    // linesize + 1 skips the luma entry, so that index 0 means U and index 1 means V in the
    // pointer and line size arrays alike.
    qm::filters::AdjustChromaRowsFrom(from, src.linesize + 1, to, copy.linesize + 1, width, y, h, 1, 1, 65, 20);
    for (int p = 0; p < 3; ++p) {
        EXPECT_EQ(src.storage[p], original.storage[p]) << "source plane " << p << " changed";
        // Rows above the slice are not compared: copy still holds the guard value there, while
        // inPlace holds the untouched source pattern.
        const int first = p ? y >> 1 : y;
        for (int r = first; r < src.planeHeight[p]; ++r)
            for (int x = 0; x < src.planeWidth[p]; ++x)
                ASSERT_EQ(copy.at(p, x, r), inPlace.at(p, x, r)) << "plane " << p << " " << x << "," << r;
    }
    EXPECT_TRUE(copy.PaddingIntact());
}

// Runs each KernelTest twice; the lambda turns the parameter into a readable suffix in place of a
// number.
INSTANTIATE_TEST_SUITE_P(BestAndPortable, KernelTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Portable" : "Best"; });

// A slice touches exactly its own rows, in every accepted format, and the
// chroma under the last luma row and column of odd-sized pictures too.
TEST(PictureArithmetic, SliceTouchesOnlyItsRowsInEveryFormat)
{
    struct Format {
        int pixfmt, shiftX, shiftY;
    };
    const Format formats[] = {{AV_PIX_FMT_YUV420P, 1, 1}, {AV_PIX_FMT_YUV422P, 1, 0}, {AV_PIX_FMT_YUV444P, 0, 0},
                              {AV_PIX_FMT_YUV410P, 2, 2}, {AV_PIX_FMT_YUV411P, 2, 0}, {AV_PIX_FMT_YUV440P, 0, 1},
                              {AV_PIX_FMT_YUVJ420P, 1, 1}};
    for (const Format& f : formats) {
        // Height 23 leaves a last luma row without a partner. With a vertical shift of 1 the
        // chroma planes then have 12 rows, and row 11 must be processed although only luma row 22
        // lies above it.
        for (int height : {24, 23}) {
            SCOPED_TRACE(std::to_string(f.pixfmt) + " height " + std::to_string(height));
            const int width = 35;
            // The largest vertical shift in the table is 2, so a start on a multiple of 4 falls on
            // a chroma row boundary in every format: 8 >> 2 is row 2, and no chroma row is shared
            // with the rows above the band.
            const int y0 = 8, y1 = height; // a band starting on a multiple of 4, ending at the bottom
            TestPicture pic(width, height, f.shiftX, f.shiftY);
            for (int p = 0; p < 3; ++p)
                pic.Fill(p, 100);
            // Both filters run on the same picture. Contrast 100 takes luma 100 to 200 - 129 = 71,
            // and saturation -100 takes chroma to 128, so a filter that wrote into the other's
            // planes would change these numbers.
            RunFilter(EqFilterDescriptor(), "0:100", pic, f.pixfmt, y0, y1);
            RunFilter(HueFilterDescriptor(), "0:-100", pic, f.pixfmt, y0, y1);
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    ASSERT_EQ(pic.at(0, x, y), y >= y0 ? 71 : 100) << x << "," << y;
            const int cy0 = y0 >> f.shiftY;
            for (int p = 1; p < 3; ++p)
                for (int y = 0; y < pic.planeHeight[p]; ++y)
                    for (int x = 0; x < pic.planeWidth[p]; ++x)
                        ASSERT_EQ(pic.at(p, x, y), y >= cy0 ? 128 : 100) << "plane " << p << " " << x << "," << y;
            EXPECT_TRUE(pic.PaddingIntact());
        }
    }
}

TEST(PictureArithmetic, OnlyPlanarYuvFormatsAreAccepted)
{
    const int expected[] = {AV_PIX_FMT_YUV420P, AV_PIX_FMT_YUV422P,  AV_PIX_FMT_YUV444P,  AV_PIX_FMT_YUV410P,
                            AV_PIX_FMT_YUV411P, AV_PIX_FMT_YUV440P,  AV_PIX_FMT_YUVJ420P, AV_PIX_FMT_YUVJ422P,
                            AV_PIX_FMT_YUVJ444P, AV_PIX_FMT_YUVJ440P};
    // Asserted before the loop, which reads ten entries from the list.
    ASSERT_EQ(EqFilterDescriptor().pixelFormatCount, 10);
    for (int i = 0; i < 10; ++i) {
        // Compared by position, so the order of the formats is fixed as well as the set.
        EXPECT_EQ(EqFilterDescriptor().pixelFormats[i], expected[i]);
        EXPECT_EQ(HueFilterDescriptor().pixelFormats[i], expected[i]);
    }
    char error[64];
    void* ctx = HueFilterDescriptor().create("", nullptr, nullptr, nullptr, error, sizeof error);
    ASSERT_NE(ctx, nullptr);
    // NV12 interleaves U and V in one plane and RGB24 packs its samples, so neither has the three
    // planes the row functions work on.
    EXPECT_FALSE(HueFilterDescriptor().configure(ctx, AV_PIX_FMT_NV12, 16, 16));
    EXPECT_FALSE(HueFilterDescriptor().configure(ctx, AV_PIX_FMT_RGB24, 16, 16));
    // A refused configure does not release the context; it still belongs to the caller.
    HueFilterDescriptor().destroy(ctx);
}
