// TEMPORARY: see EncoderTempChain.h.
#include "engine/media/EncoderTempChain.h"

#include <cstdint>
extern "C" {
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/error.h>
#include <libavutil/pixdesc.h>
}

namespace qm::media {

namespace {
// The buffer starts zeroed and av_strerror writes a generic text for codes it does not know, so
// the result is a terminated string either way.
std::string AvErr(int code)
{
    char buf[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, buf, sizeof buf);
    return buf;
}
} // namespace

TempChain::~TempChain() { Reset(); }

void TempChain::Reset()
{
    // Freeing the graph also frees the filters inside it and sets graph_ to null, so src_ and
    // sink_ are only borrowed pointers and a second Reset does no harm.
    avfilter_graph_free(&graph_);
    src_ = sink_ = nullptr;
}

// Builds source -> chain -> sink, then reads the resulting format back from the sink into out_.
// Each failure goes through fail, which resets the graph, so Push and Pull answer EINVAL until a
// later Init succeeds.
bool TempChain::Init(const std::string& chain, const FrameFormat& in, AVPixelFormat outputFormat,
                     std::string* error)
{
    Reset();
    auto fail = [&](const std::string& what, int code) {
        if (error)
            *error = what + (code ? ": " + AvErr(code) : std::string());
        Reset();
        return false;
    };
    graph_ = avfilter_graph_alloc();
    if (!graph_)
        return fail("Out of memory", AVERROR(ENOMEM));
    char args[256];
    // An aspect of 0/0 is passed as 0/1, which libavfilter takes as unknown, instead of a fraction
    // with a zero denominator.
    snprintf(args, sizeof args, "video_size=%dx%d:pix_fmt=%d:time_base=%d/%d:pixel_aspect=%d/%d", in.width,
             in.height, static_cast<int>(in.format), in.timeBase.num, in.timeBase.den,
             in.sampleAspect.num, in.sampleAspect.den > 0 ? in.sampleAspect.den : 1);
    std::string srcArgs = args;
    if (in.frameRate.num > 0 && in.frameRate.den > 0)
        srcArgs += ":frame_rate=" + std::to_string(in.frameRate.num) + "/" + std::to_string(in.frameRate.den);
    int r = avfilter_graph_create_filter(&src_, avfilter_get_by_name("buffer"), "in", srcArgs.c_str(), nullptr,
                                         graph_);
    if (r < 0)
        return fail("Cannot create the filter source", r);
    r = avfilter_graph_create_filter(&sink_, avfilter_get_by_name("buffersink"), "out", nullptr, nullptr, graph_);
    if (r < 0)
        return fail("Cannot create the filter sink", r);
    // The null filter passes pictures on unchanged and gives the format entry something to follow:
    // an empty chain with yuv420p output becomes "null,format=yuv420p".
    std::string desc = chain.empty() ? "null" : chain;
    if (outputFormat != AV_PIX_FMT_NONE)
        desc += std::string(",format=") + av_get_pix_fmt_name(outputFormat);
    AVFilterInOut* outputs = avfilter_inout_alloc();
    AVFilterInOut* inputs = avfilter_inout_alloc();
    // The lists are named from the graph's side: the source's open output feeds the chain's first
    // input, and the chain's last output feeds the sink.
    outputs->name = av_strdup("in");
    outputs->filter_ctx = src_;
    inputs->name = av_strdup("out");
    inputs->filter_ctx = sink_;
    r = avfilter_graph_parse_ptr(graph_, desc.c_str(), &inputs, &outputs, nullptr);
    avfilter_inout_free(&inputs);
    avfilter_inout_free(&outputs);
    if (r < 0)
        return fail("Invalid filter chain \"" + chain + "\"", r);
    r = avfilter_graph_config(graph_, nullptr);
    if (r < 0)
        return fail("Cannot set up filter chain \"" + chain + "\"", r);
    out_.width = av_buffersink_get_w(sink_);
    out_.height = av_buffersink_get_h(sink_);
    out_.format = static_cast<AVPixelFormat>(av_buffersink_get_format(sink_));
    out_.timeBase = av_buffersink_get_time_base(sink_);
    out_.sampleAspect = av_buffersink_get_sample_aspect_ratio(sink_);
    out_.frameRate = av_buffersink_get_frame_rate(sink_);
    return true;
}

int TempChain::Push(const AVFrame* frame)
{
    if (!src_)
        return AVERROR(EINVAL);
    // av_buffersrc_write_frame makes its own reference, so the caller keeps the frame. A null
    // frame marks the end of the input.
    return av_buffersrc_write_frame(src_, frame);
}

int TempChain::Pull(AVFrame* out)
{
    if (!sink_)
        return AVERROR(EINVAL);
    av_frame_unref(out);
    return av_buffersink_get_frame(sink_, out);
}

} // namespace qm::media
