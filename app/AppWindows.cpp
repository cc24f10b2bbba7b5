#include "app/AppWindows.h"

#include "app/AboutWindow.h"
#include "editing/TrimEditor.h"
#include "app/EventsLogWindow.h"
#include "app/MainWindow.h"
#include "app/ModuleState.h"

#include "app/ErrorWindow.h"
#include "editing/FileInfoWindow.h"
#include "editing/CropEditor.h"
#include "convert/ProgressWindow.h"
#include "catalog/ProfileChooser.h"
#include "catalog/FormatSettingsWindow.h"

// Secondary windows are children of the main window (shown as their own
// windows), so they are centred on it and released with it.
void CreateAllWindows(const QStringList& arguments)
{
    // 1. main window
    new MainWindow(arguments);
    QWidget* owner = TheMainWindow;
    // 2. profile chooser
    TheProfileChooser = new ProfileChooser(owner);
    TheProfileChooser->Host = TheMainWindow;
    // 3. profile settings
    TheFormatSettingsWindow = new FormatSettingsWindow(owner);
    TheFormatSettingsWindow->Host = TheMainWindow;
    // 4. trim editor
    TheTrimEditor = new TrimEditor(owner);
    TheTrimEditor->Host = TheMainWindow;
    // 5. crop editor
    TheCropEditor = new CropEditor(owner);
    TheCropEditor->Host = TheMainWindow;
    // 6. events log
    TheEventsLogWindow = new EventsLogWindow(owner);
    // 7. conversion progress
    TheProgressWindow = new ProgressWindow(owner);
    TheProgressWindow->SetEncoder(TheMainWindow->Encoder);
    // 8. about
    TheAboutWindow = new AboutWindow(owner);
    // 9. file information
    TheFileInfoWindow = new FileInfoWindow(owner);
    // 10. error window
    TheErrorWindow = new ErrorWindow(owner);
    TheMainWindow->LoadCatalogueAndSettings();
}

void DestroyAllWindows()
{
    // A window made on demand before the main window existed has no owner.
    for (QWidget* w : std::initializer_list<QWidget*>{TheEventsLogWindow, TheErrorWindow})
        if (w && (!TheMainWindow || w->parent() != TheMainWindow))
            delete w;
    delete TheMainWindow; // takes its child windows with it
    TheMainWindow = nullptr;
    TheEventsLogWindow = nullptr;
    TheAboutWindow = nullptr;
    TheFileInfoWindow = nullptr;
    TheCropEditor = nullptr;
    TheProgressWindow = nullptr;
    TheTrimEditor = nullptr;
    TheProfileChooser = nullptr;
    TheFormatSettingsWindow = nullptr;
    TheErrorWindow = nullptr;
}
