/*
 * Exercises the functions that load the media module and the players' SDL2 before files are added,
 * previewed, cropped or trimmed, and what the user is told when loading fails. The fixture gives
 * each test an unloaded module, a Workspace whose error reports land in a vector, and private
 * folders. The failure tests run tables of entry points against broken setups and compare the
 * report, its mark, and whether the events log line came before or after it. The other tests
 * follow the SDL copies: numbered files in a folder private to the user, made when first needed
 * and kept when already there.
 */
#include "ui/EngineLoading.h"
#include "engine/InstalledSDL.h"
#include "engine/MediaComponent.h"
#include "engine/MediaPlayer.h"
#include "model/Workspace.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <unistd.h>

namespace {

const QString kLibAV = QStringLiteral(QM_TEST_BIN_DIR "/LibAV");

struct Report {
    QString message;
    QString mark;
    int logLinesBefore; // events log lines present when the report was made
};

// A fresh program: no module loaded, an empty events log, reports captured
// instead of shown, and private library and temporary folders.
class EngineLoading : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The loaded module is shared by the whole process, so one left by an earlier test would
        // make the failure cases succeed.
        MediaComponent::ForgetMediaModuleForTests();
        // The log size is taken inside the callback, so a test can tell whether the log line was
        // written before the report (count already one higher) or after it.
        m_model.reporter.onError = [this](const QString& message, const QString& mark) {
            m_reports.push_back({message, mark, static_cast<int>(m_model.events.lines().size())});
        };
        ASSERT_TRUE(m_temp.isValid());
        // The trailing slash is needed: paths are built by plain concatenation, as in temp +
        // "quorrel-1000".
        m_model.folders.temp = m_temp.path() + "/";
        m_model.folders.libAV = kLibAV;
        // The copies go to the temporary folder's private subfolder, not the
        // machine's runtime folder.
        m_runtimeDir = qgetenv("XDG_RUNTIME_DIR");
        qunsetenv("XDG_RUNTIME_DIR");
    }
    void TearDown() override
    {
        SetInstalledSDLLibraryForTests(QString());
        // An unset variable reads as an empty array; in that case there is nothing to restore and
        // it stays unset.
        if (!m_runtimeDir.isEmpty())
            qputenv("XDG_RUNTIME_DIR", m_runtimeDir);
        MediaComponent::ForgetMediaModuleForTests();
    }
    // Accepts a line that begins with a digit and ends with "-> " and the text. The digit test
    // alone already rejects a bare "-> text" line.
    static bool IsActionLine(const QString& line, const QString& text)
    {
        return line.endsWith("-> " + text) && !line.startsWith("-> ") &&
               QRegularExpression("^\\d").match(line).hasMatch();
    }
    const QStringList& EventsLog() const { return m_model.events.lines(); }

    Workspace m_model;
    QTemporaryDir m_temp;
    std::vector<Report> m_reports;
    // Value of XDG_RUNTIME_DIR before the test. The environment belongs to the whole process, so
    // TearDown has to put it back.
    QByteArray m_runtimeDir;
};

// One row of the media library failure table. The common signature lets the loop call each entry
// point alike, although most of them need just one of the two components.
struct AvMember {
    const char* name;
    std::function<bool(Workspace&, MediaComponent&, MediaPlayer&)> run; // (model, encoder, player)
    // Put before the component's error in the report; the log line carries the error without it.
    const char* messagePrefix;
    const char* mark;
    // True when the log line must already exist as the report is made, false when it follows the
    // report.
    bool logFirst;
};

// Runs six entry points against two broken folders, twelve runs in all. Each run must fail with
// exactly one report and one new log line.
TEST_F(EngineLoading, MissingOrDamagedLibrariesAreReportedAndLoggedInEachMembersOrder)
{
    const AvMember members[] = {
        {"start-up", [](Workspace& m, MediaComponent& e, MediaPlayer&) { return EnsureMediaLibrariesAtStartup(m, e); },
         "", "CLM_FFAVLibLoad", false},
        {"adding files",
         [](Workspace& m, MediaComponent& e, MediaPlayer& p) { return EnsureMediaLibrariesForAddingFiles(m, p, e); },
         "", "CLM_FFLoadAVLib2", false},
        {"preview", [](Workspace& m, MediaComponent&, MediaPlayer& p) { return EnsureMediaLibrariesForPreview(m, p); },
         "", "CLM_LoadAVLib", true},
        {"crop source",
         [](Workspace& m, MediaComponent&, MediaPlayer& p) { return EnsureMediaLibrariesForCropSource(m, p); }, "",
         "CLM_FFPlayer1LoadAVLib", false},
        {"crop output",
         [](Workspace& m, MediaComponent&, MediaPlayer& p) { return EnsureMediaLibrariesForCropOutput(m, p); }, "",
         "CLM_FFPlayer2LoadAVLib", false},
        {"trim", [](Workspace& m, MediaComponent&, MediaPlayer& p) { return EnsureMediaLibrariesForTrim(m, p); },
         "Error Loading AV Lib: ", "CLM_FFPlayer2LoadAVLib", false},
    };
    QTemporaryDir damaged;
    QFile garbage(damaged.path() + "/" + MediaComponent::ModuleFileName());
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    // The file has the right name, so the dynamic loader opens it and then rejects its header.
    // That gives a different reason from the folder that does not exist.
    garbage.write(QByteArray(4096, 'x'));
    // Closing flushes the buffered bytes; without it the loader could meet an empty file and give
    // another reason.
    garbage.close();
    const struct {
        QString folder;
        const char* reason;
    } folders[] = {{m_temp.path() + "/LibAV", "No such file or directory"}, {damaged.path(), "invalid ELF header"}};

    for (const auto& f : folders)
        for (const AvMember& m : members) {
            SCOPED_TRACE(std::string(m.name) + " " + f.reason);
            m_reports.clear();
            // The log keeps growing from run to run, while the reports are cleared, so log lines
            // are counted from this point.
            const int before = static_cast<int>(EventsLog().size());
            m_model.folders.libAV = f.folder;
            // Fresh components in each run, so that an error text kept from an earlier run cannot
            // satisfy the checks.
            MediaComponent encoder;
            MediaPlayer player;
            EXPECT_FALSE(m.run(m_model, encoder, player));
            EXPECT_FALSE(player.AVLibLoaded());
            // The start-up and adding-files members leave their error in the encoder, the other
            // four in the player. The mark tells which of the two to read.
            const QString error = QString(m.mark) == "CLM_FFAVLibLoad" || QString(m.mark) == "CLM_FFLoadAVLib2"
                                      ? encoder.LastErrMsg()
                                      : player.LastErrMsg();
            EXPECT_TRUE(error.contains(f.reason)) << error.toStdString();
            // Must stop the test on failure, because the next checks index the first report.
            ASSERT_EQ(m_reports.size(), 1u);
            EXPECT_EQ(m_reports[0].message, m.messagePrefix + error);
            EXPECT_EQ(m_reports[0].mark, m.mark);
            // Logged before the report: part of the report's action history.
            EXPECT_EQ(m_reports[0].logLinesBefore, before + (m.logFirst ? 1 : 0));
            const QStringList log = EventsLog();
            ASSERT_EQ(log.size(), before + 1);
            EXPECT_TRUE(IsActionLine(log.last(), error)) << log.last().toStdString();
        }
}

// The module is loaded through the encoder alone, then asked for with a player that has loaded
// nothing. This works because the module belongs to the process and not to one component.
TEST_F(EngineLoading, LoadedLibrariesAskNothingAndAnyComponentCountsAsLoaded)
{
    MediaComponent encoder;
    MediaPlayer player;
    ASSERT_TRUE(EnsureMediaLibrariesAtStartup(m_model, encoder));
    m_model.folders.libAV = m_temp.path() + "/gone"; // not looked at again
    EXPECT_TRUE(EnsureMediaLibrariesForAddingFiles(m_model, player, encoder));
    EXPECT_TRUE(EnsureMediaLibrariesForPreview(m_model, player));
    EXPECT_TRUE(EnsureMediaLibrariesForCropSource(m_model, player));
    EXPECT_TRUE(EnsureMediaLibrariesForTrim(m_model, player));
    EXPECT_TRUE(m_reports.empty());
    EXPECT_TRUE(EventsLog().isEmpty());
}

TEST_F(EngineLoading, SdlCopiesAreMadeOnceAndLoadedPerPlayer)
{
    MediaComponent loader;
    ASSERT_TRUE(loader.LoadAVLib(kLibAV));
    // Each copy is the system's own SDL2, as the dynamic loader finds it.
    QFile original(InstalledSDLLibrary());
    ASSERT_TRUE(original.open(QIODevice::ReadOnly)) << original.fileName().toStdString();
    const QByteArray sdl = original.readAll();

    // The dynamic loader hands back the same instance for the same file, so separate copies are
    // what let players that live side by side hold separate SDL state.
    MediaPlayer main, source, output, trim;
    EXPECT_TRUE(EnsurePlayerSDLForAddingFiles(m_model, main)) << main.LastErrMsg().toStdString();
    EXPECT_TRUE(EnsurePlayerSDLForCropSource(m_model, source)) << source.LastErrMsg().toStdString();
    EXPECT_TRUE(EnsurePlayerSDLForCropOutput(m_model, output)) << output.LastErrMsg().toStdString();
    EXPECT_TRUE(EnsurePlayerSDLForTrim(m_model, trim)) << trim.LastErrMsg().toStdString();
    EXPECT_TRUE(m_reports.empty());
    // The number follows the purpose: 0 for adding files, 1 for crop source, 2 for crop output, 3
    // for trim.
    for (int n = 0; n < 4; ++n) {
        QFile copy(SDLCopyFolder(m_model.folders) + QString("SDL_%1.so").arg(n));
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly)) << n;
        EXPECT_EQ(copy.readAll(), sdl) << n;
    }
    EXPECT_TRUE(main.SDLLibLoaded() && source.SDLLibLoaded() && output.SDLLibLoaded() && trim.SDLLibLoaded());
    // A loaded player does not look for its copy again.
    QFile::remove(SDLCopyFolder(m_model.folders) + "SDL_0.so");
    EXPECT_TRUE(EnsurePlayerSDLForAddingFiles(m_model, main));
    // Success with the file still absent shows that the call neither loaded nor copied again.
    EXPECT_FALSE(QFile::exists(SDLCopyFolder(m_model.folders) + "SDL_0.so"));
}

// Loading the media libraries for trim loads SDL as well, straight from the installed file. The
// later SDL call finds it loaded and therefore makes no SDL_3.so.
TEST_F(EngineLoading, TrimPlayerTakesTheInstalledSdlItself)
{
    MediaPlayer trim;
    ASSERT_TRUE(EnsureMediaLibrariesForTrim(m_model, trim)) << trim.LastErrMsg().toStdString();
    EXPECT_TRUE(trim.SDLLibLoaded());
    EXPECT_TRUE(EnsurePlayerSDLForTrim(m_model, trim));
    EXPECT_FALSE(QFile::exists(SDLCopyFolder(m_model.folders) + "SDL_3.so"));

    // Without an installed SDL the trim member reports the reason with its prefix.
    MediaComponent::ForgetMediaModuleForTests();
    // Only the SDL path is broken here; the module folder is still good, so the failure has to
    // come from the SDL step.
    SetInstalledSDLLibraryForTests(m_temp.path() + "/no-libSDL2-2.0.so.0");
    MediaPlayer without;
    EXPECT_FALSE(EnsureMediaLibrariesForTrim(m_model, without));
    SetInstalledSDLLibraryForTests(QString());
    EXPECT_FALSE(without.SDLLibLoaded());
    ASSERT_EQ(m_reports.size(), 1u);
    EXPECT_TRUE(m_reports[0].message.startsWith("Error Loading AV Lib: Cannot load the SDL library: "))
        << m_reports[0].message.toStdString();
    EXPECT_TRUE(m_reports[0].message.contains("no-libSDL2-2.0.so.0")) << m_reports[0].message.toStdString();
}

// One row of the SDL failure table. The reported message is a fixed text, and the detailed reason
// goes to the events log alone.
struct SdlMember {
    const char* name;
    std::function<bool(Workspace&, MediaPlayer&)> run;
    // Number in the name of this member's copy, as in SDL_2.so for crop output.
    int copy;
    const char* message;
    const char* mark;
};

// Crosses four members with two broken setups, eight runs. The order is the same for all of them:
// the reason is logged first, then the fixed message is reported.
TEST_F(EngineLoading, MissingSdlOrUnwritableTempFolderLogsThePlayersErrorThenReports)
{
    MediaComponent loader;
    ASSERT_TRUE(loader.LoadAVLib(kLibAV));
    const SdlMember members[] = {
        {"adding files", EnsurePlayerSDLForAddingFiles, 0, "Error loading SDL library", "CLM_SDlLibLoad"},
        {"crop source", EnsurePlayerSDLForCropSource, 1, "Error loading SDL library for player1", "CLM_SDlLibLoad1"},
        {"crop output", EnsurePlayerSDLForCropOutput, 2, "Error loading SDL library for player2", "CLM_SDlLibLoad2"},
        {"trim", EnsurePlayerSDLForTrim, 3, "Error loading SDL library", "CLM_SDlLibLoad"},
    };
    const struct {
        const char* name;
        QString installedSdl; // empty: the system's
        // Parent of the private copy folder. The second setup names a path whose own parents do
        // not exist, so the private folder cannot be created in it.
        QString temp;
    } setups[] = {
        {"no SDL2 installed", m_temp.path() + "/no-libSDL2-2.0.so.0", m_model.folders.temp},
        {"temporary folder cannot be written", QString(), m_temp.path() + "/missing/folder/"},
    };
    for (const auto& s : setups)
        for (const SdlMember& m : members) {
            SCOPED_TRACE(std::string(s.name) + ", " + m.name);
            SetInstalledSDLLibraryForTests(s.installedSdl);
            m_model.folders.temp = s.temp;
            m_reports.clear();
            const int before = static_cast<int>(EventsLog().size());
            MediaPlayer player;
            EXPECT_FALSE(m.run(m_model, player));
            EXPECT_FALSE(player.SDLLibLoaded());
            // The path is spelled out because SDLCopyFolder returns an empty string on failure,
            // and a bare file name would be looked up in the current folder.
            EXPECT_FALSE(
                QFile::exists(m_model.folders.temp + QString("quorrel-%1/SDL_%2.so").arg(::geteuid()).arg(m.copy)));
            // The player's own text, or the reason its private folder cannot be had.
            QString folderProblem;
            SDLCopyFolder(m_model.folders, &folderProblem);
            // When the private folder cannot be had, its reason is what gets logged. When the
            // folder is fine, as in the setup without SDL2, the player's own error is logged.
            const QString expected = folderProblem.isEmpty() ? player.LastErrMsg() : folderProblem;
            // Without this, an empty log line would match an empty expected text.
            ASSERT_FALSE(expected.isEmpty());
            ASSERT_EQ(m_reports.size(), 1u);
            EXPECT_EQ(m_reports[0].message, m.message);
            EXPECT_EQ(m_reports[0].mark, m.mark);
            // The player's text alone, before the report.
            EXPECT_EQ(m_reports[0].logLinesBefore, before + 1);
            const QStringList log = EventsLog();
            ASSERT_EQ(log.size(), before + 1);
            // The whole line is compared, since these lines have no leading digits or arrow,
            // unlike the ones IsActionLine accepts.
            EXPECT_EQ(log.last(), expected);
        }
    SetInstalledSDLLibraryForTests(QString());
}

TEST_F(EngineLoading, ExistingCopyIsUsedUnchangedButOnlyWhenNobodyElseCanChangeIt)
{
    MediaComponent loader;
    ASSERT_TRUE(loader.LoadAVLib(kLibAV));
    // A copy left by an earlier run is not replaced, even when it is broken.
    QFile old(SDLCopyFolder(m_model.folders) + "SDL_1.so");
    // SDLCopyFolder has created the folder by now, so opening a new file in it can succeed.
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("left from an earlier run");
    old.close();
    // Returns the bare file name, not a path, and counts a file that exists as done without
    // looking at its content.
    EXPECT_EQ(PrepareSDLCopy(m_model.folders, 1), "SDL_1.so");
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("left from an earlier run"));
    old.close();
    MediaPlayer source;
    // The broken file is tried as it is; there is no fallback to a fresh copy.
    EXPECT_FALSE(EnsurePlayerSDLForCropSource(m_model, source));
    ASSERT_EQ(m_reports.size(), 1u);
    EXPECT_EQ(m_reports[0].mark, "CLM_SDlLibLoad1");

    // A real library that others may rewrite is not loaded.
    m_reports.clear();
    const QString shared = SDLCopyFolder(m_model.folders) + "SDL_2.so";
    ASSERT_TRUE(QFile::copy(InstalledSDLLibrary(), shared));
    // The content is a working SDL2, so the permissions are the only thing left that can cause the
    // refusal.
    QFile(shared).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::WriteOther);
    MediaPlayer output;
    EXPECT_FALSE(EnsurePlayerSDLForCropOutput(m_model, output));
    EXPECT_FALSE(output.SDLLibLoaded());
    ASSERT_EQ(m_reports.size(), 1u);
    EXPECT_EQ(m_reports[0].message, "Error loading SDL library for player2");
    EXPECT_TRUE(EventsLog().last().contains("can be changed by other users")) << EventsLog().last().toStdString();
}

// Follows SDLCopyFolder through its choices: "quorrel" inside XDG_RUNTIME_DIR when that is set,
// otherwise "quorrel-" and the effective user id inside the temporary folder. The second place is
// also tried with permissions that are too wide and with a symbolic link at its name.
TEST_F(EngineLoading, SdlCopiesLiveInAPrivateFolderOfThisUser)
{
    MediaComponent loader;
    ASSERT_TRUE(loader.LoadAVLib(kLibAV));
    // The runtime folder when there is one.
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    EXPECT_EQ(SDLCopyFolder(m_model.folders), runtime.path() + "/quorrel/");
    MediaPlayer main;
    EXPECT_TRUE(EnsurePlayerSDLForAddingFiles(m_model, main)) << main.LastErrMsg().toStdString();
    EXPECT_TRUE(QFile::exists(runtime.path() + "/quorrel/SDL_0.so"));
    EXPECT_FALSE(QFile::exists(m_model.folders.temp + "SDL_0.so"));
    // Qt reports the rights of the current user's own file twice, as Owner and as User flags, so
    // mode 0700 needs both sets in the comparison.
    QFile::Permissions expected = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser |
                                  QFile::WriteUser | QFile::ExeUser;
    EXPECT_EQ(QFile(runtime.path() + "/quorrel").permissions(), expected);
    qunsetenv("XDG_RUNTIME_DIR");

    // Otherwise a 0700 folder of this user in the temporary folder; a folder
    // others may use, or a link planted at its name, is not used.
    const QString own = m_model.folders.temp + QString("quorrel-%1").arg(::geteuid());
    EXPECT_EQ(SDLCopyFolder(m_model.folders), own + "/");
    EXPECT_EQ(QFile(own).permissions(), expected);
    // Mode 0707: the folder still belongs to this user, but being open to others must be enough to
    // refuse it.
    ASSERT_TRUE(QFile(own).setPermissions(expected | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther));
    QString reason;
    EXPECT_TRUE(SDLCopyFolder(m_model.folders, &reason).isEmpty());
    EXPECT_TRUE(reason.contains("can be used by other users")) << reason.toStdString();
    MediaPlayer source;
    EXPECT_FALSE(EnsurePlayerSDLForCropSource(m_model, source));
    // The folder's reason is passed on to the log unchanged.
    EXPECT_EQ(EventsLog().last(), reason);

    // The real folder has to go first, as a link cannot be made at a name that is taken.
    ASSERT_TRUE(QDir(own).removeRecursively());
    QTemporaryDir elsewhere;
    ASSERT_TRUE(QFile::link(elsewhere.path(), own));
    EXPECT_TRUE(SDLCopyFolder(m_model.folders, &reason).isEmpty());
    EXPECT_TRUE(reason.contains("is not a folder")) << reason.toStdString();
    MediaPlayer output;
    EXPECT_FALSE(EnsurePlayerSDLForCropOutput(m_model, output));
    // Nothing may be written through the link into the folder it points to.
    EXPECT_FALSE(QFile::exists(elsewhere.path() + "/SDL_2.so"));
}

} // namespace
