/*
 * Converts between three forms of a crop: margins in source pixels, edit values (left, top, width,
 * height) and the eight drag handles lying over a scaled preview. FitPicture supplies the scale
 * and leftover space for both directions, so a conversion and its reverse agree only when given
 * the same frame, preview and sample aspect. In a drag, Drag::Press records the start,
 * Drag::Target computes a handle position, and MoveHandle checks, stores and constrains it. The
 * output functions separately place a viewport and a larger surface behind it. Rounding goes
 * through Nearest, which throws; the two output layouts catch that, the other functions let it
 * through.
 */
#include "editing/CropGeometry.h"

#include <QCoreApplication>

#include "platform/Common.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace crop {

namespace {

// Nearest whole number, halves to even; a value without one is a failure.
int Nearest(double v)
{
    // Must come before the cast below: converting NaN or an infinity to int is undefined in C++.
    if (!std::isfinite(v))
        throw QmError(QCoreApplication::translate("CropGeometry", "Invalid floating point operation"));
    const double r = RoundHalfEven(v);
    // Symmetric range, so that a negated result stays an int as well.
    if (r < -std::numeric_limits<int>::max() || r > std::numeric_limits<int>::max())
        throw QmError(QCoreApplication::translate("CropGeometry", "Invalid floating point operation"));
    return static_cast<int>(r);
}

// A default QSize is -1 by -1 and fails here too, so the divisions in FitPicture never meet a zero
// or negative side.
bool HasArea(QSize s) { return s.width() > 0 && s.height() > 0; }

// Zero, negative, infinite or NaN counts as square pixels, so an unknown aspect needs no check by
// the caller.
double SaneSampleAspect(double sar) { return std::isfinite(sar) && sar > 0 ? sar : 1.0; }

// Handles are stored by their top-left corner, which lies kHandleOffset before the crop point they
// mark. Each setter changes one coordinate and leaves the other alone.
void SetPointX(Handles& hs, Handle h, int x) { hs[h].setX(x - kHandleOffset); }
void SetPointY(Handles& hs, Handle h, int y) { hs[h].setY(y - kHandleOffset); }

// The surface the whole picture is drawn on so that exactly the crop region
// fills the viewport; nullopt when it has no whole-pixel size.
std::optional<OutputLayout> WithSurface(OutputLayout out, QSize frame, const Edits& e)
{
    // Viewport pixels per source column and row.
    const double sx = out.viewport.width() / e.width, sy = out.viewport.height() / e.height;
    // The surface is placed relative to the viewport, hence the negative origin. With a viewport
    // 400 wide, a crop at left 100 with width 200 and a frame 720 wide, sx is 2: the surface
    // starts at -200 and is 1440 wide, so source column 100 lands on the viewport's left edge.
    out.surface = QRect(-Nearest(e.left * sx), -Nearest(e.top * sy), Nearest(frame.width() * sx),
                        Nearest(frame.height() * sy));
    // Edits much wider than the frame can round a side to 0: a frame of 100 and an edit width of
    // 1000 in a viewport 4 wide give 0.4.
    if (out.surface.isEmpty())
        return std::nullopt;
    return out;
}

} // namespace

// Fits the picture into the area with its display aspect kept. caseA means the area is wider than
// the picture needs at full height, so height sets the scale and free is the unused width;
// otherwise width sets it and free is the unused height. A 640x480 picture in 400x240 needs 320
// columns: caseA, scale 0.5, free 80. An exact fit takes the other branch with free 0.
std::optional<Fit> FitPicture(QSize picture, QSize area, double sampleAspect)
{
    if (!HasArea(picture) || !HasArea(area))
        return std::nullopt;
    const double sar = SaneSampleAspect(sampleAspect);
    // Square pixels keep the plain arithmetic, so that their results are exact.
    const double w = sar == 1.0 ? picture.width() : picture.width() * sar, h = picture.height();
    const double pw = area.width(), ph = area.height();
    Fit f;
    f.caseA = pw > w * ph / h;
    if (f.caseA) {
        f.scale = ph / h;
        f.free = pw - w * f.scale;
    } else {
        f.scale = pw / w;
        f.free = ph - h * f.scale;
    }
    // scale applies to square display pixels, scaleX to source columns. At sample aspect 2 and
    // scale 0.5, one source column covers one preview pixel.
    f.scaleX = f.scale * sar;
    return f;
}

// The result holds edges, not a size: left, top, right, bottom. Half the free space goes before
// the picture, so 640x480 in 400x240 gives 40, 0, 360, 240. Without a usable fit the whole preview
// counts as picture.
PictureRect PictureRectangle(QSize frame, QSize preview, double sampleAspect)
{
    const std::optional<Fit> fit = FitPicture(frame, preview, sampleAspect);
    if (!fit)
        return {0, 0, preview.width(), preview.height()};
    const double W = frame.width(), H = frame.height();
    const double s = fit->scale, sx = fit->scaleX, g = fit->free;
    if (fit->caseA)
        return {Nearest(g / 2), 0, Nearest(W * sx + g / 2), Nearest(H * s)};
    return {0, Nearest(g / 2), Nearest(W * sx), Nearest(H * s + g / 2)};
}

// Margins are not clamped: if they add up to the frame's width or more, the width comes out zero
// or negative, which the output layout functions turn down.
Edits MarginsToEdits(const Margins& m, QSize frame)
{
    if (m.left == 0 && m.top == 0 && m.right == 0 && m.bottom == 0)
        return {0, 0, double(frame.width()), double(frame.height())};
    return {double(m.left), double(m.top), double(frame.width() - m.right - m.left),
            double(frame.height() - m.bottom - m.top)};
}

Margins EditsToMargins(const Edits& e, QSize frame)
{
    Margins m;
    m.left = Nearest(e.left);
    m.top = Nearest(e.top);
    // Taken as the remainder after the rounded left and width, so the three always add up to the
    // frame width. Left 10.4 and width 700.4 in a frame of 720 give 10, 700 and 10.
    m.right = frame.width() - Nearest(e.width) - m.left;
    m.bottom = frame.height() - Nearest(e.height) - m.top;
    return m;
}

// Derives the middle handles from the four corners alone, overwriting what they held, so it must
// run after the last corner change. The handle offset is the same in all of them and needs no
// correction.
void PlaceMiddleHandles(Handles& hs)
{
    const QPoint lt = hs[Handle::LeftTop], rt = hs[Handle::RightTop];
    const QPoint lb = hs[Handle::LeftBottom], rb = hs[Handle::RightBottom];
    hs[Handle::LeftMiddle] = QPoint(lt.x(), lt.y() + (lb.y() - lt.y()) / 2);
    hs[Handle::TopMiddle] = QPoint(lt.x() + (rt.x() - lt.x()) / 2, lt.y());
    hs[Handle::BottomMiddle] = QPoint(lb.x() + (rb.x() - lb.x()) / 2, lb.y());
    hs[Handle::RightMiddle] = QPoint(rt.x(), rt.y() + (rb.y() - rt.y()) / 2);
}

Lines CropLines(const Handles& hs)
{
    const QPoint lt = hs[Handle::LeftTop], rt = hs[Handle::RightTop];
    const QPoint lb = hs[Handle::LeftBottom], rb = hs[Handle::RightBottom];
    const int width = rt.x() - lt.x();
    Lines l;
    // Lines start at the crop points, not at the handles' stored corners; lengths are differences
    // of stored corners, where the offset cancels out.
    l.left = QRect(hs.Point(Handle::LeftTop), QSize(1, lb.y() - lt.y()));
    l.right = QRect(hs.Point(Handle::RightTop), QSize(1, rb.y() - rt.y()));
    l.top = QRect(hs.Point(Handle::LeftTop), QSize(width, 1));
    l.bottom = QRect(hs.Point(Handle::LeftBottom), QSize(width, 1));
    return l;
}

// All four edges are mapped and rounded before the first handle is written, so a false return or
// an exception leaves the handles as they were. The far edges are mapped as positions, not as a
// rounded size added to the start, which would add up two rounding errors.
bool EditsToCropArea(Handles& hs, QSize frame, QSize preview, const Edits& e, double sampleAspect)
{
    const std::optional<Fit> fit = FitPicture(frame, preview, sampleAspect);
    if (!fit)
        return false;
    const int x0 = Nearest(fit->MapX(e.left));
    const int y0 = Nearest(fit->MapY(e.top));
    const int x1 = Nearest(fit->MapX(e.left + e.width));
    const int y1 = Nearest(fit->MapY(e.top + e.height));
    const QPoint lt(x0 - kHandleOffset, y0 - kHandleOffset);
    const QPoint rb(x1 - kHandleOffset, y1 - kHandleOffset);
    hs[Handle::LeftTop] = lt;
    hs[Handle::RightBottom] = rb;
    hs[Handle::LeftBottom] = QPoint(lt.x(), rb.y());
    hs[Handle::RightTop] = QPoint(rb.x(), lt.y());
    PlaceMiddleHandles(hs);
    return true;
}

// Reads just the left-top and right-bottom handles, so the corners must already agree. Edges are
// rounded to whole source pixels and the size is their difference. In a shrunken preview one pixel
// stands for several source pixels, so a trip through the handles and back can shift a value.
std::optional<Edits> CropAreaToEdits(const Handles& hs, QSize currentPicture, QSize preview, double sampleAspect)
{
    const std::optional<Fit> fit = FitPicture(currentPicture, preview, sampleAspect);
    if (!fit)
        return std::nullopt;
    const QPoint p0 = hs.Point(Handle::LeftTop), p1 = hs.Point(Handle::RightBottom);
    const int l = Nearest(fit->UnmapX(p0.x()));
    const int t = Nearest(fit->UnmapY(p0.y()));
    const int r = Nearest(fit->UnmapX(p1.x()));
    const int b = Nearest(fit->UnmapY(p1.y()));
    return Edits{double(l), double(t), double(r) - l, double(b) - t};
}

QString PaintCropAreaMessage(int frameWidth, int frameHeight, double aspectRatio)
{
    return QCoreApplication::translate(
               "CropGeometry", "Error painting Selection Area. BitmapWidth=%1; BitmapHeight=%2; AspectRatio=%3")
        .arg(frameWidth)
        .arg(frameHeight)
        .arg(QString::number(aspectRatio));
}

// Expects handle h to be moved already and the others still in place. The opposite side is the
// fixed anchor: the moved edge is first held inside the picture, then pushed away from the anchor
// if the crop is below kMinCropSize. The minimum comes last and therefore wins over the picture
// edge.
void ConstrainCropArea(Handles& hs, Handle h, const PictureRect& pic)
{
    auto px = [&](Handle x) { return hs.Point(x).x(); };
    auto py = [&](Handle y) { return hs.Point(y).y(); };
    switch (h) {
    case Handle::LeftTop: {
        int x0 = std::max(px(h), pic.left), y0 = std::max(py(h), pic.top);
        const int x1 = px(Handle::RightTop), y1 = py(Handle::LeftBottom);
        if (x1 - x0 < kMinCropSize) x0 = x1 - kMinCropSize;
        if (y1 - y0 < kMinCropSize) y0 = y1 - kMinCropSize;
        // Each corner shares x with one neighbour and y with another; copying both keeps the crop
        // a rectangle.
        SetPointX(hs, h, x0), SetPointY(hs, h, y0);
        SetPointX(hs, Handle::LeftBottom, x0), SetPointY(hs, Handle::RightTop, y0);
        break;
    }
    case Handle::RightBottom: {
        int x1 = std::min(px(h), pic.right), y1 = std::min(py(h), pic.bottom);
        const int x0 = px(Handle::LeftTop), y0 = py(Handle::LeftTop);
        if (x1 - x0 < kMinCropSize) x1 = x0 + kMinCropSize;
        if (y1 - y0 < kMinCropSize) y1 = y0 + kMinCropSize;
        SetPointX(hs, h, x1), SetPointY(hs, h, y1);
        SetPointY(hs, Handle::LeftBottom, y1), SetPointX(hs, Handle::RightTop, x1);
        break;
    }
    case Handle::LeftBottom: {
        int x0 = std::max(px(h), pic.left), y1 = std::min(py(h), pic.bottom);
        const int x1 = px(Handle::RightBottom), y0 = py(Handle::LeftTop);
        if (x1 - x0 < kMinCropSize) x0 = x1 - kMinCropSize;
        if (y1 - y0 < kMinCropSize) y1 = y0 + kMinCropSize;
        SetPointX(hs, h, x0), SetPointY(hs, h, y1);
        SetPointX(hs, Handle::LeftTop, x0), SetPointY(hs, Handle::RightBottom, y1);
        break;
    }
    case Handle::RightTop: {
        int x1 = std::min(px(h), pic.right), y0 = std::max(py(h), pic.top);
        const int x0 = px(Handle::LeftTop), y1 = py(Handle::RightBottom);
        if (x1 - x0 < kMinCropSize) x1 = x0 + kMinCropSize;
        if (y1 - y0 < kMinCropSize) y0 = y1 - kMinCropSize;
        SetPointX(hs, h, x1), SetPointY(hs, h, y0);
        SetPointY(hs, Handle::LeftTop, y0), SetPointX(hs, Handle::RightBottom, x1);
        break;
    }
    case Handle::TopMiddle: {
        int y0 = std::max(py(h), pic.top);
        const int y1 = py(Handle::RightBottom);
        if (y1 - y0 < kMinCropSize) y0 = y1 - kMinCropSize;
        SetPointY(hs, h, y0);
        SetPointY(hs, Handle::LeftTop, y0), SetPointY(hs, Handle::RightTop, y0);
        break;
    }
    case Handle::BottomMiddle: {
        int y1 = std::min(py(h), pic.bottom);
        // The top middle handle can stand for the whole top edge because PlaceMiddleHandles gave
        // it the corners' y.
        const int y0 = py(Handle::TopMiddle);
        if (y1 - y0 < kMinCropSize) y1 = y0 + kMinCropSize;
        SetPointY(hs, h, y1);
        SetPointY(hs, Handle::LeftBottom, y1), SetPointY(hs, Handle::RightBottom, y1);
        break;
    }
    case Handle::LeftMiddle: {
        int x0 = std::max(px(h), pic.left);
        const int x1 = px(Handle::RightMiddle);
        if (x1 - x0 < kMinCropSize) x0 = x1 - kMinCropSize;
        SetPointX(hs, h, x0);
        SetPointX(hs, Handle::LeftTop, x0), SetPointX(hs, Handle::LeftBottom, x0);
        break;
    }
    case Handle::RightMiddle: {
        int x1 = std::min(px(h), pic.right);
        const int x0 = px(Handle::LeftMiddle);
        if (x1 - x0 < kMinCropSize) x1 = x0 + kMinCropSize;
        SetPointX(hs, h, x1);
        SetPointX(hs, Handle::RightTop, x1), SetPointX(hs, Handle::RightBottom, x1);
        break;
    }
    }
    // Also recentres a dragged middle handle along its edge.
    PlaceMiddleHandles(hs);
}

// Refuses a move that would reach or cross the opposite corner or side; equality is refused as
// well. Both p and the stored handles are top-left corners, so they compare directly. Middle
// handles are tested on their one axis only.
bool HandleMoveAllowed(const Handles& hs, Handle h, QPoint p)
{
    const auto left = [&](Handle o) { return hs[o].x(); };
    const auto top = [&](Handle o) { return hs[o].y(); };
    switch (h) {
    case Handle::LeftTop:
        return !(p.x() >= left(Handle::RightBottom) || p.y() >= top(Handle::RightBottom));
    case Handle::RightBottom:
        return !(p.x() <= left(Handle::LeftTop) || p.y() <= top(Handle::LeftTop));
    case Handle::LeftBottom:
        return !(p.x() >= left(Handle::RightTop) || p.y() <= top(Handle::RightTop));
    case Handle::RightTop:
        return !(p.x() <= left(Handle::LeftBottom) || p.y() >= top(Handle::LeftBottom));
    case Handle::TopMiddle:
        return p.y() < top(Handle::BottomMiddle);
    case Handle::BottomMiddle:
        return p.y() > top(Handle::TopMiddle);
    case Handle::LeftMiddle:
        return p.x() < left(Handle::RightMiddle);
    case Handle::RightMiddle:
        return p.x() > left(Handle::LeftMiddle);
    }
    return false;
}

// A refused move changes nothing. For a corner, only that handle is stored here and its neighbours
// are out of line until ConstrainCropArea brings them along.
bool MoveHandle(Handles& hs, Handle h, QPoint newTopLeft, const PictureRect& picture)
{
    if (!HandleMoveAllowed(hs, h, newTopLeft))
        return false;
    switch (h) {
    case Handle::TopMiddle:
    case Handle::BottomMiddle:
        hs[h].setY(newTopLeft.y());
        break;
    case Handle::LeftMiddle:
    case Handle::RightMiddle:
        hs[h].setX(newTopLeft.x());
        break;
    default:
        hs[h] = newTopLeft;
        break;
    }
    ConstrainCropArea(hs, h, picture);
    return true;
}

void Drag::Press(QPoint pointer, bool playerStopped)
{
    if (playerStopped)
        return;
    dragStartX = pointer.x();
    dragStartY = pointer.y();
    handleDragging = true;
}

std::optional<QPoint> Drag::Target(QPoint handleTopLeft, QPoint pointer) const
{
    if (!handleDragging)
        return std::nullopt;
    // The start point stays as pressed, so this suits pointer positions measured relative to the
    // handle, which moves along: pressed at 3, now at 8, a handle at 100 goes to 105. Positions
    // relative to a fixed parent would add the full distance again at every move.
    return handleTopLeft + QPoint(pointer.x() - dragStartX, pointer.y() - dragStartY);
}

// The sign carries the meaning for OutputRegionAspect: positive is a fixed aspect, negative asks
// for the full-screen aspect, and 0 follows the crop's own shape. An index of -1 (nothing
// selected) also gives 0.
float OutputAspectForItem(int itemIndex)
{
    switch (itemIndex) {
    case 1: return -1.0f;
    case 2: return 4.0f / 3.0f;
    case 3: return 16.0f / 9.0f;
    default: return 0.0f;
    }
}

double OutputRegionAspect(const Edits& e, double sampleAspect, float outputAspect, double fullScreenAspect)
{
    // Written as a negated comparison so that NaN is caught too. The 0 returned means no aspect,
    // which LayoutOutputPreview rejects.
    if (!(e.width > 0) || !(e.height > 0))
        return 0;
    if (outputAspect > 0)
        return outputAspect;
    if (outputAspect < 0)
        return std::isfinite(fullScreenAspect) && fullScreenAspect > 0 ? fullScreenAspect : 0;
    // A 720x576 region at sample aspect 16/15 shows as 768 by 576, so 4:3.
    return e.width * SaneSampleAspect(sampleAspect) / e.height;
}

// Centres the largest viewport of the given aspect in the output frame and sets only viewport and
// surface, not the layout's frame. A 400x300 output frame at 16:9 gives a height of 225 and a top
// of 37.5, rounded to 38.
std::optional<OutputLayout> LayoutOutputPreview(QSize frame, QSize outputFrame, const Edits& e, double aspect)
{
    if (!HasArea(frame) || !HasArea(outputFrame) || !(e.width > 0) || !(e.height > 0) || !std::isfinite(aspect) ||
        !(aspect > 0))
        return std::nullopt;
    try {
        const double fw = outputFrame.width(), fh = outputFrame.height();
        OutputLayout out;
        if (fw / fh >= aspect) {
            // At least one pixel, since a zero viewport would make the scale in WithSurface zero.
            const int w = std::max(1, Nearest(fh * aspect));
            out.viewport = QRect(Nearest(fw / 2 - w / 2.0), 0, w, outputFrame.height());
        } else {
            const int h = std::max(1, Nearest(fw / aspect));
            out.viewport = QRect(0, Nearest(fh / 2 - h / 2.0), outputFrame.width(), h);
        }
        return WithSurface(out, frame, e);
    } catch (const QmError&) {
        // A region so thin that the enlargement has no whole-pixel size: keep the last layout.
        return std::nullopt;
    }
}

// target is the full output size and picture the part of it that the video fills; the rest of the
// frame stays around it. Target 1280x720 in an area of 640x480 gives s 0.5 and a frame at 0, 60 of
// 640x360; a picture at 160, 0 of 960x720 gives a viewport at 160, 60 of 480x360. Frame and
// viewport are both in the area's coordinates.
std::optional<OutputLayout> LayoutOutputFrame(QSize frame, QSize outputArea, const Edits& e, QSize target,
                                              QRect picture)
{
    if (!HasArea(frame) || !HasArea(outputArea) || !HasArea(target) || picture.isEmpty() || !(e.width > 0) ||
        !(e.height > 0))
        return std::nullopt;
    try {
        // The smaller ratio makes both sides fit; a target smaller than the area is enlarged.
        const double s = std::min(double(outputArea.width()) / target.width(),
                                  double(outputArea.height()) / target.height());
        const double fx = (outputArea.width() - target.width() * s) / 2;
        const double fy = (outputArea.height() - target.height() * s) / 2;
        OutputLayout out;
        out.frame = QRect(Nearest(fx), Nearest(fy), Nearest(target.width() * s), Nearest(target.height() * s));
        out.viewport = QRect(Nearest(fx + picture.left() * s), Nearest(fy + picture.top() * s),
                             std::max(1, Nearest(picture.width() * s)), std::max(1, Nearest(picture.height() * s)));
        return WithSurface(out, frame, e);
    } catch (const QmError&) {
        // A region so thin that the enlargement has no whole-pixel size: keep the last layout.
        return std::nullopt;
    }
}

// With surface and viewport equal, nothing is cut off: the whole picture fills the preview.
OutputLayout DefaultOutputLayout(QSize preview)
{
    return {QRect(QPoint(0, 0), preview), QRect(QPoint(0, 0), preview), QRect(QPoint(0, 0), preview)};
}

} // namespace crop
