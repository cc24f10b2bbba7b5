#pragma once
// The catalogue records. Texts keep the characters of the catalogue files;
// numbers are read once, when a line is read, so everything downstream takes
// them as numbers. A number the line leaves empty or out is unset.

#include <QList>
#include <QString>

#include <optional>

using FormatNumber = std::optional<int>;

// How a format spends its video bits (see VideoQuality.h).
enum class VideoRateMode { Bitrate, Quality, Size };

struct Format {
    QString formatExt;
    FormatNumber isAudioFormat; // 1: sound only
    QString icon;
    QString category;
    QString title;
    QString description;
    QString resolutions;
    QString frameRates;
    QString videoBitRates;
    QString audioBitRates;
    QString sampleRates;
    QString channels;
    QString videoCodecs;
    QString audioCodecs;
    QString videoCodecName;
    FormatNumber width;
    FormatNumber height;
    FormatNumber keepOriFrameRate;
    FormatNumber frameRate; // frames per second x 1000
    FormatNumber videoBitRate;
    QString audioCodecName;
    FormatNumber sampleRate;
    FormatNumber audioBitRate;
    FormatNumber channel;
    QString extraParam;
    // A damaged catalogue line: it keeps its place, so the formats after it
    // keep theirs, but it is never offered nor converted to.
    bool unusable = false;
    // Newer fields, absent from older catalogues (see VideoQuality.h): the
    // video rate mode, the quality level and the target size in megabytes.
    VideoRateMode rateMode = VideoRateMode::Bitrate;
    FormatNumber quality;
    std::optional<double> targetSize;

    bool isAudioOnly() const { return isAudioFormat == 1; }
};

// The number as the catalogue writes it; "" when unset.
inline QString FormatNumberText(const FormatNumber& n) { return n ? QString::number(*n) : QString(); }
inline QString FormatNumberText(const std::optional<double>& n)
{
    return n ? QString::number(*n, 'g', 10) : QString();
}

// A number a conversion needs; unset throws QmError as an empty text would
// ("'' is not a valid integer value").
int RequiredNumber(const FormatNumber& n);

struct Profile {
    QString title;
    QString id;
    QString icon;
    QList<Format> formats;
};
