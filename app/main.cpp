// quorrel: the converter program.
#include "app/AppWindows.h"
#include "app/Application.h"
#include "app/MainForm.h"
#include "app/ModuleState.h"
#include "app/Reporting.h"
#include "engine/FFEncoder.h"
#include "app/Skin.h"
#include "platform/Dialogs.h"

int main(int argc, char** argv)
{
    TQuorrelApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QString());
    QApplication::setStyle(QStringLiteral("Fusion"));
    SetDialogStyleSheet(SkinStyleSheet(TSkin::Dialogs));
    CreateAllWindows(app.arguments());
    MainForm->spDynamicSkinForm1->CentreOn(nullptr);
    MainForm->show();
    QuitOnTerminationSignals([] {
        if (MainForm && MainForm->FFVCL && MainForm->FFVCL->Running()) {
            MainForm->FFVCL->Stop(true);
            LogAction(QStringLiteral("Conversion stopped: the program was asked to end."));
        }
    });
    const int code = app.exec();
    DestroyAllWindows();
    return code;
}
