#pragma once
// How a task's video bits are spent: at a bit rate, at a constant quality in
// the encoder's own scale, or in two passes aiming at a bit rate. The first of
// two passes keeps its statistics in a private folder that is removed after.

#include "engine/EncoderApi.h"

#include <string>

struct AVCodec;
struct AVCodecContext;

namespace qm::media {

enum class RateMode { Bitrate = 0, Quality = 1, TwoPass = 2 };

// False with the reason when the encoder cannot run in the options' mode.
bool CheckRateControl(const EncoderOutput& o, const AVCodec* codec, std::string* error);

// One pass of a run: 0 for a task of one pass, 1 or 2 for two.
struct PassSetup {
    int pass = 0;
    std::string statsFile; // where encoders that write files of their own keep them
    std::string statsIn;   // the first pass's statistics, for the others
};

// Sets the encoder's rate control before it is opened.
void ApplyRateControl(AVCodecContext* enc, const EncoderOutput& o, const PassSetup& pass);

// Whether the encoder keeps its first-pass statistics in a file (statsFile)
// rather than handing them over in stats_out.
bool KeepsStatsInFile(const AVCodec* codec);

// A folder of this process's own for the statistics; removed with everything
// in it when the object goes.
class StatsFolder {
public:
    StatsFolder() = default;
    StatsFolder(const StatsFolder&) = delete;
    StatsFolder& operator=(const StatsFolder&) = delete;
    ~StatsFolder();
    bool Create(std::string* error);
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

} // namespace qm::media
