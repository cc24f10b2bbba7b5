#include "model/RunProgress.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {
int Clamp100(double v)
{
    if (!std::isfinite(v))
        return 0;
    return static_cast<int>(std::clamp(v, 0.0, 100.0));
}
} // namespace

GaugeValues ProgressGauges(const ProgressInfo& info, int taskCount)
{
    const int n = std::max(taskCount, 1);
    const double share = 100.0 / n;
    GaugeValues g;
    if (info.totalDuration > 0) {
        // A report may overshoot the task's length a little (the last packets).
        const std::int64_t done = std::clamp<std::int64_t>(info.currentDuration, 0, info.totalDuration);
        g.current = static_cast<int>(done * 100 / info.totalDuration);
        g.total = Clamp100(std::nearbyint(share * info.taskIndex +
                                          share * static_cast<double>(done) / static_cast<double>(info.totalDuration)));
    } else {
        // Unknown length: the current gauge cannot move; the total one counts finished tasks.
        g.current = 0;
        g.total = Clamp100(std::nearbyint(share * info.taskIndex));
    }
    return g;
}
