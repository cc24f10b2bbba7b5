#pragma once
// One conversion task: reads its inputs (one after another when joined),
// decodes, filters, encodes and writes the output. Runs on the calling thread;
// the codecs use threads of their own.

#include "engine/media/EncoderSetup.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace qm::media {

// Shared between a run's thread and the callers of Pause/Resume/Stop.
struct TaskControl {
    std::atomic<bool> abort{false};
    std::mutex mutex;
    std::condition_variable wake;
    bool paused = false;

    // Blocks while paused; returns false once aborted.
    bool WaitWhilePaused();
};

struct TaskResult {
    bool ok = false;
    bool aborted = false;
    std::string error;
    std::string outputFile; // the name the finished output took
};

using ProgressFn = std::function<void(const EncoderProgress&)>;

// The output is written to a hidden file beside the target, created
// exclusively, and renamed into place only when complete (see OutputFile.h), so
// a failed or stopped task leaves no partial output and any earlier file of
// that name as it was.
TaskResult RunTask(int taskIndex, const std::vector<InputInfo>& inputs, const OutputPlan& plan, TaskControl& ctl,
                   int progressIntervalMs, const ProgressFn& progress);

// Opens a file the way a task does, to check it can be read; fills `info`.
// keepOpen hands the open file on to the task's run (info->opened).
bool ProbeInput(const EncoderInput& input, InputInfo* info, std::string* error, bool keepOpen = false);

} // namespace qm::media
