// quorrel-convert in the user's language: help and messages translated, the
// option names, error marks and machine-read outputs left as they are.
#include "CliSupport.h"

#include <QRegularExpression>
#include <QSet>

namespace clitest {
namespace {

// The language travels through m_lang: RunIn sets it, and the Environment override puts it in the
// child's environment when RunCli starts the tool.
class CliLanguageTest : public CliTest {
protected:
    QString m_lang = QStringLiteral("C.UTF-8");

    QProcessEnvironment Environment() const override
    {
        QProcessEnvironment env = CliTest::Environment();
        // LANG ranks below LC_ALL and LC_MESSAGES, so it decides the language only while the base
        // environment sets neither.
        env.insert("LANG", m_lang);
        return env;
    }

    CliResult RunIn(const char* lang, const QStringList& args, int timeoutMs = 240000)
    {
        // The language stays set after the call, so a later plain RunCli in the same test would
        // use it too.
        m_lang = QString::fromLatin1(lang);
        return RunCli(args, timeoutMs);
    }
};

QSet<QString> OptionNames(const QString& help)
{
    // The lookbehind skips hyphens inside words: "quorrel-convert" yields no "-convert", while
    // "--list-streams" is taken whole.
    static const QRegularExpression option(QStringLiteral("(?<![\\w-])--?[a-z0-9][a-z0-9-]*"));
    QSet<QString> names;
    for (auto it = option.globalMatch(help); it.hasNext();)
        names.insert(it.next().captured(0));
    return names;
}

int WidestLine(const QString& text)
{
    // Counts UTF-16 units, not bytes, so an accented letter such as "É" counts as one column
    // although it takes two bytes in UTF-8.
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, static_cast<int>(line.size()));
    return widest;
}

struct HelpCase {
    const char* lang;
    QStringList phrases;
};

TEST_F(CliLanguageTest, HelpReadsInTheUsersLanguageWithEveryOptionNameAsIs)
{
    const CliResult english = RunIn("C.UTF-8", {"--help"});
    ASSERT_EQ(english.code, 0);
    ASSERT_LE(WidestLine(english.out), 80);
    const QSet<QString> options = OptionNames(english.out);
    // Guards the comparison below: if the pattern matched nothing, the English and translated sets
    // would both be empty and pass as equal.
    ASSERT_TRUE(options.contains("--list-streams") && options.contains("-qj2")) << english.out.toStdString();

    const QList<HelpCase> cases{
        {"de_DE.UTF-8",
         {"Aufruf: quorrel-convert [Optionen] -o DIR FILE...", "Viele Dateien, viele Rechner:",
          "Exit-Status: 0, wenn jede Ausgabe", "--after done|move:D", "diesen Text zeigen und beenden"}},
        {"fr_FR.UTF-8",
         {QString::fromUtf8("Utilisation\u00a0: quorrel-convert [options] -o DIR FILE..."),
          QString::fromUtf8("Beaucoup de fichiers, beaucoup de machines\u00a0:"),
          QString::fromUtf8("État de sortie\u00a0: 0 si chaque sortie"), "--after done|move:D",
          "afficher ce texte et quitter"}},
    };
    for (const HelpCase& c : cases) {
        SCOPED_TRACE(c.lang);
        const CliResult r = RunIn(c.lang, {"--help"});
        ASSERT_EQ(r.code, 0);
        for (const QString& phrase : c.phrases)
            EXPECT_TRUE(r.out.contains(phrase)) << phrase.toStdString() << "\n" << r.out.toStdString();
        EXPECT_FALSE(r.out.contains("Usage:")) << r.out.toStdString();
        // A translation neither drops nor renames an option, and fits a terminal as the English does.
        EXPECT_EQ(OptionNames(r.out), options);
        EXPECT_LE(WidestLine(r.out), 80);
    }
}

// Here said is just the sentence itself; the test adds the program name before it and the hint
// line after it.
struct BadArgumentCase {
    QStringList args;
    const char* said;
};

// Our own checks and the argument parser's (worded by Qt, translated by Qt) read alike.
TEST_F(CliLanguageTest, ABadArgumentIsExplainedInTheUsersLanguage)
{
    // No a.mp4 is created, so these cases also show that arguments are checked before any input is
    // looked for: a complaint about the file would break the exact comparison.
    const QList<BadArgumentCase> cases{
        {{"-o", Out(), "--brightness", "300", "a.mp4"}, "--brightness nimmt eine ganze Zahl von -100 bis 100, nicht \"300\""},
        {{"a.mp4", "-o"}, "-o braucht einen Wert"},
        {{"--list=3"}, "--list nimmt keinen Wert"},
        {{"--bogus"}, "unbekannte Option --bogus"},
    };
    for (const BadArgumentCase& c : cases) {
        SCOPED_TRACE(c.said);
        const CliResult r = RunIn("de_DE.UTF-8", c.args);
        EXPECT_EQ(r.code, 2);
        // Compares the entire error stream, so an extra line, or a Qt message printed beside the
        // translated one, fails the test.
        EXPECT_EQ(r.err, QStringLiteral("quorrel-convert: %1\nVersuchen Sie 'quorrel-convert --help'.\n")
                             .arg(QString::fromUtf8(c.said)));
    }
}

// A fault found by the shared code keeps its mark untranslated; the ratio in
// it is written with the locale's digit groups.
TEST_F(CliLanguageTest, ARefusalKeepsItsMarkAndWritesNumbersTheGermanWay)
{
    // 16000 / 16 = 1000, far above the limit of 64. Four digits are needed to show the German
    // grouping "1.000", while the pixel size stays ungrouped as 16x16000.
    const QString tall = qmtest::Clip("shape_16x16000.mp4", {"-f", "lavfi", "-i", "color=c=white:s=16x16000:r=25:d=1",
                                                             "-c:v", "libx264", "-preset", "ultrafast"});
    const CliResult r = RunIn("de_DE.UTF-8",
                              {"-o", Out(), tall, "-p", "Smartphones", "-f", "Smartphone MP4 H.264 (480p)"}, 60000);
    EXPECT_NE(r.code, 0);
    EXPECT_TRUE(r.err.contains("shape_16x16000.mp4 kann nicht umgewandelt werden: sein Bild (16x16000 Pixel) ist "
                               "1.000-mal so hoch wie breit; höchstens das 64-Fache kann umgewandelt werden. "
                               "(CLM_PictureShape)"))
        << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(Out() + "/shape_16x16000.mp4"));
}

// A failure the media module words reaches the terminal in the user's
// language, its file name and figures as they are.
TEST_F(CliLanguageTest, ADamagedInputIsExplainedInTheUsersLanguage)
{
    // With +faststart the index sits at the front and survives the cut, so the file still opens
    // and its end is found missing. With the index at the end, the cut would remove it and cause a
    // different failure.
    const QString whole = qmtest::Clip("language-10s.mp4", {"-f", "lavfi", "-i", "testsrc=size=64x48:rate=10:duration=10",
                                                            "-c:v", "libx264", "-preset", "ultrafast", "-movflags",
                                                            "+faststart"});
    // The colon and the "%1" are deliberate: the name must come through whole, neither split at
    // the colon nor filled in as a placeholder when the message is put together.
    const QString cut = Work() + "/cut: 60%1.mp4";
    // QFile::copy refuses to replace an existing file.
    QFile::remove(cut);
    ASSERT_TRUE(QFile::copy(whole, cut));
    {
        // The inner scope closes the file, so the shortened length is in place before the tool
        // reads it.
        QFile f(cut);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite) && f.resize(f.size() * 60 / 100));
    }
    // The expected time stops at "00:00:0" because 60 % of the bytes is not exactly 60 % of the
    // ten seconds; the last digit depends on the encoding.
    const struct {
        const char* lang;
        QStringList said;
        QRegularExpression missing; // the figure with the locale's decimal comma
    } cases[] = {
        {"de_DE.UTF-8",
         {QString::fromUtf8("\"%1\" endet bei 00:00:0").arg(cut),
          QString::fromUtf8(" s fehlen): die Datei ist beschädigt oder unvollständig\n")},
         QRegularExpression("\\(\\d+,\\d\\d s fehlen\\)")},
        {"fr_FR.UTF-8",
         {QString::fromUtf8("« %1 » s'arrête à 00:00:0").arg(cut),
          QString::fromUtf8(" s manquantes)\u00a0: le fichier est endommagé ou incomplet\n")},
         QRegularExpression("\\(\\d+,\\d\\d s manquantes\\)")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang);
        const CliResult r = RunIn(c.lang, {"-o", Out(), cut, "-p", "Smartphones", "-f", "Smartphone MP4 H.264 (480p)"},
                                  60000);
        EXPECT_NE(r.code, 0);
        for (const QString& said : c.said)
            EXPECT_TRUE(r.err.contains(said)) << said.toStdString() << "\n" << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(c.missing)) << r.err.toStdString();
        // The English wording must be absent too, which catches a message printed in both
        // languages.
        EXPECT_FALSE(r.err.contains("ends at")) << r.err.toStdString();
        EXPECT_TRUE(QDir(Out()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
}

} // namespace
} // namespace clitest
