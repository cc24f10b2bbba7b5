#pragma once
// quorrel-convert over a big library: a list of files (or one share of it), a
// folder tree mirrored under the output folder, a report per file, a rerun
// that skips what is already whole, and a watched folder. Kept apart from the
// argument reader so that the reader only hands these options over.

#include <QString>
#include <QStringList>
#include <functional>

struct BatchOptions {
    QString filesFrom;         // --files-from LIST
    bool nulSeparated = false; // -0: names in LIST end with NUL, not a line end
    int shardIndex = 0;        // --shard I/N; 0: the whole list
    int shardCount = 0;
    bool keepFolders = false;
    bool recursive = false;    // -r: a folder given stands for the media files of its tree
    QString report; // --report FILE, JSON lines appended
    bool skipDone = false;
    QString watch; // --watch DIR
    QString moveTo; // --after move:DIR; empty: --after done (the source stays)
    bool summary = false;      // --summary: the arguments are reports to gather
    bool coresPerFile = false; // --cores-per-file: print 1 or all for -p/-f
    // Set when the inputs are known: the folder whose tree --keep-folders
    // mirrors (absolute, cleaned).
    QString mirrorBase;
};

struct CliOptions;

// Reads one of the options above at `arg` (value() takes its value, flag()
// marks a flag); false when `arg` is none of them. Throws CliUsageError.
bool ParseBatchOption(const QString& arg, const std::function<QString()>& value,
                      const std::function<void(bool&)>& flag, BatchOptions& b);
// "I/N" with 1 <= I <= N. Throws CliUsageError.
void ParseShard(const QString& text, BatchOptions& b);
// True when the options need neither an output folder nor input files.
bool BatchNeedsNoOutput(const BatchOptions& b);
// True when the inputs come from a list or a watched folder.
bool BatchHasInputs(const BatchOptions& b);
// Options that do not go together. Throws CliUsageError.
void CheckBatchOptions(const CliOptions& o);

// The names in a list file: one per line (or NUL-ended with `nul`), taken as
// their bytes; blank entries are skipped; a relative name is relative to the
// list's folder. Throws CliUsageError when the list cannot be read.
QStringList ReadFileList(const QString& listPath, bool nul);
// The files of share `index` of `count` (1-based): those at positions index,
// index + count, ... of the list (the first file is at position 1).
QStringList ShardOf(const QStringList& files, int index, int count);
// The deepest folder that holds every given folder (absolute, cleaned names).
QString CommonFolder(const QStringList& folders);
// The destination title of a file under the mirrored tree: its folder
// relative to `base`, then `title` ("sub/dir/title"); `title` alone when the
// file lies in `base` itself (or outside it).
QString MirroredTitle(const QString& base, const QString& sourcePath, const QString& title);

// Replaces the inputs by the list's share (when a list is given) and sets the
// mirror base: the list's folder (widened to hold every listed file), so that
// every share mirrors alike; without a list the folder holding every input.
// Throws CliUsageError.
void ExpandBatchInputs(CliOptions& o);

// The --help lines of these options.
QString BatchUsageText();
// --cores-per-file: "all" for a format whose video encoder spreads over every
// core, else "1".
QString CoresPerFileText(const QString& videoCodec, bool audioFormat);
