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
    if (info.TotalDuration > 0) {
        // A report may overshoot the task's length a little (the last packets).
        const std::int64_t done = std::clamp<std::int64_t>(info.CurrentDuration, 0, info.TotalDuration);
        g.Current = static_cast<int>(done * 100 / info.TotalDuration);
        g.Total = Clamp100(std::nearbyint(share * info.TaskIndex +
                                          share * static_cast<double>(done) / static_cast<double>(info.TotalDuration)));
    } else {
        // Unknown length: the current gauge cannot move; the total one counts finished tasks.
        g.Current = 0;
        g.Total = Clamp100(std::nearbyint(share * info.TaskIndex));
    }
    return g;
}
