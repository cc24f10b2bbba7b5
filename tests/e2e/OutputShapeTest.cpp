// The shape of what the main window writes: the crop editor's output preview
// against the file the conversion writes (files added through the main
// window, the editor shown on each, then the conversion, and the picture's
// place in the frame compared on both), and shapes refused before any work.
#include "tests/app/AppFixture.h"
#include "app/JobListPanel.h"
#include "app/OutputPanel.h"

#include "editing/CropEditor.h"
#include "engine/MediaEncoder.h"
#include "engine/MediaPlayer.h"

#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QProcess>
#include <QRectF>
#include "jobs/JobGrid.h"
#include "tests/support/NamedChild.h"

namespace {

// A flat green picture (luma about 127) at a stored size and sample aspect.
QString GreenClip(const QString& name, const QString& size, const QString& sar)
{
    return qmtest::Clip(name, {"-f", "lavfi", "-i", "color=c=0x20c040:s=" + size + ":r=25:d=2", "-f", "lavfi", "-i",
                               "sine=duration=2", "-shortest", "-vf", "setsar=" + sar, "-c:v", "libx264", "-preset",
                               "veryfast", "-pix_fmt", "yuv420p", "-c:a", "aac"});
}

// The first decoded picture's luma plane at the stream's size.
QByteArray FirstLuma(const QString& path, int width, int height)
{
    QProcess p;
    p.start("ffmpeg", {"-v", "error", "-i", path, "-frames:v", "1", "-pix_fmt", "gray", "-f", "rawvideo", "-"});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    const QByteArray bytes = p.readAllStandardOutput();
    return bytes.size() == qsizetype(width) * height ? bytes : QByteArray();
}

// The stream's size and sample aspect (1 when unset).
struct StreamShape {
    int width = -1, height = -1;
    double sampleAspect = 1;
};
StreamShape ProbeShape(const QString& path)
{
    QString out;
    StreamShape s;
    qmtest::Run("ffprobe", {"-v", "error", "-select_streams", "v:0", "-show_entries",
                            "stream=width,height,sample_aspect_ratio", "-of", "default=nw=1", path},
                &out);
    for (const QString& line : out.split('\n')) {
        const QString key = line.section('=', 0, 0), value = line.section('=', 1);
        if (key == "width")
            s.width = value.toInt();
        else if (key == "height")
            s.height = value.toInt();
        else if (key == "sample_aspect_ratio" && value.section(':', 0, 0).toInt() > 0 &&
                 value.section(':', 1).toInt() > 0)
            s.sampleAspect = value.section(':', 0, 0).toDouble() / value.section(':', 1).toDouble();
    }
    return s;
}

// The green picture's extent in a luma plane, as fractions of the frame.
QRectF GreenFraction(const QByteArray& luma, int width, int height)
{
    int left = width, right = -1, top = height, bottom = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (quint8(luma[qsizetype(y) * width + x]) > 70) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0)
        return {};
    return QRectF(double(left) / width, double(top) / height, double(right + 1 - left) / width,
                  double(bottom + 1 - top) / height);
}

class OutputShapeTest : public ReportingAppTest {
protected:
    void SetUp() override
    {
        ReportingAppTest::SetUp();
        MainWindow& form = Start();
        ASSERT_TRUE(form.encoder()->AVLibLoaded());
        m_out = m_tmp.filePath("out");
        QDir().mkpath(m_out);
        form.outputPanel()->edDestinationFolder()->setText(m_out);
        // The progress window runs for real, with a bound on its wait.
        m_fake->onModal = [](QDialog* d) {
            QTimer::singleShot(60000, d, [d] { d->reject(); });
            return d->exec();
        };
    }
    void TearDown() override
    {
        if (m_window && m_window->cropEditor() && m_window->cropEditor()->isVisible())
            m_window->cropEditor()->close();
        ReportingAppTest::TearDown();
    }

    // Profile and format of the catalogue's format with this title.
    std::pair<int, int> FormatTitled(const QString& title)
    {
        for (int p = 0; p < Profiles().size(); ++p)
            for (int f = 0; f < Profiles()[p].formats.size(); ++f)
                if (Profiles()[p].formats[f].title == title)
                    return {p, f};
        return {-1, -1};
    }

    void WaitForRunEnd()
    {
        for (int i = 0; i < 1200 && Main().encoder()->Running(); ++i) {
            QEventLoop loop;
            QTimer::singleShot(50, &loop, &QEventLoop::quit);
            loop.exec();
        }
        QCoreApplication::processEvents();
    }

    QString m_out;
};

} // namespace

// The anamorphic DVD pictures kept at their shape and the aspect choices into
// targets of another shape: the viewport of the output preview sits in the
// previewed frame where the green picture sits in the file's first picture.
TEST_F(OutputShapeTest, OutputPreviewPlacesThePictureWhereTheFileShowsIt)
{
    const QString dvdWide = GreenClip("parity_dvd_64_45.mp4", "720x576", "64/45");
    const QString dvdNarrow = GreenClip("parity_dvd_16_15.mp4", "720x576", "16/15");
    const QString square = GreenClip("parity_square_640x480.mp4", "640x480", "1");
    const struct {
        const char* name;
        QString clip;
        int aspect;
        QString format;
        int width, height; // the format's size for this case
        double shown;      // the picture's display aspect
        double frame = 0;  // the frame's display aspect when its pixels are not square
    } rows[] = {
        {"16:9 DVD kept, 854x480", dvdWide, 0, "Smartphone MP4 H.264 (480p)", 854, 480, 16.0 / 9},
        {"16:9 DVD kept, 320x240", dvdWide, 0, "Portable Player MP4 (320*240)", 320, 240, 16.0 / 9},
        {"4:3 DVD kept, 854x480", dvdNarrow, 0, "Smartphone MP4 H.264 (480p)", 854, 480, 4.0 / 3},
        {"16:9 chosen, 320x240", square, 3, "Portable Player MP4 (320*240)", 320, 240, 16.0 / 9},
        {"4:3 chosen, 640x360", square, 2, "Smartphone MP4 H.264 (480p)", 640, 360, 4.0 / 3},
        {"square kept, 640x360", square, 0, "Smartphone MP4 H.264 (480p)", 640, 360, 4.0 / 3},
        {"16:9 DVD kept, DVD", dvdWide, 0, "DVD Video PAL (720*576)", 720, 576, 16.0 / 9, 16.0 / 9},
        {"square kept, DVD", square, 0, "DVD Video PAL (720*576)", 720, 576, 4.0 / 3, 4.0 / 3},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        m_reports.clear();
        QDir(m_out).removeRecursively();
        QDir().mkpath(m_out);
        Main().jobListPanel()->clearJobs();
        Main().fileAdding()->addFiles({r.clip});
        WaitForAdding(Main());
        ASSERT_EQ(Jobs().size(), 1);
        const auto [p, f] = FormatTitled(r.format);
        ASSERT_GE(p, 0);
        Format& format = Profiles()[p].formats[f];
        format.width = r.width;
        format.height = r.height;
        Jobs()[0].profileInd = p;
        Jobs()[0].formatInd = f;
        Jobs()[0].aspectRatio = AspectChoiceFromNumber(r.aspect);

        // The preview: the viewport within the previewed frame.
        Main().jobListPanel()->sgList()->setCurrentJob(0);
        ASSERT_TRUE(Main().cropEditor());
        CropEditor& editor = *Main().cropEditor();
        editor.show();
        qmtest::Named<QPushButton>(editor, "PauseButton")->click();
        ASSERT_TRUE(AwaitCondition(
            [&] { return editor.originalPlayer()->PlayState() == psPause && editor.outputPlayer()->PlayState() == psPause; },
            8000));
        AwaitCondition([] { return false; }, 150);
        const QRect frame = editor.geometry().outputFrame, viewport = qmtest::Named<QFrame>(editor, "outputViewport")->geometry();
        ASSERT_FALSE(frame.isEmpty());
        const double frameAspect = r.frame > 0 ? r.frame : double(r.width) / r.height;
        EXPECT_NEAR(double(frame.width()) / frame.height(), frameAspect, 0.01 * frameAspect);
        const QRectF shown(double(viewport.x() - frame.x()) / frame.width(),
                           double(viewport.y() - frame.y()) / frame.height(),
                           double(viewport.width()) / frame.width(), double(viewport.height()) / frame.height());
        qmtest::Named<QPushButton>(editor, "cancelButton")->click();

        // The file: the green picture within its first picture.
        Main().startConversion();
        WaitForRunEnd();
        ASSERT_TRUE(m_reports.isEmpty()) << m_reports.join('\n').toStdString();
        const QString out = m_out + "/" + QFileInfo(r.clip).completeBaseName() + format.formatExt;
        const StreamShape s = ProbeShape(out);
        ASSERT_EQ(s.width, r.width);
        ASSERT_EQ(s.height, r.height);
        EXPECT_NEAR(s.sampleAspect, frameAspect * r.height / r.width, 0.001);
        const QRectF written = GreenFraction(FirstLuma(out, s.width, s.height), s.width, s.height);
        ASSERT_FALSE(written.isEmpty());

        const double previewAspect = double(viewport.width()) / viewport.height();
        const double fileAspect = written.width() * s.width * s.sampleAspect / (written.height() * s.height);
        // The added file's sample aspect came with its job: the file shows the intended shape.
        EXPECT_NEAR(fileAspect, r.shown, 0.01 * r.shown);
        // Same shape within 1%, same place within a percent of the frame.
        EXPECT_NEAR(previewAspect, fileAspect, 0.01 * fileAspect)
            << "preview " << viewport.width() << "x" << viewport.height() << ", file "
            << written.width() * s.width << "x" << written.height() * s.height;
        EXPECT_NEAR(shown.left(), written.left(), 0.01);
        EXPECT_NEAR(shown.top(), written.top(), 0.01);
        EXPECT_NEAR(shown.width(), written.width(), 0.01);
        EXPECT_NEAR(shown.height(), written.height(), 0.01);
    }
}

// A picture far too thin is refused when Start registers the run, naming the
// file, and nothing is written.
TEST_F(OutputShapeTest, AnAbsurdlyThinPictureIsRefusedAtStart)
{
    const QString tall = qmtest::Clip("e2e_16x16000.mp4", {"-f", "lavfi", "-i", "color=c=white:s=16x16000:r=25:d=1",
                                                           "-c:v", "libx264", "-preset", "ultrafast"});
    Main().fileAdding()->addFiles({tall});
    WaitForAdding(Main());
    ASSERT_EQ(Jobs().size(), 1);
    Main().startConversion();
    WaitForRunEnd();
    ASSERT_EQ(m_reports.size(), 1);
    EXPECT_TRUE(m_reports[0].startsWith("CLM_PictureShape: e2e_16x16000.mp4 cannot be converted")) << m_reports[0].toStdString();
    EXPECT_TRUE(QDir(m_out).entryList(QDir::Files).isEmpty());
}
