/*
 * Maps an encoder name to a family and the family to one table row, whose columns are the quality
 * levels, so the value given to the encoder and the bits per pixel used for estimates come from
 * the same place. ApplyVideoRateMode writes the chosen mode into the output options; it reads
 * their codec, bit rates and sound switch, so those must be filled in first. EstimateJobSize
 * predicts the result from the job and format alone and changes no options.
 */
#include "model/VideoQuality.h"

#include "model/JobList.h"
#include "platform/Common.h"
#include "platform/Translations.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include <QCoreApplication>
#include <QLocale>

namespace {
struct QualityText {
    Q_DECLARE_TR_FUNCTIONS(VideoQuality)
};
} // namespace

namespace {

enum class Family { None, X264, X265, Vp8, Vp9, Av1, QScale, Theora };

// Compares whole names, case included, so "libvpx" does not catch "libvpx-vp9"; an unlisted or
// empty name gives None.
Family FamilyOf(const QString& codec)
{
    static const struct {
        const char* name;
        Family family;
    } known[] = {{"libx264", Family::X264},      {"h264", Family::X264},         {"libx265", Family::X265},
                 {"hevc", Family::X265},         {"libvpx", Family::Vp8},        {"vp8", Family::Vp8},
                 {"libvpx-vp9", Family::Vp9},    {"vp9", Family::Vp9},           {"libaom-av1", Family::Av1},
                 {"mpeg4", Family::QScale},      {"libxvid", Family::QScale},    {"mpeg1video", Family::QScale},
                 {"mpeg2video", Family::QScale}, {"h263", Family::QScale},       {"flv", Family::QScale},
                 {"wmv2", Family::QScale},       {"wmv1", Family::QScale},       {"msmpeg4", Family::QScale},
                 {"libtheora", Family::Theora},  {"theora", Family::Theora}};
    for (const auto& k : known)
        if (codec == QLatin1String(k.name))
            return k.family;
    return Family::None;
}

struct LevelRow {
    Family family;
    double value[kQualityLevels];
    // Measured by tools/measure_bpp.sh: 640x360 at 25 fps, a noisy test
    // pattern, a fractal zoom and a blurred cellular pattern, averaged.
    double bitsPerPixel[kQualityLevels];
};

// Columns run from level 0 to 4 and the bits per pixel fall along them. The encoder values rise,
// except for Theora, whose scale counts down from 10 as quality drops. None has no row, which is
// how RowOf comes to return null.
const LevelRow kRows[] = {
    {Family::X264, {18, 20, 23, 26, 30}, {0.4570, 0.2853, 0.1980, 0.1327, 0.0730}},
    {Family::X265, {18, 22, 26, 30, 34}, {0.30, 0.18, 0.11, 0.07, 0.04}},
    {Family::Vp8, {6, 12, 20, 30, 42}, {0.60, 0.40, 0.25, 0.15, 0.08}},
    {Family::Vp9, {18, 26, 32, 38, 46}, {0.35, 0.22, 0.14, 0.09, 0.05}},
    {Family::Av1, {20, 27, 33, 40, 48}, {0.30, 0.19, 0.12, 0.08, 0.04}},
    {Family::QScale, {2, 3, 5, 8, 13}, {0.90, 0.60, 0.36, 0.22, 0.13}},
    {Family::Theora, {10, 8, 6, 4, 2}, {1.20, 0.50, 0.30, 0.18, 0.10}},
};

const LevelRow* RowOf(const QString& codec)
{
    const Family f = FamilyOf(codec);
    for (const LevelRow& r : kRows)
        if (r.family == f)
            return &r;
    return nullptr;
}

int ClampLevel(int level) { return std::clamp(level, 0, kQualityLevels - 1); }

} // namespace

VideoRateMode RateModeFromText(const QString& text)
{
    if (text == QLatin1String("quality"))
        return VideoRateMode::Quality;
    if (text == QLatin1String("size"))
        return VideoRateMode::Size;
    return VideoRateMode::Bitrate;
}

QString RateModeText(VideoRateMode mode)
{
    switch (mode) {
    case VideoRateMode::Quality:
        return QStringLiteral("quality");
    case VideoRateMode::Size:
        return QStringLiteral("size");
    case VideoRateMode::Bitrate:
        break;
    }
    return {};
}

const QStringList& QualityLevelNames()
{
    // The index is the level, so the order must match the titles in QualityLevelTitle and the
    // columns of kRows.
    static const QStringList names{QStringLiteral("visually lossless"), QStringLiteral("high"),
                                   QStringLiteral("good"), QStringLiteral("medium"), QStringLiteral("small")};
    return names;
}

QString QualityLevelTitle(int level)
{
    // The same words as the command line's values, in the user's language.
    static const char* const titles[] = {
        QT_TRANSLATE_NOOP("VideoQuality", "visually lossless"), QT_TRANSLATE_NOOP("VideoQuality", "high"),
        QT_TRANSLATE_NOOP("VideoQuality", "good"), QT_TRANSLATE_NOOP("VideoQuality", "medium"),
        QT_TRANSLATE_NOOP("VideoQuality", "small")};
    static_assert(std::size(titles) == kQualityLevels);
    if (level < 0 || level >= kQualityLevels)
        return {};
    return QCoreApplication::translate("VideoQuality", titles[level]);
}

int QualityLevelOf(const Format& format)
{
    const int level = format.quality.value_or(-1);
    return level >= 0 && level < kQualityLevels ? level : kDefaultQualityLevel;
}

double TargetSizeOf(const Format& format)
{
    const double mb = format.targetSize.value_or(0);
    // NaN, infinity and negative sizes become 0, so callers need only test for a value above 0.
    return std::isfinite(mb) && mb > 0 ? mb : 0;
}

double CodecQuality(const QString& videoCodec, int level)
{
    const LevelRow* r = RowOf(videoCodec);
    return r ? r->value[ClampLevel(level)] : -1;
}

double QualityBitsPerPixel(const QString& videoCodec, int level)
{
    // An encoder outside the table is guessed like the MPEG family.
    const LevelRow* r = RowOf(videoCodec);
    // The QScale row must stay in kRows: the result of this second lookup is used below without a
    // null check.
    if (!r)
        r = RowOf(QStringLiteral("mpeg4"));
    return r->bitsPerPixel[ClampLevel(level)];
}

// For example, 100 MB over 600 s with sound at 128000 gives 838860800 bits, 833827635 after the
// container's share, 1389712 per second, and 1261712 for the video.
int TargetVideoBitrate(double megabytes, std::int64_t lengthUs, int audioBitrate)
{
    if (lengthUs <= 0)
        throw QmError(QualityText::tr("A target size needs the length of the source, which is not known"));
    const double seconds = static_cast<double>(lengthUs) / 1e6;
    // The container's own share, measured on MP4 and Matroska files.
    constexpr double kOverhead = 0.006;
    const double bits = megabytes * kBytesPerMegabyte * 8 * (1 - kOverhead);
    const double video = bits / seconds - std::max(0, audioBitrate);
    if (video < 16000)
        throw QmError(QualityText::tr("A target size of %1 MB is too small for %2 s of video and sound")
                          .arg(qm::ShownLocale().toString(megabytes, 'g', QLocale::FloatingPointShortest),
                               qm::ShownLocale().toString(seconds, 'f', 1)));
    // The cap keeps the value within int, since converting a larger double would be undefined.
    return static_cast<int>(std::min(video, 2.0e9));
}

void ApplyVideoRateMode(OutputOptions& out, const Format& format, std::int64_t lengthUs, bool hasAudio)
{
    switch (RateModeOf(format)) {
    case VideoRateMode::Bitrate:
        return;
    case VideoRateMode::Quality: {
        // Xvid is encoded by the MPEG-4 encoder; the scale is the same.
        const double q = CodecQuality(out.videoCodec.isEmpty() ? format.videoCodecName : out.videoCodec,
                                      QualityLevelOf(format));
        if (q < 0)
            return; // an encoder without the mode keeps the bit rate
        // From here the bit rate set earlier is replaced: VP8 turns 1000000 into a cap of 4000000,
        // the other families drop it to -1.
        out.videoRateMode = OutputOptions::RateQuality;
        out.videoQuality = q;
        // VP8's constrained quality needs a cap: well above the format's rate.
        if (FamilyOf(out.videoCodec) == Family::Vp8)
            out.videoBitrate = out.videoBitrate > 0 ? out.videoBitrate * 4 : -1;
        else
            out.videoBitrate = -1;
        return;
    }
    case VideoRateMode::Size: {
        const double mb = TargetSizeOf(format);
        if (mb <= 0)
            throw QmError(QualityText::tr("The format has no target size"));
        // Sound with no rate set is counted as 128000 so that the video leaves room for it; a
        // silent output gives the video everything.
        const int audio = hasAudio && !out.disableAudio ? std::max(0, out.audioBitrate > 0 ? out.audioBitrate : 128000) : 0;
        out.videoRateMode = OutputOptions::RateTwoPass;
        out.videoBitrate = TargetVideoBitrate(mb, lengthUs, audio);
        return;
    }
    }
}

double EstimateJobSize(const Job& job, const Format& format, bool* approximate)
{
    *approximate = false;
    // An audio-only format is estimated by its bit rates whatever its rate mode says.
    const bool video = !format.isAudioOnly();
    const VideoRateMode mode = video ? RateModeOf(format) : VideoRateMode::Bitrate;
    // A target of 100 MB is 104857600 bytes and comes out as 102.4, because the result counts in
    // units of 1024000 bytes. Without a usable target the bit rates decide below.
    if (mode == VideoRateMode::Size && TargetSizeOf(format) > 0)
        return TargetSizeOf(format) * kBytesPerMegabyte / 1024000.0;
    if (mode != VideoRateMode::Quality)
        return EstimateSize(job.trimmedLength, format.videoBitRate, format.audioBitRate);
    const double sound = EstimateSize(job.trimmedLength, std::nullopt, format.audioBitRate);
    int w = format.width.value_or(0), h = format.height.value_or(0);
    // One missing side discards both, so a format's width is never paired with the source's
    // height.
    if (w <= 0 || h <= 0) {
        w = job.sourceWidth;
        h = job.sourceHeight;
    }
    const int milli = format.frameRate.value_or(0);
    const double fps = milli > 0 ? milli / 1000.0 : 25.0;
    // Counts whole seconds: 1900000 us is 1 s, and anything under a second is 0.
    const double seconds = job.trimmedLength < 1000000 ? 0 : static_cast<double>(job.trimmedLength / 1000000);
    // With libx264 at level 2, 1280x720, 25 fps and 60 s this is 0.198 * 921600 * 25 * 60 =
    // 273715200 bits, about 33.4 in the returned unit.
    const double bits = QualityBitsPerPixel(format.videoCodecName, QualityLevelOf(format)) * std::max(0, w) *
                        std::max(0, h) * fps * seconds;
    *approximate = true;
    // In the unit of the other estimates: kilobytes of 1000 bytes per 1024.
    return sound + bits / 8 / 1000 / 1024;
}
