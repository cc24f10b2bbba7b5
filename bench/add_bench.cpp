// Adding many files through the Add video button of the real main window
// (offscreen, the file dialog answered by the test hook), while a 10 ms timer
// on the window's thread notes how late it fires. Prints the whole add time,
// the longest stretch the window's thread was blocked, in milliseconds, then
// the number of files:
//   add_bench [--files N] [FOLDER]
// FOLDER holds the files to add (every regular file in it, by name); without
// one, N copies (default 1000) of a few tiny clips made with the ffmpeg CLI
// are put in a temporary folder. Only the calls the window has always had are
// used, so that an older build of the program can be measured the same way.
#include "app/AppWindows.h"
#include "app/MainWindow.h"
#include "model/Workspace.h"
#include "platform/Dialogs.h"
#include "platform/Folders.h"
#include "platform/Registry.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

bool MakeSeeds(const QString& dir, QStringList* seeds)
{
    const struct {
        const char* name;
        QStringList codec;
    } kinds[] = {
        {"seed.mp4", {"-c:v", "libx264", "-c:a", "aac"}},
        {"seed.mkv", {"-c:v", "mpeg4", "-c:a", "libvorbis"}},
        {"seed.avi", {"-c:v", "mpeg4", "-c:a", "libmp3lame"}},
    };
    for (const auto& k : kinds) {
        const QString path = dir + QLatin1Char('/') + QLatin1String(k.name);
        QStringList args = {"-v", "error", "-nostdin", "-y", "-f", "lavfi", "-i",
                            "testsrc=size=160x120:rate=25:duration=1", "-f", "lavfi", "-i", "sine=duration=1"};
        args << k.codec << "-shortest" << path;
        if (QProcess::execute(QStringLiteral("ffmpeg"), args) != 0)
            return false;
        *seeds << path;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    int count = 1000;
    QString folder;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--files") && i + 1 < args.size())
            count = args[++i].toInt();
        else if (!args[i].startsWith(QLatin1Char('-')))
            folder = args[i];
        else {
            std::fprintf(stderr, "usage: add_bench [--files N] [FOLDER]\n");
            return 2;
        }
    }

    // A private world: settings, documents and the saved job list stay in here.
    QTemporaryDir world;
    if (!world.isValid())
        return 1;
    QStringList files;
    if (folder.isEmpty()) {
        const QString dir = world.filePath(QStringLiteral("files"));
        QDir().mkpath(dir);
        QStringList seeds;
        if (!MakeSeeds(world.path(), &seeds)) {
            std::fprintf(stderr, "add_bench: ffmpeg could not make the clips\n");
            return 1;
        }
        for (int i = 0; i < count; ++i) {
            const QString seed = seeds[i % seeds.size()];
            const QString path = dir + QStringLiteral("/file_%1.%2").arg(i, 4, 10, QLatin1Char('0')).arg(QFileInfo(seed).suffix());
            if (!QFile::link(seed, path) && !QFile::copy(seed, path))
                return 1;
            files << path;
        }
    } else {
        for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::Files, QDir::Name))
            files << f.absoluteFilePath();
    }
    if (files.isEmpty()) {
        std::fprintf(stderr, "add_bench: no files to add\n");
        return 1;
    }

    Registry::SetStoreFile(world.filePath(QStringLiteral("config/Tarnwell Quorrel.ini")));
    SetSpecialFolderOverride(CSIDL_PERSONAL, world.filePath(QStringLiteral("Documents")));
    SetSpecialFolderOverride(CSIDL_MYVIDEO, world.filePath(QStringLiteral("Videos")));
    SetSpecialFolderOverride(CSIDL_PROFILE, world.filePath(QStringLiteral("home")));
    SetSpecialFolderOverride(CSIDL_LOCAL_APPDATA, world.filePath(QStringLiteral("data")));
    ScopedFakeDialogs dialogs;

    int failed = 0;
    {
        auto model = std::make_unique<Workspace>();
        model->folders.program = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/");
        std::unique_ptr<MainWindow> window = CreateAllWindows(*model, {QStringLiteral("quorrel")});
        window->show();
        QCoreApplication::processEvents();

        // The timer's own lateness: how long the thread was kept from it.
        QElapsedTimer beat;
        qint64 last = 0, longest = 0;
        QTimer ticker;
        ticker.setTimerType(Qt::PreciseTimer);
        ticker.setInterval(10);
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            const qint64 now = beat.elapsed();
            longest = qMax(longest, now - last - 10);
            last = now;
        });

        dialogs->fileAnswers << files;
        const qsizetype messagesBefore = dialogs->messages.size();
        QElapsedTimer whole;
        beat.start();
        ticker.start();
        whole.start();
        window->fileAdding()->addVideoFiles();
        // Rows may arrive after the call returns; a file that fails says so in a
        // message. The loop sleeps between checks: spinning would take a core
        // from the probes.
        QDeadlineTimer limit(600000);
        auto done = [&] {
            return model->jobs.count() + (dialogs->messages.size() - messagesBefore) >= files.size() ||
                   limit.hasExpired();
        };
        if (!done()) {
            QEventLoop wait;
            QTimer check;
            QObject::connect(&check, &QTimer::timeout, [&] {
                if (done())
                    wait.quit();
            });
            check.start(5);
            wait.exec();
        }
        const qint64 took = whole.elapsed();
        // A stall at the very end shows on the timer's next beat.
        QCoreApplication::processEvents();
        longest = qMax(longest, beat.elapsed() - last - 10);
        ticker.stop();
        failed = static_cast<int>(files.size()) - model->jobs.count();
        std::printf("%lld %lld %d\n", static_cast<long long>(took), static_cast<long long>(qMax<qint64>(0, longest)),
                    static_cast<int>(files.size()));
        std::printf("add_bench: %d files added in %lld ms; the window's thread was blocked %lld ms at most\n",
                    model->jobs.count(), static_cast<long long>(took), static_cast<long long>(qMax<qint64>(0, longest)));
        window.reset();
    }
    for (int csidl : {CSIDL_PERSONAL, CSIDL_MYVIDEO, CSIDL_PROFILE, CSIDL_LOCAL_APPDATA})
        SetSpecialFolderOverride(csidl, QString());
    Registry::SetStoreFile(QString());
    if (failed) {
        std::fprintf(stderr, "add_bench: %d files were not added\n", failed);
        return 1;
    }
    return 0;
}
