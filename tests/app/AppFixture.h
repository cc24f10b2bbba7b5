#pragma once
// A converter started in a private world: its own settings file, documents,
// videos and home folders under a temporary folder, and dialogs that answer
// themselves. The program folder is build/bin with the shipped data; tests of
// missing data switch to UseEmptyProgramFolder().

#include "app/AppWindows.h"
#include "app/MainWindow.h"
#include "app/ModuleState.h"
#include "platform/Dialogs.h"
#include "platform/Folders.h"
#include "platform/Registry.h"
#include "platform/Shell.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <QUrl>

class AppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Tmp.isValid());
        ResetModuleState();
        Registry::SetStoreFile(Tmp.filePath(QStringLiteral("config/Tarnwell Quorrel.ini")));
        Documents = Tmp.filePath(QStringLiteral("Documents"));
        SetSpecialFolderOverride(CSIDL_PERSONAL, Documents);
        SetSpecialFolderOverride(CSIDL_MYVIDEO, Tmp.filePath(QStringLiteral("Videos")));
        SetSpecialFolderOverride(CSIDL_PROFILE, Tmp.filePath(QStringLiteral("home")));
        ProgramFolder = qmtest::BinDir() + QLatin1Char('/');
        SetShellOpenHandler([this](const QUrl& url) {
            Opened << url;
            return true;
        });
        SetStartProgramHandler([this](const QString& program, const QStringList&) {
            Started << program;
            return true;
        });
    }

    void TearDown() override
    {
        DestroyAllWindows();
        ResetModuleState();
        for (int csidl : {CSIDL_PERSONAL, CSIDL_MYVIDEO, CSIDL_PROFILE})
            SetSpecialFolderOverride(csidl, QString());
        Registry::SetStoreFile(QString());
        SetShellOpenHandler({});
        SetStartProgramHandler({});
    }

    void UseEmptyProgramFolder()
    {
        QDir().mkpath(Tmp.filePath(QStringLiteral("program")));
        ProgramFolder = Tmp.filePath(QStringLiteral("program")) + QLatin1Char('/');
    }

    MainWindow& Start(const QStringList& arguments = {QStringLiteral("quorrel")})
    {
        CreateAllWindows(arguments);
        return *TheMainWindow;
    }

    // Critical message boxes shown so far (the standard error box among them).
    QStringList ErrorBoxes() const
    {
        QStringList texts;
        for (const MessageRequest& m : Fake.Fake.Messages)
            if (m.Icon == QMessageBox::Critical)
                texts << m.Text;
        return texts;
    }

    QString WorkFolderUnder(const QString& documents) const
    {
        return documents + QStringLiteral("/Tarnwell/Tarnwell Quorrel");
    }

    QTemporaryDir Tmp;
    ScopedFakeDialogs Fake;
    QString Documents;
    QList<QUrl> Opened;
    QStringList Started;
};
