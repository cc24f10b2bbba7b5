/*
 * Places separators by a running sum: widths 100, 50 give 100, 151.
 */
#include "jobs/JobGridLines.h"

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
