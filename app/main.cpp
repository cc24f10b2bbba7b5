// quorrel: the converter program.
#include "app/AppWindows.h"
#include "app/Application.h"
#include "app/MainForm.h"
#include "app/ModuleState.h"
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
    const int code = app.exec();
    DestroyAllWindows();
    return code;
}
