// Probes every file named on the command line and prints the wall time per
// file in milliseconds. By default through the decoder the job list uses, as
// adding files does (load, read the figures, close); with --libav through a
// plain loop over the FFmpeg libraries with the same probe limits, the
// in-process anchor run_all.sh compares with (ffprobe per file would measure
// process start instead).
#include "engine/MediaDecoder.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/log.h>
}

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <string>

namespace {

bool ProbeWithLibav(const QString& name)
{
    AVFormatContext* ctx = nullptr;
    AVDictionary* opts = nullptr;
    av_dict_set(&opts, "protocol_whitelist", "file", 0);
    av_dict_set(&opts, "probesize", "10000000", 0);
    av_dict_set(&opts, "analyzeduration", "10000000", 0);
    const std::string url = "file:" + name.toStdString();
    const int rc = avformat_open_input(&ctx, url.c_str(), nullptr, &opts);
    av_dict_free(&opts);
    if (rc < 0)
        return false;
    bool ok = avformat_find_stream_info(ctx, nullptr) >= 0 && ctx->nb_streams > 0;
    if (ok) {
        volatile std::int64_t duration = ctx->duration;
        volatile int width = ctx->streams[0]->codecpar->width;
        (void)duration;
        (void)width;
    }
    avformat_close_input(&ctx);
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    const bool libav = args.size() > 1 && args[1] == QLatin1String("--libav");
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: probe_bench LIBAV_FOLDER FILE...\n       probe_bench --libav FILE...\n");
        return 2;
    }
    const QStringList files = args.mid(2);
    int failed = 0;
    QElapsedTimer timer;
    if (libav) {
        av_log_set_level(AV_LOG_ERROR);
        timer.start();
        for (const QString& f : files)
            failed += ProbeWithLibav(f) ? 0 : 1;
    } else {
        MediaDecoder decoder;
        if (!decoder.LoadAVLib(args[1])) {
            std::fprintf(stderr, "%s\n", qPrintable(decoder.LastErrMsg()));
            return 1;
        }
        timer.start();
        for (const QString& f : files) {
            if (!decoder.LoadFile(f)) {
                ++failed;
                continue;
            }
            (void)decoder.FileStreamInfo().duration;
            (void)decoder.IsVideoStream(0);
            (void)decoder.VideoStreamInfo(0).width;
            decoder.CloseFile();
        }
    }
    const double ms = timer.nsecsElapsed() / 1e6 / files.size();
    std::printf("%.3f\n", ms);
    return failed == 0 ? 0 : 1;
}
