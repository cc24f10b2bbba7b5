// nativeeq and nativehue against the library's own eq and hue filters, on
// 1920x1080 yuv420p pictures, through the same chain runner: the native entries
// run in the engine's stage, the library entries as a libavfilter graph. Each
// iteration pushes one picture (the caller keeps its reference, as the encoder
// and the players do) and takes the result. Reported as frames per second;
// bench/run_filters_bench.sh turns the figures into ratios.
// "filters_bench --frames N --threads T CHAIN" pushes N pictures through one
// chain and exits, so that a caller can measure the whole process (run_all.sh).

#include "engine/MediaApi.h"
#include "engine/media/FilterChain.h"
#include "filters/NativeFilters.h"

extern "C" {
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/frame.h>
#include <libavutil/log.h>
}

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// One picture from the library's test pattern, so the chroma is varied as in
// real video (the library's hue filter works through large tables).
AVFrame* TestPicture()
{
    static AVFrame* picture = [] {
        AVFilterGraph* graph = avfilter_graph_alloc();
        AVFilterInOut* outputs = nullptr;
        AVFilterInOut* inputs = nullptr;
        AVFilterContext* sink = nullptr;
        avfilter_graph_create_filter(&sink, avfilter_get_by_name("buffersink"), "out", nullptr, nullptr, graph);
        inputs = avfilter_inout_alloc();
        inputs->name = av_strdup("out");
        inputs->filter_ctx = sink;
        inputs->pad_idx = 0;
        char text[128];
        std::snprintf(text, sizeof text, "testsrc2=size=%dx%d:rate=25,format=yuv420p", kWidth, kHeight);
        AVFrame* f = av_frame_alloc();
        if (avfilter_graph_parse_ptr(graph, text, &inputs, &outputs, nullptr) < 0 ||
            avfilter_graph_config(graph, nullptr) < 0 || av_buffersink_get_frame(sink, f) < 0) {
            std::fprintf(stderr, "cannot make the test picture\n");
            std::exit(1);
        }
        avfilter_inout_free(&inputs);
        avfilter_inout_free(&outputs);
        avfilter_graph_free(&graph);
        return f;
    }();
    return picture;
}

const qm::MediaApi kApi = [] {
    qm::MediaApi api{};
    api.version = qm::kMediaApiVersion;
    api.registerNativeFilter = qm::media::RegisterNativeFilter;
    api.registerLiveValue = qm::media::RegisterLiveValue;
    api.unregisterLiveValue = qm::media::UnregisterLiveValue;
    return api;
}();

// The chains compared: native entry, the library filter doing the same job.
// Brightness 20 and contrast 30 give y * 1.3 + 12 on the luma plane, the
// same table as eq's brightness 0.2 and contrast 1.3; hue 40 is 72 degrees
// and saturation 50 a factor of 1.5.
const char* const kChains[] = {
    "nativeeq=20:30",
    "eq=brightness=0.2:contrast=1.3",
    "nativehue=40:50",
    "hue=h=72:s=1.5",
    "nativeeq=20:30,nativehue=40:50",
    "eq=brightness=0.2:contrast=1.3,hue=h=72:s=1.5",
};

bool InitChain(qm::media::FilterChain& chain, const char* text, int threads, std::string* error)
{
    RegisterNativeFiltersWith(FilterRegistrySink{kApi.registerNativeFilter, kApi.registerLiveValue, kApi.unregisterLiveValue});
    RegisterEqFilter();
    RegisterHueFilter();
    const AVFrame* in = TestPicture();
    chain.SetThreadCount(threads);
    qm::media::FrameFormat format;
    format.width = in->width;
    format.height = in->height;
    format.format = static_cast<AVPixelFormat>(in->format);
    format.timeBase = {1, 25};
    return chain.Init(text, format, AV_PIX_FMT_NONE, error);
}

void BM_Chain(benchmark::State& state)
{
    const char* text = kChains[state.range(0)];
    const int threads = static_cast<int>(state.range(1));
    AVFrame* in = TestPicture();
    qm::media::FilterChain chain;
    std::string error;
    if (!InitChain(chain, text, threads, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    AVFrame* out = av_frame_alloc();
    std::int64_t pts = 0;
    for (auto _ : state) {
        in->pts = pts++;
        if (chain.Push(in) < 0 || chain.Pull(out) < 0) {
            state.SkipWithError("the chain failed");
            break;
        }
        benchmark::DoNotOptimize(out->data[0]);
        av_frame_unref(out);
    }
    av_frame_free(&out);
    state.SetLabel(std::string(text) + " threads=" + std::to_string(threads));
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void ChainArgs(benchmark::internal::Benchmark* b)
{
    for (int threads : {1, 2})
        for (int chain = 0; chain < static_cast<int>(std::size(kChains)); ++chain)
            b->Args({chain, threads});
}

BENCHMARK(BM_Chain)->Apply(ChainArgs)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

// The bare kernels on one thread: one 1920x1080 picture's planes per iteration.
void BM_LumaKernel(benchmark::State& state)
{
    std::vector<std::uint8_t> plane(static_cast<std::size_t>(kWidth) * kHeight, 90);
    for (auto _ : state) {
        qm::filters::AdjustLumaRows(plane.data(), kWidth, kWidth, 0, kHeight, 20, 30);
        benchmark::ClobberMemory();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetLabel(qm::filters::KernelName());
}
BENCHMARK(BM_LumaKernel)->Unit(benchmark::kMillisecond);

void BM_ChromaKernel(benchmark::State& state)
{
    const int cw = kWidth / 2, ch = kHeight / 2;
    std::vector<std::uint8_t> u(static_cast<std::size_t>(cw) * ch, 100), v(u.size(), 160);
    for (auto _ : state) {
        qm::filters::AdjustChromaRows(u.data(), cw, v.data(), cw, kWidth, 0, kHeight, 1, 1, 40, 50);
        benchmark::ClobberMemory();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetLabel(qm::filters::KernelName());
}
BENCHMARK(BM_ChromaKernel)->Unit(benchmark::kMillisecond);

// A fixed number of pictures through one chain; prints frames per second.
int RunFrames(int frames, int threads, const char* text)
{
    AVFrame* in = TestPicture();
    qm::media::FilterChain chain;
    std::string error;
    if (!InitChain(chain, text, threads, &error)) {
        std::fprintf(stderr, "%s: %s\n", text, error.c_str());
        return 1;
    }
    AVFrame* out = av_frame_alloc();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        in->pts = i;
        if (chain.Push(in) < 0 || chain.Pull(out) < 0) {
            std::fprintf(stderr, "%s: the chain failed\n", text);
            return 1;
        }
        av_frame_unref(out);
    }
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    av_frame_free(&out);
    std::printf("%.1f\n", secs > 0 ? frames / secs : 0.0);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    av_log_set_level(AV_LOG_ERROR);
    if (argc == 6 && std::strcmp(argv[1], "--frames") == 0 && std::strcmp(argv[3], "--threads") == 0) {
        const int frames = std::atoi(argv[2]);
        const int threads = std::atoi(argv[4]);
        if (frames <= 0 || threads <= 0) {
            std::fprintf(stderr, "usage: filters_bench --frames N --threads T CHAIN\n");
            return 2;
        }
        return RunFrames(frames, threads, argv[5]);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
