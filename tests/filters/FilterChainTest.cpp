// The filter-chain runner: native and library entries mixed in one chain, checked
// against the ffmpeg command-line tool on the same clip; invalid chains; format
// conversion for the native stage; bands on two threads; live values.

#include "engine/MediaApi.h"
#include "engine/media/FilterChain.h"
#include "filters/LivePictureValues.h"
#include "filters/NativeFilters.h"
#include "tests/filters/FilterTestSupport.h"
#include "tests/support/Fixtures.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
}

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <cstdarg>
#include <cstring>
#include <memory>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using qm::media::FilterChain;
using qm::media::FrameFormat;

namespace {

// av_frame_free wants the address of a pointer and sets that pointer to null; here it is the local
// copy, so the unique_ptr is not touched.
struct FrameFree {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
using FramePtr = std::unique_ptr<AVFrame, FrameFree>;

// Stands for the loaded module: what the program registers lands in the runner's registry.
const qm::MediaApi kApi = [] {
    qm::MediaApi api{};
    api.version = qm::kMediaApiVersion;
    api.registerNativeFilter = qm::media::RegisterNativeFilter;
    api.registerLiveValue = qm::media::RegisterLiveValue;
    api.unregisterLiveValue = qm::media::UnregisterLiveValue;
    return api;
}();

// Each test in this file calls this first, so a test can run alone or in any order. Calling it
// again adds nothing, which RegisteringTwiceKeepsOne checks.
void RegisterFilters()
{
    RegisterNativeFiltersWith(FilterRegistrySink{kApi.registerNativeFilter, kApi.registerLiveValue, kApi.unregisterLiveValue});
    RegisterEqFilter();
    RegisterHueFilter();
}

// Builds a picture whose bytes depend on column, row, plane and seed, so a shifted row, a swapped
// plane or a repeated frame changes the result. With seed 1, column 2 of row 1 in plane 0 holds 14
// + 13 + 0 + 31 = 58. The seed is also the timestamp, which lets a test follow a picture through
// the chain.
FramePtr MakeFrame(int w, int h, AVPixelFormat fmt, int seed)
{
    FramePtr f(av_frame_alloc());
    f->width = w;
    f->height = h;
    f->format = fmt;
    EXPECT_EQ(av_frame_get_buffer(f.get(), 0), 0);
    const int planes = av_pix_fmt_count_planes(fmt);
    const AVPixFmtDescriptor* d = av_pix_fmt_desc_get(fmt);
    for (int p = 0; p < planes; ++p) {
        // Negating twice makes the shift round up. For 483 rows and a chroma shift of 1, -483 >> 1
        // is -242, so 242 rows are filled, where 483 >> 1 would leave out the last one.
        const int rows = (p == 1 || p == 2) ? -((-h) >> d->log2_chroma_h) : h;
        // The width is counted in bytes and not in pixels, which also covers the interleaved
        // chroma plane of NV12. Rows are placed by linesize, which may be larger than this.
        const int bytes = av_image_get_linesize(fmt, w, p);
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < bytes; ++x)
                f->data[p][y * f->linesize[p] + x] = static_cast<std::uint8_t>((x * 7 + y * 13 + p * 50 + seed * 31) & 255);
    }
    f->pts = seed;
    return f;
}

// The picture as the tightly packed bytes a raw video file holds.
std::vector<std::uint8_t> RawBytes(const AVFrame* f)
{
    const auto fmt = static_cast<AVPixelFormat>(f->format);
    // Alignment 1 means no padding, so pictures with different line sizes can be compared byte by
    // byte. A 642x483 YUV420P picture takes 310086 luma bytes and two chroma planes of 321 * 242 =
    // 77682, together 465450.
    std::vector<std::uint8_t> out(av_image_get_buffer_size(fmt, f->width, f->height, 1));
    av_image_copy_to_buffer(out.data(), static_cast<int>(out.size()), f->data, f->linesize, fmt, f->width, f->height,
                            1);
    return out;
}

FrameFormat FormatOf(const AVFrame* f)
{
    FrameFormat ff;
    ff.width = f->width;
    ff.height = f->height;
    ff.format = static_cast<AVPixelFormat>(f->format);
    // The generated frames come from no stream, so a time base of 1/25 is supplied here. Fields
    // not set keep the defaults of FrameFormat.
    ff.timeBase = {1, 25};
    return ff;
}

// Pushes every frame, flushes and collects what comes out.
std::vector<FramePtr> RunChain(FilterChain& chain, const std::vector<FramePtr>& frames)
{
    std::vector<FramePtr> out;
    // Pulls until the chain has nothing more to give. EAGAIN means it wants another picture and
    // EOF that the flush is complete; another error is recorded as a failure and also ends the
    // loop.
    auto drain = [&] {
        for (;;) {
            FramePtr f(av_frame_alloc());
            const int r = chain.Pull(f.get());
            if (r < 0) {
                EXPECT_TRUE(r == AVERROR(EAGAIN) || r == AVERROR_EOF) << r;
                return;
            }
            out.push_back(std::move(f));
        }
    };
    for (const FramePtr& f : frames) {
        EXPECT_EQ(chain.Push(f.get()), 0);
        drain();
    }
    // A null picture marks the end of the input, and the second drain collects what the chain was
    // still holding.
    EXPECT_EQ(chain.Push(nullptr), 0);
    drain();
    return out;
}

// Decodes the video stream that av_find_best_stream picks and describes it in format. A file that
// opens but yields no picture counts as a failure, so callers may rely on at least one frame after
// true.
bool DecodeAll(const std::string& path, std::vector<FramePtr>* frames, FrameFormat* format)
{
    AVFormatContext* fmt = nullptr;
    if (avformat_open_input(&fmt, path.c_str(), nullptr, nullptr) < 0)
        return false;
    // The guard holds the address of the local pointer, which is the argument avformat_close_input
    // takes, and so closes the file on each return below. The decoder's guard is declared later
    // and therefore runs first.
    std::unique_ptr<AVFormatContext*, void (*)(AVFormatContext**)> closeFmt(&fmt, avformat_close_input);
    if (avformat_find_stream_info(fmt, nullptr) < 0)
        return false;
    const int stream = av_find_best_stream(fmt, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (stream < 0)
        return false;
    const AVStream* st = fmt->streams[stream];
    AVCodecContext* dec = avcodec_alloc_context3(avcodec_find_decoder(st->codecpar->codec_id));
    std::unique_ptr<AVCodecContext*, void (*)(AVCodecContext**)> closeDec(&dec, avcodec_free_context);
    avcodec_parameters_to_context(dec, st->codecpar);
    if (avcodec_open2(dec, nullptr, nullptr) < 0)
        return false;
    format->width = dec->width;
    format->height = dec->height;
    format->format = dec->pix_fmt;
    // Frame timestamps follow the packets, which count in the stream's time base, so the chain is
    // told that one.
    format->timeBase = st->time_base;
    format->sampleAspect = dec->sample_aspect_ratio;
    format->frameRate = st->avg_frame_rate;
    AVPacket* pkt = av_packet_alloc();
    auto receive = [&] {
        for (;;) {
            FramePtr f(av_frame_alloc());
            if (avcodec_receive_frame(dec, f.get()) < 0)
                return;
            frames->push_back(std::move(f));
        }
    };
    while (av_read_frame(fmt, pkt) >= 0) {
        if (pkt->stream_index == stream && avcodec_send_packet(dec, pkt) >= 0)
            receive();
        av_packet_unref(pkt);
    }
    // A null packet puts the decoder into draining mode, which releases the frames it still holds
    // back. Without it the last pictures could be lost.
    avcodec_send_packet(dec, nullptr);
    receive();
    av_packet_free(&pkt);
    return !frames->empty();
}

// Applies the expected native arithmetic in place to a packed 4:2:0 picture: all luma, then all U,
// then all V. Chroma sizes round up, so 642x483 has planes of 321x242 and V starts 77682 bytes
// after U. A filter that is absent from the chain is passed as zeros.
void ApplyReference(std::vector<std::uint8_t>& raw, int w, int h, int b, int c, int hue, int sat)
{
    const std::size_t luma = static_cast<std::size_t>(w) * h;
    const std::size_t chroma = static_cast<std::size_t>((w + 1) / 2) * ((h + 1) / 2);
    for (std::size_t i = 0; i < luma; ++i)
        raw[i] = static_cast<std::uint8_t>(qmtest::RefLuma(raw[i], b, c));
    const qmtest::RefHue ref(hue, sat);
    for (std::size_t i = 0; i < chroma; ++i) {
        // Both results wait in locals because each pair is adjusted together: U and V are read
        // before either is overwritten.
        int u = 0, v = 0;
        ref.Apply(raw[luma + i], raw[luma + chroma + i], &u, &v);
        raw[luma + i] = static_cast<std::uint8_t>(u);
        raw[luma + chroma + i] = static_cast<std::uint8_t>(v);
    }
}

} // namespace

TEST(FilterChain, RegisteringTwiceKeepsOne)
{
    RegisterFilters();
    RegisterEqFilter();
    RegisterHueFilter();
    qm::media::RegisterNativeFilter(&qm::filters::EqFilterDescriptor());
    EXPECT_EQ(qm::media::NativeFilterCount(), 2);
    // Comparing addresses shows that the registry gives back the very descriptor it was handed.
    EXPECT_EQ(qm::media::FindNativeFilter("nativeeq"), &qm::filters::EqFilterDescriptor());
    EXPECT_EQ(qm::media::FindNativeFilter("nativehue"), &qm::filters::HueFilterDescriptor());

    // Static because its address stays registered after the test ends; a local variable would
    // leave a dangling entry behind.
    static qm::LiveValue live{0};
    EXPECT_FALSE(qm::media::IsLiveValue(&live));
    RegisterFilterLiveValue(&live);
    EXPECT_TRUE(qm::media::IsLiveValue(&live));
}

// Native entries mixed with crop, pad and scale give the frames the command-line
// tool gives for the same library entries, with the native arithmetic on top.
TEST(FilterChain, MixedChainMatchesCommandLineTool)
{
    RegisterFilters();
    // FFV1 is lossless, so the tool and DecodeAll start from the same pixels and the results can
    // be compared exactly.
    const QString clip = qmtest::Clip("filters_testsrc2_320x240.mkv",
                                      {"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=25:duration=1", "-pix_fmt",
                                       "yuv420p", "-c:v", "ffv1"});
    std::vector<FramePtr> frames;
    FrameFormat input;
    ASSERT_TRUE(DecodeAll(clip.toStdString(), &frames, &input));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());

    struct Case {
        const char* chain;
        const char* cliFilters;
        int outW, outH;
        int b, c, hue, sat; // native adjustment after the library entries
    };
    // In the first case the native entries come first with neutral values, so the tool's output
    // must be matched as it stands. In the second they come last, so the reference arithmetic can
    // be put on top of the tool's finished pictures. Real adjustments ahead of a scale could not
    // be checked this way, because scaling adjusted pixels is not the same as adjusting scaled
    // ones.
    const Case cases[] = {
        {"nativeeq=0:0, nativehue=0:0,crop=200:160:10:20,pad=240:200:20:20,scale=160:120",
         "crop=200:160:10:20,pad=240:200:20:20,scale=160:120", 160, 120, 0, 0, 0, 0},
        {"crop=200:160:10:20,pad=240:200:20:20:color=blue,scale=176:144,nativeeq=30:20,nativehue=40:-30",
         "crop=200:160:10:20,pad=240:200:20:20:color=blue,scale=176:144", 176, 144, 30, 20, 40, -30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chain);
        const QString raw = dir.filePath("cli.yuv");
        QString err;
        // Passthrough keeps the tool from dropping or repeating pictures, so the raw file holds
        // one for each decoded frame. Both cases write the same path, hence -y.
        ASSERT_EQ(qmtest::Run("ffmpeg",
                              {"-v", "error", "-y", "-i", clip, "-vf", c.cliFilters, "-fps_mode", "passthrough",
                               "-pix_fmt", "yuv420p", "-f", "rawvideo", raw},
                              nullptr, &err),
                  0)
            << err.toStdString();
        QFile f(raw);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray cli = f.readAll();

        FilterChain chain;
        std::string error;
        ASSERT_TRUE(chain.Init(c.chain, input, AV_PIX_FMT_YUV420P, &error)) << error;
        EXPECT_EQ(chain.Output().width, c.outW);
        EXPECT_EQ(chain.Output().height, c.outH);
        const std::vector<FramePtr> out = RunChain(chain, frames);
        // Luma plus two quarter-size chroma planes: 160 * 120 * 3 / 2 = 28800 bytes in the first
        // case. The short form holds because both output sizes are even.
        const std::size_t frameBytes = static_cast<std::size_t>(c.outW) * c.outH * 3 / 2;
        ASSERT_EQ(out.size(), frames.size());
        // Must stop the test on a mismatch, since the loop cuts the file into slices by these
        // sizes and would read past its end.
        ASSERT_EQ(static_cast<std::size_t>(cli.size()), frameBytes * out.size());
        for (std::size_t i = 0; i < out.size(); ++i) {
            std::vector<std::uint8_t> want(cli.begin() + i * frameBytes, cli.begin() + (i + 1) * frameBytes);
            ApplyReference(want, c.outW, c.outH, c.b, c.c, c.hue, c.sat);
            ASSERT_EQ(RawBytes(out[i].get()), want) << "frame " << i;
        }
    }
}

TEST(FilterChain, InvalidChainsGiveClearErrors)
{
    RegisterFilters();
    FramePtr frame = MakeFrame(64, 48, AV_PIX_FMT_YUV420P, 1);
    struct Case {
        const char* chain;
        const char* says;
    };
    // Entry numbers in the messages count from 1, and a trailing comma makes an empty last entry.
    // The cases fail at different stages: some in splitting the text, some in the native
    // parameters, and some, such as a crop 9999 wide on a 64x48 picture, only when the filter is
    // set up.
    const Case cases[] = {
        {"nosuchfilter=3", "there is no filter named \"nosuchfilter\""},
        {"crop=10:10,,scale=20:20", "entry 2 is empty"},
        {"scale=32:24,", "entry 2 is empty"},
        {"nativeeq=abc", "nativeeq: the brightness \"abc\" is not a whole number"},
        {"nativehue=1:2:0:0:0", "nativehue"},
        {"nativeeq=0:0:777", "does not name a registered live value"},
        {"split[a][b];[a]null", "single chain"},
        {"crop=w=9999:h=10", "cannot be set up"},
        {"scale=w=bogus(:h=1", "cannot be set up"},
        {"crop='10:10", "quote is not closed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chain);
        FilterChain chain;
        std::string error;
        EXPECT_FALSE(chain.Init(c.chain, FormatOf(frame.get()), AV_PIX_FMT_NONE, &error));
        // Searching backwards from position 0 can match only at the start, so the message has to
        // begin with these words.
        EXPECT_EQ(error.rfind("Invalid filter chain", 0), 0u) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        // A chain whose Init failed must still answer a push, with an error code.
        EXPECT_LT(chain.Push(frame.get()), 0);
    }
}

// Pictures the native filters cannot take are converted for them; the result
// comes out in the format asked for, or as the native stage left it.
TEST(FilterChain, ConvertsFormatsAroundNativeFilters)
{
    RegisterFilters();
    struct Case {
        AVPixelFormat in;
        const char* chain;
        AVPixelFormat outAsked;
        AVPixelFormat outExpected;
        int lumaExpected; // -1: the input's own picture
    };
    // Brightness 100 or -100 drives the luma to 255 or 0 whatever the picture held, so the
    // expected value survives conversion and scaling. The two chains without entries check a plain
    // pass and a pure format change; 4:2:0 to 4:4:4 resamples chroma only, so the luma can be
    // compared with the input.
    const Case cases[] = {
        {AV_PIX_FMT_NV12, "nativeeq=100:0", AV_PIX_FMT_NONE, AV_PIX_FMT_YUV420P, 255},
        {AV_PIX_FMT_NV12, "nativeeq=-100:0", AV_PIX_FMT_NV12, AV_PIX_FMT_NV12, 0},
        {AV_PIX_FMT_YUV422P, "scale=32:24,nativeeq=100:0", AV_PIX_FMT_NONE, AV_PIX_FMT_YUV422P, 255},
        {AV_PIX_FMT_YUV420P, "", AV_PIX_FMT_NONE, AV_PIX_FMT_YUV420P, -1},
        {AV_PIX_FMT_YUV420P, " ", AV_PIX_FMT_YUV444P, AV_PIX_FMT_YUV444P, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chain);
        std::vector<FramePtr> frames;
        frames.push_back(MakeFrame(64, 48, c.in, 1));
        frames.push_back(MakeFrame(64, 48, c.in, 2));
        FilterChain chain;
        std::string error;
        ASSERT_TRUE(chain.Init(c.chain, FormatOf(frames[0].get()), c.outAsked, &error)) << error;
        EXPECT_EQ(chain.Output().format, c.outExpected);
        const std::vector<FramePtr> out = RunChain(chain, frames);
        ASSERT_EQ(out.size(), 2u);
        for (std::size_t i = 0; i < out.size(); ++i) {
            const AVFrame* f = out[i].get();
            EXPECT_EQ(f->format, c.outExpected);
            EXPECT_EQ(f->pts, frames[i]->pts);
            if (c.lumaExpected >= 0) {
                EXPECT_EQ(f->data[0][0], c.lumaExpected);
                // The bottom right pixel, found by linesize because rows may be padded. Together
                // with the first pixel it shows that the adjustment reached both ends of the
                // plane.
                EXPECT_EQ(f->data[0][(f->height - 1) * f->linesize[0] + f->width - 1], c.lumaExpected);
            } else {
                // One pixel away from the edges, column 9 of row 5. It is 159 in the first picture
                // and 190 in the second, so a repeated or swapped picture would be noticed.
                EXPECT_EQ(f->data[0][5 * f->linesize[0] + 9], frames[i]->data[0][5 * frames[i]->linesize[0] + 9]);
            }
        }
    }
}

// The caller's picture stays as it was (the chain adjusts its own copy of the
// planes the filters change and shares the others), and bands on two or four
// threads give what one thread gives (four: workers that compete for a band).
TEST(FilterChain, BandsOnSeveralThreadsLeaveTheCallersPictureAlone)
{
    RegisterFilters();
    std::vector<FramePtr> frames;
    // 483 rows divide evenly by neither two nor four, and the chroma planes have 242 rows, so the
    // bands cannot all be the same size and rounding at their borders is exercised.
    for (int i = 0; i < 3; ++i)
        frames.push_back(MakeFrame(642, 483, AV_PIX_FMT_YUV420P, i));
    // Copies are taken before a chain has run. They serve both to detect a change to the caller's
    // frames and as the input for the reference arithmetic.
    std::vector<std::vector<std::uint8_t>> before;
    for (const FramePtr& f : frames)
        before.push_back(RawBytes(f.get()));

    struct Case {
        const char* chain;
        int b, c, hue, sat;
    };
    const Case cases[] = {
        {"nativeeq=20:30,nativehue=-40:50", 20, 30, -40, 50},
        {"nativeeq=-35:60", -35, 60, 0, 0},
        {"nativehue=70:-20", 0, 0, 70, -20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chain);
        std::map<int, std::vector<std::vector<std::uint8_t>>> results;
        for (int threads : {1, 2, 4}) {
            FilterChain chain;
            // The thread count is set before Init, while the chain is still to be built.
            chain.SetThreadCount(threads);
            std::string error;
            ASSERT_TRUE(chain.Init(c.chain, FormatOf(frames[0].get()), AV_PIX_FMT_NONE, &error)) << error;
            for (const FramePtr& f : RunChain(chain, frames))
                results[threads].push_back(RawBytes(f.get()));
        }
        // Guards the indexing below. The other two runs need no size check of their own, because
        // comparing the vectors covers their length.
        ASSERT_EQ(results[1].size(), frames.size());
        EXPECT_EQ(results[1], results[2]);
        EXPECT_EQ(results[1], results[4]);
        for (std::size_t i = 0; i < frames.size(); ++i) {
            ASSERT_EQ(RawBytes(frames[i].get()), before[i]) << "the caller's frame " << i << " was changed";
            std::vector<std::uint8_t> want = before[i];
            ApplyReference(want, 642, 483, c.b, c.c, c.hue, c.sat);
            ASSERT_EQ(results[1][i], want) << "frame " << i;
        }
    }
}

namespace {
// Log calls can come from the threads that run the bands, so the collected lines are guarded by a
// lock.
std::mutex gLogLock;
std::vector<std::string> gLogLines;
void CaptureLog(void* avcl, int level, const char* fmt, va_list vl)
{
    // Messages without a context cannot be traced to a filter and are dropped, as is anything more
    // detailed than debug level.
    if (level > AV_LOG_DEBUG || !avcl)
        return;
    // A context passed to av_log starts with a pointer to its AVClass, which supplies the name.
    const AVClass* cls = *static_cast<AVClass**>(avcl);
    if (!cls || !cls->item_name)
        return;
    char text[256];
    vsnprintf(text, sizeof text, fmt, vl);
    std::lock_guard<std::mutex> guard(gLogLock);
    // Lines are kept as name, level and text, for example "nativeeq|48|brightness:0, contrast 0"
    // with its newline. Text beyond 255 characters is cut off.
    gLogLines.push_back(std::string(cls->item_name(avcl)) + "|" + std::to_string(level) + "|" + text);
}
} // namespace

// A live value changed between two pictures applies to the second, and the
// instance's log lines reach the library's log with the filter as context.
TEST(FilterChain, LiveValuesAreReadForEveryPicture)
{
    RegisterFilters();
    static LivePictureValues values;
    qm::LiveValue& brightness = values.brightness;
    qm::LiveValue& saturation = values.saturation;
    RegisterLivePictureValues(values);
    // The text carries the addresses as decimal numbers. In nativeeq the third field refers to the
    // brightness; in nativehue the fourth refers to the saturation, and the 0 before it means no
    // reference for the hue.
    const std::string text = "nativeeq=0:0:" + std::to_string(reinterpret_cast<std::intptr_t>(&brightness)) +
                             ",nativehue=0:0:0:" + std::to_string(reinterpret_cast<std::intptr_t>(&saturation));

    // The callback applies to the whole process. It goes in before Init because creating an
    // instance already logs its starting values.
    av_log_set_callback(CaptureLog);
    const int oldLevel = av_log_get_level();
    av_log_set_level(AV_LOG_DEBUG);
    FramePtr frame = MakeFrame(96, 200, AV_PIX_FMT_YUV420P, 3);
    FilterChain chain;
    std::string error;
    ASSERT_TRUE(chain.Init(text, FormatOf(frame.get()), AV_PIX_FMT_NONE, &error)) << error;
    std::vector<std::vector<std::uint8_t>> out;
    for (int step = 0; step < 2; ++step) {
        // Both values are stored before the push, so the picture pushed next is the first that can
        // show them. The same frame goes in twice, which leaves the live values as the only
        // difference between the outputs.
        brightness = step ? 60 : 0;
        saturation = step ? -100 : 0;
        ASSERT_EQ(chain.Push(frame.get()), 0);
        FramePtr f(av_frame_alloc());
        ASSERT_EQ(chain.Pull(f.get()), 0);
        out.push_back(RawBytes(f.get()));
    }
    av_log_set_level(oldLevel);
    av_log_set_callback(av_log_default_callback);

    const std::vector<std::uint8_t> in = RawBytes(frame.get());
    EXPECT_EQ(out[0], in);
    const std::size_t luma = 96 * 200;
    EXPECT_EQ(out[1][0], qmtest::RefLuma(in[0], 60, 0));
    // Byte 10 of the U plane. Saturation -100 removes all colour, which puts chroma at its neutral
    // value of 128.
    EXPECT_EQ(out[1][luma + 10], 128);

    std::lock_guard<std::mutex> guard(gLogLock);
    auto count = [&](const std::string& line) { return std::count(gLogLines.begin(), gLogLines.end(), line); };
    // Each count is exactly one, although the values are read again for each picture and band: a
    // line is logged when the values change and not whenever they are read.
    EXPECT_EQ(count("nativeeq|48|brightness:0, contrast 0\n"), 1);
    EXPECT_EQ(count("nativeeq|48|brightness:60, contrast 0\n"), 1);
    EXPECT_EQ(count("nativehue|48|hue:0, saturation -100\n"), 1);
}

// The values' owner writes them on its own thread while the chain's bands read
// them on two others: every band is adjusted by one of the values written, and
// once the writer is done the next picture follows its last value throughout.
TEST(FilterChain, LiveValuesWrittenWhileBandsRunOnOtherThreads)
{
    RegisterFilters();
    static LivePictureValues values;
    RegisterLivePictureValues(values);
    const std::string text = "nativeeq=0:0:" + std::to_string(reinterpret_cast<std::intptr_t>(&values.brightness));
    FramePtr frame = MakeFrame(320, 240, AV_PIX_FMT_YUV420P, 5);
    const std::vector<std::uint8_t> in = RawBytes(frame.get());
    FilterChain chain;
    chain.SetThreadCount(2);
    std::string error;
    ASSERT_TRUE(chain.Init(text, FormatOf(frame.get()), AV_PIX_FMT_NONE, &error)) << error;

    // Stored before the writer starts, so that even the first picture can meet only 40 or -40 and
    // not the initial value.
    values.brightness.store(40);
    std::atomic<bool> stop{false};
    std::thread writer([&] {
        for (int i = 0; !stop.load(); ++i)
            values.brightness.store(i % 2 ? 40 : -40);
    });
    // These checks are EXPECT because ASSERT returns without a value and cannot be used in a
    // function that returns one.
    auto pullOne = [&] {
        EXPECT_EQ(chain.Push(frame.get()), 0);
        FramePtr f(av_frame_alloc());
        EXPECT_EQ(chain.Pull(f.get()), 0);
        return RawBytes(f.get());
    };
    for (int picture = 0; picture < 20; ++picture) {
        const std::vector<std::uint8_t> out = pullOne();
        ASSERT_EQ(out.size(), in.size());
        // Different bands may catch different values, so each row is judged by itself: its first
        // pixel must match one of the two results. Stepping by 320 works because RawBytes leaves
        // no padding.
        for (int y = 0; y < 240; ++y) {
            const int got = out[y * 320];
            ASSERT_TRUE(got == qmtest::RefLuma(in[y * 320], 40, 0) || got == qmtest::RefLuma(in[y * 320], -40, 0))
                << "picture " << picture << " row " << y;
        }
    }
    // The writer has to be finished before 25 is stored, or it could overwrite that value while
    // the last picture is being made.
    stop.store(true);
    writer.join();

    values.brightness.store(25);
    const std::vector<std::uint8_t> last = pullOne();
    for (std::size_t i = 0; i < 320u * 240u; ++i)
        ASSERT_EQ(last[i], qmtest::RefLuma(in[i], 25, 0)) << "luma byte " << i;
    // The static values stay registered after the test, so they are left neutral.
    values.brightness.store(0);
}

// Unregistered values are refused to the chains made afterwards; a chain made
// before goes on reading them until it is torn down, which is why their owner
// ends its chains first.
TEST(FilterChain, UnregisteredLiveValuesAreRefusedToLaterChains)
{
    RegisterFilters();
    // Declared before the chains and so destroyed after them, which the first chain depends on: it
    // keeps reading these addresses until it is torn down. Since the test unregisters them, they
    // need not be static.
    auto values = std::make_unique<LivePictureValues>();
    RegisterLivePictureValues(*values);
    const std::string text = "nativeeq=0:0:" + std::to_string(reinterpret_cast<std::intptr_t>(&values->brightness)) +
                             ",nativehue=0:0:0:" + std::to_string(reinterpret_cast<std::intptr_t>(&values->saturation));
    FramePtr frame = MakeFrame(64, 48, AV_PIX_FMT_YUV420P, 2);
    const std::vector<std::uint8_t> in = RawBytes(frame.get());
    FilterChain before;
    std::string error;
    ASSERT_TRUE(before.Init(text, FormatOf(frame.get()), AV_PIX_FMT_NONE, &error)) << error;

    UnregisterLivePictureValues(*values);
    // All four members are checked, although the chain text refers to just two of them.
    for (const qm::LiveValue* v : {&values->brightness, &values->contrast, &values->hue, &values->saturation})
        EXPECT_FALSE(qm::media::IsLiveValue(v));
    FilterChain after;
    // The same text was accepted a moment ago, so the refusal comes from the registry, which is
    // consulted when a chain is created.
    EXPECT_FALSE(after.Init(text, FormatOf(frame.get()), AV_PIX_FMT_NONE, &error));
    EXPECT_NE(error.find("does not name a registered live value"), std::string::npos) << error;

    // Written after unregistering. The older chain must still pick up 50, which shows that it
    // reads through the address without asking the registry again.
    values->brightness.store(50);
    ASSERT_EQ(before.Push(frame.get()), 0);
    FramePtr f(av_frame_alloc());
    ASSERT_EQ(before.Pull(f.get()), 0);
    EXPECT_EQ(RawBytes(f.get())[0], qmtest::RefLuma(in[0], 50, 0));
}
