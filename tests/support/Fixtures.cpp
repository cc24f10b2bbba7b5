/*
 * Helpers that let tests start programs, make and damage media files, measure sound and keep the
 * event loop going. Run and SoundLevel start children through RunBytes, which has two bodies
 * chosen at build time and reports failure as -1 in either; Clip goes through Run. Clips live in a
 * folder beside the programs and outlast the test process, so a clip's name stands for its
 * content. PgsBar builds its stream in memory and starts no program.
 */
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QDataStream>
#include <QProcess>

#include <cmath>
#include <cstdio>

#if defined(__SANITIZE_THREAD__)
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;
#endif

namespace qmtest {

QString BinDir() { return QStringLiteral(QM_TEST_BIN_DIR); }
QString SourceDir() { return QStringLiteral(QM_SOURCE_DIR); }

namespace {

#if defined(__SANITIZE_THREAD__)
// Qt starts a child with clone(CLONE_VM | CLONE_VFORK). The thread sanitizer's
// clone interceptor then runs its child-side set-up on the parent's memory, and
// the parent's thread stops recording its synchronisation: every later
// hand-off between the test's threads reads as a race. posix_spawn is
// intercepted as a whole, so under the sanitizer children start through it.
int RunBytes(const QString& program, const QStringList& args, QByteArray* out, QByteArray* err, int timeoutMs)
{
    // argv holds pointers into words, so every word is in place before the first pointer is taken;
    // a later push_back could move the strings.
    std::vector<std::string> words{program.toStdString()};
    for (const QString& a : args)
        words.push_back(a.toStdString());
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);

    int outPipe[2], errPipe[2];
    // Close-on-exec keeps the child from inheriting these descriptors. The dup2 actions below give
    // it copies as 1 and 2, which do stay open.
    if (pipe2(outPipe, O_CLOEXEC) != 0)
        return -1;
    if (pipe2(errPipe, O_CLOEXEC) != 0) {
        close(outPipe[0]);
        close(outPipe[1]);
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
    pid_t pid = -1;
    // The program is looked up on PATH, so a bare "ffmpeg" works, and environ hands on what the
    // test process has set, such as LANG.
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its write ends: while it held one, read would never report the end of
    // the output and the loop below would run to the deadline.
    close(outPipe[1]);
    close(errPipe[1]);
    if (rc != 0) {
        close(outPipe[0]);
        close(errPipe[0]);
        return -1;
    }

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    QByteArray* sinks[2] = {out, err};
    bool timedOut = false;
    // A pipe that ends is marked with fd -1, which poll skips, so the loop lasts until both have
    // ended. Watching both together keeps a child from blocking on one full pipe while the parent
    // waits for the other.
    while (fds[0].fd >= 0 || fds[1].fd >= 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            timedOut = true;
            break;
        }
        if (poll(fds, 2, static_cast<int>(left.count())) < 0 && errno != EINTR)
            break;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            char buffer[65536];
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                // Output without a sink is still read and dropped; left in the pipe, it could fill
                // it and stall the child.
                if (sinks[i])
                    sinks[i]->append(buffer, n);
            } else if (n == 0 || errno != EINTR) {
                close(fds[i].fd);
                fds[i].fd = -1;
            }
        }
    }
    for (pollfd& f : fds)
        if (f.fd >= 0)
            close(f.fd);
    if (timedOut)
        kill(pid, SIGKILL);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (timedOut || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}
#else
int RunBytes(const QString& program, const QStringList& args, QByteArray* out, QByteArray* err, int timeoutMs)
{
    QProcess p;
    p.start(program, args);
    // Starting has its own limit of 10 s; timeoutMs counts only after it.
    if (!p.waitForStarted(10000))
        return -1;
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        return -1;
    }
    if (out)
        *out = p.readAllStandardOutput();
    if (err)
        *err = p.readAllStandardError();
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}
#endif

} // namespace

int Run(const QString& program, const QStringList& args, QString* out, QString* err, int timeoutMs)
{
    QByteArray outBytes, errBytes;
    const int rc = RunBytes(program, args, out ? &outBytes : nullptr, err ? &errBytes : nullptr, timeoutMs);
    if (out)
        *out = QString::fromLocal8Bit(outBytes);
    if (err)
        *err = QString::fromLocal8Bit(errBytes);
    return rc;
}

QString Clip(const QString& name, const QStringList& ffmpegInputArgs)
{
    const QString dir = BinDir() + QStringLiteral("/../test-media");
    QDir().mkpath(dir);
    const QString path = QDir(dir).absoluteFilePath(name);
    // size() is 0 for a missing file, so a missing and an empty clip are both made. A clip already
    // there is returned whatever the arguments: changed arguments need a new name.
    if (QFileInfo(path).size() > 0)
        return path;
    // Test processes run in parallel and may make the same clip at once: each
    // writes its own part file and moves it into place in one step.
    const QString tmp = path + QStringLiteral(".part%1").arg(QCoreApplication::applicationPid()) +
                        QFileInfo(name).suffix().prepend('.');
    QStringList args{QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y")};
    // ffmpeg picks the container from the last suffix, hence process 4242 writes trim_3s.mp4 as
    // trim_3s.mp4.part4242.mp4 first.
    args << ffmpegInputArgs << tmp;
    QString err;
    const int rc = Run(QStringLiteral("ffmpeg"), args, nullptr, &err);
    if (rc != 0) {
        ADD_FAILURE() << "ffmpeg could not make " << name.toStdString() << ": " << err.toStdString();
        return path;
    }
    if (std::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(path).constData()) != 0)
        QFile::remove(tmp);
    return path;
}

bool DamageSecondPart(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite))
        return false;
    const qint64 size = f.size();
    f.seek(size / 3);
    // For 3000 bytes the noise starts at 1000 and is 1936 long, ending at 2936.
    QByteArray noise(size - size / 3 - 64, '\0');
    // The fixed seed gives the same noise in each run. The top byte is used because the low bits
    // of such a generator repeat after short cycles.
    quint32 x = 12345;
    for (char& c : noise) {
        x = x * 1103515245u + 12345u;
        c = static_cast<char>(x >> 24);
    }
    return f.write(noise) == noise.size();
}

namespace {

// One segment of a bitmap (PGS) subtitle stream: "PG", times at 90 kHz, type, size.
QByteArray PgsSegment(quint32 pts, quint8 type, const QByteArray& data)
{
    QByteArray s("PG");
    QDataStream out(&s, QIODevice::Append); // big-endian, as the format is
    out << pts << quint32(0) << type << quint16(data.size());
    return s + data;
}

QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b.append(char(v));
    return b;
}

} // namespace

// A display set that shows the bar (composition, window, palette, object)
// and one that clears it.
QByteArray PgsBar()
{
    const QByteArray window = Bytes({1, 0, 0, 60, 0, 100, 0, 40, 0, 10});
    QByteArray rle;
    for (int line = 0; line < 10; ++line)
        rle += Bytes({0, 0x80 | 40, 1, 0, 0}); // 40 pixels of colour 1, end of line
    // Ten lines of 5 bytes plus these 4 make n = 54; the size written ahead of the object covers
    // both.
    const QByteArray object = Bytes({0, 40, 0, 10}) + rle;
    const int n = object.size();
    const QByteArray show =
        PgsSegment(90000, 0x16, Bytes({0, 160, 0, 120, 0x10, 0, 0, 0x80, 0, 0, 1, 0, 0, 0, 0, 0, 60, 0, 100})) +
        PgsSegment(90000, 0x17, window) + PgsSegment(90000, 0x14, Bytes({0, 0, 1, 235, 128, 128, 255})) +
        PgsSegment(90000, 0x15, Bytes({0, 0, 0, 0xC0, (n >> 16) & 255, (n >> 8) & 255, n & 255}) + object) +
        PgsSegment(90000, 0x80, {});
    // 90000 ticks are one second, so this set is due at 2 s. It lists no objects, which takes the
    // bar away.
    const QByteArray clear = PgsSegment(180000, 0x16, Bytes({0, 160, 0, 120, 0x10, 0, 1, 0, 0, 0, 0})) +
                             PgsSegment(180000, 0x17, window) + PgsSegment(180000, 0x80, {});
    return show + clear;
}

double SoundLevel(const QString& path, int track)
{
    QByteArray raw;
    if (RunBytes("ffmpeg",
                 {"-v", "error", "-i", path, "-map", QStringLiteral("0:a:%1").arg(track), "-ac", "1", "-f", "s16le", "-"},
                 &raw, nullptr, 60000) != 0)
        return -1;
    const auto* s = reinterpret_cast<const qint16*>(raw.constData());
    const qsizetype n = raw.size() / 2;
    double sum = 0;
    for (qsizetype i = 0; i < n; ++i)
        sum += double(s[i]) * s[i];
    // A constant sample of 16384 gives 0.5. No samples at all give -1, so an empty track is not
    // taken for silence.
    return n > 0 ? std::sqrt(sum / n) / 32768.0 : -1;
}

void Spin(int ms)
{
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // The pause keeps the loop from taking a whole processor when no events are waiting.
        QThread::msleep(2);
    }
}

} // namespace qmtest
