#pragma once
// quorrel-convert's counterparts of the settings window's fields: codecs, bit
// rates, the rate mode, the picture size and rate, the sound's channels and
// sample rate. Read with the other arguments, then laid over the chosen
// format as the settings window stores its fields.

#include "model/CatalogRecords.h"

#include <QString>
#include <functional>

struct FormatOverrides {
    QString videoCodec;     // a codec name or its label among the format's
    int videoBitrate = -1;  // bits per second; -1 unset
    int qualityLevel = -1;  // a level of the quality scale; -1 unset
    double sizeMb = 0;      // a target size; 0 unset
    int width = -1, height = -1;
    int frameRateMilli = -1; // frames per 1000 s, as the catalogue keeps them
    QString soundCodec;
    int soundBitrate = -1;
    QString channels;       // a number or a label ("mono")
    int sampleRate = -1;
    bool any() const;
};

// Takes `arg` when it is one of these options (false otherwise); `value`
// gives its value. Throws CliUsageError for a value of the wrong shape.
bool ParseFormatOption(const QString& arg, const std::function<QString()>& value, FormatOverrides& o);
// Options that do not go together. Throws CliUsageError.
void CheckFormatOverrides(const FormatOverrides& o);

// Sets the fields of `format` the options name. A codec, frame rate, channel
// count or sample rate must be one the format offers; a video setting needs a
// video format. Throws CliUsageError saying what the format offers.
void ApplyFormatOverrides(Format& format, const FormatOverrides& o);

// "1200k", "2M", "800000" -> bits per second; -1 when not such a number.
int ParseBitrate(const QString& text);

// The --list-settings text: each setting of the format with its value and
// the values it offers.
QString FormatSettingsListing(const Format& format);

// The --help lines of these options.
QString FormatOptionsUsage();
