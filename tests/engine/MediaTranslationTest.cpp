// The media module's messages: whole sentences filled in English by the module,
// recognised and worded again in the user's language by the engine.
#include "engine/MediaTexts.h"
#include "engine/MediaTranslation.h"
#include "platform/Translations.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLocale>

namespace mt = qm::mediatext;

namespace {

// Each language installed for the test's duration, English again afterwards.
class MediaTranslation : public ::testing::Test {
protected:
    // The old translations are removed first, so that a language does not stay installed beneath
    // the next one and supply texts the new one lacks.
    void Use(const char* locale)
    {
        qm::RemoveTranslations();
        qm::InstallTranslations(QLocale(QString::fromLatin1(locale)));
    }
    // Translations apply to the whole application, so leaving one installed would change the texts
    // seen by later tests.
    void TearDown() override
    {
        qm::RemoveTranslations();
        qm::InstallTranslations();
    }
};

// One message with its expected wordings. The English text is the input for each language and also
// the expected result when the locale is "C".
struct Case {
    const char* what;
    std::string english;
    const char* german;
    const char* french;
};

// Passes each English message through TranslateMediaText under three locales. The translator has
// only the finished sentence to go by, so it must find the template and its arguments again from
// the text.
TEST_F(MediaTranslation, MessagesReadInTheUsersLanguageAndAsTheyWereInEnglish)
{
    const std::string out = "/tmp/out.mp4";
    const std::string odd = "/tmp/a: b \"%1\".mp4"; // a name holding ": ", quotes and a placeholder
    // A reason that is itself a message is one FormatText inside another, and both sentences must
    // be translated while the system's "Permission denied" stays as it is. In the damaged input,
    // 1.52 becomes 1,52 but the time 00:00:01.520 keeps its point. The last two rows match no
    // whole template and must come back unchanged.
    const std::vector<Case> cases = {
        {"a reason that is itself a message",
         mt::FormatText(mt::kCannotWrite, out, mt::FormatText(mt::kCannotCreate, out, "Permission denied")),
         "\"/tmp/out.mp4\" kann nicht geschrieben werden: \"/tmp/out.mp4\" kann nicht angelegt werden: "
         "Permission denied",
         "Impossible d'écrire « /tmp/out.mp4 »\u00a0: Impossible de créer « /tmp/out.mp4 »\u00a0: Permission denied"},
        {"a note with counts", mt::FormatText(mt::kSoundTracksOneCarried, 1, 2, "MP4"),
         "1 von 2 Tonspuren (der Container MP4 trägt eine)", "1 des 2 pistes son (le conteneur MP4 en porte une)"},
        {"a note of one", mt::FormatText(mt::kSubtitleNone, "AVI"), "1 Untertitelspur (der Container AVI trägt keine)",
         "1 piste de sous-titres (le conteneur AVI n'en porte aucune)"},
        {"an odd file name before a known reason", mt::FormatText(mt::kCannotReadFile, odd, mt::kFileEmpty),
         "/tmp/a: b \"%1\".mp4 kann nicht gelesen werden: die Datei ist leer",
         "Impossible de lire /tmp/a: b \"%1\".mp4\u00a0: le fichier est vide"},
        {"a damaged input, its figures written the language's way",
         mt::FormatText(mt::kInputFailed, odd,
                        mt::FormatText(mt::kEndsEarly, odd, "00:00:01.520", "00:00:03.040", "1.52")),
         "\"/tmp/a: b \"%1\".mp4\": \"/tmp/a: b \"%1\".mp4\" endet bei 00:00:01.520 von 00:00:03.040 (1,52 s fehlen): "
         "die Datei ist beschädigt oder unvollständig",
         "« /tmp/a: b \"%1\".mp4 »\u00a0: « /tmp/a: b \"%1\".mp4 » s'arrête à 00:00:01.520 sur 00:00:03.040 "
         "(1,52 s manquantes)\u00a0: le fichier est endommagé ou incomplet"},
        {"FFmpeg's own text", "Invalid data found when processing input", "Invalid data found when processing input",
         "Invalid data found when processing input"},
        {"an unknown text that looks like a template's start", "Cannot write", "Cannot write", "Cannot write"},
    };
    // The English the module has always written.
    EXPECT_EQ(cases[0].english, "Cannot write \"/tmp/out.mp4\": Cannot create \"/tmp/out.mp4\": Permission denied");
    // Compared with literal text, because the table is built with FormatText and would follow a
    // changed template without notice.
    EXPECT_EQ(cases[1].english, "1 of 2 sound tracks (the MP4 container carries one)");
    // The odd name goes in twice and holds "%1" itself. That must stay plain text and not be
    // filled as a placeholder.
    EXPECT_EQ(cases[4].english, "\"/tmp/a: b \"%1\".mp4\": \"/tmp/a: b \"%1\".mp4\" ends at 00:00:01.520 of its "
                                "00:00:03.040 (1.52 s missing): the file is damaged or incomplete");
    for (const char* locale : {"de_DE", "fr_FR", "C"}) {
        Use(locale);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(locale) + ": " + c.what);
            // The first letter of the locale picks the column: 'd' for de_DE, 'f' for fr_FR, and
            // the English text for "C".
            const QString expected = locale[0] == 'd'   ? QString::fromUtf8(c.german)
                                     : locale[0] == 'f' ? QString::fromUtf8(c.french)
                                                        : QString::fromStdString(c.english);
            EXPECT_EQ(qm::TranslateMediaText(c.english), expected);
        }
    }
}

// Each template is recognised as itself, not as a shorter one it contains.
TEST_F(MediaTranslation, EveryTemplateIsRecognisedAsItself)
{
    // Four different words, so arguments in the wrong order are noticed. None holds a percent
    // sign, so the chained replacements below cannot alter text already put in.
    const std::string a = "first", b = "second", c = "third", d = "fourth";
    for (const char* locale : {"de_DE", "C"}) {
        Use(locale);
        // Each template gets four arguments, whatever number it uses. The surplus must have no
        // effect, just as replacing a placeholder that is not there changes nothing.
        for (const char* templ : mt::kAll) {
            SCOPED_TRACE(std::string(locale) + ": " + templ);
            const std::string english = mt::FormatText(templ, a, b, c, d);
            // Built from the translation catalogue directly, without the recogniser under test. If
            // a longer sentence were taken for a shorter template inside it, the two results would
            // differ. Where no translation is found, translate returns the template itself.
            const QString expected = QCoreApplication::translate("MediaModule", templ)
                                         .replace(QLatin1String("%1"), QString::fromStdString(a))
                                         .replace(QLatin1String("%2"), QString::fromStdString(b))
                                         .replace(QLatin1String("%3"), QString::fromStdString(c))
                                         .replace(QLatin1String("%4"), QString::fromStdString(d));
            EXPECT_EQ(qm::TranslateMediaText(english), expected);
        }
    }
}

} // namespace
