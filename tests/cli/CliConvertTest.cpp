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
#include <poll.h>
#include <pty.h>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace clitest;

namespace {

// Given to -f as text, where other tests give an index such as "0". Outputs made with it are
// expected to be 320 pixels wide, so changing this format in the catalogue affects several tests.
const QString kPlayer320 = QStringLiteral("Portable Player MP4 (320*240)");

// Runs that end before any conversion: information asked for gives exit code 0, an unusable
// command line gives 2.
TEST_F(CliTest, HelpListAndBadArguments)
{
    CliResult r = RunCli({"--help"});
    EXPECT_EQ(r.code, 0);
    EXPECT_TRUE(r.out.startsWith("Usage: quorrel-convert [options] -o DIR FILE..."));

    r = RunCli({"--list"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QStringList profiles = ProfileLines(r.out);
    // Stops the test here because first() and last() below must not be called on an empty list.
    ASSERT_GE(profiles.size(), 2);
    EXPECT_TRUE(profiles.last().endsWith("All Profiles"));
    EXPECT_TRUE(profiles.first().startsWith("  0  "));
    EXPECT_EQ(r.out.count("(default)"), 1);
    // The [^\n]* keeps the match within one line, so the mark has to stand on an indented line
    // numbered 0, not just somewhere after one.
    EXPECT_TRUE(r.out.contains(QRegularExpression("\n +0  [^\n]*\\(default\\)")));

    // The rows are a missing -o, a saturation of -101, a profile index that does not exist, and a
    // format name unknown to a known profile. The test does not make a.mp4, yet 2 is expected
    // rather than the 1 a missing input gives, so the options have to be judged before the inputs.
    for (const QStringList& args : {QStringList{"a.mp4"}, QStringList{"-o", Out(), "--saturation", "-101", "a.mp4"},
                                    QStringList{"-o", Out(), "-p", "99", Clip320()},
                                    QStringList{"-o", Out(), "-p", "Audio", "-f", "No Such Format", Clip320()}}) {
        r = RunCli(args);
        EXPECT_EQ(r.code, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(r.err.startsWith("quorrel-convert: ")) << r.err.toStdString();
        // entryList is also empty for a folder that does not exist, so this holds whether or not
        // the run created the output folder.
        EXPECT_TRUE(QDir(Out()).entryList(QDir::Files).isEmpty());
    }
}

TEST_F(CliTest, RemembersTheConvertersChoiceAndSurvivesDamagedSettings)
{
    WriteSettings("recentprofileind=dword:2\nrecentformatind=dword:1\n");
    CliResult r = RunCli({"--list"});
    ASSERT_EQ(r.code, 0);
    // Cuts the text at the first "(default)" and keeps what follows the last newline before it,
    // which is the start of the marked line. For "  2  A\n       1  B (default)" that leaves "
    // 1  B ", so the format index can be checked by its prefix.
    const QString marked = r.out.section("(default)", 0, 0).section('\n', -1);
    EXPECT_TRUE(marked.startsWith("       1  ")) << marked.toStdString();
    EXPECT_EQ(ProfileOfDefault(r.out), 2);

    // A text where a number belongs costs only the remembered choice.
    WriteSettings("recentprofileind=two\n");
    r = RunCli({"--list"});
    EXPECT_EQ(r.code, 0);
    EXPECT_TRUE(r.err.contains("warning")) << r.err.toStdString();
    // With the stored choice unusable, the mark falls back to profile 0 instead of the run
    // failing.
    EXPECT_EQ(ProfileOfDefault(r.out), 0);
}

TEST_F(CliTest, ASettingsFileThatIsNoRegularFileIsNeitherReadNorTouched)
{
    // Has to be the very path the program reads under the test environment, or none of the
    // warnings expected below would appear.
    const QString store = m_dir.path() + "/config/Tarnwell/Tarnwell Quorrel.ini";
    // Each row puts something else where the settings belong. Opening a pipe that has no writer
    // blocks, /dev/zero never reaches an end, and the last is a regular file that is merely too
    // big. The third member is the wording the warning has to contain.
    const struct {
        const char* what;
        std::function<bool()> make;
        const char* said;
    } cases[] = {
        {"a named pipe", [&] { return ::mkfifo(QFile::encodeName(store).constData(), 0600) == 0; }, "named pipe"},
        {"a link to /dev/zero", [&] { return QFile::link("/dev/zero", store); }, "device"},
        {"a file over its limit",
         [&] {
             // (1 << 20) + 1 is 1048577 bytes, one more than 1 MiB, so this tests the exact edge
             // of the limit. resize sets the length without the test having to write the data.
             QFile f(store);
             return f.open(QIODevice::WriteOnly) && f.resize((1 << 20) + 1);
         },
         "larger than 1 MiB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Neither mkfifo nor link creates parent folders, and both fail if the name is already
        // taken, hence the remove that follows.
        QDir().mkpath(QFileInfo(store).absolutePath());
        QFile::remove(store);
        ASSERT_TRUE(c.make());
        const QFileInfo before(store);
        // A hang would end in the short time limit and give no exit code.
        const CliResult r = RunCli({"--list"}, 20000);
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains("warning") && r.err.contains(c.said)) << r.err.toStdString();
        EXPECT_EQ(ProfileOfDefault(r.out), 0);
        const QFileInfo after(store);
        EXPECT_EQ(after.isSymLink(), before.isSymLink());
        EXPECT_EQ(after.size(), before.size());
        // The object must also not have been set aside under this second name.
        EXPECT_FALSE(QFile::exists(store + ".damaged"));
        QFile::remove(store);
    }
}

TEST_F(CliTest, ConvertsEachFileWithTrimCropAndPictureSettings)
{
    const QString a = Clip320();
    const QString b = ClipWide();
    // The clips last 2 and 3 seconds, so the same trim fits inside both and leaves 1.5 - 0.5 = 1.0
    // second of each.
    const CliResult r = RunCli({"-o", Out(), "-p", "2", "-f", kPlayer320, "--start", "00:00:00.5", "--end",
                                "00:00:01.5", "--crop", "8:0:8:0", "--aspect", "16:9", "--brightness", "10", a, b});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    for (const QString& name : {QStringLiteral("cli320.mp4"), QStringLiteral("cliwide.mp4")}) {
        SCOPED_TRACE(name.toStdString());
        const QString out = Out() + "/" + name;
        EXPECT_TRUE(r.out.contains("written: " + out));
        const ProbeResult p = Probe(out);
        // The frame size stays that of the format although a crop and an aspect ratio were given,
        // and for both sources alike.
        EXPECT_EQ(p.width, 320);
        EXPECT_EQ(p.height, 240);
        EXPECT_EQ(p.videoCodec, "h264");
        EXPECT_EQ(p.audioCodec, "aac");
        EXPECT_NEAR(p.duration, 1.0, 0.1);
    }
    // Nothing but the outputs is left behind.
    EXPECT_EQ(QDir(Out()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

TEST_F(CliTest, MergeWritesOneJoinedFile)
{
    // Uses the long option names and a profile name, where most other tests use short options and
    // a profile index.
    const CliResult r = RunCli({"--output", Out(), "--profile", "Portable Players", "--format", kPlayer320, "--merge",
                                Clip320(), ClipWide()});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // In a merge of several files the sources get no files of their own; the joined one stands
    // alone.
    EXPECT_EQ(QDir(Out()).entryList(QDir::Files), QStringList{"Joined.mp4"});
    const ProbeResult p = Probe(Out() + "/Joined.mp4");
    EXPECT_NEAR(p.duration, 2.0 + 3.0, 0.15);
    EXPECT_EQ(p.width, 320);
}

// A merge of one file: its own trimmed file and "Joined", from one conversion.
TEST_F(CliTest, MergeOfOneFileWritesItsOwnFileAndJoinedFromOneConversion)
{
    const CliResult r = RunCli({"-o", Out(), "-p", "Portable Players", "-f", kPlayer320, "--merge", "--verbose",
                                "--start", "00:00:01", ClipWide()});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    QStringList files = QDir(Out()).entryList(QDir::Files | QDir::Hidden);
    // The sort is case-sensitive, so the capital J comes before the small c; the expected list
    // relies on that order.
    files.sort();
    EXPECT_EQ(files, (QStringList{"Joined.mp4", "cliwide.mp4"})) << files.join(' ').toStdString();
    EXPECT_TRUE(r.out.contains("written: " + Out() + "/cliwide.mp4\n")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("written: " + Out() + "/Joined.mp4\n")) << r.out.toStdString();
    // The clip lasts 3 seconds and the trim starts at 1, which leaves 2.
    EXPECT_NEAR(Probe(Out() + "/cliwide.mp4").duration, 2.0, 0.15);
    QFile own(Out() + "/cliwide.mp4"), joined(Out() + "/Joined.mp4");
    // Both files have to be open before they are compared: two failed reads would each give empty
    // bytes and count as equal.
    ASSERT_TRUE(own.open(QIODevice::ReadOnly) && joined.open(QIODevice::ReadOnly));
    EXPECT_EQ(own.readAll(), joined.readAll());
    // The engine's log: the source converted once.
    EXPECT_EQ(r.err.count("converting into"), 1) << r.err.toStdString();
    EXPECT_EQ(r.err.count("not converted again"), 1) << r.err.toStdString();
}

// A 29.97 format writes 30000/1001, not 30.
TEST_F(CliTest, NtscFormatWritesTheExactRate)
{
    const CliResult r = RunCli({"-o", Out(), "-p", "Common Video", "-f", "MP4 Video (MPEG-4)", Clip320()});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    QString rate;
    // Only the first video stream is asked for, so the audio stream's own frame count cannot
    // satisfy the check. The output is plain key=value lines, which the checks below search.
    qmtest::Run("ffprobe", {"-v", "error", "-select_streams", "v:0", "-show_entries", "stream=r_frame_rate,nb_frames",
                            "-of", "default=nw=1", Out() + "/cli320.mp4"},
                &rate);
    EXPECT_TRUE(rate.contains("r_frame_rate=30000/1001")) << rate.toStdString();
    // 2 s at 29.97 is 59.94 pictures.
    EXPECT_TRUE(rate.contains("nb_frames=60")) << rate.toStdString();
}

TEST_F(CliTest, BadInputsFailTheRunButNotTheOthers)
{
    // The .mp4 ending is deliberate: only the content can give this file away.
    const QString junk = Work() + "/notes.mp4";
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a film at all\n");
    f.close();
    // The two bad inputs come before the good one, so cli320.mp4 can only appear if the run goes
    // on after a failure. The exit code is still 1, even though one output was written.
    CliResult r = RunCli({"-o", Out(), "-p", "2", "-f", "0", junk, Work() + "/missing.mp4", Clip320()});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains("notes.mp4: not a valid media file")) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("missing.mp4: no such file")) << r.err.toStdString();
    EXPECT_TRUE(QFileInfo(Out() + "/cli320.mp4").size() > 0);

    // A joined file missing a part would be wrong: nothing is converted.
    QDir(Out()).removeRecursively();
    r = RunCli({"-o", Out(), "-p", "2", "-f", "0", "--merge", Clip320(), junk});
    EXPECT_EQ(r.code, 1);
    EXPECT_FALSE(QFileInfo::exists(Out() + "/Joined.mp4"));

    // Two inputs of one name would overwrite each other.
    QDir().mkpath(Work() + "/again");
    ASSERT_TRUE(QFile::copy(Clip320(), Work() + "/again/cli320.mp4"));
    r = RunCli({"-o", Out(), "-p", "2", "-f", "0", Clip320(), Work() + "/again/cli320.mp4"});
    // The clash of names is refused like a bad argument, with 2, not counted as a failed input,
    // which gives 1.
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(r.err.contains("both be written")) << r.err.toStdString();
}

// The filter library and the many libraries it brings are loaded only for a
// picture chain: a sound-only conversion starts without them.
TEST_F(CliTest, LoadsTheFilterLibraryOnlyForPictureFilters)
{
    // One conversion to run, the file it should produce, and whether the loader's log should name
    // libavfilter.
    struct Case {
        const char* name;
        QStringList format;
        const char* output;
        bool loadsFilters;
    };
    const Case cases[] = {{"sound only", {"-p", "Audio", "-f", "MP3 Audio"}, "cliwide.mp3", false},
                          {"scaled pictures", {"-p", "2", "-f", kPlayer320}, "cliwide.mp4", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The dynamic loader names every library it loads, in a file per process.
        const QString log = Work() + "/loader/" + QString::fromLatin1(c.name).replace(' ', '_');
        // The loader does not create folders. It adds a dot and the process id to the name in
        // LD_DEBUG_OUTPUT, which is why the logs are collected below with the pattern ".*".
        QDir().mkpath(QFileInfo(log).path());
        QProcessEnvironment env = Environment();
        env.insert("LD_DEBUG", "files");
        env.insert("LD_DEBUG_OUTPUT", log);
        // Started directly rather than through RunCli because this run needs the two loader
        // variables in its environment.
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(qmtest::BinDir() + "/quorrel-convert", QStringList{"-q", "-o", Out()} + c.format + QStringList{ClipWide()});
        ASSERT_TRUE(p.waitForFinished(240000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        EXPECT_GT(QFileInfo(Out() + "/" + c.output).size(), 0);
        QByteArray loaded;
        for (const QFileInfo& f : QDir(QFileInfo(log).path()).entryInfoList({QFileInfo(log).fileName() + ".*"})) {
            QFile in(f.filePath());
            ASSERT_TRUE(in.open(QIODevice::ReadOnly));
            loaded += in.readAll();
        }
        // Guards the check below: with an empty log, the sound-only row would pass without proving
        // anything.
        ASSERT_TRUE(loaded.contains("libquorrel-media.so")) << "the loader wrote no list";
        EXPECT_EQ(loaded.contains("libavfilter.so"), c.loadsFilters);
    }
}

TEST_F(CliTest, NeverWritesOverItsSource)
{
    // The output of a .mp4 format in the source's own folder is named as the
    // source: it takes the next free name, and replacing the source is refused.
    const QString source = Out() + "/cli320.mp4";
    QDir().mkpath(Out());
    ASSERT_TRUE(QFile::copy(Clip320(), source));
    QFile f(source);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The source's content before any run, which both rows compare against.
    const QByteArray bytes = f.readAll();
    f.close();
    // The first row expects success with a notice and a second file; the second expects exit code
    // 1 and no output.
    const struct {
        QStringList options;
        int code;
        QString errHas;
        QString output; // empty: none
    } rows[] = {
        {{}, 0, "cli320.mp4 already exists and was kept; the new output is " + Out() + "/cli320 (2).mp4",
         "cli320 (2).mp4"},
        {{"--overwrite"}, 1, "is an input of the same task and would be replaced by it", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.options.join(' ').toStdString());
        // Frees the name "cli320 (2).mp4" again, so a row does not meet the output of the one
        // before.
        QFile::remove(Out() + "/cli320 (2).mp4");
        const CliResult r = RunCli(QStringList{"-o", Out(), "-p", "2", "-f", "0"} + row.options + QStringList{source});
        EXPECT_EQ(r.code, row.code) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(row.errHas)) << r.err.toStdString();
        // Opened anew by path after each run, so a source that had been replaced by another file
        // would be noticed, not just one changed in place.
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), bytes);
        f.close();
        if (!row.output.isEmpty())
            EXPECT_EQ(Probe(Out() + "/" + row.output).width, 320);
        // A refused or finished run must leave no unfinished .part file, hidden or not.
        EXPECT_TRUE(QDir(Out()).entryList({"*.part"}, QDir::Files | QDir::Hidden).isEmpty());
    }
}

TEST_F(CliTest, InterruptKeepsNoPartialOutput)
{
    // A QProcess of its own, since the test needs the process id while the program is still
    // running.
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
    // 130 is 128 plus 2, the number of SIGINT, the usual shell convention. The program has to
    // catch the signal and exit by itself to return it.
    EXPECT_EQ(p.exitCode(), 130) << p.readAllStandardError().toStdString();
    EXPECT_TRUE(QDir(Out()).entryList(QDir::Files | QDir::Hidden).isEmpty())
        << QDir(Out()).entryList(QDir::Files | QDir::Hidden).join(',').toStdString();
}

} // namespace

namespace {

// Runs the program with its stdout and stderr on a pseudo-terminal and gives
// everything it wrote there. The wait is bounded.
CliResult RunOnTerminal(const QString& program, const QStringList& args, const QProcessEnvironment& environment)
{
    // argBytes and envBytes own the text that argv and envp point into, so they have to stay alive
    // and unchanged until execve. All of it is built before the fork, because allocating memory in
    // the child of a threaded process can deadlock.
    std::vector<QByteArray> argBytes{program.toLocal8Bit()};
    for (const QString& a : args)
        argBytes.push_back(a.toLocal8Bit());
    std::vector<QByteArray> envBytes;
    for (const QString& e : environment.toStringList())
        envBytes.push_back(e.toLocal8Bit());
    std::vector<char*> argv, envp;
    for (QByteArray& a : argBytes)
        argv.push_back(a.data());
    // execve finds the end of each array by its null pointer, not by a count.
    argv.push_back(nullptr);
    for (QByteArray& e : envBytes)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    CliResult r;
    struct winsize size {};
    size.ws_row = 24;
    // Wide enough to hold the progress lines that the test matches.
    size.ws_col = 200;
    int master = -1;
    // The child gets the terminal as its stdin, stdout and stderr and sees 0 here; the parent gets
    // the child's id and, in master, the other end of the terminal.
    const pid_t pid = forkpty(&master, nullptr, nullptr, &size);
    if (pid < 0)
        return r;
    if (pid == 0) {
        execve(argv[0], argv.data(), envp.data());
        // Reached only if execve failed. _exit skips the exit handlers and buffered output copied
        // from the test process, which exit would run and flush a second time.
        _exit(127);
    }
    QByteArray all;
    // idle counts the one-second waits in which nothing arrived. Output does not reset it, so the
    // loop gives up after 240 silent seconds in total.
    for (int idle = 0; idle < 240;) {
        pollfd p{master, POLLIN, 0};
        const int ready = poll(&p, 1, 1000);
        if (ready == 0) {
            ++idle;
            continue;
        }
        char buf[4096];
        const ssize_t n = read(master, buf, sizeof buf);
        if (n <= 0)
            break; // EIO once the program has closed the terminal
        all.append(buf, n);
    }
    int status = 0;
    // WNOHANG gives 0 while the child has not ended, as when the silence limit was reached. The
    // kill then lets the second, blocking waitpid return, so no process is left behind.
    if (waitpid(pid, &status, WNOHANG) == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    close(master);
    // A child ended by a signal has no exit code; -1 keeps it apart from every code a program can
    // return.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // The terminal carries both streams mixed together, so all the text goes into err and out
    // stays empty.
    r.err = QString::fromLocal8Bit(all);
    return r;
}

} // namespace

TEST_F(CliTest, ProgressOnATerminalAndPlainLinesOtherwise)
{
    const QString a = Clip320(), b = ClipWide();
    const QString program = qmtest::BinDir() + "/quorrel-convert";

    // A terminal: one line per file, redrawn in place.
    CliResult r = RunOnTerminal(program, {"-o", Out() + "/tty", "-p", "2", "-f", kPlayer320, "-j", "1", a, b}, Environment());
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // The dots are escaped because the names become part of a regular expression. It accepts, for
    // example, "file 1 of 2  cli320.mp4  40%  (all 16%)  95 fps  time left 00:00:03" after a
    // carriage return; the fps part may be absent.
    for (const QString& file : {QStringLiteral("file 1 of 2  cli320\\.mp4"), QStringLiteral("file 2 of 2  cliwide\\.mp4")})
        EXPECT_TRUE(r.err.contains(QRegularExpression(
            "\r" + file + " +\\d+%  \\(all \\d+%\\)( +\\d+ fps)?  time left (estimating\\.\\.\\.|\\d\\d:\\d\\d:\\d\\d)")))
            << file.toStdString() << "\n" << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QRegularExpression("\rfile 2 of 2  cliwide\\.mp4  100%  \\(all 100%\\)")))
        << r.err.toStdString();
    EXPECT_FALSE(r.err.contains("Converting \"")) << "plain start lines on a terminal";

    // A pipe: a line as each file starts and ends, never a carriage return.
    r = RunCli({"-o", Out() + "/pipe", "-p", "2", "-f", kPlayer320, "-j", "1", a, b});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_FALSE(r.err.contains('\r')) << r.err.toStdString();
    EXPECT_FALSE(r.out.contains('\r')) << r.out.toStdString();
    // Anchored at both ends, so any further line of text on stderr fails the match. The speed is
    // optional, and so is the fps within it: "in 00:00:01" and "in 00:00:01 (120 fps, 4.0x
    // realtime)" both pass.
    const QRegularExpression plain(
        "^Converting \"cli320\\.mp4\" \\(file 1 of 2\\)\n"
        "Converted \"cli320\\.mp4\" in \\d\\d:\\d\\d:\\d\\d( \\((\\d+ fps, )?\\d+\\.\\dx realtime\\))?\n"
        "Converting \"cliwide\\.mp4\" \\(file 2 of 2\\)\n"
        "Converted \"cliwide\\.mp4\" in \\d\\d:\\d\\d:\\d\\d( \\((\\d+ fps, )?\\d+\\.\\dx realtime\\))?\n$");
    EXPECT_TRUE(plain.match(r.err).hasMatch()) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("written: " + Out() + "/pipe/cliwide.mp4")) << r.out.toStdString();

    // --quiet: a run that succeeds says nothing at all.
    r = RunCli({"-o", Out() + "/quiet", "-p", "2", "-f", kPlayer320, "--quiet", a, b});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, QString());
    EXPECT_EQ(r.err, QString());
    // Shows that the silent run did convert, rather than doing nothing.
    EXPECT_TRUE(QFile::exists(Out() + "/quiet/cliwide.mp4"));
    // ... and an error is still told.
    r = RunCli({"-o", Out() + "/quiet", "--quiet", Work() + "/missing.mp4"});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains("missing.mp4")) << r.err.toStdString();

    // --verbose: the engine's own lines come as well.
    r = RunCli({"-o", Out() + "/verbose", "-p", "2", "-f", kPlayer320, "--verbose", a});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QStringList lines = r.err.split('\n', Qt::SkipEmptyParts);
    // A single file gives two lines without --verbose, its start and its end, so more than two
    // means the engine's lines were added.
    EXPECT_GT(lines.size(), 2) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("libx264")) << r.err.toStdString();
}

TEST_F(CliTest, FilesSideBySideEachSayWhenTheyStartAndEnd)
{
    const QString a = Clip320(), b = ClipWide();
    // A copy under a third name, because two inputs that would write the same output are refused.
    const QString c = Work() + "/third.mp4";
    ASSERT_TRUE(QFile::copy(Clip320(), c));
    const CliResult r = RunCli({"-o", Out(), "-p", "2", "-f", kPlayer320, "-j", "3", a, b, c});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QStringList lines = r.err.split('\n', Qt::SkipEmptyParts);
    // Three files with a start and an end line each. Their order across files is not fixed when
    // they run side by side, so the lines are looked up by content below.
    EXPECT_EQ(lines.size(), 6) << r.err.toStdString();
    int file = 0;
    for (const QString& name : {QStringLiteral("cli320.mp4"), QStringLiteral("cliwide.mp4"), QStringLiteral("third.mp4")}) {
        SCOPED_TRACE(name.toStdString());
        ++file;
        // Matches a whole line. The file number follows the order of the arguments, whichever file
        // happens to start first.
        const qsizetype started =
            lines.indexOf(QStringLiteral("Converting \"%1\" (file %2 of 3)").arg(name).arg(file));
        // Searched by prefix, since the rest of the line holds a time that varies. It stays -1
        // when no such line exists, and the comparison with started then fails.
        qsizetype ended = -1;
        for (qsizetype i = 0; i < lines.size(); ++i)
            if (lines[i].startsWith(QStringLiteral("Converted \"%1\" in ").arg(name)))
                ended = i;
        EXPECT_GE(started, 0) << r.err.toStdString();
        EXPECT_GT(ended, started) << r.err.toStdString();
        const ProbeResult p = Probe(Out() + "/" + name);
        EXPECT_EQ(p.width, 320);
        EXPECT_EQ(p.videoCodec, "h264");
    }
    EXPECT_EQ(QDir(Out()).entryList(QDir::Files | QDir::Hidden).size(), 3);
}
