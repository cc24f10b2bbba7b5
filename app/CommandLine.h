#pragma once
// What the converter's command line asks for: `quorrel [SUITE-ARGUMENT] [FILE...]`.
// An argument that names an existing file (or is a file:// address) is a
// file to add, as if dropped on the window. The launcher starts the converter
// with its own program name as the first argument: so a first argument that
// is no file to add, or names a program rather than a media file, stays the
// suite argument (the program "Switch Converter" starts again). Later
// arguments are all files; one that does not exist is reported when added.

#include <QString>
#include <QStringList>

struct CommandLine {
    QString suiteArgument; // empty without one
    QStringList files;     // absolute names, the file system's bytes kept
};

// `arguments` is the whole command line, the program's own name first.
CommandLine ParseCommandLine(const QStringList& arguments);

// What --help (-h) or --version asks for, GNU style, when either stands
// among the arguments before a "--": the text to print and end with. Empty
// otherwise. main() asks first, so neither opens a window nor reaches a
// converter already running.
QString InformationOptionText(const QStringList& arguments);
