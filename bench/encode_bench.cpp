// Converts one file through the media module's encoder, as a conversion task
// of the program would, and prints the wall time. Used by encode_vs_cli.sh.
// Usage: encode_bench INPUT OUTPUT [WIDTH HEIGHT VIDEO_BITRATE AUDIO_BITRATE]
#include "engine/EncoderApi.h"
#include "engine/MediaApi.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>

namespace {

// Carries the result from the encoder's callbacks to main. OnTerminate fills the fields while
// holding m, and main reads them under the same mutex once done is true.
struct Waiter : qm::IEncoderListener {
    std::mutex m;
    std::condition_variable cv;
    bool done = false;
    bool failed = false;
    std::string message;
    void OnProgress(const qm::EncoderProgress&) override {}
    void OnTerminate(const qm::EncoderTermination& t) override
    {
        std::lock_guard l(m);
        // A failure sticks: a later termination without an exception leaves failed and message as
        // they are, so the closing call cannot hide an earlier error.
        if (t.exception) {
            failed = true;
            message = t.exceptionMsg;
        }
        // Only a negative task index ends the wait. A termination with index 0 or above can record
        // an error, but main sleeps on.
        if (t.taskIndex < 0)
            done = true;
        cv.notify_all();
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 7) {
        std::fprintf(stderr, "usage: %s INPUT OUTPUT [WIDTH HEIGHT VIDEO_BITRATE AUDIO_BITRATE]\n", argv[0]);
        return 2;
    }
    // The sizes stay text because they are only pasted into the filter string, while the bitrates
    // become integers.
    const std::string width = argc == 7 ? argv[3] : "640", height = argc == 7 ? argv[4] : "360";
    const int vbr = argc == 7 ? std::atoi(argv[5]) : 768000;
    const int abr = argc == 7 ? std::atoi(argv[6]) : 128000;

    // Errors and warnings only; the encoders' statistics would drown the figures.
    qm_media_api()->setLogSink(
        [](void*, std::uint64_t, int level, const char* message) {
            if (level <= 4)
                std::fprintf(stderr, "%s\n", message);
        },
        nullptr);
    std::unique_ptr<qm::IEncoder> enc(qm_impl_create_encoder());
    Waiter w;
    enc->SetListener(&w);
    // The clock starts before AddTask, so adding the input and setting the output count towards
    // the time, but creating the encoder does not.
    const auto start = std::chrono::steady_clock::now();
    std::string err;
    qm::EncoderInput in;
    in.fileName = argv[1];
    // The first task must get index 0, since SetOutputFile below addresses task 0.
    if (enc->AddTask(in, &err) != 0) {
        std::fprintf(stderr, "AddTask: %s\n", err.c_str());
        return 1;
    }
    qm::EncoderOutput o;
    o.fileName = argv[2];
    o.videoCodec = "libx264";
    o.videoPreset = "libx264-default";
    o.videoBitrate = vbr;
    // With the default size this gives "scale=640:360".
    o.videoFilters = "scale=" + width + ":" + height; // as the task builder gives it
    o.audioCodec = "aac";
    o.audioBitrate = abr;
    if (!enc->SetOutputFile(0, o, &err) || !enc->Start(1, &err)) {
        std::fprintf(stderr, "SetOutputFile/Start: %s\n", err.c_str());
        return 1;
    }
    std::unique_lock l(w.m);
    // The predicate is tested before sleeping, so a run that ended before this line is not missed,
    // and a spurious wake-up goes back to waiting.
    w.cv.wait(l, [&] { return w.done; });
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (w.failed) {
        std::fprintf(stderr, "conversion failed: %s\n", w.message.c_str());
        return 1;
    }
    std::printf("%.3f\n", secs);
    return 0;
}
