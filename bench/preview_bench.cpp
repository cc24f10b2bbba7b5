// The preview player on a 720p clip: time from Open to the first picture
// painted into the widget, and the process's CPU use while it plays.
// Usage: preview_bench <LibAV folder> <clip> [opens] [play seconds]
// Prints "first_picture_ms min=.. median=.. max=.." and "play_cpu_per_s=..":
// CPU seconds per second of playback, from Open until the position reached
// the play seconds (the same span as ffplay -t), which a loaded machine
// stretches in wall time but hardly changes.
#include "engine/InstalledSDL.h"
#include "engine/MediaPlayer.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

double CpuSeconds(int who = RUSAGE_SELF)
{
    rusage u{};
    getrusage(who, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Runs the event loop until `done` or the time is up. It sleeps while no event
// comes (processEvents with a time limit would spin and steal a core from the
// player being measured); a coarse timer wakes it for the time limit.
void Spin(QElapsedTimer& t, qint64 until, const std::function<bool()>& done)
{
    QTimer wake;
    wake.start(20);
    while (t.elapsed() < until && !done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// CPU seconds of this process's live threads, summed by thread name (threads
// inherit their creator's name, so a decoder's workers count with its thread).
std::map<std::string, double> CpuByThread()
{
    std::map<std::string, double> out;
    const double tick = double(sysconf(_SC_CLK_TCK));
    for (const QString& task : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile f(QStringLiteral("/proc/self/task/%1/stat").arg(task));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QByteArray stat = f.readAll();
        const int open = stat.indexOf('('), close = stat.lastIndexOf(')');
        if (open < 0 || close < open)
            continue;
        const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
        if (fields.size() < 13)
            continue;
        // utime and stime are the 14th and 15th fields of the whole line.
        out[stat.mid(open + 1, close - open - 1).toStdString()] += (fields[11].toDouble() + fields[12].toDouble()) / tick;
    }
    return out;
}

// Calls `painted` when a widget inside `area` (the player's surface) is painted.
class PaintWatch : public QObject {
public:
    PaintWatch(QWidget* area, std::function<void()> painted) : m_area(area), m_painted(std::move(painted)) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && o->isWidgetType() && m_area->isAncestorOf(static_cast<QWidget*>(o)))
            m_painted();
        return false;
    }

private:
    QWidget* m_area;
    std::function<void()> m_painted;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <LibAV folder> <clip> [opens] [play seconds]\n", argv[0]);
        return 2;
    }
    const QString libav = QString::fromLocal8Bit(argv[1]);
    const QString clip = QString::fromLocal8Bit(argv[2]);
    const int opens = argc > 3 ? std::max(1, atoi(argv[3])) : 7;
    const int playSeconds = argc > 4 ? std::max(1, atoi(argv[4])) : 8;

    MediaPlayer player;
    if (!player.LoadAVLib(libav)) {
        std::fprintf(stderr, "%s\n", qPrintable(player.LastErrMsg()));
        return 1;
    }
    const QString sdlFolder = QDir::tempPath() + QStringLiteral("/quorrel-preview-bench/");
    QDir().mkpath(sdlFolder);
    QFile::remove(sdlFolder + "SDL_0.so");
    QFile::copy(InstalledSDLLibrary(), sdlFolder + "SDL_0.so");
    if (!player.LoadSDLLib(sdlFolder, "SDL_0.so")) {
        std::fprintf(stderr, "%s\n", qPrintable(player.LastErrMsg()));
        return 1;
    }

    // The main window's preview area.
    QWidget screen;
    screen.resize(240, 180);
    screen.setAutoFillBackground(true);
    screen.show();
    // Pictured: the first paint inside the preview area after the player
    // handed over its first picture (the paint has ended when Spin checks).
    player.SetVideoHook(true);
    bool hooked = false, pictured = false;
    QObject::connect(&player, &MediaPlayer::OnVideoHook, &player, [&](qint64) { hooked = true; });
    PaintWatch paints(&screen, [&] { pictured = pictured || hooked; });
    app.installEventFilter(&paints);

    std::vector<double> firsts;
    for (int i = 0; i < opens; ++i) {
        hooked = pictured = false;
        QElapsedTimer t;
        t.start();
        if (!player.Open(clip, &screen, false)) {
            std::fprintf(stderr, "%s\n", qPrintable(player.LastErrMsg()));
            return 1;
        }
        Spin(t, 5000, [&] { return pictured; });
        if (!pictured) {
            std::fprintf(stderr, "no picture within 5 s\n");
            return 1;
        }
        firsts.push_back(t.nsecsElapsed() / 1e6);
        player.Stop(true);
    }
    std::sort(firsts.begin(), firsts.end());
    std::printf("first_picture_ms min=%.1f median=%.1f max=%.1f (opens=%d)\n", firsts.front(),
                firsts[firsts.size() / 2], firsts.back(), opens);

    // Playing from Open until the position reaches the play seconds.
    qint64 position = 0;
    QObject::connect(&player, &MediaPlayer::OnPosition, &player, [&](qint64 p) { position = p; });
    bool ended = false;
    QObject::connect(&player, &MediaPlayer::OnState, &player, [&](PlaybackState s) { ended = ended || s == psEnd; });
    const qint64 span = playSeconds * 1000000LL;
    const auto threads0 = CpuByThread();
    const double cpu0 = CpuSeconds();
    const double main0 = CpuSeconds(RUSAGE_THREAD);
    QElapsedTimer t;
    t.start();
    if (!player.Open(clip, &screen, false))
        return 1;
    Spin(t, 3 * span / 1000 + 5000, [&] { return position >= span || ended; });
    const double cpu = CpuSeconds() - cpu0;
    const double mainCpu = CpuSeconds(RUSAGE_THREAD) - main0;
    const double wall = t.elapsed() / 1000.0;
    const double played = position / 1e6;
    auto threads = CpuByThread();
    for (const auto& [name, seconds] : threads0)
        threads[name] -= seconds;
    player.Stop(true);
    if (played <= 0) {
        std::fprintf(stderr, "nothing played\n");
        return 1;
    }
    std::printf("play_cpu_per_s=%.3f (%.2f s CPU for %.2f s played in %.2f s)\n", cpu / played, cpu, played, wall);
    // The decoders' workers start on the opening thread and carry its name.
    std::printf("cpu_s_by_thread main=%.2f", mainCpu);
    for (const auto& [name, seconds] : threads)
        std::printf(" %s=%.2f", name.c_str(), seconds);
    std::printf("\n");
    return 0;
}
