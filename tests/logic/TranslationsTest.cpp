/*
 * Checks that a locale picks the matching translation by language, whatever the country, and that
 * locales without one fall back to English. Each case installs a language, then looks up one known
 * and one unknown text; a last test checks that the German file can be found.
 */
#include "platform/Translations.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>

namespace {

struct LanguageCase {
    const char* locale;
    const char* installed;
    const char* close;
};

class Translations : public ::testing::TestWithParam<LanguageCase> {
protected:
    // Installed translations act on the whole application, so the default choice is restored after
    // each case to keep a language from leaking into later tests.
    void TearDown() override { qm::InstallTranslations(); }
};

TEST_P(Translations, TheUsersLanguageIsLoadedAndEnglishServesTheRest)
{
    const LanguageCase c = GetParam();
    EXPECT_EQ(qm::InstallTranslations(QLocale(QString::fromLatin1(c.locale))), QLatin1String(c.installed));
    EXPECT_EQ(QCoreApplication::translate("SkinCaptionBar", "Close"), QString::fromUtf8(c.close));
    // A text no translation has stays the English source.
    EXPECT_EQ(QCoreApplication::translate("SkinCaptionBar", "No such text"), QLatin1String("No such text"));
}

INSTANTIATE_TEST_SUITE_P(Locales, Translations,
    ::testing::Values(LanguageCase{"de_DE", "de", "Schließen"}, LanguageCase{"de_AT", "de", "Schließen"},
                      LanguageCase{"fr_FR", "fr", "Fermer"}, LanguageCase{"fr_CA", "fr", "Fermer"},
                      LanguageCase{"C", "en", "Close"}, LanguageCase{"en_GB", "en", "Close"},
                      LanguageCase{"pt_BR", "en", "Close"}));

TEST(TranslationsFolder, IsFoundFromTheTestsAsFromThePrograms)
{
    EXPECT_TRUE(QFileInfo::exists(qm::TranslationsFolder() + QStringLiteral("/quorrel_de.qm")))
        << qm::TranslationsFolder().toStdString();
}

} // namespace
