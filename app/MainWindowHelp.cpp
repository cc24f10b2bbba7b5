// Help menu, About window, the events log and switching back to the suite launcher.
#include "app/AboutWindow.h"
#include "app/EventsLogWindow.h"
#include "app/MainWindow.h"
#include "model/Workspace.h"
#include "platform/Dialogs.h"
#include "platform/Shell.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

// Set by the build (QM_*_ADDRESS cache variables).
const QString OnlineGuideAddress = QStringLiteral(QM_ONLINE_GUIDE_ADDRESS);
const QString SupportPageAddress = QStringLiteral(QM_SUPPORT_PAGE_ADDRESS);
const QString HomePageAddress = QStringLiteral(QM_HOME_PAGE_ADDRESS);

QString SwitchTargetPath(const QString& programFolder, const QString& firstArgument)
{
    const QString name = QFileInfo(firstArgument).fileName();
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return QString();
    return QDir(programFolder).filePath(name);
}

// The desktop's answer is not looked at: without a browser nothing happens.
void MainWindow::openOnlineGuide() { ShellOpenUrl(QUrl(OnlineGuideAddress)); }

void MainWindow::openSupportPage() { ShellOpenUrl(QUrl(SupportPageAddress)); }

void MainWindow::showAbout()
{
    if (FAboutWindow)
        Dialogs().ExecModal(FAboutWindow);
}

void MainWindow::switchConverter()
{
    const QString target = SwitchTargetPath(FModel.folders.Program, FirstArgument());
    if (!target.isEmpty())
        StartProgramDetached(target);
    // Closed whatever the start gave: closing stops the preview and saves the settings.
    close();
}

void MainWindow::showEventsLog()
{
    if (FEventsLogWindow)
        Dialogs().ExecModal(FEventsLogWindow);
}

void MainWindow::onEngineLog(std::uint64_t threadId, int level, const QString& message)
{
    // The history begins with its heading at the creation step; lines before it are dropped.
    QStringList& history = FModel.events.reportHistory();
    if (!history.isEmpty())
        history.append(FormatEngineLogLine(threadId, level, message));
}
