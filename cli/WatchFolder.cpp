/*
 * Watches a folder and converts each file in it that has come to rest. RunWatchFolder checks the
 * folders, feeds the state file of earlier runs into a SettleTracker and then loops: ScanFolder
 * takes a snapshot, poll picks the names unchanged since the previous one, and the convert hook
 * runs on each in turn. A result is marked in the tracker and written to the state file before a
 * successful source is moved away. The state file has to be read before polling starts, or files
 * from earlier runs would be converted again.
 */
#include "cli/WatchFolder.h"

#include "cli/RunReport.h"
#include "engine/FileNames.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
struct CliText {
    Q_DECLARE_TR_FUNCTIONS(ConvertCli)
};
} // namespace

namespace {

QString Key(const QString& name, const WatchedFile& s)
{
    // Size and time are plain numbers in the last two fields, so two different files cannot share
    // a key even if a name contains a line break.
    return name + QLatin1Char('\n') + QString::number(s.size) + QLatin1Char('\n') + QString::number(s.mtimeNs);
}

bool Openable(const QString& path)
{
    // O_NONBLOCK keeps the open from hanging should the name have become a pipe since the scan;
    // O_CLOEXEC keeps the descriptor out of child processes.
    const int fd = ::open(FileNameBytes(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

bool IsFolder(const QString& path)
{
    struct stat st {};
    return ::stat(FileNameBytes(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool MakeFolder(const QString& path)
{
    return IsFolder(path) || QDir().mkpath(QFile::decodeName(FileNameBytes(path)));
}

bool Exists(const QByteArray& path)
{
    // lstat looks at the name itself, so a link whose target is gone still counts as taken.
    struct stat st {};
    return ::lstat(path.constData(), &st) == 0;
}

// Moves the source into `folder`, never over a file already there.
bool MoveInto(const QString& source, const QString& folder, QString* movedTo)
{
    const QString name = source.section(QLatin1Char('/'), -1);
    // Only a dot after the first character starts an extension: "a.tar.gz" splits into "a.tar" and
    // ".gz", while ".x" stays whole.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot > 0 ? name.left(dot) : name;
    const QString ext = dot > 0 ? name.mid(dot) : QString();
    // Tries "clip.avi", then "clip (2).avi", up to number 999, before giving up.
    for (int n = 1; n < 1000; ++n) {
        const QString target = folder + QLatin1Char('/') +
                               (n == 1 ? name : QStringLiteral("%1 (%2)%3").arg(stem).arg(n).arg(ext));
        const QByteArray t = FileNameBytes(target);
        if (Exists(t))
            continue;
        // A link first, so that a name taken meanwhile is never replaced.
        if (::link(FileNameBytes(source).constData(), t.constData()) == 0) {
            ::unlink(FileNameBytes(source).constData());
            *movedTo = target;
            return true;
        }
        if (errno == EEXIST)
            continue;
        // EXDEV (another file system) and EPERM (such as one without hard links) lead on to the
        // copy; other errors end the attempt with the source untouched.
        if (errno != EXDEV && errno != EPERM)
            return false;
        // Another file system: copied whole, then the source removed.
        if (!QFile::copy(QFile::decodeName(FileNameBytes(source)), QFile::decodeName(t)))
            return false;
        ::unlink(FileNameBytes(source).constData());
        *movedTo = target;
        return true;
    }
    return false;
}

} // namespace

QStringList SettleTracker::poll(const QHash<QString, WatchedFile>& seen)
{
    QStringList ready;
    for (auto it = seen.begin(); it != seen.end(); ++it) {
        const auto last = m_last.constFind(it.key());
        // A file seen at 500, 900 and 900 bytes with a steady time is ready at the third poll. At
        // the first poll nothing is, as there is no earlier view to compare with.
        if (last != m_last.constEnd() && *last == it.value() && it.value().size > 0 && !handled(it.key(), it.value()))
            ready << it.key();
    }
    // The whole view is replaced, so a name that vanishes and returns has to settle afresh.
    m_last = seen;
    std::sort(ready.begin(), ready.end());
    return ready;
}

void SettleTracker::markHandled(const QString& name, const WatchedFile& state) { m_handled.insert(Key(name, state)); }

bool SettleTracker::handled(const QString& name, const WatchedFile& state) const
{
    return m_handled.contains(Key(name, state));
}

QHash<QString, WatchedFile> ScanFolder(const QString& folder)
{
    QHash<QString, WatchedFile> files;
    const QByteArray dir = FileNameBytes(folder);
    DIR* d = ::opendir(dir.constData());
    // A folder that cannot be opened looks like an empty one, so watching goes on and its files
    // settle anew once it is back.
    if (!d)
        return files;
    while (const dirent* e = ::readdir(d)) {
        if (e->d_name[0] == '.')
            continue;
        const QByteArray path = dir + '/' + e->d_name;
        struct stat st {};
        if (::stat(path.constData(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        // Seconds are widened to 64 bits before the multiplication: 2 s and 5 ns become
        // 2000000005.
        files.insert(FileNameFromBytes(path),
                     WatchedFile{st.st_size, std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec});
    }
    ::closedir(d);
    return files;
}

QString WatchStatePath(const QString& outputFolder) { return outputFolder + QStringLiteral("/.quorrel-watch"); }

int RunWatchFolder(const QString& folderGiven, const QString& outputGiven, const QString& moveToGiven,
                   const WatchHooks& hooks)
{
    const QString folder = AbsoluteFileName(folderGiven);
    const QString output = AbsoluteFileName(outputGiven);
    const QString moveTo = moveToGiven.isEmpty() ? QString() : AbsoluteFileName(moveToGiven);
    if (!IsFolder(folder)) {
        hooks.say(QStringLiteral("--watch %1: %2").arg(DisplayFileName(folderGiven), InputFileProblem(folder).isEmpty()
                                                                                       ? CliText::tr("not a folder")
                                                                                       : InputFileProblem(folder)));
        return 1;
    }
    for (const QString& f : {output, moveTo})
        if (!f.isEmpty() && !MakeFolder(f)) {
            hooks.say(CliText::tr("the folder %1 cannot be made").arg(DisplayFileName(f)));
            return 1;
        }
    // Here the source would itself occupy the name, so it would become "clip (2).avi", which the
    // tracker takes for a new file and converts again.
    if (!moveTo.isEmpty() && (moveTo == folder)) {
        hooks.say(CliText::tr("--after move: the folder must not be the watched folder itself"));
        return 1;
    }

    // Files handled before (by an earlier run too), kept as JSON lines.
    SettleTracker tracker;
    const QByteArray statePath = FileNameBytes(WatchStatePath(output));
    if (FILE* f = std::fopen(statePath.constData(), "rb")) {
        QByteArray all;
        char buffer[65536];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
            all.append(buffer, static_cast<qsizetype>(n));
        std::fclose(f);
        for (const QByteArray& line : all.split('\n')) {
            ReportLine r;
            const QJsonObject o = QJsonDocument::fromJson(line).object();
            if (!ParseReportLine(line, r))
                continue;
            tracker.markHandled(r.input, WatchedFile{o.value(QStringLiteral("bytes")).toInteger(),
                                                     o.value(QStringLiteral("mtime")).toInteger()});
        }
    }
    RunReport state;
    QString why;
    // Without a writable record the next start would repeat conversions, so watching does not
    // begin.
    if (!state.open(WatchStatePath(output), &why)) {
        hooks.say(CliText::tr("%1 cannot be written: %2").arg(DisplayFileName(WatchStatePath(output)), why));
        return 1;
    }
    hooks.say(CliText::tr("watching %1").arg(DisplayFileName(folder)));

    while (!hooks.stopAsked()) {
        const QHash<QString, WatchedFile> seen = ScanFolder(folder);
        for (const QString& name : tracker.poll(seen)) {
            if (hooks.stopAsked())
                break;
            if (!Openable(name))
                continue; // taken at a later poll
            // The state from before the conversion is what gets recorded, so a file rewritten
            // meanwhile has a different key and is taken again.
            const WatchedFile was = seen.value(name);
            const int code = hooks.convert(name);
            if (code >= 128)
                break; // interrupted: nothing recorded, so it is converted at the next start
            tracker.markHandled(name, was);
            // The report's fields, and the size and time the file was taken at.
            QByteArray line = ReportLineJson({name, QString(), code == 0 ? kReportDone : kReportFailed, 0, QString()});
            // The closing brace comes off so that two more fields fit into the same object, ending
            // as ,"bytes":500,"mtime":2000000005} and a line break.
            line.chop(2); // "}\n"
            state.write(line + ",\"bytes\":" + QByteArray::number(qint64(was.size)) + ",\"mtime\":" +
                        QByteArray::number(qint64(was.mtimeNs)) + "}\n");
            if (code == 0 && !moveTo.isEmpty()) {
                QString movedTo;
                if (MoveInto(name, moveTo, &movedTo))
                    hooks.say(CliText::tr("moved: %1 -> %2").arg(DisplayFileName(name), DisplayFileName(movedTo)));
                else
                    hooks.say(CliText::tr("%1 could not be moved into %2; it stays")
                                  .arg(DisplayFileName(name), DisplayFileName(moveTo)));
            }
        }
        // Waiting in 50 ms steps lets a stop request through quickly; a pollMs of 1000 makes 20
        // steps.
        for (int waited = 0; waited < hooks.pollMs && !hooks.stopAsked(); waited += 50)
            QThread::msleep(50);
    }
    hooks.say(CliText::tr("stopped watching %1").arg(DisplayFileName(folder)));
    return 0;
}
