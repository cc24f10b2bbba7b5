// The player as the windows use it: loaded from LibAV/, its own SDL copy,
// painting into a widget, notifications on the user-interface thread.
#include "engine/InstalledSDL.h"
#include "engine/MediaPlayer.h"
#include "filters/LivePictureValues.h"
#include "filters/NativeFilters.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QThread>
#include <QWidget>

#include <cstdlib>
#include <functional>
#include <memory>

namespace {

QString LibAV() { return qmtest::BinDir() + QStringLiteral("/LibAV"); }

// A folder for the players' SDL copies, as the program keeps them in its temporary folder.
QString SdlFolder()
{
    static const QString dir = [] {
        const QString d = QDir::tempPath() + QStringLiteral("/quorrel-player-tests-%1/").arg(QCoreApplication::applicationPid());
        QDir().mkpath(d);
        return d;
    }();
    return dir;
}

QString SdlCopy(int n)
{
    const QString name = QStringLiteral("SDL_%1.so").arg(n);
    if (!QFile::exists(SdlFolder() + name))
        QFile::copy(InstalledSDLLibrary(), SdlFolder() + name);
    return name;
}

bool WaitUntil(const std::function<bool()>& done, int ms = 6000)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    return done();
}

using qmtest::Spin;

QString AvClip()
{
    return qmtest::Clip("player_av_160x120_1s.mkv",
                        {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=1", "-f", "lavfi", "-i",
                         "sine=frequency=440:duration=1", "-c:v", "mpeg4", "-q:v", "3", "-c:a", "mp2", "-shortest"});
}

QString LongClip()
{
    return qmtest::Clip("player_av_160x120_2s.mp4",
                        {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=2", "-f", "lavfi", "-i",
                         "sine=frequency=440:duration=2", "-c:v", "libx264", "-preset", "ultrafast", "-g", "10",
                         "-pix_fmt", "yuv420p", "-c:a", "aac", "-shortest"});
}

// Intra-only and nearly lossless, so that a decoded picture can be compared.
QString PatternClip()
{
    return qmtest::Clip("player_pattern_320x240_1s.avi", {"-f", "lavfi", "-i",
                                                          "testsrc=size=320x240:rate=10:duration=1", "-c:v",
                                                          "mjpeg", "-q:v", "1", "-pix_fmt", "yuvj444p"});
}

// Reordered pictures (B-frames), nearly lossless, so that the decoder holds
// its first picture back until later packets are in.
QString ReorderedClip()
{
    return qmtest::Clip("player_reordered_320x240_1s.mp4",
                        {"-f", "lavfi", "-i", "testsrc=size=320x240:rate=25:duration=1", "-c:v", "libx264", "-preset",
                         "medium", "-bf", "3", "-g", "12", "-qp", "0", "-pix_fmt", "yuv444p"});
}

// Mean difference per channel between a picture and the clip's first frame as
// ffmpeg decodes it.
double DiffFromFirstFrame(const QImage& picture, const QString& clip)
{
    const QImage shown = picture.convertToFormat(QImage::Format_RGB32);
    const QString raw = QDir::tempPath() + QStringLiteral("/quorrel-player-ref-%1.rgb").arg(QCoreApplication::applicationPid());
    if (qmtest::Run(QStringLiteral("ffmpeg"), {"-v", "error", "-y", "-i", clip, "-frames:v", "1", "-f", "rawvideo",
                                               "-pix_fmt", "rgb24", raw})
        != 0)
        return 1e9;
    QFile f(raw);
    if (!f.open(QIODevice::ReadOnly))
        return 1e9;
    const QByteArray ref = f.readAll();
    f.close();
    QFile::remove(raw);
    if (shown.isNull() || ref.size() != qsizetype(shown.width()) * shown.height() * 3)
        return 1e9;
    double total = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb px = shown.pixel(x, y);
            const auto* r = reinterpret_cast<const unsigned char*>(ref.constData()) + (y * shown.width() + x) * 3;
            total += std::abs(qRed(px) - r[0]) + std::abs(qGreen(px) - r[1]) + std::abs(qBlue(px) - r[2]);
        }
    return total / (double(shown.width()) * shown.height() * 3);
}

// Context switches of the player's own threads (named qm-play-*) so far.
long PlayerThreadSwitches()
{
    long sum = 0;
    for (const QString& task : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(QStringLiteral("/proc/self/task/%1/comm").arg(task));
        if (!comm.open(QIODevice::ReadOnly) || !comm.readAll().startsWith("qm-play-"))
            continue;
        QFile status(QStringLiteral("/proc/self/task/%1/status").arg(task));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.contains("ctxt_switches:"))
                sum += line.mid(line.indexOf(':') + 1).trimmed().toLong();
    }
    return sum;
}

QString WhiteClip()
{
    return qmtest::Clip("player_white_320x240_1s.avi",
                        {"-f", "lavfi", "-i", "color=c=white:size=320x240:rate=10:duration=1", "-c:v", "mjpeg"});
}

QString GreyClip()
{
    return qmtest::Clip("player_grey_160x120_2s.mkv", {"-f", "lavfi", "-i",
                                                       "color=c=0x808080:size=160x120:rate=25:duration=2", "-c:v",
                                                       "mpeg4", "-q:v", "2", "-pix_fmt", "yuv420p"});
}

double MeanGrey(const QImage& img)
{
    double sum = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            sum += qGray(img.pixel(x, y));
    return img.isNull() ? 0 : sum / (double(img.width()) * img.height());
}

QString SoundClip()
{
    return qmtest::Clip("player_sound_1s.wav",
                        {"-f", "lavfi", "-i", "sine=frequency=330:duration=1", "-ac", "2", "-ar", "44100"});
}

// Records what a player reports.
struct Watch {
    explicit Watch(MediaPlayer* p)
    {
        QObject::connect(p, &MediaPlayer::OnState, &ctx, [this](PlaybackState s) { states.push_back(s); });
        QObject::connect(p, &MediaPlayer::OnPosition, &ctx, [this](qint64 pos) { positions.push_back(pos); });
        QObject::connect(p, &MediaPlayer::OnVideoHook, &ctx, [this](qint64) { ++hooks; });
    }
    bool Has(PlaybackState s) const { return std::find(states.begin(), states.end(), s) != states.end(); }
    qint64 LastPosition() const { return positions.empty() ? -1 : positions.back(); }
    QObject ctx; // the connections end with the watch
    std::vector<PlaybackState> states;
    std::vector<qint64> positions;
    int hooks = 0;
};

class PlayerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        MediaPlayer loader;
        ASSERT_TRUE(loader.LoadAVLib(LibAV())) << loader.LastErrMsg().toStdString();
    }

    std::unique_ptr<MediaPlayer> NewPlayer(int copy)
    {
        auto p = std::make_unique<MediaPlayer>();
        EXPECT_TRUE(p->AVLibLoaded());
        EXPECT_TRUE(p->LoadSDLLib(SdlFolder(), SdlCopy(copy))) << p->LastErrMsg().toStdString();
        EXPECT_TRUE(p->SDLLibLoaded());
        return p;
    }

    std::unique_ptr<QWidget> NewScreen(int w = 320, int h = 240)
    {
        auto screen = std::make_unique<QWidget>();
        screen->resize(w, h);
        screen->setStyleSheet(QStringLiteral("background: black"));
        screen->setAutoFillBackground(true);
        screen->show();
        return screen;
    }
};

// Share of pixels in a row band that are not black.
double LitShare(const QImage& img, int y0, int y1, int x0 = 0, int x1 = -1)
{
    if (x1 < 0)
        x1 = img.width();
    int lit = 0, all = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x, ++all)
            if (qGray(img.pixel(x, y)) > 24)
                ++lit;
    return all ? double(lit) / all : 0;
}

} // namespace

TEST_F(PlayerTest, PlaysAFileToItsEndWithFileOpenPositionsAndPictures)
{
    auto player = NewPlayer(0);
    auto screen = NewScreen(320, 240);
    Watch w(player.get());
    qint64 duration = -1;
    int fw = 0, fh = 0, askedW = 0, askedH = 0;
    QObject::connect(player.get(), &MediaPlayer::OnFileOpen, player.get(),
                     [&](qint64 d, int frameW, int frameH, int* sw, int* sh) {
                         duration = d;
                         fw = frameW;
                         fh = frameH;
                         askedW = *sw;
                         askedH = *sh;
                         *sw = 300; // the handler settles the drawing size
                         *sh = 200;
                     });
    player->SetVideoHook(true);
    QElapsedTimer t;
    t.start();
    ASSERT_TRUE(player->Open(AvClip(), screen.get(), false)) << player->LastErrMsg().toStdString();
    // Delivered during Open, so that the caller can use the duration at once.
    EXPECT_NEAR(double(duration), 1e6, 1e5);
    EXPECT_EQ(fw, 160);
    EXPECT_EQ(fh, 120);
    EXPECT_EQ(askedW, 320);
    EXPECT_EQ(askedH, 240);
    EXPECT_EQ(player->ScreenSize(), QSize(300, 200));
    EXPECT_EQ(player->Decoder()->StreamCount(), 2);
    EXPECT_TRUE(player->Decoder()->IsVideoStream(player->VideoStreamIndex()));
    EXPECT_TRUE(player->Decoder()->IsAudioStream(player->AudioStreamIndex()));
    EXPECT_FALSE(player->Decoder()->IsVideoStream(7));
    EXPECT_EQ(player->SubtitleStreamIndex(), -1);

    ASSERT_TRUE(WaitUntil([&] { return w.LastPosition() > 400000; }));
    if (const QByteArray dir = qgetenv("QM_GRAB_DIR"); !dir.isEmpty())
        screen->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/player_playing.png"));
    ASSERT_TRUE(WaitUntil([&] { return w.Has(psEnd); }, 8000));
    EXPECT_GT(t.elapsed(), 700); // in real time
    ASSERT_FALSE(w.states.empty());
    EXPECT_EQ(w.states.front(), psPlay);
    EXPECT_EQ(w.states.back(), psEnd);
    ASSERT_GT(w.positions.size(), 10u);
    EXPECT_TRUE(std::is_sorted(w.positions.begin(), w.positions.end()));
    EXPECT_GE(w.positions.front(), 0);
    EXPECT_GT(w.LastPosition(), 800000);
    EXPECT_GT(w.hooks, 10);
    EXPECT_EQ(player->CurrentFrame().width(), 160);

    player->Stop(true);
    EXPECT_EQ(player->CurrentFrame().width(), 0);
    ASSERT_TRUE(WaitUntil([&] { return w.states.back() == psStop; }));
    EXPECT_EQ(player->PlayState(), psStop);
    EXPECT_EQ(player->Duration(), duration); // kept after the stop
}

TEST_F(PlayerTest, PausedOpenShowsTheFirstPictureAndWaits)
{
    auto player = NewPlayer(0);
    auto screen = NewScreen();
    Watch w(player.get());
    EXPECT_EQ(player->CurrentFrame().width(), 0);
    ASSERT_TRUE(player->Open(LongClip(), screen.get(), true)) << player->LastErrMsg().toStdString();
    ASSERT_TRUE(WaitUntil([&] { return w.Has(psPause); }));
    EXPECT_EQ(w.states, std::vector<PlaybackState>{psPause});
    EXPECT_TRUE(player->Paused());
    const QImage first = player->CurrentFrame();
    EXPECT_EQ(first.size(), QSize(160, 120));
    ASSERT_FALSE(w.positions.empty());
    EXPECT_LT(w.LastPosition(), 50000);
    Spin(300);
    EXPECT_LT(w.LastPosition(), 50000); // still paused

    player->Resume();
    ASSERT_TRUE(WaitUntil([&] { return w.LastPosition() > 400000; }));
    EXPECT_EQ(w.states, (std::vector<PlaybackState>{psPause, psResume}));
    player->Stop(true);
}

TEST_F(PlayerTest, PauseResumeToggleAndStepReportStatesInOrder)
{
    auto player = NewPlayer(0);
    auto screen = NewScreen();
    Watch w(player.get());
    ASSERT_TRUE(player->Open(LongClip(), screen.get(), false));
    ASSERT_TRUE(WaitUntil([&] { return w.LastPosition() > 100000; }));
    player->Pause();
    EXPECT_TRUE(player->Paused());
    Spin(100);
    const qint64 pausedAt = w.LastPosition();
    Spin(250);
    EXPECT_LE(w.LastPosition() - pausedAt, 40000); // at most the picture already due

    player->Step();
    ASSERT_TRUE(WaitUntil([&] { return w.Has(psStep); }));
    EXPECT_GT(w.LastPosition(), pausedAt);
    EXPECT_TRUE(player->Paused());

    player->Resume();
    EXPECT_FALSE(player->Paused());
    player->TogglePause();
    EXPECT_TRUE(player->Paused());
    player->TogglePause();
    EXPECT_FALSE(player->Paused());
    ASSERT_TRUE(WaitUntil([&] { return w.states.size() >= 6; }));
    EXPECT_EQ(w.states, (std::vector<PlaybackState>{psPlay, psPause, psStep, psResume, psPause, psResume}));
    player->Stop(true);
}

TEST_F(PlayerTest, WaitingSeekLandsNearTheTarget)
{
    auto player = NewPlayer(0);
    auto screen = NewScreen();
    Watch w(player.get());
    ASSERT_TRUE(player->Open(LongClip(), screen.get(), true));
    ASSERT_TRUE(WaitUntil([&] { return w.Has(psPause); }));

    // Paused: the picture at the target is shown and playback stays paused.
    ASSERT_TRUE(player->Seek(1200000, 0, true));
    EXPECT_FALSE(player->Seeking());
    ASSERT_TRUE(WaitUntil([&] { return w.LastPosition() >= 1100000; }, 2000));
    EXPECT_NEAR(double(w.LastPosition()), 1200000.0, 40000.0);
    EXPECT_TRUE(player->Paused());

    // Playing: backwards, and playback goes on from there.
    player->Resume();
    ASSERT_TRUE(player->Seek(400000, 0, true));
    ASSERT_TRUE(WaitUntil([&] { return !w.positions.empty() && w.LastPosition() < 600000; }, 2000));
    const auto landed = std::find_if(w.positions.rbegin(), w.positions.rend(), [](qint64 p) { return p < 600000; });
    EXPECT_NEAR(double(*landed), 400000.0, 80000.0);
    ASSERT_TRUE(WaitUntil([&] { return w.LastPosition() > 700000; }));

    // Without waiting: it returns before the target is reached (on a busy
    // machine the seek itself may already be done, so Seeking() proves
    // nothing here), then it is done at the target.
    ASSERT_TRUE(player->Seek(1000000, 0, false));
    EXPECT_LT(w.LastPosition(), 1000000);
    ASSERT_TRUE(WaitUntil([&] { return !player->Seeking(); }));
    ASSERT_TRUE(WaitUntil([&] { return w.LastPosition() >= 1000000; }, 2000));
    EXPECT_EQ(w.hooks, 0); // the per-picture notification is off unless asked for

    // Past the end: the end is reported, nothing hangs.
    ASSERT_TRUE(player->Seek(5000000, 0, true));
    EXPECT_TRUE(WaitUntil([&] { return w.Has(psEnd); }));
    player->Stop(true);
    EXPECT_FALSE(player->Seek(0, 0, true)); // nothing open
}

// The current frame (for snapshots) is the decoded frame at its own size,
// whatever the surface's size; the painted picture is that frame, smoothly
// scaled into its place.
TEST_F(PlayerTest, CurrentFrameMatchesTheDecodedPictureAndThePaintedOneMatchesIt)
{
    struct Case {
        QSize screen;
        QRect picture; // where the 4:3 frame is painted
    };
    const Case cases[] = {
        {{320, 240}, {0, 0, 320, 240}},   // the frame's own size
        {{160, 120}, {0, 0, 160, 120}},   // smaller
        {{400, 200}, {67, 0, 266, 200}},  // wider: bars left and right
        {{331, 400}, {0, 76, 331, 248}},  // odd width, taller: bars above and below
    };
    auto player = NewPlayer(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen.width());
        auto screen = NewScreen(c.screen.width(), c.screen.height());
        Watch w(player.get());
        ASSERT_TRUE(player->Open(PatternClip(), screen.get(), true));
        ASSERT_TRUE(WaitUntil([&] { return w.Has(psPause); }));
        const QImage frame = player->CurrentFrame();
        ASSERT_EQ(frame.size(), QSize(320, 240));
        EXPECT_LT(DiffFromFirstFrame(frame, PatternClip()), 2.0);

        Spin(30);
        const QImage painted = screen->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage expected = frame.scaled(c.picture.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                    .convertToFormat(QImage::Format_RGB32);
        // Inside the picture: close to the frame scaled there (the pattern's
        // sharp edges differ a little between scalers); around it: black.
        double diff = 0;
        for (int y = 2; y < c.picture.height() - 2; ++y)
            for (int x = 2; x < c.picture.width() - 2; ++x) {
                const QRgb a = painted.pixel(c.picture.x() + x, c.picture.y() + y);
                const QRgb b = expected.pixel(x, y);
                diff += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
            }
        EXPECT_LT(diff / ((c.picture.width() - 4.0) * (c.picture.height() - 4.0) * 3), 4.0);
        if (c.picture.x() > 2)
            EXPECT_LT(LitShare(painted, 0, c.screen.height(), 0, c.picture.x() - 1), 0.01);
        if (c.picture.y() > 2)
            EXPECT_LT(LitShare(painted, 0, c.picture.y() - 1), 0.01);
        player->Stop(true);
    }
}

// The decoder holds a reordered first picture back until later packets are
// in, so the player decodes the first key packet on its own to show it at
// once. That picture must be the right one, and the decoder's own copy of it
// must not be shown again.
TEST_F(PlayerTest, FirstPictureOfReorderedVideoIsExactAndShownOnce)
{
    auto player = NewPlayer(0);
    auto screen = NewScreen();
    Watch w(player.get());
    player->SetVideoHook(true);
    ASSERT_TRUE(player->Open(ReorderedClip(), screen.get(), true)) << player->LastErrMsg().toStdString();
    ASSERT_TRUE(WaitUntil([&] { return w.Has(psPause); }));
    EXPECT_LT(DiffFromFirstFrame(player->CurrentFrame(), ReorderedClip()), 2.0);
    EXPECT_EQ(w.positions, std::vector<qint64>{0});

    player->Resume();
    ASSERT_TRUE(WaitUntil([&] { return w.Has(psEnd); }, 8000));
    EXPECT_GT(w.positions.size(), 20u);
    EXPECT_EQ(std::adjacent_find(w.positions.begin(), w.positions.end(), std::greater_equal<qint64>()),
              w.positions.end())
        << "a picture was shown twice or out of order";
    EXPECT_LE(w.hooks, 25); // the clip's pictures, each at most once

    // The same after a seek back to the first key picture.
    w.positions.clear();
    ASSERT_TRUE(player->Open(ReorderedClip(), screen.get(), true));
    ASSERT_TRUE(WaitUntil([&] { return w.Has(psPause) && !w.positions.empty(); }));
    ASSERT_TRUE(player->Seek(480000, 0, true)); // the second key picture
    ASSERT_TRUE(WaitUntil([&] { return w.LastPosition() == 480000; }, 2000));
    player->Step();
    ASSERT_TRUE(WaitUntil([&] { return w.LastPosition() > 480000; }, 2000));
    EXPECT_EQ(w.LastPosition(), 520000);
    player->Stop(true);
}

// Paused players (the crop editor holds two) sleep until they are told
// otherwise, instead of looking again every few milliseconds.
TEST_F(PlayerTest, PausedPlayerThreadsSleep)
{
    auto player = NewPlayer(0);
    auto screen = NewScreen();
    Watch w(player.get());
    ASSERT_TRUE(player->Open(LongClip(), screen.get(), false));
    ASSERT_TRUE(WaitUntil([&] { return w.LastPosition() > 200000; }));
    player->Pause();
    Spin(200);
    const long before = PlayerThreadSwitches();
    ASSERT_GT(before, 0); // the threads are found by their names
    Spin(600);
    EXPECT_LT(PlayerThreadSwitches() - before, 10);

    // And wake at once when told.
    player->Resume();
    ASSERT_TRUE(WaitUntil([&] { return w.Has(psEnd); }, 8000));
    player->Stop(true);
}

TEST_F(PlayerTest, PaintsThePictureFittedByTheAspectRule)
{
    auto player = NewPlayer(0);
    auto screen = NewScreen(320, 240);
    Watch w(player.get());
    // A 4:3 picture in a 4:3 widget fills it; as 16:9 it gets bars above and below;
    // filling the surface ignores the picture's shape.
    ASSERT_TRUE(player->Open(WhiteClip(), screen.get(), true));
    ASSERT_TRUE(WaitUntil([&] { return w.Has(psPause); }));
    QImage g = screen->grab().toImage();
    if (const QByteArray dir = qgetenv("QM_GRAB_DIR"); !dir.isEmpty())
        g.save(QString::fromLocal8Bit(dir) + QStringLiteral("/player_white_keep.png"));
    EXPECT_GT(LitShare(g, 0, 10), 0.5);
    EXPECT_GT(LitShare(g, 230, 240), 0.5);

    player->SetAspectRatio(16.0f / 9.0f);
    Spin(50);
    g = screen->grab().toImage();
    if (const QByteArray dir = qgetenv("QM_GRAB_DIR"); !dir.isEmpty())
        g.save(QString::fromLocal8Bit(dir) + QStringLiteral("/player_white_169.png"));
    // 320 / (16/9) = 180 rows of picture, 30 black rows above and below.
    EXPECT_LT(LitShare(g, 0, 28), 0.01);
    EXPECT_LT(LitShare(g, 212, 240), 0.01);
    EXPECT_GT(LitShare(g, 40, 200), 0.5);

    screen->resize(480, 240); // wider widget: the surface follows, a 4:3 picture gets side bars
    player->SetAspectRatio(0);
    Spin(50);
    g = screen->grab().toImage();
    EXPECT_LT(LitShare(g, 0, 240, 0, 78), 0.01);
    EXPECT_LT(LitShare(g, 0, 240, 402, 480), 0.01);
    player->SetAspectRatio(-1);
    Spin(50);
    g = screen->grab().toImage();
    EXPECT_GT(LitShare(g, 0, 240, 0, 40), 0.5);

    player->Stop(true);
    Spin(20);
    g = screen->grab().toImage();
    EXPECT_LT(LitShare(g, 0, 240), 0.01); // the picture is taken off the widget
}

TEST_F(PlayerTest, FilterChainRunsOnThePicturesAndReadsLiveValues)
{
    static LivePictureValues values;
    qm::LiveValue& brightness = values.brightness;
    qm::LiveValue& contrast = values.contrast;
    const qm::MediaApi* module = MediaComponent::MediaModule();
    RegisterNativeFiltersWith(module ? FilterRegistrySink{module->registerNativeFilter, module->registerLiveValue,
                                                          module->unregisterLiveValue}
                                     : FilterRegistrySink{});
    RegisterEqFilter();
    RegisterHueFilter();
    RegisterLivePictureValues(values);

    auto player = NewPlayer(2);
    auto screen = NewScreen();
    Watch w(player.get());
    player->SetMute(true);
    // As the crop editor gives it: native entries with live references, then a library filter.
    player->SetVideoFilters(QStringLiteral("nativeeq=0:0:%1:%2, nativehue=0:0:0:0, crop=80:60:0:0")
                                .arg(reinterpret_cast<qintptr>(&brightness))
                                .arg(reinterpret_cast<qintptr>(&contrast)));
    ASSERT_TRUE(player->Open(GreyClip(), screen.get(), true)) << player->LastErrMsg().toStdString();
    ASSERT_TRUE(WaitUntil([&] { return w.Has(psPause); }));
    QImage frame = player->CurrentFrame();
    EXPECT_EQ(frame.size(), QSize(80, 60));
    const double before = MeanGrey(frame);
    EXPECT_NEAR(before, 128, 6);

    brightness = 60; // no reopening: the next pictures are brighter
    player->Resume();
    ASSERT_TRUE(WaitUntil([&] { return MeanGrey(player->CurrentFrame()) > before + 20; }, 3000));
    player->Stop(true);
    brightness = 0;

    // A chain that cannot be built still plays the file, unfiltered.
    player->SetVideoFilters(QStringLiteral("nosuchfilter=1"));
    ASSERT_TRUE(player->Open(GreyClip(), screen.get(), true));
    ASSERT_TRUE(WaitUntil([&] { return player->CurrentFrame().width() > 0; }));
    EXPECT_EQ(player->CurrentFrame().size(), QSize(160, 120));
    player->Stop(true);
}

TEST_F(PlayerTest, TwoPlayersRunAtOnceEachWithItsOwnSdlCopy)
{
    auto a = NewPlayer(1);
    auto b = NewPlayer(2);
    auto sa = NewScreen();
    auto sb = NewScreen();
    Watch wa(a.get()), wb(b.get());
    b->SetMute(true); // as the crop editor's output player
    ASSERT_TRUE(a->Open(AvClip(), sa.get(), true));
    ASSERT_TRUE(b->Open(AvClip(), sb.get(), true));
    ASSERT_TRUE(WaitUntil([&] { return wa.Has(psPause) && wb.Has(psPause); }));
    a->Resume();
    b->Resume();
    ASSERT_TRUE(WaitUntil([&] { return wa.Has(psEnd) && wb.Has(psEnd); }, 8000));
    EXPECT_GT(wa.LastPosition(), 800000);
    EXPECT_GT(wb.LastPosition(), 800000);

    // Two copies mapped: two SDL instances in the process.
    QFile maps(QStringLiteral("/proc/self/maps"));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    const QByteArray text = maps.readAll();
    EXPECT_TRUE(text.contains(QFile::encodeName(SdlFolder() + QStringLiteral("SDL_1.so"))));
    EXPECT_TRUE(text.contains(QFile::encodeName(SdlFolder() + QStringLiteral("SDL_2.so"))));
}

TEST_F(PlayerTest, SoundOnlyAndMutedFilesKeepTime)
{
    auto player = NewPlayer(0);
    Watch w(player.get());
    QElapsedTimer t;
    t.start();
    ASSERT_TRUE(player->Open(SoundClip(), nullptr, false)) << player->LastErrMsg().toStdString();
    EXPECT_EQ(player->FrameWidth(), 0);
    EXPECT_EQ(player->VideoStreamIndex(), -1);
    ASSERT_TRUE(WaitUntil([&] { return w.Has(psEnd); }, 8000));
    EXPECT_GT(t.elapsed(), 700);
    EXPECT_GT(w.LastPosition(), 500000);
    EXPECT_EQ(player->CurrentFrame().width(), 0);

    player->SetMute(true);
    Watch w2(player.get());
    t.restart();
    ASSERT_TRUE(player->Open(AvClip(), nullptr, false));
    ASSERT_TRUE(WaitUntil([&] { return w2.Has(psEnd); }, 8000));
    EXPECT_GT(t.elapsed(), 700);
    EXPECT_GT(w2.LastPosition(), 800000);
}

TEST_F(PlayerTest, UnplayableFilesFailCleanly)
{
    auto player = NewPlayer(0);
    auto screen = NewScreen();
    const QString dir = SdlFolder();
    const QString garbage = dir + QStringLiteral("garbage.mp4");
    {
        QFile f(garbage);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QByteArray bytes(64 * 1024, '\0');
        for (auto& c : bytes)
            c = char(QRandomGenerator::global()->bounded(256));
        f.write(bytes);
    }
    const QString text = dir + QStringLiteral("notes.mkv");
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a video at all\n");
    }
    for (const QString& path : {garbage, text, dir + QStringLiteral("missing.avi")}) {
        Watch w(player.get());
        EXPECT_FALSE(player->Open(path, screen.get(), false)) << path.toStdString();
        EXPECT_FALSE(player->LastErrMsg().isEmpty());
        Spin(20);
        EXPECT_TRUE(w.states.empty());
    }

    // A damaged clip (its middle overwritten) plays what it can and still ends.
    const QString damaged = dir + QStringLiteral("damaged.mkv");
    QFile::remove(damaged);
    ASSERT_TRUE(QFile::copy(AvClip(), damaged));
    {
        QFile f(damaged);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        const qint64 size = f.size();
        f.seek(size / 3);
        f.write(QByteArray(int(size / 3), char(0x5a)));
    }
    Watch w(player.get());
    if (player->Open(damaged, screen.get(), false))
        EXPECT_TRUE(WaitUntil([&] { return w.Has(psEnd); }, 8000));
    player->Stop(true);
}

TEST_F(PlayerTest, StoppingAndDestroyingMidPlayNeverHang)
{
    auto screen = NewScreen();
    {
        auto player = NewPlayer(0);
        Watch w(player.get());
        ASSERT_TRUE(player->Open(LongClip(), screen.get(), false));
        ASSERT_TRUE(WaitUntil([&] { return w.LastPosition() > 200000; }));
        QElapsedTimer t;
        t.start();
        player->Stop(true);
        EXPECT_LT(t.elapsed(), 1000);
        const size_t count = w.positions.size();
        ASSERT_TRUE(WaitUntil([&] { return !w.states.empty() && w.states.back() == psStop; }));
        Spin(100);
        EXPECT_EQ(w.positions.size(), count); // nothing of the stopped file arrives later
        player->Stop(true);                   // twice is harmless

        // Stop without waiting, then open again at once.
        ASSERT_TRUE(player->Open(LongClip(), screen.get(), false));
        ASSERT_TRUE(WaitUntil([&] { return w.LastPosition() > 100000 && w.states.back() == psPlay; }));
        player->Stop(false);
        ASSERT_TRUE(player->Open(AvClip(), screen.get(), false));
        ASSERT_TRUE(WaitUntil([&] { return w.Has(psEnd); }, 8000));
    }
    {
        // Destroyed while playing, with its events still queued.
        auto player = NewPlayer(0);
        ASSERT_TRUE(player->Open(LongClip(), screen.get(), false));
        Spin(150);
        player.reset();
        Spin(50);
    }
    {
        // The widget goes first, then the player.
        auto player = NewPlayer(0);
        auto own = NewScreen();
        ASSERT_TRUE(player->Open(LongClip(), own.get(), false));
        Spin(100);
        own.reset();
        Spin(100);
        player.reset();
    }
}

TEST_F(PlayerTest, LibraryLoadingReportsFailures)
{
    MediaPlayer player;
    EXPECT_FALSE(player.SDLLibLoaded());
    EXPECT_FALSE(player.LoadSDLLib(SdlFolder(), QStringLiteral("SDL_99-missing.so")));
    EXPECT_TRUE(player.LastErrMsg().contains(QStringLiteral("SDL_99-missing.so"))) << player.LastErrMsg().toStdString();
    EXPECT_FALSE(player.SDLLibLoaded());
    // With automatic SDL the library folder's own copy is loaded.
    EXPECT_TRUE(player.LoadAVLib(LibAV(), true));
    EXPECT_TRUE(player.SDLLibLoaded());
}

// A stored picture with a display matrix is shown as the ffmpeg CLI shows it:
// upright, so the crop editor's preview works on the upright picture.
TEST_F(PlayerTest, RotatedPicturesAreShownUpright)
{
    const QString stored = qmtest::Clip("player_rot_stored_160x96.mp4",
                                        {"-f", "lavfi", "-i", "testsrc=size=160x96:rate=10:duration=1", "-c:v",
                                         "libx264", "-preset", "ultrafast", "-qp", "0", "-pix_fmt", "yuv444p"});
    auto player = NewPlayer(0);
    for (int angle : {90, 180, 270}) {
        SCOPED_TRACE(angle);
        const QString clip = qmtest::Clip(QStringLiteral("player_rot%1.mp4").arg(angle),
                                          {"-i", stored, "-c", "copy", "-metadata:s:v",
                                           QStringLiteral("rotate=%1").arg(angle)});
        auto screen = NewScreen();
        Watch w(player.get());
        ASSERT_TRUE(player->Open(clip, screen.get(), true)) << player->LastErrMsg().toStdString();
        ASSERT_TRUE(WaitUntil([&] { return w.Has(psPause); }));
        const QImage frame = player->CurrentFrame();
        EXPECT_EQ(frame.size(), angle == 180 ? QSize(160, 96) : QSize(96, 160));
        EXPECT_LT(DiffFromFirstFrame(frame, clip), 2.0);
        player->Stop(true);
    }
}
