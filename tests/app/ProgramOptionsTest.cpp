// --help and --version of the three programs, GNU style: answered on standard
// output before any window, platform plug-in or running converter is touched.
#include "app/CommandLine.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

namespace {

// Checks the information options from outside and inside. Two tests run the built programs as
// child processes whose environment names a missing platform plug-in, then read exit code and
// output line by line. The third passes argument lists straight to InformationOptionText, where an
// empty result means that the program starts as usual.
TEST(ProgramOptions, HelpAndVersionAnswerWithoutAWindow)
{
    const struct {
        const char* program;
        const char* versionLine;
    } programs[] = {
        {"quorrel", "quorrel (Tarnwell Quorrel) "},
        {"quorrel-convert", "quorrel-convert (Tarnwell Quorrel) "},
        {"bundle", "bundle (Ambervane) "},
    };
    for (const auto& p : programs)
        for (const char* option : {"--help", "-h", "--version"}) {
            SCOPED_TRACE(std::string(p.program) + " " + option);
            QProcess run;
            // A platform plug-in that does not exist ends any program that
            // makes its application object for windows.
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("no-such-platform"));
            run.setProcessEnvironment(env);
            run.start(qmtest::BinDir() + "/" + p.program, {QString::fromLatin1(option)});
            // This is also false when the program could not be started, for example because it was
            // not built.
            ASSERT_TRUE(run.waitForFinished(30000));
            // A crash is told apart from a normal end here, since the exit code alone means
            // nothing after a crash.
            EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(run.exitCode(), 0);
            // A complaint about the missing plug-in would show up here.
            EXPECT_TRUE(run.readAllStandardError().isEmpty());
            const QString out = QString::fromUtf8(run.readAllStandardOutput());
            const QStringList lines = out.split('\n');
            if (QByteArray(option) == "--version") {
                // The expected text ends in a space, so the line must go on directly with the
                // version number. The leading "1." ties the test to the major version.
                EXPECT_TRUE(lines.value(0).startsWith(QString::fromLatin1(p.versionLine) + "1.")) << out.toStdString();
                EXPECT_TRUE(lines.value(1).startsWith("Copyright (C) ")) << out.toStdString();
            } else {
                EXPECT_TRUE(lines.value(0).startsWith(QStringLiteral("Usage: %1").arg(p.program))) << out.toStdString();
                EXPECT_TRUE(out.contains("--version")) << out.toStdString();
            }
            // No line may be longer than 79 characters, so that the text fits a terminal of 80
            // columns.
            for (const QString& line : lines)
                EXPECT_LE(line.size(), 79) << line.toStdString();
        }
}

// The help is read before any window exists, yet in the user's language.
TEST(ProgramOptions, HelpSpeaksTheUsersLanguage)
{
    const struct {
        const char* lang;
        const char* firstLine;
        const char* helpLine;
    } languages[] = {
        {"de_DE.UTF-8", "Aufruf: quorrel [DATEI]...", "  -h, --help     diesen Text anzeigen und beenden"},
        {"fr_FR.UTF-8", "Utilisation : quorrel [FICHIER]...", "  -h, --help     afficher ce texte et quitter"},
        {"C.UTF-8", "Usage: quorrel [FILE]...", "  -h, --help     show this text and exit"},
    };
    for (const auto& l : languages) {
        SCOPED_TRACE(l.lang);
        QProcess run;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("no-such-platform"));
        // These three take precedence over LANG. If one were left from the tester's own session,
        // it would choose the language in place of the case.
        env.remove(QStringLiteral("LANGUAGE"));
        env.remove(QStringLiteral("LC_ALL"));
        env.remove(QStringLiteral("LC_MESSAGES"));
        env.insert(QStringLiteral("LANG"), QString::fromLatin1(l.lang));
        run.setProcessEnvironment(env);
        run.start(qmtest::BinDir() + "/quorrel", {QStringLiteral("--help")});
        ASSERT_TRUE(run.waitForFinished(30000));
        EXPECT_EQ(run.exitCode(), 0);
        const QString out = QString::fromUtf8(run.readAllStandardOutput());
        const QStringList lines = out.split('\n');
        EXPECT_EQ(lines.value(0), QString::fromUtf8(l.firstLine)) << out.toStdString();
        // The whole line must match, including the spaces that align the descriptions.
        EXPECT_TRUE(lines.contains(QString::fromUtf8(l.helpLine))) << out.toStdString();
        // The text was decoded from UTF-8 first, so an accented letter counts as one character and
        // not as two bytes.
        for (const QString& line : lines)
            EXPECT_LE(line.size(), 79) << line.toStdString();
    }
}

TEST(ProgramOptions, OnlyAnOptionBeforeTheEndOfOptionsCounts)
{
    // The first option found decides, so "-h --version" gives the help, and an option after a file
    // name still counts. After "--" the same word is a file name, and "--helpful.mp4" shows that
    // only a whole word matches.
    const struct {
        QStringList arguments;
        const char* firstLine; // empty: the window starts as usual
    } cases[] = {
        {{"quorrel", "--version"}, "quorrel (Tarnwell Quorrel) "},
        {{"quorrel", "bundle", "a.mp4", "--help"}, "Usage: quorrel"},
        {{"quorrel", "-h", "--version"}, "Usage: quorrel"},
        {{"quorrel", "--", "--help"}, ""},
        {{"quorrel", "bundle", "a.mp4"}, ""},
        {{"quorrel", "--helpful.mp4"}, ""},
        {{"quorrel"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        // Called in this process because an empty answer would make the real program open its
        // window.
        const QString text = InformationOptionText(c.arguments);
        if (*c.firstLine == '\0')
            EXPECT_TRUE(text.isEmpty()) << text.toStdString();
        else
            EXPECT_TRUE(text.startsWith(QString::fromLatin1(c.firstLine))) << text.toStdString();
    }
}

} // namespace
