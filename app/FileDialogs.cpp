/*
 * Runs the two dialogs from the settings in their structs and writes a choice back only when there
 * is one, so a cancelled dialog leaves the previous choice as it was.
 */
#include "app/FileDialogs.h"

#include "platform/Dialogs.h"

bool OpenDialog::Execute(QWidget* parent)
{
    FileDialogRequest r;
    r.kind = FileDialogRequest::OpenFiles;
    r.title = title;
    r.folder = initialDir;
    r.filter = filter;
    r.filterIndex = filterIndex;
    const QStringList chosen = Dialogs().FileDialog(parent, r);
    if (chosen.isEmpty())
        return false;
    files = chosen;
    return true;
}

bool FolderDialog::Execute(QWidget* parent)
{
    const QString chosen = SelectFolderDialog(parent, title, directory);
    if (chosen.isEmpty())
        return false;
    directory = chosen;
    return true;
}
