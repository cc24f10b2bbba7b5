#include "model/WorkFolders.h"

#include "platform/Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

WorkFolders WorkFolders::forProgram(const QString& programFolder)
{
    WorkFolders f;
    f.Program = programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder;
    if (!f.Program.endsWith(QLatin1Char('/')))
        f.Program += QLatin1Char('/');
    f.Profiles = f.Program + QStringLiteral("quorrel-profiles");
    f.CommonData = f.Program + QStringLiteral("common-data");
    f.LibAV = f.Program + QStringLiteral("LibAV");
    f.Temp = QDir::tempPath() + QLatin1Char('/');
    return f;
}

void WorkFolders::prepareUserFolders()
{
    Videos = GetSpecialFolder(CSIDL_MYVIDEO);
    Data = GetSpecialFolder(CSIDL_LOCAL_APPDATA);
    Documents = GetSpecialFolder(CSIDL_PERSONAL);
    // Not the root of the file system when there is no documents folder.
    if (Documents.isEmpty())
        Documents = GetSpecialFolder(CSIDL_PROFILE);
    if (Documents.isEmpty())
        return;
    const QString tarnwell = Documents + QStringLiteral("/Tarnwell");
    Work = tarnwell + QStringLiteral("/Tarnwell Quorrel");
    // Outputs go where the desktop keeps videos when it names such a folder.
    const QString desktopVideos = DesktopVideosFolder();
    DefaultOutput = desktopVideos.isEmpty() ? Work + QStringLiteral("/Output")
                                            : desktopVideos + QStringLiteral("/Tarnwell Quorrel");
    DefaultSnapshot = Work + QStringLiteral("/ScreenShots");
    for (const QString& folder : {tarnwell, Work, DefaultSnapshot, DefaultOutput})
        if (!QFileInfo(folder).isDir())
            QDir().mkdir(folder);
}
