/*
 * Finds the full path of the installed SDL2 by having the dynamic loader open it and then asking
 * where the opened file lies. InstalledSDLLibrary first honours a path set for tests, read under a
 * mutex, and otherwise returns the loader's answer. That answer is worked out on the first such
 * call and kept until the process ends, a failure included.
 */
#include "engine/InstalledSDL.h"

#include <QCoreApplication>
#include <QFile>
#include <QMutex>

#include <dlfcn.h>
#include <link.h>

namespace {
struct InstalledSdlText {
    Q_DECLARE_TR_FUNCTIONS(InstalledSDL)
};
} // namespace

namespace {

struct Answer {
    QString path;
    QString reason;
};

Answer AskTheLoader()
{
    dlerror();
    // Kept open: a player that loads the installed file itself then gets this
    // same, so far unused, instance instead of a second mapping.
    void* handle = dlopen("libSDL2-2.0.so.0", RTLD_LAZY | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        return {QString(), InstalledSdlText::tr("the SDL2 library libSDL2-2.0.so.0 is not installed (%1)")
                               .arg(why ? QString::fromLocal8Bit(why) : InstalledSdlText::tr("not found"))};
    }
    // The loader's name for a library can lack a folder; one that does not begin with '/' is
    // refused, because the caller is promised a full path.
    link_map* map = nullptr;
    if (dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_name || map->l_name[0] != '/')
        return {QString(), InstalledSdlText::tr("the dynamic loader does not say where libSDL2-2.0.so.0 lies")};
    return {QFile::decodeName(map->l_name), QString()};
}

QMutex& OverrideLock()
{
    static QMutex lock;
    return lock;
}

// Hold OverrideLock for as long as the returned reference is in use. Empty text means no override.
QString& Override()
{
    static QString path;
    return path;
}

} // namespace

QString InstalledSDLLibrary(QString* reason)
{
    {
        QMutexLocker locker(&OverrideLock());
        if (!Override().isEmpty()) {
            if (reason)
                *reason = QFile::exists(Override()) ? QString()
                                                    : InstalledSdlText::tr("%1 does not exist").arg(Override());
            return QFile::exists(Override()) ? Override() : QString();
        }
    }
    static const Answer answer = AskTheLoader();
    if (reason)
        *reason = answer.reason;
    return answer.path;
}

void SetInstalledSDLLibraryForTests(const QString& path)
{
    QMutexLocker locker(&OverrideLock());
    Override() = path;
}
