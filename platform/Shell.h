#pragma once
// Handing things to the desktop: folders and web addresses opened in the user's
// file browser or web browser, and programs started on their own.

#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

// Opens a web address (or any URL) with the desktop's default handler. The
// answer is the desktop's; callers that must not care ignore it.
bool ShellOpenUrl(const QUrl& url);
// Opens an existing folder in the file browser. Text that is not an existing
// folder opens nothing and gives false.
bool ShellOpenFolder(const QString& folder);
// Starts a program detached from this one.
bool StartProgramDetached(const QString& program, const QStringList& arguments = {});

// Tests record instead of opening or starting anything; an empty function
// restores the desktop.
void SetShellOpenHandler(std::function<bool(const QUrl&)> handler);
void SetStartProgramHandler(std::function<bool(const QString&, const QStringList&)> handler);
