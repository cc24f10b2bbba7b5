#pragma once
// The base of the engine components the program uses (encoder, decoder,
// players, logger). The media module (LibAV/libquorrel-media.so) is loaded once
// per process: the first successful LoadAVLib by any component serves them
// all, and it stays loaded until the process ends.

#include "engine/MediaApi.h"

#include <QCoreApplication>
#include <QObject>
#include <QString>

class MediaComponent : public QObject {
    Q_OBJECT
public:
    explicit MediaComponent(QObject* parent = nullptr);
    ~MediaComponent() override;

    // True once the media module is loaded in this process.
    bool AVLibLoaded() const;
    // Loads folder + "/libquorrel-media.so" unless already loaded. On failure
    // returns false and LastErrMsg() holds the loader's explanation.
    virtual bool LoadAVLib(const QString& folder);
    // The text of this component's last failure.
    QString LastErrMsg() const { return m_lastErrMsg; }

    // The loaded module's table, nullptr while not loaded.
    static const qm::MediaApi* MediaModule();
    // The file name of the module inside the library folder.
    static QString ModuleFileName();

    // Tests only: forget the loaded module so that a later LoadAVLib loads
    // it again (the code stays mapped; nothing is unloaded).
    static void ForgetMediaModuleForTests();

protected:
    void SetLastErrMsg(const QString& text) { m_lastErrMsg = text; }
    // A new object of the loaded module (`make`: the table's create function,
    // `what`: the object's name in the message); nullptr with LastErrMsg() when
    // the module is not loaded or makes none.
    template <class T>
    T* CreateInModule(T* (*qm::MediaApi::*make)(), const char* what);

private:
    QString m_lastErrMsg;
};

template <class T>
T* MediaComponent::CreateInModule(T* (*qm::MediaApi::*make)(), const char* what)
{
    const qm::MediaApi* api = MediaModule();
    if (!api) {
        SetLastErrMsg(QCoreApplication::translate("MediaComponent", "The media library is not loaded"));
        return nullptr;
    }
    T* made = api->*make ? (api->*make)() : nullptr;
    if (!made)
        SetLastErrMsg(QCoreApplication::translate("MediaComponent", "The media library has no %1").arg(QLatin1String(what)));
    return made;
}
