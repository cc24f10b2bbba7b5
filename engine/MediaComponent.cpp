/*
 * Loads the media module once for the process and shares its function table through one atomic
 * pointer. LoadAVLib opens the library, finds its entry function and checks the table's version;
 * only then does it attach the log sink, publish the table and hand over the native filters. A
 * failure before that leaves the pointer null and the reason in the component's last error, so a
 * later call can try again.
 */
#include "engine/MediaComponent.h"

#include "engine/LogHub.h"
#include "filters/NativeFilters.h"

#include <QCoreApplication>
#include <QFile>
#include <QDir>
#include <atomic>
#include <dlfcn.h>

namespace {
struct ComponentText {
    Q_DECLARE_TR_FUNCTIONS(MediaComponent)
};
} // namespace

namespace {
std::atomic<const qm::MediaApi*> gModule{nullptr};
}

MediaComponent::MediaComponent(QObject* parent) : QObject(parent) {}
MediaComponent::~MediaComponent() = default;

bool MediaComponent::AVLibLoaded() const { return gModule.load() != nullptr; }

const qm::MediaApi* MediaComponent::MediaModule() { return gModule.load(); }

QString MediaComponent::ModuleFileName() { return QStringLiteral("libquorrel-media.so"); }

void MediaComponent::ForgetMediaModuleForTests() { gModule.store(nullptr); }

bool MediaComponent::LoadAVLib(const QString& folder)
{
    if (gModule.load())
        return true;
    QString dir = folder;
    // "/opt/av//" becomes "/opt/av"; a lone "/" stays.
    while (dir.size() > 1 && dir.endsWith(QLatin1Char('/')))
        dir.chop(1);
    // The slash in the path makes dlopen open just this file instead of searching the library
    // path.
    const QString path = dir + QLatin1Char('/') + ModuleFileName();
    const QByteArray native = QFile::encodeName(path);

    dlerror();
    // RTLD_LOCAL: the module's FFmpeg symbols stay out of the program's namespace.
    void* handle = dlopen(native.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        SetLastErrMsg(ComponentText::tr("Cannot load the media library: %1")
                          .arg(why ? QString::fromLocal8Bit(why) : path));
        return false;
    }
    using Entry = const qm::MediaApi* (*)();
    auto entry = reinterpret_cast<Entry>(dlsym(handle, "qm_media_api"));
    if (!entry) {
        // The text is copied into the message before dlclose, which can replace what dlerror
        // returned.
        const char* why = dlerror();
        SetLastErrMsg(ComponentText::tr("Cannot load the media library: %1")
                          .arg(why ? QString::fromLocal8Bit(why) : path));
        dlclose(handle);
        return false;
    }
    const qm::MediaApi* api = entry();
    // The version is checked before any function pointer is used, as a table of another version
    // may be laid out differently. A null table is reported as version 0.
    if (!api || api->version != qm::kMediaApiVersion) {
        SetLastErrMsg(ComponentText::tr("Cannot load the media library: %1 is version %2, this program needs version %3")
                          .arg(path, QString::number(api ? api->version : 0), QString::number(qm::kMediaApiVersion)));
        dlclose(handle);
        return false;
    }
    qm::engine::AttachLogSink(api);
    gModule.store(api);
    // The program's picture filters registered so far go to the new module.
    RegisterNativeFiltersWith(FilterRegistrySink{api->registerNativeFilter, api->registerLiveValue, api->unregisterLiveValue});
    SetLastErrMsg(QString());
    return true;
}
