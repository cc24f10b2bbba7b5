/*
 * Pins down how the text of a choice list is split into values or labels, and how a resolution
 * text is taken apart and accepted or refused. The list cases are written out one by one, while
 * the resolution cases are rows of a table run through a single parameterised test.
 */
#include "catalog/ChoiceLists.h"

#include <gtest/gtest.h>

TEST(ChoiceLists, SplitsValuesAndLabels)
{
    // "Auto" has no "$", so it appears among the labels but not the values. The results hold three
    // and two entries, so an index into one need not fit the other.
    const QString list = QStringLiteral("25$25 fps,29.97$NTSC,Auto");
    EXPECT_EQ(SplitChoiceList(list, true), QStringList({"25", "29.97"}));
    EXPECT_EQ(SplitChoiceList(list, false), QStringList({"25 fps", "NTSC", "Auto"}));
    // Without any "$" a list is labels only.
    EXPECT_TRUE(SplitChoiceList(QStringLiteral("320*240,640*480"), true).isEmpty());
    EXPECT_EQ(SplitChoiceList(QStringLiteral("320*240,640*480"), false), QStringList({"320*240", "640*480"}));
    // An empty list is one empty label.
    EXPECT_EQ(SplitChoiceList(QString(), false), QStringList({""}));
    EXPECT_TRUE(SplitChoiceList(QString(), true).isEmpty());
}

// One row of the table: a text, the two parts expected from it, and the verdict. A part that
// cannot be read is expected as "-1", not as an empty text.
struct ResolutionCase {
    const char* text;
    const char* width;
    const char* height;
    bool accepted;
};

class ResolutionTable : public ::testing::TestWithParam<ResolutionCase> {};

TEST_P(ResolutionTable, PartsAndCheck)
{
    const ResolutionCase& c = GetParam();
    const QString text = QString::fromUtf8(c.text);
    EXPECT_EQ(ResolutionWidthPart(text), QString::fromUtf8(c.width));
    EXPECT_EQ(ResolutionHeightPart(text), QString::fromUtf8(c.height));
    EXPECT_EQ(IsValidResolution(text), c.accepted);
}

// The rows sit on the edges of the rule: 64 and 1920*1280 pass, while 62, 1922, 1282 and the odd
// 641 fail. "640*360*480" is accepted because the width is read before the first "*" and the
// height after the last, giving 640 and 480.
INSTANTIATE_TEST_SUITE_P(Texts, ResolutionTable,
                         ::testing::Values(ResolutionCase{"640*480", "640", "480", true},
                                           ResolutionCase{"1920*1280", "1920", "1280", true},
                                           ResolutionCase{"64*64", "64", "64", true},
                                           ResolutionCase{"1922*1080", "1922", "1080", false},
                                           ResolutionCase{"62*64", "62", "64", false},
                                           ResolutionCase{"641*480", "641", "480", false},
                                           ResolutionCase{"640*1282", "640", "1282", false},
                                           ResolutionCase{"640x480", "-1", "-1", false},
                                           ResolutionCase{"640*360*480", "640", "480", true},
                                           ResolutionCase{"abc*480", "-1", "480", false},
                                           ResolutionCase{"*", "-1", "-1", false},
                                           ResolutionCase{"", "-1", "-1", false}));
