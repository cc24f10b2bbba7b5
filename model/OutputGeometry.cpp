/*
 * Works out where a source picture lands in an output frame and how large it is there. The shape
 * the picture should show is compared with the shape of the frame, and bars fill the difference,
 * added either before a single scale or around the scaled picture. An aspect of 0 means that none
 * is fixed or known. A separate check on a job describes in words a picture too large or too
 * elongated to convert. The functions share no state.
 */
#include "model/OutputGeometry.h"

#include "engine/FileNames.h"
#include "platform/Common.h"
#include "platform/Translations.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {
struct GeometryText {
    Q_DECLARE_TR_FUNCTIONS(OutputGeometry)
};
} // namespace

namespace {

int Nearest(double v) { return static_cast<int>(RoundHalfEven(v)); }

// A picture starts on an even column and row: a 4:2:0 frame cannot place it
// anywhere else, and the pad filter would move it there.
int EvenDown(int v) { return v - v % 2; }

// Takes a size up to the next multiple of `step`: 641 with step 2 becomes 641 + 2 - 1 = 642, and
// 640 stays. A step of 1 or less changes nothing and never reaches the remainder.
std::int64_t RoundedUp(std::int64_t size, int step) { return step > 1 && size % step ? size + step - size % step : size; }

} // namespace

// Gives the width-to-height ratio the picture is to be shown with, or 0 if it has no size. For a
// full screen the frame's own aspect goes before the ratio of the target's pixels.
double ChosenDisplayAspect(int width, int height, SampleAspect sampleAspect, AspectChoice aspectChoice, int targetWidth,
                           int targetHeight, double frameAspect)
{
    if (width <= 0 || height <= 0)
        return 0;
    switch (aspectChoice) {
    case AspectChoice::FullScreen:
        if (frameAspect > 0)
            return frameAspect;
        return targetWidth > 0 && targetHeight > 0 ? double(targetWidth) / targetHeight : 0;
    case AspectChoice::Ratio4x3:
        return 4.0 / 3.0;
    case AspectChoice::Ratio16x9:
        return 16.0 / 9.0;
    default: {
        // The source's own shape, with its pixel shape counted in: 720x576 with 16:15 pixels gives
        // 11520 / 8640, or 4:3. Multiplying as doubles keeps large sizes from overflowing.
        const SampleAspect sar = SampleAspectOf(sampleAspect.num, sampleAspect.den);
        return double(width) * sar.num / (double(height) * sar.den);
    }
    }
}

// Returns 4:3 or 16:9 for MPEG-1 and MPEG-2 video in the listed containers at the listed frame
// sizes, and 0 for anything else. The extension is compared without regard to case, the codec name
// exactly.
double FrameDisplayAspect(const Format& format, double pictureAspect)
{
    const QString codec = format.videoCodecName;
    const QString ext = format.formatExt.toLower();
    if ((codec != QLatin1String("mpeg2video") && codec != QLatin1String("mpeg1video")) ||
        (ext != QLatin1String(".vob") && ext != QLatin1String(".mpg") && ext != QLatin1String(".mpeg")))
        return 0;
    // Both sizes are optional and must be set before they are read below.
    if (!format.width || !format.height)
        return 0;
    const int w = *format.width, h = *format.height;
    if (h != 240 && h != 288 && h != 480 && h != 576)
        return 0;
    constexpr double kStandard = 4.0 / 3.0, kWide = 16.0 / 9.0;
    // Chooses the nearer shape, split at the midpoint of about 1.556: a picture of 1.85 gets 16:9,
    // one of 1.5 gets 4:3. The narrower widths below are 4:3 whatever the picture.
    if (w == 704 || w == 720)
        return pictureAspect >= (kStandard + kWide) / 2 ? kWide : kStandard;
    if (w == 352 || w == 480)
        return kStandard;
    return 0;
}

// Has two ways to a result. With padFirst set, the pads are in source pixels and the scale covers
// the whole frame; otherwise the scale covers the picture alone and the pads are in output pixels.
OutputGeometry PlaceOutputPicture(int width, int height, SampleAspect sampleAspect, AspectChoice aspectChoice, int targetWidth,
                                  int targetHeight, double frameAspect)
{
    // Fails as the display height always has, before anything else.
    const int displayHeight = DisplayHeight(width, height, aspectChoice, targetWidth, targetHeight);
    OutputGeometry g;
    g.frameWidth = targetWidth;
    g.frameHeight = targetHeight;
    g.frameAspect = frameAspect > 0 ? frameAspect : 0;

    const SampleAspect sar = SampleAspectOf(sampleAspect.num, sampleAspect.den);
    const bool pictureless = width <= 0 || height <= 0;
    if ((sar.num == sar.den && aspectChoice != AspectChoice::Ratio4x3 && aspectChoice != AspectChoice::Ratio16x9 && g.frameAspect == 0) || pictureless) {
        // Square pixels shown at their own shape or the target's: bars in the
        // picture's own pixels, then one scale.
        const Padding pad = PaddingForTarget(width, displayHeight, targetWidth, targetHeight);
        const bool padded = pad.left > 0 || pad.right > 0 || pad.top > 0 || pad.bottom > 0;
        std::int64_t paddedWidth = std::int64_t(width) + pad.left + pad.right;
        std::int64_t paddedHeight = std::int64_t(height) + pad.top + pad.bottom;
        if (padded) {
            paddedWidth = RoundedUp(paddedWidth, kTargetChromaSteps.width);
            paddedHeight = RoundedUp(paddedHeight, kTargetChromaSteps.height);
        }
        // Bars go first only while the padded frame has at most twice the picture's area. For
        // 640x480 the limit is 614400 pixels: 640x960 just fits, 640x1136 goes on to the second
        // way.
        if (!padded || paddedWidth * paddedHeight <= 2 * std::int64_t(width) * height) {
            g.padFirst = true;
            g.pads = pad;
            g.scaleWidth = targetWidth;
            g.scaleHeight = targetHeight;
            // A job without pictures (a sound-only part of a joined run) has
            // no size: its chain only scales, and its picture is the frame.
            if (paddedWidth <= 0 || paddedHeight <= 0) {
                g.pictureWidth = targetWidth;
                g.pictureHeight = targetHeight;
                return g;
            }
            // Carries the position over to output pixels. A 640x360 picture padded by 60 above and
            // below to 640x480, with a target of 320x240, has factors of 0.5, so it starts at row
            // 30 and is 180 high.
            const double sx = double(targetWidth) / paddedWidth, sy = double(targetHeight) / paddedHeight;
            g.pictureLeft = Nearest(EvenDown(std::max(pad.left, 0)) * sx);
            g.pictureTop = Nearest(EvenDown(std::max(pad.top, 0)) * sy);
            g.pictureWidth = Nearest(width * sx);
            g.pictureHeight = Nearest(height * sy);
            return g;
        }
    }

    // Stops here because the shapes below are found by dividing by these sizes.
    if (targetWidth <= 0 || targetHeight <= 0 || width <= 0 || height <= 0)
        throw CropFilterError(targetHeight == 0 || height == 0 ? QStringLiteral("Floating point division by zero")
                                                               : QStringLiteral("Invalid floating point operation"));
    // Scaled to its shown size first, then bars in output pixels.
    const double shown = ChosenDisplayAspect(width, height, sar, aspectChoice, targetWidth, targetHeight, g.frameAspect);
    const double target = g.frameAspect > 0 ? g.frameAspect : double(targetWidth) / targetHeight;
    // How much wider than its stored pixels the frame shows.
    const double stretch = target * targetHeight / targetWidth;
    // One side fills the frame and the other shrinks. For a 16:9 picture in a 720x576 frame shown
    // at 4:3, stretch is 1.067 and h is 720 * 1.067 / 1.778 = 432, which leaves 72 rows above and
    // below.
    int w = targetWidth, h = targetHeight;
    if (shown > target)
        h = Nearest(targetWidth * stretch / shown);
    else
        w = Nearest(targetHeight * shown / stretch);
    // A bar thinner than a pixel on each side is no bar.
    if (targetWidth - w < 2)
        w = targetWidth;
    if (targetHeight - h < 2)
        h = targetHeight;
    // A very elongated picture could round down to nothing; it keeps two pixels, or one if the
    // target has no more.
    w = std::max(w, std::min(2, targetWidth));
    h = std::max(h, std::min(2, targetHeight));
    // The start is made even and the remainder goes to the far side: 14 spare columns split into 6
    // on the left and 8 on the right.
    const int left = EvenDown((targetWidth - w) / 2), top = EvenDown((targetHeight - h) / 2);
    g.pads = {left, targetWidth - w - left, top, targetHeight - h - top};
    g.scaleWidth = w;
    g.scaleHeight = h;
    g.pictureLeft = left;
    g.pictureTop = top;
    g.pictureWidth = w;
    g.pictureHeight = h;
    return g;
}

// Returns the reason a job's picture cannot be converted, or "" when there is none or no picture
// to judge.
QString PictureShapeProblem(const Job& job)
{
    if (job.isSourceAudioFormat || job.sourceWidth <= 0 || job.sourceHeight <= 0)
        return QString();
    const QString name =
        DisplayFileName(job.sourceTitleExt.isEmpty() ? QFileInfo(job.source).fileName() : job.sourceTitleExt);
    // Worked out in 64 bits, so extreme crop values cannot overflow.
    const std::int64_t w = std::int64_t(job.sourceWidth) - job.cropLeft - job.cropRight;
    const std::int64_t h = std::int64_t(job.sourceHeight) - job.cropTop - job.cropBottom;
    const bool cropped = job.cropLeft != 0 || job.cropTop != 0 || job.cropRight != 0 || job.cropBottom != 0;
    // Tests the sides before and after the crop, so cropping does not make an oversized source
    // acceptable.
    if (std::max({std::int64_t(job.sourceWidth), std::int64_t(job.sourceHeight), w, h}) > kMaxPictureSide)
        return GeometryText::tr("%1 cannot be converted: its picture of %2x%3 pixels is too large; "
                              "a side of at most %4 pixels can be converted.")
            .arg(name)
            .arg(job.sourceWidth)
            .arg(job.sourceHeight)
            .arg(kMaxPictureSide);
    if (w <= 0 || h <= 0)
        return QString(); // the crop itself is refused when the chain is built
    const SampleAspect sar = SampleAspectOf(job.sourceSampleAspect.num, job.sourceSampleAspect.den);
    const double shown = double(w) * sar.num / (double(h) * sar.den);
    // The limit holds both ways, for wide pictures and, through its reciprocal, for tall ones.
    if (shown <= kMaxPictureElongation && shown >= 1.0 / kMaxPictureElongation)
        return QString();
    const bool tall = shown < 1;
    const QString picture = (cropped ? GeometryText::tr("%1x%2 pixels after the crop") : GeometryText::tr("%1x%2 pixels"))
                                .arg(w)
                                .arg(h);
    // A tall picture is reported by the inverse ratio: 100x5000 square pixels show at 0.02, which
    // reads as 50 times as high as wide.
    return (tall ? GeometryText::tr("%1 cannot be converted: its picture (%2) shows %3 times as high as it is wide; "
                                    "at most %4 times can be converted.")
                 : GeometryText::tr("%1 cannot be converted: its picture (%2) shows %3 times as wide as it is high; "
                                    "at most %4 times can be converted."))
        .arg(name, picture, qm::ShownLocale().toString(tall ? 1 / shown : shown, 'f', 0), QString::number(kMaxPictureElongation));
}
