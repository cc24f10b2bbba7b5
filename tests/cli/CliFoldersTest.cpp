// quorrel-convert over folders (-r, mirrored with --keep-folders) and over a
// job list saved by the window (--list-file), with each job's own edits.
#include "cli/ConvertCli.h"
#include "model/Job.h"
#include "model/JobList.h"
#include "model/JobListFile.h"
#include "tests/cli/CliSupport.h"

#include <QFileInfo>

using namespace clitest;

namespace {

// Runs the converter over a copied folder tree and over job lists, and compares the exit code, the
// printed lines and the files that result. Order and mirrored paths are read from the "written: "
// lines, while trims and crops are checked on the duration and the decoded picture of the outputs.
// Inputs are set up in the Work() folder and conversions go to Out().
const QStringList kPlayer{"-p", "Portable Players", "-f", "Portable Player MP4 (320*240)"};

// Keeps the order of the lines, so comparing the list also checks the order of conversion. The
// prefix "written: " is 9 characters long.
QStringList Written(const QString& out)
{
    QStringList r;
    for (const QString& line : out.split('\n'))
        if (line.startsWith("written: "))
            r << line.mid(9);
    return r;
}

class CliFolders : public CliTest {
protected:
    void Copy(const QString& from, const QString& to)
    {
        // QFile::copy creates no folders, so the target's parent has to exist first.
        QDir().mkpath(QFileInfo(to).path());
        ASSERT_TRUE(QFile::copy(from, to)) << to.toStdString();
    }
};

TEST_F(CliFolders, RecursiveConvertsATreeInNaturalOrderAndMirrorsIt)
{
    const QString in = Work() + "/in";
    // As plain text "v10" sorts before "v9"; natural order compares the numbers and puts v9 first.
    for (const char* name : {"v10.mp4", "v9.mp4", "sub/a.mp4", "sub/deeper/b.mp4"})
        Copy(Clip320(), in + "/" + name);
    // A playable clip under a .txt name: it is missing from the expected list, so playable content
    // alone does not get a file picked up.
    Copy(Clip320(), in + "/sub/skip.txt");
    CliResult r = RunCli(QStringList{"-r", "--keep-folders", "-o", Out(), in} + kPlayer);
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(Written(r.out), (QStringList{Out() + "/v9.mp4", Out() + "/v10.mp4", Out() + "/sub/a.mp4",
                                           Out() + "/sub/deeper/b.mp4"}));
    EXPECT_NEAR(Probe(Out() + "/sub/deeper/b.mp4").duration, 2.0, 0.2);

    // Without -r a folder is no input; a folder without media files is told.
    r = RunCli(QStringList{"-o", Out() + "/2", in} + kPlayer);
    // An unusable input gives 1 here, whereas a folder searched with -r that yields nothing gives
    // 2.
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains("is a folder, not a media file")) << r.err.toStdString();
    QDir().mkpath(Work() + "/nothing");
    r = RunCli(QStringList{"-r", "-o", Out() + "/3", Work() + "/nothing"} + kPlayer);
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(r.err.contains("holds no media files")) << r.err.toStdString();
}

TEST_F(CliFolders, ASavedListConvertsWithEachJobsEdits)
{
    const QString source = ClipLong(); // 10 s of 320x240
    // Times are in microseconds: 10000000 is the clip's 10 s, and the trim from 2000000 to 5000000
    // leaves 3000000.
    Job trimmed = NewJob(source, 10000000, true, 320, 240, 2, 0);
    trimmed.timeStart = 2000000;
    trimmed.timeEnd = 5000000;
    trimmed.trimmedLength = 3000000;
    trimmed.cropLeft = 160; // the right half, stretched over the frame
    trimmed.destinationTitle = "cropped";
    Job whole = NewJob(source, 10000000, true, 320, 240, 2, 0);
    whole.destinationTitle = "whole";
    const QString list = Work() + "/saved list.json";
    // Titles find the format again, wherever the positions lie.
    JobListFile::save({trimmed, whole}, false, list,
                      {{"Portable Players", "Portable Player MP4 (320*240)"},
                       {"Portable Players", "Portable Player MP4 (320*240)"}});

    const CliResult r = RunCli({"-o", Out(), "--list-file", list});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_NEAR(Probe(Out() + "/cropped.mp4").duration, 3.0, 0.15);
    EXPECT_NEAR(Probe(Out() + "/whole.mp4").duration, 10.0, 0.15);
    // The crop shows in the picture: the right half of the source, 1 s past the trim's start, its
    // shape kept between bars.
    const QByteArray ours = Picture(Out() + "/cropped.mp4", 1.0);
    // One 320x240 picture in 4:2:0 is 115200 bytes; the comparisons below need pictures of equal
    // size.
    ASSERT_EQ(ours.size(), 320 * 240 * 3 / 2);
    // One second into the output is 2 + 1 = 3 s into the source. The 160 wide crop is centred in
    // 320 by bars of (320 - 160) / 2 = 80 on each side.
    const QByteArray rightHalf = Picture(source, 3.0, "crop=160:240:160:0,pad=320:240:80:0:black");
    const QByteArray uncropped = Picture(source, 3.0);
    // Comparing with the uncropped picture as well shows that the crop took effect; 5 dB is a
    // clear gap between the two.
    EXPECT_GT(Psnr(ours, rightHalf), Psnr(ours, uncropped) + 5);
}

TEST_F(CliFolders, ListFileErrorsExitTwo)
{
    QFile junk(Work() + "/junk.json");
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("{\"version\": 1, \"jobs\": [");
    // Closing flushes the text to disk before the converter, a separate process, reads it.
    junk.close();
    QFile other(Work() + "/v9.json");
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("{\"version\": 9, \"jobs\": []}");
    other.close();
    // Covers a missing file, JSON cut off in the middle, an unknown version, a device that never
    // ends, and a list combined with options or files that belong to a run without one.
    const struct {
        QStringList args;
        const char* says;
    } cases[] = {
        {{"--list-file", Work() + "/none.json"}, "no such file"},
        {{"--list-file", Work() + "/junk.json"}, "--list-file"},
        {{"--list-file", Work() + "/v9.json"}, "another version (9)"},
        {{"--list-file", "/dev/zero"}, "--list-file"},
        {{"--list-file", Work() + "/junk.json", "--crop", "0:0:8:8"}, "give no files"},
        {{"--list-file", Work() + "/junk.json", Clip320()}, "give no files"},
    };
    for (const auto& c : cases) {
        const CliResult r = RunCli(QStringList{"-o", Out()} + c.args);
        EXPECT_EQ(r.code, 2) << c.args.join(' ').toStdString() << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(c.says)) << r.err.toStdString();
    }
    // The broken list must still be in its place after the runs that failed to read it.
    EXPECT_TRUE(QFileInfo::exists(Work() + "/junk.json")) << "a file of the user's is never moved";
}

} // namespace
