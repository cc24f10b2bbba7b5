#pragma once
// The catalogue records. Every field keeps the characters written in the
// catalogue files; nothing is converted at load time.

#include <QList>
#include <QString>

struct Format {
    QString FormatExt;
    QString IsAudioFormat;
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
    QString Width;
    QString Height;
    QString KeepOriFrameRate;
    QString FrameRate;
    QString VideoBitRate;
    QString AudioCodecName;
    QString SampleRate;
    QString AudioBitRate;
    QString Channel;
    QString ExtraParam;
    // A damaged catalogue line: it keeps its place, so the formats after it
    // keep theirs, but it is never offered nor converted to.
    bool Unusable = false;
    // Newer fields, absent from older catalogues (see VideoQuality.h): the
    // video rate mode, the quality level and the target size in megabytes.
    QString RateMode;
    QString Quality;
    QString TargetSize;
};

struct Profile {
    QString Title;
    QString ID;
    QString Icon;
    QList<Format> Formats;
};
