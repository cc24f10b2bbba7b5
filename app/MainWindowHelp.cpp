/*
 * Carries out the Help menu's commands and the switch to another program of the suite, each as a
 * method of one object owned by the main window. Web pages go to the desktop, while the windows
 * are shown modally through Dialogs(). Switching resolves the launch argument to a program beside
 * this one, starts it detached and then closes the main window.
 */
#include "app/AboutWindow.h"
#include "app/EventsLogWindow.h"
#include "app/MainWindow.h"
#include "app/MainWindowHelp.h"
#include "app/MainMenus.h"
#include "app/ShortcutsWindow.h"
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
    // Only the last path component counts, so "../other/tool" becomes "tool" inside programFolder
    // and an argument cannot lead outside it.
    const QString name = QFileInfo(firstArgument).fileName();
    // "tools/" has an empty file name, and "." and ".." name folders; the empty result tells
    // switchConverter to start nothing.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return QString();
    return QDir(programFolder).filePath(name);
}

HelpCommands::HelpCommands(MainWindow& window) : QObject(&window), m_window(window) {}

// The desktop's answer is not looked at: without a browser nothing happens.
void HelpCommands::openOnlineGuide() { ShellOpenUrl(QUrl(OnlineGuideAddress)); }

void HelpCommands::openSupportPage() { ShellOpenUrl(QUrl(SupportPageAddress)); }

void HelpCommands::showAbout()
{
    if (AboutWindow* about = m_window.aboutWindow())
        Dialogs().ExecModal(about);
}

void HelpCommands::switchConverter()
{
    const QString target = SwitchTargetPath(m_window.model().folders.program, m_window.FirstArgument());
    if (!target.isEmpty())
        StartProgramDetached(target);
    // Closed whatever the start gave: closing stops the preview and saves the settings.
    m_window.close();
}

void HelpCommands::showEventsLog()
{
    if (EventsLogWindow* log = m_window.eventsLogWindow())
        Dialogs().ExecModal(log);
}

QList<ShortcutEntry> HelpCommands::keyboardShortcuts() const { return m_window.menus()->keyboardShortcuts(); }

void HelpCommands::showKeyboardShortcuts()
{
    if (!m_shortcutsWindow)
        m_shortcutsWindow = new ShortcutsWindow(&m_window);
    // The entries are gathered again on every showing, as the window itself is kept between
    // showings.
    m_shortcutsWindow->ShowEntries(keyboardShortcuts());
    Dialogs().ExecModal(m_shortcutsWindow);
}
