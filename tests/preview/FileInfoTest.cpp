// The file information window: the probe of the selected job, every label's
// text and the failure paths.
#include "platform/Common.h"
#include "app/JobListPanel.h"
#include "ui/Skin.h"
#include "editing/FileInfoWindow.h"
#include "engine/MediaEncoder.h"
#include "tests/preview/PreviewFixture.h"

#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QTreeWidget>
#include "tests/support/NamedChild.h"

using namespace qmpreview;

// Rates are rounded to whole frames, and an exact half goes to the even number: 25/2 is 12.5 and
// gives 12, while 27/2 is 13.5 and gives 14. 30000/1001 is about 29.97 and so reads as 30.
TEST(FileInfoTexts, FrameAndBitRates)
{
    EXPECT_EQ(FrameRateText(30000, 1001), "30 fps");
    EXPECT_EQ(FrameRateText(25, 1), "25 fps");
    EXPECT_EQ(FrameRateText(25, 2), "12 fps"); // halves to the even neighbour
    EXPECT_EQ(FrameRateText(27, 2), "14 fps");
    EXPECT_EQ(FrameRateText(0, 1), "0 fps");
    // A zero denominator has to raise an error, whereas a zero numerator is an ordinary 0.
    EXPECT_THROW(FrameRateText(25, 0), QmError);
    EXPECT_EQ(BitRateText(2'500'000), "2500 Kb");
    // Bit rates are cut, not rounded: 1999 / 1000 leaves 1.
    EXPECT_EQ(BitRateText(1999), "1 Kb");
    // Zero and negative rates both count as unknown. The wording is compared letter for letter, so
    // changing the text in the window means changing it here and in the stream test below.
    EXPECT_EQ(BitRateText(0), "is not preseted");
    EXPECT_EQ(BitRateText(-5), "is not preseted");
}

// Puts a hook in place of the modal run, so that showing the information window does not block.
// The hook copies what the window displays into the members, and the tests read those copies once
// showFileInformation() has returned.
class FileInfoTest : public PreviewTest {
protected:
    void SetUp() override
    {
        // Must come first, because it starts the main window and sets m_form, which the next lines
        // use.
        PreviewTest::SetUp();
        ASSERT_NE(m_form->fileInfoWindow(), nullptr);
        m_fake->onModal = [this](QDialog* d) {
            m_shown = d;
            d->show(); // as the modal run does, so that showing sets the size
            // Lets pending layout and resize events run before the height is read.
            QCoreApplication::processEvents();
            m_clientHeight = qmtest::Named<SkinFrame>(m_form->fileInfoWindow(), "SkinFrame")->Client()->height();
            d->hide();
            // Emptied at each showing, so a label that has gone missing reads as an empty text and
            // not as its value from the showing before.
            m_labels.clear();
            for (QLabel* l : d->findChildren<QLabel*>())
                m_labels[l->objectName()] = l->text();
            // The hook's result takes the place of the dialog's own result code.
            return int(QDialog::Accepted);
        };
    }
    // Stays null until a dialog is run, which is how the failure tests see that no window was
    // opened.
    QDialog* m_shown = nullptr;
    QMap<QString, QString> m_labels;
    int m_clientHeight = 0;
};

// Shows three files one after the other in the same window: sound and picture, picture only, sound
// only. The order matters, because each later file lacks something that the file before it had
// filled in.
TEST_F(FileInfoTest, ShowsTheFileAndItsStreams)
{
    // MP4 keeps stream bit rates; 30000/1001 frames per second; stereo at 44100 Hz.
    const QString mp4 = qmtest::Clip(
        "fileinfo_320x240_ntsc_2s.mp4",
        {"-f", "lavfi", "-i", "testsrc=size=320x240:rate=30000/1001:duration=2", "-f", "lavfi", "-i",
         "sine=duration=2:sample_rate=44100", "-ac", "2", "-c:v", "mpeg4", "-b:v", "400k", "-c:a", "aac", "-b:a",
         "96k", "-shortest"});
    AddJob(mp4);
    // The first showing goes through the menu action, so its connection is covered too; the later
    // ones call the method directly.
    m_form->jobListPanel()->ListMenu()->listFileInformationAction()->trigger();
    ASSERT_EQ(m_shown, m_form->fileInfoWindow());
    EXPECT_EQ(m_fake->modalTitles, QStringList{"File Information"});
    EXPECT_TRUE(m_reports.empty());
    EXPECT_EQ(m_labels["fileNameText"], "fileinfo_320x240_ntsc_2s.mp4");
    EXPECT_EQ(m_labels["lengthText"], "00:00:02");
    EXPECT_EQ(m_labels["resolutionText"], "320x240");
    EXPECT_EQ(m_labels["frameRateText"], "30 fps");
    EXPECT_TRUE(m_labels["videoBitRateText"].endsWith(" Kb")) << m_labels["videoBitRateText"].toStdString();
    // The encoder only comes near the 400k asked for, so the test takes the number before the
    // blank and wants more than 100, not an exact value.
    EXPECT_GT(m_labels["videoBitRateText"].section(' ', 0, 0).toInt(), 100);
    EXPECT_EQ(m_labels["channelsText"], "2 channel");
    EXPECT_EQ(m_labels["sampleRateText"], "44100 Hz");
    EXPECT_TRUE(m_labels["audioBitRateText"].endsWith(" Kb")) << m_labels["audioBitRateText"].toStdString();
    // The captions.
    EXPECT_EQ(m_labels["fileNameLabel"], "File name:");
    EXPECT_EQ(m_labels["lengthLabel"], "Media Length:");
    EXPECT_EQ(m_labels["resolutionLabel"], "Resolution:");
    EXPECT_EQ(m_labels["videoBitRateLabel"], "Bit Rate:");
    EXPECT_EQ(m_labels["frameRateLabel"], "Frame Rate:");
    EXPECT_EQ(m_labels["sampleRateLabel"], "Sample Rate:");
    EXPECT_EQ(m_labels["channelsLabel"], "Channels:");
    EXPECT_EQ(m_labels["audioBitRateLabel"], "Bit Rate:");

    // Matroska keeps no video bit rate; a video-only file shows dashes for
    // the sound, not the last file's values.
    const QString mkv = qmtest::Clip("fileinfo_video_only_1s.mkv",
                                     {"-f", "lavfi", "-i", "testsrc=size=176x144:rate=25:duration=1", "-c:v",
                                      "mpeg4"});
    AddJob(mkv);
    m_form->fileInfoWindow()->resize(m_form->fileInfoWindow()->width(), 120); // each showing sets the height again
    m_form->showFileInformation();
    EXPECT_EQ(m_labels["fileNameText"], "fileinfo_video_only_1s.mkv");
    EXPECT_EQ(m_labels["resolutionText"], "176x144");
    EXPECT_EQ(m_labels["frameRateText"], "25 fps");
    // The picture stream exists but its rate is unknown, so this text appears; a dash is kept for
    // a stream that is not there at all.
    EXPECT_EQ(m_labels["videoBitRateText"], "is not preseted");
    for (const char* sound : {"sampleRateText", "channelsText", "audioBitRateText"})
        EXPECT_EQ(m_labels[sound], "-") << sound;
    // The height was measured by the hook while the window was showing, so the 120 set before must
    // have been replaced by then.
    EXPECT_EQ(m_clientHeight, FileInfoWindow::kClientHeight);

    // After a video file, an audio-only file keeps none of its picture details.
    const QString m4a = qmtest::Clip("fileinfo_audio_only_1s.m4a",
                                     {"-f", "lavfi", "-i", "sine=duration=1:sample_rate=22050", "-c:a", "aac"});
    AddJob(m4a);
    m_form->showFileInformation();
    EXPECT_EQ(m_labels["fileNameText"], "fileinfo_audio_only_1s.m4a");
    EXPECT_EQ(m_labels["lengthText"], "00:00:01");
    for (const char* picture : {"resolutionText", "videoBitRateText", "frameRateText"})
        EXPECT_EQ(m_labels[picture], "-") << picture;
    EXPECT_EQ(m_labels["sampleRateText"], "22050 Hz");
    EXPECT_EQ(m_labels["channelsText"], "1 channel");
    // Covers all three showings, since reports are gathered and not cleared in between.
    EXPECT_TRUE(m_reports.empty());
}

// A failed probe leaves three traces that must agree: the decoder's last error, the report to the
// user and the events log. The window itself must stay closed.
TEST_F(FileInfoTest, AFileTheEngineCannotReadIsLoggedAndReportedWithoutTheWindow)
{
    const QString bad = m_tmp.filePath("notes.avi");
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a film at all");
    // Closed before the job is added, so the text is on disk when the engine reads it.
    f.close();
    AddJob(bad);
    // Counted after the job is added, so only lines written by the probe are compared below.
    const int before = EventsLog().size();
    m_form->showFileInformation();
    EXPECT_EQ(m_shown, nullptr);
    ASSERT_EQ(m_reports.size(), 1u);
    const QString error = m_form->encoder()->decoder().LastErrMsg();
    // With an empty error the comparisons below would pass on their fixed wording alone, so a real
    // message is required first.
    ASSERT_FALSE(error.isEmpty());
    EXPECT_EQ(m_reports[0].message, "The information for this media is unavailable." + error);
    EXPECT_EQ(m_reports[0].mark, "CLM_ProbeLoadFile");
    const QStringList log = EventsLog().mid(before);
    // The error line stands between two blank ones, which makes three new lines.
    ASSERT_EQ(log.size(), 3);
    EXPECT_EQ(log[0], "");
    EXPECT_TRUE(log[1].endsWith("-> File load error: " + error)) << log[1].toStdString();
    // Together with the check above this means that some text must stand before the arrow.
    EXPECT_FALSE(log[1].startsWith("-> "));
    EXPECT_EQ(log[2], "");
}

// The list is empty, so there is no file to probe; this is a quiet return and not an error.
TEST_F(FileInfoTest, NoJobRowOpensNothing)
{
    m_form->showFileInformation();
    EXPECT_EQ(m_shown, nullptr);
    EXPECT_TRUE(m_reports.empty());
}

// Builds one file with every kind of track and two chapters, then reads both lists back row by row
// as text.
TEST_F(FileInfoTest, ListsEveryTrackAndTheChapters)
{
    const QString srt = m_tmp.filePath("info.srt"), meta = m_tmp.filePath("info-meta.txt");
    // Writes the subtitle and chapter sources that ffmpeg takes as inputs 3 and 4. Each QFile
    // closes at the end of its pass, so both are complete before the clip is made. With a time
    // base of 1/1000 the chapter times are milliseconds: 1500 is 1.5 s.
    for (const auto& [path, text] : {std::pair{srt, QByteArray("1\n00:00:00,200 --> 00:00:00,800\nHi\n")},
                                     std::pair{meta, QByteArray(";FFMETADATA1\n[CHAPTER]\nTIMEBASE=1/1000\nSTART=0\n"
                                                                "END=1500\ntitle=Opening\n[CHAPTER]\nTIMEBASE=1/1000\n"
                                                                "START=1500\nEND=2000\ntitle=Close\n")}}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // The picture, two tones and subtitles become tracks in the order of the -map options, and the
    // chapters come from input 4. Only the first sound track is marked as default, so that the
    // last column can be told apart.
    const QString mkv = qmtest::Clip(
        "fileinfo_tracks_2s.mkv",
        {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=2", "-f", "lavfi", "-i", "sine=duration=2", "-f",
         "lavfi", "-i", "sine=frequency=600:duration=2", "-i", srt, "-i", meta, "-map", "0", "-map", "1", "-map", "2",
         "-map", "3", "-map_chapters", "4", "-c:v", "mpeg4", "-c:a", "mp2", "-c:s", "srt", "-metadata:s:a:0",
         "language=ger", "-metadata:s:a:1", "language=eng", "-metadata:s:a:1", "title=Commentary",
         "-metadata:s:s:0", "language=fre", "-disposition:a:0", "default", "-disposition:a:1", "0", "-t", "2"});
    AddJob(mkv);
    QStringList tracks, chapters;
    // Replaces the hook from SetUp(), so m_shown and m_labels are not filled here. It holds
    // references to local variables and must not be run after this test has ended.
    m_fake->onModal = [&](QDialog* d) {
        d->show();
        QCoreApplication::processEvents();
        FileInfoWindow& w = *m_form->fileInfoWindow();
        for (int i = 0; i < qmtest::Named<QTreeWidget>(w, "lstTracks")->topLevelItemCount(); ++i) {
            QStringList cells;
            for (int c = 0; c < qmtest::Named<QTreeWidget>(w, "lstTracks")->columnCount(); ++c)
                cells << qmtest::Named<QTreeWidget>(w, "lstTracks")->topLevelItem(i)->text(c);
            // Joining with a bar keeps empty cells visible, so a value in the wrong column changes
            // the text.
            tracks << cells.join('|');
        }
        for (int i = 0; i < qmtest::Named<QTreeWidget>(w, "lstChapters")->topLevelItemCount(); ++i) {
            QStringList cells;
            for (int c = 0; c < qmtest::Named<QTreeWidget>(w, "lstChapters")->columnCount(); ++c)
                cells << qmtest::Named<QTreeWidget>(w, "lstChapters")->topLevelItem(i)->text(c);
            chapters << cells.join('|');
        }
        // Both showings pass here, but rows pile up in the list: two after the first, three after
        // the second. The size check therefore saves only the first one.
        if (!qEnvironmentVariableIsEmpty("QM_GRAB_DIR") && chapters.size() == 2)
            d->grab().save(qEnvironmentVariable("QM_GRAB_DIR") + "/file-information.png");
        d->hide();
        return int(QDialog::Accepted);
    };
    m_form->showFileInformation();
    EXPECT_TRUE(m_reports.empty());
    // Numbers start again at 1 for each kind of track. The six cells end with the title and the
    // default mark, and the codec is shown as subrip although the option was srt.
    EXPECT_EQ(tracks, (QStringList{"Video|1|mpeg4|||", "Sound|1|mp2|ger||yes", "Sound|2|mp2|eng|Commentary|",
                                   "Subtitles|1|subrip|fre||"}))
        << tracks.join('\n').toStdString();
    EXPECT_EQ(chapters, (QStringList{"1|00:00:00.000|00:00:01.500|Opening", "2|00:00:01.500|00:00:02.000|Close"}));

    // A file without chapters says so rather than keeping the last file's.
    AddJob(AvClip(1));
    m_form->showFileInformation();
    // The hook appends and never clears, so this is the two rows of the first file plus a single
    // row for this one.
    EXPECT_EQ(chapters.size(), 3);
    EXPECT_EQ(chapters.last(), "No chapters|||");
}
