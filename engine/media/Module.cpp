// The module's entry point and its log bridge.
#include <cstdint>

#include "engine/MediaApi.h"
#include "engine/media/FilterChain.h"
#include "engine/media/InputFile.h"

extern "C" {
#include <libavutil/log.h>
}

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

// Fallbacks so that the module links while its other parts are missing; the
// real definitions in the encoder, player and filter sources replace these.
__attribute__((weak)) qm::IEncoder* qm_impl_create_encoder() { return nullptr; }
__attribute__((weak)) qm::IPlayer* qm_impl_create_player() { return nullptr; }
namespace qm::media {
__attribute__((weak)) void RegisterNativeFilter(const NativeFilterDescriptor*) {}
__attribute__((weak)) void RegisterLiveValue(const LiveValue*) {}
__attribute__((weak)) void UnregisterLiveValue(const LiveValue*) {}
} // namespace qm::media

namespace {

// The function and its argument sit behind one pointer, so a single atomic load gives a thread a
// matching pair even while the sink is being replaced.
struct SinkSlot {
    qm::LogSink sink;
    void* user;
};
std::atomic<const SinkSlot*> gSink{nullptr};

// FFmpeg's levels (-8 quiet, 0 panic ... 48 debug, 56 trace) as 0..7.
int LevelNumber(int avLevel)
{
    if (avLevel < 0)
        return 0;
    // Error (16) becomes 3 and debug (48) becomes 7; trace (56) would be 8 and is held at 7.
    const int n = avLevel / 8 + 1;
    return n > 7 ? 7 : n;
}

std::uint64_t ThreadId() { return static_cast<std::uint64_t>(::syscall(SYS_gettid)); }

// Takes one line without its newline. Trailing blanks and carriage returns go first, and a line
// left empty is not delivered. Without a sink the text goes to stderr.
void Deliver(std::uint64_t tid, int level, std::string line)
{
    while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
        line.pop_back();
    if (line.empty())
        return;
    if (const SinkSlot* slot = gSink.load())
        slot->sink(slot->user, tid, level, line.c_str());
    else
        std::fprintf(stderr, "%s\n", line.c_str());
}

// FFmpeg writes one line in several calls; each thread gathers its own pieces
// so that lines of different threads never mix.
struct ThreadLog {
    std::string partial;
    int partialLevel = 0;
    int printPrefix = 1;
    std::string lastError;
    // A last line that never got its newline is still delivered when the thread ends.
    ~ThreadLog()
    {
        if (!partial.empty())
            Deliver(ThreadId(), partialLevel, partial);
    }
};
thread_local ThreadLog tLog;

// Formats one piece, appends it to this thread's partial line and delivers each line that a
// newline completes. Text after the last newline waits for the next call.
void LogCallback(void* avcl, int level, const char* fmt, va_list vl)
{
    if (level > av_log_get_level())
        return;
    ThreadLog& t = tLog;
    char small[1024];
    va_list copy;
    va_copy(copy, vl);
    // The formatting call updates printPrefix, so a second pass over the same message has to start
    // from the earlier value.
    const int prefixBefore = t.printPrefix;
    const int n = av_log_format_line2(avcl, level, fmt, vl, small, sizeof small, &t.printPrefix);
    std::string piece;
    // n is the full length without the terminator, so 1024 or more means the text was cut. It is
    // formatted again from the copied argument list, because the first pass used up vl.
    if (n >= static_cast<int>(sizeof small)) {
        std::vector<char> big(static_cast<size_t>(n) + 1);
        int prefix = prefixBefore;
        av_log_format_line2(avcl, level, fmt, copy, big.data(), static_cast<int>(big.size()), &prefix);
        t.printPrefix = prefix;
        piece.assign(big.data());
    } else if (n > 0) {
        piece.assign(small);
    }
    va_end(copy);
    if (piece.empty())
        return;
    // A line keeps the level of the piece that began it, whatever level later pieces have.
    if (t.partial.empty())
        t.partialLevel = LevelNumber(level);
    t.partial += piece;
    size_t pos;
    while ((pos = t.partial.find('\n')) != std::string::npos) {
        std::string line = t.partial.substr(0, pos);
        t.partial.erase(0, pos + 1);
        // Levels up to 3 are error, fatal and panic. A later such line replaces the earlier one,
        // so TakeLastLogError returns the newest.
        if (t.partialLevel <= 3 && !line.empty()) {
            // Without the "[demuxer @ 0x...]" prefix: it is kept for the reason text.
            const size_t close = line[0] == '[' ? line.find("] ") : std::string::npos;
            t.lastError = close == std::string::npos ? line : line.substr(close + 2);
        }
        Deliver(ThreadId(), t.partialLevel, std::move(line));
        // What remains after the newline came from this call, so it takes this call's level.
        if (!t.partial.empty())
            t.partialLevel = LevelNumber(level);
    }
}

// A null sink switches back to stderr; the callback stays installed, so lastError is still
// gathered. Replaced slots are kept and never freed, because LogCallback may be using one without
// holding the lock.
void SetLogSink(qm::LogSink sink, void* user)
{
    static std::mutex lock;
    static std::vector<const SinkSlot*> kept; // engine threads may still read an old slot
    std::lock_guard<std::mutex> g(lock);
    const SinkSlot* slot = nullptr;
    if (sink) {
        slot = new SinkSlot{sink, user};
        kept.push_back(slot);
    }
    gSink.store(slot);
    av_log_set_callback(&LogCallback);
}

qm::IDecoder* CreateDecoder() { return qm_impl_create_decoder(); }
qm::IEncoder* CreateEncoder() { return qm_impl_create_encoder(); }
qm::IPlayer* CreatePlayer() { return qm_impl_create_player(); }
void RegisterNativeFilterEntry(const qm::NativeFilterDescriptor* d) { qm::media::RegisterNativeFilter(d); }
void RegisterLiveValueEntry(const qm::LiveValue* address) { qm::media::RegisterLiveValue(address); }
void UnregisterLiveValueEntry(const qm::LiveValue* address) { qm::media::UnregisterLiveValue(address); }

} // namespace

namespace qm::media {
// The swap leaves lastError empty, so a message is handed out once, and only to the thread that
// logged it.
std::string TakeLastLogError()
{
    std::string s;
    s.swap(tLog.lastError);
    return s;
}
} // namespace qm::media

extern "C" __attribute__((visibility("default"))) const qm::MediaApi* qm_media_api()
{
    // The entries are matched to the struct by position, so their order must follow the
    // declaration of MediaApi.
    static const qm::MediaApi api{
        qm::kMediaApiVersion, &CreateDecoder, &CreateEncoder, &CreatePlayer,
        &SetLogSink,          &RegisterNativeFilterEntry,     &RegisterLiveValueEntry,
        &UnregisterLiveValueEntry,
    };
    return &api;
}
