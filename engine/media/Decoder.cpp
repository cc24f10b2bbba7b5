// The probing decoder: opens a file, reads what its streams hold, keeps it
// open until Close.
#include <cstdint>

#include "engine/MediaTexts.h"
#include "engine/DecoderApi.h"
#include "engine/MediaApi.h"
#include "engine/media/FilterChain.h"
#include "engine/media/InputFile.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/display.h>
#include <libavutil/pixdesc.h>
}

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace mt = qm::mediatext;

namespace {

// Converts a container time to microseconds, or gives -1 when it is missing or its time base is
// unusable. With a time base of 1/90000, a ts of 180000 becomes 2000000.
std::int64_t ToMicroseconds(std::int64_t ts, AVRational tb)
{
    // The time base is checked first because av_rescale_q would divide by a zero term.
    if (ts == AV_NOPTS_VALUE || tb.num <= 0 || tb.den <= 0)
        return -1;
    return av_rescale_q(ts, tb, AVRational{1, AV_TIME_BASE});
}

// Looks a tag up by its whole key, ignoring case. A missing tag and an empty one both come back as
// an empty string, so callers test with empty().
std::string Tag(AVDictionary* dict, const char* key)
{
    const AVDictionaryEntry* e = av_dict_get(dict, key, nullptr, 0);
    return e && e->value ? e->value : "";
}

// Builds the description from what the opened container already knows, without decoding anything.
// Fields the header leaves unknown become 0, -1 or an empty string, or keep the defaults of
// ProbedStream.
qm::ProbedStream Describe(const AVStream* st)
{
    const AVCodecParameters* par = st->codecpar;
    qm::ProbedStream s;
    s.index = st->index;
    if (const AVCodecDescriptor* d = avcodec_descriptor_get(par->codec_id)) {
        s.codecName = d->name;
        s.codecLongName = d->long_name ? d->long_name : "";
    }
    s.bitRate = par->bit_rate > 0 ? par->bit_rate : 0;
    if (s.bitRate == 0) {
        // Matroska keeps stream rates as tags.
        std::string bps = Tag(st->metadata, "BPS");
        // Tag matches whole keys, so the variant with a language suffix needs its own lookup.
        if (bps.empty())
            bps = Tag(st->metadata, "BPS-eng");
        // strtoll gives 0 for text that starts with no number, which then counts as an unknown
        // rate.
        const long long v = bps.empty() ? 0 : std::strtoll(bps.c_str(), nullptr, 10);
        s.bitRate = v > 0 ? v : 0;
    }
    s.startTime = ToMicroseconds(st->start_time, st->time_base);
    s.duration = ToMicroseconds(st->duration, st->time_base);
    s.language = Tag(st->metadata, "language");
    s.title = Tag(st->metadata, "title");
    s.isDefault = (st->disposition & AV_DISPOSITION_DEFAULT) != 0;

    switch (par->codec_type) {
    case AVMEDIA_TYPE_VIDEO: {
        // A cover picture is no video to convert.
        if (st->disposition & AV_DISPOSITION_ATTACHED_PIC)
            break;
        // A damaged header can leave a picture stream without a size: nothing
        // could convert or show it, so it is listed as another kind of stream.
        if (par->width <= 0 || par->height <= 0)
            break;
        // Set after both early exits above, so a cover picture or a stream without a size keeps
        // the default kind and is not counted as usable later.
        s.kind = qm::StreamKind::Video;
        s.width = par->width;
        s.height = par->height;
        if (const char* name = av_get_pix_fmt_name(static_cast<AVPixelFormat>(par->format)))
            s.pixelFormat = name;
        // The average rate is preferred. The stream's base rate stands in when no average is
        // known, and if neither is positive the frame rate fields are left alone.
        AVRational fr = st->avg_frame_rate;
        if (fr.num <= 0 || fr.den <= 0)
            fr = st->r_frame_rate;
        if (fr.num > 0 && fr.den > 0) {
            s.frameRateNum = fr.num;
            s.frameRateDen = fr.den;
        }
        // An aspect given by the container wins over the one in the codec parameters.
        AVRational sar = st->sample_aspect_ratio.num > 0 ? st->sample_aspect_ratio : par->sample_aspect_ratio;
        if (sar.num > 0 && sar.den > 0) {
            s.sampleAspectNum = sar.num;
            s.sampleAspectDen = sar.den;
        }
        if (const uint8_t* m = av_stream_get_side_data(st, AV_PKT_DATA_DISPLAYMATRIX, nullptr)) {
            const auto* matrix = reinterpret_cast<const int32_t*>(m);
            const double angle = av_display_rotation_get(matrix);
            if (!std::isnan(angle)) {
                // av_display_rotation_get counts counterclockwise, so the sign is turned to get
                // clockwise degrees from 0 to 359. An angle of 90 gives -90 and is stored as 270;
                // an angle of -90 is stored as 90.
                int deg = static_cast<int>(std::lround(-angle)) % 360;
                s.rotation = deg < 0 ? deg + 360 : deg;
            }
            // Conversion and players show the picture upright: so does the probe.
            if (qm::media::UprightSwapsSides(matrix)) {
                // A 1920x1080 picture lying on its side is reported as 1080x1920. The pixel aspect
                // turns with it, 4:3 becoming 3:4, or the shown proportions would be wrong.
                std::swap(s.width, s.height);
                if (s.sampleAspectNum > 0)
                    std::swap(s.sampleAspectNum, s.sampleAspectDen);
            }
        }
        s.frameCount = st->nb_frames > 0 ? st->nb_frames : 0;
        break;
    }
    case AVMEDIA_TYPE_AUDIO: {
        s.kind = qm::StreamKind::Audio;
        s.channels = par->ch_layout.nb_channels > 0 ? par->ch_layout.nb_channels : 0;
        s.sampleRate = par->sample_rate > 0 ? par->sample_rate : 0;
        if (const char* name = av_get_sample_fmt_name(static_cast<AVSampleFormat>(par->format)))
            s.sampleFormat = name;
        char layout[128] = {};
        // The describe call returns a negative code on failure, and the layout text then stays
        // unset.
        if (par->ch_layout.nb_channels > 0 && av_channel_layout_describe(&par->ch_layout, layout, sizeof layout) > 0)
            s.channelLayout = layout;
        break;
    }
    case AVMEDIA_TYPE_SUBTITLE:
        s.kind = qm::StreamKind::Subtitle;
        // Tells picture subtitles from text ones by the codec's properties; an unknown codec
        // leaves the flag at its default.
        if (const AVCodecDescriptor* d = avcodec_descriptor_get(par->codec_id))
            s.bitmap = (d->props & AV_CODEC_PROP_BITMAP_SUB) != 0;
        break;
    default:
        break;
    }
    return s;
}

// A stream the engine can convert: a known codec and the figures a decoder needs.
bool Usable(const qm::ProbedStream& s, const AVStream* st)
{
    if (st->codecpar->codec_id == AV_CODEC_ID_NONE)
        return false;
    if (s.kind == qm::StreamKind::Video)
        return s.width > 0 && s.height > 0;
    if (s.kind == qm::StreamKind::Audio)
        return s.channels > 0 && s.sampleRate > 0;
    // Subtitles and other kinds do not count, so a file holding nothing else is refused by Open.
    return false;
}

// A length the container only guesses from a declared bit rate (raw streams,
// whose rate field is often a placeholder) is measured instead by the packets'
// times over the first part of the file, scaled by the file's size; a small
// file is read to its end. -1 when the packets carry no times.
std::int64_t SampledLength(AVFormatContext* ctx)
{
    // The sample ends after 16 MiB, which bounds the time spent on large files.
    constexpr std::int64_t kSampleBytes = 16 << 20;
    const std::int64_t size = ctx->pb ? avio_size(ctx->pb) : -1;
    if (size <= 0)
        return -1;
    AVPacket* pkt = av_packet_alloc();
    if (!pkt)
        return -1;
    std::int64_t first = -1, last = -1, read = 0;
    bool ended = false;
    for (;;) {
        const int r = av_read_frame(ctx, pkt);
        if (r < 0) {
            // Only a real end of file makes the measured span the whole length. After any other
            // read error it is scaled like a partial sample.
            ended = r == AVERROR_EOF;
            break;
        }
        const AVStream* st = ctx->streams[pkt->stream_index];
        // The presentation time is preferred, and the decoding time stands in when a packet has
        // none.
        const std::int64_t ts = pkt->pts != AV_NOPTS_VALUE ? pkt->pts : pkt->dts;
        const std::int64_t at = ToMicroseconds(ts, st->time_base);
        if (at >= 0) {
            // The packet's own duration is added so that the last packet counts in full; an
            // unknown duration adds nothing.
            const std::int64_t end = at + std::max<std::int64_t>(0, ToMicroseconds(pkt->duration, st->time_base));
            // Packets may arrive out of presentation order, so the earliest start and the latest
            // end are kept rather than the first and last seen.
            first = first < 0 ? at : std::min(first, at);
            last = std::max(last, end);
        }
        // Each successful read hands over a reference to the packet's data, which must be released
        // before the next read.
        av_packet_unref(pkt);
        read = avio_tell(ctx->pb);
        if (read >= kSampleBytes)
            break;
    }
    av_packet_free(&pkt);
    if (first < 0 || last <= first || read <= 0)
        return -1;
    const std::int64_t covered = last - first;
    if (ended || read >= size)
        return covered;
    // If 16 MiB of a 64 MiB file cover 60 seconds, the result is 240 seconds. Doubles are used
    // because microseconds times bytes can pass 64 bits, as one hour times 4 GB does.
    return static_cast<std::int64_t>(static_cast<double>(covered) * static_cast<double>(size) / static_cast<double>(read));
}

// Pairs the open input with the description made from it. m_file is filled at the very end of a
// successful Open and emptied by Close, so a failed Open leaves an empty description.
class Decoder final : public qm::IDecoder {
public:
    // Opens the file, describes it and accepts it when at least one video or audio stream is
    // usable. An earlier file is closed first, even if the new one then fails to open.
    bool Open(const std::string& fileName, const std::string& formatName, std::string* error) override
    {
        Close();
        if (!m_input.Open(fileName, formatName, error))
            return false;
        AVFormatContext* ctx = m_input.Context();
        qm::ProbedFile f;
        f.fileName = fileName;
        f.formatName = ctx->iformat->name ? ctx->iformat->name : "";
        f.formatLongName = ctx->iformat->long_name ? ctx->iformat->long_name : "";
        // Counted from the first frame, as the conversion counts it.
        f.duration = qm::media::ContentLength(ctx);
        f.durationEstimated = f.duration < 0 || ctx->duration_estimation_method == AVFMT_DURATION_FROM_BITRATE;
        // Sampling consumes packets, so it is done for this one case, where the container's figure
        // rests on a bit rate alone.
        if (ctx->duration_estimation_method == AVFMT_DURATION_FROM_BITRATE) {
            const std::int64_t sampled = SampledLength(ctx);
            // Read from the start again for whoever reads the open file next.
            if (!m_input.Open(fileName, formatName, error))
                return false;
            // The context fetched earlier belonged to the previous opening and must not be used
            // any more.
            ctx = m_input.Context();
            // When sampling fails, the length found before is kept. The estimated flag stays set
            // in either case.
            if (sampled > 0)
                f.duration = sampled;
        }
        f.startTime = ctx->start_time != AV_NOPTS_VALUE ? ctx->start_time : -1;
        f.bitRate = ctx->bit_rate > 0 ? ctx->bit_rate : 0;
        f.fileSize = ctx->pb ? avio_size(ctx->pb) : -1;
        // avio_size reports failure as various negative codes, which are folded into the single
        // value -1.
        if (f.fileSize < 0)
            f.fileSize = -1;
        const AVDictionaryEntry* e = nullptr;
        // An empty key with the ignore-suffix flag matches every entry, and passing the last entry
        // back moves on to the next.
        while ((e = av_dict_get(ctx->metadata, "", e, AV_DICT_IGNORE_SUFFIX)))
            f.metadata.emplace_back(e->key, e->value ? e->value : "");
        for (unsigned i = 0; i < ctx->nb_chapters; ++i) {
            const AVChapter* c = ctx->chapters[i];
            f.chapters.push_back({av_rescale_q(c->start, c->time_base, AVRational{1, 1000000}),
                                  av_rescale_q(c->end, c->time_base, AVRational{1, 1000000}),
                                  Tag(c->metadata, "title")});
        }
        bool usable = false;
        for (unsigned i = 0; i < ctx->nb_streams; ++i) {
            f.streams.push_back(Describe(ctx->streams[i]));
            usable = usable || Usable(f.streams.back(), ctx->streams[i]);
        }
        // The streams are described before this check so that the error can tell a file without
        // streams from one whose streams cannot be converted.
        if (!usable) {
            m_input.Close();
            if (error)
                *error = mt::FormatText(mt::kCannotReadFile, fileName,
                                        f.streams.empty() ? mt::kHoldsNoStreams : mt::kHoldsNoReadableStream);
            return false;
        }
        m_file = std::move(f);
        return true;
    }

    void Close() override
    {
        m_input.Close();
        m_file = qm::ProbedFile{};
    }

    bool IsOpen() const override { return m_input.Context() != nullptr; }

    // The reference points into this object, so its contents change with the next Open or Close.
    const qm::ProbedFile& File() const override { return m_file; }

private:
    qm::media::InputFile m_input;
    qm::ProbedFile m_file;
};

} // namespace

// The object is made with new and ownership passes to the caller.
qm::IDecoder* qm_impl_create_decoder() { return new Decoder; }
