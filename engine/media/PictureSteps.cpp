/*
 * Answers questions about a source's pictures and an encoder's choices from the values passed in.
 * It keeps no state, so the functions can be called in any order. FullRangeYuv builds on
 * FullRangeFormat, and MarkFields alone changes what it is given.
 */
#include "engine/media/PictureSteps.h"

#include <initializer_list>

extern "C" {
#include <libavutil/pixdesc.h>
}

namespace qm::media {

bool Interlaced(AVFieldOrder order)
{
    // An unknown order gives false, just as a progressive one does.
    return order == AV_FIELD_TT || order == AV_FIELD_BB || order == AV_FIELD_TB || order == AV_FIELD_BT;
}

const std::int32_t* DisplayMatrix(const AVStream* st)
{
    return reinterpret_cast<const std::int32_t*>(av_stream_get_side_data(st, AV_PKT_DATA_DISPLAYMATRIX, nullptr));
}

bool FullRangeFormat(AVPixelFormat f)
{
    return f == AV_PIX_FMT_YUVJ420P || f == AV_PIX_FMT_YUVJ422P || f == AV_PIX_FMT_YUVJ444P ||
           f == AV_PIX_FMT_YUVJ440P || f == AV_PIX_FMT_YUVJ411P;
}

bool RgbFormat(AVPixelFormat f)
{
    const AVPixFmtDescriptor* d = av_pix_fmt_desc_get(f);
    return d && (d->flags & AV_PIX_FMT_FLAG_RGB);
}

bool FullRangeYuv(AVPixelFormat f, AVColorRange range)
{
    const AVPixFmtDescriptor* d = av_pix_fmt_desc_get(f);
    // Grey formats have fewer than three components, so they give false even when marked full
    // range.
    if (!d || (d->flags & AV_PIX_FMT_FLAG_RGB) || d->nb_components < 3)
        return false;
    // A yuvj format counts as full range whatever the range field says.
    return FullRangeFormat(f) || range == AVCOL_RANGE_JPEG;
}

AVPixelFormat LimitedRangeFormat(AVPixelFormat f)
{
    switch (f) {
    case AV_PIX_FMT_YUVJ420P: return AV_PIX_FMT_YUV420P;
    case AV_PIX_FMT_YUVJ422P: return AV_PIX_FMT_YUV422P;
    case AV_PIX_FMT_YUVJ444P: return AV_PIX_FMT_YUV444P;
    case AV_PIX_FMT_YUVJ440P: return AV_PIX_FMT_YUV440P;
    case AV_PIX_FMT_YUVJ411P: return AV_PIX_FMT_YUV411P;
    default: return f;
    }
}

AVPixelFormat DevicePixelFormat(const AVCodec* codec, AVPixelFormat source)
{
    const AVPixelFormat* list = codec->pix_fmts;
    if (!list)
        return source;
    // The wanted format is the outer loop, so yuv420p wins even where the encoder lists yuvj420p
    // first.
    for (AVPixelFormat want : {AV_PIX_FMT_YUV420P, AV_PIX_FMT_YUVJ420P})
        for (const AVPixelFormat* f = list; *f != AV_PIX_FMT_NONE; ++f)
            if (*f == want)
                return want;
    return avcodec_find_best_pix_fmt_of_list(list, source, 0, nullptr);
}

const char* H264Level(int width, int height, AVRational rate, std::int64_t bitRate)
{
    struct Level {
        const char* name;
        std::int64_t mbPerSecond, mbPerFrame, kbps; // kbps: High profile's limit
    };
    static const Level kLevels[] = {
        {"3.0", 40500, 1620, 12500},     {"3.1", 108000, 3600, 17500},    {"3.2", 216000, 5120, 25000},
        {"4.0", 245760, 8192, 25000},    {"4.1", 245760, 8192, 62500},    {"4.2", 522240, 8704, 62500},
        {"5.0", 589824, 22080, 168750},  {"5.1", 983040, 36864, 300000},  {"5.2", 2073600, 36864, 300000},
    };
    // Partly filled macroblocks count whole: 1920x1080 gives 120 x 68 = 8160.
    const std::int64_t mbs = std::int64_t((width + 15) / 16) * ((height + 15) / 16);
    const double fps = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 25.0;
    // Levels rise through the table, so the first fit is the lowest. 8160 macroblocks at 30 fps
    // make 244800 a second, which fits 4.0 up to 25000 kbps and needs 4.1 above that. The factor
    // 1.0001 lets through a rate a hair over a limit, as 1280x720 at 30 fps sits exactly on 3.1's
    // 108000.
    for (const Level& l : kLevels)
        if (mbs <= l.mbPerFrame && mbs * fps <= l.mbPerSecond * 1.0001 && bitRate / 1000 <= l.kbps)
            return l.name;
    return nullptr; // beyond every level: the encoder's own choice
}

void MarkFields(AVFrame* frame, bool keep, AVFieldOrder order)
{
    // Without keep, the frame's field flags stay as they came.
    if (!keep)
        return;
    frame->interlaced_frame = 1;
    frame->top_field_first = order == AV_FIELD_TT || order == AV_FIELD_TB;
}

} // namespace qm::media
