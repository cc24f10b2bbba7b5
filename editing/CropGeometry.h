#pragma once
// Geometry of the crop editor: where the source picture sits in the source
// preview, how the crop rectangle's eight handles map to the four edits (in
// source pixels) and back, how handles are dragged and held, and how the
// output preview is laid out so that only the crop region shows, enlarged.
// No widgets here: the editor copies these positions onto its panels.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <array>
#include <optional>

namespace crop {

// Handles are 8 x 9 panels whose left and top sit 4 pixels before the point they mark.
constexpr int kHandleWidth = 8;
constexpr int kHandleHeight = 9;
constexpr int kHandleOffset = 4;
// Smallest distance kept between opposite sides while a handle is dragged.
constexpr int kMinCropSize = 8;

enum class Handle { LeftTop, TopMiddle, RightTop, RightMiddle, RightBottom, BottomMiddle, LeftBottom, LeftMiddle };
constexpr int kHandleCount = 8;

// How a picture of w x h fits the preview area: case A (relatively narrower
// than the area: full height, free width) or case B (full width, free height).
// A picture of non-square pixels is fitted as it is shown: w x sampleAspect
// wide, so a source column is scaleX preview pixels wide and a row Scale high.
struct Fit {
    bool caseA = true;
    double scale = 0;  // s: preview pixels per source row
    double scaleX = 0; // preview pixels per source column (s x sample aspect)
    double free = 0;   // g: the unused width (A) or height (B)
    double MapX(double x) const { return caseA ? x * scaleX + free / 2 : x * scaleX; }
    double MapY(double y) const { return caseA ? y * scale : y * scale + free / 2; }
    double UnmapX(double x) const { return caseA ? (x - free / 2) / scaleX : x / scaleX; }
    double UnmapY(double y) const { return caseA ? y / scale : (y - free / 2) / scale; }
};
// Empty when either size has no area (nothing to fit, or nowhere to fit it).
// A sample aspect that is not a positive number counts as square pixels.
std::optional<Fit> FitPicture(QSize picture, QSize area, double sampleAspect = 1.0);

// The rectangle, in preview pixels, that the picture occupies; Right and
// Bottom are its far edges (Left + drawn width, Top + drawn height). A picture
// with no area gives the whole preview, so the handles stay usable.
struct PictureRect {
    int left = 0, top = 0, right = 0, bottom = 0;
};
PictureRect PictureRectangle(QSize frame, QSize preview, double sampleAspect = 1.0);

// The crop rectangle in source pixels, as the four edits hold it.
struct Edits {
    double left = 0, top = 0, width = 0, height = 0;
};

// Margins as stored in a job (source pixels cut at each side).
struct Margins {
    int left = 0, top = 0, right = 0, bottom = 0;
};
// Job margins -> edits; all four 0 means "not cropped": the whole frame.
Edits MarginsToEdits(const Margins& m, QSize frame);
// Edits -> job margins, each edit rounded to the nearest whole pixel.
Margins EditsToMargins(const Edits& e, QSize frame);

// Top-left positions of the eight handles, in preview pixels.
struct Handles {
    std::array<QPoint, kHandleCount> pos{};
    QPoint& operator[](Handle h) { return pos[static_cast<int>(h)]; }
    const QPoint& operator[](Handle h) const { return pos[static_cast<int>(h)]; }
    // The point a handle marks.
    QPoint Point(Handle h) const { return (*this)[h] + QPoint(kHandleOffset, kHandleOffset); }
};

// The four 1-pixel dotted lines along the rectangle's sides.
struct Lines {
    QRect left, top, right, bottom;
};

// Places every handle from the edits (middle handles included). Returns false,
// leaving the handles alone, when the frame or preview has no area.
bool EditsToCropArea(Handles& handles, QSize frame, QSize preview, const Edits& edits, double sampleAspect = 1.0);

// Middle handles from the corners (the common tail's first four steps).
void PlaceMiddleHandles(Handles& handles);
// The four lines for the handles' current positions.
Lines CropLines(const Handles& handles);

// Edits from the handles, rounded to whole source pixels. Empty when the
// current picture or the preview has no area (nothing to convert yet).
// Throws QmError when a value has no whole-number answer.
std::optional<Edits> CropAreaToEdits(const Handles& handles, QSize currentPicture, QSize preview,
                                     double sampleAspect = 1.0);
// The error report's text when CropAreaToEdits fails.
QString PaintCropAreaMessage(int frameWidth, int frameHeight, double aspectRatio);

// After handle h moved: keep it inside the picture, then at least kMinCropSize
// from the opposite side, move its companions and the middle handles.
void ConstrainCropArea(Handles& handles, Handle h, const PictureRect& picture);

// Whether a handle may go to newTopLeft (only the axes it moves in count):
// it may not reach or pass the opposite handle.
bool HandleMoveAllowed(const Handles& handles, Handle h, QPoint newTopLeft);

// One drag step: refuse (false, nothing changes) or move handle h to
// newTopLeft on its own axes and constrain.
bool MoveHandle(Handles& handles, Handle h, QPoint newTopLeft, const PictureRect& picture);

// Press / move / release of the handles, shared by all eight.
struct Drag {
    bool handleDragging = false;
    int dragStartX = 0, dragStartY = 0;
    // pointer: position inside the handle. No drag starts while the source player is stopped.
    void Press(QPoint pointer, bool playerStopped);
    // Where the handle whose top-left is handleTopLeft goes for a pointer at
    // pointer (inside the handle); empty while no drag is under way.
    std::optional<QPoint> Target(QPoint handleTopLeft, QPoint pointer) const;
    void Release() { handleDragging = false; }
};

// The output player's display aspect for an item of the aspect list:
// 1 "Full Screen" -1, 2 "4:3" 4/3, 3 "16:9" 16/9, others 0 (the file's own).
float OutputAspectForItem(int itemIndex);

// The display aspect (width / height) the conversion gives the crop region:
// "Keep Original" (0) keeps the region's own, sample aspect applied; "Full
// Screen" (-1) stretches it to the target's proportions (fullScreenAspect);
// 4:3 and 16:9 give it that aspect. 0 when there is no region to show.
double OutputRegionAspect(const Edits& edits, double sampleAspect, float outputAspect, double fullScreenAspect);

// Output preview: the viewport (inside the output frame) and the surface the
// output player fills with the whole picture (inside the viewport, shifted by
// the crop origin).
struct OutputLayout {
    QRect viewport;
    QRect surface;
    // The output frame as shown in the output preview area; the viewport lies in it.
    QRect frame;
};
// The viewport is the largest rectangle of regionAspect centred in the output
// frame; the surface is the whole frame stretched so that exactly the crop
// region covers the viewport. Empty when there is nothing to lay out (no
// frame, no output frame, no region or no aspect); the editor then keeps
// what it has.
std::optional<OutputLayout> LayoutOutputPreview(QSize frame, QSize outputFrame, const Edits& edits,
                                                double regionAspect);
// The output preview of a conversion: the target frame (target, in output
// pixels) fitted and centred in the output preview area, the viewport where
// the conversion puts the picture in it (picture, in output pixels), and the
// surface stretched so that exactly the crop region covers the viewport.
// Empty when there is nothing to lay out.
std::optional<OutputLayout> LayoutOutputFrame(QSize frame, QSize outputArea, const Edits& edits, QSize target,
                                              QRect picture);
// The layout the editor returns to when it closes: both at (0, 0) with the
// source preview's size.
OutputLayout DefaultOutputLayout(QSize preview);

} // namespace crop
