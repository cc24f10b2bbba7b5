#pragma once
// Running the built quorrel-convert with a settings store of its own, clips
// made by the ffmpeg CLI, and ffprobe / ffmpeg readings of the outputs.

#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <cmath>
#include <vector>

namespace clitest {

struct CliResult {
    int code = -1;
    QString out, err;
};

struct ProbeResult {
    double duration = -1;
    int width = -1, height = -1;
    QString videoCodec, audioCodec;
};

inline ProbeResult Probe(const QString& path)
{
    QString out;
    ProbeResult p;
    if (qmtest::Run("ffprobe",
                    {"-v", "error", "-show_entries", "format=duration:stream=codec_type,codec_name,width,height", "-of",
                     "default=nw=1", path},
                    &out) != 0)
        return p;
    QString codec;
    for (const QString& line : out.split('\n')) {
        const QString key = line.section('=', 0, 0), value = line.section('=', 1);
        if (key == "codec_name")
            codec = value;
        else if (key == "codec_type")
            (value == "video" ? p.videoCodec : p.audioCodec) = codec;
        else if (key == "width")
            p.width = value.toInt();
        else if (key == "height")
            p.height = value.toInt();
        else if (key == "duration")
            p.duration = value.toDouble();
    }
    return p;
}

// One decoded picture as 8-bit planar YUV 4:2:0, read by the ffmpeg CLI at a time
// (seconds) with an optional filter chain; empty when it cannot be read.
inline QByteArray Picture(const QString& path, double at, const QString& filters = QString())
{
    QProcess p;
    // Placing -ss before -i makes it a seek in the input. The raw output has no header: a 320x240
    // picture is exactly 320 * 240 * 3 / 2 = 115200 bytes.
    QStringList args{"-v", "error", "-ss", QString::number(at, 'f', 3), "-i", path, "-frames:v", "1"};
    if (!filters.isEmpty())
        args << "-vf" << filters;
    args << "-pix_fmt" << "yuv420p" << "-f" << "rawvideo" << "-";
    p.start("ffmpeg", args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return p.readAllStandardOutput();
}

// Peak signal-to-noise ratio of two pictures of the same size, in dB.
inline double Psnr(const QByteArray& a, const QByteArray& b)
{
    // Zero fails every "greater than" check, so an unreadable picture cannot pass for a match.
    if (a.size() != b.size() || a.isEmpty())
        return 0;
    double sum = 0;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const double d = double(quint8(a[i])) - double(quint8(b[i]));
        sum += d * d;
    }
    const double mse = sum / double(a.size());
    // Identical pictures would divide by zero, so they get a fixed 99 dB. A mean squared error of
    // 1 gives about 48.1 dB.
    return mse == 0 ? 99.0 : 10.0 * std::log10(255.0 * 255.0 / mse);
}

// Averages the first count bytes. The luma plane comes first in planar YUV, so width * height as
// the count gives mean brightness; count should not exceed the size, as it is also the divisor.
inline double Mean(const QByteArray& bytes, qsizetype count)
{
    double sum = 0;
    for (qsizetype i = 0; i < count && i < bytes.size(); ++i)
        sum += quint8(bytes[i]);
    return count > 0 ? sum / double(count) : 0;
}

// Lines of the --list text that name a profile (not indented as formats are).
inline QStringList ProfileLines(const QString& listing)
{
    QStringList r;
    for (const QString& l : listing.split('\n'))
        if (QRegularExpression("^ {0,2}\\d+  ").match(l).hasMatch())
            r << l;
    return r;
}

// Index of the profile whose format list holds the "(default)" mark; -1 when none.
inline int ProfileOfDefault(const QString& listing)
{
    // Remembers the number of the last profile line passed, since the marked format is listed
    // below its profile. The result is the number as printed.
    int profile = -1;
    for (const QString& l : listing.split('\n')) {
        const QRegularExpressionMatch m = QRegularExpression("^ {0,2}(\\d+)  ").match(l);
        if (m.hasMatch())
            profile = m.captured(1).toInt();
        if (l.endsWith("(default)"))
            return profile;
    }
    return -1;
}

// A name of the converter's own temporary files: the fixed prefix and 32
// letters or digits (`fill` repeated).
inline QString PartName(char fill) { return ".quorrel-" + QString(32, QChar(fill)) + ".part"; }

// Hidden files of users that only look like temporary files.
inline QStringList UserPartLookalikes()
{
    return {".holiday.2024-06.part", ".draft.77777-v2.part", ".cli320.mp4.999999-Ab3dEf.part",
            ".quorrel-" + QString(31, 'c') + ".part", ".quorrel-" + QString(32, 'c') + ".partial"};
}

// Writes `bytes` to `path`, last changed `ageSeconds` ago.
inline void WriteAged(const QString& path, const QByteArray& bytes, int ageSeconds)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(bytes);
    f.close();
    const QDateTime when = QDateTime::currentDateTime().addSecs(-ageSeconds);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
}

class CliTest : public ::testing::Test {
protected:
    QTemporaryDir m_dir;

    QString Work() const { return m_dir.path(); }
    QString Out() const { return m_dir.path() + "/out"; }

    // A settings store and home of this test's own.
    virtual QProcessEnvironment Environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", m_dir.path() + "/home");
        env.insert("XDG_CONFIG_HOME", m_dir.path() + "/config");
        return env;
    }

    void WriteSettings(const QString& values) const
    {
        QDir().mkpath(m_dir.path() + "/config/Tarnwell");
        QFile f(m_dir.path() + "/config/Tarnwell/Tarnwell Quorrel.ini");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(("[Software/Tarnwell/Tarnwell%20Quorrel]\n" + values).toUtf8());
    }

    CliResult RunCli(const QStringList& args, int timeoutMs = 240000) const
    {
        return RunProgram(qmtest::BinDir() + "/quorrel-convert", args, timeoutMs);
    }

    CliResult RunProgram(const QString& program, const QStringList& args, int timeoutMs = 240000) const
    {
        CliResult r;
        QProcess p;
        p.setProcessEnvironment(Environment());
        p.start(program, args);
        if (!p.waitForStarted(10000) || !p.waitForFinished(timeoutMs)) {
            p.kill();
            p.waitForFinished();
            return r;
        }
        r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
        r.err = QString::fromLocal8Bit(p.readAllStandardError());
        r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        return r;
    }

    static QString Clip320()
    {
        return qmtest::Clip("cli320.mp4", {"-f", "lavfi", "-i", "testsrc=size=320x240:rate=25:duration=2", "-f",
                                              "lavfi", "-i", "sine=duration=2", "-shortest", "-c:v", "libx264",
                                              "-preset", "ultrafast", "-c:a", "aac"});
    }
    static QString ClipWide()
    {
        return qmtest::Clip("cliwide.mp4", {"-f", "lavfi", "-i", "testsrc=size=640x360:rate=25:duration=3", "-f",
                                             "lavfi", "-i", "sine=duration=3", "-shortest", "-c:v", "libx264",
                                             "-preset", "ultrafast", "-c:a", "aac"});
    }
    // Ten seconds of material, so that a test can interrupt the run while it is still writing.
    static QString ClipLong()
    {
        return qmtest::Clip("clilong.mp4", {"-f", "lavfi", "-i", "testsrc=size=320x240:rate=25:duration=10", "-f",
                                             "lavfi", "-i", "sine=duration=10", "-shortest", "-c:v", "libx264",
                                             "-preset", "ultrafast", "-c:a", "aac"});
    }
};

} // namespace clitest
