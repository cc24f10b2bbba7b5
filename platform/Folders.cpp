/*
 * Finds the folders the program works with: special folders by number, the desktop's videos folder
 * and a private folder for run-time files. A lookup that has no usable path answers with empty
 * text, so callers test for that instead of catching an error. Overrides are asked before the
 * system's settings and live in function-local statics without a lock. GetSpecialFolder and
 * PrivateRuntimeFolder may create a folder, while DesktopVideosFolder just reads.
 */
#include "platform/Folders.h"

#include <QDir>
#include <QHash>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

namespace {
// Built on the first call, so it does not depend on the order in which global objects are
// constructed.
QHash<int, QString>& Overrides()
{
    static QHash<int, QString> map;
    return map;
}
} // namespace

void SetSpecialFolderOverride(int csidl, const QString& path)
{
    if (path.isEmpty())
        Overrides().remove(csidl);
    else
        Overrides().insert(csidl, path);
}

QString GetSpecialFolder(int csidl)
{
    // The override is looked up before the switch, so it also works for a number the switch does
    // not know.
    QString path = Overrides().value(csidl);
    if (path.isEmpty()) {
        QStandardPaths::StandardLocation location;
        switch (csidl) {
        case CSIDL_PERSONAL: location = QStandardPaths::DocumentsLocation; break;
        case CSIDL_MYVIDEO: location = QStandardPaths::MoviesLocation; break;
        case CSIDL_PROFILE: location = QStandardPaths::HomeLocation; break;
        case CSIDL_LOCAL_APPDATA: location = QStandardPaths::GenericDataLocation; break;
        default: return QString();
        }
        path = QStandardPaths::writableLocation(location);
        // Named here rather than after the executable, which tests and links rename.
        if (csidl == CSIDL_LOCAL_APPDATA && !path.isEmpty())
            path += QStringLiteral("/quorrel");
    }
    if (path.isEmpty())
        return QString();
    // An overridden path is created as well. Where a plain file has this name, exists() is false
    // and mkpath fails, so the result is empty.
    if (!QDir(path).exists() && !QDir().mkpath(path))
        return QString();
    return QDir::cleanPath(path);
}

namespace {
QString& UserDirsOverride()
{
    static QString file;
    return file;
}
} // namespace

void SetUserDirsFileOverride(const QString& file) { UserDirsOverride() = file; }

QString DesktopVideosFolder()
{
    // Qt's test mode moves the configuration folder, so tests never read the
    // developer's own file.
    const QString file = !UserDirsOverride().isEmpty()
                             ? UserDirsOverride()
                             : QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                                   QStringLiteral("/user-dirs.dirs");
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    // The value must stand in double quotes; a line that starts with "#" does not match.
    static const QRegularExpression line(QStringLiteral("^\\s*XDG_VIDEOS_DIR\\s*=\\s*\"([^\"]*)\"\\s*$"));
    QString path;
    for (const QString& text : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = line.match(text);
        if (m.hasMatch())
            path = m.captured(1); // the last one counts, as for the shell
    }
    const QString home = QDir::homePath();
    // mid(5) drops the five characters of "$HOME": with the home folder /home/u, "$HOME/Films"
    // becomes /home/u/Films. Text such as "$HOMES" stays unexpanded and, like an empty path, fails
    // the test for a leading "/" below.
    if (path == QLatin1String("$HOME") || path.startsWith(QLatin1String("$HOME/")))
        path = home + path.mid(5);
    if (!path.startsWith(QLatin1Char('/')))
        return QString();
    path = QDir::cleanPath(path);
    if (path == QDir::cleanPath(home) || !QFileInfo(path).isDir())
        return QString();
    return path;
}

QString PrivateRuntimeFolder(const QString& tempFolder, QString* folderTried, PrivateFolderProblem* problem)
{
    // The user's runtime folder is private by design; without one, a folder of
    // our own in the temporary folder, made private here.
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    // Both branches end in "/", which chopped(1) relies on. tempFolder has to bring its own final
    // "/": "/tmp/" and user id 1000 give "/tmp/quorrel-1000/".
    QString folder;
    if (!runtime.isEmpty() && runtime.startsWith('/') && QFileInfo(QFile::decodeName(runtime)).isDir())
        folder = QFile::decodeName(runtime) + QStringLiteral("/quorrel/");
    else
        folder = tempFolder + QStringLiteral("quorrel-%1/").arg(::geteuid());
    // Without the final "/", which would make lstat follow a planted link.
    const QByteArray path = QFile::encodeName(folder.chopped(1));
    ::mkdir(path.constData(), 0700);
    // The result of mkdir is not needed: an existing entry stays as it was, and lstat judges
    // whatever stands at the path. The first test that fails names the problem. A link ends as
    // NotAFolder, since lstat describes the link itself. Mode 0750 has group bits set and gives
    // OpenToOthers, while 0700 passes.
    struct stat st{};
    PrivateFolderProblem why = PrivateFolderProblem::None;
    if (::lstat(path.constData(), &st) != 0)
        why = PrivateFolderProblem::CannotBeMade;
    else if (!S_ISDIR(st.st_mode))
        why = PrivateFolderProblem::NotAFolder;
    else if (st.st_uid != ::geteuid())
        why = PrivateFolderProblem::OtherOwner;
    else if (st.st_mode & (S_IRWXG | S_IRWXO))
        why = PrivateFolderProblem::OpenToOthers;
    if (folderTried)
        *folderTried = folder;
    if (problem)
        *problem = why;
    return why == PrivateFolderProblem::None ? folder : QString();
}
