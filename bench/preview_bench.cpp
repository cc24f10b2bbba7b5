// The preview player on a 720p clip: time from Open to the first picture
// painted into the widget, and the process's CPU use while it plays.
// Usage: preview_bench <LibAV folder> <clip> [opens] [play seconds]
// Prints "first_picture_ms min=.. median=.. max=.." and "play_cpu_percent=..".
#include "engine/FFPlayer.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

namespace {

double CpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

void Spin(QElapsedTimer& t, qint64 until, const bool* done = nullptr)
{
    while (t.elapsed() < until && !(done && *done))
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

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

    TFFPlayer player;
    if (!player.LoadAVLib(libav)) {
        std::fprintf(stderr, "%s\n", qPrintable(player.LastErrMsg()));
        return 1;
    }
    const QString sdlFolder = QDir::tempPath() + QStringLiteral("/quorrel-preview-bench/");
    QDir().mkpath(sdlFolder);
    QFile::remove(sdlFolder + "SDL_0.so");
    QFile::copy(libav + "/SDL.so", sdlFolder + "SDL_0.so");
    if (!player.LoadSDLLib(sdlFolder, "SDL_0.so")) {
        std::fprintf(stderr, "%s\n", qPrintable(player.LastErrMsg()));
        return 1;
    }

    // The main window's preview area.
    QWidget screen;
    screen.resize(240, 180);
    screen.setAutoFillBackground(true);
    screen.show();
    player.SetVideoHook(true);
    bool pictured = false;
    QObject::connect(&player, &TFFPlayer::OnVideoHook, &player, [&](qint64) { pictured = true; });

    std::vector<double> firsts;
    for (int i = 0; i < opens; ++i) {
        pictured = false;
        QElapsedTimer t;
        t.start();
        if (!player.Open(clip, &screen, false)) {
            std::fprintf(stderr, "%s\n", qPrintable(player.LastErrMsg()));
            return 1;
        }
        Spin(t, 5000, &pictured);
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

    // Steady playing: skip the first second, then measure.
    if (!player.Open(clip, &screen, false))
        return 1;
    QElapsedTimer t;
    t.start();
    Spin(t, 1000);
    const double cpu0 = CpuSeconds();
    const qint64 wall0 = t.elapsed();
    Spin(t, 1000 + playSeconds * 1000LL);
    const double cpu = CpuSeconds() - cpu0;
    const double wall = (t.elapsed() - wall0) / 1000.0;
    player.Stop(true);
    std::printf("play_cpu_percent=%.1f (%.2f s CPU over %.2f s)\n", 100.0 * cpu / wall, cpu, wall);
    return 0;
}
