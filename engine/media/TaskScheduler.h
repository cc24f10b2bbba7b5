#pragma once
// When a run may start its next task while others are running. Tasks start in
// their order; how many run at once depends on how well their encoders use the
// cores: a task whose encoders work on one core (sound-only outputs, most
// video encoders of the older kinds) takes one core, a task with an encoder
// that spreads over every core (x264, x265, VP8/VP9, AV1) takes them all, and
// runs beside another only when the machine's cores have been seen idle
// (its serial parts, and its start and end, leave cores unused).
// Plain C++ and FFmpeg only (see MediaApi.h).

#include <cstdint>
#include <string>
#include <vector>

struct AVCodec;

namespace qm::media {

enum class TaskLoad {
    OneCore,  // its encoders keep one core busy
    AllCores, // an encoder spreads over every core
};

// The load of a task by the encoders of its outputs.
TaskLoad LoadOfEncoders(const std::vector<const AVCodec*>& encoders);

// What the run knows when it may start the next task.
struct RunSlots {
    int tasksAtOnce = 0;   // what the caller asked for; 0 or less: chosen here
    int cores = 1;         // cores this process may use
    double idleCores = 0;  // cores the machine left idle lately (0 when not measured)
    // All-core tasks this run has already found room for side by side: one
    // that ends is replaced at once, without waiting to see idle cores again.
    int allCoreTasksFitted = 0;
};

// Idle cores (summed over the machine) that let a task start beside running
// ones that would take those cores: a quarter of a core left unused for a
// while is worth another task. (One x264 task on a quiet two-core machine
// leaves about 0.4 idle, mostly in its serial start and end; two side by side
// leave none, and a busy machine none either.)
constexpr double kIdleCoresToJoin = 0.25;

// Whether the next task (of `next` load) may start beside the `running` ones.
bool MayStartNext(const std::vector<TaskLoad>& running, TaskLoad next, const RunSlots& room);

// The cores this process may run on (its affinity), at least 1.
int UsableCores();

// Measures how many of the machine's cores were idle between two calls of
// Sample(), from /proc/stat; 0 when it cannot tell.
class IdleMeter {
public:
    double Sample();

private:
    std::uint64_t m_lastIdle = 0, m_lastTotal = 0;
    bool m_haveLast = false;
};

} // namespace qm::media
