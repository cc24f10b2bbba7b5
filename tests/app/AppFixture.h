#pragma once
// A converter started in a private world: its own settings file, documents,
// videos and home folders under a temporary folder, and dialogs that answer
// themselves. The program folder is build/bin with the shipped data; tests of
// missing data switch to UseEmptyProgramFolder().

#include "app/AppWindows.h"
#include "app/MainWindow.h"
#include "model/Workspace.h"
#include "platform/Dialogs.h"
#include "platform/Folders.h"
#include "platform/Registry.h"
#include "platform/Shell.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QTimer>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

// A 1 s 160x120 clip with picture and sound, made once under `name`.
inline QString SmallAvClip(const QString& name)
{
    return qmtest::Clip(name, {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=1", "-f", "lavfi", "-i",
                               "sine=frequency=440:sample_rate=44100:duration=1", "-c:v", "libx264", "-c:a", "aac",
                               "-shortest"});
}

// Runs the event loop until `done` holds; the limit only keeps a broken run from hanging.
template <typename F>
bool AwaitCondition(F done, int limitMs)
{
    QDeadlineTimer limit(limitMs);
    while (!done() && !limit.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// Waits until the window has dealt with every file it was given to add: the
// rows arrive after addFiles returns, as their probes finish.
inline void WaitForAdding(MainWindow& form)
{
    if (!form.fileAdding()->isAdding())
        return;
    QEventLoop loop;
    QObject::connect(form.fileAdding(), &FileAdding::finished, &loop, &QEventLoop::quit);
    // A hang fails the test instead of stopping the suite.
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_FALSE(form.fileAdding()->isAdding()) << "adding files did not end";
}

class AppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_tmp.isValid());
        Registry::SetStoreFile(m_tmp.filePath(QStringLiteral("config/Tarnwell Quorrel.ini")));
        m_documents = m_tmp.filePath(QStringLiteral("Documents"));
        SetSpecialFolderOverride(CSIDL_PERSONAL, m_documents);
        SetSpecialFolderOverride(CSIDL_MYVIDEO, m_tmp.filePath(QStringLiteral("Videos")));
        SetSpecialFolderOverride(CSIDL_PROFILE, m_tmp.filePath(QStringLiteral("home")));
        SetSpecialFolderOverride(CSIDL_LOCAL_APPDATA, m_tmp.filePath(QStringLiteral("data")));
        NewModel();
        SetShellOpenHandler([this](const QUrl& url) {
            m_opened << url;
            return true;
        });
        SetStartProgramHandler([this](const QString& program, const QStringList&) {
            m_started << program;
            return true;
        });
    }

    void TearDown() override
    {
        // The windows hold references into the model: they go first.
        m_window.reset();
        m_model.reset();
        for (int csidl : {CSIDL_PERSONAL, CSIDL_MYVIDEO, CSIDL_PROFILE, CSIDL_LOCAL_APPDATA})
            SetSpecialFolderOverride(csidl, QString());
        Registry::SetStoreFile(QString());
        SetShellOpenHandler({});
        SetStartProgramHandler({});
    }

    // A fresh program state, as a new run begins with, installed from build/bin.
    void NewModel()
    {
        m_window.reset();
        m_model = std::make_unique<Workspace>();
        m_model->folders.program = qmtest::BinDir() + QLatin1Char('/');
        PrepareModel(*m_model);
    }
    // Called on every fresh model before the windows exist (a listener for
    // reports must be in place before Start() for the windows to leave it).
    virtual void PrepareModel(Workspace&) {}

    void UseEmptyProgramFolder()
    {
        QDir().mkpath(m_tmp.filePath(QStringLiteral("program")));
        m_model->folders.program = m_tmp.filePath(QStringLiteral("program")) + QLatin1Char('/');
    }

    MainWindow& Start(const QStringList& arguments = {QStringLiteral("quorrel")})
    {
        m_window = CreateAllWindows(*m_model, arguments);
        return *m_window;
    }

    // Starts again as a new run would, keeping the settings store.
    MainWindow& Restart(const QStringList& arguments = {QStringLiteral("quorrel")})
    {
        NewModel();
        return Start(arguments);
    }

    MainWindow& Main() { return *m_window; }
    QList<Job>& Jobs() { return m_model->jobs.jobs(); }
    // The jobs' source files, in the list's order.
    QStringList Sources() const
    {
        QStringList s;
        for (const Job& j : m_model->jobs.jobs())
            s << j.source;
        return s;
    }
    QList<Profile>& Profiles() { return m_model->catalog.profiles(); }
    QList<Format>& Formats() { return m_model->catalog.formats(); }
    CatalogChoices& Choices() { return m_model->catalog.choices(); }
    const QStringList& EventsLog() const { return m_model->events.lines(); }

    // Critical message boxes shown so far (the standard error box among them).
    QStringList ErrorBoxes() const
    {
        QStringList texts;
        for (const MessageRequest& m : m_fake.fake.messages)
            if (m.icon == QMessageBox::Critical)
                texts << m.text;
        return texts;
    }

    QString WorkFolderUnder(const QString& documents) const
    {
        return documents + QStringLiteral("/Tarnwell/Tarnwell Quorrel");
    }

    QTemporaryDir m_tmp;
    ScopedFakeDialogs m_fake;
    QString m_documents;
    QList<QUrl> m_opened;
    QStringList m_started;
    std::unique_ptr<Workspace> m_model;
    std::unique_ptr<MainWindow> m_window;
};

// The same world with every error report caught as "mark: message" instead of
// shown, so that a test can say no failure was reported.
class ReportingAppTest : public AppTest {
protected:
    void PrepareModel(Workspace& model) override
    {
        model.reporter.onError = [this](const QString& message, const QString& mark) {
            m_reports << mark + QStringLiteral(": ") + message;
        };
    }

    QStringList m_reports;
};
