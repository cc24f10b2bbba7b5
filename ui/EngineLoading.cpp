// The loading of the media libraries (the members of EnsureMediaLibraries and
// EnsurePlayerSDL) and the players' private SDL copies.
#include "ui/EngineLoading.h"

#include "model/Workspace.h"
#include "engine/InstalledSDL.h"
#include "engine/MediaEncoder.h"
#include "engine/MediaLogger.h"
#include "engine/MediaPlayer.h"
#include "filters/NativeFilters.h"
#include "platform/Folders.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

// --- EnsureMediaLibraries ----------------------------------------------------

namespace {

// Whether a failure reaches the user or the log first. Only the preview logs first; the other
// callers report first.
enum class Order { ReportThenLog, LogThenReport };

// The common form: ask `tested`; otherwise load, and on failure report and log
// the loading component's explanation in the member's order. The report's
// message is `messageForm` with the explanation for %1; an empty form reports
// the explanation alone.
bool EnsureLoaded(Workspace& model, const MediaComponent& tested, const MediaComponent& loader, const std::function<bool()>& load,
                  const QString& messageForm, const QString& mark, Order order)
{
    // The component asked and the one that loads may differ: adding files asks the player but
    // loads through the encoder. A yes here skips the load and leaves the log and the report
    // untouched.
    if (tested.AVLibLoaded())
        return true;
    if (load())
        return true;
    // Read once, straight after the failed load, so that the log and the report work from the same
    // explanation.
    const QString error = loader.LastErrMsg();
    // With the form "Error Loading AV Lib: %1" and the explanation "no file", the report says
    // "Error Loading AV Lib: no file" while the log gets just "no file".
    const QString message = messageForm.isEmpty() ? error : messageForm.arg(error);
    if (order == Order::LogThenReport) {
        model.logAction(error);
        model.reportError(message, mark);
    } else {
        model.reportError(message, mark);
        model.logAction(error);
    }
    return false;
}

} // namespace

bool EnsureMediaLibrariesAtStartup(Workspace& model, MediaComponent& encoder)
{
    // The encoder is both asked and loaded. The lambda may capture by reference because
    // EnsureLoaded runs it before returning.
    const bool ok = EnsureLoaded(model, encoder, encoder, [&] { return encoder.LoadAVLib(model.folders.libAV); }, QString(),
                                 QStringLiteral("CLM_FFAVLibLoad"), Order::ReportThenLog);
    // Adding files finds this load done and registers nothing; without the
    // picture filters a job with adjusted brightness or colour could not convert.
    if (ok) {
        // Reached also when the encoder was already loaded and no load ran, unlike when adding
        // files, where only a fresh load registers the filters.
        RegisterEqFilter();
        RegisterHueFilter();
    }
    return ok;
}

bool EnsureMediaLibrariesForAddingFiles(Workspace& model, MediaComponent& player, MediaComponent& encoder)
{
    // Stays false when the player already answers yes, since the lambda then never runs. That
    // keeps a plain "already loaded" apart from a load made by this call, which alone must
    // register the filters.
    bool loadedHere = false;
    // The lambda's assignment both records the result of the load and returns it to EnsureLoaded.
    const bool ok = EnsureLoaded(model, player, encoder, [&] { return loadedHere = encoder.LoadAVLib(model.folders.libAV); }, QString(),
        QStringLiteral("CLM_FFLoadAVLib2"), Order::ReportThenLog);
    if (ok && loadedHere) {
        RegisterEqFilter();
        RegisterHueFilter();
    }
    return ok;
}

bool EnsureMediaLibrariesForPreview(Workspace& model, MediaComponent& player)
{
    return EnsureLoaded(model, player, player, [&] { return player.LoadAVLib(model.folders.libAV); }, QString(),
                        QStringLiteral("CLM_LoadAVLib"), Order::LogThenReport);
}

bool EnsureMediaLibrariesForCropSource(Workspace& model, MediaComponent& player1)
{
    return EnsureLoaded(model, player1, player1, [&] { return player1.LoadAVLib(model.folders.libAV); }, QString(),
                        QStringLiteral("CLM_FFPlayer1LoadAVLib"), Order::ReportThenLog);
}

bool EnsureMediaLibrariesForCropOutput(Workspace& model, MediaComponent& player2)
{
    // The trim loader uses this same mark, so the mark alone does not tell the two apart; the trim
    // report's prefix does.
    return EnsureLoaded(model, player2, player2, [&] { return player2.LoadAVLib(model.folders.libAV); }, QString(),
                        QStringLiteral("CLM_FFPlayer2LoadAVLib"), Order::ReportThenLog);
}

bool EnsureMediaLibrariesForTrim(Workspace& model, MediaPlayer& player2)
{
    // The only loader here that passes a second argument to LoadAVLib and the only one with a
    // message form.
    return EnsureLoaded(model, player2, player2, [&] { return player2.LoadAVLib(model.folders.libAV, true); },
                        QCoreApplication::translate("EngineLoading", "Error Loading AV Lib: %1"), QStringLiteral("CLM_FFPlayer2LoadAVLib"),
                        Order::ReportThenLog);
}

// --- SDL copies --------------------------------------------------------------

QString SDLCopyFolder(const WorkFolders& folders, QString* reason)
{
    // `folder` is the path the messages name, while `usable` is what the caller gets; keep them
    // apart, or a refused folder could be returned as usable.
    QString folder;
    PrivateFolderProblem problem = PrivateFolderProblem::None;
    const QString usable = PrivateRuntimeFolder(folders.temp, &folder, &problem);
    if (reason) {
        // None clears the reason, so a caller can take an empty text to mean that the folder may
        // be used. There is no default: a new enumerator needs its own case, or the caller's text
        // stays as it was.
        switch (problem) {
        case PrivateFolderProblem::None: *reason = QString(); break;
        case PrivateFolderProblem::CannotBeMade: *reason = QCoreApplication::translate("EngineLoading", "%1 cannot be made").arg(folder); break;
        case PrivateFolderProblem::NotAFolder: *reason = QCoreApplication::translate("EngineLoading", "%1 is not a folder; the sound library is not copied there").arg(folder); break;
        case PrivateFolderProblem::OtherOwner:
            *reason = QCoreApplication::translate("EngineLoading", "%1 belongs to another user; the sound library is not copied there").arg(folder);
            break;
        case PrivateFolderProblem::OpenToOthers:
            *reason = QCoreApplication::translate("EngineLoading", "%1 can be used by other users; the sound library is not copied there").arg(folder);
            break;
        }
    }
    return usable;
}

QString PrepareSDLCopy(const WorkFolders& folders, int n)
{
    // The name depends on the number alone (2 gives "SDL_2.so") and is returned whether or not a
    // copy could be made.
    const QString name = QStringLiteral("SDL_%1.so").arg(n);
    const QString folder = SDLCopyFolder(folders);
    if (folder.isEmpty())
        return name;
    // The folder already ends in "/", so the name is simply appended. An existing file is kept and
    // not copied again. exists() follows links and answers no for a dangling one, hence the
    // separate isSymLink() test, which keeps the copy from being attempted at a link's path.
    const QString target = folder + name;
    // QFile::copy writes a temporary file and renames it, so an interrupted
    // copy never leaves a half-written library under the final name.
    if (!QFileInfo::exists(target) && !QFileInfo(target).isSymLink()) {
        const QString installed = InstalledSDLLibrary();
        if (!installed.isEmpty())
            QFile::copy(installed, target);
    }
    return name;
}

namespace {

// Even in a private folder, load only a regular file of our own that nobody
// else can change. Returns the reason when the copy must not be loaded.
QString UntrustedCopyReason(const QString& path)
{
    // lstat looks at the link itself, not at what it points to, so a symbolic link fails the
    // regular-file test below even when its target is a regular file.
    struct stat st{};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return QString(); // absent: the load reports it
    if (!S_ISREG(st.st_mode))
        return QCoreApplication::translate("EngineLoading", "%1 is not a regular file; it is not loaded").arg(path);
    if (st.st_uid != ::geteuid())
        return QCoreApplication::translate("EngineLoading", "%1 belongs to another user; it is not loaded").arg(path);
    // Only write permission for group or others counts: mode 0664 leaves 0020 after the mask and
    // is refused, 0644 leaves 0 and passes.
    if (st.st_mode & (S_IWGRP | S_IWOTH))
        return QCoreApplication::translate("EngineLoading", "%1 can be changed by other users; it is not loaded").arg(path);
    return QString();
}

// Gives a player its own numbered SDL file: copy if needed, check the folder, check the file, then
// load. The first refusal stops the sequence.
bool EnsureSDL(Workspace& model, MediaPlayer& player, int copyNumber, const QString& message, const QString& mark)
{
    if (player.SDLLibLoaded())
        return true;
    // The copy comes before the checks, so a file made just now is examined like one from an
    // earlier run.
    const QString file = PrepareSDLCopy(model.folders, copyNumber);
    QString untrusted;
    // PrepareSDLCopy drops the reason when it gets no folder, so the folder is asked for again
    // here to obtain it.
    const QString folder = SDLCopyFolder(model.folders, &untrusted);
    // The file is examined only when the folder passed; with a refused folder, `folder` is empty
    // and the path would be a bare file name.
    if (untrusted.isEmpty())
        untrusted = UntrustedCopyReason(folder + file);
    if (untrusted.isEmpty() && player.LoadSDLLib(folder, file))
        return true;
    // The log gets the particular cause, the user the general message. An empty `untrusted` here
    // means the load itself was tried and failed, so the player holds the explanation.
    model.logLine(untrusted.isEmpty() ? player.LastErrMsg() : untrusted);
    model.reportError(message, mark);
    return false;
}

} // namespace

bool EnsurePlayerSDLForAddingFiles(Workspace& model, MediaPlayer& player)
{
    return EnsureSDL(model, player, 0, QCoreApplication::translate("EngineLoading", "Error loading SDL library"), QStringLiteral("CLM_SDlLibLoad"));
}

bool EnsurePlayerSDLForCropSource(Workspace& model, MediaPlayer& player1)
{
    return EnsureSDL(model, player1, 1, QCoreApplication::translate("EngineLoading", "Error loading SDL library for player1"),
                     QStringLiteral("CLM_SDlLibLoad1"));
}

bool EnsurePlayerSDLForCropOutput(Workspace& model, MediaPlayer& player2)
{
    return EnsureSDL(model, player2, 2, QCoreApplication::translate("EngineLoading", "Error loading SDL library for player2"),
                     QStringLiteral("CLM_SDlLibLoad2"));
}

bool EnsurePlayerSDLForTrim(Workspace& model, MediaPlayer& player2)
{
    // Copy 3, although the parameter is called player2: number 2 belongs to the crop output.
    // Message and mark equal those for adding files.
    return EnsureSDL(model, player2, 3, QCoreApplication::translate("EngineLoading", "Error loading SDL library"), QStringLiteral("CLM_SDlLibLoad"));
}
