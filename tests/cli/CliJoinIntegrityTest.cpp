// Every output whole and true, or a clear failure: quorrel-convert on files
// from elsewhere (a truncated picture, packed B-frames), on names that are
// taken or planted with symlinks, on leftovers of dead runs, and on joins of
// inputs that differ in size, length and streams.
#include "tests/cli/CliSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <functional>

#include <unistd.h>

using namespace clitest;

namespace {

const QString kAll = QStringLiteral("All Profiles");
const QString kMp4 = QStringLiteral("Portable Player MP4 (320*240)"); // 320x240, 25 fps
const QString kXvid = QStringLiteral("AVI Video (XviD)");              // 640x480, 25 fps

// A y4m file whose only picture is cut short.
QString TruncatedY4m(const QString& dir)
{
    // Made straight in the test's own folder, not with qmtest::Clip, because the file is then
    // damaged in place.
    const QString path = dir + "/x.y4m";
    if (qmtest::Run("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i", "testsrc=size=64x48:rate=25", "-frames:v",
                               "1", "-pix_fmt", "yuv420p", path}) != 0)
        return {};
    // ReadWrite matters: WriteOnly alone would empty the file on opening. A 64x48 4:2:0 picture
    // takes 64*48*3/2 = 4608 bytes, so losing 1000 from the end leaves the header readable and
    // 3608 bytes of picture.
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite) || !f.resize(f.size() - 1000))
        return {};
    return path;
}

// 23.976 fps MPEG-4 in AVI with packed B-frames (the Xvid encoder packs them
// whenever the container is not QuickTime-like), with sound.
QString PackedAvi()
{
    // Three seconds at 24000/1001 fps make about 72 pictures, the number behind the lower bound of
    // 70 in the packed B-frames row.
    return qmtest::Clip("packed-bframes.avi",
                        {"-f", "lavfi", "-i", "testsrc=size=320x240:rate=24000/1001:duration=3", "-f", "lavfi", "-i",
                         "sine=duration=3", "-shortest", "-c:v", "libxvid", "-bf", "2", "-q:v", "4", "-c:a",
                         "libmp3lame"});
}

QString Sized(int w, int h, double seconds, bool sound = true)
{
    // The name carries each parameter that changes the content, so no two different clips share a
    // file: Sized(320, 240, 2, false) gives join-320x240-2-mute.mp4.
    const QString name = QStringLiteral("join-%1x%2-%3%4.mp4").arg(w).arg(h).arg(seconds).arg(sound ? "" : "-mute");
    QStringList args{"-f", "lavfi", "-i", QStringLiteral("testsrc=size=%1x%2:rate=25:duration=%3").arg(w).arg(h).arg(seconds)};
    // ffmpeg applies options to the next file named, so the second input has to be added before
    // the encoder options, which belong to the output.
    if (sound)
        args << "-f" << "lavfi" << "-i" << QStringLiteral("sine=duration=%1").arg(seconds) << "-shortest";
    args << "-c:v" << "libx264" << "-preset" << "ultrafast" << "-pix_fmt" << "yuv420p";
    if (sound)
        args << "-c:a" << "aac";
    return qmtest::Clip(name, args);
}

QString SoundOnly(double seconds)
{
    return qmtest::Clip(QStringLiteral("join-sound-%1.m4a").arg(seconds),
                        {"-f", "lavfi", "-i", QStringLiteral("sine=duration=%1").arg(seconds), "-c:a", "aac"});
}

double StreamDuration(const QString& path, const char* stream)
{
    // Measured from the packets of one stream, since the container's duration would hide a picture
    // track that ends before the sound. If ffprobe fails or finds no such stream, the result is 0
    // and the caller's comparison fails.
    QString out;
    qmtest::Run("ffprobe", {"-v", "error", "-select_streams", stream, "-show_entries", "packet=pts_time,duration_time",
                            "-of", "csv=p=0", path},
                &out);
    // Takes the latest end, not the end of the last line: packets come in stored order, which
    // B-frames make differ from display order. A packet at 6.96 lasting 0.04 gives 7.0.
    double end = 0;
    for (const QString& line : out.split('\n', Qt::SkipEmptyParts))
        end = std::max(end, line.section(',', 0, 0).toDouble() + line.section(',', 1, 1).toDouble());
    return end;
}

struct StoredPicture {
    int dts = -1;
    int size = 0;
};

// The video packets in stored order, with their frame slots (an empty AVI
// chunk shows as a slot no packet takes).
QList<StoredPicture> VideoPackets(const QString& path)
{
    QString out;
    qmtest::Run("ffprobe", {"-v", "error", "-select_streams", "v", "-show_entries", "packet=dts,size", "-of", "csv=p=0",
                            path},
                &out);
    // The order of ffprobe's lines is kept and nothing is sorted, because the caller compares each
    // packet's position in the list with its dts.
    QList<StoredPicture> packets;
    for (const QString& line : out.split('\n', Qt::SkipEmptyParts))
        packets << StoredPicture{line.section(',', 0, 0).toInt(), line.section(',', 1, 1).toInt()};
    return packets;
}

QByteArray ReadAll(const QString& path)
{
    // A file that can't be opened reads as empty, so comparing it with the non-empty victim text
    // also fails when the file is gone.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}


// The rows' lambdas reach the fixture through a CliJoinIntegrity reference, so the helpers they
// call are made public here; protected access would not extend to a reference of this type from
// the class TEST_F derives from it.
class CliJoinIntegrity : public CliTest {
public:
    using CliTest::Clip320;
    using CliTest::Out;
    using CliTest::RunCli;
    using CliTest::Work;

    // Builds the whole argument list but runs nothing, so a row can prepare its files first and a
    // check can start a second conversion with the same output folder.
    QStringList Convert(const QString& format, const QStringList& files, const QStringList& extra = {}) const
    {
        return QStringList{"-o", Out(), "-p", kAll, "-f", format} + extra + files;
    }
};

// One row per defect: how to make the case, the options, what must come out.
struct Row {
    const char* name;
    // Called after the output folder has been removed, so a lambda that plants files there must
    // create the folder again.
    std::function<QStringList(CliJoinIntegrity&)> args; // also prepares the folder
    int code;
    // Must not be null: the loop reads its first character to tell whether a text is expected.
    const char* message; // in stderr; empty: none asked
    std::function<void(CliJoinIntegrity&)> check;
};

TEST_F(CliJoinIntegrity, EachOutputWholeOrAClearFailure)
{
    // The lambdas capture this by reference, so it has to stay declared before the rows and
    // outlive them.
    const QByteArray victimText("the user's own file");
    const QList<Row> rows = {
        {"a truncated only picture is a failed task, nothing written",
         [](CliJoinIntegrity& t) { return t.Convert(kMp4, {TruncatedY4m(t.Work())}); }, 1, "gave no picture",
         [](CliJoinIntegrity& t) { EXPECT_TRUE(QDir(t.Out()).entryList(QDir::Files | QDir::Hidden).isEmpty()); }},
        {"a symlink planted at the output name is not followed",
         [&](CliJoinIntegrity& t) {
             QDir().mkpath(t.Out());
             QFile v(t.Work() + "/victim");
             v.open(QIODevice::WriteOnly);
             v.write(victimText);
             // Closing flushes the text to disk before the tool starts; otherwise the victim could
             // look changed when it was only unwritten.
             v.close();
             QFile::link(t.Work() + "/victim", t.Out() + "/cli320.mp4");
             return t.Convert(kMp4, {t.Clip320()});
         },
         0, "",
         [&](CliJoinIntegrity& t) {
             EXPECT_EQ(ReadAll(t.Work() + "/victim"), victimText);
             // The link must also survive as a link: replacing it with a regular file would leave
             // the victim intact and still lose what the user had at that name.
             EXPECT_TRUE(QFileInfo(t.Out() + "/cli320.mp4").isSymLink());
             EXPECT_NEAR(Probe(t.Out() + "/cli320 (2).mp4").duration, 2.0, 0.1);
         }},
        {"an existing output is kept and the new one takes the next free name",
         [&](CliJoinIntegrity& t) {
             QDir().mkpath(t.Out());
             // With both the plain name and (2) taken, the search has to go on to (3); a tool that
             // tried just one alternative would fail here.
             for (const QString& name : {QString("cli320.mp4"), QString("cli320 (2).mp4")}) {
                 QFile f(t.Out() + "/" + name);
                 f.open(QIODevice::WriteOnly);
                 f.write(victimText);
             }
             return t.Convert(kMp4, {t.Clip320()});
         },
         0, "",
         [&](CliJoinIntegrity& t) {
             EXPECT_EQ(ReadAll(t.Out() + "/cli320.mp4"), victimText);
             EXPECT_EQ(ReadAll(t.Out() + "/cli320 (2).mp4"), victimText);
             EXPECT_EQ(Probe(t.Out() + "/cli320 (3).mp4").width, 320);
         }},
        {"an ended run's part file goes; the user's hidden files and a fresh part file stay",
         [&](CliJoinIntegrity& t) {
             QDir().mkpath(t.Out());
             // Named as the old cleaner's pattern, with a number that is no process.
             for (const QString& name : UserPartLookalikes())
                 WriteAged(t.Out() + "/" + name, victimText, 3600);
             // The two part files get ages of 3600 and 0, so the check after the run shows that
             // the old one goes while the fresh one, which may belong to a live run, stays.
             WriteAged(t.Out() + "/" + PartName('a'), "partial", 3600);
             WriteAged(t.Out() + "/" + PartName('b'), "partial", 0);
             return t.Convert(kMp4, {t.Clip320()});
         },
         0, "",
         [&](CliJoinIntegrity& t) {
             for (const QString& name : UserPartLookalikes())
                 EXPECT_EQ(ReadAll(t.Out() + "/" + name), victimText) << name.toStdString();
             EXPECT_FALSE(QFile::exists(t.Out() + "/" + PartName('a')));
             EXPECT_TRUE(QFile::exists(t.Out() + "/" + PartName('b')));
             EXPECT_EQ(Probe(t.Out() + "/cli320.mp4").width, 320);
         }},
        {"a cropped join of inputs of other sizes, each trimmed",
         [](CliJoinIntegrity& t) {
             // The range 1 s to 2 s applies to each input, giving 1 + 1 + 1 = 3 s. Applied once to
             // the joined nine seconds it would leave 1 s, so the duration tells the two apart.
             // The sizes have three different shapes, yet one frame size must come out.
             return t.Convert(kMp4, {Sized(720, 576, 3), Sized(320, 240, 3), Sized(640, 360, 3)},
                              {"--merge", "--crop", "8:0:8:0", "--start", "00:00:01", "--end", "00:00:02"});
         },
         0, "",
         [](CliJoinIntegrity& t) {
             const ProbeResult p = Probe(t.Out() + "/Joined.mp4");
             EXPECT_EQ(p.width, 320);
             EXPECT_EQ(p.height, 240);
             EXPECT_NEAR(p.duration, 3.0, 0.15); // three parts of one second
         }},
        {"a sound-only part among video parts keeps picture and sound together",
         [](CliJoinIntegrity& t) {
             // The parts last 2 + 3 + 2 = 7 s, but only 4 s of them have picture and 5 s have
             // sound. Both streams reach 7 s only if black and silence fill the gaps.
             return t.Convert(kMp4, {Sized(320, 240, 2), SoundOnly(3), Sized(320, 240, 2, false)}, {"--merge"});
         },
         0, "",
         [](CliJoinIntegrity& t) {
             const QString joined = t.Out() + "/Joined.mp4";
             EXPECT_NEAR(StreamDuration(joined, "v"), 7.0, 0.15);
             EXPECT_NEAR(StreamDuration(joined, "a"), 7.0, 0.15);
             // The sound-only part shows black.
             EXPECT_LT(Mean(Picture(joined, 3.5), 320 * 240), 20.0);
         }},
        {"packed B-frames keep their presentation times in AVI",
         [](CliJoinIntegrity& t) { return t.Convert(kXvid, {PackedAvi()}); }, 0, "",
         [](CliJoinIntegrity& t) {
             // No empty or placeholder chunk: frame slot i holds picture i.
             const QList<StoredPicture> packets = VideoPackets(t.Out() + "/packed-bframes.avi");
             // Also keeps the loop below from passing on an empty list. A failed ASSERT leaves
             // just this lambda, and the remaining rows still run.
             ASSERT_GT(packets.size(), 70);
             for (int i = 0; i < packets.size(); ++i) {
                 // One skipped slot would shift the dts of every later packet, so a single empty
                 // chunk shows up from that point on.
                 EXPECT_EQ(packets[i].dts, i);
                 EXPECT_GT(packets[i].size, 16) << "chunk " << i;
             }
             // Picture for picture the same as the MP4 output of the same file.
             ASSERT_EQ(t.RunCli(t.Convert(kMp4, {PackedAvi()})).code, 0);
             for (double at : {0.0, 0.04, 1.0, 2.5}) {
                 // The two formats differ in frame size, and the pictures can be compared byte by
                 // byte only at a common one.
                 const QString scale = "scale=320:240";
                 EXPECT_GT(Psnr(Picture(t.Out() + "/packed-bframes.avi", at, scale),
                                Picture(t.Out() + "/packed-bframes.mp4", at, scale)),
                           24.0)
                     << "at " << at;
             }
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row starts without an output folder, so names taken by one row can't push the next
        // row's output to a numbered name. The work folder is not cleared.
        QDir(Out()).removeRecursively();
        const CliResult r = RunCli(row.args(*this));
        EXPECT_EQ(r.code, row.code) << r.err.toStdString();
        if (*row.message)
            EXPECT_TRUE(r.err.contains(row.message)) << r.err.toStdString();
        row.check(*this);
    }
}

} // namespace
