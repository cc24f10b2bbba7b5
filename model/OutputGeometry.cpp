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

std::int64_t RoundedUp(std::int64_t size, int step) { return step > 1 && size % step ? size + step - size % step : size; }

} // namespace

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
        const SampleAspect sar = SampleAspectOf(sampleAspect.Num, sampleAspect.Den);
        return double(width) * sar.Num / (double(height) * sar.Den);
    }
    }
}

double FrameDisplayAspect(const Format& format, double pictureAspect)
{
    const QString codec = format.VideoCodecName;
    const QString ext = format.FormatExt.toLower();
    if ((codec != QLatin1String("mpeg2video") && codec != QLatin1String("mpeg1video")) ||
        (ext != QLatin1String(".vob") && ext != QLatin1String(".mpg") && ext != QLatin1String(".mpeg")))
        return 0;
    if (!format.Width || !format.Height)
        return 0;
    const int w = *format.Width, h = *format.Height;
    if (h != 240 && h != 288 && h != 480 && h != 576)
        return 0;
    constexpr double kStandard = 4.0 / 3.0, kWide = 16.0 / 9.0;
    if (w == 704 || w == 720)
        return pictureAspect >= (kStandard + kWide) / 2 ? kWide : kStandard;
    if (w == 352 || w == 480)
        return kStandard;
    return 0;
}

OutputGeometry PlaceOutputPicture(int width, int height, SampleAspect sampleAspect, AspectChoice aspectChoice, int targetWidth,
                                  int targetHeight, double frameAspect)
{
    // Fails as the display height always has, before anything else.
    const int displayHeight = DisplayHeight(width, height, aspectChoice, targetWidth, targetHeight);
    OutputGeometry g;
    g.FrameWidth = targetWidth;
    g.FrameHeight = targetHeight;
    g.FrameAspect = frameAspect > 0 ? frameAspect : 0;

    const SampleAspect sar = SampleAspectOf(sampleAspect.Num, sampleAspect.Den);
    const bool pictureless = width <= 0 || height <= 0;
    if ((sar.Num == sar.Den && aspectChoice != AspectChoice::Ratio4x3 && aspectChoice != AspectChoice::Ratio16x9 && g.FrameAspect == 0) || pictureless) {
        // Square pixels shown at their own shape or the target's: bars in the
        // picture's own pixels, then one scale.
        const Padding pad = PaddingForTarget(width, displayHeight, targetWidth, targetHeight);
        const bool padded = pad.Left > 0 || pad.Right > 0 || pad.Top > 0 || pad.Bottom > 0;
        std::int64_t paddedWidth = std::int64_t(width) + pad.Left + pad.Right;
        std::int64_t paddedHeight = std::int64_t(height) + pad.Top + pad.Bottom;
        if (padded) {
            paddedWidth = RoundedUp(paddedWidth, kTargetChromaSteps.Width);
            paddedHeight = RoundedUp(paddedHeight, kTargetChromaSteps.Height);
        }
        if (!padded || paddedWidth * paddedHeight <= 2 * std::int64_t(width) * height) {
            g.PadFirst = true;
            g.Pads = pad;
            g.ScaleWidth = targetWidth;
            g.ScaleHeight = targetHeight;
            // A job without pictures (a sound-only part of a joined run) has
            // no size: its chain only scales, and its picture is the frame.
            if (paddedWidth <= 0 || paddedHeight <= 0) {
                g.PictureWidth = targetWidth;
                g.PictureHeight = targetHeight;
                return g;
            }
            const double sx = double(targetWidth) / paddedWidth, sy = double(targetHeight) / paddedHeight;
            g.PictureLeft = Nearest(EvenDown(std::max(pad.Left, 0)) * sx);
            g.PictureTop = Nearest(EvenDown(std::max(pad.Top, 0)) * sy);
            g.PictureWidth = Nearest(width * sx);
            g.PictureHeight = Nearest(height * sy);
            return g;
        }
    }

    if (targetWidth <= 0 || targetHeight <= 0 || width <= 0 || height <= 0)
        throw CropFilterError(targetHeight == 0 || height == 0 ? QStringLiteral("Floating point division by zero")
                                                               : QStringLiteral("Invalid floating point operation"));
    // Scaled to its shown size first, then bars in output pixels.
    const double shown = ChosenDisplayAspect(width, height, sar, aspectChoice, targetWidth, targetHeight, g.FrameAspect);
    const double target = g.FrameAspect > 0 ? g.FrameAspect : double(targetWidth) / targetHeight;
    // How much wider than its stored pixels the frame shows.
    const double stretch = target * targetHeight / targetWidth;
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
    w = std::max(w, std::min(2, targetWidth));
    h = std::max(h, std::min(2, targetHeight));
    const int left = EvenDown((targetWidth - w) / 2), top = EvenDown((targetHeight - h) / 2);
    g.Pads = {left, targetWidth - w - left, top, targetHeight - h - top};
    g.ScaleWidth = w;
    g.ScaleHeight = h;
    g.PictureLeft = left;
    g.PictureTop = top;
    g.PictureWidth = w;
    g.PictureHeight = h;
    return g;
}

QString PictureShapeProblem(const Job& job)
{
    if (job.isSourceAudioFormat || job.SourceWidth <= 0 || job.SourceHeight <= 0)
        return QString();
    const QString name =
        DisplayFileName(job.SourceTitleExt.isEmpty() ? QFileInfo(job.Source).fileName() : job.SourceTitleExt);
    const std::int64_t w = std::int64_t(job.SourceWidth) - job.CropLeft - job.CropRight;
    const std::int64_t h = std::int64_t(job.SourceHeight) - job.CropTop - job.CropBottom;
    const bool cropped = job.CropLeft != 0 || job.CropTop != 0 || job.CropRight != 0 || job.CropBottom != 0;
    if (std::max({std::int64_t(job.SourceWidth), std::int64_t(job.SourceHeight), w, h}) > kMaxPictureSide)
        return GeometryText::tr("%1 cannot be converted: its picture of %2x%3 pixels is too large; "
                              "a side of at most %4 pixels can be converted.")
            .arg(name)
            .arg(job.SourceWidth)
            .arg(job.SourceHeight)
            .arg(kMaxPictureSide);
    if (w <= 0 || h <= 0)
        return QString(); // the crop itself is refused when the chain is built
    const SampleAspect sar = SampleAspectOf(job.SourceSampleAspect.Num, job.SourceSampleAspect.Den);
    const double shown = double(w) * sar.Num / (double(h) * sar.Den);
    if (shown <= kMaxPictureElongation && shown >= 1.0 / kMaxPictureElongation)
        return QString();
    const bool tall = shown < 1;
    const QString picture = (cropped ? GeometryText::tr("%1x%2 pixels after the crop") : GeometryText::tr("%1x%2 pixels"))
                                .arg(w)
                                .arg(h);
    return (tall ? GeometryText::tr("%1 cannot be converted: its picture (%2) shows %3 times as high as it is wide; "
                                    "at most %4 times can be converted.")
                 : GeometryText::tr("%1 cannot be converted: its picture (%2) shows %3 times as wide as it is high; "
                                    "at most %4 times can be converted."))
        .arg(name, picture, qm::ShownLocale().toString(tall ? 1 / shown : shown, 'f', 0), QString::number(kMaxPictureElongation));
}
