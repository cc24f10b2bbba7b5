// quorrel-convert over a library: lists and their shares, mirrored folders,
// reports, reruns after a killed run, and the watched folder.
#include "cli/ConvertCli.h"
#include "cli/RunReport.h"
#include "cli/WatchFolder.h"
#include "engine/FileNames.h"
#include "tests/cli/CliSupport.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QSet>
#include <QThread>

#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace clitest;

namespace {

// Runs of the real converter over small generated files are checked by their exit codes, their
// reports and the files they leave, while the rules behind them, such as shares, mirrored titles,
// done marks and settling, are tested by direct calls. Tone() and WriteBytes() lay out input under
// Work(), RunCli() or a QProcess converts it, and FilesUnder(), ReadReport() and Probe() inspect
// the result. File names may hold bytes that are not UTF-8, so these helpers use POSIX calls on
// byte strings. kMp3 is the profile and format shared by the audio runs.
const QStringList kMp3{"-p", "Audio", "-f", "MP3 Audio"};

// Every file under `root` that is not hidden, as "sub/name" bytes.
QSet<QByteArray> FilesUnder(const QByteArray& root, const QByteArray& prefix = {})
{
    QSet<QByteArray> found;
    DIR* d = ::opendir(root.constData());
    // A folder that does not exist counts as empty. The test with more shares than files relies on
    // this, as a run with nothing to do need not create its output folder.
    if (!d)
        return found;
    while (const dirent* e = ::readdir(d)) {
        // Besides hidden files this skips "." and "..", without which the recursion would not end.
        // Done marks and partial files begin with a dot too, so they never appear in the result.
        if (e->d_name[0] == '.')
            continue;
        const QByteArray path = root + '/' + e->d_name;
        // Zeroed first, so that an entry whose stat fails is not taken for a folder and is listed
        // as a file.
        struct stat st {};
        ::stat(path.constData(), &st);
        // The prefix grows with each level, so names stay relative to the folder of the first
        // call.
        if (S_ISDIR(st.st_mode))
            found.unite(FilesUnder(path, prefix + e->d_name + '/'));
        else
            found.insert(prefix + e->d_name);
    }
    ::closedir(d);
    return found;
}

bool WriteBytes(const QByteArray& path, const QByteArray& bytes)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return false;
    // A short write counts as a failure, so a test never goes on with half an input file.
    const bool ok = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    // close() stands first so that the descriptor is released even when the write failed.
    return ::close(fd) == 0 && ok;
}

QList<ReportLine> ReadReport(const QString& path)
{
    QFile f(path);
    QList<ReportLine> lines;
    // A report that was never written gives an empty list; the callers notice by comparing counts.
    if (!f.open(QIODevice::ReadOnly))
        return lines;
    for (const QByteArray& text : f.readAll().split('\n')) {
        ReportLine line;
        // Each line ends in a newline, so the split leaves an empty piece at the end that is not a
        // report line.
        if (!text.isEmpty()) {
            EXPECT_TRUE(ParseReportLine(text, line)) << text.toStdString();
            lines << line;
        }
    }
    return lines;
}

class CliBatchTest : public CliTest {
protected:
    // A short tone, distinct per number, at `relative` under Work()/lib (made by ffmpeg, then renamed
    // to the exact bytes asked for).
    QByteArray Tone(const QByteArray& relative, int n, double seconds = 0.3)
    {
        const QByteArray path = FileNameBytes(Work()) + "/lib/" + relative;
        // The folder part passes through QString and must be valid UTF-8. Only the file name
        // itself may hold other bytes.
        QDir().mkpath(QString::fromUtf8(path.left(path.lastIndexOf('/'))));
        const QString made = Work() + QStringLiteral("/tone%1.wav").arg(n);
        // The pitch depends on the number: 0 gives 200 Hz, 3 gives 350 Hz. Files with different
        // numbers therefore differ in content.
        EXPECT_EQ(qmtest::Run("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i",
                                         QStringLiteral("sine=frequency=%1:duration=%2").arg(200 + 50 * n).arg(seconds),
                                         made}),
                  0);
        // ffmpeg writes under a plain name and the file is renamed afterwards, because a QString
        // argument could not carry arbitrary bytes. Both names lie under Work(), so the rename
        // stays in one file system.
        EXPECT_EQ(::rename(made.toUtf8().constData(), path.constData()), 0);
        return path;
    }
};

TEST(CliBatchOptions, SharesCoverTheListOnceAndOptionsAreChecked)
{
    QStringList files;
    for (int i = 0; i < 10; ++i)
        files << QStringLiteral("/lib/f%1.wav").arg(i);
    // 12 is more than the ten files, so the last two shares are empty. 1 must return the whole
    // list.
    for (int n : {1, 3, 4, 12}) {
        SCOPED_TRACE(n);
        QStringList all;
        for (int i = 1; i <= n; ++i)
            all << ShardOf(files, i, n);
        EXPECT_EQ(QSet<QString>(all.begin(), all.end()), QSet<QString>(files.begin(), files.end()));
        // The sets above would hide a file that is in two shares; the plain count does not.
        EXPECT_EQ(all.size(), files.size()); // no file in two shares
    }
    // Files are dealt out in turn: share 2 of 4 starts at index 1 and takes every fourth file, so
    // indexes 1, 5 and 9.
    EXPECT_EQ(ShardOf(files, 2, 4), (QStringList{"/lib/f1.wav", "/lib/f5.wav", "/lib/f9.wav"}));

    // A null error means the arguments must be accepted. Shares count from 1, so 3/3 is valid
    // while 0/3 and 4/3 are not. --summary and --cores-per-file convert nothing and therefore need
    // no output folder.
    const struct {
        QStringList args;
        const char* error;
    } cases[] = {
        {{"-o", "o", "--files-from", "l.txt", "--shard", "3/3", "--skip-done", "--report", "r"}, nullptr},
        {{"-o", "o", "--files-from", "l.txt", "-0", "--keep-folders"}, nullptr},
        {{"-o", "o", "--watch", "in", "--after", "move:done"}, nullptr},
        {{"--summary", "r1", "r2"}, nullptr},
        {{"-p", "9", "--cores-per-file"}, nullptr},
        {{"-o", "o", "--files-from", "l", "--shard", "0/3"}, "--shard takes I/N"},
        {{"-o", "o", "--files-from", "l", "--shard", "4/3"}, "--shard takes I/N"},
        {{"-o", "o", "--files-from", "l", "--shard", "x"}, "--shard takes I/N"},
        {{"-o", "o", "--shard", "1/2", "a.mp4"}, "--shard needs a list"},
        {{"-o", "o", "-0", "a.mp4"}, "-0 belongs to --files-from"},
        {{"-o", "o", "--watch", "in", "a.mp4"}, "--watch takes its files from the folder"},
        {{"-o", "o", "--watch", "in", "--after", "away"}, "--after takes done or move:DIR"},
        {{"-o", "o", "--merge", "--skip-done", "a.mp4", "b.mp4"}, "--merge writes one file"},
        {{"--files-from", "l"}, "no output folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        try {
            ParseCliArguments(c.args);
            // Reached only when the parser accepted the arguments, so a case that names an error
            // fails here.
            EXPECT_EQ(c.error, nullptr);
        } catch (const CliUsageError& e) {
            ASSERT_NE(c.error, nullptr) << e.text.toStdString();
            EXPECT_TRUE(e.text.contains(QLatin1String(c.error))) << e.text.toStdString();
        }
    }
}

TEST(CliBatchOptions, MirroredTitlesAndTheirBase)
{
    EXPECT_EQ(CommonFolder({"/m/lib/a", "/m/lib/a/b", "/m/lib/c"}), "/m/lib");
    EXPECT_EQ(CommonFolder({"/m/lib", "/n"}), "/");
    EXPECT_EQ(CommonFolder({"/m/library", "/m/lib"}), "/m"); // whole names, not prefixes
    EXPECT_EQ(MirroredTitle("/m/lib", "/m/lib/a/b/x.wav", "x"), "a/b/x");
    EXPECT_EQ(MirroredTitle("/m/lib", "/m/lib/x.wav", "x"), "x");
    // The root already ends in a slash, so it must not be treated like other bases or a character
    // of the title would be lost.
    EXPECT_EQ(MirroredTitle("/", "/a/x.wav", "x"), "a/x");
    // The file is not below the base, although the texts begin alike. It gets its bare title and
    // no folders.
    EXPECT_EQ(MirroredTitle("/m/lib", "/m/libx/x.wav", "x"), "x");
}

// The mark of a whole output holds only while the output is as it was placed.
TEST(CliBatchOptions, DoneMarksNeedTheirInputAndTheWholeOutput)
{
    QTemporaryDir dir;
    const QString out = dir.path() + "/a.mp3";
    ASSERT_TRUE(WriteBytes(FileNameBytes(out), QByteArray(1000, 'x')));
    EXPECT_FALSE(IsDone("/in/a.wav", out)); // no mark
    // The mark records the input and the state of the finished output, so it can be written only
    // once the output is in place.
    ASSERT_TRUE(WriteDoneMark(out, "/in/a.wav", out));
    QString written;
    EXPECT_TRUE(IsDone("/in/a.wav", out, &written));
    EXPECT_EQ(written, out);
    EXPECT_FALSE(IsDone("/other/a.wav", out)); // another input with the same name
    // The mark is untouched, but it was made for 1000 bytes and only 400 are left. A run that
    // trusted the mark alone would skip a damaged file.
    ASSERT_TRUE(WriteBytes(FileNameBytes(out), QByteArray(400, 'x')));
    EXPECT_FALSE(IsDone("/in/a.wav", out)); // cut short since
    ASSERT_TRUE(WriteBytes(FileNameBytes(DoneMarkPath(out)), "{\"input\":\"/in/a.wav\",\"out"));
    EXPECT_FALSE(IsDone("/in/a.wav", out)); // a damaged mark
    // The mark lies beside its output under a hidden name, so outputs with the same name in
    // different folders have separate marks.
    EXPECT_EQ(DoneMarkPath(dir.path() + "/x/b.mp3"), dir.path() + "/x/.b.mp3.done");
}

TEST(CliBatchOptions, SummaryTakesTheLatestLinePerInputAndNamesWhatIsMissing)
{
    // The first report holds a failed try of a.wav and a later one that worked, as a rerun that
    // appends to its report would leave it.
    const QByteArray first = ReportLineJson({"/l/a.wav", "/o/a.mp3", kReportFailed, 0, "disk full"}) +
                             ReportLineJson({"/l/b.wav", "", kReportFailed, 0, "no such file"}) +
                             ReportLineJson({"/l/a.wav", "/o/a.mp3", kReportDone, 1.5, ""});
    // A raw name survives the report.
    const QString raw = FileNameFromBytes("/l/caf\xe9.wav");
    // a.wav is reported as interrupted after it was done, yet it still counts as done, because the
    // finished output exists. The broken line is counted and does not stop the reading.
    const QByteArray second = ReportLineJson({raw, "/o/c.mp3", kReportSkipped, 0, ""}) + "not json\n" +
                              ReportLineJson({"/l/a.wav", "/o/a.mp3", kReportInterrupted, 0, "signal 15"});
    const ReportSummary s = SummarizeReports({first, second}, {"/l/a.wav", "/l/b.wav", raw, "/l/d.wav"});
    // Each input counts once: a.wav done, the raw name skipped, b.wav failed, and d.wav, which is
    // in the list but in neither report, not reported.
    EXPECT_EQ(SummaryText(s), "4 files: 1 done, 1 skipped, 1 failed, 1 not reported\n"
                              "failed: /l/b.wav: no such file\n"
                              "not reported: /l/d.wav\n"
                              "1 lines were not report lines\n");
}

// Shares of a ten-file list, each run on its own: every file once, mirrored
// under the output folder, names kept as their bytes.
TEST_F(CliBatchTest, SharesOfAListConvertEveryFileExactlyOnce)
{
    QList<QByteArray> names;
    // The remainder of i by 3 chooses the folder: 0 "one/", 1 "two/deep/", 2 the top. File 4 also
    // gets a byte that is not UTF-8 and becomes "two/deep/caf\xe9 4.wav".
    for (int i = 0; i < 10; ++i)
        names << (i % 3 == 0 ? QByteArray("one/") : i % 3 == 1 ? QByteArray("two/deep/") : QByteArray()) +
                     (i == 4 ? QByteArray("caf\xe9 ") : QByteArray("tone ")) + QByteArray::number(i) + ".wav";
    QSet<QByteArray> expected;
    for (int i = 0; i < names.size(); ++i) {
        Tone(names[i], i);
        expected.insert(names[i].left(names[i].size() - 4) + ".mp3");
    }
    const QByteArray lib = FileNameBytes(Work()) + "/lib";
    // The names are relative, so they must be resolved against the folder of the list and not the
    // working directory. The blank line at the end must not count as a file.
    ASSERT_TRUE(WriteBytes(lib + "/list.txt", names.join('\n') + "\n\n"));
    // The same names separated by zero bytes, the form that -0 reads. It is used for the run with
    // four shares.
    ASSERT_TRUE(WriteBytes(lib + "/list0", names.join('\0') + '\0'));

    for (int n : {1, 3, 4}) {
        SCOPED_TRACE(n);
        const QString out = Work() + QStringLiteral("/out%1").arg(n);
        QStringList reported;
        for (int i = 1; i <= n; ++i) {
            // The report lies next to the output folder, not in it, or FilesUnder() would count it
            // as an output.
            const QString report = out + QStringLiteral("-%1.jsonl").arg(i);
            QStringList list{"--files-from", Work() + "/lib/list.txt"};
            if (n == 4)
                list = QStringList{"-0", "--files-from", Work() + "/lib/list0"};
            const CliResult r = RunCli(kMp3 + list + QStringList{"--shard", QStringLiteral("%1/%2").arg(i).arg(n),
                                                                 "--keep-folders", "--report", report, "-o", out});
            ASSERT_EQ(r.code, 0) << r.err.toStdString();
            for (const ReportLine& line : ReadReport(report)) {
                EXPECT_EQ(line.status, kReportDone) << line.message.toStdString();
                reported << line.input;
            }
        }
        // Checked once all shares have run, since each of them writes only its part into the
        // common folder.
        EXPECT_EQ(FilesUnder(FileNameBytes(out)), expected);
        QSet<QString> inputs;
        for (const QByteArray& name : names)
            inputs.insert(FileNameFromBytes(lib + '/' + name));
        EXPECT_EQ(QSet<QString>(reported.begin(), reported.end()), inputs);
        EXPECT_EQ(reported.size(), names.size()); // no file converted by two shares
    }
    // File 7 leaves remainder 1 and so lies in "two/deep/". The tolerance allows for the padding
    // that MP3 encoding adds.
    EXPECT_NEAR(Probe(Work() + "/out3/two/deep/tone 7.mp3").duration, 0.3, 0.08);

    // More shares than files: the empty ones succeed with nothing to do.
    const CliResult r = RunCli(kMp3 + QStringList{"--files-from", Work() + "/lib/list.txt", "--shard", "12/12", "-o",
                                                  Work() + "/out12"});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(FilesUnder(FileNameBytes(Work() + "/out12")).isEmpty());
    // QTemporaryDir cannot remove names that are not UTF-8.
    qmtest::Run("rm", {"-rf", Work()});
}

TEST_F(CliBatchTest, ReportsEachSuccessAndFailure)
{
    Tone("a.wav", 1);
    Tone("b.wav", 2);
    ASSERT_TRUE(WriteBytes(FileNameBytes(Work()) + "/lib/broken.wav", "RIFF, but not really"));
    // The broken and the missing file stand between two good ones, so b.wav shows that the run
    // goes on after a failure.
    ASSERT_TRUE(WriteBytes(FileNameBytes(Work()) + "/lib/list.txt", "a.wav\nbroken.wav\nmissing.wav\nb.wav\n"));
    const QString report = Work() + "/report.jsonl";
    const CliResult r =
        RunCli(kMp3 + QStringList{"--files-from", Work() + "/lib/list.txt", "--report", report, "-o", Out()});
    // One failed file is enough for exit code 1, even though the others were converted.
    EXPECT_EQ(r.code, 1);
    QHash<QString, ReportLine> byInput;
    for (const ReportLine& line : ReadReport(report))
        byInput.insert(line.input.section('/', -1), line);
    // The table is keyed by file name and a repeated line would replace the earlier one, so four
    // keys prove that each input was reported.
    ASSERT_EQ(byInput.keys().size(), 4);
    for (const char* good : {"a.wav", "b.wav"}) {
        const ReportLine& l = byInput[good];
        EXPECT_EQ(l.status, kReportDone);
        EXPECT_EQ(l.input, Work() + "/lib/" + good);
        EXPECT_EQ(l.output, Out() + "/" + QString(good).replace(".wav", ".mp3"));
        EXPECT_NEAR(Probe(l.output).duration, 0.3, 0.08);
        EXPECT_GE(l.seconds, 0);
        EXPECT_TRUE(l.message.isEmpty());
    }
    EXPECT_EQ(byInput["broken.wav"].status, kReportFailed);
    EXPECT_TRUE(byInput["broken.wav"].message.startsWith("not a valid media file")) << byInput["broken.wav"].message.toStdString();
    EXPECT_EQ(byInput["missing.wav"].message, "no such file");

    // The summary is made from the list and the report alone and ends with the same exit code as
    // the run, so a script can test either.
    CliResult s = RunCli({"--summary", "--files-from", Work() + "/lib/list.txt", report});
    EXPECT_EQ(s.code, 1);
    EXPECT_TRUE(s.out.startsWith("4 files: 2 done, 0 skipped, 2 failed, 0 not reported\n")) << s.out.toStdString();
    EXPECT_TRUE(s.out.contains("failed: " + Work() + "/lib/missing.wav: no such file\n")) << s.out.toStdString();

    // This option only prints how many cores one file of that format uses and needs no input.
    EXPECT_EQ(RunCli({"-p", "Audio", "-f", "MP3 Audio", "--cores-per-file"}).out, "1\n");
    EXPECT_EQ(RunCli({"-p", "Smartphones", "-f", "0", "--cores-per-file"}).out, "all\n");
}

// A run killed mid-file leaves no output at that name, only its partial file;
// the rerun converts that file and the rest, and not the one already whole.
TEST_F(CliBatchTest, SkipDoneAfterAKilledRunConvertsOnlyWhatIsMissing)
{
    const QString first = Clip320();
    // Twenty seconds give the loop below time to catch the run in the middle of this file.
    const QString slow = qmtest::Clip("clibatchslow.mp4", {"-f", "lavfi", "-i", "testsrc=size=640x360:rate=25:duration=20",
                                                            "-f", "lavfi", "-i", "sine=duration=20", "-shortest",
                                                            "-c:v", "libx264", "-preset", "ultrafast", "-c:a", "aac"});
    const QString last = ClipWide();
    ASSERT_TRUE(WriteBytes(FileNameBytes(Work()) + "/list.txt", (first + "\n" + slow + "\n" + last + "\n").toUtf8()));
    // A format that takes its time over the long clip: 720p H.264.
    const QStringList args{"-p", "Smartphones", "-f", "1", "-j", "1", "--skip-done", "--files-from",
                           Work() + "/list.txt", "-o", Out()};

    QProcess p;
    p.setProcessEnvironment(Environment());
    p.start(qmtest::BinDir() + "/quorrel-convert", args);
    ASSERT_TRUE(p.waitForStarted(10000));
    const QString firstOut = Out() + "/cli320.mp4";
    bool midFile = false;
    QElapsedTimer t;
    t.start();
    // The loop also ends when the process exits or after two minutes, so a run that is too fast or
    // stuck fails the test instead of hanging it.
    while (!midFile && p.state() == QProcess::Running && t.elapsed() < 120000) {
        QThread::msleep(20);
        // The mark of the first file shows that it is whole, and a partial file shows that the
        // next is under way. Only when both exist does killing the process hit the case wanted.
        midFile = QFile::exists(DoneMarkPath(firstOut)) &&
                  !QDir(Out()).entryList({".quorrel-*.part"}, QDir::Files | QDir::Hidden).isEmpty();
    }
    ASSERT_TRUE(midFile) << "the run ended before the second file was under way";
    ::kill(static_cast<pid_t>(p.processId()), SIGKILL);
    p.waitForFinished();
    // SIGKILL leaves the process no chance to clean up, so the final name can be free only because
    // the output is written elsewhere and renamed at the end.
    EXPECT_FALSE(QFile::exists(Out() + "/clibatchslow.mp4"));
    struct stat before {};
    ASSERT_EQ(::stat(firstOut.toUtf8().constData(), &before), 0);

    const CliResult r = RunCli(args);
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_FALSE(r.out.contains("written: " + firstOut)) << r.out.toStdString();
    EXPECT_TRUE(r.err.contains("cli320.mp4 is already converted: " + firstOut)) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("written: " + Out() + "/clibatchslow.mp4\n")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("written: " + Out() + "/cliwide.mp4\n")) << r.out.toStdString();
    struct stat after {};
    ASSERT_EQ(::stat(firstOut.toUtf8().constData(), &after), 0);
    // The same inode and time stamp prove that the first output was not written again, not even
    // with equal content.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    // The full length shows that the file was converted from its beginning and that the remains of
    // the killed run were not taken for the result.
    EXPECT_NEAR(Probe(Out() + "/clibatchslow.mp4").duration, 20.0, 0.2);
    EXPECT_NEAR(Probe(Out() + "/cliwide.mp4").duration, 3.0, 0.2);
    EXPECT_EQ(FilesUnder(FileNameBytes(Out())), (QSet<QByteArray>{"cli320.mp4", "clibatchslow.mp4", "cliwide.mp4"}));
}

TEST(CliWatchRule, AFileIsReadyOnceItHoldsStillForOnePoll)
{
    SettleTracker t;
    // A state is a size and a time stamp. Two polls in a row must see the same pair before a file
    // is ready, and a size of 0 is never ready.
    const WatchedFile a{100, 1}, grown{200, 2}, empty{0, 1};
    EXPECT_TRUE(t.poll({{"a", a}, {"e", empty}}).isEmpty()); // first seen
    EXPECT_TRUE(t.poll({{"a", grown}, {"e", empty}}).isEmpty()); // still growing; empty never
    EXPECT_EQ(t.poll({{"a", grown}, {"e", empty}}), QStringList{"a"});
    // The state is remembered along with the name. The same pair is not offered again, while
    // another size or time under that name starts the wait anew.
    t.markHandled("a", grown);
    EXPECT_TRUE(t.poll({{"a", grown}}).isEmpty()); // never twice
    const WatchedFile replaced{300, 3};
    // The first poll with the new state only records it; the second finds it unchanged and returns
    // the name.
    t.poll({{"a", replaced}});
    EXPECT_EQ(t.poll({{"a", replaced}}), QStringList{"a"}); // a new file under the old name
}

// The watched folder: a file written slowly is converted whole once complete,
// a hidden partial file never; after a restart nothing is converted again,
// and --after move: moves the source away.
TEST_F(CliBatchTest, WatchFolderConvertsFinishedFilesOnce)
{
    const QString in = Work() + "/in", done = Work() + "/done";
    QDir().mkpath(in);
    // The tone is made outside the watched folder and kept in memory, so the test decides when
    // each byte of it appears there.
    const QByteArray tone = [&] {
        QFile f(QString::fromUtf8(Tone("whole.wav", 3, 3.0)));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }();
    // This file keeps still from the start, so it is only its hidden name that keeps it from being
    // converted.
    ASSERT_TRUE(WriteBytes(FileNameBytes(in) + "/.upload.wav.part", tone.left(tone.size() / 2)));

    auto start = [&](QProcess& p, const QStringList& extra) {
        p.setProcessEnvironment(Environment());
        p.start(qmtest::BinDir() + "/quorrel-convert", kMp3 + QStringList{"--watch", in, "-o", Out()} + extra);
        ASSERT_TRUE(p.waitForStarted(10000));
    };
    auto waitFor = [](const QString& path) {
        QElapsedTimer t;
        t.start();
        while (!QFile::exists(path) && t.elapsed() < 60000)
            QThread::msleep(100);
        return QFile::exists(path);
    };
    // SIGTERM is the regular way to end the watch: the process must finish by itself with code 0
    // and not die of the signal. Its standard output is collected for the checks on "written:".
    auto stop = [](QProcess& p) {
        ::kill(static_cast<pid_t>(p.processId()), SIGTERM);
        EXPECT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 0);
        return QString::fromUtf8(p.readAllStandardOutput());
    };

    QProcess watch;
    start(watch, {});
    // Eight pieces 300 ms apart: never still for a whole poll until the end.
    const int fd = ::open((in + "/slow.wav").toUtf8().constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    for (int i = 0; i < 8; ++i) {
        // Both ends are computed from the whole size, so rounding loses nothing: of 1001 bytes the
        // first piece has 125 and the eight together have 1001.
        const QByteArray piece = tone.mid(i * tone.size() / 8, (i + 1) * tone.size() / 8 - i * tone.size() / 8);
        ASSERT_EQ(::write(fd, piece.constData(), size_t(piece.size())), piece.size());
        QThread::msleep(300);
        // Checked after each pause, so a file taken too early is noticed at the piece where it
        // happened.
        EXPECT_FALSE(QFile::exists(Out() + "/slow.mp3")) << "taken while still being written";
    }
    ::close(fd);
    ASSERT_TRUE(waitFor(Out() + "/slow.mp3"));
    // slow.wav stays in the folder, so further polls see it again. The wait gives a second
    // conversion the chance to show itself before the count below.
    QThread::msleep(2500); // a few more polls
    const QString firstRun = stop(watch);
    EXPECT_NEAR(Probe(Out() + "/slow.mp3").duration, 3.0, 0.1);
    EXPECT_EQ(FilesUnder(FileNameBytes(Out())), QSet<QByteArray>{"slow.mp3"});
    EXPECT_TRUE(QFile::exists(in + "/slow.wav")); // --after done leaves it
    EXPECT_EQ(firstRun.count("written: "), 1) << firstRun.toStdString();

    QProcess again;
    start(again, {"--after", "move:" + done});
    ASSERT_TRUE(WriteBytes(FileNameBytes(in) + "/new.wav", tone));
    // The source is moved only after its conversion, so its arrival here also means that the
    // output is complete.
    ASSERT_TRUE(waitFor(done + "/new.wav"));
    const QString secondRun = stop(again);
    EXPECT_EQ(FilesUnder(FileNameBytes(Out())), (QSet<QByteArray>{"slow.mp3", "new.mp3"}));
    // The second process knows of slow.wav only through what the first left on disk. That its name
    // is not printed shows that the done mark outlives a restart.
    EXPECT_FALSE(secondRun.contains("slow")) << secondRun.toStdString();
    EXPECT_FALSE(QFile::exists(in + "/new.wav"));
    EXPECT_TRUE(QFile::exists(in + "/slow.wav"));
    EXPECT_TRUE(QFile::exists(in + "/.upload.wav.part"));
}

} // namespace
