// The crop and picture editor on the real window: loading a job's values,
// storing them back, the players, the sliders, Reset All, Cancel, the end of
// the file, the failure reports and what the output preview really shows.

#include "tests/app/AppFixture.h"
#include "app/JobListPanel.h"

#include "app/ErrorWindow.h"
#include "editing/CropEditor.h"
#include "engine/MediaPlayer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include "jobs/JobGrid.h"
#include <QThread>

#include <functional>
#include <memory>
#include "tests/support/NamedChild.h"

namespace {

bool WaitUntil(const std::function<bool()>& done, int ms = 8000)
{
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

void Spin(int ms)
{
    WaitUntil([] { return false; }, ms);
}

// A still picture whose red grows with x and green with y, so any pixel of the
// output preview tells which source pixel it shows.
QString GradientClip(double seconds = 3)
{
    const QString d = QString::number(seconds);
    return qmtest::Clip(QStringLiteral("crop_gradient_640x480_%1s.mp4").arg(d),
                        {"-f", "lavfi", "-i", QStringLiteral("color=c=black:s=640x480:r=25:d=%1").arg(d), "-vf",
                         "format=gbrp,geq=r='X*255/639':g='Y*255/479':b=128,format=yuv420p", "-c:v", "libx264",
                         "-crf", "12", "-preset", "veryfast"});
}

class CropEditorTest : public ReportingAppTest {
protected:
    void TearDown() override
    {
        if (m_window && m_window->cropEditor() && m_window->cropEditor()->isVisible())
            m_window->cropEditor()->close();
        ReportingAppTest::TearDown();
    }

    // Starts the program with one job, current in the grid, and returns the editor.
    CropEditor& StartWith(const Job& job)
    {
        MainWindow& form = Start();
        Jobs().append(job);
        form.model().jobs.changedAll();
        form.jobListPanel()->sgList()->setCurrentJob(0);
        EXPECT_TRUE(form.cropEditor());
        return *form.cropEditor();
    }

    static Job MakeJob(const QString& source)
    {
        Job job;
        job.source = source;
        return job;
    }

    // Points the job at the catalogue's format of this title.
    void PointAt(Job& job, const QString& title)
    {
        for (int p = 0; p < Profiles().size(); ++p)
            for (int f = 0; f < Profiles()[p].formats.size(); ++f)
                if (Profiles()[p].formats[f].title == title) {
                    job.profileInd = p;
                    job.formatInd = f;
                    return;
                }
        ADD_FAILURE() << "no format " << title.toStdString();
    }

    // Shows the editor as the Edit command does, without its modal loop.
    void Show(CropEditor& f) { f.show(); }

    static bool BothPlaying(CropEditor& f)
    {
        auto playing = [](MediaPlayer* p) { return p->PlayState() == psPlay || p->PlayState() == psResume; };
        return playing(f.originalPlayer()) && playing(f.outputPlayer());
    }

    static void Grab(QWidget* w, const char* name)
    {
        if (const QByteArray dir = qgetenv("QM_GRAB_DIR"); !dir.isEmpty())
            w->grab().save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + QLatin1String(name));
    }
};

TEST_F(CropEditorTest, NeverCroppedJobShowsTheWholeFrameAndBothPlayersStart)
{
    CropEditor& f = StartWith(MakeJob(GradientClip()));
    Show(f);
    EXPECT_TRUE(m_reports.isEmpty()) << m_reports.join('\n').toStdString();
    EXPECT_EQ(f.geometry().frameWidth, 640);
    EXPECT_EQ(f.geometry().frameHeight, 480);
    EXPECT_EQ(qmtest::Named<QSpinBox>(f, "edLeft")->value(), 0);
    EXPECT_EQ(qmtest::Named<QSpinBox>(f, "edTop")->value(), 0);
    EXPECT_EQ(qmtest::Named<QSpinBox>(f, "edWidth")->value(), 640);
    EXPECT_EQ(qmtest::Named<QSpinBox>(f, "edHeight")->value(), 480);
    EXPECT_EQ(qmtest::Named<QComboBox>(f, "cmbAspectRatio")->currentText(), "Keep Original");
    // The rectangle covers the picture: 12..308 x 0..222.
    EXPECT_EQ(qmtest::Named<QFrame>(f, "szLeftTop")->pos() + QPoint(4, 4), QPoint(12, 0));
    EXPECT_EQ(qmtest::Named<QFrame>(f, "szRightBottom")->pos() + QPoint(4, 4), QPoint(308, 222));
    EXPECT_EQ(qmtest::Named<QWidget>(f, "lntop")->geometry(), QRect(12, 0, 296, 1));
    EXPECT_TRUE(WaitUntil([&] { return BothPlaying(f); }));
    // The filter chain names the editor's registered live values.
    EXPECT_TRUE(f.outputPlayer()->VideoFilters().startsWith("nativeeq=0:0:"));
    EXPECT_TRUE(f.outputPlayer()->VideoFilters().contains(
        QString::number(reinterpret_cast<qintptr>(&f.liveValues().saturation))));
}

TEST_F(CropEditorTest, StoredValuesLoadAndApplyStoresThemBackUnchanged)
{
    Job job = MakeJob(GradientClip());
    job.cropLeft = 10;
    job.cropTop = 20;
    job.cropRight = 30;
    job.cropBottom = 40;
    job.brightness = 25;
    job.saturation = 0;
    job.contrast = -15;
    job.aspectRatio = AspectChoice::Ratio16x9;
    CropEditor& f = StartWith(job);
    Show(f);
    EXPECT_EQ(qmtest::Named<QSpinBox>(f, "edLeft")->value(), 10);
    EXPECT_EQ(qmtest::Named<QSpinBox>(f, "edTop")->value(), 20);
    EXPECT_EQ(qmtest::Named<QSpinBox>(f, "edWidth")->value(), 600);
    EXPECT_EQ(qmtest::Named<QSpinBox>(f, "edHeight")->value(), 420);
    EXPECT_TRUE(qmtest::Named<QCheckBox>(f, "chBrightness")->isChecked());
    EXPECT_EQ(qmtest::Named<QSlider>(f, "tbBrightness")->value(), 25);
    EXPECT_EQ(f.liveValues().brightness.load(), 25);
    EXPECT_TRUE(qmtest::Named<QCheckBox>(f, "chContrast")->isChecked());
    EXPECT_EQ(f.liveValues().contrast.load(), -15);
    EXPECT_FALSE(qmtest::Named<QCheckBox>(f, "chSaturation")->isChecked());
    EXPECT_EQ(qmtest::Named<QSlider>(f, "tbSaturation")->value(), 0);
    EXPECT_EQ(qmtest::Named<QComboBox>(f, "cmbAspectRatio")->currentText(), "16:9");
    EXPECT_FLOAT_EQ(f.geometry().outputAspect, 16.0f / 9.0f);
    // The output player fills a surface that has the output's proportions.
    EXPECT_FLOAT_EQ(f.outputPlayer()->AspectRatio(), -1.0f);

    Jobs()[0] = MakeJob(job.source); // Apply writes every value again
    qmtest::Named<QPushButton>(f, "okButton")->click();        // OK: Apply, then close
    EXPECT_FALSE(f.isVisible());
    const Job& stored = Jobs().at(0);
    EXPECT_EQ(stored.cropLeft, 10);
    EXPECT_EQ(stored.cropTop, 20);
    EXPECT_EQ(stored.cropRight, 30);
    EXPECT_EQ(stored.cropBottom, 40);
    EXPECT_EQ(stored.brightness, 25);
    EXPECT_EQ(stored.contrast, -15);
    EXPECT_EQ(stored.saturation, 0);
    EXPECT_EQ(stored.aspectRatio, AspectChoice::Ratio16x9);
    // Closing stops both players and gives the output panels back their place.
    EXPECT_EQ(qmtest::Named<QFrame>(f, "outputViewport")->geometry(), QRect(0, 0, 319, 222));
    EXPECT_EQ(qmtest::Named<QFrame>(f, "outputArea")->geometry(), QRect(0, 0, 319, 222));
    EXPECT_TRUE(WaitUntil([&] { return f.originalPlayer()->PlayState() == psStop && f.outputPlayer()->PlayState() == psStop; }));
    EXPECT_TRUE(m_reports.isEmpty()) << m_reports.join('\n').toStdString();
}

TEST_F(CropEditorTest, SliderDragWhilePausedStartsBothAndUntickingClearsIt)
{
    CropEditor& f = StartWith(MakeJob(GradientClip()));
    Show(f);
    qmtest::Named<QPushButton>(f, "PauseButton")->click();
    ASSERT_TRUE(WaitUntil([&] { return f.sourcePlayerState() == psPause && f.outputPlayer()->PlayState() == psPause; }));
    EXPECT_TRUE(qmtest::Named<QPushButton>(f, "PauseButton")->isChecked());
    EXPECT_FALSE(qmtest::Named<QPushButton>(f, "PlayButton")->isChecked());

    emit qmtest::Named<QSlider>(f, "tbContrast")->sliderPressed();
    qmtest::Named<QSlider>(f, "tbContrast")->setValue(40);
    emit qmtest::Named<QSlider>(f, "tbContrast")->sliderReleased();
    EXPECT_TRUE(qmtest::Named<QCheckBox>(f, "chContrast")->isChecked());
    EXPECT_TRUE(qmtest::Named<QPushButton>(f, "PlayButton")->isChecked());
    EXPECT_FALSE(qmtest::Named<QPushButton>(f, "PauseButton")->isChecked());
    EXPECT_EQ(f.liveValues().contrast.load(), 40);
    EXPECT_TRUE(WaitUntil([&] { return BothPlaying(f); }));

    qmtest::Named<QSlider>(f, "tbSaturation")->setValue(-60);
    qmtest::Named<QCheckBox>(f, "chSaturation")->setChecked(true);
    qmtest::Named<QCheckBox>(f, "chSaturation")->click(); // now unticked: its slider goes back to 0
    EXPECT_EQ(qmtest::Named<QSlider>(f, "tbSaturation")->value(), 0);
    EXPECT_EQ(f.liveValues().saturation.load(), 0);
}

// A slider moved while both players run reaches the chain the output player
// already runs: its pictures brighten with no reopening. An editor deleted
// while its output plays takes its chain down before its values go.
TEST_F(CropEditorTest, SliderMovedWhilePlayingReachesTheRunningOutput)
{
    auto meanGrey = [](const QImage& frame) {
        double total = 0;
        int n = 0;
        for (int y = 0; y < frame.height(); y += 8)
            for (int x = 0; x < frame.width(); x += 8, ++n)
                total += qGray(frame.pixel(x, y));
        return n ? total / n : -1.0;
    };
    // Long enough to be still playing at the end on a slow machine.
    CropEditor& f = StartWith(MakeJob(GradientClip(20)));
    Show(f);
    ASSERT_TRUE(WaitUntil([&] { return BothPlaying(f) && !f.outputPlayer()->CurrentFrame().isNull(); }));
    const QString chain = f.outputPlayer()->VideoFilters();
    const double before = meanGrey(f.outputPlayer()->CurrentFrame());
    qmtest::Named<QSlider>(f, "tbBrightness")->setValue(60);
    EXPECT_TRUE(WaitUntil([&] { return meanGrey(f.outputPlayer()->CurrentFrame()) > before + 20; }, 3000)) << before;
    EXPECT_EQ(f.outputPlayer()->VideoFilters(), chain);
    EXPECT_TRUE(BothPlaying(f));

    // A second editor, made on its own, playing the same file through its own values.
    auto lone = std::make_unique<CropEditor>(*m_model);
    lone->setJobIndex(0);
    lone->UpdateVideoFilters();
    lone->OpenVideo(Jobs().at(0).source, false);
    ASSERT_TRUE(WaitUntil([&] { return BothPlaying(*lone); }));
    qmtest::Named<QSlider>(lone, "tbSaturation")->setValue(-50);
    lone.reset();
    // The first editor's values are its own and still in force.
    EXPECT_EQ(f.liveValues().brightness.load(), 60);
    EXPECT_EQ(f.liveValues().saturation.load(), 0);
    EXPECT_TRUE(BothPlaying(f));
}

TEST_F(CropEditorTest, ResetAllAndCancelStoreNothing)
{
    Job job = MakeJob(GradientClip());
    job.cropLeft = 100;
    job.cropRight = 100;
    job.aspectRatio = AspectChoice::Ratio4x3;
    job.brightness = 30;
    CropEditor& f = StartWith(job);
    Show(f);
    ASSERT_TRUE(WaitUntil([&] { return !f.originalPlayer()->CurrentFrame().isNull(); }));
    qmtest::Named<QSlider>(f, "tbContrast")->setValue(20); // its box stays as it is
    qmtest::Named<QPushButton>(f, "resetAllButton")->click();   // Reset All
    EXPECT_EQ(qmtest::Named<QSpinBox>(f, "edLeft")->value(), 0);
    EXPECT_EQ(qmtest::Named<QSpinBox>(f, "edTop")->value(), 0);
    EXPECT_EQ(qmtest::Named<QSpinBox>(f, "edWidth")->value(), 640);
    EXPECT_EQ(qmtest::Named<QSpinBox>(f, "edHeight")->value(), 480);
    EXPECT_EQ(qmtest::Named<QSlider>(f, "tbBrightness")->value(), 0);
    EXPECT_EQ(qmtest::Named<QSlider>(f, "tbContrast")->value(), 0);
    EXPECT_EQ(f.liveValues().brightness.load(), 0);
    EXPECT_TRUE(qmtest::Named<QCheckBox>(f, "chBrightness")->isChecked());
    EXPECT_FALSE(qmtest::Named<QCheckBox>(f, "chContrast")->isChecked());
    EXPECT_EQ(qmtest::Named<QComboBox>(f, "cmbAspectRatio")->currentIndex(), 0);
    EXPECT_EQ(qmtest::Named<QFrame>(f, "szLeftTop")->pos() + QPoint(4, 4), QPoint(12, 0));

    qmtest::Named<QSpinBox>(f, "edLeft")->setValue(50); // a typed change moves the handles
    EXPECT_EQ(qmtest::Named<QFrame>(f, "szLeftTop")->pos().x() + 4, 12 + 23); // nearest(50 * 0.4625 + 11.5)
    qmtest::Named<QPushButton>(f, "cancelButton")->click(); // Cancel
    EXPECT_FALSE(f.isVisible());
    const Job& stored = Jobs().at(0);
    EXPECT_EQ(stored.cropLeft, 100);
    EXPECT_EQ(stored.cropRight, 100);
    EXPECT_EQ(stored.aspectRatio, AspectChoice::Ratio4x3);
    EXPECT_EQ(stored.brightness, 30);
    EXPECT_TRUE(m_reports.isEmpty()) << m_reports.join('\n').toStdString();
}

// At the end of the file the last picture stays on both sides and the
// handles still work; Play starts the file again.
TEST_F(CropEditorTest, EndOfFileKeepsTheLastPictureAndTheHandlesLive)
{
    CropEditor& f = StartWith(MakeJob(GradientClip(1)));
    Show(f);
    EXPECT_TRUE(WaitUntil([&] { return BothPlaying(f); }));
    ASSERT_TRUE(WaitUntil([&] { return f.sourcePlayerState() == psEnd; }, 10000));
    Spin(300); // well past the end: nothing may go black meanwhile
    EXPECT_EQ(qmtest::Named<QSlider>(f, "videotrackbar")->value(), qmtest::Named<QSlider>(f, "videotrackbar")->maximum());
    EXPECT_FALSE(qmtest::Named<QPushButton>(f, "PlayButton")->isChecked());
    EXPECT_FALSE(f.originalPlayer()->CurrentFrame().isNull());
    for (QWidget* preview : {static_cast<QWidget*>(qmtest::Named<QFrame>(f, "originalArea")), static_cast<QWidget*>(qmtest::Named<QFrame>(f, "outputViewport"))}) {
        const QImage shown = preview->grab().toImage();
        const QRgb centre = shown.pixel(shown.width() / 2, shown.height() / 2);
        EXPECT_GT(qRed(centre) + qGreen(centre), 100) << preview->objectName().toStdString();
    }

    // A handle dragged inwards moves and changes the edits.
    auto send = [&](QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    };
    send(qmtest::Named<QFrame>(f, "szLeftMiddle"), QEvent::MouseButtonPress, {4, 4}, Qt::LeftButton);
    send(qmtest::Named<QFrame>(f, "szLeftMiddle"), QEvent::MouseMove, {4 + 40, 4}, Qt::LeftButton);
    send(qmtest::Named<QFrame>(f, "szLeftMiddle"), QEvent::MouseButtonRelease, {4 + 40, 4}, Qt::NoButton);
    EXPECT_EQ(qmtest::Named<QFrame>(f, "szLeftMiddle")->pos().x() + 4, 12 + 40);
    EXPECT_EQ(qmtest::Named<QSpinBox>(f, "edLeft")->value(), 88); // nearest((52 - 11.5) / 0.4625)

    qmtest::Named<QPushButton>(f, "PlayButton")->click(); // after the end, Play opens the file again from the start
    EXPECT_TRUE(WaitUntil([&] { return BothPlaying(f); }));
    qmtest::Named<QPushButton>(f, "StopButton")->click(); // Stop still stops both
    EXPECT_TRUE(WaitUntil([&] { return f.originalPlayer()->PlayState() == psStop && f.outputPlayer()->PlayState() == psStop; }));
    EXPECT_TRUE(m_reports.isEmpty()) << m_reports.join('\n').toStdString();
}

TEST_F(CropEditorTest, UnplayableFileIsReportedPerPlayerAndTheWaitEnds)
{
    const QString broken = m_tmp.filePath(QStringLiteral("broken.mp4"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    file.close();
    CropEditor& f = StartWith(MakeJob(broken));
    Show(f);
    ASSERT_EQ(m_reports.size(), 2) << m_reports.join('\n').toStdString();
    EXPECT_TRUE(m_reports.at(0).startsWith("CLM_FFPlayer1Open: "));
    EXPECT_TRUE(m_reports.at(1).startsWith("CLM_FFPlayer2Open: "));
    EXPECT_TRUE(f.isVisible()); // the window stays open with empty previews
    EXPECT_EQ(EventsLog().filter("-> ").size(), 2);
}

TEST_F(CropEditorTest, AudioJobIsNotEdited)
{
    Job job = MakeJob(QStringLiteral("/nowhere/song.mp3"));
    job.isSourceAudioFormat = true;
    StartWith(job);
    Main().openCropEditor();
    ASSERT_EQ(m_fake.fake.messages.size(), 1);
    EXPECT_EQ(m_fake.fake.messages.at(0).text, "Can't edit audio formats. You can click \"Trim\" button.");
    EXPECT_EQ(m_fake.fake.messages.at(0).icon, QMessageBox::Warning);
    EXPECT_FALSE(Main().cropEditor()->isVisible());
}

// A drag of the full rectangle's corner against the picture's edge: the
// handle stays at the edge, the edits round a second time, Apply stores -1.
TEST_F(CropEditorTest, HandleDragAtTheEdgeStoresTheRoundedMargins)
{
    CropEditor& f = StartWith(MakeJob(GradientClip()));
    Show(f);
    qmtest::Named<QPushButton>(f, "PauseButton")->click();
    ASSERT_TRUE(WaitUntil([&] { return f.sourcePlayerState() == psPause; }));
    auto send = [&](QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    };
    send(qmtest::Named<QFrame>(f, "szLeftTop"), QEvent::MouseButtonPress, {4, 4}, Qt::LeftButton);
    send(qmtest::Named<QFrame>(f, "szLeftTop"), QEvent::MouseMove, {-6, -3}, Qt::LeftButton); // past the edge
    send(qmtest::Named<QFrame>(f, "szLeftTop"), QEvent::MouseButtonRelease, {-6, -3}, Qt::NoButton);
    EXPECT_EQ(qmtest::Named<QFrame>(f, "szLeftTop")->pos() + QPoint(4, 4), QPoint(12, 0));
    EXPECT_EQ(qmtest::Named<QSpinBox>(f, "edLeft")->value(), 1);
    EXPECT_EQ(qmtest::Named<QSpinBox>(f, "edWidth")->value(), 640);
    // Onto the opposite handle: refused, nothing moves.
    send(qmtest::Named<QFrame>(f, "szRightMiddle"), QEvent::MouseButtonPress, {4, 4}, Qt::LeftButton);
    send(qmtest::Named<QFrame>(f, "szRightMiddle"), QEvent::MouseMove, {4 - 300, 4}, Qt::LeftButton);
    send(qmtest::Named<QFrame>(f, "szRightMiddle"), QEvent::MouseButtonRelease, {4, 4}, Qt::NoButton);
    EXPECT_EQ(qmtest::Named<QFrame>(f, "szRightMiddle")->pos().x() + 4, 308);
    qmtest::Named<QPushButton>(f, "applyButton")->click(); // Apply
    EXPECT_EQ(Jobs().at(0).cropLeft, 1);
    EXPECT_EQ(Jobs().at(0).cropRight, -1);
    EXPECT_TRUE(m_reports.isEmpty()) << m_reports.join('\n').toStdString();
}

// What the output preview shows is the crop region of the source, enlarged.
TEST_F(CropEditorTest, OutputPreviewShowsTheCropRegion)
{
    Job job = MakeJob(GradientClip());
    job.cropLeft = 160;
    job.cropTop = 120;
    job.cropRight = 160;
    job.cropBottom = 120;
    CropEditor& f = StartWith(job);
    // A 4:3 target: the 4:3 region fills the output frame.
    PointAt(Jobs()[0], "Portable Player MP4 (320*240)");
    Show(f);
    qmtest::Named<QPushButton>(f, "PauseButton")->click();
    ASSERT_TRUE(WaitUntil([&] { return f.outputPlayer()->PlayState() == psPause; }));
    Spin(100);
    // Crop 320 x 240 of 640 x 480: a 4:3 viewport 296 x 222 centred in outputPanel.
    EXPECT_EQ(qmtest::Named<QFrame>(f, "outputViewport")->geometry(), QRect(12, 0, 296, 222));
    const QImage shown = qmtest::Named<QFrame>(f, "outputPanel")->grab().toImage().convertToFormat(QImage::Format_RGB32);
    Grab(qmtest::Named<QFrame>(f, "outputPanel"), "crop_output_quarter.png");
    int worst = 0;
    double total = 0;
    int n = 0;
    for (int vy = 4; vy < 218; vy += 6)
        for (int vx = 4; vx < 292; vx += 6) {
            const QRgb px = shown.pixel(12 + vx, vy);
            const double sx = 160 + (vx + 0.5) * 320 / 296.0, sy = 120 + (vy + 0.5) * 240 / 222.0;
            const int dr = std::abs(qRed(px) - int(sx * 255 / 639)), dg = std::abs(qGreen(px) - int(sy * 255 / 479));
            worst = std::max({worst, dr, dg});
            total += dr + dg;
            ++n;
        }
    EXPECT_LT(total / (2 * n), 4.0);
    EXPECT_LT(worst, 16);
    // Outside the viewport outputPanel stays black.
    EXPECT_LT(qRed(shown.pixel(4, 100)) + qGreen(shown.pixel(4, 100)), 10);
}

// The smallest rectangle holding the clearly green pixels of a picture.
QRect GreenExtent(const QImage& image)
{
    QRect r;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qGreen(p) > 120 && qRed(p) < 100 && qBlue(p) < 100)
                r |= QRect(x, y, 1, 1);
        }
    return r;
}

// The output preview has the proportions the conversion gives the output, and
// the rectangle's handles sit on the picture as the source player draws it,
// also when its pixels are not square.
TEST_F(CropEditorTest, OutputPreviewHasTheOutputsAspectAndHandlesSitOnThePicture)
{
    const QString letterboxed = qmtest::Clip(
        QStringLiteral("crop_letterboxed_640x480.mp4"),
        {"-f", "lavfi", "-i", "color=c=0x20c040:s=640x360:r=25:d=2", "-vf", "pad=640:480:0:60:black", "-c:v",
         "libx264", "-preset", "veryfast"});
    const QString dvd = qmtest::Clip(
        QStringLiteral("crop_dvd_720x576_sar64_45.mp4"),
        {"-f", "lavfi", "-i", "color=c=0x20c040:s=720x576:r=25:d=2", "-vf", "setsar=64/45", "-c:v", "libx264",
         "-preset", "veryfast"});
    struct Case {
        const char* name;
        QString clip;
        int left, top, right, bottom, aspectItem;
        double outputAspect;
        bool cropIsThePicture; // the handles' rectangle is the green picture itself
    };
    const Case cases[] = {
        {"letterboxed, top 60 height 360, 16:9", letterboxed, 0, 60, 0, 60, 3, 16.0 / 9, true},
        {"720x576 at 64:45, keep", dvd, 0, 0, 0, 0, 0, 16.0 / 9, true},
        {"720x576 at 64:45 less 8 each side, keep", dvd, 8, 0, 8, 0, 0, 704 * 64.0 / 45 / 576, false},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_reports.clear();
        Job job = MakeJob(c.clip);
        if (c.clip == dvd)
            job.sourceSampleAspect = {64, 45}; // as the probe fills it
        job.cropLeft = c.left;
        job.cropTop = c.top;
        job.cropRight = c.right;
        job.cropBottom = c.bottom;
        job.aspectRatio = AspectChoiceFromNumber(c.aspectItem);
        Jobs() = {job};
        Main().model().jobs.changedAll();
        Main().jobListPanel()->sgList()->setCurrentJob(0);
        ASSERT_TRUE(Main().cropEditor());
        CropEditor& f = *Main().cropEditor();
        Show(f);
        qmtest::Named<QPushButton>(f, "PauseButton")->click();
        ASSERT_TRUE(WaitUntil([&] { return f.originalPlayer()->PlayState() == psPause && f.outputPlayer()->PlayState() == psPause; }));
        Spin(150);

        const QRect out = GreenExtent(qmtest::Named<QFrame>(f, "outputPanel")->grab().toImage());
        ASSERT_FALSE(out.isEmpty());
        EXPECT_NEAR(double(out.width()) / out.height(), c.outputAspect, 0.01 * c.outputAspect)
            << out.width() << "x" << out.height();
        EXPECT_EQ(out, qmtest::Named<QFrame>(f, "outputViewport")->geometry()); // the region fills the viewport, nothing else shows

        const QRect drawn = GreenExtent(qmtest::Named<QFrame>(f, "originalArea")->grab().toImage());
        ASSERT_FALSE(drawn.isEmpty());
        // The source player's picture is where the geometry says it is.
        if (c.top == 0) {
            EXPECT_NEAR(drawn.left(), f.geometry().picture.left, 1);
            EXPECT_NEAR(drawn.right() + 1, f.geometry().picture.right, 1);
            EXPECT_NEAR(drawn.top(), f.geometry().picture.top, 1);
            EXPECT_NEAR(drawn.bottom() + 1, f.geometry().picture.bottom, 1);
        }
        if (c.cropIsThePicture) {
            const QPoint p0 = qmtest::Named<QFrame>(f, "szLeftTop")->pos() + QPoint(4, 4), p1 = qmtest::Named<QFrame>(f, "szRightBottom")->pos() + QPoint(4, 4);
            EXPECT_NEAR(p0.x(), drawn.left(), 1);
            EXPECT_NEAR(p0.y(), drawn.top(), 1);
            EXPECT_NEAR(p1.x(), drawn.right() + 1, 1);
            EXPECT_NEAR(p1.y(), drawn.bottom() + 1, 1);
        }
        Grab(&f, "crop_aspect.png");
        qmtest::Named<QPushButton>(f, "cancelButton")->click();
        EXPECT_TRUE(m_reports.isEmpty()) << m_reports.join('\n').toStdString();
    }
}

// The editor as a user sees it: a cropped, brightened picture on both sides.
TEST_F(CropEditorTest, CroppedBrightenedPictureBothSides)
{
    Job job = MakeJob(GradientClip());
    job.cropLeft = 80;
    job.cropTop = 40;
    job.cropRight = 200;
    job.cropBottom = 100;
    job.brightness = 50;
    CropEditor& f = StartWith(job);
    Show(f);
    qmtest::Named<QPushButton>(f, "PauseButton")->click();
    ASSERT_TRUE(WaitUntil([&] { return f.outputPlayer()->PlayState() == psPause; }));
    Spin(150);
    const QImage src = qmtest::Named<QFrame>(f, "originalArea")->grab().toImage();
    const QImage out = qmtest::Named<QFrame>(f, "outputPanel")->grab().toImage();
    Grab(&f, "crop_editor.png");
    // The brightened output is lighter than the same region of the source.
    const QPoint inSource = qmtest::Named<QFrame>(f, "szLeftTop")->pos() + QPoint(20, 20);
    const QRect vp = qmtest::Named<QFrame>(f, "outputViewport")->geometry();
    const QRgb o = out.pixel(vp.left() + 10, vp.top() + 10);
    const QRgb s = src.pixel(inSource);
    EXPECT_GT(qGray(o), qGray(s) + 20);
}

} // namespace
