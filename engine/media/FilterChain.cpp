// The filter-chain runner and the registries of native filters and live values.
//
// A chain is cut into stages: each run of library entries becomes one libavfilter
// graph (buffer source -> entries -> buffer sink), each run of native entries one
// native stage that adjusts the picture in place, band by band, on up to as many
// threads as the chain was given. Frames move from stage to stage by reference.

#include "engine/MediaTexts.h"
#include "engine/media/FilterChain.h"

#include "filters/NativeFilterApi.h"

extern "C" {
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavfilter/version_major.h>
#include <libavcodec/codec_par.h>
#include <libavutil/buffer.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
#include <libavutil/pixdesc.h>
}

#include <algorithm>
#include <cmath>
#include <atomic>
#include <dlfcn.h>
#include <deque>
#include <mutex>
#include <thread>
#include <type_traits>
#include <unordered_set>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
// Tells the processor that this is a spin-wait loop, which eases the load on a sibling hardware
// thread while BandPool waits.
#define QM_CPU_RELAX() _mm_pause()
#else
// Restrains the compiler only and emits no instruction, so on these processors the spin loops run
// at full speed and kSpins passes take a different time.
#define QM_CPU_RELAX() std::atomic_signal_fence(std::memory_order_seq_cst)
#endif

namespace mt = qm::mediatext;

namespace qm::media {

// ---------------------------------------------------------------- registries

namespace {

// Guards both registries below. It is not recursive, so no function that takes it may be called
// while it is held.
std::mutex gRegistryLock;
// Holds the registrants' pointers, not copies. FindNativeFilter hands them out after releasing the
// lock and stages keep them, so a descriptor must stay valid as long as a chain may use it.
std::vector<const NativeFilterDescriptor*> gNativeFilters;
// Addresses are compared here and never read through, so asking about a stale or made-up address
// does no harm.
std::unordered_set<const LiveValue*> gLiveValues;

} // namespace

// Ignores a descriptor without a name, create or slice, with no report to the caller. configure
// and sliceFrom may be null, as NativeStage tests for them. Replacing a descriptor affects chains
// initialised later; stages already built keep the pointer they took.
void RegisterNativeFilter(const NativeFilterDescriptor* descriptor)
{
    if (!descriptor || !descriptor->name || !descriptor->create || !descriptor->slice)
        return;
    std::lock_guard<std::mutex> guard(gRegistryLock);
    for (const NativeFilterDescriptor*& d : gNativeFilters) {
        if (std::string_view(d->name) == descriptor->name) {
            d = descriptor; // one entry per name; the latest descriptor serves
            return;
        }
    }
    gNativeFilters.push_back(descriptor);
}

void RegisterLiveValue(const LiveValue* address)
{
    if (!address)
        return;
    std::lock_guard<std::mutex> guard(gRegistryLock);
    gLiveValues.insert(address);
}

void UnregisterLiveValue(const LiveValue* address)
{
    std::lock_guard<std::mutex> guard(gRegistryLock);
    gLiveValues.erase(address);
}

// Handed to native filters as a callback when NativeStage creates them. By then FindNativeFilter
// has released the registry lock, so create can call this without blocking itself. Null is
// answered with false.
bool IsLiveValue(const LiveValue* address)
{
    std::lock_guard<std::mutex> guard(gRegistryLock);
    return address && gLiveValues.count(address) != 0;
}

// Matches the whole name, case included. nullptr makes FilterChain::Init look for the name in
// libavfilter, so a native filter hides a library filter of the same name.
const NativeFilterDescriptor* FindNativeFilter(const std::string& name)
{
    std::lock_guard<std::mutex> guard(gRegistryLock);
    for (const NativeFilterDescriptor* d : gNativeFilters)
        if (name == d->name)
            return d;
    return nullptr;
}

int NativeFilterCount()
{
    std::lock_guard<std::mutex> guard(gRegistryLock);
    return static_cast<int>(gNativeFilters.size());
}

// ---------------------------------------------------------------- engine steps

namespace {

// The matrix's 2x2 part as signs: a displayed point is (a*x + c*y, b*x + d*y)
// of a stored one. False for no matrix or an angle off the right angles.
bool MatrixSigns(const std::int32_t* m, int* a, int* b, int* c, int* d)
{
    if (!m)
        return false;
    const auto sign = [](std::int32_t v) { return v > 0 ? 1 : v < 0 ? -1 : 0; };
    // The values become doubles before std::abs, because the absolute value of the smallest 32-bit
    // integer does not fit in 32 bits, and neither may the sum of two large ones.
    const double diag = std::abs(double(m[0])) + std::abs(double(m[4]));
    const double anti = std::abs(double(m[1])) + std::abs(double(m[3]));
    // Right angles only: the other pair is zero up to rounding.
    if (diag > 1000 * anti && m[0] != 0 && m[4] != 0) {
        *a = sign(m[0]), *d = sign(m[4]), *b = *c = 0;
        return true;
    }
    // A quarter turn has its weight off the diagonal. With m[1] = 65536, m[3] = -65536 and m[0] =
    // m[4] = 0, diag is 0 and anti 131072, giving b = 1 and c = -1. At 45 degrees the two sums are
    // about equal, so neither test passes and the matrix is refused.
    if (anti > 1000 * diag && m[1] != 0 && m[3] != 0) {
        *b = sign(m[1]), *c = sign(m[3]), *a = *d = 0;
        return true;
    }
    return false;
}

} // namespace

// Returns the filter text that turns a stored picture the way it is displayed. The text is empty
// for an upright picture, for no matrix and for an angle MatrixSigns refuses, so callers cannot
// tell these apart by it.
std::string UprightFilters(const std::int32_t* displayMatrix)
{
    int a, b, c, d;
    if (!MatrixSigns(displayMatrix, &a, &b, &c, &d))
        return {};
    // MatrixSigns sets b to zero just for the diagonal case, so what is left are mirrorings: a =
    // -1 and d = -1, a half turn, gives "hflip,vflip", while a = d = 1 gives empty text.
    if (b == 0) {
        std::string text;
        if (a < 0)
            text = "hflip";
        if (d < 0)
            text += std::string(text.empty() ? "" : ",") + "vflip";
        return text;
    }
    // (x, y) -> (c*y, b*x): the four transposes.
    if (c < 0 && b > 0)
        return "transpose=clock";
    if (c > 0 && b < 0)
        return "transpose=cclock";
    // Here b and c have the same sign, which means a turn combined with a mirroring. Both positive
    // maps (x, y) to (y, x), a plain swap of the axes.
    return c > 0 ? "transpose=cclock_flip" : "transpose=clock_flip";
}

// Tells whether width and height change places once UprightFilters is applied, as when 1920x1080
// becomes 1080x1920. It uses the same sign test, so the two functions agree on every matrix.
bool UprightSwapsSides(const std::int32_t* displayMatrix)
{
    int a, b, c, d;
    return MatrixSigns(displayMatrix, &a, &b, &c, &d) && b != 0;
}

// send_frame gives one picture per input frame, so the frame rate stays as it was, and deint=all
// treats every frame, whether or not it is flagged interlaced. An unknown or progressive field
// order leaves the parity to the filter.
std::string DeinterlaceFilter(int fieldOrder)
{
    const char* parity = fieldOrder == AV_FIELD_TT || fieldOrder == AV_FIELD_TB   ? "tff"
                         : fieldOrder == AV_FIELD_BB || fieldOrder == AV_FIELD_BT ? "bff"
                                                                                   : "auto";
    return std::string("bwdif=mode=send_frame:parity=") + parity + ":deint=all";
}

// ---------------------------------------------------------------- chain text

namespace {

// Cuts the chain at its top-level commas (not inside quotes, not escaped).
bool SplitChain(const std::string& chain, std::vector<std::string>* entries, std::string* error)
{
    entries->clear();
    // Bytes are compared as unsigned char: as plain char the bytes of a UTF-8 character could be
    // negative and would be trimmed as blanks.
    auto trimmed = [](const std::string& s) {
        std::size_t b = 0, e = s.size();
        while (b < e && static_cast<unsigned char>(s[b]) <= ' ')
            ++b;
        while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ')
            --e;
        return s.substr(b, e - b);
    };
    // A blank chain is valid and has no entries, unlike a blank entry between commas, which is
    // refused below.
    if (trimmed(chain).empty())
        return true;
    std::string current;
    bool quoted = false;
    for (std::size_t i = 0; i < chain.size(); ++i) {
        const char ch = chain[i];
        // The backslash and the character after it are copied together and skip the tests below,
        // so "a\,b,c" is cut into "a\,b" and "c". The backslash stays in the text because the
        // filter's own parser still has to see it. One at the very end is kept as an ordinary
        // character.
        if (ch == '\\' && i + 1 < chain.size()) {
            current += ch;
            current += chain[++i];
            continue;
        }
        if (ch == '\'')
            quoted = !quoted;
        if (!quoted) {
            // A semicolon would start a second chain and a bracket would name a pad, but
            // GraphStage connects exactly one input and one output.
            if (ch == ';' || ch == '[') {
                *error = mt::kSingleChainOnly;
                return false;
            }
            if (ch == ',') {
                entries->push_back(trimmed(current));
                current.clear();
                continue;
            }
        }
        current += ch;
    }
    if (quoted) {
        *error = mt::kQuoteNotClosed;
        return false;
    }
    // The last entry has no comma behind it and is added here. A chain ending in a comma therefore
    // yields an empty last entry, which the loop below reports by its position counted from 1.
    entries->push_back(trimmed(current));
    for (std::size_t i = 0; i < entries->size(); ++i) {
        if ((*entries)[i].empty()) {
            *error = mt::FormatText(mt::kEntryEmpty, i + 1);
            return false;
        }
    }
    return true;
}

// Without an equals sign find returns npos and substr takes the whole entry. Blanks before the
// name are already gone, since SplitChain trims each entry; this removes those between the name
// and the sign.
std::string EntryName(const std::string& entry)
{
    const std::size_t eq = entry.find('=');
    std::string name = entry.substr(0, eq);
    while (!name.empty() && static_cast<unsigned char>(name.back()) <= ' ')
        name.pop_back();
    return name;
}

// Cuts at the first equals sign, so "f=a=1:b=2" gives "a=1:b=2". Both "f" and "f=" give empty
// text, which NativeStage::Init passes on as a null pointer.
std::string EntryArgs(const std::string& entry)
{
    const std::size_t eq = entry.find('=');
    return eq == std::string::npos ? std::string() : entry.substr(eq + 1);
}

std::string ErrText(int err)
{
    char buf[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(err, buf, sizeof buf);
    return buf;
}

// Joins the names with '|', the separator the format filter expects in its list. A format without
// a name is left out.
std::string FormatList(const std::vector<int>& formats)
{
    std::string s;
    for (int f : formats) {
        const char* name = av_get_pix_fmt_name(static_cast<AVPixelFormat>(f));
        if (!name)
            continue;
        if (!s.empty())
            s += '|';
        s += name;
    }
    return s;
}

// ---------------------------------------------------------------- band threads

// Runs the bands of one picture on the calling thread and a few workers. Workers
// spin briefly between pictures (pictures usually follow each other closely)
// and then sleep. A band is claimed by compare-and-swap on one word holding the
// picture's generation, the next band and the band count, so a worker that
// wakes late can never take a band of another picture.
class BandPool {
public:
    using Fn = void (*)(void* ctx, int band);

    // Starts one worker fewer than asked, as the thread calling Run takes bands too. With one
    // thread or fewer there are no workers and Run is a plain loop. Workers start in the
    // constructor body, after the members declared further down have their initial values.
    explicit BandPool(int threads)
    {
        for (int i = 1; i < threads; ++i)
            m_workers.emplace_back([this] { WorkerLoop(); });
    }

    ~BandPool()
    {
        // The flag is set before Publish, whose release store makes it visible to a worker that
        // sees the new state. The raised generation also changes the word sleeping workers wait
        // on, and a count of 0 gives them no band to take.
        m_quit.store(true, std::memory_order_release);
        Publish(0);
        for (std::thread& t : m_workers)
            t.join();
    }

    int Threads() const { return static_cast<int>(m_workers.size()) + 1; }

    // Returns when every band is done, so fn and ctx need to live no longer than the call. The
    // pool holds one job at a time: Run must not be called from two threads at once or from inside
    // a band.
    void Run(int count, Fn fn, void* ctx)
    {
        // The count has to fit in 16 bits of the state word; a larger one would spill into the
        // next-band field. Such jobs, and those with a single band, run on the caller.
        if (m_workers.empty() || count <= 1 || count > static_cast<int>(kFieldMask)) {
            for (int i = 0; i < count; ++i)
                fn(ctx, i);
            return;
        }
        // These plain fields may be rewritten without a lock. A worker reads them after claiming a
        // band, and the previous Run did not return while a claimed band was unfinished. Publish's
        // release store makes the new values visible.
        m_fn = fn;
        m_ctx = ctx;
        // Must be set before Publish: a worker may finish a band at once, and its decrement would
        // be lost if the count were stored afterwards.
        m_pending.store(count, std::memory_order_relaxed);
        Publish(count);
        WorkOn(m_generation);
        for (int spin = 0;; ++spin) {
            // Acquire pairs with the decrement in WorkOn, so once this reads 0 the caller sees all
            // that the workers wrote into the picture.
            const int left = m_pending.load(std::memory_order_acquire);
            if (left == 0)
                break;
            if (spin < kSpins)
                QM_CPU_RELAX();
            else
                m_pending.wait(left, std::memory_order_acquire);
        }
    }

private:
    static constexpr int kSpins = 1000; // about 0.1 ms
    // The state word holds the generation in bits 32 to 63, the next band in bits 16 to 31 and the
    // band count in bits 0 to 15. Generation 3 with 34 bands is 0x0000000300000022, and
    // 0x0000000300010022 after the first claim.
    static constexpr std::uint64_t kFieldMask = 0xFFFF;

    static std::uint32_t Gen(std::uint64_t s) { return static_cast<std::uint32_t>(s >> 32); }
    static int Next(std::uint64_t s) { return static_cast<int>((s >> 16) & kFieldMask); }
    static int Count(std::uint64_t s) { return static_cast<int>(s & kFieldMask); }

    // Starts a new generation with the next band at 0. All three fields change in a single store,
    // so no thread can see a new count together with an old band number.
    void Publish(int count)
    {
        ++m_generation;
        m_state.store((std::uint64_t(m_generation) << 32) | std::uint64_t(count), std::memory_order_release);
        m_state.notify_all();
    }

    void WorkOn(std::uint32_t gen)
    {
        std::uint64_t s = m_state.load(std::memory_order_acquire);
        for (;;) {
            // A changed generation means this job is over and the word belongs to another one, so
            // a late thread leaves without touching it.
            if (Gen(s) != gen || Next(s) >= Count(s))
                return;
            // Adding 1 << 16 raises the next-band field alone. It cannot carry into the
            // generation, because next is below count and count is at most 65535. On failure s is
            // reloaded with the current word and the checks run again.
            if (!m_state.compare_exchange_weak(s, s + (std::uint64_t(1) << 16), std::memory_order_acquire,
                                              std::memory_order_acquire))
                continue;
            // A successful exchange leaves s at its old value, so Next(s) is the band just
            // claimed.
            m_fn(m_ctx, Next(s));
            // fetch_sub returns the value before the subtraction, so 1 marks the last band. Only
            // then is the caller woken, since it has nothing to do earlier.
            if (m_pending.fetch_sub(1, std::memory_order_acq_rel) == 1)
                m_pending.notify_all();
            s = m_state.load(std::memory_order_acquire);
        }
    }

    void WorkerLoop()
    {
        // Generation 0 is the initial state without work, so a new worker waits until the first
        // Publish.
        std::uint32_t seen = 0;
        for (int spin = 0;;) {
            // The state is read before the quit flag. If the destructor acts in between, the word
            // no longer equals s, so the wait below returns at once instead of sleeping through
            // the shutdown.
            const std::uint64_t s = m_state.load(std::memory_order_acquire);
            if (m_quit.load(std::memory_order_acquire))
                return;
            if (Gen(s) == seen) {
                if (spin++ < kSpins)
                    QM_CPU_RELAX();
                else
                    m_state.wait(s, std::memory_order_acquire);
                continue;
            }
            // A worker that slept through several pictures takes up the latest alone; the earlier
            // ones were finished without it, or Run would not have returned.
            seen = Gen(s);
            WorkOn(seen);
            spin = 0;
        }
    }

    std::vector<std::thread> m_workers;
    std::atomic<std::uint64_t> m_state{0};
    std::atomic<int> m_pending{0};
    std::atomic<bool> m_quit{false};
    std::uint32_t m_generation = 0; // written by the calling thread only
    Fn m_fn = nullptr;
    void* m_ctx = nullptr;
};

// ---------------------------------------------------------------- stages

class Stage {
public:
    virtual ~Stage() = default;
    // Takes over the reference in frame (leaving it blank); nullptr ends the input.
    virtual int Push(AVFrame* frame) = 0;
    // Gives 0 with a picture, AVERROR(EAGAIN) when more input is needed, or AVERROR_EOF when the
    // input has ended and nothing is left. Pump relies on telling these three apart.
    virtual int Pull(AVFrame* out) = 0;
    // The format of the pictures leaving the stage, filled in by Init for graph and native stages.
    // FilterChain::Init takes it as the input format of the stage that follows. PassStage leaves
    // it at its default.
    FrameFormat out;
};

// The frames a stage has finished, in order, until they are pulled; pulled
// frames are kept blank for reuse.
class FrameQueue {
public:
    FrameQueue() = default;
    // The queue owns its frames by raw pointer, so a copy would free them twice.
    FrameQueue(const FrameQueue&) = delete;
    FrameQueue& operator=(const FrameQueue&) = delete;
    ~FrameQueue()
    {
        for (AVFrame* f : m_ready)
            av_frame_free(&f);
        for (AVFrame* f : m_spare)
            av_frame_free(&f);
    }

    // A blank frame to fill and Add; nullptr when out of memory.
    AVFrame* Blank()
    {
        if (!m_spare.empty()) {
            AVFrame* f = m_spare.back();
            m_spare.pop_back();
            return f;
        }
        return av_frame_alloc();
    }
    void Add(AVFrame* f) { m_ready.push_back(f); }
    // The stage's input has ended: once the queue is empty, Pull says so.
    void End() { m_ended = true; }
    bool Ended() const { return m_ended; }

    int Pull(AVFrame* out)
    {
        // Finished frames go out before the end is reported, so End may be called while some are
        // still waiting.
        if (m_ready.empty())
            return m_ended ? AVERROR_EOF : AVERROR(EAGAIN);
        AVFrame* f = m_ready.front();
        m_ready.pop_front();
        // av_frame_move_ref overwrites the target without releasing what it holds, so out must be
        // blank. The emptied frame then goes to the spare list, which saves an allocation per
        // picture.
        av_frame_move_ref(out, f);
        m_spare.push_back(f);
        return 0;
    }

private:
    std::deque<AVFrame*> m_ready;
    std::vector<AVFrame*> m_spare;
    bool m_ended = false;
};

// The filter library is loaded when a chain first needs one of its graphs: a
// conversion without library filters (sound alone, pictures kept at their
// size) never pays for loading it and the many libraries it brings along.
struct GraphLibrary {
    // decltype does not evaluate its operand, so these pointers take their exact types from the
    // library's headers without making the program link against libavfilter.
    decltype(&avfilter_get_by_name) getByName = nullptr;
    decltype(&avfilter_graph_alloc) graphAlloc = nullptr;
    decltype(&avfilter_graph_free) graphFree = nullptr;
    decltype(&avfilter_graph_create_filter) createFilter = nullptr;
    decltype(&avfilter_graph_parse_ptr) parse = nullptr;
    decltype(&avfilter_graph_config) config = nullptr;
    decltype(&avfilter_inout_alloc) inoutAlloc = nullptr;
    decltype(&avfilter_inout_free) inoutFree = nullptr;
    decltype(&av_buffersrc_add_frame_flags) addFrame = nullptr;
    decltype(&av_buffersink_get_frame) getFrame = nullptr;
    decltype(&av_buffersink_get_w) sinkWidth = nullptr;
    decltype(&av_buffersink_get_h) sinkHeight = nullptr;
    decltype(&av_buffersink_get_format) sinkFormat = nullptr;
    decltype(&av_buffersink_get_time_base) sinkTimeBase = nullptr;
    decltype(&av_buffersink_get_sample_aspect_ratio) sinkAspect = nullptr;
    decltype(&av_buffersink_get_frame_rate) sinkFrameRate = nullptr;
    std::string error; // empty when loaded
};

// The static is initialised once, even with several threads calling. A failure is remembered as
// well: later calls return the same error without another attempt. Callers must check error before
// using a pointer. The library is never closed, so the pointers stay usable.
const GraphLibrary& Graphs()
{
    static const GraphLibrary lib = [] {
        GraphLibrary g;
        // The major version the module was built against: the same interface.
        const char* name = "libavfilter.so." AV_STRINGIFY(LIBAVFILTER_VERSION_MAJOR);
        // RTLD_NOW resolves all symbols during loading, so a missing dependency shows up here as
        // an error and not in the middle of a conversion. RTLD_LOCAL keeps the symbols from
        // serving libraries loaded later.
        void* h = dlopen(name, RTLD_NOW | RTLD_LOCAL);
        if (!h) {
            const char* why = dlerror();
            g.error = mt::FormatText(mt::kFilterLibraryNotLoaded, why ? why : name);
            return g;
        }
        bool ok = true;
        // Derives each pointer's type from the member it fills. ok stays false after the first
        // missing symbol, so one test after the list covers them all.
        const auto bind = [&](auto& fn, const char* symbol) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(h, symbol));
            ok = ok && fn;
        };
        bind(g.getByName, "avfilter_get_by_name");
        bind(g.graphAlloc, "avfilter_graph_alloc");
        bind(g.graphFree, "avfilter_graph_free");
        bind(g.createFilter, "avfilter_graph_create_filter");
        bind(g.parse, "avfilter_graph_parse_ptr");
        bind(g.config, "avfilter_graph_config");
        bind(g.inoutAlloc, "avfilter_inout_alloc");
        bind(g.inoutFree, "avfilter_inout_free");
        bind(g.addFrame, "av_buffersrc_add_frame_flags");
        bind(g.getFrame, "av_buffersink_get_frame");
        bind(g.sinkWidth, "av_buffersink_get_w");
        bind(g.sinkHeight, "av_buffersink_get_h");
        bind(g.sinkFormat, "av_buffersink_get_format");
        bind(g.sinkTimeBase, "av_buffersink_get_time_base");
        bind(g.sinkAspect, "av_buffersink_get_sample_aspect_ratio");
        bind(g.sinkFrameRate, "av_buffersink_get_frame_rate");
        if (!ok)
            g.error = mt::FormatText(mt::kFilterLibraryIncomplete, name);
        return g;
    }();
    return lib;
}

class GraphStage : public Stage {
public:
    ~GraphStage() override
    {
        // The check also keeps an unused stage from loading the filter library merely to free
        // nothing.
        if (m_graph)
            Graphs().graphFree(&m_graph);
    }

    // Builds source, sink and the parsed entries between them, in that order, then configures the
    // graph. After a failure the half-built graph stays in m_graph for the destructor to free.
    bool Init(const std::string& text, const FrameFormat& in, int threads, std::string* error)
    {
        const GraphLibrary& lib = Graphs();
        if (!lib.error.empty()) {
            *error = lib.error;
            return false;
        }
        m_graph = lib.graphAlloc();
        if (!m_graph)
            return Fail(error, text, AVERROR(ENOMEM));
        // Has to be set before any filter is added, because filters take the limit over as they
        // are created.
        m_graph->nb_threads = threads;
        // Scaling as the command-line tools do it, so results match theirs.
        av_opt_set(m_graph, "scale_sws_opts", "flags=bicubic", 0);

        char args[256];
        std::snprintf(args, sizeof args, "video_size=%dx%d:pix_fmt=%d:time_base=%d/%d:pixel_aspect=%d/%d", in.width,
                      in.height, static_cast<int>(in.format), in.timeBase.num, in.timeBase.den,
                      in.sampleAspect.num, in.sampleAspect.den);
        std::string srcArgs = args;
        // The frame rate is passed on only when known; otherwise the source is left without one,
        // so no invalid fraction reaches it.
        if (in.frameRate.num > 0 && in.frameRate.den > 0)
            srcArgs += ":frame_rate=" + std::to_string(in.frameRate.num) + "/" + std::to_string(in.frameRate.den);
        int r = lib.createFilter(&m_src, lib.getByName("buffer"), "in", srcArgs.c_str(), nullptr, m_graph);
        if (r < 0)
            return Fail(error, text, r);
        r = lib.createFilter(&m_sink, lib.getByName("buffersink"), "out", nullptr, nullptr, m_graph);
        if (r < 0)
            return Fail(error, text, r);

        // The names are seen from the text's neighbours: outputs is the source's open output,
        // feeding the first entry, and inputs is the sink's open input, fed by the last.
        AVFilterInOut* outputs = lib.inoutAlloc();
        AVFilterInOut* inputs = lib.inoutAlloc();
        if (!outputs || !inputs) {
            lib.inoutFree(&outputs);
            lib.inoutFree(&inputs);
            return Fail(error, text, AVERROR(ENOMEM));
        }
        outputs->name = av_strdup("in");
        outputs->filter_ctx = m_src;
        outputs->pad_idx = 0;
        outputs->next = nullptr;
        inputs->name = av_strdup("out");
        inputs->filter_ctx = m_sink;
        inputs->pad_idx = 0;
        inputs->next = nullptr;
        // Parsing rewrites both lists to hold what is still unconnected, so they are freed
        // afterwards whether it succeeded or not.
        r = lib.parse(m_graph, text.c_str(), &inputs, &outputs, nullptr);
        lib.inoutFree(&outputs);
        lib.inoutFree(&inputs);
        if (r < 0)
            return Fail(error, text, r);
        r = lib.config(m_graph, nullptr);
        if (r < 0)
            return Fail(error, text, r);

        // These are known only after configuration, when the filters have agreed on formats.
        // Entries may have changed size, time base or rate, so the next stage must be set up from
        // these values and not from in.
        out.width = lib.sinkWidth(m_sink);
        out.height = lib.sinkHeight(m_sink);
        out.format = static_cast<AVPixelFormat>(lib.sinkFormat(m_sink));
        out.timeBase = lib.sinkTimeBase(m_sink);
        out.sampleAspect = lib.sinkAspect(m_sink);
        out.frameRate = lib.sinkFrameRate(m_sink);
        return true;
    }

    int Push(AVFrame* frame) override
    {
        // Without the keep-reference flag the source takes the frame's reference.
        const int r = Graphs().addFrame(m_src, frame, 0);
        // Leaves the frame blank even if the source refused it, as the Stage contract promises.
        // Pump reuses one frame for all hand-overs and depends on this.
        if (frame)
            av_frame_unref(frame);
        return r;
    }

    int Pull(AVFrame* out) override { return Graphs().getFrame(m_sink, out); }

private:
    static bool Fail(std::string* error, const std::string& text, int err)
    {
        *error = mt::FormatText(mt::kFiltersCannotBeSetUp, text, ErrText(err));
        return false;
    }

    AVFilterGraph* m_graph = nullptr;
    AVFilterContext* m_src = nullptr;
    AVFilterContext* m_sink = nullptr;
};

// Log context of one native filter instance: its lines carry the filter's name.
struct NativeLogContext {
    // Must stay the first member: av_log takes the context's address and reads the AVClass pointer
    // from its start.
    const AVClass* avClass;
    std::string name;
};

const char* NativeItemName(void* ctx) { return static_cast<NativeLogContext*>(ctx)->name.c_str(); }

const AVClass kNativeLogClass = [] {
    AVClass c{};
    c.class_name = "NativeFilter";
    c.item_name = NativeItemName;
    c.version = LIBAVUTIL_VERSION_INT;
    c.category = AV_CLASS_CATEGORY_FILTER;
    return c;
}();

// The text goes through "%s" so that a percent sign in a filter's message is not read as a format.
void NativeLog(void* user, int level, const char* text) { av_log(user, level, "%s", text); }

class NativeStage : public Stage {
public:
    struct Entry {
        const NativeFilterDescriptor* descriptor;
        std::string args;
    };

    NativeStage(BandPool* pool) : m_pool(pool) {}

    ~NativeStage() override
    {
        for (Instance& i : m_instances)
            if (i.ctx)
                i.descriptor->destroy(i.ctx);
        av_frame_free(&m_copy);
        // Gives up the pool but not the buffers still in use: pictures already passed on stay
        // valid, and the pool's memory goes when the last one is released.
        av_buffer_pool_uninit(&m_bufferPool);
    }

    // Creates the instances in chain order, works out which planes they change, then configures
    // them for the input format. If one cannot be created, the stage's destructor destroys those
    // made before it.
    bool Init(const std::vector<Entry>& entries, const FrameFormat& in, std::string* error)
    {
        out = in;
        for (const Entry& e : entries) {
            Instance inst;
            inst.descriptor = e.descriptor;
            // The log context is allocated separately because the filter receives its address,
            // which must not change when the instance is moved into the vector or the vector
            // grows.
            inst.log = std::make_unique<NativeLogContext>(NativeLogContext{&kNativeLogClass, e.descriptor->name});
            char message[512] = {};
            inst.ctx = e.descriptor->create(e.args.empty() ? nullptr : e.args.c_str(), NativeLog, inst.log.get(),
                                            IsLiveValue, message, sizeof message);
            if (!inst.ctx) {
                *error = message[0] ? std::string(message) : mt::FormatText(mt::kFilterCannotBeCreated, e.descriptor->name);
                return false;
            }
            m_instances.push_back(std::move(inst));
        }
        // An instance that is the first to change its planes can read them from a
        // shared picture and write the copy in the same pass.
        unsigned earlier = 0;
        m_fromMask = 0;
        for (Instance& i : m_instances) {
            // A descriptor with planesWritten 0 declares nothing, so it counts as changing all
            // four planes. If the first filter writes plane 0 (mask 1) and the second planes 1 and
            // 2 (mask 6), both may read from the source; a third writing plane 0 again may not,
            // since it would miss the first one's changes.
            const unsigned mine = i.descriptor->planesWritten ? i.descriptor->planesWritten : 0xFu;
            i.fromSource = i.descriptor->sliceFrom && i.descriptor->planesWritten && (mine & earlier) == 0;
            if (i.fromSource)
                m_fromMask |= mine;
            earlier |= mine;
        }
        // The union of all masks, except that a single filter with an undeclared mask resets it to
        // 0, which PrepareCopy reads as any plane may change.
        m_planesWritten = 0;
        for (const Instance& i : m_instances) {
            if (i.descriptor->planesWritten == 0) {
                m_planesWritten = 0;
                break;
            }
            m_planesWritten |= i.descriptor->planesWritten;
        }
        if (!Configure(in.format, in.width, in.height)) {
            *error = av_get_pix_fmt_name(in.format)
                         ? mt::FormatText(mt::kNativeFiltersFormat, av_get_pix_fmt_name(in.format))
                         : std::string(mt::kNativeFiltersThisFormat);
            return false;
        }
        m_copy = av_frame_alloc();
        return m_copy != nullptr;
    }

    int Push(AVFrame* frame) override
    {
        // Nothing is held back between pictures, so ending the stage takes no more than marking
        // the queue.
        if (!frame) {
            m_frames.End();
            return 0;
        }
        if (m_frames.Ended())
            return AVERROR_EOF;
        if ((frame->format != m_geometry.format || frame->width != m_geometry.width ||
             frame->height != m_geometry.height) &&
            !Configure(static_cast<AVPixelFormat>(frame->format), frame->width, frame->height)) {
            av_log(m_instances.front().log.get(), AV_LOG_ERROR, "%s\n",
                   mt::FormatText(mt::kPicturesCannotBeAdjusted,
                                  av_get_pix_fmt_name(static_cast<AVPixelFormat>(frame->format)))
                       .c_str());
            av_frame_unref(frame);
            return AVERROR(EINVAL);
        }

        // By default source and target are the same frame, and the bands change it in place. Band
        // tells the two cases apart by comparing these pointers.
        m_job.src = frame;
        m_job.dst = frame;
        if (!av_frame_is_writable(frame)) {
            // Someone else still holds this picture: the bands copy their rows into
            // a pooled picture first and adjust the copy, while the rows are in cache.
            const int r = PrepareCopy(frame);
            if (r < 0) {
                av_frame_unref(frame);
                return r;
            }
            m_job.dst = m_copy;
        }
        // Rounded up so the last rows get a band of their own: 1080 rows give (1080 + 31) / 32 =
        // 34 bands, the last covering rows 1056 to 1079.
        const int bands = (frame->height + kBandRows - 1) / kBandRows;
        m_pool->Run(bands, &NativeStage::RunBand, this);

        AVFrame* done = m_frames.Blank();
        if (!done) {
            av_frame_unref(frame);
            av_frame_unref(m_copy);
            return AVERROR(ENOMEM);
        }
        // In place, this empties frame and the unref below does nothing. With a copy, the result
        // leaves m_copy and the unref drops this stage's hold on the shared source. It must come
        // after Run, as the bands use both frames.
        av_frame_move_ref(done, m_job.dst);
        av_frame_unref(frame);
        m_frames.Add(done);
        return 0;
    }

    int Pull(AVFrame* outFrame) override { return m_frames.Pull(outFrame); }

private:
    // Rows per band: a multiple of every accepted vertical chroma subsampling.
    static constexpr int kBandRows = 32;

    struct Instance {
        const NativeFilterDescriptor* descriptor = nullptr;
        void* ctx = nullptr;
        bool fromSource = false; // uses sliceFrom when the picture is shared
        std::unique_ptr<NativeLogContext> log;
    };

    struct Job {
        AVFrame* src = nullptr;
        AVFrame* dst = nullptr;
    };

    bool Configure(AVPixelFormat format, int width, int height)
    {
        const AVPixFmtDescriptor* desc = av_pix_fmt_desc_get(format);
        if (!desc || width <= 0 || height <= 0)
            return false;
        // Every instance has to accept the format and size; one without a configure function
        // accepts whatever comes.
        for (Instance& i : m_instances)
            if (i.descriptor->configure && !i.descriptor->configure(i.ctx, format, width, height))
                return false;
        m_geometry = {width, height, format};
        m_shiftY = desc->log2_chroma_h;
        m_planes = av_pix_fmt_count_planes(format);
        for (int p = 0; p < 4; ++p)
            m_rowBytes[p] = p < m_planes ? av_image_get_linesize(format, width, p) : 0;
        // The pool's buffers have the size of the previous geometry. PrepareCopy makes a new pool
        // when it first needs one, so a stage that never meets a shared picture allocates none.
        av_buffer_pool_uninit(&m_bufferPool);
        return true;
    }

    // Sets up m_copy for a picture someone else still holds: the planes the
    // filters change get pooled storage (filled band by band), the others are
    // shared with the source by reference.
    int PrepareCopy(AVFrame* src)
    {
        const auto format = static_cast<AVPixelFormat>(src->format);
        int linesizes[4] = {};
        // Rows are padded to a width that is a multiple of 64. A yuv420p picture of 1000x720 gets
        // strides of 1024, 512 and 512, and plane sizes of 737280, 184320 and 184320 bytes.
        int r = av_image_fill_linesizes(linesizes, format, FFALIGN(src->width, 64));
        if (r < 0)
            return r;
        ptrdiff_t strides[4];
        for (int p = 0; p < 4; ++p)
            strides[p] = linesizes[p];
        size_t sizes[4] = {};
        r = av_image_fill_plane_sizes(sizes, format, src->height, strides);
        if (r < 0)
            return r;
        const size_t total = sizes[0] + sizes[1] + sizes[2] + sizes[3];
        if (!m_bufferPool) {
            m_bufferPool = av_buffer_pool_init(total + 64, nullptr);
            if (!m_bufferPool)
                return AVERROR(ENOMEM);
        }
        av_frame_unref(m_copy);
        // One pooled buffer backs all planes that need storage. It becomes buf[0], so releasing
        // the finished picture returns it to the pool.
        m_copy->buf[0] = av_buffer_pool_get(m_bufferPool);
        if (!m_copy->buf[0])
            return AVERROR(ENOMEM);
        int buffers = 1;
        m_copyMask = 0;
        std::uint8_t* next = m_copy->buf[0]->data;
        for (int i = 0; i < 4; ++i) {
            // The position moves on for planes that end up shared too, so each plane has a fixed
            // place in the buffer and the sum always fits total.
            std::uint8_t* const storage = next;
            next += sizes[i];
            m_copy->data[i] = nullptr;
            m_copy->linesize[i] = 0;
            if (i >= m_planes)
                continue;
            const bool written = m_planesWritten == 0 || (m_planesWritten & (1u << i)) != 0;
            AVBufferRef* shared = written ? nullptr : av_frame_get_plane_buffer(src, i);
            if (shared) {
                // Several planes often lie in the same buffer. One reference keeps it alive for
                // all of them, so a buffer already listed is not referenced again.
                bool held = false;
                for (int k = 0; k < buffers; ++k)
                    held = held || m_copy->buf[k]->buffer == shared->buffer;
                // If buf has no free slot, held stays false and the plane falls through to storage
                // of its own, which Band then fills like that of a changed plane.
                if (!held && buffers < AV_NUM_DATA_POINTERS) {
                    if (!(m_copy->buf[buffers] = av_buffer_ref(shared)))
                        return AVERROR(ENOMEM);
                    ++buffers;
                    held = true;
                }
                if (held) {
                    m_copy->data[i] = src->data[i];
                    m_copy->linesize[i] = src->linesize[i];
                    continue;
                }
            }
            m_copy->data[i] = storage;
            m_copy->linesize[i] = linesizes[i];
            m_copyMask |= 1u << i;
        }
        m_copy->width = src->width;
        m_copy->height = src->height;
        m_copy->format = src->format;
        // Carries over the timestamp, colour properties and other metadata, which a picture built
        // by hand lacks.
        return av_frame_copy_props(m_copy, src);
    }

    static void RunBand(void* self, int band) { static_cast<NativeStage*>(self)->Band(band); }

    // Runs on several threads at once for different bands. A filter must therefore write only rows
    // y0 up to but not including y1; the rows around them may be at any step of another thread's
    // work.
    void Band(int band)
    {
        AVFrame* dst = m_job.dst;
        const int height = dst->height;
        const int y0 = band * kBandRows;
        const int y1 = std::min(height, y0 + kBandRows);
        if (m_job.src != dst) {
            for (int p = 0; p < m_planes; ++p) {
                // Left out are planes shared by reference, which need no copy, and those that a
                // sliceFrom call fills from the source itself.
                if (!(m_copyMask & ~m_fromMask & (1u << p)))
                    continue;
                const bool chroma = p == 1 || p == 2;
                // The band start is a multiple of 32 and divides exactly. The end is rounded up:
                // with one chroma row per two rows, y1 = 25 gives -((-25) >> 1) = 13, while
                // rounding down would give 12 and lose the last chroma row of a picture with an
                // odd height.
                const int r0 = chroma ? y0 >> m_shiftY : y0;
                const int r1 = chroma ? -((-y1) >> m_shiftY) : y1;
                if (r1 > r0)
                    av_image_copy_plane(dst->data[p] + static_cast<ptrdiff_t>(r0) * dst->linesize[p],
                                        dst->linesize[p],
                                        m_job.src->data[p] + static_cast<ptrdiff_t>(r0) * m_job.src->linesize[p],
                                        m_job.src->linesize[p], m_rowBytes[p], r1 - r0);
            }
        }
        const bool shared = m_job.src != dst;
        // All filters treat this band one after another before the next band begins on this
        // thread, so later filters find the rows still in cache. The order is that of the chain.
        for (const Instance& i : m_instances) {
            if (shared && i.fromSource)
                i.descriptor->sliceFrom(i.ctx, m_job.src->data, m_job.src->linesize, dst->data, dst->linesize, dst->width,
                                        height, dst->format, y0, y1);
            else
                i.descriptor->slice(i.ctx, dst->data, dst->linesize, dst->width, height, dst->format, y0, y1);
        }
    }

    struct Geometry {
        int width = 0;
        int height = 0;
        int format = AV_PIX_FMT_NONE;
    };

    // Not owned: the pool belongs to FilterChain::Impl and must outlive the stage.
    BandPool* m_pool;
    std::vector<Instance> m_instances;
    Geometry m_geometry;
    int m_shiftY = 0;
    int m_planes = 0;
    int m_rowBytes[4] = {};
    unsigned m_planesWritten = 0; // 0: any plane may change
    unsigned m_copyMask = 0;      // planes of m_copy with storage of their own
    unsigned m_fromMask = 0;      // planes written straight from the source by sliceFrom
    Job m_job;
    AVFrame* m_copy = nullptr;
    AVBufferPool* m_bufferPool = nullptr;
    FrameQueue m_frames;
};

// A chain that changes nothing: frames pass by reference.
class PassStage : public Stage {
public:
    int Push(AVFrame* frame) override
    {
        if (!frame) {
            m_frames.End();
            return 0;
        }
        // Only the reference changes hands, so no pixels are copied.
        AVFrame* f = m_frames.Blank();
        if (!f)
            return AVERROR(ENOMEM);
        av_frame_move_ref(f, frame);
        m_frames.Add(f);
        return 0;
    }
    int Pull(AVFrame* outFrame) override { return m_frames.Pull(outFrame); }

private:
    FrameQueue m_frames;
};

int DefaultThreads()
{
    // hardware_concurrency may return 0 when the number is unknown; the clamp makes that 1 and
    // caps large machines at 4.
    const unsigned hw = std::thread::hardware_concurrency();
    return static_cast<int>(std::clamp(hw, 1u, 4u));
}

} // namespace

// ---------------------------------------------------------------- the chain

struct FilterChain::Impl {
    int threads = 0;
    // Declared before stages so that it is destroyed after them, since native stages keep a plain
    // pointer to it.
    std::unique_ptr<BandPool> pool;
    std::vector<std::unique_ptr<Stage>> stages;
    // Entry 0 is set by FilterChain::Push and the others by Pump, so no stage is given the end of
    // its input twice.
    std::vector<bool> ended; // end of input already given to stage i
    // Carries each picture from one stage to the next. It must be blank between uses, which holds
    // because Push of a stage takes the reference over.
    AVFrame* scratch = nullptr;
    FrameFormat output;
    bool ready = false;

    ~Impl() { av_frame_free(&scratch); }

    // Empties each stage into the next, front to back. One pass is enough, because a stage is
    // fully drained before its successor is. The last stage is left alone; its pictures wait for
    // FilterChain::Pull.
    int Pump()
    {
        for (std::size_t i = 0; i + 1 < stages.size(); ++i) {
            for (;;) {
                int r = stages[i]->Pull(scratch);
                if (r == 0) {
                    r = stages[i + 1]->Push(scratch);
                    if (r < 0)
                        return r;
                    continue;
                }
                // This stage needs more input, but the ones behind it may still have pictures to
                // hand on, so the outer loop continues.
                if (r == AVERROR(EAGAIN))
                    break;
                if (r == AVERROR_EOF) {
                    if (!ended[i + 1]) {
                        ended[i + 1] = true;
                        r = stages[i + 1]->Push(nullptr);
                        // A stage that had already ended by itself may answer the end signal with
                        // AVERROR_EOF, which is no failure here.
                        if (r < 0 && r != AVERROR_EOF)
                            return r;
                    }
                    break;
                }
                return r;
            }
        }
        return 0;
    }
};

FilterChain::FilterChain() : m_d(std::make_unique<Impl>()) {}
FilterChain::~FilterChain() = default;

// Takes effect at the next Init. Zero and negative values leave the choice to DefaultThreads.
void FilterChain::SetThreadCount(int threads) { m_d->threads = std::max(0, threads); }

bool FilterChain::Init(const std::string& chain, const FrameFormat& input, AVPixelFormat outputFormat,
                       std::string* error)
{
    std::string localError;
    std::string* err = error ? error : &localError;
    // The old stages must go before the pool is possibly replaced further down, as they point to
    // it. With ready false, a failed Init leaves a chain whose Push and Pull return
    // AVERROR(EINVAL).
    m_d->stages.clear();
    m_d->ended.clear();
    m_d->ready = false;
    auto fail = [&](const std::string& why) {
        *err = mt::FormatText(mt::kInvalidFilterChain, chain, why);
        m_d->stages.clear();
        return false;
    };

    if (input.width <= 0 || input.height <= 0 || !av_pix_fmt_desc_get(input.format))
        return fail(mt::kNoValidInputPictures);
    if (input.timeBase.num <= 0 || input.timeBase.den <= 0)
        return fail(mt::kNoValidTimeBase);
    if (outputFormat != AV_PIX_FMT_NONE && !av_pix_fmt_desc_get(outputFormat))
        return fail(mt::kOutputFormatInvalid);

    std::vector<std::string> entries;
    std::string why;
    if (!SplitChain(chain, &entries, &why))
        return fail(why);

    const int threads = m_d->threads > 0 ? m_d->threads : DefaultThreads();
    if (!m_d->pool || m_d->pool->Threads() != threads)
        m_d->pool = std::make_unique<BandPool>(threads);
    if (!m_d->scratch && !(m_d->scratch = av_frame_alloc()))
        return fail(mt::kOutOfMemoryLower);

    FrameFormat current = input;
    std::vector<std::string> run; // library entries waiting to become a graph
    // Graphs are configured as soon as they are cut, because the format they really deliver
    // decides whether the next native stage needs a conversion in front of it.
    auto addGraph = [&](const std::string& text) {
        auto g = std::make_unique<GraphStage>();
        std::string gerr;
        if (!g->Init(text, current, threads, &gerr)) {
            why = gerr;
            return false;
        }
        current = g->out;
        m_d->stages.push_back(std::move(g));
        return true;
    };
    // Joins the waiting entries and an optional last one into a graph's text, and empties run so
    // that no entry is used twice.
    auto joined = [&](const std::string& extra) {
        std::string text;
        for (const std::string& e : run)
            text += (text.empty() ? "" : ",") + e;
        if (!extra.empty())
            text += (text.empty() ? "" : ",") + extra;
        run.clear();
        return text;
    };

    for (std::size_t i = 0; i < entries.size();) {
        const NativeFilterDescriptor* native = FindNativeFilter(EntryName(entries[i]));
        if (!native) {
            const std::string name = EntryName(entries[i]);
            // Graphs loads the library on its first call, which is why it is asked here, after the
            // native registry has turned the name down. Checking the name now lets the error point
            // to the unknown filter instead of the whole graph.
            if (!Graphs().error.empty())
                return fail(Graphs().error);
            if (!Graphs().getByName(name.c_str()))
                return fail(mt::FormatText(mt::kNoFilterNamed, name));
            run.push_back(entries[i++]);
            continue;
        }
        // A run of native entries: one stage, on a format all of them accept.
        std::vector<NativeStage::Entry> group;
        // Starts with the first filter's formats and keeps, in that order, those every filter of
        // the run accepts. The inner loop begins at the same entry, so i moves on by at least one.
        std::vector<int> accepted(native->pixelFormats, native->pixelFormats + native->pixelFormatCount);
        for (; i < entries.size(); ++i) {
            const NativeFilterDescriptor* n = FindNativeFilter(EntryName(entries[i]));
            if (!n)
                break;
            group.push_back({n, EntryArgs(entries[i])});
            std::vector<int> both;
            for (int f : accepted)
                if (std::find(n->pixelFormats, n->pixelFormats + n->pixelFormatCount, f) !=
                    n->pixelFormats + n->pixelFormatCount)
                    both.push_back(f);
            accepted.swap(both);
        }
        if (accepted.empty())
            return fail(mt::kNoCommonPixelFormat);
        const bool formatOk = std::find(accepted.begin(), accepted.end(), current.format) != accepted.end();
        // With library entries waiting, the format step is added even if current.format would do,
        // since those entries may change the format. Given "scale=1280:720,A,B" where A takes
        // yuv420p and nv12 and B just yuv420p, the graph becomes
        // "scale=1280:720,format=pix_fmts=yuv420p", followed by one native stage for A and B.
        if (!run.empty() || !formatOk) {
            if (!addGraph(joined("format=pix_fmts=" + FormatList(accepted))))
                return fail(why);
        }
        auto stage = std::make_unique<NativeStage>(m_d->pool.get());
        if (!stage->Init(group, current, &why))
            return fail(why);
        m_d->stages.push_back(std::move(stage));
    }
    // Covers what is left after the last native run. A graph is also added with no entries waiting
    // if the format still differs from the one asked for; if it already matches, nothing is added.
    if (outputFormat != AV_PIX_FMT_NONE && (!run.empty() || current.format != outputFormat)) {
        if (!addGraph(joined(std::string("format=pix_fmts=") + av_get_pix_fmt_name(outputFormat))))
            return fail(why);
    } else if (!run.empty()) {
        if (!addGraph(joined("")))
            return fail(why);
    }
    // Push, Pump and Pull expect at least one stage, so a chain without any work gets one that
    // passes frames on.
    if (m_d->stages.empty())
        m_d->stages.push_back(std::make_unique<PassStage>());
    m_d->ended.assign(m_d->stages.size(), false);
    m_d->output = current;
    m_d->ready = true;
    return true;
}

// The caller keeps its own frame, and a null frame ends the input. After that every further call
// returns AVERROR_EOF. Finished pictures are fetched with Pull, and one Push may yield none or
// several.
int FilterChain::Push(const AVFrame* frame)
{
    if (!m_d->ready)
        return AVERROR(EINVAL);
    if (m_d->ended[0])
        return AVERROR_EOF;
    int r = 0;
    if (frame) {
        // The added reference makes the picture count as shared, so a native stage in first place
        // works on a copy and the caller's pixels stay as they are.
        r = av_frame_ref(m_d->scratch, frame);
        if (r < 0)
            return r;
        r = m_d->stages[0]->Push(m_d->scratch);
    } else {
        m_d->ended[0] = true;
        r = m_d->stages[0]->Push(nullptr);
    }
    if (r < 0)
        return r;
    return m_d->Pump();
}

int FilterChain::Pull(AVFrame* out)
{
    // Released first because a stage's Pull moves a reference into out without freeing what was
    // there. Out is thus blank whenever this returns an error.
    av_frame_unref(out);
    if (!m_d->ready)
        return AVERROR(EINVAL);
    const int r = m_d->Pump();
    if (r < 0)
        return r;
    return m_d->stages.back()->Pull(out);
}

const FrameFormat& FilterChain::Output() const { return m_d->output; }

// ---------------------------------------------------------------- overlay

struct PictureOverlay::Impl {
    AVFilterGraph* graph = nullptr;
    AVFilterContext* main = nullptr;
    AVFilterContext* picture = nullptr;
    AVFilterContext* sink = nullptr;
    AVFrame* still = nullptr;   // handed to the graph with the first picture's time
    AVFrame* result = nullptr;

    ~Impl()
    {
        // Checked first so that an overlay that was never set up does not load the filter library
        // on destruction.
        if (graph)
            Graphs().graphFree(&graph);
        av_frame_free(&still);
        av_frame_free(&result);
    }
};

PictureOverlay::PictureOverlay() : m_d(std::make_unique<Impl>()) {}
PictureOverlay::~PictureOverlay() = default;

bool PictureOverlay::Init(const FrameFormat& main, const AVFrame* picture, int x, int y, int width, int height,
                          std::string* error)
{
    const GraphLibrary& lib = Graphs();
    if (!lib.error.empty()) {
        *error = lib.error;
        return false;
    }
    const auto fail = [error](int err) {
        *error = mt::FormatText(mt::kSubtitlesCannotBeLaid, ErrText(err));
        return false;
    };
    // Takes a reference of its own, so the caller may release picture after Init.
    m_d->still = av_frame_clone(picture);
    m_d->result = av_frame_alloc();
    m_d->graph = lib.graphAlloc();
    if (!m_d->still || !m_d->result || !m_d->graph)
        return fail(AVERROR(ENOMEM));
    m_d->graph->nb_threads = 1;
    // An unknown aspect is commonly given as 0/1, which would make no usable pixel shape, so
    // square pixels stand in.
    const AVRational aspect = main.sampleAspect.num > 0 ? main.sampleAspect : AVRational{1, 1};
    char args[256];
    std::snprintf(args, sizeof args, "video_size=%dx%d:pix_fmt=%d:time_base=%d/%d:pixel_aspect=%d/%d", main.width,
                  main.height, static_cast<int>(main.format), main.timeBase.num, main.timeBase.den, aspect.num,
                  aspect.den);
    int r = lib.createFilter(&m_d->main, lib.getByName("buffer"), "main", args, nullptr, m_d->graph);
    if (r < 0)
        return fail(r);
    // The picture is declared as RGB32 without looking at its format field, so the caller must
    // supply that layout. It shares the main input's time base, which lets Apply copy a timestamp
    // across unchanged.
    std::snprintf(args, sizeof args, "video_size=%dx%d:pix_fmt=%d:time_base=%d/%d:pixel_aspect=1/1", picture->width,
                  picture->height, static_cast<int>(AV_PIX_FMT_RGB32), main.timeBase.num, main.timeBase.den);
    r = lib.createFilter(&m_d->picture, lib.getByName("buffer"), "picture", args, nullptr, m_d->graph);
    if (r < 0)
        return fail(r);
    r = lib.createFilter(&m_d->sink, lib.getByName("buffersink"), "out", nullptr, nullptr, m_d->graph);
    if (r < 0)
        return fail(r);

    AVFilterInOut* outputs = lib.inoutAlloc();
    AVFilterInOut* second = lib.inoutAlloc();
    AVFilterInOut* inputs = lib.inoutAlloc();
    if (!outputs || !second || !inputs) {
        lib.inoutFree(&outputs);
        lib.inoutFree(&second);
        lib.inoutFree(&inputs);
        return fail(AVERROR(ENOMEM));
    }
    outputs->name = av_strdup("main");
    outputs->filter_ctx = m_d->main;
    // The two open outputs form one list, so after this point freeing outputs frees second as
    // well.
    outputs->next = second;
    second->name = av_strdup("picture");
    second->filter_ctx = m_d->picture;
    inputs->name = av_strdup("out");
    inputs->filter_ctx = m_d->sink;
    // The still picture ends at once and stays (repeatlast), so every picture
    // comes out as soon as it goes in; the last step gives back the format
    // the overlay may have worked in.
    const char* name = av_get_pix_fmt_name(main.format);
    // A target size of zero or less, or one equal to the picture's own, means no scaling. A 400x50
    // picture laid at 800x100 gives "[picture]scale=800:100[scaled];[main][scaled]" in front of
    // the overlay step.
    const bool scaled = width > 0 && height > 0 && (width != picture->width || height != picture->height);
    const std::string over = scaled ? "[picture]scale=" + std::to_string(width) + ":" + std::to_string(height) +
                                          "[scaled];[main][scaled]"
                                    : "[main][picture]";
    const std::string text = over + "overlay=x=" + std::to_string(x) + ":y=" + std::to_string(y) +
                             ":eof_action=repeat:repeatlast=1:format=auto,format=pix_fmts=" +
                             (name ? name : "yuv420p") + "[out]";
    r = lib.parse(m_d->graph, text.c_str(), &inputs, &outputs, nullptr);
    lib.inoutFree(&outputs);
    lib.inoutFree(&inputs);
    if (r < 0)
        return fail(r);
    r = lib.config(m_d->graph, nullptr);
    return r < 0 ? fail(r) : true;
}

// Replaces the picture in frame by one with the overlay laid on it. Init must have succeeded
// before. The first call also feeds the still picture, since its timestamp has to match the first
// main picture.
int PictureOverlay::Apply(AVFrame* frame)
{
    const GraphLibrary& lib = Graphs();
    if (!m_d->graph)
        return AVERROR(EINVAL);
    if (m_d->still) {
        m_d->still->pts = frame->pts;
        int r = lib.addFrame(m_d->picture, m_d->still, 0);
        // Freed whether or not the graph took it, so later calls skip this block.
        av_frame_free(&m_d->still);
        // The null frame ends the picture input. Without it the overlay would wait for a further
        // picture there before letting the main ones through.
        if (r >= 0)
            r = lib.addFrame(m_d->picture, nullptr, 0);
        if (r < 0)
            return r;
    }
    // Keeping the reference means the caller still has its unchanged picture if a step below
    // fails.
    int r = lib.addFrame(m_d->main, frame, AV_BUFFERSRC_FLAG_KEEP_REF);
    if (r < 0)
        return r;
    r = lib.getFrame(m_d->sink, m_d->result);
    // One picture in has to give one picture out. AVERROR(EAGAIN) would read as a request for more
    // input, so it is reported as an internal error instead.
    if (r < 0)
        return r == AVERROR(EAGAIN) ? AVERROR_BUG : r;
    // The old picture is let go first, because moving the reference overwrites frame without
    // releasing it.
    av_frame_unref(frame);
    av_frame_move_ref(frame, m_d->result);
    return 0;
}

} // namespace qm::media
