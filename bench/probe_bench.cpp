// Probes every file named on the command line through the decoder the job list
// uses, as adding files does (load, read the figures, close), and prints the
// wall time per file in milliseconds.
#include "engine/MediaDecoder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: probe_bench LIBAV_FOLDER FILE...\n");
        return 2;
    }
    MediaDecoder decoder;
    if (!decoder.LoadAVLib(args[1])) {
        std::fprintf(stderr, "%s\n", qPrintable(decoder.LastErrMsg()));
        return 1;
    }
    const QStringList files = args.mid(2);
    int failed = 0;
    QElapsedTimer timer;
    timer.start();
    for (const QString& f : files) {
        if (!decoder.LoadFile(f)) {
            ++failed;
            continue;
        }
        (void)decoder.FileStreamInfo().Duration;
        (void)decoder.IsVideoStream(0);
        (void)decoder.VideoStreamInfo(0).Width;
        decoder.CloseFile();
    }
    const double ms = timer.nsecsElapsed() / 1e6 / files.size();
    std::printf("%.3f\n", ms);
    return failed == 0 ? 0 : 1;
}
