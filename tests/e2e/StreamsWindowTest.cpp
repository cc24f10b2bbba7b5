// The STREAMS lists of the main window choose what a job converts: its sound
// track (shown per job, kept in the saved job list) and every track where the
// format's container carries several.
#include "tests/app/AppFixture.h"
#include "app/JobListPanel.h"
#include "app/PreviewPanel.h"
#include "app/OutputPanel.h"

#include "engine/MediaEncoder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTest>

#include <cmath>
#include <functional>

namespace {

// 3 s: pictures, a silent German track (marked default) and a 440 Hz English one.
QString TwoSoundTracks()
{
    return qmtest::Clip(
        "window-two-tracks.mkv",
        {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=3", "-f", "lavfi", "-i",
         "anullsrc=r=48000:cl=stereo", "-f", "lavfi", "-i", "sine=frequency=440:sample_rate=48000:duration=3", "-map",
         "0:v", "-map", "1:a", "-map", "2:a", "-t", "3", "-c:v", "libx264", "-preset", "ultrafast", "-c:a", "aac",
         "-metadata:s:a:0", "language=ger", "-metadata:s:a:1", "language=eng", "-disposition:a:0", "default",
         "-disposition:a:1", "0"});
}

class StreamsWindowTest : public ReportingAppTest {
protected:
    void SetUp() override
    {
        ReportingAppTest::SetUp();
        m_out = m_tmp.filePath("out");
        QDir().mkpath(m_out);
        m_fake->onModal = [](QDialog* d) {
            QTimer::singleShot(60000, d, [d] { d->reject(); });
            return d->exec();
        };
    }

    // Points job `index` at the first format whose extension is `ext`.
    Format UseFormat(int index, const QString& ext)
    {
        for (int p = 0; p < Profiles().size(); ++p)
            for (int f = 0; f < Profiles()[p].formats.size(); ++f)
                if (Profiles()[p].formats[f].formatExt == ext && Profiles()[p].formats[f].isAudioFormat == 0) {
                    Jobs()[index].profileInd = p;
                    Jobs()[index].formatInd = f;
                    m_model->jobs.changed(index);
                    return Profiles()[p].formats[f];
                }
        ADD_FAILURE() << "no format " << ext.toStdString();
        return {};
    }

    void Convert()
    {
        Main().outputPanel()->edDestinationFolder()->setText(m_out);
        Main().startConversion();
        for (int i = 0; i < 600 && Main().encoder()->Running(); ++i)
            QTest::qWait(50);
        QCoreApplication::processEvents();
    }

    QString m_out;
};

TEST_F(StreamsWindowTest, TheChosenSoundTrackIsConvertedShownPerJobAndKeptOverARestart)
{
    const QString plain = SmallAvClip("window-one-track.mp4");
    Start();
    Main().fileAdding()->addFiles({TwoSoundTracks(), plain});
    WaitForAdding(Main());
    ASSERT_EQ(Jobs().size(), 2);
    const Format avi = UseFormat(0, ".avi");
    UseFormat(1, ".mkv");

    Main().jobListPanel()->MakeJobCurrent(0);
    QComboBox& sound = *Main().previewPanel()->cboAudio();
    QCheckBox& all = *Main().outputPanel()->chAllSoundTracks();
    ASSERT_EQ(sound.count(), 2);
    EXPECT_TRUE(sound.isEnabled());
    EXPECT_EQ(sound.itemText(0), "Audio#1 (ger)");
    EXPECT_EQ(sound.itemText(1), "Audio#2 (eng)");
    EXPECT_EQ(sound.currentIndex(), 0); // the default-marked track
    // AVI carries one track: the box says why it cannot be ticked.
    EXPECT_FALSE(all.isEnabled());
    EXPECT_TRUE(all.toolTip().startsWith("The AVI container carries one sound track")) << all.toolTip().toStdString();

    QTest::keyClick(&sound, Qt::Key_Down); // the user picks the second track
    EXPECT_EQ(Jobs()[0].soundTrack, 1);
    EXPECT_FALSE(Jobs()[0].allSoundTracks);

    // Another job shows its own: one track, nothing to choose.
    Main().jobListPanel()->MakeJobCurrent(1);
    EXPECT_EQ(sound.count(), 1);
    EXPECT_FALSE(sound.isEnabled());
    EXPECT_FALSE(all.isEnabled());
    Main().jobListPanel()->MakeJobCurrent(0);
    EXPECT_EQ(sound.currentIndex(), 1);

    Convert();
    EXPECT_TRUE(m_reports.isEmpty()) << m_reports.join('\n').toStdString();
    const QString output = m_out + "/window-two-tracks" + avi.formatExt;
    ASSERT_TRUE(QFile::exists(output));
    EXPECT_GT(qmtest::SoundLevel(output), 0.03); // the tone, not the silent default

    // An MKV format takes every track when asked.
    UseFormat(0, ".mkv");
    EXPECT_TRUE(all.isEnabled());
    all.click();
    EXPECT_TRUE(Jobs()[0].allSoundTracks);
    EXPECT_EQ(Jobs()[0].soundTrack, 1);

    Restart();
    ASSERT_EQ(Jobs().size(), 2);
    Main().jobListPanel()->MakeJobCurrent(0);
    EXPECT_EQ(Jobs()[0].soundTrack, 1);
    EXPECT_EQ(Main().previewPanel()->cboAudio()->currentIndex(), 1);
    EXPECT_TRUE(Main().outputPanel()->chAllSoundTracks()->isChecked());
    EXPECT_TRUE(Main().outputPanel()->chAllSoundTracks()->isEnabled());
}

} // namespace

namespace {

// Text and pictures alike can be burned in.
class SubtitleBurnChoice : public StreamsWindowTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SubtitleBurnChoice, TheSubtitleListChoosesATrackToBurnIn)
{
    const bool text = QString(GetParam()) == "srt";
    const QString subs = m_tmp.filePath(text ? "burn.srt" : "burn.sup");
    QFile f(subs);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text ? QByteArray("1\n00:00:00,200 --> 00:00:00,800\nHi\n") : qmtest::PgsBar());
    f.close();
    const QString clip = qmtest::Clip(
        QStringLiteral("window-subtitles-%1.mkv").arg(GetParam()),
        {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=3", "-i", subs, "-map", "0", "-map", "1", "-c:v",
         "mpeg4", "-c:s", text ? "srt" : "copy", "-metadata:s:s:0", "language=fre"});
    Start();
    Main().fileAdding()->addFiles({clip});
    WaitForAdding(Main());
    ASSERT_EQ(Jobs().size(), 1);
    Main().jobListPanel()->MakeJobCurrent(0);
    QComboBox& subtitles = *Main().previewPanel()->cboSubtitle();
    ASSERT_TRUE(subtitles.isEnabled());
    ASSERT_EQ(subtitles.count(), 2);
    EXPECT_EQ(subtitles.itemText(1), "Subtitle#1 (fre)");
    EXPECT_EQ(subtitles.currentIndex(), 0); // nothing burned by default
    QTest::keyClick(&subtitles, Qt::Key_Down);
    EXPECT_EQ(Jobs()[0].burnSubtitle, 0);
    Restart();
    Main().jobListPanel()->MakeJobCurrent(0);
    EXPECT_EQ(Main().previewPanel()->cboSubtitle()->currentIndex(), 1);
}

INSTANTIATE_TEST_SUITE_P(TextAndPictures, SubtitleBurnChoice, ::testing::Values("srt", "pgs"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace
