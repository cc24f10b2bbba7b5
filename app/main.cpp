// quorrel: the converter program.
#include "app/AppWindows.h"
#include "app/Application.h"
#include "app/MainWindow.h"
#include "app/ModuleState.h"
#include "app/Reporting.h"
#include "engine/MediaEncoder.h"
#include "app/Skin.h"
#include "platform/Dialogs.h"

int main(int argc, char** argv)
{
    QuorrelApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QString());
    QApplication::setStyle(QStringLiteral("Fusion"));
    SetDialogStyleSheet(SkinStyleSheet(Skin::Dialogs));
    CreateAllWindows(app.arguments());
    TheMainWindow->spDynamicSkinForm1->CentreOn(nullptr);
    TheMainWindow->show();
    QuitOnTerminationSignals([] {
        if (TheMainWindow && TheMainWindow->Encoder && TheMainWindow->Encoder->Running()) {
            TheMainWindow->Encoder->Stop(true);
            LogAction(QStringLiteral("Conversion stopped: the program was asked to end."));
        }
    });
    const int code = app.exec();
    DestroyAllWindows();
    return code;
}
