// The progress window and the editing windows in German and French: every
// caption keeps room for its whole text, at the usual size and at the least
// the window allows. With QM_GRAB_DIR set, each is grabbed in every language
// for a person to look at.

#include "tests/app/AppFixture.h"

#include "convert/ProgressWindow.h"
#include "editing/CropEditor.h"
#include "editing/FileInfoWindow.h"
#include "editing/TrimEditor.h"
#include "engine/MediaEncoder.h"
#include "platform/Translations.h"
#include "tests/support/NamedChild.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// Visible captions narrower than their text needs: "objectName "text": shown < needed".
QStringList CutCaptions(QWidget* window)
{
    QStringList cut;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || w->sizePolicy().horizontalPolicy() == QSizePolicy::Ignored)
            continue;
        QString text;
        if (auto* label = qobject_cast<QLabel*>(w); label && !label->wordWrap())
            text = label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            text = button->text();
        else if (auto* box = qobject_cast<QComboBox*>(w))
            text = box->currentText();
        if (auto* group = qobject_cast<QGroupBox*>(w); group && !group->title().isEmpty()) {
            // A group's title only, in the frame's top edge.
            const int needed = group->fontMetrics().horizontalAdvance(group->title()) + 24;
            if (group->width() < needed)
                cut << QStringLiteral("%1 \"%2\": %3 < %4").arg(w->objectName(), group->title()).arg(w->width()).arg(needed);
            continue;
        }
        if (text.isEmpty())
            continue;
        const int needed = w->sizeHint().width();
        if (w->width() < needed)
            cut << QStringLiteral("%1 \"%2\": %3 < %4").arg(w->objectName(), text).arg(w->width()).arg(needed);
    }
    return cut;
}

void GrabFor(QWidget* w, const QString& name)
{
    const QString dir = qEnvironmentVariable("QM_GRAB_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    QTest::qWait(50);
    w->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// Reports are caught: a crop editor made on its own says it has no job.
class LanguageLayout : public ReportingAppTest {
protected:
    void TearDown() override
    {
        // Back to what every other test reads: English texts, C numbers.
        QLocale::setDefault(QLocale::c());
        qm::RemoveTranslations();
        qm::InstallTranslations();
        ReportingAppTest::TearDown();
    }
};

TEST_F(LanguageLayout, CaptionsFitTheirTextsInEveryShippedLanguage)
{
    struct Window {
        const char* name;
        std::function<std::unique_ptr<QDialog>()> make;
    };
    const Window windows[] = {
        {"progress", [this] {
             auto w = std::make_unique<ProgressWindow>(*m_model);
             w->PrepareForRun();
             return std::unique_ptr<QDialog>(std::move(w));
         }},
        {"crop", [this] { return std::unique_ptr<QDialog>(std::make_unique<CropEditor>(*m_model)); }},
        {"trim", [this] { return std::unique_ptr<QDialog>(std::make_unique<TrimEditor>(*m_model)); }},
        {"fileinfo", [] { return std::unique_ptr<QDialog>(std::make_unique<FileInfoWindow>()); }},
    };
    for (const char* language : {"en_US", "de_DE", "fr_FR"}) {
        SCOPED_TRACE(language);
        const QLocale locale{QString::fromLatin1(language)};
        qm::RemoveTranslations();
        const QString installed = qm::InstallTranslations(locale);
        ASSERT_EQ(installed, locale.name().left(2));
        QLocale::setDefault(locale);
        for (const Window& window : windows) {
            SCOPED_TRACE(window.name);
            std::unique_ptr<QDialog> w = window.make();
            w->show();
            QTest::qWait(20);
            const QString name = QStringLiteral("%1-%2").arg(QString::fromLatin1(window.name), locale.name().left(2));
            EXPECT_TRUE(CutCaptions(w.get()).isEmpty()) << CutCaptions(w.get()).join('\n').toStdString();
            GrabFor(w.get(), name);
            w->resize(1, 1);
            QTest::qWait(20);
            EXPECT_TRUE(CutCaptions(w.get()).isEmpty())
                << "smallest: " << CutCaptions(w.get()).join('\n').toStdString();
            GrabFor(w.get(), name + QStringLiteral("-smallest"));
            w->reject();
        }
    }
    // The German window says German: the check above looks at translated texts.
    qm::RemoveTranslations();
    qm::InstallTranslations(QLocale(QStringLiteral("de_DE")));
    ProgressWindow progress(*m_model);
    EXPECT_EQ(progress.windowTitle(), QStringLiteral("Umwandlung"));
}

// Pause and Resume alternate whatever the caption's language.
TEST_F(LanguageLayout, PauseAndResumeAlternateInGerman)
{
    qm::RemoveTranslations();
    qm::InstallTranslations(QLocale(QStringLiteral("de_DE")));
    MediaEncoder encoder;
    ProgressWindow progress(*m_model);
    progress.SetEncoder(&encoder);
    progress.PrepareForRun();
    auto* pause = qmtest::Named<QPushButton>(progress, "PauseButton");
    for (const char* caption : {"Anhalten", "Fortsetzen", "Anhalten", "Fortsetzen"}) {
        EXPECT_EQ(pause->text(), QString::fromUtf8(caption));
        pause->click();
    }
    EXPECT_EQ(pause->text(), QStringLiteral("Anhalten"));
}

} // namespace
