/*
 * Builds the main window, then loads its data before the caller receives it.
 */
#include "app/AppWindows.h"

#include "app/MainWindow.h"

std::unique_ptr<MainWindow> CreateAllWindows(Workspace& model, const QStringList& arguments)
{
    auto window = std::make_unique<MainWindow>(model, arguments);
    window->LoadCatalogueAndSettings();
    return window;
}
