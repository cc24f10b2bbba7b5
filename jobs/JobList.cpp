/*
 * Refreshes one job's size estimate, exchanges two jobs and places the grid's separator lines.
 */
#include "jobs/JobList.h"

#include "platform/Common.h"
#include "app/ModuleState.h"

#include <utility>

void UpdateJobEstimates(int index)
{
    try {
        Job& job = JobAt(index);
        const Format& format = JobFormat(job);
        // Assigned last, so a std::exception from a lookup or the calculation leaves the old
        // value; other exception types pass through.
        job.EstimatedSize = EstimateSize(job.TrimmedLength, format.VideoBitRate, format.AudioBitRate);
    } catch (const std::exception&) {
        // The previous estimate stays; an estimate is never worth a message.
    }
}

void SwapJobs(int a, int b)
{
    std::swap(JobAt(a), JobAt(b));
}

QList<int> SeparatorLinePositions(const QList<int>& widths)
{
    QList<int> lines;
    int x = 0;
    for (int c = 0; c <= 5; ++c) {
        x += (c < widths.size() ? widths[c] : 64) + 1;
        lines << x - 1;
    }
    return lines;
}
