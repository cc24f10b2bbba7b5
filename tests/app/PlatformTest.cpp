// The platform layer: special folders, shell, shut-down fake, dialogs provider.

#include "platform/Dialogs.h"
#include "platform/Folders.h"
#include "platform/Mouse.h"
#include "platform/Shell.h"
#include "platform/Shutdown.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

TEST(SpecialFolderTest, CreatedWhenMissingEmptyWhenImpossible)
{
    QTemporaryDir tmp;
    SetSpecialFolderOverride(CSIDL_PERSONAL, tmp.filePath(QStringLiteral("deep/Documents")));
    EXPECT_EQ(GetSpecialFolder(CSIDL_PERSONAL), tmp.filePath(QStringLiteral("deep/Documents")));
    EXPECT_TRUE(QDir(tmp.filePath(QStringLiteral("deep/Documents"))).exists());
    QFile file(tmp.filePath(QStringLiteral("file")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    SetSpecialFolderOverride(CSIDL_MYVIDEO, tmp.filePath(QStringLiteral("file/Videos")));
    EXPECT_TRUE(GetSpecialFolder(CSIDL_MYVIDEO).isEmpty());
    EXPECT_TRUE(GetSpecialFolder(12345).isEmpty());
    SetSpecialFolderOverride(CSIDL_PERSONAL, QString());
    SetSpecialFolderOverride(CSIDL_MYVIDEO, QString());
}

TEST(ShellTest, OnlyExistingFoldersAreOpened)
{
    QTemporaryDir tmp;
    QList<QUrl> opened;
    SetShellOpenHandler([&](const QUrl& u) {
        opened << u;
        return true;
    });
    EXPECT_TRUE(ShellOpenFolder(tmp.path()));
    EXPECT_FALSE(ShellOpenFolder(tmp.filePath(QStringLiteral("missing"))));
    EXPECT_FALSE(ShellOpenFolder(QStringLiteral("https://example.org")));
    EXPECT_FALSE(ShellOpenFolder(QStringLiteral("  ")));
    EXPECT_TRUE(ShellOpenUrl(QUrl(QStringLiteral("https://example.org/guide"))));
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(tmp.path()));
    SetShellOpenHandler({});
}

TEST(ShutdownTest, FakeCountsRequestsAndAnswersAsTold)
{
    FakeShutdown fake;
    SetShutdown(&fake);
    QString error;
    EXPECT_TRUE(Shutdown().PowerOff(&error));
    fake.Answer = false;
    EXPECT_FALSE(Shutdown().PowerOff(&error));
    EXPECT_EQ(error, QStringLiteral("refused"));
    EXPECT_EQ(fake.Requests, 2);
    SetShutdown(nullptr);
    EXPECT_NE(&Shutdown(), static_cast<IShutdown*>(&fake));
    EXPECT_FALSE(SystemVersionText().startsWith(QStringLiteral("Windows NT")));
}

TEST(DialogsTest, FakeAnswersInOrderAndRecords)
{
    ScopedFakeDialogs fake;
    fake->MessageAnswers << QMessageBox::No;
    EXPECT_EQ(ShowMessage(nullptr, QMessageBox::Question, QStringLiteral("Sure?"),
                          QMessageBox::Yes | QMessageBox::No),
              QMessageBox::No);
    // Without a queued answer the first button answers.
    EXPECT_EQ(ShowMessage(nullptr, QMessageBox::Question, QStringLiteral("Again?"),
                          QMessageBox::Yes | QMessageBox::No),
              QMessageBox::Yes);
    ASSERT_EQ(fake->Messages.size(), 2);
    EXPECT_EQ(fake->Messages[0].Text, QStringLiteral("Sure?"));

    EXPECT_TRUE(SelectFolderDialog(nullptr, QStringLiteral("Select folder"), QStringLiteral("/tmp")).isEmpty());
    fake->FileAnswers << QStringList{QStringLiteral("/chosen")};
    EXPECT_EQ(SelectFolderDialog(nullptr, QStringLiteral("Select folder"), QStringLiteral("/tmp")),
              QStringLiteral("/chosen"));
    EXPECT_EQ(fake->FileRequests[1].Kind, FileDialogRequest::SelectFolder);

    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("About"));
    EXPECT_EQ(Dialogs().ExecModal(&dialog), QDialog::Rejected);
    fake->OnModal = [](QDialog*) { return int(QDialog::Accepted); };
    EXPECT_EQ(Dialogs().ExecModal(&dialog), QDialog::Accepted);
    EXPECT_EQ(fake->ModalTitles, (QStringList{QStringLiteral("About"), QStringLiteral("About")}));
}

TEST(DialogsTest, PipeFilterBecomesNameFilters)
{
    EXPECT_EQ(PipeFilterToNameFilters(QStringLiteral("Video|*.avi; *.mp4;|Audio|*.mp3")),
              (QStringList{QStringLiteral("Video (*.avi *.mp4)"), QStringLiteral("Audio (*.mp3)")}));
    EXPECT_TRUE(PipeFilterToNameFilters(QString()).isEmpty());
}

TEST(MouseTest, FixedAnswerForTests)
{
    SetPrimaryMouseButtonForTesting(true);
    EXPECT_TRUE(IsPrimaryMouseButtonDown());
    SetPrimaryMouseButtonForTesting(std::nullopt);
    EXPECT_FALSE(IsPrimaryMouseButtonDown());
}
