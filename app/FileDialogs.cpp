#include "app/FileDialogs.h"

#include "platform/Dialogs.h"

bool OpenDialog::Execute(QWidget* parent)
{
    FileDialogRequest r;
    r.Kind = FileDialogRequest::OpenFiles;
    r.Title = Title;
    r.Folder = InitialDir;
    r.Filter = Filter;
    r.FilterIndex = FilterIndex;
    const QStringList chosen = Dialogs().FileDialog(parent, r);
    if (chosen.isEmpty())
        return false;
    Files = chosen;
    return true;
}

bool FolderDialog::Execute(QWidget* parent)
{
    const QString chosen = SelectFolderDialog(parent, Title, Directory);
    if (chosen.isEmpty())
        return false;
    Directory = chosen;
    return true;
}
