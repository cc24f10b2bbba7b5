// A stand-in for a converter start, for the single-instance tests: the same
// channel class, without windows.
//   instance_helper listen SOCKET      prints "listening", then each handed-over
//                                      name's bytes in hex, one a line, and ends
//   instance_helper send SOCKET FILE.. ends 0 when a running one took the files, 3 otherwise
#include "app/InstanceChannel.h"
#include "engine/FileNames.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3)
        return 2;
    const QByteArray mode(argv[1]);
    InstanceChannel channel(QString::fromLocal8Bit(argv[2]));
    if (mode == "send") {
        QStringList files;
        for (int i = 3; i < argc; ++i)
            files << FileNameFromBytes(QByteArray(argv[i]));
        return channel.handOver(files) ? 0 : 3;
    }
    if (mode != "listen" || !channel.listen())
        return 4;
    QObject::connect(&channel, &InstanceChannel::filesReceived, [](const QStringList& files) {
        std::printf("received %d\n", static_cast<int>(files.size()));
        for (const QString& f : files)
            std::printf("%s\n", FileNameBytes(f).toHex().constData());
        std::fflush(stdout);
        QCoreApplication::quit();
    });
    std::printf("listening\n");
    std::fflush(stdout);
    return app.exec();
}
