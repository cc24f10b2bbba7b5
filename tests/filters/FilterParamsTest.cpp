// Parameter texts, forcing into -100..100 with its log lines, references to live
// values, and the per-slice reading of those values.

#include "filters/NativeFilters.h"
#include "tests/filters/FilterTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using qm::filters::EqFilterInit;
using qm::filters::HueFilterInit;
using qm::filters::EqFilterState;
using qm::filters::HueFilterState;

namespace {

struct LogCapture {
    std::vector<std::pair<int, std::string>> lines;
    static void Sink(void* user, int level, const char* text)
    {
        static_cast<LogCapture*>(user)->lines.emplace_back(level, text);
    }
};

// The program's live values in these tests.
qm::LiveValue gLiveA{0};
qm::LiveValue gLiveB{0};
bool OnlyTestLiveValues(const qm::LiveValue* address) { return address == &gLiveA || address == &gLiveB; }

std::string AddressText(const qm::LiveValue* p) { return std::to_string(reinterpret_cast<std::intptr_t>(p)); }

} // namespace

TEST(FilterParams, TextCases)
{
    struct Case {
        const char* text;
        bool ok;
        int brightness, contrast;
    };
    const Case cases[] = {
        {nullptr, true, 0, 0},      {"", true, 0, 0},          {"5", true, 5, 0},
        {":7", true, 0, 7},         {"5:7:0:0", true, 5, 7},   {" 5 :\t7 : 0 : 0 ", true, 5, 7},
        {"-3:+4", true, -3, 4},     {"5:7:", true, 5, 7},      {"abc", false, 0, 0},
        {"5:x", false, 0, 0},       {"1.5", false, 0, 0},      {"99999999999", false, 0, 0},
        {"1:2:junk", false, 0, 0},  {"1:2:0:0:0", false, 0, 0}, // five fields: the fourth still holds a colon
        {"- 3", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(no text)");
        EqFilterState st;
        std::string error;
        const bool ok = EqFilterInit(st, c.text, nullptr, nullptr, OnlyTestLiveValues, &error);
        ASSERT_EQ(ok, c.ok) << error;
        if (!ok) {
            EXPECT_NE(error.find("nativeeq"), std::string::npos) << error;
            continue;
        }
        EXPECT_EQ(st.ownBrightness.load(), c.brightness);
        EXPECT_EQ(st.ownContrast.load(), c.contrast);
        EXPECT_EQ(st.brightnessRef, &st.ownBrightness);
        EXPECT_EQ(st.contrastRef, &st.ownContrast);
    }
}

// A reference field may only name an int the program registered as a live value;
// any other address, even of a real int, fails creation without being read.
TEST(FilterParams, ReferencesMustNameRegisteredLiveValues)
{
    qm::LiveValue unregistered{42};
    struct Case {
        std::string text;
        bool ok;
    };
    const Case cases[] = {
        {"0:0:" + AddressText(&gLiveA), true},
        {"0:0:" + AddressText(&gLiveA) + ":" + AddressText(&gLiveB), true},
        {"0:0:0:" + AddressText(&gLiveB), true},
        {"0:0:" + AddressText(&unregistered), false},
        {"0:0:0:" + AddressText(&unregistered), false},
        {"0:0:12345", false},
        {"0:0:-8", false},
    };
    gLiveA = 11;
    gLiveB = -22;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        HueFilterState st;
        std::string error;
        ASSERT_EQ(HueFilterInit(st, c.text.c_str(), nullptr, nullptr, OnlyTestLiveValues, &error), c.ok);
        if (!c.ok) {
            EXPECT_NE(error.find("nativehue"), std::string::npos) << error;
            EXPECT_NE(error.find("registered live value"), std::string::npos) << error;
        }
    }
    HueFilterState st;
    ASSERT_TRUE(HueFilterInit(st, ("3:4:" + AddressText(&gLiveA) + ":" + AddressText(&gLiveB)).c_str(), nullptr,
                              nullptr, OnlyTestLiveValues, nullptr));
    EXPECT_EQ(st.hueRef, &gLiveA);
    EXPECT_EQ(st.saturationRef, &gLiveB);
    EXPECT_EQ(st.ownHue.load(), 3); // the texts' own values stay in the instance
    EXPECT_EQ(st.loggedHue, 11);
    EXPECT_EQ(st.loggedSaturation, -22);

    // Without a way to check live values, every reference is refused.
    EqFilterState eq;
    EXPECT_FALSE(EqFilterInit(eq, ("0:0:" + AddressText(&gLiveA)).c_str(), nullptr, nullptr, nullptr, nullptr));
}

TEST(FilterParams, ForcingIntoRangeLogsAtTheLibraryLevels)
{
    struct Case {
        bool hue;
        const char* text;
        int value1, value2;
        std::vector<std::pair<int, std::string>> lines;
    };
    const Case cases[] = {
        {false, "150", 100, 0,
         {{16, "Invalid brightness value 150, force to 100\n"}, {48, "brightness:100, contrast 0\n"}}},
        {false, "-150:300", -100, 100,
         {{16, "Invalid brightness value -150, force to -100\n"},
          {16, "Invalid contrast value 300, force to 100\n"},
          {48, "brightness:-100, contrast 100\n"}}},
        {false, "100:-100", 100, -100, {{48, "brightness:100, contrast -100\n"}}},
        {true, "0:-101", 0, -100,
         {{16, "Invalid saturation value -101, force to -100\n"}, {48, "hue:0, saturation -100\n"}}},
        {true, "101", 100, 0, {{16, "Invalid hue value 101, force to 100\n"}, {48, "hue:100, saturation 0\n"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LogCapture log;
        if (c.hue) {
            HueFilterState st;
            ASSERT_TRUE(HueFilterInit(st, c.text, LogCapture::Sink, &log, nullptr, nullptr));
            EXPECT_EQ(st.ownHue.load(), c.value1);
            EXPECT_EQ(st.ownSaturation.load(), c.value2);
        } else {
            EqFilterState st;
            ASSERT_TRUE(EqFilterInit(st, c.text, LogCapture::Sink, &log, nullptr, nullptr));
            EXPECT_EQ(st.ownBrightness.load(), c.value1);
            EXPECT_EQ(st.ownContrast.load(), c.value2);
        }
        EXPECT_EQ(log.lines, c.lines);
    }

    // A live value out of range is forced and written back.
    gLiveA = 250;
    EqFilterState st;
    LogCapture log;
    ASSERT_TRUE(EqFilterInit(st, ("0:0:" + AddressText(&gLiveA)).c_str(), LogCapture::Sink, &log,
                             OnlyTestLiveValues, nullptr));
    EXPECT_EQ(gLiveA.load(), 100);
    ASSERT_FALSE(log.lines.empty());
    EXPECT_EQ(log.lines.front(), std::make_pair(16, std::string("Invalid brightness value 250, force to 100\n")));
}

// Each slice reads the live values afresh: a change between two slices shows in
// the second one, which logs the debug line once.
TEST(FilterParams, LiveValueChangeTakesEffectAtTheNextSlice)
{
    gLiveA = 10;
    gLiveB = 0;
    EqFilterState st;
    LogCapture log;
    ASSERT_TRUE(EqFilterInit(st, ("0:0:" + AddressText(&gLiveA) + ":" + AddressText(&gLiveB)).c_str(),
                             LogCapture::Sink, &log, OnlyTestLiveValues, nullptr));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines.back().second, "brightness:10, contrast 0\n");

    qmtest::TestPicture pic(40, 32, 1, 1);
    pic.Fill(0, 100);
    qm::filters::EqFilterSlice(st, pic.planes, pic.linesize, pic.width, 0, 16);
    EXPECT_EQ(log.lines.size(), 1u); // unchanged value, no new line
    gLiveA = -20;
    gLiveB = 30;
    qm::filters::EqFilterSlice(st, pic.planes, pic.linesize, pic.width, 16, 16);
    for (int x = 0; x < pic.width; ++x) {
        ASSERT_EQ(pic.at(0, x, 0), qmtest::RefLuma(100, 10, 0));
        ASSERT_EQ(pic.at(0, x, 31), qmtest::RefLuma(100, -20, 30));
    }
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines.back(), std::make_pair(48, std::string("brightness:-20, contrast 30\n")));
    qm::filters::EqFilterSlice(st, pic.planes, pic.linesize, pic.width, 0, 16);
    EXPECT_EQ(log.lines.size(), 2u);

    // Back to neutral: the slice is left untouched.
    gLiveA = 0;
    gLiveB = 0;
    pic.Fill(0, 100);
    qm::filters::EqFilterSlice(st, pic.planes, pic.linesize, pic.width, 0, 32);
    EXPECT_EQ(pic.at(0, 5, 5), 100);

    // Out of range during a run: forced for this slice and written back.
    gLiveA = -400;
    qm::filters::EqFilterSlice(st, pic.planes, pic.linesize, pic.width, 0, 32);
    EXPECT_EQ(gLiveA.load(), -100);
    EXPECT_EQ(pic.at(0, 5, 5), 0);
    EXPECT_EQ(log.lines.back(), std::make_pair(16, std::string("Invalid brightness value -400, force to -100\n")));
}
