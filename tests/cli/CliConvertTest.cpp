// quorrel-convert as a user runs it: the built program, the shipped catalogue
// and media module, clips made by the ffmpeg CLI, and ffprobe on the outputs.
#include "tests/cli/CliSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <csignal>

using namespace clitest;

namespace {

const QString kPlayer320 = QStringLiteral("Portable Player MP4 (320*240)");

TEST_F(CliTest, HelpListAndBadArguments)
{
    CliResult r = RunCli({"--help"});
    EXPECT_EQ(r.Code, 0);
    EXPECT_TRUE(r.Out.startsWith("Usage: quorrel-convert [options] -o DIR FILE..."));

    r = RunCli({"--list"});
    ASSERT_EQ(r.Code, 0) << r.Err.toStdString();
    const QStringList profiles = ProfileLines(r.Out);
    ASSERT_GE(profiles.size(), 2);
    EXPECT_TRUE(profiles.last().endsWith("All Profiles"));
    EXPECT_TRUE(profiles.first().startsWith("  0  "));
    EXPECT_EQ(r.Out.count("(default)"), 1);
    EXPECT_TRUE(r.Out.contains(QRegularExpression("\n +0  [^\n]*\\(default\\)")));

    for (const QStringList& args : {QStringList{"a.mp4"}, QStringList{"-o", Out(), "--saturation", "-101", "a.mp4"},
                                    QStringList{"-o", Out(), "-p", "99", Clip320()},
                                    QStringList{"-o", Out(), "-p", "Audio", "-f", "No Such Format", Clip320()}}) {
        r = RunCli(args);
        EXPECT_EQ(r.Code, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(r.Err.startsWith("quorrel-convert: ")) << r.Err.toStdString();
        EXPECT_TRUE(QDir(Out()).entryList(QDir::Files).isEmpty());
    }
}

TEST_F(CliTest, RemembersTheConvertersChoiceAndSurvivesDamagedSettings)
{
    WriteSettings("recentprofileind=dword:2\nrecentformatind=dword:1\n");
    CliResult r = RunCli({"--list"});
    ASSERT_EQ(r.Code, 0);
    const QString marked = r.Out.section("(default)", 0, 0).section('\n', -1);
    EXPECT_TRUE(marked.startsWith("       1  ")) << marked.toStdString();
    EXPECT_EQ(ProfileOfDefault(r.Out), 2);

    // A text where a number belongs costs only the remembered choice.
    WriteSettings("recentprofileind=two\n");
    r = RunCli({"--list"});
    EXPECT_EQ(r.Code, 0);
    EXPECT_TRUE(r.Err.contains("warning")) << r.Err.toStdString();
    EXPECT_EQ(ProfileOfDefault(r.Out), 0);
}

TEST_F(CliTest, ConvertsEachFileWithTrimCropAndPictureSettings)
{
    const QString a = Clip320();
    const QString b = ClipWide();
    const CliResult r = RunCli({"-o", Out(), "-p", "2", "-f", kPlayer320, "--start", "00:00:00.5", "--end",
                                "00:00:01.5", "--crop", "8:0:8:0", "--aspect", "16:9", "--brightness", "10", a, b});
    ASSERT_EQ(r.Code, 0) << r.Err.toStdString();
    for (const QString& name : {QStringLiteral("cli320.mp4"), QStringLiteral("cliwide.mp4")}) {
        SCOPED_TRACE(name.toStdString());
        const QString out = Out() + "/" + name;
        EXPECT_TRUE(r.Out.contains("written: " + out));
        const ProbeResult p = Probe(out);
        EXPECT_EQ(p.Width, 320);
        EXPECT_EQ(p.Height, 240);
        EXPECT_EQ(p.VideoCodec, "h264");
        EXPECT_EQ(p.AudioCodec, "aac");
        EXPECT_NEAR(p.Duration, 1.0, 0.1);
    }
    // Nothing but the outputs is left behind.
    EXPECT_EQ(QDir(Out()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

TEST_F(CliTest, MergeWritesOneJoinedFile)
{
    const CliResult r = RunCli({"--output", Out(), "--profile", "Portable Players", "--format", kPlayer320, "--merge",
                                Clip320(), ClipWide()});
    ASSERT_EQ(r.Code, 0) << r.Err.toStdString();
    EXPECT_EQ(QDir(Out()).entryList(QDir::Files), QStringList{"Joined.mp4"});
    const ProbeResult p = Probe(Out() + "/Joined.mp4");
    EXPECT_NEAR(p.Duration, 2.0 + 3.0, 0.15);
    EXPECT_EQ(p.Width, 320);
}

TEST_F(CliTest, BadInputsFailTheRunButNotTheOthers)
{
    const QString junk = Work() + "/notes.mp4";
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a film at all\n");
    f.close();
    CliResult r = RunCli({"-o", Out(), "-p", "2", "-f", "0", junk, Work() + "/missing.mp4", Clip320()});
    EXPECT_EQ(r.Code, 1);
    EXPECT_TRUE(r.Err.contains("notes.mp4: not a valid media file")) << r.Err.toStdString();
    EXPECT_TRUE(r.Err.contains("missing.mp4: no such file")) << r.Err.toStdString();
    EXPECT_TRUE(QFileInfo(Out() + "/cli320.mp4").size() > 0);

    // A joined file missing a part would be wrong: nothing is converted.
    QDir(Out()).removeRecursively();
    r = RunCli({"-o", Out(), "-p", "2", "-f", "0", "--merge", Clip320(), junk});
    EXPECT_EQ(r.Code, 1);
    EXPECT_FALSE(QFileInfo::exists(Out() + "/Joined.mp4"));

    // Two inputs of one name would overwrite each other.
    QDir().mkpath(Work() + "/again");
    ASSERT_TRUE(QFile::copy(Clip320(), Work() + "/again/cli320.mp4"));
    r = RunCli({"-o", Out(), "-p", "2", "-f", "0", Clip320(), Work() + "/again/cli320.mp4"});
    EXPECT_EQ(r.Code, 2);
    EXPECT_TRUE(r.Err.contains("both be written")) << r.Err.toStdString();
}

TEST_F(CliTest, NeverWritesOverItsSource)
{
    // The output of a .mp4 format in the source's own folder is the source itself.
    const QString source = Out() + "/cli320.mp4";
    QDir().mkpath(Out());
    ASSERT_TRUE(QFile::copy(Clip320(), source));
    const qint64 size = QFileInfo(source).size();
    const CliResult r = RunCli({"-o", Out(), "-p", "2", "-f", "0", source});
    EXPECT_EQ(r.Code, 1);
    EXPECT_EQ(QFileInfo(source).size(), size);
    EXPECT_EQ(Probe(source).Width, 320);
}

TEST_F(CliTest, InterruptKeepsNoPartialOutput)
{
    QProcess p;
    p.setProcessEnvironment(Environment());
    p.start(qmtest::BinDir() + "/quorrel-convert",
            {"-o", Out(), "-p", "Smartphones", "-f", "2", ClipLong()});
    ASSERT_TRUE(p.waitForStarted());
    // Wait until the run has begun writing, then interrupt it as Ctrl+C does.
    for (int i = 0; i < 200 && QDir(Out()).entryList(QDir::Files | QDir::Hidden).isEmpty(); ++i)
        QThread::msleep(50);
    ::kill(static_cast<pid_t>(p.processId()), SIGINT);
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 130) << p.readAllStandardError().toStdString();
    EXPECT_TRUE(QDir(Out()).entryList(QDir::Files | QDir::Hidden).isEmpty())
        << QDir(Out()).entryList(QDir::Files | QDir::Hidden).join(',').toStdString();
}

} // namespace
