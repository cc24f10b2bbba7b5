#pragma once
// The input file types the add-files dialog offers, and its filter text.

#include <QList>
#include <QString>

struct TFileType {
    QString Description;
    QString Mask; // one or more patterns separated by "; ", used exactly as written
};

extern const QList<TFileType> VideoFileTypes; // seventeen
extern const QList<TFileType> AudioFileTypes; // seventeen

// "All Supported Formats", "Video Formats", "Audio Formats", then one entry per
// type: 37 (title, patterns) pairs joined by "|".
QString BuildOpenDialogFilter();
