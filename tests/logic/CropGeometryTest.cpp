#include "editing/CropGeometry.h"

#include "platform/Common.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace crop;

namespace {

const QSize kPreview(319, 222);

void ExpectRect(const PictureRect& r, int l, int t, int rr, int b)
{
    EXPECT_EQ(r.left, l);
    EXPECT_EQ(r.top, t);
    EXPECT_EQ(r.right, rr);
    EXPECT_EQ(r.bottom, b);
}

// The crop rectangle covering the whole 640 x 480 picture (12..308 x 0..222).
class FullRectangle : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(EditsToCropArea(m_hs, m_frame, kPreview, {0, 0, 640, 480}));
        m_pic = PictureRectangle(m_frame, kPreview);
    }
    QSize m_frame{640, 480};
    Handles m_hs;
    PictureRect m_pic;
};

} // namespace

TEST(CropGeometry, FittingAndPictureRectangle)
{
    const std::optional<Fit> a = FitPicture({640, 480}, kPreview);
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->caseA);
    EXPECT_DOUBLE_EQ(a->scale, 0.4625);
    EXPECT_DOUBLE_EQ(a->free, 23);
    // 11.5 and 307.5 go to the even neighbours.
    ExpectRect(PictureRectangle({640, 480}, kPreview), 12, 0, 308, 222);

    const std::optional<Fit> b = FitPicture({1280, 720}, kPreview);
    ASSERT_TRUE(b);
    EXPECT_FALSE(b->caseA);
    EXPECT_DOUBLE_EQ(b->scale, 0.24921875);
    EXPECT_DOUBLE_EQ(b->free, 42.5625);
    ExpectRect(PictureRectangle({1280, 720}, kPreview), 0, 21, 319, 201);

    // Exactly the area's proportions is case B with no free height.
    ExpectRect(PictureRectangle({638, 444}, kPreview), 0, 0, 319, 222);

    // A frame with no area cannot be fitted: the whole preview stands in.
    EXPECT_FALSE(FitPicture({0, 480}, kPreview));
    EXPECT_FALSE(FitPicture({640, 0}, kPreview));
    EXPECT_FALSE(FitPicture({640, 480}, {0, 0}));
    ExpectRect(PictureRectangle({0, 0}, kPreview), 0, 0, 319, 222);
}

TEST_F(FullRectangle, HandlesAndLinesFromEdits)
{
    EXPECT_EQ(m_hs.Point(Handle::LeftTop), QPoint(12, 0));
    EXPECT_EQ(m_hs.Point(Handle::RightBottom), QPoint(308, 222));
    EXPECT_EQ(m_hs[Handle::LeftBottom], QPoint(8, 218));
    EXPECT_EQ(m_hs[Handle::RightTop], QPoint(304, -4));
    EXPECT_EQ(m_hs[Handle::LeftMiddle], QPoint(8, 107));
    EXPECT_EQ(m_hs[Handle::TopMiddle], QPoint(156, -4));
    EXPECT_EQ(m_hs[Handle::BottomMiddle], QPoint(156, 218));
    EXPECT_EQ(m_hs[Handle::RightMiddle], QPoint(304, 107));

    const Lines l = CropLines(m_hs);
    EXPECT_EQ(l.left, QRect(12, 0, 1, 222));
    EXPECT_EQ(l.right, QRect(308, 0, 1, 222));
    EXPECT_EQ(l.top, QRect(12, 0, 296, 1));
    EXPECT_EQ(l.bottom, QRect(12, 222, 296, 1));
}

TEST_F(FullRectangle, RoundTripRoundsASecondTime)
{
    const std::optional<Edits> e = CropAreaToEdits(m_hs, m_frame, kPreview);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->left, 1);
    EXPECT_EQ(e->top, 0);
    EXPECT_EQ(e->width, 640);
    EXPECT_EQ(e->height, 480);
    const Margins m = EditsToMargins(*e, m_frame);
    EXPECT_EQ(m.left, 1);
    EXPECT_EQ(m.right, -1);
    EXPECT_EQ(m.top, 0);
    EXPECT_EQ(m.bottom, 0);

    // While no picture is shown yet, the edits are left unchanged.
    EXPECT_FALSE(CropAreaToEdits(m_hs, {0, 0}, kPreview));
    EXPECT_FALSE(CropAreaToEdits(m_hs, m_frame, {0, 222}));
}

TEST(CropGeometry, RoundTripCaseB)
{
    Handles hs;
    ASSERT_TRUE(EditsToCropArea(hs, {1280, 720}, kPreview, {0, 0, 1280, 720}));
    EXPECT_EQ(hs.Point(Handle::LeftTop), QPoint(0, 21));
    EXPECT_EQ(hs.Point(Handle::RightBottom), QPoint(319, 201));
    const std::optional<Edits> e = CropAreaToEdits(hs, {1280, 720}, kPreview);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->left, 0);
    EXPECT_EQ(e->width, 1280);
    EXPECT_EQ(e->top, -1);   // (21 - 21.28125) / s = -1.13
    EXPECT_EQ(e->height, 722); // up to 721.13

    EXPECT_FALSE(EditsToCropArea(hs, {0, 720}, kPreview, {0, 0, 0, 720}));
}

TEST(CropGeometry, MarginsAndEdits)
{
    const QSize frame(640, 480);
    const Edits e = MarginsToEdits({10, 20, 30, 40}, frame);
    EXPECT_EQ(e.left, 10);
    EXPECT_EQ(e.top, 20);
    EXPECT_EQ(e.width, 600);
    EXPECT_EQ(e.height, 420);
    const Margins m = EditsToMargins(e, frame);
    EXPECT_EQ(m.left, 10);
    EXPECT_EQ(m.top, 20);
    EXPECT_EQ(m.right, 30);
    EXPECT_EQ(m.bottom, 40);
    const Edits whole = MarginsToEdits({}, frame);
    EXPECT_EQ(whole.width, 640);
    EXPECT_EQ(whole.height, 480);
    // Edits are held as floating point; halves go to even.
    const Margins r = EditsToMargins({2.5, 3.5, 600.5, 400}, frame);
    EXPECT_EQ(r.left, 2);
    EXPECT_EQ(r.top, 4);
    EXPECT_EQ(r.right, 640 - 600 - 2);
    EXPECT_EQ(r.bottom, 480 - 400 - 4);
}

TEST_F(FullRectangle, DraggedPastThePictureStopsAtItsEdge)
{
    const Handles before = m_hs;
    // Left-top outwards by 20 in both axes: held at the picture's corner.
    EXPECT_TRUE(MoveHandle(m_hs, Handle::LeftTop, m_hs[Handle::LeftTop] + QPoint(-20, -20), m_pic));
    EXPECT_EQ(m_hs.pos, before.pos);
    EXPECT_TRUE(MoveHandle(m_hs, Handle::RightBottom, m_hs[Handle::RightBottom] + QPoint(30, 30), m_pic));
    EXPECT_EQ(m_hs.Point(Handle::RightBottom), QPoint(308, 222));
    EXPECT_TRUE(MoveHandle(m_hs, Handle::TopMiddle, m_hs[Handle::TopMiddle] + QPoint(0, -9), m_pic));
    EXPECT_EQ(m_hs.Point(Handle::LeftTop).y(), 0);
    EXPECT_TRUE(MoveHandle(m_hs, Handle::RightMiddle, m_hs[Handle::RightMiddle] + QPoint(9, 0), m_pic));
    EXPECT_EQ(m_hs.Point(Handle::RightTop).x(), 308);
}

TEST_F(FullRectangle, DragInwardsMovesCompanionsAndMiddles)
{
    ASSERT_TRUE(MoveHandle(m_hs, Handle::LeftTop, m_hs[Handle::LeftTop] + QPoint(10, 10), m_pic));
    EXPECT_EQ(m_hs.Point(Handle::LeftTop), QPoint(22, 10));
    EXPECT_EQ(m_hs.Point(Handle::LeftBottom), QPoint(22, 222));
    EXPECT_EQ(m_hs.Point(Handle::RightTop), QPoint(308, 10));
    EXPECT_EQ(m_hs[Handle::TopMiddle], QPoint(18 + (304 - 18) / 2, 6));
    EXPECT_EQ(m_hs[Handle::LeftMiddle], QPoint(18, 6 + (218 - 6) / 2));
    const std::optional<Edits> e = CropAreaToEdits(m_hs, {640, 480}, kPreview);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->left, 23);  // (22 - 11.5) / 0.4625 = 22.7
    EXPECT_EQ(e->top, 22);   // 10 / 0.4625 = 21.6

    // A middle handle moves on its own axis only.
    ASSERT_TRUE(MoveHandle(m_hs, Handle::BottomMiddle, m_hs[Handle::BottomMiddle] + QPoint(50, -22), m_pic));
    EXPECT_EQ(m_hs.Point(Handle::LeftBottom), QPoint(22, 200));
    EXPECT_EQ(m_hs.Point(Handle::RightBottom), QPoint(308, 200));
    EXPECT_EQ(m_hs[Handle::BottomMiddle].x(), m_hs[Handle::TopMiddle].x());
}

TEST_F(FullRectangle, MoveOntoTheOppositeHandleIsRefused)
{
    struct Case {
        Handle h;
        Handle opposite;
    };
    const Case cases[] = {
        {Handle::LeftTop, Handle::RightBottom},   {Handle::RightBottom, Handle::LeftTop},
        {Handle::LeftBottom, Handle::RightTop},   {Handle::RightTop, Handle::LeftBottom},
        {Handle::TopMiddle, Handle::BottomMiddle}, {Handle::BottomMiddle, Handle::TopMiddle},
        {Handle::LeftMiddle, Handle::RightMiddle}, {Handle::RightMiddle, Handle::LeftMiddle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.h));
        Handles moved = m_hs;
        const QPoint own = m_hs[c.h], opp = m_hs[c.opposite];
        const bool movesX = c.h != Handle::TopMiddle && c.h != Handle::BottomMiddle;
        const bool movesY = c.h != Handle::LeftMiddle && c.h != Handle::RightMiddle;
        if (movesX) {
            // Reaching the opposite handle's left refuses the whole move.
            EXPECT_FALSE(MoveHandle(moved, c.h, QPoint(opp.x(), own.y()), m_pic));
            EXPECT_EQ(moved.pos, m_hs.pos);
        }
        if (movesY) {
            EXPECT_FALSE(MoveHandle(moved, c.h, QPoint(own.x(), opp.y()), m_pic));
            EXPECT_EQ(moved.pos, m_hs.pos);
        }
        // Past it as well.
        EXPECT_FALSE(MoveHandle(moved, c.h, opp + (opp - own), m_pic));
        EXPECT_EQ(moved.pos, m_hs.pos);
        // One pixel short is taken, then held 8 pixels from the opposite side.
        const QPoint step((opp.x() > own.x()) - (opp.x() < own.x()), (opp.y() > own.y()) - (opp.y() < own.y()));
        EXPECT_TRUE(MoveHandle(moved, c.h, opp - step, m_pic));
        const QPoint gap = moved.Point(c.opposite) - moved.Point(c.h);
        if (movesX)
            EXPECT_EQ(std::abs(gap.x()), kMinCropSize);
        if (movesY)
            EXPECT_EQ(std::abs(gap.y()), kMinCropSize);
        // The opposite handle did not give way.
        EXPECT_EQ(moved[c.opposite], opp);
    }
}

TEST_F(FullRectangle, MinimumSizeAgainstThePictureEdge)
{
    // Right-bottom pulled to 3 pixels from left-top, which sits on the picture's corner.
    ASSERT_TRUE(MoveHandle(m_hs, Handle::RightBottom, m_hs[Handle::LeftTop] + QPoint(3, 3), m_pic));
    EXPECT_EQ(m_hs.Point(Handle::RightBottom), QPoint(20, 8));
    EXPECT_EQ(m_hs.Point(Handle::LeftTop), QPoint(12, 0));
    // The top side pushed down towards the bottom one gives way back up to 8 pixels.
    ASSERT_TRUE(MoveHandle(m_hs, Handle::TopMiddle, m_hs[Handle::TopMiddle] + QPoint(0, 7), m_pic));
    EXPECT_EQ(m_hs.Point(Handle::LeftTop).y(), 0);
    EXPECT_EQ(m_hs.Point(Handle::RightTop).y(), 0);
}

TEST(CropGeometry, MinimumSizeMayPassThePictureEdge)
{
    // A typed 10 x 10 crop at the corner is smaller than 8 preview pixels
    // (12..16 x 0..5); the next drag of left-top holds the minimum size, which
    // puts the handle just outside the picture.
    const QSize frame(640, 480);
    Handles hs;
    ASSERT_TRUE(EditsToCropArea(hs, frame, kPreview, {0, 0, 10, 10}));
    EXPECT_EQ(hs.Point(Handle::RightBottom), QPoint(16, 5));
    ASSERT_TRUE(MoveHandle(hs, Handle::LeftTop, hs[Handle::LeftTop] + QPoint(1, 1), PictureRectangle(frame, kPreview)));
    EXPECT_EQ(hs.Point(Handle::LeftTop), QPoint(8, -3));
    EXPECT_EQ(hs.Point(Handle::LeftBottom).x(), 8);
    EXPECT_EQ(hs.Point(Handle::RightTop).y(), -3);
}

TEST(CropGeometry, DragState)
{
    Drag d;
    d.Press({3, 4}, /*playerStopped=*/true);
    EXPECT_FALSE(d.handleDragging);
    EXPECT_FALSE(d.Target({100, 50}, {9, 9}));
    d.Press({3, 4}, false);
    EXPECT_TRUE(d.handleDragging);
    EXPECT_EQ(d.Target({100, 50}, {10, 2}), QPoint(107, 48));
    d.Release();
    EXPECT_FALSE(d.Target({100, 50}, {10, 2}));
}

TEST(CropGeometry, AspectItemsAndReportText)
{
    EXPECT_EQ(OutputAspectForItem(0), 0.0f);
    EXPECT_EQ(OutputAspectForItem(1), -1.0f);
    EXPECT_EQ(OutputAspectForItem(2), 1.3333334f);
    EXPECT_EQ(OutputAspectForItem(3), 1.7777778f);
    EXPECT_EQ(OutputAspectForItem(-1), 0.0f);
    EXPECT_EQ(PaintCropAreaMessage(640, 480, 0),
              "Error painting Selection Area. BitmapWidth=640; BitmapHeight=480; AspectRatio=0");
}

// The sample aspect widens or narrows the picture as the player shows it; the
// handles follow the drawn picture and turn back into the same source pixels.
TEST(CropGeometry, NonSquarePixelsFollowTheDrawnPicture)
{
    const double sar = 64.0 / 45.0; // 720 x 576 shown as 1024 x 576 (16:9)
    const std::optional<Fit> f = FitPicture({720, 576}, kPreview, sar);
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->caseA);
    EXPECT_DOUBLE_EQ(f->scale, 319.0 / 1024);
    EXPECT_NEAR(f->scaleX, 319.0 / 720, 1e-12);
    ExpectRect(PictureRectangle({720, 576}, kPreview, sar), 0, 21, 319, 201);

    Handles hs;
    ASSERT_TRUE(EditsToCropArea(hs, {720, 576}, kPreview, {8, 0, 704, 576}, sar));
    EXPECT_EQ(hs.Point(Handle::LeftTop), QPoint(4, 21));      // nearest(8 x 319 / 720 = 3.54)
    EXPECT_EQ(hs.Point(Handle::RightBottom), QPoint(315, 201)); // nearest(712 x 319 / 720 = 315.46)
    const std::optional<Edits> back = CropAreaToEdits(hs, {720, 576}, kPreview, sar);
    ASSERT_TRUE(back);
    EXPECT_NEAR(back->left, 8, 1);
    EXPECT_NEAR(back->left + back->width, 712, 1);
    EXPECT_NEAR(back->top, 0, 1);
    EXPECT_NEAR(back->top + back->height, 576, 1);

    // Nonsense sample aspects count as square pixels.
    for (const double bad : {0.0, -1.0, std::nan("")})
        ExpectRect(PictureRectangle({640, 480}, kPreview, bad), 12, 0, 308, 222);
}

// The proportions the conversion gives the crop region, per aspect choice.
TEST(CropGeometry, OutputRegionAspect)
{
    struct Case {
        const char* name;
        Edits edits;
        double sar;
        float aspect;
        double fullScreen, expected;
    };
    const Case cases[] = {
        {"keep, square", {0, 0, 640, 480}, 1, 0, 0, 4.0 / 3},
        {"keep, letterbox crop", {0, 60, 640, 360}, 1, 0, 0, 16.0 / 9},
        {"keep, DVD 16:9 less 8 each side", {8, 0, 704, 576}, 64.0 / 45, 0, 0, 704 * 64.0 / 45 / 576},
        {"16:9 chosen", {0, 60, 640, 360}, 1, 16.0f / 9.0f, 0, double(16.0f / 9.0f)},
        {"4:3 chosen on DVD", {0, 0, 720, 576}, 64.0 / 45, 4.0f / 3.0f, 0, double(4.0f / 3.0f)},
        {"full screen, 640 x 360 target", {0, 0, 640, 480}, 1, -1, 16.0 / 9, 16.0 / 9},
        {"full screen, no target", {0, 0, 640, 480}, 1, -1, 0, 0},
        {"no region", {0, 0, 0, 480}, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(OutputRegionAspect(c.edits, c.sar, c.aspect, c.fullScreen), c.expected);
    }
}

TEST(CropGeometry, OutputPreviewLayouts)
{
    struct Case {
        const char* name;
        QSize frame;
        Edits edits;
        double aspect;
        QRect viewport, surface;
    };
    const Case cases[] = {
        // Taller than 319:222: full height, centred across (11.5 -> 12).
        {"4:3 whole", {640, 480}, {0, 0, 640, 480}, 4.0 / 3, {12, 0, 296, 222}, {0, 0, 296, 222}},
        // Wider: full width, centred down (21.5 -> 22).
        {"16:9 whole", {1280, 720}, {0, 0, 1280, 720}, 16.0 / 9, {0, 22, 319, 179}, {0, 0, 319, 179}},
        // The region fills the viewport: the whole frame is twice as large, shifted by the crop origin.
        {"centre quarter", {640, 480}, {160, 120, 320, 240}, 4.0 / 3, {12, 0, 296, 222}, {-148, -111, 592, 444}},
        // A letterboxed 4:3 frame cropped to its 16:9 picture and shown at 16:9.
        {"letterbox at 16:9", {640, 480}, {0, 60, 640, 360}, 16.0 / 9, {0, 22, 319, 179}, {0, -30, 319, 239}},
        // The same region at 4:3 is squeezed across: its full height shows.
        {"letterbox at 4:3", {640, 480}, {0, 60, 640, 360}, 4.0 / 3, {12, 0, 296, 222}, {0, -37, 296, 296}},
        // A non-square-pixel frame: the aspect says how it shows, the surface only stretches.
        {"DVD 16:9 whole", {720, 576}, {0, 0, 720, 576}, 720 * 64.0 / 45 / 576, {0, 22, 319, 179}, {0, 0, 319, 179}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<OutputLayout> l = LayoutOutputPreview(c.frame, kPreview, c.edits, c.aspect);
        ASSERT_TRUE(l);
        EXPECT_EQ(l->viewport, c.viewport);
        EXPECT_EQ(l->surface, c.surface);
        EXPECT_NEAR(double(l->viewport.width()) / l->viewport.height(), c.aspect, 0.01 * c.aspect);
    }
}

TEST(CropGeometry, OutputPreviewWithoutProportions)
{
    EXPECT_FALSE(LayoutOutputPreview({0, 0}, kPreview, {0, 0, 0, 0}, 1));
    EXPECT_FALSE(LayoutOutputPreview({640, 480}, kPreview, {0, 0, 0, 480}, 1));
    EXPECT_FALSE(LayoutOutputPreview({640, 480}, kPreview, {0, 10, 640, 0}, 1));
    EXPECT_FALSE(LayoutOutputPreview({640, 480}, kPreview, {0, 0, 640, 480}, 0));
    EXPECT_FALSE(LayoutOutputPreview({640, 480}, {0, 0}, {0, 0, 640, 480}, 1));
    const OutputLayout d = DefaultOutputLayout(kPreview);
    EXPECT_EQ(d.viewport, QRect(0, 0, 319, 222));
    EXPECT_EQ(d.surface, QRect(0, 0, 319, 222));
}

// The output preview of a conversion: the target frame fitted in the area,
// the viewport where the conversion puts the picture, the crop region filling it.
TEST(CropGeometry, OutputFrameLayouts)
{
    struct Case {
        const char* name;
        QSize frame;
        Edits edits;
        QSize target;
        QRect picture;
        QRect outputFrame, viewport, surface;
    };
    const Case cases[] = {
        // 854x480 is wider than 319:222: full width, centred down (21.35 -> 21).
        {"4:3 picture pillarboxed in 854x480", {640, 480}, {0, 0, 640, 480}, {854, 480}, {106, 0, 640, 480},
         {0, 21, 319, 179}, {40, 21, 239, 179}, {0, 0, 239, 179}},
        // A 4:3 region filling a 4:3 target: full height, centred across (11.5 -> 12).
        {"centre quarter in 320x240", {640, 480}, {160, 120, 320, 240}, {320, 240}, {0, 0, 320, 240},
         {12, 0, 296, 222}, {12, 0, 296, 222}, {-148, -111, 592, 444}},
        // A 16:9 picture letterboxed in 320x240: bars of 30 rows are 27.75 preview rows.
        {"16:9 letterboxed in 320x240", {720, 576}, {0, 0, 720, 576}, {320, 240}, {0, 30, 320, 180},
         {12, 0, 296, 222}, {12, 28, 296, 166}, {0, 0, 296, 166}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<OutputLayout> l = LayoutOutputFrame(c.frame, kPreview, c.edits, c.target, c.picture);
        ASSERT_TRUE(l);
        EXPECT_EQ(l->frame, c.outputFrame);
        EXPECT_EQ(l->viewport, c.viewport);
        EXPECT_EQ(l->surface, c.surface);
    }
    EXPECT_FALSE(LayoutOutputFrame({640, 480}, kPreview, {0, 0, 640, 480}, {0, 480}, {0, 0, 640, 480}));
    EXPECT_FALSE(LayoutOutputFrame({640, 480}, kPreview, {0, 0, 640, 480}, {640, 480}, QRect()));
    EXPECT_FALSE(LayoutOutputFrame({640, 480}, kPreview, {0, 0, 0, 480}, {640, 480}, {0, 0, 640, 480}));
    EXPECT_EQ(DefaultOutputLayout(kPreview).frame, QRect(0, 0, 319, 222));
}
