// Pictures of the converter's smaller windows in German and French, for a
// person to look at (QM_GRAB_DIR=<folder>): longer captions must still fit.

#include "AppFixture.h"

#include "app/ErrorWindow.h"
#include "platform/Translations.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QThread>
#include <QTimer>

#include <functional>

namespace {

using qmtest::Spin;

// Opens the program's small modal windows for real in English, German and French and saves a
// picture of each. For every locale the translations go in first and the main window is restarted,
// then each help or error command runs through one helper that grabs and closes its dialog. The
// language is application-wide state, so tear-down sets it again.
class TranslatedWindowsGrab : public AppTest {
protected:
    void SetUp() override
    {
        // The base set-up comes before the skip because GoogleTest still runs TearDown for a
        // skipped test.
        AppTest::SetUp();
        m_dir = qEnvironmentVariable("QM_GRAB_DIR");
        if (m_dir.isEmpty())
            GTEST_SKIP() << "set QM_GRAB_DIR to write the pictures";
    }
    void TearDown() override
    {
        AppTest::TearDown();
        // Without this the last locale, fr_FR, would stay in force for later tests in the same
        // process.
        qm::InstallTranslations();
    }

    // Runs a command that opens a modal window for real and grabs it.
    void GrabModal(const QString& language, const std::function<void()>& command)
    {
        m_fake->onModal = [](QDialog* d) { return d->exec(); };
        // Must be scheduled before the command, which blocks in exec; the timer fires inside the
        // dialog's own event loop, and reject then lets the command return.
        QTimer::singleShot(600, [this, language] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            EXPECT_TRUE(d->grab().save(QStringLiteral("%1/%2-%3.png").arg(m_dir, d->objectName(), language)));
            d->reject();
        });
        command();
    }

    QString m_dir;
};

TEST_F(TranslatedWindowsGrab, AboutErrorEventsLogAndShortcuts)
{
    for (const char* locale : {"en_GB", "de_DE", "fr_FR"}) {
        const QString language = qm::InstallTranslations(QLocale(QString::fromLatin1(locale)));
        MainWindow& form = Restart();
        form.show();
        GrabModal(language, [&] { form.helpCommands()->showAbout(); });
        m_model->logAction(QStringLiteral("File load error: Invalid data found when processing input"));
        GrabModal(language, [&] { form.helpCommands()->showEventsLog(); });
        GrabModal(language, [&] { form.helpCommands()->showKeyboardShortcuts(); });
        GrabModal(language, [&] {
            form.errorWindow()->report(QStringLiteral("Cannot set output file: Permission denied\r\n"
                                                      "Please choose other output folder or rename output file."),
                                       QStringLiteral("CLM_SetOutputFile"));
        });
        Spin(50);
    }
}

} // namespace
