#pragma once
// The input file types the add-files dialog offers, and its filter text.

#include <QList>
#include <QString>

struct FileType {
    QString description;
    QString mask; // one or more patterns separated by "; ", used exactly as written
};

extern const QList<FileType> VideoFileTypes; // seventeen
extern const QList<FileType> AudioFileTypes; // seventeen

// "All Supported Formats", "Video Formats", "Audio Formats", then one entry per
// type: 37 (title, patterns) pairs joined by "|".
QString BuildOpenDialogFilter();
