// quorrel-convert with the user's presets and preset files: constant quality
// and a target size carried by a preset, and damaged presets set aside.
#include "tests/cli/CliSupport.h"

#include <QFileInfo>

using namespace clitest;

namespace {

// Runs the converter against a data folder inside the test's own work folder and judges it by exit
// code, printed text and the files it leaves. Environment redirects the user's data folder, so
// presets that Write puts under PresetsFolder are found by name, while one stored elsewhere is
// handed over with --preset. Well-formed preset text comes from Preset, which adds the rate fields
// under test to a fixed format.
class CliPreset : public CliTest {
protected:
    // Has to stay below the folder Environment names as XDG_DATA_HOME, or the runs would look
    // elsewhere.
    QString PresetsFolder() const { return Work() + "/data/quorrel/presets"; }

    QProcessEnvironment Environment() const override
    {
        QProcessEnvironment env = CliTest::Environment();
        env.insert("XDG_DATA_HOME", Work() + "/data");
        return env;
    }
    CliResult Run(const QStringList& args, int timeoutMs = 240000) const { return RunCli(args, timeoutMs); }
    static QByteArray Preset(const QString& name, const QString& fields)
    {
        // The comma before %2 means fields must hold at least one "key":"value" pair, or the JSON
        // is malformed. Both texts go in unescaped.
        return QStringLiteral(R"({"quorrelPreset":1,"name":"%1","format":{"format_ext":".mp4","audio_format":"0",)"
                              R"("video_codec_name":"libx264","width":"320","height":"240","frame_rate":"25000",)"
                              R"("video_bitrate":"800000","audio_codec_name":"aac","sample_rate":"44100",)"
                              R"("audio_bitrate":"128000","channel":"2",%2}})")
            .arg(name, fields)
            .toUtf8();
    }
    static void Write(const QString& path, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        // A failed assertion here leaves only Write; the calling test goes on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // 30 s of busy pictures and noise, small in pixels.
    static QString Clip30()
    {
        return qmtest::Clip("cli30s_noisy.mp4",
                            {"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=25:duration=30,noise=alls=14:allf=t",
                             "-f", "lavfi", "-i", "anoisesrc=duration=30:amplitude=0.2:sample_rate=44100",
                             "-ac", "2", "-c:v", "libx264", "-crf", "12", "-preset", "ultrafast", "-c:a", "aac",
                             "-b:a", "192k"});
    }
};

TEST_F(CliPreset, TargetSizeLandsWithinThreePercent)
{
    const QString preset = Work() + "/five.json";
    Write(preset, Preset("Five", R"("rate_mode":"size","target_size":"5")"));
    const CliResult r = Run({"-o", Out(), "--preset", preset, Clip30()}, 600000);
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QString out = Out() + "/cli30s_noisy.mp4";
    // The size is in units of 1048576 bytes: 5 gives 5242880, and 3% of that is about 157286 bytes
    // either way.
    const double target = 5 * 1048576.0;
    const double size = static_cast<double>(QFileInfo(out).size());
    EXPECT_NEAR(size / target, 1.0, 0.03) << "size " << size;
    EXPECT_NEAR(Probe(out).duration, 30, 0.1);
    // Hidden entries are listed too, so any working file left beside the output fails the test.
    EXPECT_EQ(QDir(Out()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"cli30s_noisy.mp4"});
}

TEST_F(CliPreset, MyPresetsByNameAndDamagedOnesSetAside)
{
    Write(PresetsFolder() + "/Crisp.json", Preset("Crisp", R"("rate_mode":"quality","quality_level":"2")"));
    Write(PresetsFolder() + "/broken.json", "{ \"quorrelPreset\": 1, ");
    // This run is the one that meets broken.json, reports it and renames it, so the checks on both
    // come before the next run.
    CliResult r = Run({"--list"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(ProfileLines(r.out).last().endsWith("My presets"));
    EXPECT_TRUE(r.err.contains("broken.json")) << r.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(PresetsFolder() + "/broken.json.damaged"));

    // The preset is named "Crisp"; asking for "crisp" shows that case does not matter.
    r = Run({"-o", Out(), "-p", "My presets", "-f", "crisp", Clip320()});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    QFile f(Out() + "/cli320.mp4");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // x264 writes its settings as text into the stream, so the file's bytes show that level 2
    // became CRF 23.
    EXPECT_TRUE(f.readAll().contains("crf=23.0"));
}

TEST_F(CliPreset, BadPresetArgumentsExitTwo)
{
    const QString good = Work() + "/good.json";
    Write(good, Preset("Good", R"("rate_mode":"quality")"));
    Write(Work() + "/bad.json", "[]");
    const struct {
        QStringList args;
        const char* says;
    } cases[] = {
        {{"--preset", Work() + "/missing.json"}, "Cannot open"},
        {{"--preset", Work() + "/bad.json"}, "damaged"},
        {{"--preset", "/dev/zero"}, "not a regular file"},
        {{"--preset", good, "-p", "0"}, "cannot be given with -p"},
        {{"-p", "My presets"}, "no profile titled"},
    };
    for (const auto& c : cases) {
        const CliResult r = Run(QStringList{"-o", Out()} + c.args + QStringList{Clip320()});
        EXPECT_EQ(r.code, 2) << c.args.join(' ').toStdString() << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(c.says)) << r.err.toStdString();
    }
}

} // namespace
