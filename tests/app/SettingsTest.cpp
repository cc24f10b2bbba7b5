// Settings between runs: what is written and read back, what is written only
// sometimes, and values of the wrong type.

#include "AppFixture.h"
#include "app/OutputPanel.h"

#include "platform/Common.h"
#include "app/Settings.h"
#include "app/Application.h"

#include <QTimer>
#include <csignal>

#include "convert/ProgressWindow.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include "tests/support/NamedChild.h"

namespace {

// Checks what the program keeps between runs and how the store below it treats types, damage and
// file permissions. The window tests prepare values through WriteValues or through the window and
// the shared model, save, restart, and compare the new window, the model and the stored values.
// The RegistryTest cases use the store alone: each points it at a temporary file before opening a
// key and clears that setting at the end. The signal tests raise real signals inside a running
// event loop and afterwards give the signals back their default action.
Format SampleFormat(const QString& title)
{
    Format f;
    f.title = title;
    f.videoCodecName = QStringLiteral("libx264");
    // RoundTripOfEveryValue compares these numbers as text, 768000 as "768000", so a change here
    // needs the same change there.
    f.videoBitRate = 768000;
    f.frameRate = 25;
    f.width = 640;
    f.height = 360;
    f.audioCodecName = QStringLiteral("aac");
    f.audioBitRate = 128000;
    f.sampleRate = 44100;
    f.channel = 2;
    return f;
}

} // namespace

class SettingsTest : public AppTest {
protected:
    // Opens the program's key, creating it if needed, and hands it to the callback. Call it before
    // Start or Restart, because the window reads its settings while it is created. If the key
    // cannot be opened, the callback is not run and the assertion leaves only this helper, not the
    // test that called it.
    void WriteValues(const std::function<void(Registry&)>& write)
    {
        Registry reg;
        ASSERT_TRUE(reg.OpenKey(kRegistryKeyPath, true));
        write(reg);
        reg.CloseKey();
    }
};

TEST_F(SettingsTest, RoundTripOfEveryValue)
{
    MainWindow& form = Start();
    const QString picked = m_tmp.filePath(QStringLiteral("picked"));
    // The folder has to exist, since a remembered dialog folder that is gone comes back empty.
    QDir().mkpath(picked);
    form.outputPanel()->edDestinationFolder()->setText(QStringLiteral("/out put/folder"));
    // Two files from different folders: the folder of the first is the one remembered, so "picked"
    // is expected after the restart and "/elsewhere" is not.
    form.fileAdding()->openDialog().files = {picked + QStringLiteral("/a.mp4"), QStringLiteral("/elsewhere/b.mp4")};
    m_model->snapshotFolder = QStringLiteral("/shots");
    // Both numbers lie outside the catalogue of one profile set below, yet they come back
    // unchanged: they are stored as they stand.
    Choices().recentProfile = 3;
    Choices().recentFormat = 7;
    Profiles() = {Profile{QStringLiteral("P"), QStringLiteral("1"), QStringLiteral("icon"),
                          {SampleFormat(QStringLiteral("A")), SampleFormat(QStringLiteral("B"))}}};
    Choices().lastEditedProfile = 0;
    Choices().lastEditedFormat = 1;
    // Only the second format gets this width. Finding "320" among the saved values, and not 640,
    // proves that they were taken from the edited format.
    Profiles()[0].formats[1].width = 320;
    // If the box were already ticked, finding it ticked after the restart would prove nothing.
    ASSERT_FALSE(qmtest::Named<QCheckBox>(form.progressWindow(), "cbLowPriority")->isChecked());
    qmtest::Named<QCheckBox>(form.progressWindow(), "cbLowPriority")->setChecked(true);
    SaveSettings(*m_model, &form);

    MainWindow& again = Restart();
    EXPECT_TRUE(qmtest::Named<QCheckBox>(again.progressWindow(), "cbLowPriority")->isChecked());
    EXPECT_EQ(again.outputPanel()->edDestinationFolder()->text(), QStringLiteral("/out put/folder"));
    EXPECT_EQ(again.fileAdding()->openDialog().initialDir, picked);
    EXPECT_EQ(m_model->snapshotFolder, QStringLiteral("/shots"));
    EXPECT_EQ(Choices().recentProfile, 3);
    EXPECT_EQ(Choices().recentFormat, 7);
    EXPECT_EQ(Choices().lastEditedProfile, 0);
    EXPECT_EQ(Choices().lastEditedFormat, 1);
    // The values come back as a list of text in a fixed order: video codec, bit rate, frame rate,
    // width, height, then audio codec, bit rate, sample rate and channels.
    EXPECT_EQ(Choices().savedFormatSettings,
              (QStringList{QStringLiteral("libx264"), QStringLiteral("768000"), QStringLiteral("25"),
                           QStringLiteral("320"), QStringLiteral("360"), QStringLiteral("aac"),
                           QStringLiteral("128000"), QStringLiteral("44100"), QStringLiteral("2")}));
    EXPECT_EQ(m_model->settingsKeyPath, QStringLiteral("Software\\Tarnwell\\Tarnwell Quorrel"));
}

TEST_F(SettingsTest, DialogFolderIsWrittenOnlyAfterTheDialogReturnedFiles)
{
    const QString earlier = m_tmp.filePath(QStringLiteral("earlier"));
    QDir().mkpath(earlier);
    WriteValues([&](Registry& r) { r.WriteString(QStringLiteral("OpenVideoDialogPath"), earlier); });
    MainWindow& form = Start();
    EXPECT_EQ(form.fileAdding()->openDialog().initialDir, earlier);
    // The dialog has returned no files, so saving must leave the stored folder alone. Had it
    // written an empty one, the next start would show that.
    SaveSettings(*m_model, &form); // no file added in this run
    MainWindow& again = Restart();
    EXPECT_EQ(again.fileAdding()->openDialog().initialDir, earlier);
}

TEST_F(SettingsTest, RememberedDialogFolderThatWasDeletedGivesAnEmptyStartFolder)
{
    WriteValues([&](Registry& r) {
        // The path is stored but the folder is never made, which looks the same to the program as
        // one deleted since the last run.
        r.WriteString(QStringLiteral("OpenVideoDialogPath"), m_tmp.filePath(QStringLiteral("gone")));
    });
    MainWindow& form = Start();
    EXPECT_TRUE(form.fileAdding()->openDialog().initialDir.isEmpty());
}

TEST_F(SettingsTest, FormatValuesAreWrittenOnlyForAnEditedFormat)
{
    MainWindow& form = Start();
    SaveSettings(*m_model, &form);
    Registry reg;
    ASSERT_TRUE(reg.OpenKey(kRegistryKeyPath, false));
    // These four are written by every save, even when the user has changed nothing.
    for (const char* name : {"OutputPath", "ScreenShotsPath", "recentformatind", "recentprofileind"})
        EXPECT_TRUE(reg.ValueExists(QString::fromLatin1(name))) << name;
    // These depend on something having happened: a file dialog that returned files, or a format
    // that was edited.
    for (const char* name : {"OpenVideoDialogPath", "lasteditedformatind", "lasteditedprofileind", "videocodecname",
                             "channels"})
        EXPECT_FALSE(reg.ValueExists(QString::fromLatin1(name))) << name;
}

TEST_F(SettingsTest, EditedIndicesOutsideTheCatalogueWriteBothIndicesThenReport)
{
    MainWindow& form = Start();
    Choices().lastEditedProfile = 2;
    Choices().lastEditedFormat = 5; // no such profile: the catalogue is empty
    SaveSettings(*m_model, &form);
    Registry reg;
    ASSERT_TRUE(reg.OpenKey(kRegistryKeyPath, false));
    // The two indices are written before the format is looked up, so they are in the store
    // although the lookup fails. The format values that would follow are missing.
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("lasteditedformatind")), 5);
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("lasteditedprofileind")), 2);
    EXPECT_FALSE(reg.ValueExists(QStringLiteral("videocodecname")));
    EXPECT_TRUE(reg.ValueExists(QStringLiteral("recentprofileind")));
    // Reported through the error window (or its stand-in message).
    bool reported = m_fake->modalTitles.contains(QStringLiteral("Error!"));
    for (const MessageRequest& m : m_fake->messages)
        reported = reported || m.text.contains(QStringLiteral("Error writing data to Registry"));
    EXPECT_TRUE(reported);
}

TEST_F(SettingsTest, TextWhereAnIntegerBelongsEndsTheCreationStep)
{
    // Every value read after the damaged one, each set to what the program would not write.
    const QList<QPair<QString, int>> laterIntegers{{QStringLiteral("recentprofileind"), 4},
                                                   {QStringLiteral("lasteditedformatind"), 2},
                                                   {QStringLiteral("lasteditedprofileind"), 1},
                                                   {QStringLiteral("filesatonce"), 3},
                                                   {QStringLiteral("lowpriority"), 1}};
    const QList<QPair<QString, QString>> laterTexts{{QStringLiteral("recentformattitle"), QStringLiteral("Kept")},
                                                    {QStringLiteral("videobitrate"), QStringLiteral("123")},
                                                    {QStringLiteral("gridcolumnwidths"), QStringLiteral("1,2")}};
    WriteValues([&](Registry& r) {
        r.WriteString(QStringLiteral("OutputPath"), QStringLiteral("/read/before"));
        // The digits are stored as text. The type counts, not the look, so reading this as an
        // integer fails.
        r.WriteString(QStringLiteral("recentformatind"), QStringLiteral("3"));
        for (const auto& [name, value] : laterIntegers)
            r.WriteInteger(name, value);
        for (const auto& [name, value] : laterTexts)
            r.WriteString(name, value);
    });
    MainWindow& form = Start();
    EXPECT_TRUE(form.creationFailed());
    // An assertion and not an expectation, because taking the first element of an empty list is
    // not allowed.
    ASSERT_EQ(ErrorBoxes().size(), 1);
    EXPECT_TRUE(ErrorBoxes().first().contains(QStringLiteral("recentformatind")));
    // Values before the bad one were taken, the ones after it were not.
    EXPECT_EQ(form.outputPanel()->edDestinationFolder()->text(), QStringLiteral("/read/before"));
    // The store holds 4 for this value, so 0 shows that it was not read.
    EXPECT_EQ(Choices().recentProfile, 0);
    // The window still works and closing still saves, repairing the value.
    form.close();
    Registry reg;
    ASSERT_TRUE(reg.OpenKey(kRegistryKeyPath, false));
    // Reading succeeds only if the text was replaced by a real integer; the text "3" would throw.
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("recentformatind")), 0);
    // Values after the damaged one were never read, so none is written over.
    for (const auto& [name, value] : laterIntegers)
        EXPECT_EQ(reg.ReadInteger(name), value) << name.toStdString();
    for (const auto& [name, value] : laterTexts)
        EXPECT_EQ(reg.ReadString(name), value) << name.toStdString();
}

TEST_F(SettingsTest, IntegerWhereTextBelongsIsRefusedToo)
{
    // The opposite mix-up: a number where a path belongs fails the creation step in the same way
    // and gives one error box.
    WriteValues([](Registry& r) { r.WriteInteger(QStringLiteral("ScreenShotsPath"), 12); });
    MainWindow& form = Start();
    EXPECT_TRUE(form.creationFailed());
    EXPECT_EQ(ErrorBoxes().size(), 1);
}

TEST_F(SettingsTest, OutputNamePatternIsRememberedAndADamagedOneNamesAsBefore)
{
    MainWindow& form = Start();
    EXPECT_EQ(form.outputPanel()->edOutputNames()->text(), QStringLiteral("{name}"));
    form.outputPanel()->edOutputNames()->setText(QStringLiteral("{n} {name} {width}x{height}"));
    SaveSettings(*m_model, &form);
    EXPECT_EQ(Restart().outputPanel()->edOutputNames()->text(), QStringLiteral("{n} {name} {width}x{height}"));
    // A pattern left refused at closing keeps the one remembered.
    Main().outputPanel()->edOutputNames()->setText(QStringLiteral("{n"));
    // The field holds an unclosed brace at this moment. The save must pass over it, and the
    // restart below shows the earlier pattern again.
    SaveSettings(*m_model, &Main());
    EXPECT_EQ(Restart().outputPanel()->edOutputNames()->text(), QStringLiteral("{n} {name} {width}x{height}"));

    // Three kinds of damage: an unknown placeholder, an empty text and a value of the wrong type.
    // Unlike a damaged ScreenShotsPath, none of them may fail the start; the name pattern just
    // returns to "{name}".
    const std::function<void(Registry&)> damaged[] = {
        [](Registry& r) { r.WriteString(QStringLiteral("outputnamepattern"), QStringLiteral("{name}{size}")); },
        [](Registry& r) { r.WriteString(QStringLiteral("outputnamepattern"), QString()); },
        [](Registry& r) { r.WriteInteger(QStringLiteral("outputnamepattern"), 7); },
    };
    for (const auto& write : damaged) {
        WriteValues(write);
        MainWindow& again = Restart();
        EXPECT_FALSE(again.creationFailed());
        EXPECT_EQ(again.outputPanel()->edOutputNames()->text(), QStringLiteral("{name}"));
        // isVisibleTo tells whether the label would appear once its window is shown. isVisible
        // would be false for any label in a window that is not on screen.
        EXPECT_FALSE(again.outputPanel()->lblOutputNamesProblem()->isVisibleTo(&again));
    }
}

TEST(RegistryTest, ValuesKeepTheirType)
{
    QTemporaryDir tmp;
    Registry::SetStoreFile(tmp.filePath(QStringLiteral("store.ini")));
    {
        // The block ends the first Registry object, so the values read below come from a fresh
        // one.
        Registry reg;
        // Opening without permission to create must fail here and succeed after the writes, so
        // this check has to stay ahead of them.
        EXPECT_FALSE(reg.OpenKey(QStringLiteral("Software\\A"), false)); // nothing stored yet
        ASSERT_TRUE(reg.OpenKey(QStringLiteral("Software\\A"), true));
        // The smallest 32-bit integer. It is written as a subtraction because 2147483648 does not
        // fit an int, so the plain negative literal would have a wider type.
        reg.WriteInteger(QStringLiteral("n"), -2147483647 - 1);
        // This text and the next begin like marks of a stored type. They must come back letter for
        // letter and as text, not be taken for the mark itself.
        reg.WriteString(QStringLiteral("looks like a number"), QStringLiteral("dword:5"));
        reg.WriteString(QStringLiteral("marked"), QStringLiteral("text:x"));
        // Commas, semicolons and quotes can have a meaning of their own in an INI file, so they
        // have to survive the writing and the reading.
        reg.WriteString(QStringLiteral("plain"), QStringLiteral("C:, with comma; and \"quotes\""));
        reg.WriteString(QStringLiteral("empty"), QString());
        reg.CloseKey();
    }
    Registry reg;
    EXPECT_FALSE(reg.OpenKey(QStringLiteral("Software\\B"), false)); // another key
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("Software\\A"), false));
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("n")), -2147483647 - 1);
    EXPECT_EQ(reg.ReadString(QStringLiteral("looks like a number")), QStringLiteral("dword:5"));
    EXPECT_EQ(reg.ReadString(QStringLiteral("marked")), QStringLiteral("text:x"));
    EXPECT_EQ(reg.ReadString(QStringLiteral("plain")), QStringLiteral("C:, with comma; and \"quotes\""));
    // Qt treats a null and an empty string as equal, so this does not tell which of the two comes
    // back.
    EXPECT_EQ(reg.ReadString(QStringLiteral("empty")), QString());
    // The wrong type is refused in both directions, and a missing value throws as well instead of
    // giving 0.
    EXPECT_THROW(reg.ReadInteger(QStringLiteral("looks like a number")), QmError);
    EXPECT_THROW(reg.ReadString(QStringLiteral("n")), QmError);
    EXPECT_THROW(reg.ReadInteger(QStringLiteral("missing")), QmError);
    reg.CloseKey();
    Registry::SetStoreFile(QString());
}

TEST(RegistryTest, HandEditedFileWithJunkIsTheWrongType)
{
    QTemporaryDir tmp;
    const QString file = tmp.filePath(QStringLiteral("store.ini"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // In the file the names read A\n, A\list and A\num below [Software]. Opening Software\A then
    // finds them as n, list and num.
    f.write("[Software]\nA\\n=dword:12abc\nA\\list=a, b\nA\\num=7\n");
    // Closing writes out what is still buffered, so the store finds the complete file.
    f.close();
    Registry::SetStoreFile(file);
    Registry reg;
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("Software\\A"), false));
    // The digits at the start must not be taken as 12; the letters after them spoil the whole
    // value.
    EXPECT_THROW(reg.ReadInteger(QStringLiteral("n")), QmError);
    // Without quotes the comma makes this a list, which is not a text.
    EXPECT_THROW(reg.ReadString(QStringLiteral("list")), QmError);
    EXPECT_THROW(reg.ReadInteger(QStringLiteral("num")), QmError); // a bare number is text
    EXPECT_EQ(reg.ReadString(QStringLiteral("num")), QStringLiteral("7"));
    Registry::SetStoreFile(QString());
}

TEST(RegistryTest, UnwritableStoreWritesNothingAndSaysSo)
{
    QTemporaryDir tmp;
    QFile blocker(tmp.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The store's folder would have to be made inside a file.
    Registry::SetStoreFile(tmp.filePath(QStringLiteral("blocker/sub/store.ini")));
    Registry reg;
    // The failure is reported on opening, before a caller has tried to write a value.
    EXPECT_FALSE(reg.OpenKey(QStringLiteral("Software\\A"), true));
    Registry::SetStoreFile(QString());
}

TEST(RegistryTest, TheStoreIsReadableByItsOwnerOnly)
{
    // It may hold the report mail password: 0600 when made, and again when a
    // laxer file is written.
    QTemporaryDir tmp;
    const QString file = tmp.filePath(QStringLiteral("store.ini"));
    Registry::SetStoreFile(file);
    // For a file of the user running the test, Qt reports the owner flags and the user flags
    // together, so an exact comparison needs both pairs.
    const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
    // The first round makes the file. It is then opened up to 0644 at the end of the loop, and the
    // second round must bring it back to 0600.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "new file" : "file made readable by others");
        Registry reg;
        ASSERT_TRUE(reg.OpenKey(QStringLiteral("Software\\A"), true));
        reg.WriteString(QStringLiteral("SmtpPassword"), QStringLiteral("secret"));
        reg.CloseKey();
        // Checked after the key is closed, when the values have been written.
        EXPECT_EQ(QFile(file).permissions(), ownerOnly);
        ASSERT_TRUE(QFile(file).setPermissions(ownerOnly | QFile::ReadGroup | QFile::ReadOther));
    }
    Registry::SetStoreFile(QString());
}

TEST(TerminationSignals, StopRunsThenTheEventLoopEndsWith128PlusTheSignal)
{
    // With the usual numbers, SIGHUP is 1 and gives 129, and SIGTERM is 15 and gives 143.
    for (int sig : {SIGHUP, SIGTERM}) {
        SCOPED_TRACE(sig);
        int stops = 0;
        // Registered again in each round because the counter is local to the loop body, and the
        // callback holds a reference to it.
        QuitOnTerminationSignals([&stops] { ++stops; });
        // The timer fires only once the event loop runs, so the signal arrives inside exec() and
        // not before it.
        QTimer::singleShot(0, [sig] { ::raise(sig); });
        const int code = QCoreApplication::exec();
        EXPECT_EQ(code, 128 + sig);
        EXPECT_EQ(stops, 1);
    }
    // The test program itself ends on these signals as usual.
    for (int sig : {SIGTERM, SIGHUP, SIGINT})
        std::signal(sig, SIG_DFL);
}

TEST_F(SettingsTest, ATerminationSignalSavesTheSettingsAsClosingDoes)
{
    for (int sig : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(sig);
        MainWindow& form = Restart();
        // The signal number is part of the path, such as "/chosen/before/15". A value left by the
        // round before can therefore not pass for this one.
        const QString folder = QStringLiteral("/chosen/before/%1").arg(sig);
        form.outputPanel()->edDestinationFolder()->setText(folder);
        // The window has to be on screen first, or finding it hidden afterwards would say nothing.
        form.show();
        // The callback refers to this round's window, so it must be set again after each restart.
        QuitOnTerminationSignals([&form] { form.endOnSignal(); });
        QTimer::singleShot(0, [sig] { ::raise(sig); });
        EXPECT_EQ(QCoreApplication::exec(), 128 + sig);
        EXPECT_FALSE(form.isVisible());
        Registry reg;
        ASSERT_TRUE(reg.OpenKey(kRegistryKeyPath, false));
        // The test itself never saves, so the folder can only have reached the store through the
        // handling of the signal.
        EXPECT_EQ(reg.ReadString(QStringLiteral("OutputPath")), folder);
    }
    // The callbacks refer to variables that are gone after the loop, so a later signal must not
    // reach them.
    for (int sig : {SIGTERM, SIGHUP, SIGINT})
        std::signal(sig, SIG_DFL);
}
