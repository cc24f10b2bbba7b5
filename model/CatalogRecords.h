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
    QString FormatExt;
    FormatNumber IsAudioFormat; // 1: sound only
    QString Icon;
    QString Category;
    QString Title;
    QString Description;
    QString Resolutions;
    QString FrameRates;
    QString VideoBitRates;
    QString AudioBitRates;
    QString SampleRates;
    QString Channels;
    QString VideoCodecs;
    QString AudioCodecs;
    QString VideoCodecName;
    FormatNumber Width;
    FormatNumber Height;
    FormatNumber KeepOriFrameRate;
    FormatNumber FrameRate; // frames per second x 1000
    FormatNumber VideoBitRate;
    QString AudioCodecName;
    FormatNumber SampleRate;
    FormatNumber AudioBitRate;
    FormatNumber Channel;
    QString ExtraParam;
    // A damaged catalogue line: it keeps its place, so the formats after it
    // keep theirs, but it is never offered nor converted to.
    bool Unusable = false;
    // Newer fields, absent from older catalogues (see VideoQuality.h): the
    // video rate mode, the quality level and the target size in megabytes.
    VideoRateMode RateMode = VideoRateMode::Bitrate;
    FormatNumber Quality;
    std::optional<double> TargetSize;

    bool isAudioOnly() const { return IsAudioFormat == 1; }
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
    QString Title;
    QString ID;
    QString Icon;
    QList<Format> Formats;
};
