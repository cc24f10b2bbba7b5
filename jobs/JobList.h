#pragma once
// The job list as the grid shows it: estimates and swaps over the program's
// list and the grid's separator lines.

#include "model/Job.h"
#include "model/JobList.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <cstdint>

// Recomputes EstimatedSize of job `index`; any failure keeps the old value.
void UpdateJobEstimates(int index);

// Exchanges every field of jobs a and b of VideoFiles.
void SwapJobs(int a, int b);

// Positions (grid x, before scrolling) of the light separator lines after each
// column; `widths` are the grid's five column widths, the sixth line lies one
// default column width (64) further.
QList<int> SeparatorLinePositions(const QList<int>& widths);
