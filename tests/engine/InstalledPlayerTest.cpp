// The preview player as an installed program runs it: the media module from
// its program folder's libAV, its sound through a private copy of the
// system's SDL2. The build tree by default; scripts/check-package.sh points
// QM_PROGRAM_DIR at the programs' folder of the extracted package.
#include "ui/EngineLoading.h"
#include "engine/InstalledSDL.h"
#include "engine/MediaComponent.h"
#include "engine/MediaPlayer.h"
#include "model/Workspace.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>

namespace {

// Polls the condition while running the event loop, so that queued signals can arrive, and sleeps
// 2 ms between rounds to spare the processor. The condition is tested once more after the time
// limit, so a change made in the last round still counts.
bool WaitUntil(const std::function<bool()>& done, int ms = 8000)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    return done();
}

// Loads the libraries, plays a one-second clip to its end in a shown widget, then checks the last
// position, the last picture and that nothing was reported.
TEST(InstalledPlayer, PlaysFromTheProgramFolderThroughACopyOfTheSystemSdl)
{
    const QString program = qEnvironmentVariable("QM_PROGRAM_DIR", QStringLiteral(QM_TEST_BIN_DIR));
    SCOPED_TRACE(program.toStdString());
    // A module left loaded by another test would be reused, and the program folder under test
    // would not be tried at all.
    MediaComponent::ForgetMediaModuleForTests();
    Workspace model;
    QStringList reports;
    model.reporter.onError = [&](const QString& message, const QString& mark) { reports << mark + ": " + message; };
    model.folders = WorkFolders::forProgram(program);
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    // Has to follow forProgram, whose result replaces all the folders at once.
    model.folders.temp = temp.path() + "/";
    const QByteArray runtimeDir = qgetenv("XDG_RUNTIME_DIR");
    // With the variable set, the copy would go to the runtime folder and not to this test's
    // temporary one.
    qunsetenv("XDG_RUNTIME_DIR");
    // No SDL of its own beside the module.
    EXPECT_FALSE(QFileInfo::exists(model.folders.libAV + "/SDL.so"));

    MediaPlayer player;
    ASSERT_TRUE(EnsureMediaLibrariesForPreview(model, player)) << reports.join('\n').toStdString();
    ASSERT_TRUE(EnsurePlayerSDLForAddingFiles(model, player)) << model.events.lines().join('\n').toStdString();
    QFile copy(SDLCopyFolder(model.folders) + "SDL_0.so");
    QFile installed(InstalledSDLLibrary());
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    ASSERT_TRUE(installed.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), installed.readAll());

    const QString clip = qmtest::Clip(QStringLiteral("installed_av_160x120_1s.mkv"),
                                      {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=1", "-f", "lavfi",
                                       "-i", "sine=frequency=440:duration=1", "-c:v", "mpeg4", "-q:v", "3", "-c:a",
                                       "mp2", "-shortest"});
    QWidget screen;
    screen.resize(320, 240);
    screen.show();
    qint64 last = -1;
    bool ended = false;
    // Both signals are connected before Open, so an early position or state cannot be missed.
    QObject::connect(&player, &MediaPlayer::OnPosition, &player, [&](qint64 p) { last = p; });
    // Once set, the flag stays set, so a state that follows the end cannot hide it from the wait.
    QObject::connect(&player, &MediaPlayer::OnState, &player, [&](PlaybackState s) { ended = ended || s == psEnd; });
    ASSERT_TRUE(player.Open(clip, &screen, false)) << player.LastErrMsg().toStdString();
    EXPECT_EQ(player.Decoder()->StreamCount(), 2);
    EXPECT_TRUE(player.Decoder()->IsAudioStream(player.AudioStreamIndex()));
    ASSERT_TRUE(WaitUntil([&] { return ended; })) << "last position " << last;
    EXPECT_GT(last, 800000);
    // The last picture is the clip's: the test pattern's colour bars, not black.
    const QImage frame = player.CurrentFrame().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(frame.size(), QSize(160, 120));
    int coloured = 0;
    // Takes every eighth pixel of row 20, which is 160 / 8 = 20 samples. At least six must be both
    // saturated and bright; a black or grey picture scores none.
    for (int x = 0; x < frame.width(); x += 8) {
        const QColor c = frame.pixelColor(x, 20);
        coloured += c.saturation() > 100 && c.value() > 100;
    }
    EXPECT_GT(coloured, 5);
    EXPECT_TRUE(reports.isEmpty()) << reports.join('\n').toStdString();
    // The widget is declared after the player and so is destroyed before it. Stopping here ends
    // playback while the widget still exists and before the module is forgotten.
    player.Stop(true);
    if (!runtimeDir.isEmpty())
        qputenv("XDG_RUNTIME_DIR", runtimeDir);
    MediaComponent::ForgetMediaModuleForTests();
}

} // namespace
