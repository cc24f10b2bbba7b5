#pragma once
// The media files of a folder tree, for adding a folder to the list and for
// quorrel-convert -r: names matching the add dialog's types, in natural order.

#include <QString>
#include <QStringList>
#include <functional>

// The add dialog's patterns ("*.mp4", ...), one per entry.
QStringList MediaFilePatterns();

// The files under `folder` (names as FileNameFromBytes gives them) whose names
// match one of `patterns` (wildcards, case ignored): each folder's files in
// natural order ("2" before "10"), then its subfolders likewise. Hidden names
// are left out. A link is followed only to a place inside the tree, and each
// folder is read once. `cancelled`, when given, is asked between folders.
QStringList MediaFilesInFolder(const QString& folder, const QStringList& patterns,
                               const std::function<bool()>& cancelled = {});

// True for an existing folder (links followed).
bool IsFolder(const QString& path);
