// The model's texts in the user's language: plurals by each language's rule,
// numbers in the locale's own writing, the C locale as the program always wrote.
#include "model/ConversionRun.h"
#include "model/RunClock.h"
#include "platform/SafeFiles.h"
#include "platform/Translations.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLocale>

namespace {

class InLanguage : public ::testing::Test {
protected:
    void Use(const char* name)
    {
        const QLocale locale{QString::fromLatin1(name)};
        qm::InstallTranslations(locale);
        QLocale::setDefault(locale);
    }
    void TearDown() override
    {
        QLocale::setDefault(QLocale::system());
        qm::InstallTranslations();
    }
};

struct PluralCase {
    const char* locale;
    int converted;
    int failed;
    const char* body;
};

// English reads "1 file" but "0 files"; French takes the singular for 0 and 1.
TEST_F(InLanguage, ConvertedFileCountsTakeEachLanguagesPlural)
{
    const PluralCase cases[] = {
        {"C", 0, 0, "0 files converted."},
        {"C", 1, 0, "1 file converted."},
        {"C", 2, 1, "2 files converted, 1 failed."},
        {"fr_FR", 0, 0, "0 fichier converti."},
        {"fr_FR", 1, 2, "1 fichier converti, 2 en échec."},
        {"fr_FR", 2, 0, "2 fichiers convertis."},
        {"de_DE", 1, 0, "1 Datei umgewandelt."},
        {"de_DE", 0, 3, "0 Dateien umgewandelt, 3 fehlgeschlagen."},
    };
    for (const PluralCase& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + std::to_string(c.converted));
        Use(c.locale);
        EXPECT_EQ(RunNotificationBody(c.converted, c.failed), QString::fromUtf8(c.body));
    }
}

struct NumberCase {
    const char* locale;
    QString speed;    // SpeedText(1234, 2.5)
    QString limit;    // LimitText(12345)
};

TEST_F(InLanguage, SpeedsAndSizesAreWrittenByTheLocale)
{
    const NumberCase cases[] = {
        // No digit groups in the C locale: the output scripts and tests have always read.
        {"C", "1234 fps, 2.5x realtime", "12345 bytes"},
        {"de_DE", QString::fromUtf8("1.234 fps, 2,5-fache Echtzeit"), "12.345 Byte"},
        {"fr_FR", QString::fromUtf8("1\u202f234 i/s, 2,5x temps réel"), QString::fromUtf8("12\u202f345 octets")},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.locale);
        Use(c.locale);
        EXPECT_EQ(SpeedText(1234, 2.5), c.speed);
        EXPECT_EQ(LimitText(12345), c.limit);
    }
}

} // namespace

namespace {

// The output-file refusal spans two lines of the error window; its translation does too.
TEST_F(InLanguage, AMessageOfTwoLinesIsTranslatedWhole)
{
    Use("de_DE");
    const QString text = QCoreApplication::translate(
        "TaskBuilder", "Cannot set output file: %1\r\nPlease choose other output folder or rename output file.");
    EXPECT_EQ(text.arg(QStringLiteral("Permission denied")),
              QString::fromUtf8("Die Ausgabedatei kann nicht festgelegt werden: Permission denied\r\nBitte wählen "
                                "Sie einen anderen Ausgabeordner oder benennen Sie die Ausgabedatei um."));
}

} // namespace
