// What quorrel-convert promises on files from elsewhere and on faults: whole
// outputs, kept files, no partial files, and messages that name the cause.
#include "tests/cli/CliSupport.h"

#include <QFileInfo>
#include <QThread>

#include <csignal>
#include <functional>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

using namespace clitest;

const QString kPlayer320 = QStringLiteral("Portable Player MP4 (320*240)");

// Runs quorrel-convert through the shell, so that arguments reach it as the
// exact bytes given (QProcess would re-encode them as UTF-8).
CliResult RunCliBytes(const QProcessEnvironment& env, const QByteArray& shellArgs)
{
    CliResult r;
    QProcess p;
    p.setProcessEnvironment(env);
    const QByteArray script = "exec \"$0\" " + shellArgs;
    p.start("/bin/sh", {"-c", QString::fromLatin1(script), qmtest::BinDir() + "/quorrel-convert"});
    if (!p.waitForStarted(10000) || !p.waitForFinished(240000)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.out = QString::fromLatin1(p.readAllStandardOutput());
    r.err = QString::fromLatin1(p.readAllStandardError());
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return r;
}

int VideoFrames(const QString& path)
{
    QString out;
    if (qmtest::Run("ffprobe", {"-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                                "stream=nb_read_frames", "-of", "csv=p=0", path},
                    &out) != 0)
        return -1;
    return out.trimmed().toInt();
}

class CliIntegrity : public CliTest {
protected:
    // 100 frames of raw MPEG-1 video at 25 fps: 4.0 s whose length the file does not hold.
    static QString RawMpv()
    {
        return qmtest::Clip("raw100.mpv", {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25", "-frames:v", "100",
                                           "-c:v", "mpeg1video", "-f", "mpeg1video"});
    }
    // A 4:2:0 picture of an odd size, lossless so that any size is allowed.
    static QString OddClip(int w, int h)
    {
        return qmtest::Clip(QString("odd%1x%2.mkv").arg(w).arg(h),
                            {"-f", "lavfi", "-i", QString("testsrc=size=%1x%2:rate=25").arg(w).arg(h), "-frames:v",
                             "5", "-c:v", "ffv1", "-pix_fmt", "yuv420p"});
    }
    static QString VideoOnly()
    {
        return qmtest::Clip("videoonly.mp4", {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=1", "-c:v",
                                              "libx264", "-preset", "ultrafast"});
    }
    static QString Small()
    {
        return qmtest::Clip("small.mp4", {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=1", "-f",
                                          "lavfi", "-i", "sine=duration=1", "-shortest", "-c:v", "libx264", "-preset",
                                          "ultrafast", "-c:a", "aac"});
    }
};

// One row per defect: how its input is made, the options, and what must come out.
struct Row {
    const char* name;
    std::function<QStringList(CliIntegrity&)> inputs;  // input files, made on demand
    QStringList options;                                // before the inputs
    int code;                                           // exit status
    QStringList errHas;                                 // texts the error stream holds
    QString output;                                     // file name in Out() to check; empty: none
    double duration = -1;                               // seconds, within 0.15
    int width = -1, height = -1;
    int frames = -1;                                    // within 2
};

TEST_F(CliIntegrity, EachDefectGivesAWholeOutputOrAClearFailure)
{
    const QString fifo = Work() + "/pipe.mp4";
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QDir().mkpath(Work() + "/folder.mp4");

    const std::vector<Row> rows = {
        // An estimated length (0.04 s) neither cuts the output nor refuses a start.
        {"raw stream, untrimmed", [](CliIntegrity&) { return QStringList{RawMpv()}; }, {"-p", "2", "-f", kPlayer320},
         0, {"raw100.mpv: its length is only an estimate"}, "raw100.mp4", 4.0, 320, 240, 100},
        {"raw stream, start past the estimate", [](CliIntegrity&) { return QStringList{RawMpv()}; },
         {"-p", "2", "-f", kPlayer320, "--start", "00:00:01"}, 0, {}, "raw100.mp4", 3.0, 320, 240, 75},
        {"raw stream, end past the estimate", [](CliIntegrity&) { return QStringList{RawMpv()}; },
         {"-p", "2", "-f", kPlayer320, "--end", "00:00:02"}, 0, {}, "raw100.mp4", 2.0, 320, 240, 50},
        // Odd 4:2:0 sizes that need bars.
        {"641x479", [](CliIntegrity&) { return QStringList{OddClip(641, 479)}; }, {"-p", "2", "-f", kPlayer320}, 0,
         {}, "odd641x479.mp4", -1, 320, 240},
        {"640x481", [](CliIntegrity&) { return QStringList{OddClip(640, 481)}; }, {"-p", "2", "-f", kPlayer320}, 0,
         {}, "odd640x481.mp4", -1, 320, 240},
        {"1920x1081", [](CliIntegrity&) { return QStringList{OddClip(1920, 1081)}; }, {"-p", "2", "-f", kPlayer320},
         0, {}, "odd1920x1081.mp4", -1, 320, 240},
        {"641x479 cropped by odd margins", [](CliIntegrity&) { return QStringList{OddClip(641, 479)}; },
         {"-p", "2", "-f", kPlayer320, "--crop", "3:1:0:0", "--aspect", "16:9"}, 0, {}, "odd641x479.mp4", -1, 320,
         240},
        // Inputs that are not files say what they are.
        {"folder, pipe and device", [fifo, this](CliIntegrity&) {
             return QStringList{Work() + "/folder.mp4", fifo, "/dev/null"};
         },
         {"-p", "2", "-f", "0"}, 1,
         {"folder.mp4: is a folder, not a media file", "pipe.mp4: is a named pipe (FIFO), not a media file",
          "/dev/null: is a device, not a media file"}},
        // An audio format and a file without sound.
        {"audio format, no sound", [](CliIntegrity&) { return QStringList{VideoOnly()}; }, {"-p", "9", "-f",
                                                                                                "MP3 Audio"},
         1, {"videoonly.mp4: the file has no sound, so the audio format \"MP3 Audio\" has nothing to write"}},
    };

    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QDir(Out()).removeRecursively();
        CliIntegrity& self = *this;
        const CliResult r = RunCli(QStringList{"-o", Out()} + row.options + row.inputs(self));
        EXPECT_EQ(r.code, row.code) << r.err.toStdString();
        for (const QString& text : row.errHas)
            EXPECT_TRUE(r.err.contains(text)) << r.err.toStdString();
        // Plain lines, and no unrelated advice.
        EXPECT_FALSE(r.err.contains('\r'));
        EXPECT_FALSE(r.err.contains("Please choose other output folder")) << r.err.toStdString();
        if (row.output.isEmpty()) {
            EXPECT_TRUE(QDir(Out()).entryList(QDir::Files | QDir::Hidden).isEmpty());
            continue;
        }
        const QString out = Out() + "/" + row.output;
        EXPECT_TRUE(r.out.contains("written: " + out)) << r.out.toStdString();
        const ProbeResult p = Probe(out);
        if (row.duration >= 0)
            EXPECT_NEAR(p.duration, row.duration, 0.15);
        EXPECT_EQ(p.width, row.width);
        EXPECT_EQ(p.height, row.height);
        if (row.frames >= 0)
            EXPECT_NEAR(VideoFrames(out), row.frames, 2);
    }
}

void WriteUsersFile(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("the user's own file");
}

QByteArray Contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST_F(CliIntegrity, AnExistingOutputIsKeptAndTheNewOneTakesTheNextName)
{
    const QString existing = Out() + "/small.mp4";
    WriteUsersFile(existing);
    const CliResult r = RunCli({"-o", Out(), "-p", "2", "-f", kPlayer320, Small()});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(Contents(existing), QByteArray("the user's own file"));
    const QString next = Out() + "/small (2).mp4";
    EXPECT_TRUE(r.out.contains("written: " + next)) << r.out.toStdString();
    EXPECT_TRUE(r.err.contains(existing + " already exists and was kept; the new output is " + next))
        << r.err.toStdString();
    EXPECT_EQ(Probe(next).width, 320);
}

TEST_F(CliIntegrity, OverwriteReplacesTheFileAtTheOutputName)
{
    const QString existing = Out() + "/small.mp4";
    WriteUsersFile(existing);
    const CliResult r = RunCli({"-o", Out(), "-p", "2", "-f", kPlayer320, "--overwrite", Small()});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("written: " + existing)) << r.out.toStdString();
    EXPECT_FALSE(r.err.contains("already exists")) << r.err.toStdString();
    EXPECT_EQ(Probe(existing).width, 320);
    EXPECT_EQ(QDir(Out()).entryList(QDir::Files | QDir::Hidden), QStringList{"small.mp4"});
}

TEST_F(CliIntegrity, NamesThatAreNotUtf8AreReadAndWrittenAsTheirBytes)
{
    // "caf\xE9.mp4": Latin-1 bytes, not UTF-8.
    const QByteArray name = "caf\xE9.mp4";
    const QByteArray source = QFile::encodeName(Work()) + "/" + name;
    QFile in(Small());
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray clip = in.readAll();
    FILE* f = std::fopen(source.constData(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(clip.constData(), 1, static_cast<size_t>(clip.size()), f);
    std::fclose(f);

    // Qt cannot list such a name, so the temporary folder cannot remove it.
    struct Unlink {
        QByteArray path;
        ~Unlink() { ::unlink(path.constData()); }
    } removeSource{source};

    const QByteArray out = QFile::encodeName(Out());
    // printf makes the byte in the shell; QProcess would pass text as UTF-8.
    const CliResult r = RunCliBytes(Environment(), "-o '" + out + "' -p 2 -f '" + kPlayer320.toUtf8() +
                                                       "' \"$(printf '" + QFile::encodeName(Work()) +
                                                       "/caf\\351.mp4')\"");
    const QByteArray written = out + "/" + name;
    Unlink removeOutput{written};
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // The output keeps the source's bytes; the written line gives them exactly.
    EXPECT_TRUE(r.out.toLatin1().contains("written: " + written)) << r.out.toStdString();
    struct stat st{};
    ASSERT_EQ(::stat(written.constData(), &st), 0);
    EXPECT_GT(st.st_size, 1000);
}

TEST_F(CliIntegrity, HangUpKeepsNoPartialOutputAndEndsWith129)
{
    QProcess p;
    p.setProcessEnvironment(Environment());
    p.start(qmtest::BinDir() + "/quorrel-convert", {"-o", Out(), "-p", "Smartphones", "-f", "2", ClipLong()});
    ASSERT_TRUE(p.waitForStarted());
    // Wait until the run has begun writing, then hang up as a closed terminal does.
    for (int i = 0; i < 200 && QDir(Out()).entryList(QDir::Files | QDir::Hidden).isEmpty(); ++i)
        QThread::msleep(50);
    ::kill(static_cast<pid_t>(p.processId()), SIGHUP);
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 128 + SIGHUP) << p.readAllStandardError().toStdString();
    EXPECT_TRUE(QDir(Out()).entryList(QDir::Files | QDir::Hidden).isEmpty())
        << QDir(Out()).entryList(QDir::Files | QDir::Hidden).join(',').toStdString();
}

} // namespace
