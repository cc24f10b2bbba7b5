// Outputs in time with their inputs: sound where the input has it and silence
// where it has none, inputs that end before their declared length refused,
// late-starting files and sparse-frame trims converted to their true length.
#include "tests/cli/CliSupport.h"

#include <QFile>

#include <functional>

namespace {

using namespace clitest;

const QString kAll = QStringLiteral("All Profiles");
const QString kMp4 = QStringLiteral("Portable Player MP4 (320*240)"); // 25 fps
const QString kXvid = QStringLiteral("AVI Video (XviD)");
const QString kMp3 = QStringLiteral("MP3 Audio");

// Beeps of 250 ms every 500 ms, so that a shift shows as well as a gap.
const QString kBeeps = QStringLiteral("aevalsrc=exprs='0.3*sin(2*PI*440*t)*lt(mod(t,0.5),0.25)':s=44100:d=%1");

// 4 s of pictures whose sound, 2 s of beeps, starts at 2 s by its timestamps.
QString LateSound()
{
    return qmtest::Clip("timing-late.mp4", {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=4",
                                            "-itsoffset", "2", "-f", "lavfi", "-i", kBeeps.arg(2), "-map", "0:v",
                                            "-map", "1:a", "-c:v", "libx264", "-preset", "ultrafast", "-c:a", "aac"});
}

// 4 s of pictures and beeps whose packets skip from 1.5 s to 2.5 s.
QString HoleInSound()
{
    return qmtest::Clip("timing-hole.mp4", {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=4", "-f",
                                            "lavfi", "-i", kBeeps.arg(4), "-filter_complex",
                                            "[1]aselect='not(between(t,1.5,2.5))'[a]", "-map", "0:v", "-map", "[a]",
                                            "-c:v", "libx264", "-preset", "ultrafast", "-c:a", "aac"});
}

// 3 s of pictures and 4 s of sound samples whose timestamps span 3 s: each
// frame of sound overlaps the one before by a quarter.
QString OverlappingSound()
{
    return qmtest::Clip("timing-overlap.mp4", {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=3", "-f",
                                               "lavfi", "-i", "sine=duration=4", "-filter_complex",
                                               "[1]asetpts=PTS*0.75[a]", "-map", "0:v", "-map", "[a]", "-c:v",
                                               "libx264", "-preset", "ultrafast", "-c:a", "aac"});
}

QStringList ProbeLines(const QString& path, const QStringList& args)
{
    QString out;
    qmtest::Run("ffprobe", QStringList{"-v", "error"} + args + QStringList{"-of", "csv=p=0", path}, &out);
    return out.split('\n', Qt::SkipEmptyParts);
}

// The longest step between the timestamps of consecutive sound packets.
double LongestPacketGap(const QString& path)
{
    double longest = 0, last = -1;
    for (const QString& line : ProbeLines(path, {"-select_streams", "a:0", "-show_entries", "packet=pts_time"})) {
        const double t = line.toDouble();
        if (last >= 0)
            longest = std::max(longest, t - last);
        last = t;
    }
    return longest;
}

// Loudness per 100 ms of the first sound stream as a player hears it: placed by
// its timestamps from time 0, silence where it has none.
std::vector<double> Loudness(const QString& path)
{
    QProcess p;
    p.start("ffmpeg", {"-v", "error", "-i", path, "-map", "0:a:0", "-af", "aresample=async=1:first_pts=0", "-ac", "1",
                       "-ar", "8000", "-f", "s16le", "-"});
    std::vector<double> rms;
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return rms;
    const QByteArray pcm = p.readAllStandardOutput();
    const auto* samples = reinterpret_cast<const qint16*>(pcm.constData());
    const qsizetype count = pcm.size() / 2, window = 800;
    for (qsizetype at = 0; at + window <= count; at += window) {
        double sum = 0;
        for (qsizetype i = at; i < at + window; ++i)
            sum += double(samples[i]) * samples[i];
        rms.push_back(std::sqrt(sum / window) / 32768.0);
    }
    return rms;
}

// Every 100 ms window whose input and both neighbours are all sound (or all
// silence) is sound (or silence) in the output too; a window at a change may
// go either way, as sound is placed within one sound frame.
void ExpectSameLoudness(const std::vector<double>& expected, const std::vector<double>& got)
{
    const auto loud = [](double v) { return v > 0.05; };
    ASSERT_GE(got.size() + 2, expected.size());
    int checked = 0;
    for (size_t i = 1; i + 1 < expected.size(); ++i) {
        const bool l = loud(expected[i]);
        if (loud(expected[i - 1]) != l || loud(expected[i + 1]) != l || i >= got.size())
            continue;
        ++checked;
        EXPECT_EQ(loud(got[i]), l) << "at " << i / 10.0 << " s: input " << expected[i] << ", output " << got[i];
    }
    EXPECT_GE(checked, int(expected.size()) / 4);
}

class CliTiming : public CliTest {
public:
    CliResult Convert(const QString& format, const QStringList& files, const QStringList& extra = {}) const
    {
        return RunCli(QStringList{"-o", Out(), "-p", kAll, "-f", format} + extra + files);
    }
};

TEST_F(CliTiming, FixturesHaveTheirSoundWhereTheirTimestampsSay)
{
    const QStringList late = ProbeLines(LateSound(), {"-select_streams", "a:0", "-show_entries", "stream=start_time"});
    ASSERT_EQ(late.size(), 1);
    EXPECT_GT(late[0].toDouble(), 1.9);
    EXPECT_GT(LongestPacketGap(HoleInSound()), 0.9);
    // Frames of 1024 samples (23 ms) that start 17 ms apart.
    const QStringList frames =
        ProbeLines(OverlappingSound(), {"-select_streams", "a:0", "-show_entries", "frame=pts_time,nb_samples"});
    ASSERT_GT(frames.size(), 100);
    EXPECT_EQ(frames[50].section(',', 1, 1), "1024");
    EXPECT_NEAR(frames[51].section(',', 0, 0).toDouble() - frames[50].section(',', 0, 0).toDouble(), 0.0174, 0.001);
}

TEST_F(CliTiming, OverlappingSoundIsTrimmedToItsTimes)
{
    const CliResult r = Convert(kMp4, {OverlappingSound()});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QStringList sound =
        ProbeLines(Out() + "/timing-overlap.mp4", {"-select_streams", "a:0", "-show_entries", "stream=duration"});
    ASSERT_EQ(sound.size(), 1);
    EXPECT_NEAR(sound[0].toDouble(), 3.0, 0.05);
}

TEST_F(CliTiming, SoundStaysWithItsTimeInEveryOutput)
{
    struct Row {
        const char* name;
        QString format;
        QStringList inputs;
        QStringList extra;
        QString output;
    };
    const QString late = LateSound(), hole = HoleInSound();
    const std::vector<Row> rows = {
        {"late sound to MP4", kMp4, {late}, {}, "timing-late.mp4"},
        {"a hole to MP4", kMp4, {hole}, {}, "timing-hole.mp4"},
        {"late sound to AVI", kXvid, {late}, {}, "timing-late.avi"},
        {"a hole to AVI", kXvid, {hole}, {}, "timing-hole.avi"},
        {"both joined", kMp4, {late, hole}, {"--merge"}, "Joined.mp4"},
        // Sound-only: the leading silence keeps the file's own time line.
        {"late sound to MP3", kMp3, {late}, {}, "timing-late.mp3"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QDir(Out()).removeRecursively();
        const CliResult r = Convert(row.format, row.inputs, row.extra);
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        std::vector<double> expected;
        for (const QString& in : row.inputs) {
            std::vector<double> part = Loudness(in);
            part.resize(40); // each input is 4 s long
            expected.insert(expected.end(), part.begin(), part.end());
        }
        const QString out = Out() + "/" + row.output;
        ExpectSameLoudness(expected, Loudness(out));
        EXPECT_NEAR(Probe(out).duration, 4.0 * row.inputs.size(), 0.1);
    }
}

// 60 s at 10 fps with sound, its index in front, cut at 96% of its bytes.
QString CutAt96(const QString& dir)
{
    const QString whole = qmtest::Clip("timing-60s.mp4", {"-f", "lavfi", "-i", "testsrc=size=64x48:rate=10:duration=60",
                                                          "-f", "lavfi", "-i", "sine=duration=60", "-c:v", "libx264",
                                                          "-preset", "ultrafast", "-c:a", "aac", "-b:a", "32k",
                                                          "-movflags", "+faststart"});
    const QString cut = dir + "/cut96.mp4";
    QFile::remove(cut);
    if (!QFile::copy(whole, cut))
        return {};
    QFile f(cut);
    if (!f.open(QIODevice::ReadWrite) || !f.resize(f.size() * 96 / 100))
        return {};
    return cut;
}

// An AVI whose header declares 76 frames, cut after the 38th.
QString HalfAvi(const QString& dir)
{
    const QString whole = qmtest::Clip("timing-76.avi", {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25",
                                                         "-frames:v", "76", "-c:v", "mpeg4", "-g", "10"});
    const QStringList packets = ProbeLines(whole, {"-select_streams", "v:0", "-show_entries", "packet=pos,size"});
    if (packets.size() != 76)
        return {};
    const qint64 end = packets[37].section(',', 0, 0).toLongLong() + packets[37].section(',', 1, 1).toLongLong();
    const QString cut = dir + "/half76.avi";
    QFile::remove(cut);
    if (!QFile::copy(whole, cut))
        return {};
    QFile f(cut);
    if (!f.open(QIODevice::ReadWrite) || !f.resize(end))
        return {};
    return cut;
}

// 3 s of pictures and sound whose timestamps start at 60 s.
QString StartingAt60(const QString& ext, const QStringList& codecs)
{
    return qmtest::Clip("timing-at60." + ext, QStringList{"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=3",
                                                          "-f", "lavfi", "-i", "sine=duration=3"} +
                                                  codecs + QStringList{"-output_ts_offset", "60"});
}

// 8 s of AVI at 25 fps holding a picture every 0.4 s (2.5 fps), the slots
// between them empty, as screen recorders write.
QString Sparse()
{
    return qmtest::Clip("timing-sparse.avi", {"-f", "lavfi", "-i",
                                              "testsrc=size=160x120:rate=25:duration=8,select='not(mod(n,10))'",
                                              "-fps_mode", "vfr", "-c:v", "mpeg4"});
}

TEST_F(CliTiming, AnInputIsReadToItsDeclaredEndOrFailsSayingWhatIsMissing)
{
    struct Row {
        const char* name;
        std::function<QString()> input;
        QStringList extra;
        int code;
        QString errHas;
        QString output;    // written on success
        double duration;   // seconds
        double tolerance;
    };
    const QString dir = Work();
    const std::vector<Row> rows = {
        {"60 s cut at 96%", [&] { return CutAt96(dir); }, {}, 1,
         "cut96.mp4\" ends at 00:00:57", {}, 0, 0},
        {"AVI declaring 76 frames holding 38", [&] { return HalfAvi(dir); }, {}, 1,
         "half76.avi\" ends at 00:00:01.520 of its 00:00:03.040 (1.52 s missing): the file is damaged or incomplete",
         {}, 0, 0},
        {"WebM starting at 60 s", [] { return StartingAt60("webm", {"-c:v", "libvpx", "-c:a", "libopus"}); }, {}, 0,
         {}, "timing-at60.mp4", 3.0, 0.1},
        {"MKV starting at 60 s", [] { return StartingAt60("mkv", {"-c:v", "libx264", "-preset", "ultrafast", "-c:a",
                                                                   "aac"}); },
         {}, 0, {}, "timing-at60.mp4", 3.0, 0.1},
        {"MP4 starting at 60 s", [] { return StartingAt60("mp4", {"-c:v", "libx264", "-preset", "ultrafast", "-c:a",
                                                                   "aac"}); },
         {}, 0, {}, "timing-at60.mp4", 3.0, 0.1},
        {"a 2-5 s trim of a sparse AVI", [] { return Sparse(); }, {"--start", "00:00:02", "--end", "00:00:05"}, 0,
         {}, "timing-sparse.mp4", 3.0, 0.04},
        {"a sparse AVI whole, within a frame", [] { return Sparse(); }, {}, 0, {}, "timing-sparse.mp4", 7.68, 0.05},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QDir(Out()).removeRecursively();
        const QString input = row.input();
        ASSERT_FALSE(input.isEmpty());
        const CliResult r = Convert(kMp4, {input}, row.extra);
        EXPECT_EQ(r.code, row.code) << r.err.toStdString();
        if (!row.errHas.isEmpty())
            EXPECT_TRUE(r.err.contains(row.errHas)) << r.err.toStdString();
        if (row.output.isEmpty()) {
            EXPECT_TRUE(QDir(Out()).entryList(QDir::Files | QDir::Hidden).isEmpty());
            continue;
        }
        EXPECT_NEAR(Probe(Out() + "/" + row.output).duration, row.duration, row.tolerance);
    }
}

} // namespace
