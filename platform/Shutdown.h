#pragma once
// Powering the computer off at the end of a conversion. The real one asks the
// login manager over D-Bus; tests install a fake, so no test powers a machine off.

#include <QString>

class IShutdown {
public:
    virtual ~IShutdown() = default;
    // True when the request was accepted; otherwise false with a reason.
    virtual bool PowerOff(QString* error) = 0;
};

// The shut-down in use (the D-Bus one unless a test replaced it).
IShutdown& Shutdown();
// nullptr restores the real one; the caller keeps ownership of a fake.
void SetShutdown(IShutdown* replacement);

// Records requests and answers as told.
class FakeShutdown : public IShutdown {
public:
    bool PowerOff(QString* error) override;
    int requests = 0;
    bool answer = true;
    QString errorText = QStringLiteral("refused");
};

// The system's version text, built from uname ("Linux 6.1.0 x86_64").
QString SystemVersionText();
