// The user's presets on disk and in the catalogue, and how a format's rate
// mode reaches the encoder options and the size estimate.
#include "model/Catalog.h"
#include "model/JobList.h"
#include "model/Presets.h"
#include "model/TaskBuilder.h"
#include "model/VideoQuality.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

// The quotes, backslash and non-ASCII letters in the description exercise JSON escaping. The
// quality mode at level 1 and the 128000 audio rate are inputs to the estimate test, so changing
// them shifts its expected numbers.
Format SampleFormat(const QString& title)
{
    Format f;
    f.title = title;
    f.formatExt = QStringLiteral(".mp4");
    f.isAudioFormat = 0;
    f.description = QStringLiteral("quotes \" and \\ and ünïcode");
    f.videoCodecName = QStringLiteral("libx264");
    f.videoCodecs = QStringLiteral("libx264$H.264 (x264)");
    f.width = 640;
    f.height = 360;
    f.frameRate = 25000;
    f.videoBitRate = 1000000;
    f.audioCodecName = QStringLiteral("aac");
    f.audioBitRate = 128000;
    f.sampleRate = 44100;
    f.channel = 2;
    f.rateMode = VideoRateMode::Quality;
    f.quality = 1;
    return f;
}

// Truncates an existing file, and closes it on return so that a store can read it at once. The
// folder must already exist, because opening a file for writing does not create it.
void Write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

class Presets : public ::testing::Test {
protected:
    QTemporaryDir m_dir;
    // The fixture does not create this folder; the tests save a preset before they write or link
    // files of their own in it.
    QString Folder() const { return m_dir.filePath(QStringLiteral("presets")); }
};

TEST_F(Presets, RoundTripEveryFieldAndListByName)
{
    PresetStore store(Folder());
    QString error;
    const Format a = SampleFormat(QStringLiteral("Phone/Tablet: mine"));
    ASSERT_TRUE(store.save(a, &error)) << error.toStdString();
    ASSERT_TRUE(store.save(SampleFormat(QStringLiteral("Archive")), &error));
    // The name is the user's; the file name is made safe from it.
    EXPECT_TRUE(QFileInfo::exists(Folder() + QStringLiteral("/Phone_Tablet_ mine.json")));
    const QList<Format> loaded = store.load();
    // Archive was saved second and must come first, so the order is by name and not by time of
    // saving.
    ASSERT_EQ(loaded.size(), 2);
    EXPECT_EQ(loaded[0].title, QStringLiteral("Archive"));
    const Format& b = loaded[1];
    EXPECT_EQ(b.title, a.title);
    EXPECT_EQ(b.description, a.description);
    EXPECT_EQ(b.videoCodecName, a.videoCodecName);
    EXPECT_EQ(b.rateMode, a.rateMode);
    EXPECT_EQ(b.quality, a.quality);
    EXPECT_EQ(b.audioBitRate, a.audioBitRate);
    // Comparing the JSON also covers the fields not checked one by one above, such as the codec
    // list and the sample rate.
    EXPECT_EQ(PresetToJson(b), PresetToJson(a));
}

TEST_F(Presets, SafeFileNames)
{
    // Only a leading dot is replaced, along with every slash and control character, so
    // "../../etc/passwd" turns into "_._.._etc_passwd", a single name with no folder in it. A
    // blank name becomes "preset"; accented letters, spaces and parentheses stay.
    const struct {
        const char* name;
        const char* file;
    } cases[] = {{"../../etc/passwd", "_._.._etc_passwd"}, {".hidden", "_hidden"}, {"a\tb\nc", "a_b_c"},
                 {"   ", "preset"}, {"Größe 1080p (fast)", "Größe 1080p (fast)"}};
    for (const auto& c : cases)
        EXPECT_EQ(SafePresetFileName(QString::fromUtf8(c.name)), QString::fromUtf8(c.file)) << c.name;
}

TEST_F(Presets, RenameDeleteImportExport)
{
    PresetStore store(Folder());
    QString error;
    ASSERT_TRUE(store.save(SampleFormat(QStringLiteral("One")), &error));
    ASSERT_TRUE(store.save(SampleFormat(QStringLiteral("Two")), &error));
    // The refused rename must leave both presets as they were, since the next step renames "One"
    // again.
    EXPECT_FALSE(store.rename(QStringLiteral("One"), QStringLiteral("Two"), &error)) << "a taken name";
    ASSERT_TRUE(store.rename(QStringLiteral("One"), QStringLiteral("First"), &error)) << error.toStdString();
    const QString exported = m_dir.filePath(QStringLiteral("elsewhere.json"));
    ASSERT_TRUE(store.exportTo(QStringLiteral("First"), exported, &error)) << error.toStdString();
    ASSERT_TRUE(store.remove(QStringLiteral("First"), &error));
    QString name;
    // The preset's name comes from inside the file, not from the file name, so elsewhere.json
    // comes back as "First".
    ASSERT_TRUE(store.importFrom(exported, &name, &error)) << error.toStdString();
    EXPECT_EQ(name, QStringLiteral("First"));
    ASSERT_TRUE(store.importFrom(exported, &name, &error));
    EXPECT_EQ(name, QStringLiteral("First (2)")) << "an import never replaces a preset";
    QStringList titles;
    for (const Format& f : store.load())
        titles << f.title;
    EXPECT_EQ(titles, (QStringList{"First", "First (2)", "Two"}));
}

TEST_F(Presets, DamagedFilesAreSetAsideAndTheRestLoad)
{
    PresetStore store(Folder());
    QString error;
    // Saving first makes the folder that the writes below need, and gives the load one preset that
    // has to survive among the damaged files.
    ASSERT_TRUE(store.save(SampleFormat(QStringLiteral("Good")), &error));
    // One file for each way to fail: no JSON, a root that is not an object, no format, a wrong
    // type for the extension, an unsupported number under quorrelPreset, text in a number field,
    // and a size just over the limit.
    const QByteArray bad[] = {"{ not json", "[1,2]", R"({"quorrelPreset":1,"name":"x"})",
                              R"({"quorrelPreset":1,"name":"x","format":{"format_ext":7}})",
                              R"({"quorrelPreset":99,"name":"x","format":{"format_ext":".mp4"}})",
                              R"({"quorrelPreset":1,"name":"x","format":{"format_ext":".mp4","width":"wide"}})",
                              QByteArray(kMaxPresetFileSize + 10, ' ')};
    // n ends up as the number of bad files and is used again for the checks below, so adding an
    // entry to bad needs no other change.
    int n = 0;
    for (const QByteArray& b : bad)
        Write(Folder() + QStringLiteral("/bad%1.json").arg(n++), b);
    // An earlier set-aside copy is kept; the next takes the next free name.
    Write(Folder() + QStringLiteral("/bad0.json.damaged"), "older");
    QStringList problems;
    const QList<Format> loaded = store.load(&problems);
    ASSERT_EQ(loaded.size(), 1);
    EXPECT_EQ(loaded[0].title, QStringLiteral("Good"));
    // Each bad file adds exactly one problem; the older copy that was already set aside adds none.
    EXPECT_EQ(problems.size(), n);
    EXPECT_TRUE(problems.filter(QStringLiteral("'wide' is not a valid integer value (width)")).size() == 1)
        << problems.join(u'\n').toStdString();
    for (int i = 0; i < n; ++i)
        EXPECT_FALSE(QFileInfo::exists(Folder() + QStringLiteral("/bad%1.json").arg(i))) << i;
    // The number goes before the ending, so the name still ends in ".damaged" and not in ".json".
    EXPECT_TRUE(QFileInfo::exists(Folder() + QStringLiteral("/bad0.json.2.damaged")));
    EXPECT_TRUE(QFileInfo::exists(Folder() + QStringLiteral("/bad1.json.damaged")));
    QFile older(Folder() + QStringLiteral("/bad0.json.damaged"));
    ASSERT_TRUE(older.open(QIODevice::ReadOnly));
    // Proves that the earlier copy was not overwritten by the new one.
    EXPECT_EQ(older.readAll(), "older");
    EXPECT_EQ(store.load().size(), 1) << "set-aside files are not read again";
}

TEST_F(Presets, OnlyRegularFilesAreRead)
{
    Format f;
    QString error;
    // /dev/zero never ends, so the kind of file has to be checked before its content is read.
    EXPECT_FALSE(ReadPresetFile(QStringLiteral("/dev/zero"), &f, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("not a regular file"))) << error.toStdString();
    const QString fifo = m_dir.filePath(QStringLiteral("pipe.json"));
    // The pipe has no writer, so a plain blocking open for reading would hang the test here
    // instead of failing it.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_FALSE(ReadPresetFile(fifo, &f, &error)) << "a pipe never blocks the reading";
    // A link in the presets folder is neither read nor renamed.
    PresetStore store(Folder());
    ASSERT_TRUE(store.save(SampleFormat(QStringLiteral("Real")), &error));
    // The link points to a valid preset; if links were followed, the load below would return two
    // presets instead of one.
    ASSERT_TRUE(QFile::link(Folder() + QStringLiteral("/Real.json"), Folder() + QStringLiteral("/link.json")));
    QStringList problems;
    EXPECT_EQ(store.load(&problems).size(), 1);
    // Still being a link under its own name shows that it was not set aside as damaged either.
    EXPECT_TRUE(QFileInfo(Folder() + QStringLiteral("/link.json")).isSymLink());
}

TEST_F(Presets, MyPresetsProfileFollowsTheStoreAndKeepsJobsOnTheirPreset)
{
    Catalog catalog;
    // The catalogue is built by hand with "All Profiles" as profile 0, so the presets profile is
    // expected after it, at 1.
    catalog.profiles().append(AllProfilesEntry());
    catalog.profiles().last().formats.append(SampleFormat(QStringLiteral("Catalogue format")));
    PresetStore store(Folder());
    EXPECT_TRUE(RefreshPresetsProfile(catalog, store).isEmpty());
    EXPECT_EQ(PresetsProfileIndex(catalog), -1) << "no profile without presets";
    QString error;
    ASSERT_TRUE(store.save(SampleFormat(QStringLiteral("B")), &error));
    ASSERT_TRUE(store.save(SampleFormat(QStringLiteral("C")), &error));
    RefreshPresetsProfile(catalog, store);
    const int at = PresetsProfileIndex(catalog);
    ASSERT_EQ(at, 1);
    EXPECT_EQ(catalog.profileAt(at).title, QString::fromLatin1(kPresetsProfileTitle));
    QList<Job> jobs(2);
    jobs[0].profileInd = at;
    jobs[0].formatInd = 1; // "C"
    jobs[1].profileInd = at;
    jobs[1].formatInd = 0; // "B"
    ASSERT_TRUE(store.save(SampleFormat(QStringLiteral("A")), &error));
    // With A added and C renamed, the sorted presets go from B, C to A, B, D. The first job's
    // format must move from 1 to 2 and the second job's from 0 to 1, though neither job was
    // edited.
    ASSERT_TRUE(store.rename(QStringLiteral("C"), QStringLiteral("D"), &error));
    // The old and new names let a job on "C" follow the rename; by title alone its preset would
    // look deleted.
    RefreshPresetsProfile(catalog, store, &jobs, QStringLiteral("C"), QStringLiteral("D"));
    EXPECT_EQ(catalog.formatOf(at, jobs[0].formatInd).title, QStringLiteral("D"));
    EXPECT_EQ(catalog.formatOf(at, jobs[1].formatInd).title, QStringLiteral("B"));
    // B's job loses its preset and falls back to profile 0, while the presets profile stays
    // because A and D remain.
    ASSERT_TRUE(store.remove(QStringLiteral("B"), &error));
    RefreshPresetsProfile(catalog, store, &jobs);
    EXPECT_EQ(jobs[1].profileInd, 0) << "a job whose preset is gone takes the first format";
    EXPECT_EQ(catalog.profileAt(at).formats.size(), 2);
}

TEST(VideoRateModes, ReachTheEncoderOptions)
{
    Job job;
    job.source = QStringLiteral("/v/a.mp4");
    job.sourceWidth = 640;
    job.sourceHeight = 360;
    job.trimmedLength = 30'000'000;
    // An empty text means that the attribute is absent. In the expected values -1 means unset: in
    // bit rate mode there is no quality, and in quality mode no bit rate unless the codec keeps a
    // cap.
    const struct {
        const char* name;
        const char* codec;
        const char* mode;
        const char* level;
        const char* size;
        int rateMode;
        double quality;
        int bitrate;
    } cases[] = {
        {"stored_format_keeps_its_rate", "libx264", "", "", "", OutputOptions::RateBitrate, -1, 1000000},
        {"x264_good_is_crf_23", "libx264", "quality", "2", "", OutputOptions::RateQuality, 23, -1},
        {"x264_missing_level_is_good", "libx264", "quality", "", "", OutputOptions::RateQuality, 23, -1},
        {"x265_visually_lossless", "libx265", "quality", "0", "", OutputOptions::RateQuality, 18, -1},
        {"vp8_keeps_a_cap", "libvpx", "quality", "4", "", OutputOptions::RateQuality, 42, 4000000},
        {"vp9_unconstrained", "libvpx-vp9", "quality", "2", "", OutputOptions::RateQuality, 32, -1},
        {"xvid_qscale", "libxvid", "quality", "1", "", OutputOptions::RateQuality, 3, -1},
        {"theora_small", "libtheora", "quality", "4", "", OutputOptions::RateQuality, 2, -1},
        {"no_scale_keeps_rate", "wmv3", "quality", "2", "", OutputOptions::RateBitrate, -1, 1000000},
        // (5 MiB * 8 * 0.994) / 30 s - 128 kbps of sound
        {"size_5mb_two_passes", "libx264", "size", "", "5", OutputOptions::RateTwoPass, -1, 1261712},
    };
    for (const auto& c : cases) {
        Format f = SampleFormat(QStringLiteral("t"));
        f.videoCodecName = QString::fromLatin1(c.codec);
        f.rateMode = RateModeFromText(QString::fromLatin1(c.mode));
        // A missing level stays unset here, so it is BuildJobOptions that has to fall back to the
        // same value as level 2.
        f.quality = *c.level ? FormatNumber(QString::fromLatin1(c.level).toInt()) : std::nullopt;
        f.targetSize = *c.size ? std::optional<double>(QString::fromLatin1(c.size).toDouble()) : std::nullopt;
        // For the 5 MB case, 5242880 bytes * 8 * 0.994 / 30 s is about 1389712 bit/s; less 128000
        // for the sound that leaves 1261712, with the fraction cut off. A codec without a quality
        // scale, as wmv3 here, keeps the format's 1000000.
        const OutputOptions o = BuildJobOptions(job, f).output;
        EXPECT_EQ(o.videoRateMode, c.rateMode) << c.name;
        EXPECT_EQ(o.videoQuality, c.quality) << c.name;
        EXPECT_EQ(o.videoBitrate, c.bitrate) << c.name;
    }
    Format tooSmall = SampleFormat(QStringLiteral("t"));
    tooSmall.rateMode = VideoRateMode::Size;
    // Over 30 s this target allows about 83 kbit/s in all, less than the 128 kbit/s of the sound,
    // so no rate is left for the picture.
    tooSmall.targetSize = 0.3;
    EXPECT_THROW(BuildJobOptions(job, tooSmall), QmError) << "the sound alone fills 0.3 MB";
    job.trimmedLength = -1;
    // The target is now ample, so only the unknown length of -1 can cause the failure.
    tooSmall.targetSize = 50.0;
    EXPECT_THROW(BuildJobOptions(job, tooSmall), QmError) << "no length, no bit rate";
}

TEST(VideoRateModes, EstimateSaysAboutForQualityOnly)
{
    Catalog catalog;
    Profile p;
    // All three start as quality formats; the lines below turn the second into a bit rate format
    // and the third into a size format. The jobs use the same order.
    p.formats = {SampleFormat(QStringLiteral("q")), SampleFormat(QStringLiteral("b")), SampleFormat(QStringLiteral("s"))};
    p.formats[1].rateMode = VideoRateMode::Bitrate;
    p.formats[2].rateMode = VideoRateMode::Size;
    p.formats[2].targetSize = 20.0;
    catalog.profiles() = {p};
    JobList jobs;
    for (int i = 0; i < 3; ++i) {
        Job job;
        job.trimmedLength = 60'000'000;
        job.formatInd = i;
        jobs.add(job);
    }
    jobs.updateEstimates(catalog);
    // The C locale fixes the decimal point, so the expected texts do not depend on the machine's
    // language.
    const QLocale c = QLocale::c();
    // 0.2853 bits per pixel at "high" on 640x360 at 25 fps, and 128 kbps of sound, for a minute.
    const double quality = (0.2853 * 640 * 360 * 25 * 60 / 8 + 128000.0 / 8 * 60) / 1000 / 1024;
    // The picture takes 12324960 bytes and the sound 960000, together an estimate of about 12.97.
    EXPECT_NEAR(jobs.at(0).estimatedSize, quality, 1e-6);
    EXPECT_EQ(EstimatedSizeText(jobs.at(0), c), QStringLiteral("about ") + FormatEstimatedSize(quality, c));
    // 1128 kbit/s is 141 kB/s, or 8460 kB for the minute; divided by 1024 that is 8.26. A fixed
    // rate is stated without "about".
    EXPECT_EQ(EstimatedSizeText(jobs.at(1), c), QStringLiteral("8.26 MB"));
    EXPECT_FALSE(EstimatedSizeText(jobs.at(2), c).startsWith(QStringLiteral("about")));
    // An estimate counts units of 1000 * 1024 bytes, so multiplying by 1024000 gives bytes again.
    // The target must come back to within one byte.
    EXPECT_NEAR(jobs.at(2).estimatedSize * 1024000, 20 * kBytesPerMegabyte, 1);
}

TEST(VideoRateModes, NewAttributesReadFromACatalogueLineOlderReadersSkip)
{
    // Width, height and frame rate are left out, so the line also shows that a format parses
    // without them.
    const QString line = QStringLiteral(
        R"(<format format_ext=".mp4" audio_format="0" icon="phone" id="smartphone" name="Phone" )"
        R"(video_codec_name="libx264" video_bitrate="1200000" audio_codec_name="aac" channel="2" )"
        R"(extra_param="" rate_mode="quality" quality_level="1" target_size="70" />)");
    const Format f = ParseFormat(line);
    EXPECT_EQ(f.title, QStringLiteral("Phone"));
    EXPECT_EQ(f.videoCodecName, QStringLiteral("libx264"));
    EXPECT_EQ(f.channel, 2);
    // Qt treats a null and an empty string as equal, so this accepts either for the empty
    // attribute.
    EXPECT_EQ(f.extraParam, QString());
    EXPECT_EQ(RateModeOf(f), VideoRateMode::Quality);
    EXPECT_EQ(QualityLevelOf(f), 1);
    // The target size is read even though the mode is quality, so a value that the mode does not
    // use is kept.
    EXPECT_EQ(TargetSizeOf(f), 70);
}

} // namespace
