#include "platform/Folders.h"

#include <QDir>
#include <QHash>
#include <QStandardPaths>

namespace {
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
    if (!QDir(path).exists() && !QDir().mkpath(path))
        return QString();
    return QDir::cleanPath(path);
}
