// quorrel: the converter program.
#include "app/AppWindows.h"
#include "app/Application.h"
#include "app/CommandLine.h"
#include "app/InstanceChannel.h"
#include "app/MainWindow.h"
#include "ui/Skin.h"
#include "engine/FileNames.h"
#include "engine/MediaEncoder.h"
#include "model/Workspace.h"
#include "platform/Dialogs.h"
#include "platform/Translations.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

// --help and --version are answered before any window or socket exists.
bool AnsweredInformationOption(int argc, char** argv)
{
    QStringList raw;
    for (int i = 0; i < argc; ++i)
        raw << FileNameFromBytes(QByteArray(argv[i]));
    if (InformationOptionText(raw).isEmpty())
        return false;
    // A core application only, for the user's language: no display is needed.
    int coreArgc = argc;
    QCoreApplication core(coreArgc, argv);
    qm::InstallTranslations();
    std::fputs(InformationOptionText(raw).toLocal8Bit().constData(), stdout);
    qm::RemoveTranslations();
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (AnsweredInformationOption(argc, argv))
        return 0;
    QuorrelApplication app(argc, argv);
    qm::InstallTranslations();
    // Matches the windows to the desktop's menu entry (Wayland) and names the notifications' entry.
    QApplication::setDesktopFileName(QStringLiteral("tarnwell-quorrel"));
    // The arguments' own bytes: a file name need not be UTF-8. Qt's own
    // options are gone from argv by now.
    QStringList arguments{app.arguments().value(0)};
    for (int i = 1; i < argc; ++i)
        arguments << FileNameFromBytes(QByteArray(argv[i]));
    // A converter of this user's already runs: it takes the files and comes
    // to the front; this start has done its work.
    InstanceChannel channel;
    if (channel.handOver(ParseCommandLine(arguments).files))
        return 0;
    QApplication::setApplicationDisplayName(QString());
    QApplication::setStyle(QStringLiteral("Fusion"));
    SetDialogStyleSheet(SkinStyleSheet(Skin::Dialogs));
    Workspace model;
    std::unique_ptr<MainWindow> window = CreateAllWindows(model, arguments);
    window->skinFrame()->CentreOn(nullptr);
    window->show();
    MainWindow* shown = window.get();
    // Listening only now: nothing handed over can arrive before the window takes it.
    QObject::connect(&channel, &InstanceChannel::filesReceived, shown, &MainWindow::OpenFiles);
    channel.listen();
    QuitOnTerminationSignals([shown] { shown->endOnSignal(); });
    const int code = app.exec();
    window.reset();
    return code;
}
