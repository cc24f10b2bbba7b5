#pragma once
// Checking a task's output options and turning them into what the transcoder
// needs: muxer, encoders, parsed numbers, the further options sorted by target.

#include "engine/EncoderApi.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

extern "C" {
#include <libavutil/rational.h>
}

struct AVCodec;
struct AVFormatContext;
struct AVOutputFormat;

namespace qm::media {

// A file as AddTask opened and analysed it, handed on to the run so that the
// task's set-up reads it instead of opening and analysing it again. Taken at
// most once: a second run of the same tasks opens the file afresh, and so
// does a run that finds another file, or none, at the name.
class OpenedInput {
public:
    // ic: open on `path`, which is looked at now.
    OpenedInput(AVFormatContext* ic, const std::string& path);
    ~OpenedInput(); // closes the file when no run took it
    OpenedInput(const OpenedInput&) = delete;
    OpenedInput& operator=(const OpenedInput&) = delete;

    // The open file when `path` still names it unchanged, else nullptr; the
    // caller then owns it.
    AVFormatContext* Take(const std::string& path);

private:
    struct Identity {
        std::uint64_t device = 0, inode = 0;
        std::int64_t size = -1, modifiedNs = 0;
        bool operator==(const Identity& o) const
        {
            return device == o.device && inode == o.inode && size == o.size && modifiedNs == o.modifiedNs;
        }
    };
    static bool Look(const std::string& path, Identity* id);

    std::atomic<AVFormatContext*> m_ic;
    Identity m_identity;
    bool m_known = false;
};

// A subtitle stream of an input, as the output decides about it.
struct SubtitleBrief {
    int codecId = 0; // AVCodecID
    bool bitmap = false;
};

// What AddTask learnt of an input when it opened it.
struct InputInfo {
    EncoderInput options;
    bool hasVideo = false;
    bool hasAudio = false;
    int soundTracks = 0;
    std::vector<SubtitleBrief> subtitles;
    int chapters = 0;
    struct Chapter {
        std::int64_t startUs = 0, endUs = 0; // from the file's first time
        std::string title;
    };
    std::vector<Chapter> chapterList;
    std::vector<std::pair<std::string, std::string>> tags; // the file's own
    std::int64_t duration = -1; // microseconds, -1 unknown
    std::shared_ptr<OpenedInput> opened; // null: the run opens the file itself
};

struct ExtOption {
    std::string name;
    std::string value;
    char target = 0; // 'v' video encoder, 'a' audio encoder, 'm' muxer
};

struct OutputPlan {
    EncoderOutput options;
    const AVOutputFormat* muxer = nullptr;
    const AVCodec* videoCodec = nullptr; // nullptr: no video stream
    const AVCodec* audioCodec = nullptr; // nullptr: no audio stream
    AVRational frameRate{0, 1};          // 0/1: the source's
    int width = 0, height = 0;           // 0: the size the filters give
    AVRational displayAspect{0, 1};      // 0/1: the filters'
    bool squarePixels = false;
    std::uint32_t videoTag = 0;
    std::string preset;                  // the video encoder's "preset" value
    std::vector<ExtOption> ext;
    // What goes along besides the converted picture and sound track.
    bool allSoundTracks = false; // every sound track of the first input
    bool subtitles = false;      // the subtitles the container carries, of the first input
    bool chapters = false;
    bool tags = false;
    std::vector<std::string> notes; // what is left out, and why
};

// The sound streams of a file, in file order.
std::vector<int> SoundStreams(const AVFormatContext* ic);
// The stream of sound track `track` (from 0 among the sound streams); -1
// picks the default-marked track, else the first. -1 when there is no such track.
int ChosenSoundStream(const AVFormatContext* ic, int track);
// The subtitle codec a container takes for a subtitle of `codecId`: the same
// codec when it carries it, a text form of its own for a text subtitle, else
// 0 (left out).
int SubtitleCodecFor(const AVOutputFormat* muxer, int codecId);

// Picks the muxer from the extension (".mkv" or "mkv"); nullptr when none.
const AVOutputFormat* MuxerForExtension(const std::string& ext);

// Checks `options` for a task reading `inputs`; fills `plan` or explains.
bool PrepareOutput(const EncoderOutput& options, const std::vector<InputInfo>& inputs, OutputPlan* plan,
                   std::string* error);

// Same file, by canonical paths (the output need not exist yet).
bool SamePath(const std::string& a, const std::string& b);

std::string AvErrorText(int code);

} // namespace qm::media
