// The engine components of the main window and the loading of the media
// libraries (the members of EnsureMediaLibraries and EnsurePlayerSDL).
#include "app/EngineLoading.h"

#include "app/MainWindow.h"
#include "app/ModuleState.h"
#include "app/Reporting.h"
#include "engine/MediaEncoder.h"
#include "engine/MediaLogger.h"
#include "engine/MediaPlayer.h"
#include "filters/NativeFilters.h"

#include <QFile>
#include <QFileInfo>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

// --- The main window's components -------------------------------------------

void MainWindow::CreateEngineComponents()
{
    Encoder = new MediaEncoder(this);
    PreviewPlayer = new MediaPlayer(this);
    EngineLogger = new MediaLogger(this);
    connect(EngineLogger, &MediaLogger::OnLog, this,
            [this](quint64 threadId, int level, const QString& message) { onEngineLog(threadId, level, message); });
}

void MainWindow::DestroyEngineComponents()
{
    // The player first: its threads may still paint or log.
    delete PreviewPlayer;
    PreviewPlayer = nullptr;
    delete Encoder;
    Encoder = nullptr;
    delete EngineLogger;
    EngineLogger = nullptr;
}

void MainWindow::LoadMediaLibrariesAtStartup()
{
    if (Encoder)
        EnsureMediaLibrariesAtStartup(*Encoder);
}

// --- EnsureMediaLibraries ----------------------------------------------------

namespace {

enum class Order { ReportThenLog, LogThenReport };

// The common form: ask `tested`; otherwise load, and on failure report and log
// the loading component's explanation in the member's order.
bool EnsureLoaded(const MediaComponent& tested, const MediaComponent& loader, const std::function<bool()>& load,
                  const QString& messagePrefix, const QString& mark, Order order)
{
    if (tested.AVLibLoaded())
        return true;
    if (load())
        return true;
    const QString error = loader.LastErrMsg();
    if (order == Order::LogThenReport) {
        LogAction(error);
        ReportError(messagePrefix + error, mark);
    } else {
        ReportError(messagePrefix + error, mark);
        LogAction(error);
    }
    return false;
}

} // namespace

bool EnsureMediaLibrariesAtStartup(MediaComponent& encoder)
{
    const bool ok = EnsureLoaded(encoder, encoder, [&] { return encoder.LoadAVLib(LibAVFolder); }, QString(),
                                 QStringLiteral("CLM_FFAVLibLoad"), Order::ReportThenLog);
    // Adding files finds this load done and registers nothing; without the
    // picture filters a job with adjusted brightness or colour could not convert.
    if (ok) {
        RegisterEqFilter();
        RegisterHueFilter();
    }
    return ok;
}

bool EnsureMediaLibrariesForAddingFiles(MediaComponent& player, MediaComponent& encoder)
{
    bool loadedHere = false;
    const bool ok = EnsureLoaded(
        player, encoder, [&] { return loadedHere = encoder.LoadAVLib(LibAVFolder); }, QString(),
        QStringLiteral("CLM_FFLoadAVLib2"), Order::ReportThenLog);
    if (ok && loadedHere) {
        RegisterEqFilter();
        RegisterHueFilter();
    }
    return ok;
}

bool EnsureMediaLibrariesForPreview(MediaComponent& player)
{
    return EnsureLoaded(player, player, [&] { return player.LoadAVLib(LibAVFolder); }, QString(),
                        QStringLiteral("CLM_LoadAVLib"), Order::LogThenReport);
}

bool EnsureMediaLibrariesForCropSource(MediaComponent& player1)
{
    return EnsureLoaded(player1, player1, [&] { return player1.LoadAVLib(LibAVFolder); }, QString(),
                        QStringLiteral("CLM_FFPlayer1LoadAVLib"), Order::ReportThenLog);
}

bool EnsureMediaLibrariesForCropOutput(MediaComponent& player2)
{
    return EnsureLoaded(player2, player2, [&] { return player2.LoadAVLib(LibAVFolder); }, QString(),
                        QStringLiteral("CLM_FFPlayer2LoadAVLib"), Order::ReportThenLog);
}

bool EnsureMediaLibrariesForTrim(MediaPlayer& player2)
{
    return EnsureLoaded(player2, player2, [&] { return player2.LoadAVLib(LibAVFolder, true); },
                        QStringLiteral("Error Loading AV Lib: "), QStringLiteral("CLM_FFPlayer2LoadAVLib"),
                        Order::ReportThenLog);
}

// --- SDL copies --------------------------------------------------------------

QString SDLCopyFolder(QString* reason)
{
    // The user's runtime folder is private by design; without one, a folder of
    // our own in the temporary folder, made private here.
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    QString folder;
    if (!runtime.isEmpty() && runtime.startsWith('/') && QFileInfo(QFile::decodeName(runtime)).isDir())
        folder = QFile::decodeName(runtime) + QStringLiteral("/quorrel/");
    else
        folder = TempFolder + QStringLiteral("quorrel-%1/").arg(::geteuid());
    // Without the final "/", which would make lstat follow a planted link.
    const QByteArray path = QFile::encodeName(folder.chopped(1));
    ::mkdir(path.constData(), 0700);
    struct stat st{};
    QString why;
    if (::lstat(path.constData(), &st) != 0)
        why = QStringLiteral("%1 cannot be made").arg(folder);
    else if (!S_ISDIR(st.st_mode))
        why = QStringLiteral("%1 is not a folder; the sound library is not copied there").arg(folder);
    else if (st.st_uid != ::geteuid())
        why = QStringLiteral("%1 belongs to another user; the sound library is not copied there").arg(folder);
    else if (st.st_mode & (S_IRWXG | S_IRWXO))
        why = QStringLiteral("%1 can be used by other users; the sound library is not copied there").arg(folder);
    if (reason)
        *reason = why;
    return why.isEmpty() ? folder : QString();
}

QString PrepareSDLCopy(int n)
{
    const QString name = QStringLiteral("SDL_%1.so").arg(n);
    const QString folder = SDLCopyFolder();
    if (folder.isEmpty())
        return name;
    const QString target = folder + name;
    // QFile::copy writes a temporary file and renames it, so an interrupted
    // copy never leaves a half-written library under the final name.
    if (!QFileInfo::exists(target) && !QFileInfo(target).isSymLink())
        QFile::copy(LibAVFolder + QStringLiteral("/SDL.so"), target);
    return name;
}

namespace {

// Even in a private folder, load only a regular file of our own that nobody
// else can change. Returns the reason when the copy must not be loaded.
QString UntrustedCopyReason(const QString& path)
{
    struct stat st{};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return QString(); // absent: the load reports it
    if (!S_ISREG(st.st_mode))
        return QStringLiteral("%1 is not a regular file; it is not loaded").arg(path);
    if (st.st_uid != ::geteuid())
        return QStringLiteral("%1 belongs to another user; it is not loaded").arg(path);
    if (st.st_mode & (S_IWGRP | S_IWOTH))
        return QStringLiteral("%1 can be changed by other users; it is not loaded").arg(path);
    return QString();
}

bool EnsureSDL(MediaPlayer& player, int copyNumber, const QString& message, const QString& mark)
{
    if (player.SDLLibLoaded())
        return true;
    const QString file = PrepareSDLCopy(copyNumber);
    QString untrusted;
    const QString folder = SDLCopyFolder(&untrusted);
    if (untrusted.isEmpty())
        untrusted = UntrustedCopyReason(folder + file);
    if (untrusted.isEmpty() && player.LoadSDLLib(folder, file))
        return true;
    LogText(untrusted.isEmpty() ? player.LastErrMsg() : untrusted);
    ReportError(message, mark);
    return false;
}

} // namespace

bool EnsurePlayerSDLForAddingFiles(MediaPlayer& player)
{
    return EnsureSDL(player, 0, QStringLiteral("Error loading SDL library"), QStringLiteral("CLM_SDlLibLoad"));
}

bool EnsurePlayerSDLForCropSource(MediaPlayer& player1)
{
    return EnsureSDL(player1, 1, QStringLiteral("Error loading SDL library for player1"),
                     QStringLiteral("CLM_SDlLibLoad1"));
}

bool EnsurePlayerSDLForCropOutput(MediaPlayer& player2)
{
    return EnsureSDL(player2, 2, QStringLiteral("Error loading SDL library for player2"),
                     QStringLiteral("CLM_SDlLibLoad2"));
}

bool EnsurePlayerSDLForTrim(MediaPlayer& player2)
{
    return EnsureSDL(player2, 3, QStringLiteral("Error loading SDL library"), QStringLiteral("CLM_SDlLibLoad"));
}
