#pragma once
// The base of the engine components the program uses (encoder, decoder,
// players, logger). The media module (LibAV/libquorrel-media.so) is loaded once
// per process: the first successful LoadAVLib by any component serves them
// all, and it stays loaded until the process ends.

#include "engine/MediaApi.h"

#include <QObject>
#include <QString>

class TFFComponent : public QObject {
    Q_OBJECT
public:
    explicit TFFComponent(QObject* parent = nullptr);
    ~TFFComponent() override;

    // True once the media module is loaded in this process.
    bool AVLibLoaded() const;
    // Loads folder + "/libquorrel-media.so" unless already loaded. On failure
    // returns false and LastErrMsg() holds the loader's explanation.
    virtual bool LoadAVLib(const QString& folder);
    // The text of this component's last failure.
    QString LastErrMsg() const { return FLastErrMsg; }

    // The loaded module's table, nullptr while not loaded.
    static const qm::MediaApi* MediaModule();
    // The file name of the module inside the library folder.
    static QString ModuleFileName();

    // Tests only: forget the loaded module so that a later LoadAVLib loads
    // it again (the code stays mapped; nothing is unloaded).
    static void ForgetMediaModuleForTests();

protected:
    void SetLastErrMsg(const QString& text) { FLastErrMsg = text; }

private:
    QString FLastErrMsg;
};
