// quorrel: the converter program.
#include "app/AppWindows.h"
#include "app/Application.h"
#include "app/MainWindow.h"
#include "ui/Skin.h"
#include "engine/MediaEncoder.h"
#include "model/Workspace.h"
#include "platform/Dialogs.h"

int main(int argc, char** argv)
{
    QuorrelApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QString());
    QApplication::setStyle(QStringLiteral("Fusion"));
    SetDialogStyleSheet(SkinStyleSheet(Skin::Dialogs));
    Workspace model;
    std::unique_ptr<MainWindow> window = CreateAllWindows(model, app.arguments());
    window->spDynamicSkinForm1->CentreOn(nullptr);
    window->show();
    MainWindow* shown = window.get();
    QuitOnTerminationSignals([shown, &model] {
        if (shown->Encoder && shown->Encoder->Running()) {
            shown->Encoder->Stop(true);
            model.logAction(QStringLiteral("Conversion stopped: the program was asked to end."));
        }
    });
    const int code = app.exec();
    window.reset();
    return code;
}
