#pragma once
// Reading the scrambled catalogue file: every stored byte is the bitwise
// complement of the text byte, so the file does not read as plain text.

#include <QByteArray>
#include <QString>
#include <QStringList>

// The bytes of a catalogue file: only a regular file of at most
// kCatalogFileLimit (platform/SafeFiles.h) is read, without waiting on a pipe
// or device. Throws QmError naming the file and why otherwise.
QByteArray ReadCatalogFile(const QString& path);

// Reads the whole file, complements every byte and loads the text into
// `lines` (replacing what it held). Throws QmError naming the file when it
// cannot be opened or read.
void LoadScrambledTextFile(const QString& path, QStringList& lines);

// Complements every byte (the same operation scrambles and unscrambles).
QByteArray ComplementBytes(const QByteArray& bytes);

// Text of a catalogue file: a UTF-8 or UTF-16 byte-order mark selects that
// encoding; otherwise UTF-8 when the bytes are valid UTF-8, else Latin-1.
QString DecodeCatalogText(const QByteArray& bytes);

// Splits text into lines at CR LF, LF or CR. A line break at the very end
// does not start another (empty) line.
QStringList SplitTextLines(const QString& text);
