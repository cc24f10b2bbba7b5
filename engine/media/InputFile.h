#pragma once
// Opening a user's file for reading, with the protections every reader of
// such files needs: local files only (a name can never pick a network
// protocol), no folders or pipes, a bounded probe, a readable reason on
// failure, and a way to interrupt a read from another thread.

#include <atomic>
#include <cstdint>
#include <string>

extern "C" {
struct AVDictionary;
struct AVFormatContext;
struct AVInputFormat;
}

namespace qm::media {

// The readable text of an AVERROR code.
std::string ErrorText(int averror);

// The last error-level message the engine logged on the calling thread since
// the previous call (empty when none); the log callback keeps it.
std::string TakeLastLogError();

// avformat_open_input for a local file only: neither the name nor a playlist
// inside the file may make the engine open a network address or run a nested
// protocol, and a name with a colon is never read as a protocol. `options`
// (further demuxer options, may be null) are taken over and freed.
int OpenLocalInput(AVFormatContext** ctx, const std::string& path, const AVInputFormat* format,
                   AVDictionary* options = nullptr);

// The length of a file from its first frame, in microseconds; -1 when unknown.
std::int64_t ContentLength(const AVFormatContext* ic);

class InputFile {
public:
    // Wall-clock limit of Open (demuxer probe and stream analysis).
    static constexpr std::int64_t kDefaultProbeLimitUs = 20'000'000;

    InputFile();
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // path: UTF-8 path of a local file. formatName: demuxer to force, empty
    // to probe. On failure returns false with *error set and nothing open.
    bool Open(const std::string& path, const std::string& formatName, std::string* error,
              std::int64_t probeLimitUs = kDefaultProbeLimitUs);
    void Close();

    AVFormatContext* Context() const { return m_ctx; }

    // Makes every blocking read of this file give up (AVERROR_EXIT); safe
    // from any thread. ClearAbort allows reading again.
    void Abort() { m_abort.store(true); }
    void ClearAbort() { m_abort.store(false); }

private:
    static int Interrupt(void* opaque);
    AVFormatContext* m_ctx = nullptr;
    std::atomic<bool> m_abort{false};
    std::atomic<std::int64_t> m_deadline{0}; // av_gettime_relative() microseconds; 0 none
};

} // namespace qm::media
