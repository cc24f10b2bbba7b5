#include "app/AppWindows.h"

#include "app/LogForm.h"
#include "app/MainForm.h"
#include "app/ModuleState.h"

#if __has_include("app/ErrorForm.h")
#include "app/ErrorForm.h"
#define QM_HAVE_ERROR_FORM 1
#endif

// Secondary windows are children of the main window (shown as their own
// windows), so they are centred on it and released with it.
void CreateAllWindows(const QStringList& arguments)
{
    // 1. main window
    new TMainForm(arguments);
    QWidget* owner = MainForm;
    // 2. profile chooser
    // 3. profile settings
    // 4. trim editor
    // 5. crop editor
    // 6. events log
    LogForm = new TLogForm(owner);
    // 7. conversion progress
    // 8. about
    // 9. file information
    // 10. error window
#ifdef QM_HAVE_ERROR_FORM
    ErrorForm = new TErrorForm(owner);
#endif
    MainForm->LoadCatalogueAndSettings();
}

void DestroyAllWindows()
{
    delete MainForm; // takes its child windows with it
    MainForm = nullptr;
    LogForm = nullptr;
#ifdef QM_HAVE_ERROR_FORM
    ErrorForm = nullptr;
#endif
}
