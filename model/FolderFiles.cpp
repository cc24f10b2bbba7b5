/*
 * Collects the media files of a folder tree by a depth-first walk. MediaFilesInFolder prepares a
 * Walk with compiled patterns, a collator and the real path of the top folder, then Read calls
 * itself for each subfolder and adds to one shared result. Real paths decide what lies inside the
 * tree and what was already read, while the results keep the path by which each file was reached.
 */
#include "model/FolderFiles.h"

#include "engine/FileNames.h"
#include "model/FileTypes.h"

#include <QCollator>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <sys/stat.h>

namespace {

QByteArray RealPath(const QByteArray& path)
{
    // With a null buffer, realpath allocates the result, which must be freed here. Failure gives
    // an empty path, which Inside() counts as outside.
    char* real = ::realpath(path.constData(), nullptr);
    if (!real)
        return {};
    QByteArray r(real);
    std::free(real);
    return r;
}

bool Inside(const QByteArray& path, const QByteArray& root)
{
    // The added slash makes the test stop at a whole folder name: "/a/musicbox" is not inside
    // "/a/music". The root "/" already ends in one.
    return path == root || path.startsWith(root.endsWith('/') ? root : root + '/');
}

struct Walk {
    QList<QRegularExpression> patterns;
    QByteArray root; // the real path of the tree
    QSet<QByteArray> seen;
    QCollator natural{QLocale(QLocale::English)};
    std::function<bool()> cancelled;
    QStringList found;

    bool Matches(const QString& name) const
    {
        return std::any_of(patterns.begin(), patterns.end(),
                           [&](const QRegularExpression& re) { return re.match(name).hasMatch(); });
    }

    void Read(const QByteArray& folder)
    {
        // Stopping keeps what was found so far, so the caller has to remember that it cancelled.
        if (cancelled && cancelled())
            return;
        const QByteArray real = RealPath(folder);
        if (real.isEmpty() || !Inside(real, root) || seen.contains(real))
            return;
        // Marked before the subfolders are read, so a link back to a parent folder ends here
        // instead of recursing without end.
        seen.insert(real);
        DIR* dir = ::opendir(folder.constData());
        if (!dir)
            return;
        // Entries are gathered first and the directory is closed before the recursion, so a deep
        // tree does not hold one open handle per level.
        QList<QPair<QString, QByteArray>> files, folders;
        while (const dirent* e = ::readdir(dir)) {
            const QByteArray name(e->d_name);
            if (name.startsWith('.'))
                continue;
            const QByteArray path = folder + '/' + name;
            struct stat st {};
            // stat follows links, so a link is sorted by what it points to, and a dangling one is
            // skipped.
            if (::stat(path.constData(), &st) != 0)
                continue;
            struct stat own {};
            const bool link = ::lstat(path.constData(), &own) == 0 && S_ISLNK(own.st_mode);
            // A link that leads out of the tree is not followed.
            if (link && !Inside(RealPath(path), root))
                continue;
            const QString shown = FileNameFromBytes(name);
            if (S_ISDIR(st.st_mode))
                folders.append({shown, path});
            else if (S_ISREG(st.st_mode) && Matches(shown))
                files.append({shown, path});
        }
        ::closedir(dir);
        const auto byName = [this](const auto& a, const auto& b) { return natural.compare(a.first, b.first) < 0; };
        std::sort(files.begin(), files.end(), byName);
        std::sort(folders.begin(), folders.end(), byName);
        for (const auto& f : files)
            found << FileNameFromBytes(f.second);
        for (const auto& f : folders)
            Read(f.second);
    }
};

} // namespace

QStringList MediaFilePatterns()
{
    QStringList patterns;
    // "*.mp4; *.m4v" splits into "*.mp4" and " *.m4v"; trimming removes the space, which would
    // otherwise be part of the pattern.
    for (const QList<FileType>* table : {&VideoFileTypes, &AudioFileTypes})
        for (const FileType& t : *table)
            for (const QString& p : t.mask.split(QLatin1Char(';'), Qt::SkipEmptyParts))
                patterns << p.trimmed();
    return patterns;
}

QStringList MediaFilesInFolder(const QString& folder, const QStringList& patterns,
                               const std::function<bool()>& cancelled)
{
    Walk w;
    // The converted expression is anchored at both ends, so "*.mp4" does not match
    // "clip.mp4.part".
    for (const QString& p : patterns)
        w.patterns << QRegularExpression(QRegularExpression::wildcardToRegularExpression(p),
                                         QRegularExpression::CaseInsensitiveOption);
    w.natural.setNumericMode(true);
    w.natural.setCaseSensitivity(Qt::CaseInsensitive);
    w.cancelled = cancelled;
    QByteArray top = FileNameBytes(AbsoluteFileName(folder));
    while (top.size() > 1 && top.endsWith('/'))
        top.chop(1);
    w.root = RealPath(top);
    // A folder that cannot be resolved gives an empty list, the same as one without matches.
    if (w.root.isEmpty())
        return {};
    w.Read(top);
    return w.found;
}

bool IsFolder(const QString& path)
{
    struct stat st {};
    return ::stat(FileNameBytes(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}
