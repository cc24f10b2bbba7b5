#pragma once
// Reading the program's own small files (job list, settings, catalogue) so
// that whatever lies at their place never hangs or floods the program: only a
// regular file is opened (a named pipe or device is never opened at all), the
// open does not wait, and a file over its size limit is not read.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// Size limits. A job list of 10,000 jobs with long names is about 12 MiB.
inline constexpr qint64 kJobListFileLimit = 64LL << 20;
inline constexpr qint64 kSettingsFileLimit = 1LL << 20;
inline constexpr qint64 kCatalogFileLimit = 16LL << 20;

struct FileCheck {
    enum Kind {
        Missing,    // nothing at the path
        Regular,    // a regular file within the limit (links followed)
        NotRegular, // a folder, named pipe, device or socket: not ours to read or move
        TooLarge,   // a regular file over the limit
        Unreadable, // it could not be examined or opened
    };
    Kind kind = Missing;
    qint64 size = 0;
    QString problem; // in words, for Unreadable, NotRegular and TooLarge
    bool usable() const { return kind == Regular; }
};

// What lies at `path`, by its status only: nothing is opened.
FileCheck CheckFile(const QString& path, qint64 limit);
// Reads the whole of a regular file within `limit` into `data`; anything else
// leaves `data` empty. The file is opened without waiting and checked again
// once open, so a file swapped in meanwhile is not read either.
FileCheck ReadLimitedFile(const QString& path, qint64 limit, QByteArray& data);

// "1 MiB", "64 MiB": a limit as messages name it.
QString LimitText(qint64 limit);

// The first of path+suffix, path+suffix+".2", path+suffix+".3", ... that is free.
QString NextFreeName(const QString& path, const QString& suffix);
// Renames `path` to the next free name of that kind, never over an existing
// file; the new name, or "" when it could not be moved.
QString MoveToFreeName(const QString& path, const QString& suffix);
