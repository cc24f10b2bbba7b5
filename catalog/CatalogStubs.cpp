// Stand-ins for the catalogue readers and the error window until they exist;
// each part switches itself off as soon as the real file is in the tree.
#include "app/Reporting.h"
#include "platform/Dialogs.h"

#include <QString>

#if !__has_include("catalog/Catalog.cpp")
void LoadProfiles() {}
void LoadFormats() {}
void LoadProfileIcons(const QString&) {}
void LinkFormatsToProfiles() {}
void ShowCurrentProfile() {}
void SetCatalogFolder(const QString&) {}
#endif

#if !__has_include("app/ErrorForm.cpp")
void ReportError(const QString& message, const QString& codeLineMark)
{
    ShowMessage(nullptr, QMessageBox::Warning, message + QStringLiteral("\n") + codeLineMark);
}
#endif
