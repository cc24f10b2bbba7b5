#include "app/AppWindows.h"

#include "app/AboutForm.h"
#include "editing/ClipForm.h"
#include "app/LogForm.h"
#include "app/MainForm.h"
#include "app/ModuleState.h"

#include "app/ErrorForm.h"
#include "editing/FileInfoForm.h"
#include "editing/CropForm.h"
#include "convert/ConvForm.h"
#include "catalog/ProForm.h"
#include "catalog/SettingsForm.h"

// Secondary windows are children of the main window (shown as their own
// windows), so they are centred on it and released with it.
void CreateAllWindows(const QStringList& arguments)
{
    // 1. main window
    new TMainForm(arguments);
    QWidget* owner = MainForm;
    // 2. profile chooser
    proform = new Tproform(owner);
    // 3. profile settings
    settingsform = new Tsettingsform(owner);
    // 4. trim editor
    ClipForm = new TClipForm(owner);
    // 5. crop editor
    CropForm = new TCropForm(owner);
    // 6. events log
    LogForm = new TLogForm(owner);
    // 7. conversion progress
    ConvForm = new TConvForm(owner);
    ConvForm->SetEncoder(MainForm->FFVCL);
    // 8. about
    AboutForm = new TAboutForm(owner);
    // 9. file information
    FileInfoForm = new TFileInfoForm(owner);
    // 10. error window
    ErrorForm = new TErrorForm(owner);
    MainForm->LoadCatalogueAndSettings();
}

void DestroyAllWindows()
{
    // A window made on demand before the main window existed has no owner.
    for (QWidget* w : std::initializer_list<QWidget*>{LogForm, ErrorForm})
        if (w && (!MainForm || w->parent() != MainForm))
            delete w;
    delete MainForm; // takes its child windows with it
    MainForm = nullptr;
    LogForm = nullptr;
    AboutForm = nullptr;
    FileInfoForm = nullptr;
    CropForm = nullptr;
    ConvForm = nullptr;
    ClipForm = nullptr;
    proform = nullptr;
    settingsform = nullptr;
    ErrorForm = nullptr;
}
