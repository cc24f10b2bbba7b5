#pragma once
// TEMPORARY: a plain libavfilter graph with the FilterChain interface, used by
// the encoder only until the shared chain runner (FilterChain.cpp) is in the
// tree. It knows no native filters. Remove together with EncoderTempChain.cpp.

#include "engine/media/FilterChain.h"

struct AVFilterGraph;
struct AVFilterContext;

namespace qm::media {

class TempChain {
public:
    TempChain() = default;
    ~TempChain();
    TempChain(const TempChain&) = delete;
    TempChain& operator=(const TempChain&) = delete;

    bool Init(const std::string& chain, const FrameFormat& input, AVPixelFormat outputFormat,
              std::string* error);
    int Push(const AVFrame* frame);
    int Pull(AVFrame* out);
    const FrameFormat& Output() const { return out_; }

private:
    void Reset();
    AVFilterGraph* graph_ = nullptr;
    AVFilterContext* src_ = nullptr;
    AVFilterContext* sink_ = nullptr;
    FrameFormat out_;
};

} // namespace qm::media
