// The job list kept on disk: every field comes back as it was written, and a
// file that cannot be trusted (cut short, not ours, another version) never
// stops the program nor gets overwritten.

#include "engine/FileNames.h"
#include "model/JobListFile.h"
#include "model/Workspace.h"
#include "platform/SafeFiles.h"
#include "tests/model/SameJob.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QTemporaryDir>

#include <cstdio>

namespace {

class JobListFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        Path = Dir.filePath(QStringLiteral("data/joblist.json"));
        // A catalogue of one profile with two formats; the current choice is the second.
        Format small, large;
        small.FormatExt = QStringLiteral(".mp4");
        small.VideoBitRate = 512000;
        large.FormatExt = QStringLiteral(".mkv");
        large.VideoBitRate = 2048000;
        large.AudioBitRate = 128000;
        Model.catalog.profiles() = {Profile{QStringLiteral("P"), QStringLiteral("p"), QString(), {small, large}}};
        Model.catalog.choices().CurrentProfile = 0;
        Model.catalog.choices().CurrentFormat = 1;
    }

    // A file that exists, for jobs that must survive the restore.
    QString Source(const QByteArray& name)
    {
        const QString path = FileNameFromBytes(QFile::encodeName(Dir.path()) + '/' + name);
        FILE* file = std::fopen(FileNameBytes(path).constData(), "wb");
        EXPECT_NE(file, nullptr) << name.constData();
        if (file)
            std::fclose(file);
        return path;
    }

    void WriteFile(const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(Path).absolutePath());
        QFile f(Path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    bool LogHas(const QString& part) const
    {
        for (const QString& line : Model.events.lines())
            if (line.contains(part))
                return true;
        return false;
    }

    QTemporaryDir Dir;
    QString Path;
    Workspace Model;
};

TEST_F(JobListFileTest, EveryFieldOfOddJobsComesBack)
{
    const QString raw = FileNameFromBytes(QByteArray("/media/old/f\xE9te \xFF.avi"));
    ASSERT_TRUE(HasRawFileNameBytes(raw));

    Job plain = NewJob(QStringLiteral("/v/clip.mp4"), 5000000, true, 640, 480, 0, 1);

    // Not UTF-8 in the source and output names; trimmed; cropped; adjusted.
    Job odd = NewJob(raw, 7340032, true, 1918, 1078, 0, 0);
    odd.DestinationTitle = FileNameFromBytes(QByteArray("sortie \xE9t\xE9"));
    odd.TimeStart = 1500001;
    odd.TimeEnd = 6000003;
    odd.TrimmedLength = odd.TimeEnd - odd.TimeStart;
    odd.CropLeft = 2;
    odd.CropTop = 1;
    odd.CropRight = 13;
    odd.CropBottom = 7;
    odd.AspectRatio = AspectChoice::Ratio16x9;
    odd.Brightness = -100;
    odd.Saturation = 57;
    odd.Contrast = -1;
    odd.EstimatedSize = 12.345678901234;
    odd.Status = JobStatus::Failed;
    odd.FailureText = QStringLiteral("a failure of an earlier run");
    odd.SourcePixelFormat = QStringLiteral("yuv422p10le");
    odd.SourceSampleAspect = {64, 45};
    odd.SoundTrack = 2;
    odd.AllSoundTracks = true;
    odd.KeepSubtitles = false;
    odd.KeepChapters = false;
    odd.KeepTags = false;
    odd.BurnSubtitle = 1;

    // A length that is only a guess, and a stream without pictures or sound.
    Job guessed = NewJob(QStringLiteral("/v/stream.ts"), 86399999999LL, true, 320, 240, 0, 0, true);
    Job unknown = NewJob(QStringLiteral("/v/song.mp3"), -1, false, 0, 0, 0, 1, true);
    unknown.HasAudio = false;
    unknown.SourceTitleExt = QStringLiteral("name with \"quotes\" and \\ and \n");

    const QList<Job> cases = {plain, odd, guessed, unknown};
    for (bool merge : {false, true}) {
        SCOPED_TRACE(merge);
        JobList written;
        for (const Job& j : cases)
            written.add(j);
        written.setMergeToOneFile(merge);
        ASSERT_NO_THROW(JobListFile::save(written, Path));

        JobList read;
        read.setMergeToOneFile(!merge);
        const JobListFile::LoadResult r = JobListFile::load(Path, read);
        ASSERT_EQ(r.status, JobListFile::Status::Loaded) << r.problem.toStdString();
        EXPECT_EQ(read.mergeToOneFile(), merge);
        ASSERT_EQ(read.count(), cases.size());
        for (int i = 0; i < cases.size(); ++i) {
            SCOPED_TRACE(i);
            ExpectSameJob(read.at(i), cases[i]);
        }
    }

    // The file is JSON any reader takes: the raw name is carried as bytes.
    QFile f(Path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll());
    ASSERT_TRUE(doc.isObject());
    EXPECT_EQ(doc.object().value(QStringLiteral("version")).toInt(), JobListFile::Version);
}

// Lists written before the sample aspect was kept, or holding an unknown one,
// read their sources as square pixels.
TEST_F(JobListFileTest, AMissingOrUnknownSampleAspectReadsAsSquare)
{
    WriteFile(QByteArray(R"({"version": 1, "jobs": [{"source": "/v/old.mpg", "sourceWidth": 720},)"
                         R"({"source": "/v/unknown.mpg", "sampleAspect": [0, 1]},)"
                         R"({"source": "/v/dvd.mpg", "sampleAspect": [16, 15]}]})"));
    JobList read;
    const JobListFile::LoadResult r = JobListFile::load(Path, read);
    ASSERT_EQ(r.status, JobListFile::Status::Loaded) << r.problem.toStdString();
    ASSERT_EQ(read.count(), 3);
    EXPECT_EQ(read.at(0).SourceSampleAspect, (SampleAspect{1, 1}));
    EXPECT_EQ(read.at(1).SourceSampleAspect, (SampleAspect{1, 1}));
    EXPECT_EQ(read.at(2).SourceSampleAspect, (SampleAspect{16, 15}));
}

// The aspect choice is saved as its number 0..3; a number of no choice reads
// as keeping the picture's own shape, and each choice is written back as read.
TEST_F(JobListFileTest, AspectChoicesKeepTheirSavedNumbers)
{
    const struct {
        int saved;
        AspectChoice read;
    } rows[] = {{0, AspectChoice::Original},  {1, AspectChoice::FullScreen}, {2, AspectChoice::Ratio4x3},
                {3, AspectChoice::Ratio16x9}, {7, AspectChoice::Original},   {-1, AspectChoice::Original}};
    QByteArray json = R"({"version": 1, "jobs": [)";
    for (const auto& r : rows)
        json += QByteArray(R"({"source": "/v/a.mpg", "aspectRatio": )") + QByteArray::number(r.saved) + "},";
    json.chop(1);
    WriteFile(json + "]}");
    JobList read;
    ASSERT_EQ(JobListFile::load(Path, read).status, JobListFile::Status::Loaded);
    ASSERT_EQ(read.count(), int(std::size(rows)));
    for (int i = 0; i < read.count(); ++i)
        EXPECT_EQ(read.at(i).AspectRatio, rows[i].read) << rows[i].saved;

    ASSERT_NO_THROW(JobListFile::save(read, Path));
    QFile f(Path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QJsonArray jobs = QJsonDocument::fromJson(f.readAll()).object().value(QStringLiteral("jobs")).toArray();
    ASSERT_EQ(jobs.size(), int(std::size(rows)));
    for (int i = 0; i < jobs.size(); ++i)
        EXPECT_EQ(jobs.at(i).toObject().value(QStringLiteral("aspectRatio")).toInt(),
                  AspectChoiceNumber(rows[i].read));
}

// Lists written before the sound choice was kept read as the default track
// with everything else going along; a choice set through the list comes back.
TEST_F(JobListFileTest, TheSoundChoiceIsKeptAndOlderListsReadTheDefault)
{
    WriteFile(QByteArray(R"({"version": 1, "jobs": [{"source": "/v/old.mkv"},)"
                         R"({"source": "/v/odd.mkv", "soundTrack": -7}]})"));
    JobList read;
    ASSERT_EQ(JobListFile::load(Path, read).status, JobListFile::Status::Loaded);
    ASSERT_EQ(read.count(), 2);
    for (int i = 0; i < 2; ++i) {
        const Job& j = read.at(i);
        EXPECT_EQ(j.SoundTrack, -1);
        EXPECT_FALSE(j.AllSoundTracks);
        EXPECT_TRUE(j.KeepSubtitles && j.KeepChapters && j.KeepTags);
        EXPECT_EQ(j.BurnSubtitle, -1);
    }

    read.setSoundChoice(0, 1, false);
    read.setSoundChoice(1, -1, true);
    ASSERT_NO_THROW(JobListFile::save(read, Path));
    JobList again;
    ASSERT_EQ(JobListFile::load(Path, again).status, JobListFile::Status::Loaded);
    EXPECT_EQ(again.at(0).SoundTrack, 1);
    EXPECT_FALSE(again.at(0).AllSoundTracks);
    EXPECT_EQ(again.at(1).SoundTrack, -1);
    EXPECT_TRUE(again.at(1).AllSoundTracks);
}

TEST_F(JobListFileTest, AFileThatCannotBeReadIsKeptAsideAndTheListStartsEmpty)
{
    JobList full;
    full.add(NewJob(Source("a.mp4"), 5000000, true, 320, 240, 0, 0));
    full.add(NewJob(Source("b.mp4"), 5000000, true, 320, 240, 0, 0));
    JobListFile::save(full, Path);
    QFile saved(Path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray whole = saved.readAll();
    saved.close();

    const struct {
        const char* what;
        QByteArray bytes;
        const char* suffix;
        const char* logged;
    } cases[] = {
        {"cut short while written", whole.left(whole.size() / 2), ".damaged", "is damaged"},
        {"empty", QByteArray(), ".damaged", "is damaged"},
        {"not JSON", QByteArray("\x00\x01garbage", 9), ".damaged", "is damaged"},
        {"a list, not an object", QByteArray("[1, 2]"), ".damaged", "is damaged"},
        {"no version", QByteArray(R"({"jobs": []})"), ".damaged", "is damaged"},
        {"a member of another type", QByteArray(R"({"version": 1, "jobs": [{"source": "/x", "timeStart": "soon"}]})"),
         ".damaged", "is damaged"},
        {"a job without its source", QByteArray(R"({"version": 1, "jobs": [{"timeStart": 0}]})"), ".damaged",
         "is damaged"},
        {"bytes that are not base64", QByteArray(R"({"version": 1, "jobs": [{"source": {"bytes": "%%"}}]})"),
         ".damaged", "is damaged"},
        {"a sample aspect that is not two numbers",
         QByteArray(R"({"version": 1, "jobs": [{"source": "/x", "sampleAspect": [64]}]})"), ".damaged", "is damaged"},
        {"a later version", QByteArray(R"({"version": 2, "jobs": [], "new": true})"), ".version-2",
         "of another version (2)"},
    };
    // Each kept copy takes the next free name: an earlier one is never replaced.
    QMap<QString, int> keptOfKind;
    QList<QPair<QString, QByteArray>> keptCopies;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(c.bytes);
        Workspace model;
        model.catalog.profiles() = Model.catalog.profiles();
        RestoreJobList(model, Path);
        EXPECT_TRUE(model.jobs.isEmpty());
        EXPECT_FALSE(QFile::exists(Path));
        const int n = ++keptOfKind[QString::fromLatin1(c.suffix)];
        const QString aside = Path + QString::fromLatin1(c.suffix) + (n == 1 ? QString() : QStringLiteral(".%1").arg(n));
        keptCopies.append({aside, c.bytes});
        QFile kept(aside);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), c.bytes);
        ASSERT_EQ(model.events.lines().size(), 1);
        EXPECT_TRUE(model.events.lines()[0].contains(QString::fromLatin1(c.logged)))
            << model.events.lines()[0].toStdString();
        EXPECT_TRUE(model.events.lines()[0].contains(aside)) << model.events.lines()[0].toStdString();
    }
    for (const auto& [aside, bytes] : keptCopies) {
        QFile kept(aside);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly)) << aside.toStdString();
        EXPECT_EQ(kept.readAll(), bytes) << aside.toStdString();
    }
}

TEST_F(JobListFileTest, GoneSourcesAreDroppedAndLostFormatsTakeTheCurrentOne)
{
    JobList written;
    Job kept = NewJob(Source("kept.mp4"), 80000000, true, 320, 240, 0, 0);
    kept.EstimatedSize = 4.5;
    written.add(kept);
    written.add(NewJob(Dir.filePath(QStringLiteral("gone.mp4")), 5000000, true, 320, 240, 0, 0));
    Job lostFormat = NewJob(Source("lost.mkv"), 80000000, true, 320, 240, 0, 7);
    lostFormat.CropLeft = 8;
    written.add(lostFormat);
    written.add(NewJob(Source("lostProfile.mkv"), 80000000, true, 320, 240, 4, 0));
    JobListFile::save(written, Path);

    RestoreJobList(Model, Path);
    ASSERT_EQ(Model.jobs.count(), 3);
    EXPECT_EQ(Model.jobs.at(0).SourceTitleExt, QStringLiteral("kept.mp4"));
    EXPECT_EQ(Model.jobs.at(0).FormatInd, 0);
    EXPECT_DOUBLE_EQ(Model.jobs.at(0).EstimatedSize, 4.5);
    for (int i : {1, 2}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Model.jobs.at(i).ProfileInd, 0);
        EXPECT_EQ(Model.jobs.at(i).FormatInd, 1);
        // The estimate follows the format now used: 80 s at 2048k + 128k.
        EXPECT_DOUBLE_EQ(Model.jobs.at(i).EstimatedSize, (2048000.0 + 128000.0) / 1000 / 8 * 80 / 1024);
    }
    EXPECT_EQ(Model.jobs.at(1).CropLeft, 8);
    EXPECT_TRUE(LogHas(QStringLiteral("Job dropped from the list: ") + Dir.filePath(QStringLiteral("gone.mp4")) +
                       QStringLiteral(" no longer exists")));
    EXPECT_TRUE(LogHas(QStringLiteral("lost.mkv: its profile 0, format 7 no longer exists")));
    EXPECT_TRUE(LogHas(QStringLiteral("Job list restored: 3 jobs")));
    // Nothing was a failure: the file stays where it is.
    EXPECT_TRUE(QFile::exists(Path));
}

TEST_F(JobListFileTest, TheKeeperWritesABurstOnceAndTellsAFailureOnce)
{
    {
        JobListKeeper keeper(Model, Path);
        for (int i = 0; i < 5; ++i)
            Model.jobs.add(NewJob(QStringLiteral("/v/%1.mp4").arg(i), 1000000, true, 320, 240, 0, 0));
        Model.jobs.rename(2, QStringLiteral("two"));
        Model.jobs.setMergeToOneFile(true);
        // Nothing is written inside the burst; once the loop turns, all of it is.
        EXPECT_TRUE(keeper.pending());
        EXPECT_FALSE(QFile::exists(Path));
        QCoreApplication::processEvents();
        keeper.waitForWrites();
        EXPECT_FALSE(keeper.pending());
        JobList read;
        ASSERT_EQ(JobListFile::load(Path, read).status, JobListFile::Status::Loaded);
        EXPECT_EQ(read.count(), 5);
        EXPECT_EQ(read.at(2).DestinationTitle, QStringLiteral("two"));
        EXPECT_TRUE(read.mergeToOneFile());

        // A change left waiting when the keeper goes is still written.
        Model.jobs.remove(0);
    }
    JobList read;
    ASSERT_EQ(JobListFile::load(Path, read).status, JobListFile::Status::Loaded);
    EXPECT_EQ(read.count(), 4);

    // A folder that cannot be made (a file stands in its place).
    const QString blocked = Dir.filePath(QStringLiteral("file"));
    WriteFile({});
    QFile::copy(Path, blocked);
    JobListKeeper keeper(Model, blocked + QStringLiteral("/joblist.json"));
    const qsizetype before = Model.events.lines().size();
    EXPECT_FALSE(keeper.saveNow());
    Model.jobs.remove(0);
    QCoreApplication::processEvents();
    EXPECT_FALSE(keeper.saveNow());
    ASSERT_EQ(Model.events.lines().size(), before + 1);
    EXPECT_TRUE(Model.events.lines().last().contains(QStringLiteral("The job list could not be saved")));
}

// Held while rows arrive: nothing is written until it lets go, then all of it
// once; a keeper going away while held still writes what waits.
TEST_F(JobListFileTest, AHeldKeeperWritesWhenLetGo)
{
    {
        JobListKeeper keeper(Model, Path);
        keeper.hold(true);
        Model.jobs.add(NewJob(QStringLiteral("/v/a.mp4"), 1000000, true, 320, 240, 0, 0));
        QCoreApplication::processEvents();
        EXPECT_TRUE(keeper.pending());
        EXPECT_FALSE(QFile::exists(Path));
        Model.jobs.add(NewJob(QStringLiteral("/v/b.mp4"), 1000000, true, 320, 240, 0, 0));
        keeper.hold(false);
        QCoreApplication::processEvents();
        keeper.waitForWrites();
        EXPECT_FALSE(keeper.pending());
        JobList read;
        ASSERT_EQ(JobListFile::load(Path, read).status, JobListFile::Status::Loaded);
        EXPECT_EQ(read.count(), 2);

        keeper.hold(true);
        Model.jobs.remove(0);
    }
    JobList read;
    ASSERT_EQ(JobListFile::load(Path, read).status, JobListFile::Status::Loaded);
    EXPECT_EQ(read.count(), 1);
}

} // namespace

TEST_F(JobListFileTest, AJobKeepsItsFormatByTitleWhenTheCataloguesPositionsMoved)
{
    const auto format = [](const char* title, const char* ext) {
        Format f;
        f.Title = QString::fromLatin1(title);
        f.FormatExt = QString::fromLatin1(ext);
        f.VideoBitRate = 512000;
        return f;
    };
    const Format h265 = format("Smartphone MP4 H.265 (1080p)", ".mp4"), gp3 = format("Basic Phone 3GP H.263", ".3gp");
    const Format h264 = format("Smartphone MP4 H.264 (480p)", ".mp4");
    // Saved against one catalogue...
    Workspace before;
    before.catalog.profiles() = {Profile{QStringLiteral("Phones"), QStringLiteral("p"), QString(), {h264, h265, gp3}}};
    JobList written;
    written.add(NewJob(Source("moved.mp4"), 5000000, true, 320, 240, 0, 1));
    written.add(NewJob(Source("gone.mp4"), 5000000, true, 320, 240, 0, 0));
    written.add(NewJob(Source("inplace.mp4"), 5000000, true, 320, 240, 0, 2));
    JobListFile::save(written, Path, JobFormatTitles(written.jobs(), before.catalog));

    // ...and read against one where "H.265" moved and "H.264" went away.
    Format damaged;
    damaged.Unusable = true;
    Model.catalog.profiles() = {Profile{QStringLiteral("Phones"), QStringLiteral("p"), QString(), {gp3, damaged, gp3, h265}}};
    RestoreJobList(Model, Path);
    ASSERT_EQ(Model.jobs.count(), 3);
    const struct {
        const char* name;
        int format;
        const char* logged;
    } cases[] = {
        {"moved.mp4", 3, "moved.mp4: its format \"Smartphone MP4 H.265 (1080p)\" moved from profile 0, format 1 to profile 0, format 3"},
        {"gone.mp4", 0, "gone.mp4: its format \"Smartphone MP4 H.264 (480p)\" is no longer in the catalogue"},
        {"inplace.mp4", 2, nullptr},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(Model.jobs.at(i).SourceTitleExt, QString::fromLatin1(cases[i].name));
        EXPECT_EQ(Model.jobs.at(i).FormatInd, cases[i].format);
        if (cases[i].logged)
            EXPECT_TRUE(LogHas(QString::fromLatin1(cases[i].logged))) << Model.events.lines().join('\n').toStdString();
        else
            EXPECT_FALSE(LogHas(QString::fromLatin1(cases[i].name) + QLatin1Char(':'))) << Model.events.lines().join('\n').toStdString();
    }

    // A list of an older version names positions only: they are taken as they are,
    // and a position that now holds a damaged line gives way to the current choice.
    JobList older;
    older.add(NewJob(Source("old.mp4"), 5000000, true, 320, 240, 0, 2));
    older.add(NewJob(Source("damaged.mp4"), 5000000, true, 320, 240, 0, 1));
    JobListFile::save(older, Path);
    QFile file(Path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("formatTitle"));
    file.close();
    Workspace again;
    again.catalog.profiles() = Model.catalog.profiles();
    again.catalog.choices().CurrentFormat = 3;
    RestoreJobList(again, Path);
    ASSERT_EQ(again.jobs.count(), 2);
    EXPECT_EQ(again.jobs.at(0).FormatInd, 2);
    EXPECT_EQ(again.jobs.at(1).FormatInd, 3);
}

TEST_F(JobListFileTest, TheSavedListIsTheUsersAloneAndTenThousandLongNamedJobsFitItsLimit)
{
    const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
    JobList jobs;
    // Names of 250 bytes in a folder path of 200: longer than most users' names.
    const QString folder = QStringLiteral("/") + QString(199, u'f');
    for (int i = 0; i < 10000; ++i)
        jobs.add(NewJob(folder + QStringLiteral("/%1").arg(i, 246, 10, QLatin1Char('n')) + QStringLiteral(".mp4"),
                        5000000, true, 1920, 1080, 0, 1));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "new file" : "file made readable by others");
        JobListFile::save(jobs, Path, JobFormatTitles(jobs.jobs(), Model.catalog));
        EXPECT_EQ(QFile(Path).permissions(), ownerOnly);
        ASSERT_TRUE(QFile(Path).setPermissions(ownerOnly | QFile::ReadGroup | QFile::ReadOther));
    }
    EXPECT_LT(QFileInfo(Path).size(), kJobListFileLimit / 2);
    JobList read;
    ASSERT_EQ(JobListFile::load(Path, read).status, JobListFile::Status::Loaded);
    EXPECT_EQ(read.count(), jobs.count());
}
