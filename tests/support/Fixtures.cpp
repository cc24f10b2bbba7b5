#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QDataStream>
#include <QProcess>

#include <cmath>
#include <cstdio>

namespace qmtest {

QString BinDir() { return QStringLiteral(QM_TEST_BIN_DIR); }
QString SourceDir() { return QStringLiteral(QM_SOURCE_DIR); }

int Run(const QString& program, const QStringList& args, QString* out, QString* err, int timeoutMs)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForStarted(10000))
        return -1;
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        return -1;
    }
    if (out)
        *out = QString::fromLocal8Bit(p.readAllStandardOutput());
    if (err)
        *err = QString::fromLocal8Bit(p.readAllStandardError());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

QString Clip(const QString& name, const QStringList& ffmpegInputArgs)
{
    const QString dir = BinDir() + QStringLiteral("/../test-media");
    QDir().mkpath(dir);
    const QString path = QDir(dir).absoluteFilePath(name);
    if (QFileInfo(path).size() > 0)
        return path;
    // Test processes run in parallel and may make the same clip at once: each
    // writes its own part file and moves it into place in one step.
    const QString tmp = path + QStringLiteral(".part%1").arg(QCoreApplication::applicationPid()) +
                        QFileInfo(name).suffix().prepend('.');
    QStringList args{QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y")};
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
    QByteArray noise(size - size / 3 - 64, '\0');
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
    const QByteArray object = Bytes({0, 40, 0, 10}) + rle;
    const int n = object.size();
    const QByteArray show =
        PgsSegment(90000, 0x16, Bytes({0, 160, 0, 120, 0x10, 0, 0, 0x80, 0, 0, 1, 0, 0, 0, 0, 0, 60, 0, 100})) +
        PgsSegment(90000, 0x17, window) + PgsSegment(90000, 0x14, Bytes({0, 0, 1, 235, 128, 128, 255})) +
        PgsSegment(90000, 0x15, Bytes({0, 0, 0, 0xC0, (n >> 16) & 255, (n >> 8) & 255, n & 255}) + object) +
        PgsSegment(90000, 0x80, {});
    const QByteArray clear = PgsSegment(180000, 0x16, Bytes({0, 160, 0, 120, 0x10, 0, 1, 0, 0, 0, 0})) +
                             PgsSegment(180000, 0x17, window) + PgsSegment(180000, 0x80, {});
    return show + clear;
}

double SoundLevel(const QString& path, int track)
{
    QProcess p;
    p.start("ffmpeg", {"-v", "error", "-i", path, "-map", QStringLiteral("0:a:%1").arg(track), "-ac", "1", "-f",
                       "s16le", "-"});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return -1;
    const QByteArray raw = p.readAllStandardOutput();
    const auto* s = reinterpret_cast<const qint16*>(raw.constData());
    const qsizetype n = raw.size() / 2;
    double sum = 0;
    for (qsizetype i = 0; i < n; ++i)
        sum += double(s[i]) * s[i];
    return n > 0 ? std::sqrt(sum / n) / 32768.0 : -1;
}

} // namespace qmtest
