// The main window's preview: play, pause, stop, the seek bar, volume, the
// stream lists and snapshots, on the real window and the real player.
#include "tests/preview/PreviewFixture.h"
#include "app/JobListPanel.h"
#include "app/PreviewPanel.h"

#include <QBuffer>
#include <QDialog>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

#include <cmath>

using namespace qmpreview;

namespace {

// Intra-only and nearly lossless, so a snapshot can be compared with the frame.
QString PatternClip()
{
    // Full colour resolution and the best quality setting keep the decoded picture close to the
    // pattern.
    return qmtest::Clip("preview_pattern_320x240_2s.avi", {"-f", "lavfi", "-i",
                                                          "testsrc=size=320x240:rate=10:duration=2", "-c:v",
                                                          "mjpeg", "-q:v", "1", "-pix_fmt", "yuvj444p"});
}

QString TenSecondClip()
{
    // A key frame at least every 10 frames, which is one second here, lets a seek land near its
    // target.
    return qmtest::Clip("preview_av_96x64_10s.mp4",
                        {"-f", "lavfi", "-i", "testsrc=size=96x64:rate=10:duration=10", "-f", "lavfi", "-i",
                         "sine=frequency=300:duration=10", "-c:v", "libx264", "-preset", "ultrafast", "-g", "10",
                         "-pix_fmt", "yuv420p", "-c:a", "aac", "-shortest"});
}

// Average difference per colour channel, from 0 to 255; a difference of 3 in red alone at every
// pixel gives 1. Pictures of unequal size return a value too large for any limit used here. Two
// empty pictures give 0/0, which is not a number and fails the checks as well.
double MeanAbsDiff(const QImage& a, const QImage& b)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    if (x.size() != y.size())
        return 1e9;
    double sum = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * x.width() * x.height());
}

} // namespace

// Goes through the three ways to have nothing to play: no jobs, a job whose file is gone, and jobs
// with no current row. All of them must leave the player closed and raise no report.
TEST_F(PreviewTest, PlayWithoutAJobOrWithAMissingFileOpensNothing)
{
    m_form->previewPanel()->playPreview(); // empty list
    EXPECT_TRUE(m_form->previewPanel()->panPlayerArea()->isVisible());
    EXPECT_EQ(m_opens, 0);

    const QString gone = m_tmp.filePath("gone.mkv");
    // The file exists while the job is added and is removed only before playing.
    QFile::copy(AvClip(1), gone);
    AddJob(gone);
    QFile::remove(gone);
    m_form->previewPanel()->playPreview();
    // Gives a late open time to show up before the count is checked.
    Spin(100);
    EXPECT_EQ(m_opens, 0);
    EXPECT_EQ(m_form->previewPlayer()->PlayState(), psStop);
    EXPECT_TRUE(m_reports.empty());

    m_form->jobListPanel()->sgList()->setCurrentJob(-1); // no job row current
    m_form->previewPanel()->playPreview();
    EXPECT_EQ(m_opens, 0);
}

// Walks through the player's states. The number of opens tells a resume from a restart: only Play
// on a paused file continues it, in every other state it opens the file again.
TEST_F(PreviewTest, PlayPausePlayResumesAndStopThenPlayReopens)
{
    AddJob(AvClip(2));
    ASSERT_TRUE(PlayUntilPictures());
    EXPECT_EQ(m_opens, 1);
    EXPECT_FALSE(m_form->previewPanel()->panPlayerArea()->isVisible());
    EXPECT_TRUE(m_form->previewPanel()->PlayButton()->isChecked());
    // Durations are in microseconds: 2,000,000 / 100,000 is 20, and the whole-number division
    // accepts anything up to just under 2.1 s.
    EXPECT_EQ(m_form->previewPanel()->duration() / 100000, 20); // about 2 s
    EXPECT_EQ(m_form->previewPanel()->screenControl(), m_form->previewPanel()->panPreview());
    EXPECT_EQ(m_form->previewPlayer()->ScreenSize(), m_form->previewPanel()->panPreview()->size());
    EXPECT_TRUE(m_form->previewPanel()->lblPlayTime()->text().endsWith(" / 00:00:02")) << m_form->previewPanel()->lblPlayTime()->text().toStdString();

    m_form->previewPanel()->PauseButton()->click();
    ASSERT_TRUE(WaitUntil([&] { return m_form->previewPanel()->playerState() == psPause; }));
    EXPECT_TRUE(m_form->previewPanel()->PauseButton()->isChecked());
    EXPECT_FALSE(m_form->previewPanel()->PlayButton()->isChecked());
    // Lets reports already under way arrive, so the position read next is the one playback really
    // stopped at.
    Spin(150);
    const qint64 pausedAt = LastPosition();
    // From here on the list holds only reports made after the pause.
    m_positions.clear();
    Spin(200);
    // Allows 0.05 s, a little more than one frame at 25 frames a second.
    EXPECT_TRUE(m_positions.isEmpty() || m_positions.last() <= pausedAt + 50000);

    m_form->previewPanel()->PlayButton()->click(); // resumes, same file, from where it was
    ASSERT_TRUE(WaitUntil([&] { return m_form->previewPanel()->playerState() == psResume && LastPosition() > pausedAt; }));
    EXPECT_EQ(m_opens, 1);
    // A restart would have reported a position near zero first.
    EXPECT_GE(m_positions.first(), pausedAt);

    m_form->previewPanel()->PlayButton()->click(); // while playing: from the start again
    EXPECT_EQ(m_opens, 2);
    ASSERT_TRUE(WaitUntil([&] { return m_form->previewPanel()->playerState() == psPlay; }));

    m_form->previewPanel()->StopButton()->click();
    // The stop must have cleared picture, buttons, bar and label by the time the click returns;
    // only the player's state is waited for further down.
    EXPECT_EQ(m_form->previewPlayer()->CurrentFrame().width(), 0);
    EXPECT_TRUE(m_form->previewPanel()->panPlayerArea()->isVisible());
    EXPECT_FALSE(m_form->previewPanel()->PlayButton()->isChecked());
    EXPECT_FALSE(m_form->previewPanel()->PauseButton()->isChecked());
    EXPECT_EQ(m_form->previewPanel()->VideoTrackBar()->value(), 0);
    // After a stop the left side shows the full length, not zero.
    EXPECT_EQ(m_form->previewPanel()->lblPlayTime()->text(), "00:00:02 / 00:00:02");
    ASSERT_TRUE(WaitUntil([&] { return m_form->previewPanel()->playerState() == psStop; }));

    m_form->previewPanel()->PlayButton()->click();
    EXPECT_EQ(m_opens, 3);
    ASSERT_TRUE(WaitUntil([&] { return m_form->previewPanel()->playerState() == psPlay; }));

    // Pause twice resumes; a following Play opens the file again.
    m_form->previewPanel()->PauseButton()->click();
    ASSERT_TRUE(WaitUntil([&] { return m_form->previewPanel()->playerState() == psPause; }));
    m_form->previewPanel()->PauseButton()->click();
    ASSERT_TRUE(WaitUntil([&] { return m_form->previewPanel()->playerState() == psResume; }));
    // The state is now resumed, not paused, so Play starts over just as it does during normal
    // playing.
    m_form->previewPanel()->PlayButton()->click();
    EXPECT_EQ(m_opens, 4);
}

// Nothing is pressed here: reaching the end has to leave the panel as the Stop button does.
TEST_F(PreviewTest, TheEndOfTheFileStopsAndShowsTheDurationOnBothSides)
{
    AddJob(AvClip(1));
    ASSERT_TRUE(PlayUntilPictures());
    // The placeholder coming back is the sign that the end was handled.
    ASSERT_TRUE(WaitUntil([&] { return m_form->previewPanel()->panPlayerArea()->isVisible(); }, 6000));
    EXPECT_FALSE(m_form->previewPanel()->PlayButton()->isChecked());
    EXPECT_EQ(m_form->previewPanel()->VideoTrackBar()->value(), 0);
    EXPECT_EQ(m_form->previewPanel()->lblPlayTime()->text(), "00:00:01 / 00:00:01");
    EXPECT_EQ(m_form->previewPlayer()->CurrentFrame().width(), 0);
    // The length stays after the stop.
    EXPECT_EQ(m_form->previewPanel()->duration() / 100000, 10);
}

// Feeds positions straight into the panel without a player, so each rule can be checked with exact
// numbers. The bar shows thousandths of the duration, cut to a whole number: 999,999 of 3,000,000
// gives 333. A held button, a drag or an unknown duration leaves the bar alone while the label
// goes on counting.
TEST_F(PreviewTest, PositionReportsMoveTheTrackBarAndTheLabel)
{
    // One position report with the state it arrives in. An expected 7 or "x" means that the report
    // must not touch that control.
    struct Case {
        const char* what;
        qint64 duration, position;
        bool mouseDown, dragging;
        int bar;          // expected track bar value (it starts at 7)
        const char* label; // expected label (it starts at "x")
    };
    // One minute in microseconds.
    const qint64 min = 60'000'000;
    const Case cases[] = {
        {"half of ten minutes", 10 * min, 5 * min, false, false, 500, "00:05:00 / 00:10:00"},
        {"truncates", 3'000'000, 999'999, false, false, 333, "00:00:00 / 00:00:03"},
        {"unknown duration counts the label only", 0, 5'000'000, false, false, 7, "00:00:05 / 00:00:00"},
        {"button held", 10 * min, 5 * min, true, false, 7, "00:05:00 / 00:10:00"},
        {"zero leaves the label", 10 * min, 0, false, false, 0, "x"},
        {"negative", 10 * min, -1, false, false, 7, "x"},
        // Last: only a release of the thumb (which seeks) ends its drag.
        {"thumb pressed", 10 * min, 5 * min, false, true, 7, "00:05:00 / 00:10:00"},
    };
    for (const Case& c : cases) {
        m_form->previewPanel()->setDuration(c.duration);
        if (c.dragging)
            m_form->previewPanel()->beginSeekDrag();
        // Set for every row, so a button held in one row is released again for the next.
        SetPrimaryMouseButtonForTesting(c.mouseDown);
        // The starting values differ from everything a report would write, which makes an
        // untouched control recognisable.
        m_form->previewPanel()->VideoTrackBar()->setValue(7);
        m_form->previewPanel()->lblPlayTime()->setText("x");
        m_form->previewPanel()->onPreviewPosition(c.position);
        EXPECT_EQ(m_form->previewPanel()->VideoTrackBar()->value(), c.bar) << c.what;
        EXPECT_EQ(m_form->previewPanel()->lblPlayTime()->text(), c.label) << c.what;
    }
}

// Follows a drag from press to release. While the button is held neither the reports nor
// seekToTrackBar() may have an effect; the first call after the release does the seek and ends the
// drag.
TEST_F(PreviewTest, ReleasingTheThumbSeeksToItsPlace)
{
    AddJob(TenSecondClip());
    ASSERT_TRUE(PlayUntilPictures());
    // The numbers below count on a length of about ten seconds, where bar value 500 means 5 s.
    ASSERT_GT(m_form->previewPanel()->duration(), 9'500'000);

    SetPrimaryMouseButtonForTesting(true);
    m_form->previewPanel()->beginSeekDrag();
    EXPECT_TRUE(m_form->previewPanel()->seekDragging());
    m_form->previewPanel()->VideoTrackBar()->setValue(500);
    m_form->previewPanel()->seekToTrackBar(); // still held: nothing yet
    EXPECT_TRUE(m_form->previewPanel()->seekDragging());
    Spin(100);
    EXPECT_EQ(m_form->previewPanel()->VideoTrackBar()->value(), 500); // reports do not move a held thumb
    // Playback is still near the start, so the call made with the button held did not seek.
    EXPECT_LT(LastPosition(), 2'000'000);

    SetPrimaryMouseButtonForTesting(false);
    m_form->previewPanel()->seekToTrackBar();
    EXPECT_FALSE(m_form->previewPanel()->seekDragging());
    // The target is 5 s. Half a second below it leaves room for landing on an earlier frame, and
    // the upper limit leaves room for playing on while the test waits.
    ASSERT_TRUE(WaitUntil([&] { return LastPosition() >= 4'500'000; }, 4000)) << LastPosition();
    EXPECT_LT(LastPosition(), 6'000'000);
    // 60 steps of the bar are 0.6 s of this clip.
    EXPECT_NEAR(m_form->previewPanel()->VideoTrackBar()->value(), 500, 60);
}

// The volume is set before any file is open and has to survive a stop and the opening of another
// file. Bar and player are both read, because the two must stay in step.
TEST_F(PreviewTest, VolumeStaysForTheNextFile)
{
    m_form->previewPanel()->VolumeTrackBar()->setValue(0);
    EXPECT_EQ(m_form->previewPlayer()->AudioVolume(), 0);
    AddJob(AvClip(1), "one");
    ASSERT_TRUE(PlayUntilPictures());
    m_form->previewPanel()->stopPreview();
    AddJob(AvClip(2), "two");
    ASSERT_TRUE(PlayUntilPictures());
    EXPECT_EQ(m_form->previewPlayer()->AudioVolume(), 0);
    EXPECT_EQ(m_form->previewPanel()->VolumeTrackBar()->value(), 0);
    m_form->previewPanel()->VolumeTrackBar()->setValue(90);
    EXPECT_EQ(m_form->previewPlayer()->AudioVolume(), 90);
}

// Each entry carries the stream's index within the file, not its place in the list. A list is
// enabled only when it offers a choice, so the first clip leaves all three disabled.
TEST_F(PreviewTest, StreamListsFollowTheFile)
{
    AddJob(AvClip(1));
    ASSERT_TRUE(PlayUntilPictures());
    EXPECT_EQ(m_form->previewPanel()->cboVideo()->count(), 1);
    EXPECT_EQ(m_form->previewPanel()->cboVideo()->currentText(), "Video#0");
    EXPECT_FALSE(m_form->previewPanel()->cboVideo()->isEnabled());
    EXPECT_EQ(m_form->previewPanel()->cboAudio()->currentText(), "Audio#1");
    EXPECT_FALSE(m_form->previewPanel()->cboAudio()->isEnabled());
    // Without subtitles the list is empty; it does not even hold the -1 entry seen below.
    EXPECT_EQ(m_form->previewPanel()->cboSubtitle()->count(), 0);
    EXPECT_FALSE(m_form->previewPanel()->cboSubtitle()->isEnabled());

    const QString srt = m_tmp.filePath("words.srt");
    QFile f(srt);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("1\n00:00:00,000 --> 00:00:01,000\nHello\n\n");
    f.close();
    // The -map order fixes the indexes: picture 0, sound 1 and 2, subtitles 3.
    const QString many = qmtest::Clip(
        "preview_streams_1s.mkv",
        {"-f", "lavfi", "-i", "testsrc=size=96x64:rate=10:duration=1", "-f", "lavfi", "-i", "sine=duration=1", "-f",
         "lavfi", "-i", "sine=frequency=600:duration=1", "-i", srt, "-map", "0", "-map", "1", "-map", "2", "-map",
         "3", "-c:v", "mpeg4", "-c:a", "mp2", "-c:s", "srt", "-t", "1"});
    AddJob(many);
    ASSERT_TRUE(PlayUntilPictures());
    EXPECT_FALSE(m_form->previewPanel()->cboVideo()->isEnabled());
    EXPECT_TRUE(m_form->previewPanel()->cboAudio()->isEnabled());
    EXPECT_EQ(m_form->previewPanel()->cboAudio()->count(), 2);
    EXPECT_EQ(m_form->previewPanel()->cboAudio()->itemText(1), "Audio#2");
    // Which sound stream is used is up to the player, so the list is compared with its choice and
    // not with a fixed number.
    EXPECT_EQ(m_form->previewPanel()->cboAudio()->currentText(), QStringLiteral("Audio#%1").arg(m_form->previewPlayer()->AudioStreamIndex()));
    EXPECT_TRUE(m_form->previewPanel()->cboSubtitle()->isEnabled());
    ASSERT_EQ(m_form->previewPanel()->cboSubtitle()->count(), 2);
    // Index -1 names no stream of the file. This extra entry makes a single subtitle stream a
    // choice of two, and it is the one selected at first.
    EXPECT_EQ(m_form->previewPanel()->cboSubtitle()->itemText(0), "Subtitle#-1");
    EXPECT_EQ(m_form->previewPanel()->cboSubtitle()->itemText(1), "Subtitle#3");
    EXPECT_EQ(m_form->previewPanel()->cboSubtitle()->currentText(), "Subtitle#-1");
}

// Unlike a missing file, which is passed over silently, one that exists but cannot be opened must
// be reported. The report is there as soon as playPreview() returns.
TEST_F(PreviewTest, AFileThePlayerCannotOpenIsLoggedThenReported)
{
    const QString bad = m_tmp.filePath("bad.mp4");
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
    f.close();
    AddJob(bad);
    m_form->previewPanel()->playPreview();
    ASSERT_EQ(m_reports.size(), 1u);
    EXPECT_EQ(m_reports[0].mark, "CLM_FFPlayerOpen");
    EXPECT_EQ(m_reports[0].message, m_form->previewPlayer()->LastErrMsg());
    EXPECT_FALSE(m_reports[0].message.isEmpty());
    // Logged first, so the line is part of the report's history.
    EXPECT_EQ(m_reports[0].logLinesBefore, EventsLog().size());
    EXPECT_TRUE(EventsLog().last().endsWith("-> " + m_reports[0].message));
    EXPECT_FALSE(m_form->previewPanel()->panPlayerArea()->isVisible()); // the placeholder is not brought back
}

// Points the snapshot folder at an empty one inside the test's temporary folder, so file names and
// counters start from a known state.
class SnapshotTest : public PreviewTest {
protected:
    void SetUp() override
    {
        // Starts the window and the player first; the folder is set on the model after that.
        PreviewTest::SetUp();
        m_shots = m_tmp.filePath("shots");
        QDir().mkpath(m_shots);
        m_model->snapshotFolder = m_shots;
    }
    // Plays the pattern clip and pauses on a picture.
    QImage PausedFrame()
    {
        AddJob(PatternClip(), "clip");
        // The ASSERT macros need a function that returns nothing, so failures here are only
        // recorded and the callers check the frame where it matters.
        EXPECT_TRUE(PlayUntilPictures());
        m_form->previewPanel()->pausePreview();
        EXPECT_TRUE(WaitUntil([&] { return m_form->previewPanel()->playerState() == psPause; }));
        // Waits for the picture to settle, so the frame returned is the one a following snapshot
        // saves.
        Spin(150);
        return m_form->previewPlayer()->CurrentFrame();
    }
    // Sorted by name, so the comparison does not depend on the order on disk.
    QStringList Files() const { return QDir(m_shots).entryList(QDir::Files, QDir::Name); }
    QString m_shots;
};

// All snapshots are taken from one paused picture, so each saved file can be compared with the
// same frame.
TEST_F(SnapshotTest, NamesCountersAndPixelsOfJpegAndBmp)
{
    const QImage frame = PausedFrame();
    ASSERT_EQ(frame.size(), QSize(320, 240));

    m_form->previewPanel()->takeSnapshot();
    m_form->previewPanel()->takeSnapshot();
    m_form->previewPanel()->bmpSnapshotAction()->trigger();
    EXPECT_EQ(m_form->previewPanel()->snapshotFormat(), SnapshotFileFormat::BMP);
    EXPECT_TRUE(m_form->previewPanel()->bmpSnapshotAction()->isChecked());
    EXPECT_FALSE(m_form->previewPanel()->jpegSnapshotAction()->isChecked());
    m_form->previewPanel()->takeSnapshot();
    EXPECT_EQ(Files(), QStringList({"clip_1.bmp", "clip_1.jpg", "clip_2.jpg"}));
    // Each format has its own counter, which holds the next number to use: two JPEG files move it
    // from 1 to 3, one BMP file from 1 to 2.
    EXPECT_EQ(m_model->jpegSnapshotCount, 3);
    EXPECT_EQ(m_model->bmpSnapshotCount, 2);
    EXPECT_TRUE(m_fake->messages.isEmpty());

    QImageReader bmpReader(m_shots + "/clip_1.bmp");
    EXPECT_EQ(bmpReader.format(), "bmp");
    const QImage bmp = bmpReader.read();
    // BMP loses nothing, so even the smallest difference is an error.
    EXPECT_EQ(MeanAbsDiff(bmp, frame), 0.0);

    QFile jpegFile(m_shots + "/clip_1.jpg");
    ASSERT_TRUE(jpegFile.open(QIODevice::ReadOnly));
    const QByteArray bytes = jpegFile.readAll();
    EXPECT_TRUE(bytes.startsWith("\xFF\xD8"));
    EXPECT_TRUE(bytes.contains(QByteArray("\xFF\xC0", 2))) << "baseline frame header";
    // Inside compressed JPEG data a byte FF is followed by 00 or a restart marker, so picture
    // content does not produce this pair by chance.
    EXPECT_FALSE(bytes.contains(QByteArray("\xFF\xC2", 2))) << "no progressive frame header";
    const QImage jpeg = QImage::fromData(bytes, "jpeg");
    EXPECT_FALSE(jpeg.isGrayscale());
    // JPEG does lose detail; an average of 4 steps out of 255 per channel is accepted.
    EXPECT_LT(MeanAbsDiff(jpeg, frame), 4.0);

    // Quality 90: between what 75 and 100 would give.
    auto sizeAt = [&](int q) {
        QByteArray out;
        QBuffer buf(&out);
        buf.open(QIODevice::WriteOnly);
        frame.convertToFormat(QImage::Format_RGB888).save(&buf, "jpeg", q);
        return out.size();
    };
    EXPECT_GT(bytes.size(), sizeAt(80));
    EXPECT_LT(bytes.size(), sizeAt(97));

    m_form->previewPanel()->jpegSnapshotAction()->trigger();
    EXPECT_EQ(m_form->previewPanel()->snapshotFormat(), SnapshotFileFormat::JPEG);
    // A file left by an earlier run keeps its contents; the next number is used.
    QFile old(m_shots + "/clip_3.jpg");
    // The counter stands at 3, so this file occupies exactly the name that comes next.
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("earlier");
    old.close();
    m_form->previewPanel()->takeSnapshot();
    EXPECT_TRUE(QFile::exists(m_shots + "/clip_4.jpg"));
    // Still the 7 bytes of "earlier".
    EXPECT_EQ(QFileInfo(m_shots + "/clip_3.jpg").size(), 7);
    // 3 was taken and 4 was used, so 5 is next.
    EXPECT_EQ(m_model->jpegSnapshotCount, 5);
}

// A failed save must tell the user, must not create the folder and must not use up a number, so
// that the next successful snapshot leaves no gap.
TEST_F(SnapshotTest, AMissingFolderShowsTheErrorAndKeepsTheNumber)
{
    // Only the paused picture is needed; without one, takeSnapshot() would return before it tries
    // the folder.
    PausedFrame();
    m_model->snapshotFolder = m_tmp.filePath("no/such/folder");
    m_form->previewPanel()->takeSnapshot();
    ASSERT_EQ(m_fake->messages.size(), 1);
    EXPECT_EQ(m_fake->messages[0].icon, QMessageBox::Critical);
    EXPECT_EQ(m_fake->messages[0].text, "Cannot take snapshot.\nMake sure Snapshot Folder is available.");
    EXPECT_TRUE(m_fake->messages[0].buttons == QMessageBox::StandardButtons(QMessageBox::Ok));
    EXPECT_EQ(m_model->jpegSnapshotCount, 1);
    EXPECT_FALSE(QDir(m_model->snapshotFolder).exists());

    // A folder that cannot be written.
    m_model->snapshotFolder = m_shots;
    QFile::setPermissions(m_shots, QFile::ReadOwner | QFile::ExeOwner);
    // Some accounts, such as root, may write in spite of the permissions; the case cannot be
    // produced there and is left out.
    if (QFileInfo(m_shots).isWritable() == false) {
        m_form->previewPanel()->useBmpSnapshots();
        m_form->previewPanel()->takeSnapshot();
        // Two in all, counting the message from the missing folder above.
        EXPECT_EQ(m_fake->messages.size(), 2);
        EXPECT_EQ(m_model->bmpSnapshotCount, 1);
    }
    // Write access is given back so that the temporary folder can be removed afterwards.
    QFile::setPermissions(m_shots, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_TRUE(Files().isEmpty());
}

// The job is selected but was never played, so there is no picture. That is no error: no file, no
// message, and the number stays.
TEST_F(SnapshotTest, NothingShownYetWritesNothing)
{
    AddJob(PatternClip());
    m_form->previewPanel()->takeSnapshot();
    EXPECT_TRUE(Files().isEmpty());
    EXPECT_TRUE(m_fake->messages.isEmpty());
    EXPECT_EQ(m_model->jpegSnapshotCount, 1);
}

TEST_F(SnapshotTest, FolderCommandsOpenAndChangeOnlyExistingFolders)
{
    m_form->previewPanel()->openSnapshotFolder();
    ASSERT_EQ(m_opened.size(), 1);
    EXPECT_EQ(m_opened[0].toLocalFile(), m_shots);

    // A folder that does not exist is not opened, so the count below stays at 1.
    m_model->snapshotFolder = m_tmp.filePath("missing");
    m_form->previewPanel()->openSnapshotFolder();
    EXPECT_EQ(m_opened.size(), 1);

    const QString other = m_tmp.filePath("other");
    QDir().mkpath(other);
    // Only one answer is queued. The first folder dialog takes it, and the second finds none and
    // counts as cancelled.
    m_fake->fileAnswers << QStringList{other};
    m_form->previewPanel()->changeSnapshotFolder();
    ASSERT_EQ(m_fake->fileRequests.size(), 1);
    EXPECT_EQ(m_fake->fileRequests[0].kind, FileDialogRequest::SelectFolder);
    // The dialog starts from the folder that is set, even though it does not exist.
    EXPECT_EQ(m_fake->fileRequests[0].folder, m_tmp.filePath("missing"));
    EXPECT_EQ(m_model->snapshotFolder, other);

    m_form->previewPanel()->changeSnapshotFolder(); // cancelled
    EXPECT_EQ(m_model->snapshotFolder, other);
}

// Both checks follow close() directly with no waiting, so the preview must have stopped by the
// time it returns.
TEST_F(PreviewTest, ClosingTheMainWindowStopsThePreview)
{
    AddJob(AvClip(2));
    ASSERT_TRUE(PlayUntilPictures());
    m_form->close();
    EXPECT_EQ(m_form->previewPlayer()->CurrentFrame().width(), 0);
    EXPECT_EQ(m_form->previewPlayer()->PlayState(), psStop);
}

// Pictures of the main window playing and of the file information window,
// written when QM_PREVIEW_GRABS names a folder (for looking at them).
TEST_F(PreviewTest, GrabsForReview)
{
    const QString dir = qEnvironmentVariable("QM_PREVIEW_GRABS");
    // An ordinary run has no use for the pictures, so the test is skipped unless a folder is
    // named.
    if (dir.isEmpty())
        GTEST_SKIP() << "set QM_PREVIEW_GRABS to a folder";
    QDir().mkpath(dir);
    // Added as the user adds files, so that the grid shows the job.
    m_form->fileAdding()->addFiles({qmtest::Clip("preview_grab_640x360_3s.mp4",
                                 {"-f", "lavfi", "-i", "testsrc2=size=640x360:rate=25:duration=3", "-f", "lavfi",
                                  "-i", "sine=duration=3", "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt",
                                  "yuv420p", "-c:a", "aac", "-shortest"})});
    // Adding files goes on after the call returns, so the job count is valid only after this wait.
    WaitForAdding(*m_form);
    ASSERT_EQ(Jobs().size(), 1);
    m_form->jobListPanel()->sgList()->setCurrentJob(0);
    ASSERT_TRUE(PlayUntilPictures());
    // Past 0.8 s the bar and the time label have visibly moved in the picture.
    ASSERT_TRUE(WaitUntil([&] { return LastPosition() > 800000; }));
    m_form->previewPanel()->pausePreview();
    ASSERT_TRUE(WaitUntil([&] { return m_form->previewPanel()->playerState() == psPause; }));
    Spin(200);
    EXPECT_TRUE(m_form->grab().save(dir + "/main_playing.png"));

    m_fake->onModal = [&](QDialog* d) {
        d->show();
        // Gives the window time to lay itself out and paint before it is captured.
        Spin(100);
        EXPECT_TRUE(d->grab().save(dir + "/file_information.png"));
        d->hide();
        return int(QDialog::Accepted);
    };
    m_form->showFileInformation();
    // The check inside the hook runs only if the window is opened, so the file is looked for here
    // as well.
    EXPECT_TRUE(QFile::exists(dir + "/file_information.png"));
}
