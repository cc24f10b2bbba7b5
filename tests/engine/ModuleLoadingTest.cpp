#include "engine/InstalledSDL.h"
#include "engine/MediaComponent.h"
#include "engine/MediaDecoder.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

const QString kLibAV = QStringLiteral(QM_TEST_BIN_DIR "/LibAV");

// Each case starts with no module loaded, as a fresh program does.
class ModuleLoading : public ::testing::Test {
protected:
    void SetUp() override { MediaComponent::ForgetMediaModuleForTests(); }
    void TearDown() override { MediaComponent::ForgetMediaModuleForTests(); }
};

// The decoder reports the module as loaded although only the other component asked for it.
TEST_F(ModuleLoading, OneLoadServesEveryComponent)
{
    MediaComponent loader;
    MediaDecoder decoder;
    EXPECT_FALSE(loader.AVLibLoaded());
    EXPECT_FALSE(decoder.AVLibLoaded());
    ASSERT_TRUE(loader.LoadAVLib(kLibAV)) << loader.LastErrMsg().toStdString();
    EXPECT_TRUE(loader.LastErrMsg().isEmpty());
    EXPECT_TRUE(decoder.AVLibLoaded());
    ASSERT_NE(MediaComponent::MediaModule(), nullptr);
    // The module states the version of its interface, which must equal the one the engine is
    // compiled with.
    EXPECT_EQ(MediaComponent::MediaModule()->version, qm::kMediaApiVersion);
    // A trailing separator and a second load are both fine.
    EXPECT_TRUE(decoder.LoadAVLib(kLibAV + "/"));
}

struct BadFolder {
    const char* name;
    QByteArray moduleBytes; // empty: no module file at all
    const char* expectedReason;
};

TEST_F(ModuleLoading, FailureExplainsWhatTheLoaderFound)
{
    QFile sdl(InstalledSDLLibrary());
    ASSERT_TRUE(sdl.open(QIODevice::ReadOnly));
    // A genuine shared library, so the loader accepts the file and the failure comes from the
    // missing qm_media_api symbol.
    const QByteArray otherLibrary = sdl.readAll();

    const BadFolder cases[] = {
        {"missing module", QByteArray(), "No such file or directory"},
        {"garbage module", QByteArray(5000, '\x5a'), "invalid ELF header"},
        {"short module", QByteArray("ELF"), "too short"},
        {"library without the entry point", otherLibrary, "qm_media_api"},
    };
    for (const BadFolder& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.path() + "/" + MediaComponent::ModuleFileName();
        if (!c.moduleBytes.isEmpty()) {
            // The file object ends with this block, which closes and flushes it before LoadAVLib
            // reads the module.
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.moduleBytes);
        }
        MediaComponent component;
        EXPECT_FALSE(component.LoadAVLib(dir.path()));
        EXPECT_FALSE(component.AVLibLoaded());
        const std::string msg = component.LastErrMsg().toStdString();
        // The message must hold the full path as well as the reason, so that a user can tell which
        // file was tried.
        EXPECT_NE(msg.find(path.toStdString()), std::string::npos) << msg;
        EXPECT_NE(msg.find(c.expectedReason), std::string::npos) << msg;
    }
    // A missing folder reads the same way, and a later load can still succeed.
    MediaComponent component;
    EXPECT_FALSE(component.LoadAVLib(QStringLiteral("/nonexistent/LibAV")));
    EXPECT_NE(component.LastErrMsg().indexOf("/nonexistent/LibAV/libquorrel-media.so"), -1);
    // Uses the component that has just failed, so a failure must not be remembered.
    EXPECT_TRUE(component.LoadAVLib(kLibAV)) << component.LastErrMsg().toStdString();
}

// Without the module the failures take different forms: LoadFile returns false and leaves a
// message, StreamCount throws, and IsVideoStream simply answers false.
TEST_F(ModuleLoading, DecoderWithoutModuleFailsWithMessage)
{
    MediaDecoder decoder;
    EXPECT_FALSE(decoder.LoadFile(QStringLiteral("/nonexistent.mp4")));
    EXPECT_FALSE(decoder.LastErrMsg().isEmpty());
    EXPECT_FALSE(decoder.FileLoaded());
    EXPECT_THROW(decoder.StreamCount(), std::exception);
    EXPECT_FALSE(decoder.IsVideoStream(0));
}

// The players' SDL is the system's, found through the dynamic loader; none
// lies beside the module.
TEST_F(ModuleLoading, SdlIsTheSystemsFoundThroughTheLoader)
{
    QString reason;
    const QString installed = InstalledSDLLibrary(&reason);
    ASSERT_FALSE(installed.isEmpty()) << reason.toStdString();
    EXPECT_TRUE(reason.isEmpty());
    EXPECT_TRUE(QFileInfo(installed).isAbsolute());
    EXPECT_FALSE(installed.startsWith(QStringLiteral(QM_TEST_BIN_DIR))) << installed.toStdString();
    QFile sdl(installed);
    ASSERT_TRUE(sdl.open(QIODevice::ReadOnly));
    // The mark at the start of an ELF file. The literal is split because E is a hex digit and
    // would otherwise be read as part of the \x7f escape.
    EXPECT_EQ(sdl.read(4), QByteArray("\x7f" "ELF"));
    EXPECT_FALSE(QFileInfo::exists(kLibAV + "/SDL.so"));

    // A stand-in that is missing is no library, with the reason.
    SetInstalledSDLLibraryForTests(QStringLiteral("/nonexistent/libSDL2-2.0.so.0"));
    EXPECT_TRUE(InstalledSDLLibrary(&reason).isEmpty());
    EXPECT_TRUE(reason.contains(QStringLiteral("/nonexistent/libSDL2-2.0.so.0"))) << reason.toStdString();
    SetInstalledSDLLibraryForTests(QString());
    EXPECT_EQ(InstalledSDLLibrary(), installed);
}

} // namespace
