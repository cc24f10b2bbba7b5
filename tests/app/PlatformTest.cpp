// The platform layer: special folders, shell, shut-down fake, dialogs provider.

#include "platform/Dialogs.h"
#include "platform/Folders.h"
#include "platform/Mouse.h"
#include "platform/Notifier.h"
#include "platform/Shell.h"
#include "platform/Shutdown.h"

#include <gtest/gtest.h>

#include <QDBusMessage>
#include <QDialog>
#include <QGuiApplication>
#include <QDir>
#include <QFile>
#include <QCoreApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

// Exercises the platform layer through its public functions while the desktop behind them is
// replaced by overrides, handlers and fakes. A test installs its replacement, makes the calls, and
// then looks at the results and at what the replacement recorded. Replacements set through a plain
// setter outlive the test unless they are taken back, and several refer to local variables, so
// they are removed before the test ends. The notifier test also runs the real notifier, in a
// second copy of this program on a private session bus.
TEST(SpecialFolderTest, CreatedWhenMissingEmptyWhenImpossible)
{
    QTemporaryDir tmp;
    // Neither "deep" nor "Documents" exists yet, so the lookup has to make both levels.
    SetSpecialFolderOverride(CSIDL_PERSONAL, tmp.filePath(QStringLiteral("deep/Documents")));
    EXPECT_EQ(GetSpecialFolder(CSIDL_PERSONAL), tmp.filePath(QStringLiteral("deep/Documents")));
    EXPECT_TRUE(QDir(tmp.filePath(QStringLiteral("deep/Documents"))).exists());
    // A plain file stands where a parent folder is needed. The folder cannot be made, and the
    // lookup must answer with an empty string instead of a path nobody can use.
    QFile file(tmp.filePath(QStringLiteral("file")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    SetSpecialFolderOverride(CSIDL_MYVIDEO, tmp.filePath(QStringLiteral("file/Videos")));
    EXPECT_TRUE(GetSpecialFolder(CSIDL_MYVIDEO).isEmpty());
    // An id that stands for no known folder also gives an empty string.
    EXPECT_TRUE(GetSpecialFolder(12345).isEmpty());
    SetSpecialFolderOverride(CSIDL_PERSONAL, QString());
    SetSpecialFolderOverride(CSIDL_MYVIDEO, QString());
}

TEST(ShellTest, OnlyExistingFoldersAreOpened)
{
    QTemporaryDir tmp;
    QList<QUrl> opened;
    // The handler records the address and reports success, so no file manager or browser starts.
    // It holds a reference to the local list and has to be removed before the list goes away.
    SetShellOpenHandler([&](const QUrl& u) {
        opened << u;
        return true;
    });
    EXPECT_TRUE(ShellOpenFolder(tmp.path()));
    EXPECT_FALSE(ShellOpenFolder(tmp.filePath(QStringLiteral("missing"))));
    // A web address is no existing folder, so the folder function refuses it; the same host is
    // accepted below through ShellOpenUrl.
    EXPECT_FALSE(ShellOpenFolder(QStringLiteral("https://example.org")));
    EXPECT_FALSE(ShellOpenFolder(QStringLiteral("  ")));
    EXPECT_TRUE(ShellOpenUrl(QUrl(QStringLiteral("https://example.org/guide"))));
    // Five calls were made but only two reached the handler: the existing folder and the web page.
    // The three refusals happened before it was asked.
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(tmp.path()));
    SetShellOpenHandler({});
}

TEST(NotifierTest, WithoutANotificationServiceNothingWaitsOrBreaks)
{
    // The variable marks the inner run. Without it the copy started below would start another copy
    // of itself, and so on.
    if (qEnvironmentVariable("QM_PRIVATE_SESSION_BUS") != QLatin1String("1")) {
        // The machine's own bus may run a notification service: this case runs
        // again on a private bus that has none.
        const QString runner = QStandardPaths::findExecutable(QStringLiteral("dbus-run-session"));
        if (runner.isEmpty())
            GTEST_SKIP() << "dbus-run-session is not installed, so there is no private session bus without a "
                            "notification service to try the real notifier on";
        QProcess inner;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QM_PRIVATE_SESSION_BUS"), QStringLiteral("1"));
        inner.setProcessEnvironment(env);
        // Both output channels are joined so that a failure message shows everything the inner run
        // printed.
        inner.setProcessChannelMode(QProcess::MergedChannels);
        // The filter keeps the inner run to this suite, and the check for "1 test" below relies on
        // the suite having exactly one. A second NotifierTest case would need that text changed.
        inner.start(runner, {QStringLiteral("--"), QCoreApplication::applicationFilePath(),
                             QStringLiteral("--gtest_filter=NotifierTest.*")});
        // False here means the run took longer than two minutes or never started.
        ASSERT_TRUE(inner.waitForFinished(120000));
        const QString output = QString::fromLocal8Bit(inner.readAll());
        EXPECT_EQ(inner.exitCode(), 0) << output.toStdString();
        // The exit code is not enough: a run that skips its test or matches none also ends with 0.
        EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
        return;
    }
    DesktopNotifier notifier;
    // The spy is connected before the call so that the answer cannot be missed.
    QSignalSpy answered(&notifier, &DesktopNotifier::answered);
    QTemporaryDir folder;
    notifier.Notify(QStringLiteral("Conversion finished"), QStringLiteral("1 file converted."), folder.path());
    // Notify returned before the bus answered: the answer comes later, through the event loop.
    EXPECT_EQ(answered.count(), 0);
    // wait() runs the event loop and returns as soon as the signal comes. Ten times the call
    // timeout is only the upper limit, for a slow machine.
    ASSERT_TRUE(answered.wait(DesktopNotifier::kCallTimeoutMs * 10));
    EXPECT_FALSE(answered.at(0).at(0).toBool());
    // The fake stands in for the real one and records what it is asked.
    FakeNotifier fake;
    SetNotifier(&fake);
    Notifier().Notify(QStringLiteral("s"), QStringLiteral("b"), folder.path());
    // A null pointer brings the real notifier back. This has to happen while the fake still
    // exists; the last check compares addresses to prove it.
    SetNotifier(nullptr);
    ASSERT_EQ(fake.calls.size(), 1);
    EXPECT_EQ(fake.calls[0].body, QStringLiteral("b"));
    EXPECT_NE(&Notifier(), static_cast<INotifier*>(&fake));
}

TEST(NotificationCallTest, CarriesTheProgramsIconAndDesktopEntry)
{
    // The desktop file name belongs to the whole application, so it is kept here and put back
    // after the loop.
    const QString before = QGuiApplication::desktopFileName();
    struct Case {
        const char* entry;
        const char* folder;
        QStringList actions;
    };
    // The first case names a folder and so expects an action, given as a key followed by its
    // label. The others have no folder and expect an empty list.
    const Case cases[] = {
        {"tarnwell-quorrel", "/tmp/out", {QStringLiteral("open-folder"), QStringLiteral("Open output folder")}},
        {"ambervane-bundle", "", {}},
        {"", "", {}}, // no desktop entry known: neither icon nor hint
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        QGuiApplication::setDesktopFileName(QString::fromLatin1(c.entry));
        const QDBusMessage call =
            NotificationCall(QStringLiteral("Conversion finished"), QStringLiteral("1 file converted."),
                             QString::fromLatin1(c.folder));
        EXPECT_EQ(call.member(), QStringLiteral("Notify"));
        const QList<QVariant> args = call.arguments();
        // The fixed positions read below are only valid with all eight arguments, so a wrong count
        // ends the test here.
        ASSERT_EQ(args.size(), 8);
        EXPECT_EQ(args[2].toString(), QString::fromLatin1(c.entry)); // app_icon
        EXPECT_EQ(args[3].toString(), QStringLiteral("Conversion finished"));
        EXPECT_EQ(args[5].toStringList(), c.actions);
        const QVariantMap hints = args[6].toMap();
        EXPECT_EQ(hints.value(QStringLiteral("desktop-entry")).toString(), QString::fromLatin1(c.entry));
        // A missing hint also reads as an empty string, so the comparison above passes for the
        // empty entry either way. This check tells a missing hint from an empty one.
        EXPECT_EQ(hints.contains(QStringLiteral("desktop-entry")), *c.entry != '\0');
    }
    QGuiApplication::setDesktopFileName(before);
}

TEST(ShutdownTest, FakeCountsRequestsAndAnswersAsTold)
{
    FakeShutdown fake;
    SetShutdown(&fake);
    QString error;
    EXPECT_TRUE(Shutdown().PowerOff(&error));
    // The fake agrees until told otherwise. From here on it refuses and fills in the error text,
    // and the refused request still counts, which makes two.
    fake.answer = false;
    EXPECT_FALSE(Shutdown().PowerOff(&error));
    EXPECT_EQ(error, QStringLiteral("refused"));
    EXPECT_EQ(fake.requests, 2);
    SetShutdown(nullptr);
    EXPECT_NE(&Shutdown(), static_cast<IShutdown*>(&fake));
    EXPECT_FALSE(SystemVersionText().startsWith(QStringLiteral("Windows NT")));
}

TEST(DialogsTest, FakeAnswersInOrderAndRecords)
{
    ScopedFakeDialogs fake;
    // One answer is queued for two questions: the first uses it up, and the second falls back to
    // Yes.
    fake->messageAnswers << QMessageBox::No;
    EXPECT_EQ(ShowMessage(nullptr, QMessageBox::Question, QStringLiteral("Sure?"),
                          QMessageBox::Yes | QMessageBox::No),
              QMessageBox::No);
    // Without a queued answer the first button answers.
    EXPECT_EQ(ShowMessage(nullptr, QMessageBox::Question, QStringLiteral("Again?"),
                          QMessageBox::Yes | QMessageBox::No),
              QMessageBox::Yes);
    ASSERT_EQ(fake->messages.size(), 2);
    EXPECT_EQ(fake->messages[0].text, QStringLiteral("Sure?"));

    // Without a queued answer the folder dialog acts as if cancelled. The request is recorded all
    // the same, which is why the next one is found at index 1.
    EXPECT_TRUE(SelectFolderDialog(nullptr, QStringLiteral("Select folder"), QStringLiteral("/tmp")).isEmpty());
    fake->fileAnswers << QStringList{QStringLiteral("/chosen")};
    EXPECT_EQ(SelectFolderDialog(nullptr, QStringLiteral("Select folder"), QStringLiteral("/tmp")),
              QStringLiteral("/chosen"));
    EXPECT_EQ(fake->fileRequests[1].kind, FileDialogRequest::SelectFolder);

    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("About"));
    EXPECT_EQ(Dialogs().ExecModal(&dialog), QDialog::Rejected);
    // Until this is set a modal dialog is answered with Rejected. Both runs of the same dialog are
    // recorded, so its title appears twice.
    fake->onModal = [](QDialog*) { return int(QDialog::Accepted); };
    EXPECT_EQ(Dialogs().ExecModal(&dialog), QDialog::Accepted);
    EXPECT_EQ(fake->modalTitles, (QStringList{QStringLiteral("About"), QStringLiteral("About")}));
}

TEST(DialogsTest, PipeFilterBecomesNameFilters)
{
    // Names and patterns alternate between the pipes. In "*.avi; *.mp4;" the semicolons separate
    // patterns, and the trailing one must not leave an empty pattern behind.
    EXPECT_EQ(PipeFilterToNameFilters(QStringLiteral("Video|*.avi; *.mp4;|Audio|*.mp3")),
              (QStringList{QStringLiteral("Video (*.avi *.mp4)"), QStringLiteral("Audio (*.mp3)")}));
    EXPECT_TRUE(PipeFilterToNameFilters(QString()).isEmpty());
}

TEST(MouseTest, FixedAnswerForTests)
{
    SetPrimaryMouseButtonForTesting(true);
    EXPECT_TRUE(IsPrimaryMouseButtonDown());
    // An empty optional ends the fixed answer, so the next call asks for the real state, and no
    // button is held during a test run.
    SetPrimaryMouseButtonForTesting(std::nullopt);
    EXPECT_FALSE(IsPrimaryMouseButtonDown());
}
