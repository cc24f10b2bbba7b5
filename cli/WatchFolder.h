#pragma once
// quorrel-convert --watch: converts each file that appears in a folder once it
// has stopped growing, keeps running until asked to stop, and converts no file
// twice, across restarts too.

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

struct WatchedFile {
    std::int64_t size = 0;
    std::int64_t mtimeNs = 0;
    bool operator==(const WatchedFile&) const = default;
};

// The rule for "complete": a file is ready when one poll sees it at the same
// size and modification time as the poll before (1 s earlier), not empty,
// and not handled before at that size and time. Hidden names (".x", as
// partial downloads and copies are often named) are never taken.
class SettleTracker {
public:
    // One poll's view of the folder (name -> state); the names ready now, sorted.
    QStringList poll(const QHash<QString, WatchedFile>& seen);
    void markHandled(const QString& name, const WatchedFile& state);
    bool handled(const QString& name, const WatchedFile& state) const;

private:
    QHash<QString, WatchedFile> m_last;
    QSet<QString> m_handled; // name + size + time
};

// The regular files directly in `folder` (links followed), by their names as
// bytes, with size and modification time. Hidden names are left out.
QHash<QString, WatchedFile> ScanFolder(const QString& folder);

// The state file in the output folder: one JSON line per file handled.
QString WatchStatePath(const QString& outputFolder);

struct WatchHooks {
    std::function<int(const QString& file)> convert; // one run; its exit status
    std::function<bool()> stopAsked;
    std::function<void(const QString& line)> say;     // a line for the terminal
    int pollMs = 1000;
};

// Runs until stopAsked(); 0 when stopped so, 1 when the folders cannot be used.
// After a file is converted the source stays (moveTo empty) or is moved into
// moveTo (under a free name); a file that fails stays where it is. Either
// way it is recorded and not converted again unless it changes.
int RunWatchFolder(const QString& folder, const QString& outputFolder, const QString& moveTo, const WatchHooks& hooks);
