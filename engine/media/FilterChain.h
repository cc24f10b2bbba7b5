#pragma once
// The engine's filter-chain runner. A chain text is a comma-separated list of
// entries; entries that name a registered native filter run in the engine's own
// stage (slice by slice), runs of other entries run as libavfilter graphs, in
// chain order. Used by the encoder and by the players.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixfmt.h>
#include <libavutil/rational.h>
}

namespace qm {
struct NativeFilterDescriptor;
using LiveValue = std::atomic<int>;
}

namespace qm::media {

struct FrameFormat {
    int width = 0;
    int height = 0;
    AVPixelFormat format = AV_PIX_FMT_NONE;
    AVRational timeBase{1, 1000000};
    AVRational sampleAspect{0, 1};
    AVRational frameRate{0, 1}; // 0/1 when unknown
};

class FilterChain {
public:
    FilterChain();
    ~FilterChain();
    FilterChain(const FilterChain&) = delete;
    FilterChain& operator=(const FilterChain&) = delete;

    // Threads the native stage may use for the bands of one picture, and that
    // the library graphs are given (0, the default: as many as the machine has,
    // at most 4). Takes effect at the next Init.
    void SetThreadCount(int threads);

    // Builds the chain for frames of `input`. `outputFormat` forces the pixel
    // format of the frames that come out (AV_PIX_FMT_NONE: whatever the last
    // entry gives). An empty chain passes frames through (converted to
    // outputFormat when set). On failure returns false with a readable message.
    bool Init(const std::string& chain, const FrameFormat& input, AVPixelFormat outputFormat,
              std::string* error);

    // Feeds one frame (the chain takes its own reference; the caller keeps
    // `frame`). nullptr flushes. Returns 0 or a negative AVERROR.
    int Push(const AVFrame* frame);
    // Takes the next filtered frame into `out` (unreferenced first).
    // Returns 0, AVERROR(EAGAIN) when more input is needed, AVERROR_EOF after a flush.
    int Pull(AVFrame* out);

    // Valid after a successful Init.
    const FrameFormat& Output() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_d;
};

// Lays one still picture with alpha (AV_PIX_FMT_RGB32, straight alpha) over
// every picture pushed, at (x, y) of it; the pictures keep their format and
// size. Burns a picture subtitle into the source's pictures.
class PictureOverlay {
public:
    PictureOverlay();
    ~PictureOverlay();
    PictureOverlay(const PictureOverlay&) = delete;
    PictureOverlay& operator=(const PictureOverlay&) = delete;

    // For pictures of `main`; takes its own reference to `picture`, which is
    // scaled to width x height when it has another size.
    bool Init(const FrameFormat& main, const AVFrame* picture, int x, int y, int width, int height,
              std::string* error);
    // Replaces `frame` by itself with the picture laid over it. Frames come in
    // the order of their times. Returns 0 or a negative AVERROR.
    int Apply(AVFrame* frame);

private:
    struct Impl;
    std::unique_ptr<Impl> m_d;
};

// The entries that show a stream's stored pictures upright, as its display
// matrix (AV_PKT_DATA_DISPLAYMATRIX) asks: right-angle rotations and flips.
// Empty for no matrix, the identity, or an angle that is no multiple of 90.
std::string UprightFilters(const std::int32_t* displayMatrix);
// True when the matrix turns the picture a quarter: width and height trade places.
bool UprightSwapsSides(const std::int32_t* displayMatrix);

// Deinterlacing into one picture per frame; the parity follows the field order
// (AV_FIELD_TT/TB: top first, BB/BT: bottom first), else each picture's flags.
std::string DeinterlaceFilter(int fieldOrder);

// The module's registry of native filters and live values (see MediaApi.h).
void RegisterNativeFilter(const NativeFilterDescriptor* descriptor);
void RegisterLiveValue(const LiveValue* address);
void UnregisterLiveValue(const LiveValue* address);
bool IsLiveValue(const LiveValue* address);
// The registered descriptor of that name, or nullptr.
const NativeFilterDescriptor* FindNativeFilter(const std::string& name);
int NativeFilterCount();

} // namespace qm::media
