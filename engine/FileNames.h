#pragma once
// File names are bytes on Linux and need not be valid UTF-8 (old archives,
// copies from other systems). The program carries them as QString with each
// byte that is not part of valid UTF-8 kept as the lone surrogate U+DC80 +
// byte, so a name goes from the file system to the engine unchanged. Anything
// that touches the file system converts back with FileNameBytes; anything a
// user reads goes through DisplayFileName.

#include <QByteArray>
#include <QString>

// Bytes of a name as the file system gives them -> the program's text.
QString FileNameFromBytes(const QByteArray& bytes);
// The program's text -> the exact bytes (the inverse of FileNameFromBytes).
QByteArray FileNameBytes(const QString& name);
// The name for people: each byte that was not UTF-8 shows as U+FFFD.
QString DisplayFileName(const QString& name);
// True when the name holds bytes that are not UTF-8.
bool HasRawFileNameBytes(const QString& name);

// Why a path given as an input is not a file to read, in words for the user
// ("no such file", "is a folder, not a media file", ...); empty for a
// regular file (links followed).
QString InputFileProblem(const QString& name);
// True for an existing regular file (links followed).
bool IsRegularFile(const QString& name);
// The absolute, cleaned form of a name relative to the current folder,
// keeping bytes that are not UTF-8 (QFileInfo would replace them).
QString AbsoluteFileName(const QString& name);

// True when the last part of `path` is longer than its folder takes.
bool NameTooLongForFolder(const QString& path);
// What to tell about an output written as `written` instead of `planned`: the
// planned name was taken (the file there kept) or too long for its folder
// (shortened). Empty when it was written as planned.
QString OutputNameNote(const QString& planned, const QString& written);
