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
    char* real = ::realpath(path.constData(), nullptr);
    if (!real)
        return {};
    QByteArray r(real);
    std::free(real);
    return r;
}

bool Inside(const QByteArray& path, const QByteArray& root)
{
    return path == root || path.startsWith(root.endsWith('/') ? root : root + '/');
}

struct Walk {
    QList<QRegularExpression> Patterns;
    QByteArray Root; // the real path of the tree
    QSet<QByteArray> Seen;
    QCollator Natural{QLocale(QLocale::English)};
    std::function<bool()> Cancelled;
    QStringList Found;

    bool Matches(const QString& name) const
    {
        return std::any_of(Patterns.begin(), Patterns.end(),
                           [&](const QRegularExpression& re) { return re.match(name).hasMatch(); });
    }

    void Read(const QByteArray& folder)
    {
        if (Cancelled && Cancelled())
            return;
        const QByteArray real = RealPath(folder);
        if (real.isEmpty() || !Inside(real, Root) || Seen.contains(real))
            return;
        Seen.insert(real);
        DIR* dir = ::opendir(folder.constData());
        if (!dir)
            return;
        QList<QPair<QString, QByteArray>> files, folders;
        while (const dirent* e = ::readdir(dir)) {
            const QByteArray name(e->d_name);
            if (name.startsWith('.'))
                continue;
            const QByteArray path = folder + '/' + name;
            struct stat st {};
            if (::stat(path.constData(), &st) != 0)
                continue;
            struct stat own {};
            const bool link = ::lstat(path.constData(), &own) == 0 && S_ISLNK(own.st_mode);
            // A link that leads out of the tree is not followed.
            if (link && !Inside(RealPath(path), Root))
                continue;
            const QString shown = FileNameFromBytes(name);
            if (S_ISDIR(st.st_mode))
                folders.append({shown, path});
            else if (S_ISREG(st.st_mode) && Matches(shown))
                files.append({shown, path});
        }
        ::closedir(dir);
        const auto byName = [this](const auto& a, const auto& b) { return Natural.compare(a.first, b.first) < 0; };
        std::sort(files.begin(), files.end(), byName);
        std::sort(folders.begin(), folders.end(), byName);
        for (const auto& f : files)
            Found << FileNameFromBytes(f.second);
        for (const auto& f : folders)
            Read(f.second);
    }
};

} // namespace

QStringList MediaFilePatterns()
{
    QStringList patterns;
    for (const QList<FileType>* table : {&VideoFileTypes, &AudioFileTypes})
        for (const FileType& t : *table)
            for (const QString& p : t.Mask.split(QLatin1Char(';'), Qt::SkipEmptyParts))
                patterns << p.trimmed();
    return patterns;
}

QStringList MediaFilesInFolder(const QString& folder, const QStringList& patterns,
                               const std::function<bool()>& cancelled)
{
    Walk w;
    for (const QString& p : patterns)
        w.Patterns << QRegularExpression(QRegularExpression::wildcardToRegularExpression(p),
                                         QRegularExpression::CaseInsensitiveOption);
    w.Natural.setNumericMode(true);
    w.Natural.setCaseSensitivity(Qt::CaseInsensitive);
    w.Cancelled = cancelled;
    QByteArray top = FileNameBytes(AbsoluteFileName(folder));
    while (top.size() > 1 && top.endsWith('/'))
        top.chop(1);
    w.Root = RealPath(top);
    if (w.Root.isEmpty())
        return {};
    w.Read(top);
    return w.Found;
}

bool IsFolder(const QString& path)
{
    struct stat st {};
    return ::stat(FileNameBytes(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}
