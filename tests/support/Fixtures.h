#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace qmtest {

// Folder of the built programs (bin/quorrel, bin/LibAV, bin/quorrel-profiles ...).
QString BinDir();
// Root of the source tree.
QString SourceDir();

// A media clip made by the ffmpeg CLI, cached under the build tree by name so
// that every test that asks for the same clip pays for it once.
// Example: Clip("av_320x240_2s.mp4", {"-f","lavfi","-i","testsrc=size=320x240:rate=25:duration=2",
//                                     "-f","lavfi","-i","sine=duration=2","-shortest"})
// The output path is appended by the helper. Fails the current test when ffmpeg fails.
QString Clip(const QString& name, const QStringList& ffmpegInputArgs);

// Runs a program and returns its exit code (-1 when it could not start);
// standard output and error are returned through the optional pointers.
int Run(const QString& program, const QStringList& args, QString* out = nullptr, QString* err = nullptr,
        int timeoutMs = 120000);

// Overwrites a file from a third of its length to 64 bytes before its end with
// repeatable noise: a damaged file whose beginning still reads. False when the
// file cannot be opened.
bool DamageSecondPart(const QString& path);

// A bitmap (PGS) subtitle stream written by hand, as a .sup file holds it (the
// ffmpeg CLI cannot make pictures of text): a white 40x10 bar at (60, 100) of
// a 160x120 picture from 1 s to 2 s.
QByteArray PgsBar();

// Root mean square of a file's sound track `track` (from 0), mixed to one
// channel: 0 is silence, 1 full scale; -1 when it cannot be decoded.
double SoundLevel(const QString& path, int track = 0);

// Lets the event loop run for `ms` milliseconds (timers, posted events,
// pictures arriving from players).
void Spin(int ms);

} // namespace qmtest
