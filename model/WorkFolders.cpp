/*
 * Builds the folder paths in two steps: forProgram joins the program's own paths without creating
 * anything, and prepareUserFolders, called on the object it returns, adds the user's paths and
 * creates the work folders that are missing.
 */
#include "model/WorkFolders.h"

#include "platform/Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

WorkFolders WorkFolders::forProgram(const QString& programFolder)
{
    WorkFolders f;
    f.program = programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder;
    if (!f.program.endsWith(QLatin1Char('/')))
        f.program += QLatin1Char('/');
    f.profiles = f.program + QStringLiteral("quorrel-profiles");
    f.commonData = f.program + QStringLiteral("common-data");
    f.libAV = f.program + QStringLiteral("LibAV");
    f.temp = QDir::tempPath() + QLatin1Char('/');
    return f;
}

void WorkFolders::prepareUserFolders()
{
    videos = GetSpecialFolder(CSIDL_MYVIDEO);
    data = GetSpecialFolder(CSIDL_LOCAL_APPDATA);
    documents = GetSpecialFolder(CSIDL_PERSONAL);
    // Not the root of the file system when there is no documents folder.
    if (documents.isEmpty())
        documents = GetSpecialFolder(CSIDL_PROFILE);
    // With no base folder at all, the work, output and snapshot paths keep their earlier values,
    // empty on a new object, and nothing is created.
    if (documents.isEmpty())
        return;
    const QString tarnwell = documents + QStringLiteral("/Tarnwell");
    work = tarnwell + QStringLiteral("/Tarnwell Quorrel");
    // Outputs go where the desktop keeps videos when it names such a folder.
    const QString desktopVideos = DesktopVideosFolder();
    defaultOutput = desktopVideos.isEmpty() ? work + QStringLiteral("/Output")
                                            : desktopVideos + QStringLiteral("/Tarnwell Quorrel");
    defaultSnapshot = work + QStringLiteral("/ScreenShots");
    // Parents come before children because mkdir makes only the last level of a path.
    for (const QString& folder : {tarnwell, work, defaultSnapshot, defaultOutput})
        if (!QFileInfo(folder).isDir())
            QDir().mkdir(folder);
}
