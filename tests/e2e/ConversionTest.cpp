// The main road on the real main window: add clips, Start, wait for the end of
// the run, and look at the files written.
#include "tests/app/AppFixture.h"
#include "app/JobListPanel.h"
#include "app/OutputPanel.h"

#include "convert/ProgressWindow.h"
#include "engine/MediaEncoder.h"
#include "engine/MediaLogger.h"
#include "engine/FileNames.h"
#include "filters/NativeFilters.h"
#include "platform/Notifier.h"
#include "platform/Shutdown.h"
#include "platform/Common.h"

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QProgressBar>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include "jobs/JobGrid.h"
#include <QTimer>
#include <QTest>

#include <functional>
#include "tests/support/NamedChild.h"

namespace {

// The numbers start at -1 and not 0 because the tests compare sizes with value_or(0): a file that
// could not be probed then fails the comparison even for a format that sets no width or height.
struct Probe {
    double duration = -1;
    int width = -1, height = -1;
    QString videoCodec, audioCodec;
};

// Runs ffprobe and reads its key=value lines, which nw=1 leaves without section wrappers. A
// missing or unreadable file makes ffprobe exit with an error, and the untouched defaults come
// back, so callers need no separate check that an output exists.
Probe ProbeFile(const QString& path)
{
    QString out;
    Probe p;
    if (qmtest::Run("ffprobe", {"-v", "error", "-show_entries", "format=duration:stream=codec_type,codec_name,width,height",
                                "-of", "default=nw=1", path},
                    &out) != 0)
        return p;
    QString type;
    QString codec;
    // The parser leans on ffprobe printing codec_name before codec_type within a stream: the name
    // is held until the type says which field it belongs to. A stream that is not video lands in
    // audioCodec, and with two streams of one kind the later one wins.
    for (const QString& line : out.split('\n')) {
        // Section 1 runs to the end of the line, so a value that itself holds an equals sign stays
        // whole. A line without one gives an empty value and matches none of the keys below.
        const QString key = line.section('=', 0, 0), value = line.section('=', 1);
        if (key == "codec_name") codec = value;
        else if (key == "codec_type") {
            type = value;
            (type == "video" ? p.videoCodec : p.audioCodec) = codec;
        } else if (key == "width") p.width = value.toInt();
        else if (key == "height") p.height = value.toInt();
        else if (key == "duration") p.duration = value.toDouble();
    }
    return p;
}

// Builds a 160x120 H.264 test picture at 25 fps with an AAC sine tone of the same length. The
// default 2 seconds give 50 frames, and the expected durations in the tests are worked out from
// these lengths.
QString MakeClip(const QString& name, int seconds = 2)
{
    const QString d = QString::number(seconds);
    return qmtest::Clip(name, {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=" + d, "-f", "lavfi", "-i",
                               "sine=duration=" + d, "-shortest", "-c:v", "libx264", "-preset", "ultrafast", "-c:a", "aac"});
}

// A fake in place of the desktop's notification service for one test.
struct NotifierStandIn {
    // Members are constructed before the constructor body runs, so fake is complete when its
    // address is handed over. The destructor body runs before members are destroyed, so the
    // pointer is withdrawn while fake still exists.
    NotifierStandIn() { SetNotifier(&fake); }
    ~NotifierStandIn() { SetNotifier(nullptr); }
    FakeNotifier fake;
};

} // namespace

// A test adds clips, picks a format, and calls startConversion(), which shows the progress window
// through the onModal hook set here. The hook counts the showing, queues the test's m_onShown and
// runs the dialog's own event loop. WaitForRunEnd() then covers the time the encoder still works
// after the window has closed, and only after it are files, logs, reports and messages looked at.
class ConversionTest : public ReportingAppTest {
protected:
    void SetUp() override
    {
        ReportingAppTest::SetUp();
        MainWindow& form = Start();
        // A fatal failure in SetUp keeps gtest from running the test body, so without the media
        // libraries a test stops here and not in a chain of missing output files.
        ASSERT_TRUE(form.encoder()->AVLibLoaded());
        // Several tests read gauges and labels in the middle of a run, so progress reports have to
        // arrive while a clip of 2 or 3 seconds is still being converted.
        form.encoder()->SetProgressInterval(50);
        m_out = m_tmp.filePath("out");
        QDir().mkpath(m_out);
        form.outputPanel()->edDestinationFolder()->setText(m_out);
        // The progress window runs for real, with a bound on its wait.
        m_fake->onModal = [this](QDialog* d) {
            // Counts showings that pass through the hook, so a test can tell a run that opened its
            // window (1) from one refused before that (0), or a window brought back (2).
            m_modalRuns++;
            // Rejects the dialog after 60 seconds so that a stuck run ends as a failed test and
            // not a hang. With the dialog as context object, the timer's callback is dropped if
            // the dialog is destroyed first.
            QTimer::singleShot(60000, d, [d] { d->reject(); });
            // The zero timer is queued before exec() and fires once its event loop turns, which is
            // when the window is up. An empty std::function would throw when called, hence the
            // check.
            if (m_onShown)
                QTimer::singleShot(0, d, m_onShown);
            // Blocks in a nested event loop until the dialog is closed or hidden, and
            // startConversion() does not return before that. Whatever a test wants to do during
            // the run therefore goes into m_onShown, set beforehand.
            return d->exec();
        };
    }
    // Points every job at the first format of the catalogue matching the test.
    bool UseFormat(const std::function<bool(const Format&)>& pick)
    {
        // Goes through profiles and their formats in catalogue order and stops at the first match.
        // Without a match neither the jobs nor m_chosen are touched and false comes back, which
        // the tests turn into a fatal failure.
        for (int p = 0; p < Profiles().size(); ++p)
            for (int f = 0; f < Profiles()[p].formats.size(); ++f)
                if (pick(Profiles()[p].formats[f])) {
                    // Writes to the jobs that are in the list at this moment, so it has to be
                    // called after WaitForAdding(); jobs added later keep the format they came
                    // with.
                    for (Job& job : Jobs()) {
                        job.profileInd = p;
                        job.formatInd = f;
                    }
                    m_chosen = Profiles()[p].formats[f];
                    return true;
                }
        return false;
    }
    // A format that leaves its width unset counts as 0 and passes the limit: 320 and unset match,
    // 640 does not. The extension includes its dot, so tests append it straight to a file name.
    bool UseSmallMp4()
    {
        return UseFormat([](const Format& f) {
            return f.formatExt == ".mp4" && f.videoCodecName == "libx264" && f.isAudioFormat == 0 &&
                   f.width.value_or(0) <= 480;
        });
    }

    // Waits until the encoder is idle (a task error closes the window early).
    void WaitForRunEnd()
    {
        // Waits at most 600 turns of 50 ms, about 30 seconds, and then returns even if the encoder
        // still runs, leaving it to the test's expectations to fail. The local event loop keeps
        // queued signals and timers moving, which a plain sleep would not.
        for (int i = 0; i < 600 && Main().encoder()->Running(); ++i) {
            QEventLoop loop;
            QTimer::singleShot(50, &loop, &QEventLoop::quit);
            loop.exec();
        }
        // Delivers events that were posted as the run ended, after the last turn of the loop
        // above, so the log and the reports are up to date for the checks.
        QCoreApplication::processEvents();
    }

    // The text has to be the whole message from the arrow to the end of the line; what stands
    // before the arrow is ignored. A message with anything added at its end does not count as a
    // match.
    bool Logged(const QString& text) const
    {
        for (const QString& l : EventsLog())
            if (l.endsWith("-> " + text))
                return true;
        return false;
    }

    ProgressWindow& Progress() { return *Main().progressWindow(); }

    QString m_out;
    // Copy of the format picked by UseFormat(), from which tests take the extension and the
    // expected size. It means nothing until that call has returned true.
    Format m_chosen;
    int m_modalRuns = 0;
    // Runs at each showing that goes through the hook, not once per test, so a test that shows the
    // window twice has to allow for that. It must be set before the call that opens the window.
    std::function<void()> m_onShown;
};

TEST_F(ConversionTest, ThreeJobsTrimmedAndCroppedConvertToTheirOwnFiles)
{
    Main().fileAdding()->addFiles({MakeClip("e2e_a.mp4"), MakeClip("e2e_b.mp4"), MakeClip("e2e_c.mp4")});
    WaitForAdding(Main());
    ASSERT_EQ(Jobs().size(), 3);
    ASSERT_TRUE(UseSmallMp4());
    // Times are in microseconds: 1500000 - 500000 leaves 1.0 second of the 2 second clip, the
    // length expected for e2e_a below.
    Jobs()[0].timeStart = 500000;
    Jobs()[0].timeEnd = 1500000;
    // Takes 8 pixels off both sides, leaving 144 of the 160 wide picture. The output must still
    // have the format's own size, which the loop below checks for the cropped job as for the
    // others.
    Jobs()[1].cropLeft = Jobs()[1].cropRight = 8;
    Jobs()[1].aspectRatio = AspectChoice::Ratio16x9;
    Jobs()[1].brightness = 20;

    Main().startConversion();
    WaitForRunEnd();

    EXPECT_TRUE(m_reports.isEmpty()) << m_reports.join('\n').toStdString();
    EXPECT_EQ(m_modalRuns, 1);
    for (const char* name : {"e2e_a", "e2e_b", "e2e_c"}) {
        const Probe p = ProbeFile(m_out + "/" + name + m_chosen.formatExt);
        EXPECT_EQ(p.width, m_chosen.width.value_or(0)) << name;
        EXPECT_EQ(p.height, m_chosen.height.value_or(0)) << name;
        EXPECT_EQ(p.videoCodec, "h264") << name;
        // Only the first job was trimmed. The tolerance of 0.15 s is a little under four frames at
        // 25 fps, far less than the whole second between a trimmed and an untrimmed clip.
        EXPECT_NEAR(p.duration, QString(name) == "e2e_a" ? 1.0 : 2.0, 0.15) << name;
    }
    EXPECT_TRUE(Logged("Started Conversion"));
    EXPECT_TRUE(Logged("Conversion successfully done."));
    // The output folder is opened once for the run and not once per file. The fatal check also
    // guards the index on the next line.
    ASSERT_EQ(m_opened.size(), 1);
    EXPECT_EQ(m_opened[0].toLocalFile(), m_out);
    EXPECT_LE(qmtest::Named<QProgressBar>(Progress(), "ProgressTotal")->value(), 100);
}

TEST_F(ConversionTest, MergeWritesOneJoinedFileWithTheSelectedRowsOptions)
{
    Main().fileAdding()->addFiles({MakeClip("e2e_a.mp4"), MakeClip("e2e_b.mp4"), MakeClip("e2e_c.mp4")});
    WaitForAdding(Main());
    ASSERT_TRUE(UseSmallMp4());
    Jobs()[0].timeStart = 500000; // each job's trim holds in the joined file
    Main().outputPanel()->chMerge()->setChecked(true);
    // Row 1 is the middle job, which has no trim of its own, while row 0 has one. The length check
    // below thus shows that the selected row's options do not replace another job's trim.
    Main().jobListPanel()->sgList()->setCurrentJob(1);

    Main().startConversion();
    WaitForRunEnd();

    EXPECT_TRUE(m_reports.isEmpty()) << m_reports.join('\n').toStdString();
    const Probe p = ProbeFile(m_out + "/Joined" + m_chosen.formatExt);
    // The first part is cut to 1.5 s and the others stay at 2 s: 1.5 + 2 + 2 = 5.5. If the trim
    // were lost the result would be 6.0, outside the tolerance.
    EXPECT_NEAR(p.duration, 5.5, 0.25);
    EXPECT_EQ(p.width, m_chosen.width.value_or(0));
    // With several jobs a merge leaves just the joined file; the one-job merge in the next test
    // also writes the job's own file.
    EXPECT_FALSE(QFile::exists(m_out + "/e2e_a" + m_chosen.formatExt));
    EXPECT_TRUE(Logged("Conversion successfully done."));
}

// A merge of one job: the job's own trimmed file and "Joined" from one
// conversion; a file already called Joined is kept and the log says where the
// new one went.
TEST_F(ConversionTest, OneJobMergeWritesItsOwnFileAndJoinedFromOneConversion)
{
    Main().fileAdding()->addFiles({MakeClip("e2e_a.mp4")});
    WaitForAdding(Main());
    ASSERT_EQ(Jobs().size(), 1);
    ASSERT_TRUE(UseSmallMp4());
    Jobs()[0].timeStart = 500000;
    Jobs()[0].timeEnd = 1500000;
    Main().outputPanel()->chMerge()->setChecked(true);
    const QString planted = m_out + "/Joined" + m_chosen.formatExt;
    {
        // The inner scope closes the file, which flushes its text to disk before the run looks for
        // a free name.
        QFile f(planted);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("kept\n");
    }
    MediaLogger log;
    QStringList passes;
    // Connected before the run starts so that no task line is missed. Keeping the lines that begin
    // with "Task " is enough to count conversions below.
    QObject::connect(&log, &MediaLogger::OnLog, [&](quint64, int, const QString& line) {
        if (line.startsWith("Task "))
            passes << line;
    });
    std::int64_t lastDone = 0;
    bool wentBack = false;
    QObject::connect(Main().encoder(), &MediaEncoder::OnProgress, [&](const ProgressInfo& p) {
        // Latches once the reported position falls. A second pass over the source would start
        // again near zero and set it, so it backs up the count of "converting into" lines with the
        // figures the user sees.
        wentBack = wentBack || p.currentDuration < lastDone;
        lastDone = p.currentDuration;
    });

    Main().startConversion();
    WaitForRunEnd();
    // Has to come before passes is read: log lines still waiting are asked for here, so that the
    // counts below cover the whole run.
    MediaLogger::DeliverPending();

    EXPECT_TRUE(m_reports.isEmpty()) << m_reports.join('\n').toStdString();
    const QString own = m_out + "/e2e_a" + m_chosen.formatExt;
    const QString joined = m_out + "/Joined (2)" + m_chosen.formatExt;
    EXPECT_NEAR(ProbeFile(own).duration, 1.0, 0.15);
    QFile a(own), b(joined), c(planted);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly) && c.open(QIODevice::ReadOnly));
    // Two separate encodes could differ in their bytes; equal content fits one conversion serving
    // both names.
    EXPECT_EQ(a.readAll(), b.readAll());
    EXPECT_EQ(c.readAll(), QByteArray("kept\n"));
    // One pass over the source: one conversion, the second name linked to it.
    EXPECT_EQ(passes.filter("converting into").size(), 1) << passes.join('\n').toStdString();
    EXPECT_EQ(passes.filter("not converted again").size(), 1) << passes.join('\n').toStdString();
    EXPECT_FALSE(wentBack);
    EXPECT_TRUE(Logged(QStringLiteral("%1 already exists and was kept; the new output is %2")
                           .arg(DisplayFileName(planted), DisplayFileName(joined))));
    // The job's own name was free, so no line may claim that it was chosen to avoid the planted
    // file. Only the joined output had to move on to "(2)".
    EXPECT_FALSE(Logged(QStringLiteral("%1 already exists and was kept; the new output is %2")
                            .arg(DisplayFileName(planted), DisplayFileName(own))));
    EXPECT_TRUE(Logged("Conversion successfully done."));
}

// A cropped selected job and inputs of other sizes and kinds: each part is
// brought to the joined size by its own chain, trimmed as its job says, and a
// sound-only part keeps its place in the picture; the label names the joined file.
TEST_F(ConversionTest, MergeJoinsInputsOfAnySizeEachWithItsOwnTrimAndCrop)
{
    const QString wide = qmtest::Clip("e2e_wide.mp4", {"-f", "lavfi", "-i", "testsrc=size=320x180:rate=25:duration=2",
                                                       "-f", "lavfi", "-i", "sine=duration=2", "-shortest", "-c:v",
                                                       "libx264", "-preset", "ultrafast", "-c:a", "aac"});
    // One second of sound and no video stream. It is added last, so it is the third part of the
    // joined file and the third job in the list.
    const QString sound = qmtest::Clip("e2e_sound.m4a", {"-f", "lavfi", "-i", "sine=duration=1", "-c:a", "aac"});
    Main().fileAdding()->addFiles({MakeClip("e2e_a.mp4"), wide, sound});
    WaitForAdding(Main());
    ASSERT_EQ(Jobs().size(), 3);
    ASSERT_TRUE(UseSmallMp4());
    Jobs()[1].cropLeft = Jobs()[1].cropRight = 8; // the selected job's crop fits only its own size
    Jobs()[0].timeStart = 500000;
    Jobs()[0].timeEnd = 1500000;
    Main().outputPanel()->chMerge()->setChecked(true);
    Main().jobListPanel()->sgList()->setCurrentJob(1);
    QString title;
    // The label starts out as "Converting...", so the poll waits for a different text and keeps
    // the first one it sees. The string belongs to the test body and can be checked after the
    // window has closed.
    m_onShown = [&] {
        auto* poll = new QTimer(&Progress());
        // The timer pointer is captured by value because the local variable is gone once the
        // m_onShown call returns, long before the first timeout. The window is both parent and
        // context, so the poll cannot outlive it.
        QObject::connect(poll, &QTimer::timeout, &Progress(), [&, poll] {
            if (qmtest::Named<QLabel>(Progress(), "lblConvertingTitle")->text() == "Converting...")
                return;
            poll->stop();
            title = qmtest::Named<QLabel>(Progress(), "lblConvertingTitle")->text();
        });
        poll->start(5);
    };

    Main().startConversion();
    WaitForRunEnd();

    EXPECT_TRUE(m_reports.isEmpty()) << m_reports.join('\n').toStdString();
    const Probe p = ProbeFile(m_out + "/Joined" + m_chosen.formatExt);
    EXPECT_EQ(p.width, m_chosen.width.value_or(0));
    EXPECT_EQ(p.height, m_chosen.height.value_or(0));
    // Parts in job order: 1.0 s left by the trim, 2.0 s of the wide clip and 1.0 s of sound. If
    // the sound-only part were dropped the result would be near 3.0.
    EXPECT_NEAR(p.duration, 1.0 + 2.0 + 1.0, 0.2);
    EXPECT_TRUE(title.endsWith("to \"Joined" + m_chosen.formatExt + "\"")) << title.toStdString();
    EXPECT_TRUE(Logged("Conversion successfully done."));
}

TEST_F(ConversionTest, CancelStopsTheRunWithoutTheSuccessLine)
{
    Main().fileAdding()->addFiles({MakeClip("e2e_long_a.mp4", 3), MakeClip("e2e_long_b.mp4", 3)});
    WaitForAdding(Main());
    ASSERT_TRUE(UseSmallMp4());
    bool cancelled = false;
    // Cancel as soon as the progress window is up, while the first task runs.
    m_onShown = [&] {
        // Shows that the hook really ran; without this flag a run that ended before the window
        // came up could not be told from a cancelled one.
        cancelled = true;
        qmtest::Named<QPushButton>(Progress(), "CancelButton")->click();
    };
    Main().startConversion();
    WaitForRunEnd();
    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(Logged("Conversion cancelled by user."));
    EXPECT_FALSE(Logged("Conversion successfully done."));
    // The second job's output must not be left behind, whole or partial, and on the next line the
    // output folder is not opened for a cancelled run.
    EXPECT_FALSE(QFile::exists(m_out + "/e2e_long_b" + m_chosen.formatExt));
    EXPECT_TRUE(m_opened.isEmpty());
}

TEST_F(ConversionTest, BrokenClipIsReportedAndTheOthersStillConvert)
{
    const QString broken = m_tmp.filePath("broken.mkv");
    // Copies the streams into another container without encoding them again. The damage that
    // follows must leave the file good enough to be added, which the job count of 3 checks, and
    // bad enough to fail in conversion.
    ASSERT_EQ(qmtest::Run("ffmpeg", {"-v", "error", "-y", "-i", MakeClip("e2e_long_a.mp4", 3), "-c", "copy", broken}), 0);
    ASSERT_TRUE(qmtest::DamageSecondPart(broken));
    Main().fileAdding()->addFiles({MakeClip("e2e_a.mp4"), broken, MakeClip("e2e_c.mp4")});
    WaitForAdding(Main());
    ASSERT_EQ(Jobs().size(), 3);
    ASSERT_TRUE(UseSmallMp4());
    // Another program's window has the user's attention while the run goes on.
    NotifierStandIn notifier;
    QWidget elsewhere;
    elsewhere.resize(100, 100);
    // Showing and activating another window takes the focus from the progress window, the
    // condition under which a notification is expected. ProgressWindowDuringARun covers the
    // opposite case, where the window is active and no notification may come.
    m_onShown = [&] {
        elsewhere.show();
        elsewhere.activateWindow();
    };
    Main().startConversion();
    WaitForRunEnd();
    ASSERT_EQ(notifier.fake.calls.size(), 1);
    EXPECT_EQ(notifier.fake.calls[0].summary, "Conversion finished with errors");
    EXPECT_EQ(notifier.fake.calls[0].body, "2 files converted, 1 failed.");
    // Both sides go through absolutePath(), so a different spelling of the same folder does not
    // fail the check.
    EXPECT_EQ(QDir(notifier.fake.calls[0].folder).absolutePath(), QDir(m_out).absolutePath());
    ASSERT_EQ(m_reports.size(), 1);
    EXPECT_TRUE(m_reports[0].startsWith("CLM_Terminate: Conversion terminated with error: ")) << m_reports[0].toStdString();
    EXPECT_TRUE(QFile::exists(m_out + "/e2e_a" + m_chosen.formatExt));
    EXPECT_TRUE(QFile::exists(m_out + "/e2e_c" + m_chosen.formatExt));
    // A failed job must leave no partial file under its output name, where the user could take it
    // for a finished one.
    EXPECT_FALSE(QFile::exists(m_out + "/broken" + m_chosen.formatExt));
    // A run with a failed file is never logged as a success.
    EXPECT_FALSE(Logged("Conversion successfully done."));
    EXPECT_TRUE(Logged("Conversion finished: 1 of 3 files failed (broken.mkv).")) << EventsLog().join('\n').toStdString();
}

// A file whose data ends before the length its header declares is a failed
// file in the run's summary, and the report says how much is missing.
TEST_F(ConversionTest, AFileEndingBeforeItsDeclaredLengthCountsAsFailed)
{
    const QString cut = m_tmp.filePath("cut.mp4");
    // With faststart the MP4 index is written at the front of the file. Cutting the tail then
    // removes only media data, and the header still declares the full 3 seconds; with the index at
    // the end the cut file could not be opened at all.
    ASSERT_EQ(qmtest::Run("ffmpeg", {"-v", "error", "-y", "-i", MakeClip("e2e_long_a.mp4", 3), "-c", "copy",
                                     "-movflags", "+faststart", cut}),
              0);
    QFile file(cut);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Keeps the first 80 percent, multiplied before dividing so that integer arithmetic does not
    // round the factor to zero: 100000 bytes become 80000.
    ASSERT_TRUE(file.resize(file.size() * 80 / 100));
    file.close();
    Main().fileAdding()->addFiles({MakeClip("e2e_a.mp4"), cut});
    WaitForAdding(Main());
    ASSERT_EQ(Jobs().size(), 2);
    ASSERT_TRUE(UseSmallMp4());
    NotifierStandIn notifier;
    Main().startConversion();
    WaitForRunEnd();
    EXPECT_TRUE(QFile::exists(m_out + "/e2e_a" + m_chosen.formatExt));
    EXPECT_FALSE(QFile::exists(m_out + "/cut" + m_chosen.formatExt));
    EXPECT_FALSE(Logged("Conversion successfully done."));
    EXPECT_TRUE(Logged("Conversion finished: 1 of 2 files failed (cut.mp4).")) << EventsLog().join('\n').toStdString();
    ASSERT_EQ(m_reports.size(), 1);
    // The number of missing seconds depends on where the cut falls, so just the fixed part of the
    // message is compared.
    EXPECT_TRUE(m_reports[0].contains("s missing): the file is damaged or incomplete")) << m_reports[0].toStdString();
}

TEST_F(ConversionTest, AnEstimatedLengthIsMarkedAndTheWholeFileConverted)
{
    // 100 frames of raw MPEG-1 video: 4.0 s whose header's rate gives a fraction of a second.
    const QString raw = qmtest::Clip("e2e_raw100.mpv", {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25",
                                                        "-frames:v", "100", "-c:v", "mpeg1video", "-f", "mpeg1video"});
    Main().fileAdding()->addFiles({raw});
    WaitForAdding(Main());
    ASSERT_EQ(Jobs().size(), 1);
    EXPECT_TRUE(Jobs()[0].lengthEstimated);
    // The tilde marks the length as an estimate: 100 frames at 25 fps are 4 seconds. The log line
    // checked next is written when the file is added, before any conversion has started.
    EXPECT_EQ(TrimmedLengthText(Jobs()[0]), "~00:00:04");
    EXPECT_TRUE(Logged("e2e_raw100.mpv: its length is only an estimate (~00:00:04); the whole file is converted"))
        << EventsLog().join('\n').toStdString();
    ASSERT_TRUE(UseSmallMp4());
    Main().startConversion();
    WaitForRunEnd();
    EXPECT_TRUE(m_reports.isEmpty()) << m_reports.join('\n').toStdString();
    EXPECT_NEAR(ProbeFile(m_out + "/e2e_raw100" + m_chosen.formatExt).duration, 4.0, 0.15);
    EXPECT_TRUE(Logged("Conversion successfully done."));
}

TEST_F(ConversionTest, InputsThatAreNotFilesOrNotUtf8AreHandledByWhatTheyAre)
{
    // A folder is named as one, not as a broken media file.
    const QString folder = m_tmp.filePath("clips.mp4");
    // The folder carries a media extension on purpose of the case: the program has to look at what
    // the path is and not at how it is named.
    QDir().mkpath(folder);
    Main().fileAdding()->addFiles({folder});
    WaitForAdding(Main());
    EXPECT_TRUE(Jobs().isEmpty());
    ASSERT_FALSE(m_fake->messages.isEmpty());
    EXPECT_EQ(m_fake->messages.last().text, "clips.mp4 is a folder without media files.");

    // "caf\xE9.mp4" in Latin-1 bytes: added, shown readably, converted to the same bytes.
    QFile in(MakeClip("e2e_a.mp4"));
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray clip = in.readAll();
    // Built as bytes because a lone E9 is not valid UTF-8 and an ordinary QString conversion could
    // not be relied on to give the same bytes back. The C file functions below take the path
    // exactly as it stands.
    const QByteArray source = QFile::encodeName(m_tmp.path()) + "/caf\xE9.mp4";
    FILE* f = std::fopen(source.constData(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(clip.constData(), 1, static_cast<size_t>(clip.size()), f);
    std::fclose(f);
    // Uses the program's own mapping from bytes to QString, whose result must lead back to the
    // same file on disk. The log line below shows the name through decodeName() instead, the
    // readable form.
    Main().fileAdding()->addFiles({FileNameFromBytes(source)});
    WaitForAdding(Main());
    ASSERT_EQ(Jobs().size(), 1);
    EXPECT_TRUE(Logged("File added: " + QFile::decodeName(source))) << EventsLog().join('\n').toStdString();
    ASSERT_TRUE(UseSmallMp4());
    Main().startConversion();
    WaitForRunEnd();
    EXPECT_TRUE(m_reports.isEmpty()) << m_reports.join('\n').toStdString();
    const QByteArray output = QFile::encodeName(m_out) + "/caf\xE9" + m_chosen.formatExt.toUtf8();
    struct stat st{};
    // Looks up the output by its raw bytes. The structure is zeroed first, so if the lookup fails
    // the size check below fails as well and does not read garbage.
    EXPECT_EQ(::stat(output.constData(), &st), 0);
    EXPECT_GT(st.st_size, 1000);
    // Qt cannot list these names, so the temporary folder cannot remove them.
    ::unlink(output.constData());
    ::unlink(source.constData());
}

TEST_F(ConversionTest, MissingOutputFolderWarnsAndConvertsIntoTheFallback)
{
    Main().fileAdding()->addFiles({MakeClip("e2e_a.mp4")});
    WaitForAdding(Main());
    ASSERT_TRUE(UseSmallMp4());
    // Replaces the folder set in SetUp with one whose parents do not exist either, so the run
    // cannot use it as it is.
    Main().outputPanel()->edDestinationFolder()->setText(m_tmp.filePath("no/such/folder"));
    Main().startConversion();
    WaitForRunEnd();
    const QString fallback = m_tmp.filePath("home") + "/tarnwell_temp";
    ASSERT_FALSE(m_fake->messages.isEmpty());
    EXPECT_EQ(m_fake->messages[0].text, "Output folder does not exist. Converting to \"" + fallback + "\".");
    EXPECT_TRUE(QFile::exists(fallback + "/e2e_a" + m_chosen.formatExt));
    // The fallback also becomes the folder kept in the model, so the setting agrees with where the
    // files really went.
    EXPECT_EQ(m_model->outputFolder, fallback);
}

TEST_F(ConversionTest, TwentyOneJobMergeFailsOnTheTwentyFirstFile)
{
    const QString clip = MakeClip("e2e_a.mp4");
    QStringList files;
    // The same path 21 times: duplicates are accepted as separate jobs, which the size check
    // confirms, so one clip is enough to build a long merge.
    for (int i = 0; i < 21; ++i)
        files << clip;
    Main().fileAdding()->addFiles(files);
    WaitForAdding(Main());
    ASSERT_EQ(Jobs().size(), 21);
    ASSERT_TRUE(UseSmallMp4());
    Main().outputPanel()->chMerge()->setChecked(true);
    Main().startConversion();
    // No wait for the end of a run here: the refusal comes inside startConversion(), before the
    // window opens or the start is logged, so the report is already there when the call returns.
    ASSERT_EQ(m_reports.size(), 1);
    EXPECT_TRUE(m_reports[0].startsWith("CLM_FFAddInputFileToMerged")) << m_reports[0].toStdString();
    EXPECT_EQ(m_modalRuns, 0);
    EXPECT_FALSE(Logged("Started Conversion"));
}

TEST_F(ConversionTest, ASourceInTheOutputFolderIsKeptAndTheOutputTakesTheNextName)
{
    const QString dir = m_tmp.filePath("src");
    QDir().mkpath(dir);
    QFile::copy(MakeClip("e2e_a.mp4"), dir + "/same.mp4");
    Main().fileAdding()->addFiles({dir + "/same.mp4"});
    WaitForAdding(Main());
    ASSERT_TRUE(UseSmallMp4());
    // The test rests on source and output having the same name. With another extension there would
    // be no clash and the checks below would prove nothing.
    ASSERT_EQ(m_chosen.formatExt, ".mp4");
    Main().outputPanel()->edDestinationFolder()->setText(dir);
    QFile source(dir + "/same.mp4");
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray bytes = source.readAll();
    // Closed so that it can be opened again after the run; the second readAll() then starts from
    // the beginning and sees what is on disk by then.
    source.close();
    Main().startConversion();
    WaitForRunEnd();
    EXPECT_TRUE(m_reports.isEmpty()) << m_reports.join('\n').toStdString();
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    EXPECT_EQ(source.readAll(), bytes);
    EXPECT_GT(QFileInfo(dir + "/same (2).mp4").size(), 1000);
    EXPECT_EQ(m_modalRuns, 1); // the run's progress window
}

TEST_F(ConversionTest, OutputNamesFollowThePatternAndARefusedPatternStartsNothing)
{
    Main().fileAdding()->addFiles({MakeClip("e2e_a.mp4"), MakeClip("e2e_b.mp4")});
    WaitForAdding(Main());
    ASSERT_TRUE(UseSmallMp4());
    const QString profile = Profiles()[Jobs()[0].profileInd].title;

    Main().outputPanel()->edOutputNames()->setText("{name}-{nope}");
    // isVisibleTo() asks whether the label would show if the main window were shown. Plain
    // isVisible() would be false here whatever the label's state, as this test never shows the
    // main window.
    EXPECT_TRUE(Main().outputPanel()->lblOutputNamesProblem()->isVisibleTo(&Main()));
    EXPECT_TRUE(Main().outputPanel()->lblOutputNamesProblem()->text().contains("Unknown field {nope}"));
    Main().startConversion();
    EXPECT_EQ(m_modalRuns, 0);
    ASSERT_FALSE(m_fake->messages.isEmpty());
    EXPECT_TRUE(m_fake->messages.last().text.contains("Unknown field {nope}")) << m_fake->messages.last().text.toStdString();
    EXPECT_TRUE(QDir(m_out).isEmpty());

    // Both jobs get the profile's name: the second takes the next free one.
    Main().outputPanel()->edOutputNames()->setText("{profile}");
    EXPECT_FALSE(Main().outputPanel()->lblOutputNamesProblem()->isVisibleTo(&Main()));
    Main().startConversion();
    WaitForRunEnd();
    EXPECT_TRUE(m_reports.isEmpty()) << m_reports.join('\n').toStdString();
    // A slash in the profile's title would act as a folder separator in the output path, so the
    // expected name has an underscore there, as the written file must.
    const QString safe = QString(profile).replace('/', '_');
    for (const QString& name : {safe, safe + " (2)"}) {
        const Probe p = ProbeFile(m_out + "/" + name + m_chosen.formatExt);
        EXPECT_EQ(p.width, m_chosen.width.value_or(0)) << name.toStdString();
        EXPECT_NEAR(p.duration, 2.0, 0.15) << name.toStdString();
    }
    // The list keeps the titles the user gave.
    EXPECT_EQ(Jobs()[0].destinationTitle, "e2e_a");
}

TEST_F(ConversionTest, ProgressWindowGaugesPauseAndShutDown)
{
    // Gauges stay in range for reports of unknown length and follow the worked figures.
    ProgressInfo info;
    info.taskIndex = 1;
    info.currentDuration = 50;
    info.totalDuration = 100;
    // Task 1 is the second of two and half done: the current gauge shows 50 and the total (1 +
    // 0.5) / 2 = 75 percent.
    EXPECT_EQ(ProgressGauges(info, 2).current, 50);
    EXPECT_EQ(ProgressGauges(info, 2).total, 75);
    // With an unknown length the current task counts as nothing done, so there is no division by
    // zero: the total is (1 + 0) / 2 = 50 percent.
    info.totalDuration = 0;
    EXPECT_EQ(ProgressGauges(info, 2).current, 0);
    EXPECT_EQ(ProgressGauges(info, 2).total, 50);
    // A negative length together with a task index beyond the two tasks must still not push the
    // gauge over its end.
    info.totalDuration = -5;
    info.taskIndex = 7;
    EXPECT_LE(ProgressGauges(info, 2).total, 100);

    // Pause, Resume, Pause again.
    qmtest::Named<QPushButton>(Progress(), "PauseButton")->click();
    EXPECT_EQ(qmtest::Named<QPushButton>(Progress(), "PauseButton")->text(), "Resume");
    qmtest::Named<QPushButton>(Progress(), "PauseButton")->click();
    EXPECT_EQ(qmtest::Named<QPushButton>(Progress(), "PauseButton")->text(), "Pause");
    qmtest::Named<QPushButton>(Progress(), "PauseButton")->click();
    EXPECT_EQ(qmtest::Named<QPushButton>(Progress(), "PauseButton")->text(), "Resume");
    qmtest::Named<QPushButton>(Progress(), "PauseButton")->click();

    // Both end-of-run boxes checked: settings saved, shut-down asked, no folder, no success line.
    FakeShutdown fake;
    SetShutdown(&fake);
    qmtest::Named<QCheckBox>(Progress(), "cbShutdownPC")->setChecked(true);
    // A task index of -1 with finished set stands for the end of the whole run and not of one
    // file. Sending it by hand reaches the end-of-run steps without converting anything.
    TerminateInfo end;
    end.taskIndex = -1;
    end.finished = true;
    Progress().onTaskFinished(end);
    EXPECT_EQ(fake.requests, 1);
    EXPECT_TRUE(m_opened.isEmpty());
    EXPECT_FALSE(Logged("Conversion successfully done."));
    // The same end of run with a shutdown that is refused: the refusal has to reach the user as an
    // error report.
    fake.answer = false;
    Progress().onTaskFinished(end);
    ASSERT_EQ(m_reports.size(), 1);
    EXPECT_EQ(m_reports[0], "CLM_Shut: Error trying shut down the Windows");
    // Withdraws the pointer before the local fake goes out of scope.
    SetShutdown(nullptr);
}

TEST_F(ConversionTest, ProgressWindowDuringARun)
{
    Main().fileAdding()->addFiles({MakeClip("e2e_long_a.mp4", 3), MakeClip("e2e_long_b.mp4", 3)});
    WaitForAdding(Main());
    ASSERT_TRUE(UseSmallMp4());
    Main().outputPanel()->setFilesAtOnce(1); // one after another: the order below is the run's
    QString title, fileCount, elapsed, timeLeft;
    int current = -1;
    NotifierStandIn notifier;
    // Look at the window once the first task has moved its gauge; QM_GRAB_DIR keeps a picture of it.
    m_onShown = [&] {
        Progress().activateWindow(); // the user watches the run
        auto* poll = new QTimer(&Progress());
        QObject::connect(poll, &QTimer::timeout, &Progress(), [&, poll] {
            // Zero means that no progress has been shown yet. Once the gauge moves, the poll stops
            // and reads the labels in one go, so they belong to the same moment of the first file.
            if (qmtest::Named<QProgressBar>(Progress(), "ProgressCurrent")->value() <= 0)
                return;
            poll->stop();
            title = qmtest::Named<QLabel>(Progress(), "lblConvertingTitle")->text();
            current = qmtest::Named<QProgressBar>(Progress(), "ProgressCurrent")->value();
            fileCount = qmtest::Named<QLabel>(Progress(), "lblFileCount")->text();
            elapsed = qmtest::Named<QLabel>(Progress(), "lblElapsed")->text();
            timeLeft = qmtest::Named<QLabel>(Progress(), "lblTimeLeft")->text();
            const QString dir = qEnvironmentVariable("QM_GRAB_DIR");
            if (!dir.isEmpty())
                Progress().grab().save(dir + "/conversion.png");
        });
        poll->start(10);
    };
    Main().startConversion();
    WaitForRunEnd();

    EXPECT_TRUE(m_reports.isEmpty()) << m_reports.join('\n').toStdString();
    EXPECT_EQ(title, "Converting \"e2e_long_a.mp4\" to \"e2e_long_a" + m_chosen.formatExt + "\"");
    EXPECT_GT(current, 0);
    EXPECT_LE(current, 100);
    EXPECT_EQ(fileCount, "File 1 of 2");
    EXPECT_TRUE(elapsed.startsWith("Elapsed: 00:0")) << elapsed.toStdString();
    EXPECT_TRUE(timeLeft.startsWith("Time left: ")) << timeLeft.toStdString();
    EXPECT_TRUE(Logged("Conversion successfully done."));
    // Each file's time and speed, in the order they were converted.
    const QRegularExpression done(
        R"re(-> Converted "(e2e_long_[ab]\.mp4)" in \d\d:\d\d:\d\d \(\d+ fps, \d+\.\dx realtime\)$)re");
    QStringList converted;
    for (const QString& line : EventsLog())
        if (const auto m = done.match(line); m.hasMatch())
            converted << m.captured(1);
    EXPECT_EQ(converted, (QStringList{"e2e_long_a.mp4", "e2e_long_b.mp4"})) << EventsLog().join('\n').toStdString();
    // The user watched the run: no desktop notification.
    EXPECT_TRUE(notifier.fake.calls.isEmpty());
}

TEST_F(ConversionTest, ProgressWindowFiguresFollowTheRunAndStopWhilePaused)
{
    std::int64_t now = 0;
    // The clock reads now through a reference, so assigning to the variable moves time by hand, in
    // milliseconds, and the figures below do not depend on the speed of the machine.
    Progress().clock() = RunClock([&now] { return now; });
    // Two tasks of 10,000,000 microseconds, 10 seconds each. The plan has to be in place before
    // PrepareForRun() and the first progress report, since file count and time left are worked out
    // from it.
    Progress().run().plan({RunTaskPlan{{}, {}, 10000000}, RunTaskPlan{{}, {}, 10000000}});
    Progress().PrepareForRun();
    EXPECT_EQ(qmtest::Named<QLabel>(Progress(), "lblCurrentCaption")->text(), "This file");
    EXPECT_EQ(qmtest::Named<QLabel>(Progress(), "lblTotalCaption")->text(), "All files");
    EXPECT_EQ(qmtest::Named<QLabel>(Progress(), "lblTimeLeft")->text(), "Time left: estimating...");
    ProgressInfo info;
    info.taskIndex = 0;
    info.fileIndex = 0;
    info.currentDuration = 2000000;
    info.totalDuration = 10000000;
    info.frameNumber = 100;
    now = 4000;
    Progress().onTaskProgress(info);
    EXPECT_EQ(qmtest::Named<QLabel>(Progress(), "lblFileCount")->text(), "File 1 of 2");
    EXPECT_EQ(qmtest::Named<QLabel>(Progress(), "lblElapsed")->text(), "Elapsed: 00:00:04");
    // In 4 s the run did 2 s of media, a speed of 0.5x. Of the planned 20 s there are 18 left, and
    // 18 / 0.5 = 36 s. The 100 frames in 4 s give the 25 fps checked below.
    EXPECT_EQ(qmtest::Named<QLabel>(Progress(), "lblTimeLeft")->text(), "Time left: 00:00:36");
    EXPECT_EQ(qmtest::Named<QLabel>(Progress(), "lblSpeed")->text(), "Speed: 25 fps, 0.5x realtime");
    // A long pause changes neither the time spent nor the estimate.
    qmtest::Named<QPushButton>(Progress(), "PauseButton")->click();
    // The clock jumps 96 s while paused. showTiming() is called by hand to refresh the labels, and
    // none of them may have moved.
    now = 100000;
    Progress().showTiming();
    EXPECT_EQ(qmtest::Named<QLabel>(Progress(), "lblElapsed")->text(), "Elapsed: 00:00:04");
    EXPECT_EQ(qmtest::Named<QLabel>(Progress(), "lblTimeLeft")->text(), "Time left: 00:00:36");
    EXPECT_EQ(qmtest::Named<QLabel>(Progress(), "lblSpeed")->text(), "Speed: 25 fps, 0.5x realtime");
    qmtest::Named<QPushButton>(Progress(), "PauseButton")->click();
    // Two seconds after resuming at 100000: 4 s before the pause plus 2 s after it make 6 s, with
    // the pause left out.
    now = 102000;
    Progress().showTiming();
    EXPECT_EQ(qmtest::Named<QLabel>(Progress(), "lblElapsed")->text(), "Elapsed: 00:00:06");
}

TEST_F(ConversionTest, FilesSideBySideEachHaveARowAndAllAreWritten)
{
    Main().fileAdding()->addFiles({MakeClip("e2e_side_a.mp4", 3), MakeClip("e2e_side_b.mp4", 3), MakeClip("e2e_side_c.mp4", 2)});
    WaitForAdding(Main());
    ASSERT_TRUE(UseSmallMp4());
    Main().outputPanel()->setFilesAtOnce(2);
    QString title, fileCount;
    QStringList captions;
    int lastTotal = 0;
    bool totalWentBack = false, sawThirdRow = false;
    m_onShown = [&] {
        Progress().activateWindow();
        auto* poll = new QTimer(&Progress());
        // Unlike the other polls this one is not stopped, because the total gauge has to be
        // watched for steps backwards over the whole run. That is why the timer itself is not
        // captured.
        QObject::connect(poll, &QTimer::timeout, &Progress(), [&] {
            const int total = qmtest::Named<QProgressBar>(Progress(), "ProgressTotal")->value();
            totalWentBack = totalWentBack || total < lastTotal;
            lastTotal = total;
            // A third row may exist as long as it stays hidden. When one of the first two files
            // ends, the third one must not bring up a row of its own.
            sawThirdRow = sawThirdRow || (Progress().taskGauges().size() > 2 && Progress().taskGauges()[2]->isVisible());
            // Takes the labels once, at the first moment the second row is visible; the filled
            // list of captions then keeps later ticks from overwriting them.
            if (!captions.isEmpty() || Progress().taskGauges().size() < 2 || !Progress().taskGauges()[1]->isVisible())
                return;
            title = qmtest::Named<QLabel>(Progress(), "lblConvertingTitle")->text();
            fileCount = qmtest::Named<QLabel>(Progress(), "lblFileCount")->text();
            for (int i = 0; i < 2; ++i)
                captions << Progress().taskCaptions()[i]->text();
            const QString dir = qEnvironmentVariable("QM_GRAB_DIR");
            if (!dir.isEmpty())
                Progress().grab().save(dir + "/conversion-side-by-side.png");
        });
        poll->start(5);
    };
    Main().startConversion();
    WaitForRunEnd();

    EXPECT_TRUE(m_reports.isEmpty()) << m_reports.join('\n').toStdString();
    EXPECT_EQ(title, "Converting 2 files side by side");
    EXPECT_EQ(fileCount, "Files 1-2 of 3");
    EXPECT_EQ(captions, (QStringList{"e2e_side_a.mp4", "e2e_side_b.mp4"}));
    EXPECT_FALSE(sawThirdRow) << "two files at once were asked for";
    EXPECT_FALSE(totalWentBack) << "the whole run's gauge went back";
    EXPECT_EQ(qmtest::Named<QProgressBar>(Progress(), "ProgressTotal")->value(), 100);
    for (const char* name : {"e2e_side_a", "e2e_side_b", "e2e_side_c"}) {
        const Probe p = ProbeFile(m_out + "/" + name + m_chosen.formatExt);
        EXPECT_EQ(p.videoCodec, "h264") << name;
        EXPECT_NEAR(p.duration, QString(name) == "e2e_side_c" ? 2.0 : 3.0, 0.15) << name;
    }
    QStringList converted;
    // The custom raw string delimiter is needed because the pattern contains a closing bracket
    // followed by a quote, which would end a plain raw string early.
    const QRegularExpression done(R"re(-> Converted "(e2e_side_[abc]\.mp4)" in )re");
    for (const QString& line : EventsLog())
        if (const auto m = done.match(line); m.hasMatch())
            converted << m.captured(1);
    // Files converted side by side may finish in either order, so the names are sorted and just
    // the set of them is compared.
    converted.sort();
    EXPECT_EQ(converted, (QStringList{"e2e_side_a.mp4", "e2e_side_b.mp4", "e2e_side_c.mp4"}));
    EXPECT_TRUE(Logged("Conversion successfully done."));
}

// A job the user has to mend fails on its own at Start: named in the events
// log, the end summary and a plain message; the other two convert and no
// error report opens.
TEST_F(ConversionTest, AJobToMendAmongThreeFailsAloneAndTheOthersConvert)
{
    // Each case spoils one job, or its source file, after it was added in good order, and gives a
    // piece of the reason the log must name. The 9'000'000 start is 9 seconds into a clip of 2
    // seconds.
    const struct {
        const char* name;
        std::function<void(Job&)> spoil;
        const char* reason;
    } cases[] = {
        {"source gone", [](Job& j) { QFile::remove(j.source); }, "the source file no such file"},
        {"source unreadable", [](Job& j) { QFile::setPermissions(j.source, QFileDevice::WriteOwner); },
         "the source file cannot be read"},
        {"name outside the folder", [](Job& j) { j.destinationTitle = "../escaped/name"; },
         "the output name \"../escaped/name\" is refused"},
        {"start past the end", [](Job& j) { j.timeStart = 9'000'000; }, "is at or past the end of the file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (QString(c.name) == "source unreadable" && ::geteuid() == 0)
            continue; // permissions do not hold the superuser back
        // m_modalRuns grows with each run that opens its window, so the cases get fresh folders:
        // src_0, src_1 and so on. An earlier case may have deleted its source or taken away the
        // right to read it.
        const QString dir = m_tmp.filePath(QStringLiteral("src_%1").arg(m_modalRuns));
        QDir().mkpath(dir);
        QStringList files;
        for (const char* n : {"m_a.mp4", "m_b.mp4", "m_c.mp4"}) {
            // Works on copies because a case may remove or lock the file, and the shared clip is
            // used again by the following cases.
            QFile::copy(MakeClip("e2e_a.mp4"), dir + "/" + n);
            files << dir + "/" + n;
        }
        // Outputs left by the previous case would push the new ones to names with a number and
        // upset the count of exactly two files.
        QDir(m_out).removeRecursively();
        QDir().mkpath(m_out);
        Main().jobListPanel()->clearJobs();
        Main().fileAdding()->addFiles(files);
        WaitForAdding(Main());
        ASSERT_EQ(Jobs().size(), 3);
        ASSERT_TRUE(UseSmallMp4());
        // Done after adding and before Start: the fault has to be found when the run begins, not
        // when the file is added. The middle job is chosen so that one good job stands before it
        // and one after it.
        c.spoil(Jobs()[1]);
        // Messages pile up over the cases, so the number before the run is kept and exactly one
        // more is expected after it.
        const qsizetype messages = m_fake->messages.size();
        Main().startConversion();
        WaitForRunEnd();
        EXPECT_TRUE(m_reports.isEmpty()) << m_reports.join('\n').toStdString();
        EXPECT_TRUE(QFile::exists(m_out + "/m_a" + m_chosen.formatExt));
        EXPECT_TRUE(QFile::exists(m_out + "/m_c" + m_chosen.formatExt));
        EXPECT_EQ(QDir(m_out).entryList(QDir::Files).size(), 2) << QDir(m_out).entryList().join(' ').toStdString();
        // From the output folder, "../escaped/name" would lead to a folder beside it in the
        // temporary directory; it must not have been created.
        EXPECT_FALSE(QDir(m_tmp.filePath("escaped")).exists());
        bool named = false;
        for (const QString& l : EventsLog())
            named = named || (l.contains("Not converted: m_b.mp4: ") && l.contains(c.reason));
        EXPECT_TRUE(named) << EventsLog().join('\n').toStdString();
        EXPECT_TRUE(Logged("Conversion finished: 1 of 3 files failed (m_b.mp4).")) << EventsLog().join('\n').toStdString();
        ASSERT_EQ(m_fake->messages.size(), messages + 1);
        EXPECT_EQ(m_fake->messages.last().icon, QMessageBox::Warning);
        EXPECT_TRUE(m_fake->messages.last().text.startsWith("Not converted:\nm_b.mp4: "))
            << m_fake->messages.last().text.toStdString();
        m_reports.clear();
    }
}

// Every job to mend: nothing starts, and a plain message says what to do.
TEST_F(ConversionTest, NothingToConvertIsAPlainMessageNotAnErrorReport)
{
    const QString dir = m_tmp.filePath("src");
    QDir().mkpath(dir);
    QFile::copy(MakeClip("e2e_a.mp4"), dir + "/only.mp4");
    Main().fileAdding()->addFiles({dir + "/only.mp4"});
    WaitForAdding(Main());
    ASSERT_TRUE(UseSmallMp4());
    // The source vanishes between adding and Start, so the list still holds a job but the run
    // finds nothing it can convert.
    QFile::remove(dir + "/only.mp4");
    Main().startConversion();
    EXPECT_TRUE(m_reports.isEmpty()) << m_reports.join('\n').toStdString();
    EXPECT_EQ(m_modalRuns, 0);
    ASSERT_FALSE(m_fake->messages.isEmpty());
    EXPECT_EQ(m_fake->messages.last().text,
              "Nothing was converted:\nonly.mp4: the source file no such file; put it back or remove it from the list");
    EXPECT_FALSE(Logged("Started Conversion"));
}

TEST_F(ConversionTest, AnOutputFolderThatCannotBeWrittenIsAPlainMessage)
{
    // File permissions do not stop the superuser, so the run would succeed there and the message
    // would not appear.
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser writes into any folder";
    Main().fileAdding()->addFiles({MakeClip("e2e_a.mp4")});
    WaitForAdding(Main());
    ASSERT_TRUE(UseSmallMp4());
    // Read and execute rights let the folder be found and listed but not written to, which sets
    // this case apart from a missing folder.
    ASSERT_TRUE(QFile::setPermissions(m_out, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    Main().startConversion();
    // Given back right after the call and ahead of the checks, since a fatal check would leave the
    // test early and the temporary folder could then not be emptied.
    QFile::setPermissions(m_out, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_TRUE(m_reports.isEmpty()) << m_reports.join('\n').toStdString();
    EXPECT_EQ(m_modalRuns, 0);
    ASSERT_FALSE(m_fake->messages.isEmpty());
    EXPECT_EQ(m_fake->messages.last().text,
              "The output folder \"" + m_out + "\" cannot be written to. Choose another output folder.");
}

// The run names what it took at Start: removing and renaming jobs while it
// goes on changes neither the label nor the events log, and the label names
// the file the run writes beside the kept ones.
TEST_F(ConversionTest, TheRunNamesWhatItTookAtStartAndTheFileWritten)
{
    Main().fileAdding()->addFiles({MakeClip("e2e_long_a.mp4", 3), MakeClip("e2e_long_b.mp4", 3)});
    WaitForAdding(Main());
    ASSERT_TRUE(UseSmallMp4());
    // One file at a time, chosen through the combo box by its data value and not its position. The
    // second job is then still waiting when the list is changed under the run.
    Main().outputPanel()->cbFilesAtOnce()->setCurrentIndex(Main().outputPanel()->cbFilesAtOnce()->findData(1));
    // With the plain name and "(2)" both taken, the next free name is "(3)", which the label, the
    // file and the log must agree on.
    for (const char* kept : {"/e2e_long_b", "/e2e_long_b (2)"}) {
        QFile f(m_out + kept + m_chosen.formatExt);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("kept");
    }
    QStringList titles;
    m_onShown = [&] {
        // The first job leaves the list and the second is renamed while the run goes on.
        m_model->jobs.remove(0);
        // Removing the first job moved the second one to index 0, so this renames e2e_long_b, the
        // job whose conversion is still to come.
        m_model->jobs.rename(0, "other");
        QObject::connect(Main().encoder(), &MediaEncoder::OnProgress, &Progress(),
                         [&] { titles << qmtest::Named<QLabel>(Progress(), "lblConvertingTitle")->toolTip(); });
    };
    Main().startConversion();
    WaitForRunEnd();
    EXPECT_TRUE(m_reports.isEmpty()) << m_reports.join('\n').toStdString();
    EXPECT_TRUE(titles.contains("Converting \"e2e_long_b.mp4\" to \"e2e_long_b (3)" + m_chosen.formatExt + "\""))
        << titles.join('\n').toStdString();
    for (const QString& t : titles)
        EXPECT_FALSE(t.contains("other")) << t.toStdString();
    EXPECT_TRUE(QFile::exists(m_out + "/e2e_long_b (3)" + m_chosen.formatExt));
    int convertedA = 0, convertedB = 0;
    for (const QString& l : EventsLog()) {
        // The comparison adds 1 for a matching line and 0 otherwise. Exactly one line per file is
        // expected although the first job has left the list and the second has another name in it.
        convertedA += l.contains("-> Converted \"e2e_long_a.mp4\"");
        convertedB += l.contains("-> Converted \"e2e_long_b.mp4\"");
    }
    EXPECT_EQ(convertedA, 1) << EventsLog().join('\n').toStdString();
    EXPECT_EQ(convertedB, 1) << EventsLog().join('\n').toStdString();
    EXPECT_TRUE(Logged(m_out + "/e2e_long_b" + m_chosen.formatExt + " already exists and was kept; the new output is " + m_out +
                       "/e2e_long_b (3)" + m_chosen.formatExt))
        << EventsLog().join('\n').toStdString();
}

// Escape hides the progress window while the run goes on: the main window
// shows the run's share with a button that brings the window back.
TEST_F(ConversionTest, AHiddenProgressWindowLeavesARunLineInTheMainWindow)
{
    Main().fileAdding()->addFiles({MakeClip("e2e_long_a.mp4", 3), MakeClip("e2e_long_b.mp4", 3)});
    WaitForAdding(Main());
    ASSERT_TRUE(UseSmallMp4());
    Main().show();
    int shown = 0;
    m_onShown = [&] {
        // Escape is sent at the first showing only; a second one must stay up until the run ends.
        if (++shown == 1)
            QTest::keyClick(&Progress(), Qt::Key_Escape);
    };
    Main().startConversion();
    EXPECT_EQ(m_modalRuns, 1);
    // startConversion() has returned because the window was hidden, not because the run ended. The
    // encoder must still be busy or the line in the main window would have nothing to report.
    ASSERT_TRUE(Main().encoder()->Running());
    EXPECT_FALSE(Main().jobListPanel()->RunBar()->isHidden());
    // Also gives up waiting when the run ends, so a run that stops early leads to the failing
    // check below and not to the full 30 seconds of waiting.
    ASSERT_TRUE(AwaitCondition([&] { return Progress().runPercent() > 0 || !Main().encoder()->Running(); }, 30000));
    QCoreApplication::processEvents();
    const QRegularExpression share("^Converting in the background: (\\d+)% done$");
    const QRegularExpressionMatch m = share.match(Main().jobListPanel()->lblRun()->text());
    ASSERT_TRUE(m.hasMatch()) << Main().jobListPanel()->lblRun()->text().toStdString();
    EXPECT_LE(m.captured(1).toInt(), 100);
    if (!qEnvironmentVariableIsEmpty("QM_GRAB_DIR"))
        Main().grab().save(qEnvironmentVariable("QM_GRAB_DIR") + "/main-window-run-line.png");
    // The button shows the window again, which hides the line while it is up.
    bool lineHiddenMeanwhile = false;
    // Set before the click, because the click does not return until the window it shows is closed.
    // Looking from inside that showing is the one way to see the line hidden while the window is
    // up.
    m_onShown = [&] { lineHiddenMeanwhile = Main().jobListPanel()->RunBar()->isHidden(); };
    Main().jobListPanel()->ShowProgressButton()->click();
    EXPECT_EQ(m_modalRuns, 2);
    EXPECT_TRUE(lineHiddenMeanwhile);
    WaitForRunEnd();
    EXPECT_TRUE(Main().jobListPanel()->RunBar()->isHidden());
    EXPECT_TRUE(Logged("Conversion successfully done."));
}

// A name of any length reaches the progress window's label shortened.
TEST_F(ConversionTest, AHugeNameInTheProgressLabelIsShortened)
{
    // 1 << 20 is 1048576 characters before the extension is added, far beyond what a label should
    // hold. The output name is as long, so both halves of the title have to be shortened.
    const QString huge = QString(1 << 20, QLatin1Char('n')) + ".mp4";
    // The run's plan is filled in directly and one progress report is sent by hand, since no file
    // with such a name could be created on disk.
    Progress().run().plan({RunTaskPlan{{huge}, {m_out + "/" + QString(1 << 20, QLatin1Char('o')) + ".mp4"}}}, {huge});
    Progress().PrepareForRun();
    ProgressInfo info;
    info.taskIndex = 0;
    info.currentDuration = 1;
    info.totalDuration = 2;
    Progress().onTaskProgress(info);
    EXPECT_LE(qmtest::Named<QLabel>(Progress(), "lblConvertingTitle")->text().size(), kMessageChars);
    EXPECT_LE(qmtest::Named<QLabel>(Progress(), "lblConvertingTitle")->toolTip().size(), kMessageChars);
    EXPECT_TRUE(qmtest::Named<QLabel>(Progress(), "lblConvertingTitle")->toolTip().startsWith("Converting \"nnn"));
    // The summary of failed files gets two huge names out of 3 files and has to stay within 400
    // characters in total, not per name.
    EXPECT_LE(RunEndText({huge, huge}, 3).size(), 400);
}
