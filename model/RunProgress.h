#pragma once
// What a progress report of the engine means for a run: the share of the
// current task and of the whole run that is done.

#include "engine/EncoderOptions.h"

// Percentages of one progress report for a run of taskCount tasks; both stay
// within 0..100 whatever the report holds (unknown lengths included).
struct GaugeValues {
    int current = 0;
    int total = 0;
};
GaugeValues ProgressGauges(const ProgressInfo& info, int taskCount);
