#pragma once
// How a format spends its video bits: at its bit rate, at a constant quality
// chosen on a scale of named levels, or in two passes aiming at a file size.
// Maps the levels to each encoder's own scale, estimates sizes for them from
// measured bits per pixel, and turns a target size into a bit rate.

#include "engine/EncoderOptions.h"
#include "model/CatalogRecords.h"
#include "model/Job.h"

#include <QString>
#include <QStringList>
#include <cstdint>

// The format's mode (VideoRateMode is in CatalogRecords.h).
inline VideoRateMode RateModeOf(const Format& format) { return format.rateMode; }
// "quality" and "size" name theirs; any other text is the bit rate of every
// stored format.
VideoRateMode RateModeFromText(const QString& text);
QString RateModeText(VideoRateMode mode); // "" for the bit rate

inline constexpr int kQualityLevels = 5;
inline constexpr int kDefaultQualityLevel = 2;
// "visually lossless" (0) ... "small" (kQualityLevels - 1).
const QStringList& QualityLevelNames();
// A level's name as the windows show it (QualityLevelNames() stay the command
// line's untranslated values).
QString QualityLevelTitle(int level);
// The format's level; the default for a missing or out-of-range one.
int QualityLevelOf(const Format& format);
// The target size in megabytes (of 1,048,576 bytes); 0 when unset or not a number.
double TargetSizeOf(const Format& format);
inline constexpr double kBytesPerMegabyte = 1048576.0;

// The encoder's value for a level (CRF, quantiser scale, Theora's 0..10);
// -1 for an encoder without a constant quality mode.
double CodecQuality(const QString& videoCodec, int level);
// Bits per pixel the encoder spent at that level on the measured clips.
double QualityBitsPerPixel(const QString& videoCodec, int level);

// The video bit rate that fills `megabytes` over `lengthUs` beside the sound.
// Throws QmError when the length is unknown or the sound alone fills it.
int TargetVideoBitrate(double megabytes, std::int64_t lengthUs, int audioBitrate);

// Sets the encoder's rate mode from the format for a job of `lengthUs`.
void ApplyVideoRateMode(OutputOptions& out, const Format& format, std::int64_t lengthUs, bool hasAudio);

// The job's size in megabytes for its format; `approximate` tells whether it
// is a guess (constant quality) rather than what the bit rates give.
double EstimateJobSize(const Job& job, const Format& format, bool* approximate);
