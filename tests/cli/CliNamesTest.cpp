// quorrel-convert --name: outputs named by a pattern, alike names numbered,
// bad patterns refused before anything is converted.
#include "tests/cli/CliSupport.h"

#include <QFileInfo>

using namespace clitest;

namespace {

const QStringList kPlayer{"-p", "Portable Players", "-f", "Portable Player MP4 (320*240)"};

class CliNames : public CliTest {};

TEST_F(CliNames, APatternNamesTheOutputsAndNumbersAlikeNames)
{
    // Two inputs of one name in two folders: the pattern gives both the same name.
    QStringList inputs;
    for (const char* folder : {"one", "two"}) {
        QDir().mkpath(Work() + "/" + folder);
        inputs << Work() + "/" + folder + "/clip.mp4";
        ASSERT_TRUE(QFile::copy(Clip320(), inputs.last()));
    }
    const CliResult r = RunCli(QStringList{"-o", Out(), "--name", "{name}-{format}"} + kPlayer + inputs);
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QString first = Out() + "/clip-Portable Player MP4 (320*240).mp4";
    const QString second = Out() + "/clip-Portable Player MP4 (320*240) (2).mp4";
    for (const QString& path : {first, second}) {
        SCOPED_TRACE(path.toStdString());
        const ProbeResult p = Probe(path);
        EXPECT_EQ(p.width, 320);
        EXPECT_NEAR(p.duration, 2.0, 0.2);
    }
    EXPECT_FALSE(QFileInfo::exists(Out() + "/clip.mp4"));
}

TEST_F(CliNames, ABadPatternExitsTwoAndWritesNothing)
{
    const CliResult r =
        RunCli(QStringList{"-o", Out(), "--name", "{name}-{resolution}"} + kPlayer + QStringList{Clip320()});
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(r.err.contains("Unknown field {resolution}")) << r.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(Out()));
}

} // namespace
