/*
 * Passes URLs, folders and programs to the desktop unless a handler is installed, in which case
 * the handler's answer is returned instead. Folders go through ShellOpenUrl, so one open handler
 * covers both.
 */
#include "platform/Shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>

namespace {
// A static inside the function is built on first use, whatever the initialisation order of other
// files.
std::function<bool(const QUrl&)>& OpenHandler()
{
    static std::function<bool(const QUrl&)> h;
    return h;
}
std::function<bool(const QString&, const QStringList&)>& StartHandler()
{
    static std::function<bool(const QString&, const QStringList&)> h;
    return h;
}
} // namespace

void SetShellOpenHandler(std::function<bool(const QUrl&)> handler) { OpenHandler() = std::move(handler); }
void SetStartProgramHandler(std::function<bool(const QString&, const QStringList&)> handler)
{
    StartHandler() = std::move(handler);
}

bool ShellOpenUrl(const QUrl& url)
{
    if (!url.isValid() || url.isEmpty())
        return false;
    if (OpenHandler())
        return OpenHandler()(url);
    return QDesktopServices::openUrl(url);
}

bool ShellOpenFolder(const QString& folder)
{
    if (folder.trimmed().isEmpty() || !QFileInfo(folder).isDir())
        return false;
    return ShellOpenUrl(QUrl::fromLocalFile(QFileInfo(folder).absoluteFilePath()));
}

bool StartProgramDetached(const QString& program, const QStringList& arguments)
{
    if (StartHandler())
        return StartHandler()(program, arguments);
    return QProcess::startDetached(program, arguments);
}
