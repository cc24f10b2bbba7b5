// quorrel-convert with the files around a run: part files of other runs, names
// longer than the folder takes, standard streams that close, and the lines it
// prints about them.
#include "tests/cli/CliSupport.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QThread>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace {

using namespace clitest;

const QString kPlayer320 = QStringLiteral("Portable Player MP4 (320*240)");

QStringList PartFiles(const QString& folder)
{
    return QDir(folder).entryList({".quorrel-*.part"}, QDir::Files | QDir::Hidden | QDir::System);
}

// The children of process `pid`.
QList<pid_t> ChildrenOf(qint64 pid)
{
    QFile f(QString("/proc/%1/task/%1/children").arg(pid));
    QList<pid_t> r;
    if (f.open(QIODevice::ReadOnly))
        for (const QByteArray& id : f.readAll().split(' '))
            if (id.trimmed().toInt() > 0)
                r << static_cast<pid_t>(id.trimmed().toInt());
    return r;
}

class CliFiles : public CliTest {
protected:
    static QString RawMpv()
    {
        return qmtest::Clip("files-raw100.mpv", {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25", "-frames:v",
                                                 "100", "-c:v", "mpeg1video", "-f", "mpeg1video"});
    }
    static QString Clip30()
    {
        return qmtest::Clip("files30.mp4", {"-f", "lavfi", "-i", "testsrc=size=640x480:rate=25:duration=30", "-f",
                                            "lavfi", "-i", "sine=duration=30", "-shortest", "-c:v", "libx264",
                                            "-preset", "ultrafast", "-c:a", "aac"});
    }
    // A copy of `clip` under `name` in the work folder (name given as UTF-8 bytes).
    QString CopyAs(const QString& clip, const QString& name) const
    {
        const QString path = Work() + "/" + name;
        QFile::remove(path);
        EXPECT_TRUE(QFile::copy(clip, path)) << path.toStdString();
        return path;
    }
    // Runs quorrel-convert through bash; `shell` places "$@" (the program and
    // its arguments) and says what becomes of its streams.
    CliResult RunShell(const QString& shell, const QStringList& args) const
    {
        return RunProgram("bash", QStringList{"-c", shell, "bash", qmtest::BinDir() + "/quorrel-convert"} + args);
    }
};

// A run in a container sees no process ids of this one: only its lock on its
// part file tells that it is alive, however old the file looks.
TEST_F(CliFiles, APartFileOfARunInAnotherPidNamespaceIsKept)
{
    QProcess probe;
    probe.start("unshare", {"--pid", "--fork", "--map-root-user", "true"});
    if (!probe.waitForFinished(10000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
        GTEST_SKIP() << "new PID namespaces are not permitted here (unshare --pid --fork --map-root-user failed)";

    const QString clip = Clip30();
    QProcess first;
    first.setProcessEnvironment(Environment());
    first.start("unshare", {"--pid", "--fork", "--map-root-user", "--kill-child", qmtest::BinDir() + "/quorrel-convert",
                            "-o", Out(), "-p", "2", "-f", kPlayer320, clip});
    ASSERT_TRUE(first.waitForStarted());
    QStringList parts;
    for (int i = 0; i < 3000 && parts.isEmpty(); ++i) {
        QThread::msleep(5);
        parts = PartFiles(Out());
    }
    ASSERT_EQ(parts.size(), 1) << first.readAllStandardError().toStdString();
    // Held still while the other run cleans, and made to look long left behind.
    const QList<pid_t> inner = ChildrenOf(first.processId());
    ASSERT_FALSE(inner.isEmpty());
    for (pid_t pid : inner)
        ::kill(pid, SIGSTOP);
    const QString part = Out() + "/" + parts[0];
    {
        QFile f(part);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    }

    const CliResult second = RunCli({"-o", Out(), "-p", "2", "-f", kPlayer320, Clip320()});
    EXPECT_EQ(second.code, 0) << second.err.toStdString();
    EXPECT_TRUE(QFile::exists(part));

    for (pid_t pid : inner)
        ::kill(pid, SIGCONT);
    ASSERT_TRUE(first.waitForFinished(240000));
    EXPECT_EQ(first.exitCode(), 0) << first.readAllStandardError().toStdString();
    EXPECT_NEAR(Probe(Out() + "/files30.mp4").duration, 30.0, 0.2);
    EXPECT_EQ(Probe(Out() + "/cli320.mp4").width, 320);
    EXPECT_TRUE(PartFiles(Out()).isEmpty());
}

TEST_F(CliFiles, NamesLongerThanTheFolderTakesAreShortened)
{
    // A name's last byte counts: "é" is two bytes, so a cut backs over a half.
    const QString e126 = QString(126, QChar(0xE9));
    const struct {
        const char* name;
        QString source;          // file name, at most 255 bytes
        int runs;                // conversions of it into one folder
        QString written;         // the name of the last run's output
        bool noted;              // a line says it was shortened
    } rows[] = {
        {"240 bytes fit as they are", QString(236, 'x') + ".mkv", 2, QString(236, 'x') + " (2).mp4", false},
        {"a longer extension", e126 + ".ts", 1, QString(125, QChar(0xE9)) + ".mp4", true},
        {"a number added", e126 + ".ts", 2, QString(123, QChar(0xE9)) + " (2).mp4", true},
        {"a long name without a dot", QString(255, 'y'), 1, QString(251, 'y') + ".mp4", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QDir(Out()).removeRecursively();
        const QString source = CopyAs(Clip320(), row.source);
        CliResult r;
        for (int i = 0; i < row.runs; ++i) {
            r = RunCli({"-o", Out(), "-p", "2", "-f", kPlayer320, source});
            ASSERT_EQ(r.code, 0) << r.err.toStdString();
        }
        const QString written = Out() + "/" + row.written;
        EXPECT_TRUE(r.out.contains("written: " + written + "\n")) << r.out.toStdString();
        EXPECT_EQ(Probe(written).width, 320);
        EXPECT_EQ(r.err.contains("is longer than its folder allows; the output is " + written), row.noted)
            << r.err.toStdString();
        EXPECT_FALSE(r.err.contains("already exists") && row.noted) << r.err.toStdString();
        EXPECT_TRUE(PartFiles(Out()).isEmpty());
        QFile::remove(source);
    }
}

// A reader that goes away ends the run as a hang-up: the running file's part
// is removed, no further file starts, and the other stream says why.
TEST_F(CliFiles, AClosedStandardStreamEndsTheRunAsAHangUp)
{
    const QStringList inputs{CopyAs(Clip320(), "a.mp4"), CopyAs(Clip320(), "b.mp4"), CopyAs(Clip320(), "c.mp4")};
    const struct {
        const char* name;
        QString shell;
        bool toOut; // the closing line on standard output (else standard error)
    } rows[] = {
        {"standard output", "\"$@\" | head -1 >/dev/null; exit ${PIPESTATUS[0]}", false},
        {"standard error", "{ \"$@\" 2>&1 1>&3 | head -1 >/dev/null; exit ${PIPESTATUS[0]}; } 3>&1", true},
        {"standard output closed before the start", "\"$@\" >&-", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QDir(Out()).removeRecursively();
        const CliResult r = RunShell(row.shell, QStringList{"-j", "1", "-o", Out(), "-p", "2", "-f", kPlayer320} + inputs);
        EXPECT_EQ(r.code, 128 + SIGPIPE) << r.err.toStdString();
        const QString said = QString(row.name).section(' ', 0, 1) + " was closed; the conversion was stopped";
        EXPECT_TRUE((row.toOut ? r.out : r.err).contains(said)) << r.out.toStdString() << r.err.toStdString();
        const QStringList left = QDir(Out()).entryList(QDir::Files | QDir::Hidden);
        // The first file, and the second only if it was placed before the
        // closing was noticed (on a loaded machine it can be): never the third.
        EXPECT_LE(left.size(), 2) << left.join(',').toStdString();
        EXPECT_FALSE(left.contains("c.mp4"));
        EXPECT_TRUE(PartFiles(Out()).isEmpty());
    }
}

TEST_F(CliFiles, LinesSayWhatHappenedPlainly)
{
    // A 30000x30000 picture in a header of its own.
    const QString huge = Work() + "/huge.y4m";
    {
        QFile f(huge);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("YUV4MPEG2 W30000 H30000 F25:1 Ip A1:1 C420jpeg\nFRAME\nabc");
    }
    const struct {
        const char* name;
        QStringList args;
        int runs;
        int code;
        QStringList has, hasNot;
    } rows[] = {
        {"an estimated length", {RawMpv()}, 1, 0,
         {"files-raw100.mpv: its length is only an estimate (~00:00:04); the whole file is converted"},
         {"~00:00:00"}},
        {"an estimated length with a trim", {"--start", "00:00:01", "--end", "00:00:03", RawMpv()}, 1, 0,
         {"files-raw100.mpv: its length is only an estimate (~00:00:04)"}, {"the whole file is converted"}},
        {"a kept file when quiet", {"-q", Clip320()}, 2, 0, {}, {"already exists and was kept"}},
        {"a kept file", {Clip320()}, 2, 0, {"cli320.mp4 already exists and was kept; the new output is "}, {}},
        {"a picture too large", {huge}, 1, 1, {"huge.y4m", "the picture is too large (30000x30000)"},
         {"Device or resource busy"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QDir(Out()).removeRecursively();
        CliResult r;
        for (int i = 0; i < row.runs; ++i)
            r = RunCli(QStringList{"-o", Out(), "-p", "2", "-f", kPlayer320} + row.args);
        EXPECT_EQ(r.code, row.code) << r.err.toStdString();
        for (const QString& text : row.has)
            EXPECT_TRUE(r.err.contains(text)) << r.err.toStdString();
        for (const QString& text : row.hasNot)
            EXPECT_FALSE(r.err.contains(text)) << r.err.toStdString();
    }
}

} // namespace
