#pragma once
// The job list's own arithmetic: titles, size estimates, swapping and the
// texts the grid shows. No window is involved, so all of it is tested directly.

#include "jobs/Job.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <cstdint>

// The output title a new job gets: the file name without its extension (from
// the last "."); a name without a dot keeps its whole length.
QString DestinationTitleOf(const QString& fileName);

// A new job for a probed file: whole length, no crop or picture changes, the
// given profile and format. A file without pictures keeps -1 for its size.
Job NewJob(const QString& path, std::int64_t duration, bool hasVideo, int width, int height, int profileInd,
                  int formatInd, bool lengthEstimated = false);

// True when the job's end was set by the user (a trim), so the output stops
// there; the default end, the probed length, limits nothing.
bool JobEndIsTrim(const Job& job);

// The grid's "Trimmed Length" text: "~00:00:04" when the length is only an
// estimate of an untrimmed file.
QString TrimmedLengthText(const Job& job);

// Estimated output size in the grid's megabytes for a length and the format's
// bit-rate texts (bits per second; an empty text adds nothing). Throws QmError
// for a length of 24 hours or more or a bit rate that is not a whole number.
double EstimateSize(std::int64_t trimmedLength, const QString& videoBitRate, const QString& audioBitRate);

// Recomputes EstimatedSize of job `index`; any failure keeps the old value.
void UpdateJobEstimates(int index);

// Exchanges every field of jobs a and b of VideoFiles.
void SwapJobs(int a, int b);

// "6.56 MB": two decimals with the locale's decimal separator.
QString FormatEstimatedSize(double megabytes, const QLocale& locale = QLocale::system());

// Positions (grid x, before scrolling) of the light separator lines after each
// column; `widths` are the grid's five column widths, the sixth line lies one
// default column width (64) further.
QList<int> SeparatorLinePositions(const QList<int>& widths);
