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

// Gives each test its own temporary folder, a path for the list file and a workspace with a small
// catalogue. The tests work at two levels. JobListFile::save and load move a plain JobList to and
// from disk, and load reports a status. RestoreJobList and JobListKeeper work on a whole
// Workspace, so their results show in its jobs and in the lines of its event log. Jobs point into
// the catalogue by profile and format position, which is why several tests change the catalogue or
// its current choice between saving and restoring.
class JobListFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // The "data" folder does not exist yet, so the first save of a test has to make it;
        // WriteFile makes it for itself.
        m_path = m_dir.filePath(QStringLiteral("data/joblist.json"));
        // A catalogue of one profile with two formats; the current choice is the second.
        Format small, large;
        small.formatExt = QStringLiteral(".mp4");
        small.videoBitRate = 512000;
        large.formatExt = QStringLiteral(".mkv");
        large.videoBitRate = 2048000;
        large.audioBitRate = 128000;
        m_model.catalog.profiles() = {Profile{QStringLiteral("P"), QStringLiteral("p"), QString(), {small, large}}};
        m_model.catalog.choices().currentProfile = 0;
        // Position 1 rather than 0, so a job that falls back to the current choice can be told
        // from one that merely ended up at the first format.
        m_model.catalog.choices().currentFormat = 1;
    }

    // A file that exists, for jobs that must survive the restore.
    QString Source(const QByteArray& name)
    {
        // The path is put together from bytes, so a name that is not valid UTF-8 could be passed
        // too. The file is left empty; it only has to exist.
        const QString path = FileNameFromBytes(QFile::encodeName(m_dir.path()) + '/' + name);
        FILE* file = std::fopen(FileNameBytes(path).constData(), "wb");
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function
        // returning QString cannot do.
        EXPECT_NE(file, nullptr) << name.constData();
        if (file)
            std::fclose(file);
        return path;
    }

    // Puts exactly these bytes at m_path, replacing what was there, and makes the folder first.
    // The file is closed on return, so the bytes are on disk before the code under test opens it.
    // A failed ASSERT here leaves only this helper; the calling test goes on.
    void WriteFile(const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(m_path).absolutePath());
        QFile f(m_path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // Looks for the text anywhere within a line, so a test can check one message without depending
    // on its place in the log or on what surrounds it.
    bool LogHas(const QString& part) const
    {
        for (const QString& line : m_model.events.lines())
            if (line.contains(part))
                return true;
        return false;
    }

    // Declared first and so destroyed last: the folder is deleted only after the workspace is
    // gone.
    QTemporaryDir m_dir;
    QString m_path;
    Workspace m_model;
};

// Four jobs go through save and load, once for each state of the merge flag, and are compared
// position by position, so their order counts too. Their sources are made-up paths, yet load
// returns all four: dropping jobs whose source is gone belongs to RestoreJobList, not to load.
TEST_F(JobListFileTest, EveryFieldOfOddJobsComesBack)
{
    const QString raw = FileNameFromBytes(QByteArray("/media/old/f\xE9te \xFF.avi"));
    // Guards the test itself: were the bytes E9 and FF turned into ordinary characters, the
    // raw-name path would no longer be tried.
    ASSERT_TRUE(HasRawFileNameBytes(raw));

    Job plain = NewJob(QStringLiteral("/v/clip.mp4"), 5000000, true, 640, 480, 0, 1);

    // Not UTF-8 in the source and output names; trimmed; cropped; adjusted.
    Job odd = NewJob(raw, 7340032, true, 1918, 1078, 0, 0);
    odd.destinationTitle = FileNameFromBytes(QByteArray("sortie \xE9t\xE9"));
    // Times are in microseconds. The uneven ends, 1500001 and 6000003, give a trimmed length of
    // 4500002, so rounding to milliseconds anywhere on the way would show.
    odd.timeStart = 1500001;
    odd.timeEnd = 6000003;
    odd.trimmedLength = odd.timeEnd - odd.timeStart;
    odd.cropLeft = 2;
    odd.cropTop = 1;
    odd.cropRight = 13;
    odd.cropBottom = 7;
    odd.aspectRatio = AspectChoice::Ratio16x9;
    odd.brightness = -100;
    odd.saturation = 57;
    odd.contrast = -1;
    // Has more digits than a display would need, so a size shortened when written as JSON text
    // would not come back equal.
    odd.estimatedSize = 12.345678901234;
    odd.status = JobStatus::Failed;
    odd.failureText = QStringLiteral("a failure of an earlier run");
    odd.sourcePixelFormat = QStringLiteral("yuv422p10le");
    odd.sourceSampleAspect = {64, 45};
    odd.soundTrack = 2;
    odd.allSoundTracks = true;
    odd.keepSubtitles = false;
    odd.keepChapters = false;
    odd.keepTags = false;
    odd.burnSubtitle = 1;

    // A length that is only a guess, and a stream without pictures or sound.
    Job guessed = NewJob(QStringLiteral("/v/stream.ts"), 86399999999LL, true, 320, 240, 0, 0, true);
    // The length -1 has to come back as it is, not as zero. The job before it tries the other end:
    // one microsecond under 24 hours, a number too large for 32 bits.
    Job unknown = NewJob(QStringLiteral("/v/song.mp3"), -1, false, 0, 0, 0, 1, true);
    unknown.hasAudio = false;
    // Quotes, a backslash and a line break all need escaping inside a JSON string.
    unknown.sourceTitleExt = QStringLiteral("name with \"quotes\" and \\ and \n");

    const QList<Job> cases = {plain, odd, guessed, unknown};
    for (bool merge : {false, true}) {
        SCOPED_TRACE(merge);
        JobList written;
        for (const Job& j : cases)
            written.add(j);
        written.setMergeToOneFile(merge);
        ASSERT_NO_THROW(JobListFile::save(written, m_path));

        JobList read;
        // Set to the opposite beforehand, so the flag can only match afterwards if load really set
        // it.
        read.setMergeToOneFile(!merge);
        const JobListFile::LoadResult r = JobListFile::load(m_path, read);
        ASSERT_EQ(r.status, JobListFile::Status::Loaded) << r.problem.toStdString();
        EXPECT_EQ(read.mergeToOneFile(), merge);
        ASSERT_EQ(read.count(), cases.size());
        for (int i = 0; i < cases.size(); ++i) {
            SCOPED_TRACE(i);
            ExpectSameJob(read.at(i), cases[i]);
        }
    }

    // The file is JSON any reader takes: the raw name is carried as bytes.
    QFile f(m_path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll());
    ASSERT_TRUE(doc.isObject());
    EXPECT_EQ(doc.object().value(QStringLiteral("version")).toInt(), JobListFile::kVersion);
}

// Lists written before the sample aspect was kept, or holding an unknown one,
// read their sources as square pixels.
TEST_F(JobListFileTest, AMissingOrUnknownSampleAspectReadsAsSquare)
{
    // Apart from the source, members may be missing: the first job has no sample aspect at all,
    // and the list still counts as loaded.
    WriteFile(QByteArray(R"({"version": 1, "jobs": [{"source": "/v/old.mpg", "sourceWidth": 720},)"
                         R"({"source": "/v/unknown.mpg", "sampleAspect": [0, 1]},)"
                         R"({"source": "/v/dvd.mpg", "sampleAspect": [16, 15]}]})"));
    JobList read;
    const JobListFile::LoadResult r = JobListFile::load(m_path, read);
    ASSERT_EQ(r.status, JobListFile::Status::Loaded) << r.problem.toStdString();
    ASSERT_EQ(read.count(), 3);
    EXPECT_EQ(read.at(0).sourceSampleAspect, (SampleAspect{1, 1}));
    EXPECT_EQ(read.at(1).sourceSampleAspect, (SampleAspect{1, 1}));
    EXPECT_EQ(read.at(2).sourceSampleAspect, (SampleAspect{16, 15}));
}

// The aspect choice is saved as its number 0..3; a number of no choice reads
// as keeping the picture's own shape, and each choice is written back as read.
TEST_F(JobListFileTest, AspectChoicesKeepTheirSavedNumbers)
{
    // Each row pairs a number in the file with the choice expected from it. 7 and -1 lie on either
    // side of the valid range.
    const struct {
        int saved;
        AspectChoice read;
    } rows[] = {{0, AspectChoice::Original},  {1, AspectChoice::FullScreen}, {2, AspectChoice::Ratio4x3},
                {3, AspectChoice::Ratio16x9}, {7, AspectChoice::Original},   {-1, AspectChoice::Original}};
    QByteArray json = R"({"version": 1, "jobs": [)";
    for (const auto& r : rows)
        json += QByteArray(R"({"source": "/v/a.mpg", "aspectRatio": )") + QByteArray::number(r.saved) + "},";
    // Each job was added with a comma after it. The last comma has to go, because JSON does not
    // allow one before the closing bracket.
    json.chop(1);
    WriteFile(json + "]}");
    JobList read;
    ASSERT_EQ(JobListFile::load(m_path, read).status, JobListFile::Status::Loaded);
    ASSERT_EQ(read.count(), int(std::size(rows)));
    for (int i = 0; i < read.count(); ++i)
        EXPECT_EQ(read.at(i).aspectRatio, rows[i].read) << rows[i].saved;

    ASSERT_NO_THROW(JobListFile::save(read, m_path));
    QFile f(m_path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QJsonArray jobs = QJsonDocument::fromJson(f.readAll()).object().value(QStringLiteral("jobs")).toArray();
    ASSERT_EQ(jobs.size(), int(std::size(rows)));
    // Compares with the number of the choice as read, not with the number first in the file: the
    // job that came in with 7 goes out with the number of Original.
    for (int i = 0; i < jobs.size(); ++i)
        EXPECT_EQ(jobs.at(i).toObject().value(QStringLiteral("aspectRatio")).toInt(),
                  AspectChoiceNumber(rows[i].read));
}

// Lists written before the sound choice was kept read as the default track
// with everything else going along; a choice set through the list comes back.
TEST_F(JobListFileTest, TheSoundChoiceIsKeptAndOlderListsReadTheDefault)
{
    // One job lacks the sound members, the other holds the meaningless track -7. Both have to end
    // at -1, the default track.
    WriteFile(QByteArray(R"({"version": 1, "jobs": [{"source": "/v/old.mkv"},)"
                         R"({"source": "/v/odd.mkv", "soundTrack": -7}]})"));
    JobList read;
    ASSERT_EQ(JobListFile::load(m_path, read).status, JobListFile::Status::Loaded);
    ASSERT_EQ(read.count(), 2);
    for (int i = 0; i < 2; ++i) {
        const Job& j = read.at(i);
        EXPECT_EQ(j.soundTrack, -1);
        EXPECT_FALSE(j.allSoundTracks);
        EXPECT_TRUE(j.keepSubtitles && j.keepChapters && j.keepTags);
        EXPECT_EQ(j.burnSubtitle, -1);
    }

    // The two calls cover both halves of the choice: track 1 alone, then the default track with
    // all sound tracks switched on.
    read.setSoundChoice(0, 1, false);
    read.setSoundChoice(1, -1, true);
    ASSERT_NO_THROW(JobListFile::save(read, m_path));
    JobList again;
    ASSERT_EQ(JobListFile::load(m_path, again).status, JobListFile::Status::Loaded);
    EXPECT_EQ(again.at(0).soundTrack, 1);
    EXPECT_FALSE(again.at(0).allSoundTracks);
    EXPECT_EQ(again.at(1).soundTrack, -1);
    EXPECT_TRUE(again.at(1).allSoundTracks);
}

// Puts one unreadable file after another at the same path and restores from it. Each time the jobs
// stay empty, the file is moved aside with its bytes unchanged, and one log line tells what was
// wrong and where the copy is.
TEST_F(JobListFileTest, AFileThatCannotBeReadIsKeptAsideAndTheListStartsEmpty)
{
    JobList full;
    full.add(NewJob(Source("a.mp4"), 5000000, true, 320, 240, 0, 0));
    full.add(NewJob(Source("b.mp4"), 5000000, true, 320, 240, 0, 0));
    JobListFile::save(full, m_path);
    QFile saved(m_path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // A properly saved list, so that its first half is a realistic case of a file cut short.
    const QByteArray whole = saved.readAll();
    saved.close();

    const struct {
        const char* what;
        // Held with its length, since one case begins with a zero byte; read as a C string it
        // would be empty and merely repeat the case before it.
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
    // Remembers each copy with its bytes for the second check after the loop.
    QList<QPair<QString, QByteArray>> keptCopies;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(c.bytes);
        // A fresh workspace for each case, so its log can hold no more than the one line about
        // this file.
        Workspace model;
        model.catalog.profiles() = m_model.catalog.profiles();
        RestoreJobList(model, m_path);
        EXPECT_TRUE(model.jobs.isEmpty());
        // The path has to be free again, otherwise the next save would write over the file that
        // was to be kept.
        EXPECT_FALSE(QFile::exists(m_path));
        // Copies are counted separately for each suffix. The first damaged file becomes
        // ".damaged", the second ".damaged.2" and the ninth ".damaged.9", while the one of a later
        // version is the first of its kind and gets plain ".version-2".
        const int n = ++keptOfKind[QString::fromLatin1(c.suffix)];
        const QString aside = m_path + QString::fromLatin1(c.suffix) + (n == 1 ? QString() : QStringLiteral(".%1").arg(n));
        keptCopies.append({aside, c.bytes});
        QFile kept(aside);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), c.bytes);
        ASSERT_EQ(model.events.lines().size(), 1);
        EXPECT_TRUE(model.events.lines()[0].contains(QString::fromLatin1(c.logged)))
            << model.events.lines()[0].toStdString();
        EXPECT_TRUE(model.events.lines()[0].contains(aside)) << model.events.lines()[0].toStdString();
    }
    // Checked again once all copies exist: a later copy that replaced an earlier one would have
    // passed the check inside the loop.
    for (const auto& [aside, bytes] : keptCopies) {
        QFile kept(aside);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly)) << aside.toStdString();
        EXPECT_EQ(kept.readAll(), bytes) << aside.toStdString();
    }
}

// Four jobs are saved and three come back. The second is dropped because its source was never
// created, so the two after it move up to positions 1 and 2.
TEST_F(JobListFileTest, GoneSourcesAreDroppedAndLostFormatsTakeTheCurrentOne)
{
    JobList written;
    Job kept = NewJob(Source("kept.mp4"), 80000000, true, 320, 240, 0, 0);
    // Not what a new calculation would give: the 512k video alone makes 512 / 8 * 80 / 1024 = 5.0.
    // Finding 4.5 again shows that a job with a valid format keeps its stored estimate.
    kept.estimatedSize = 4.5;
    written.add(kept);
    written.add(NewJob(m_dir.filePath(QStringLiteral("gone.mp4")), 5000000, true, 320, 240, 0, 0));
    // The catalogue has one profile with formats 0 and 1, so format 7 here and profile 4 below
    // both point at nothing.
    Job lostFormat = NewJob(Source("lost.mkv"), 80000000, true, 320, 240, 0, 7);
    lostFormat.cropLeft = 8;
    written.add(lostFormat);
    written.add(NewJob(Source("lostProfile.mkv"), 80000000, true, 320, 240, 4, 0));
    JobListFile::save(written, m_path);

    RestoreJobList(m_model, m_path);
    ASSERT_EQ(m_model.jobs.count(), 3);
    EXPECT_EQ(m_model.jobs.at(0).sourceTitleExt, QStringLiteral("kept.mp4"));
    EXPECT_EQ(m_model.jobs.at(0).formatInd, 0);
    EXPECT_DOUBLE_EQ(m_model.jobs.at(0).estimatedSize, 4.5);
    // Both jobs take the current choice, profile 0 and format 1, and their estimate becomes 2176 /
    // 8 * 80 / 1024 = 21.25.
    for (int i : {1, 2}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(m_model.jobs.at(i).profileInd, 0);
        EXPECT_EQ(m_model.jobs.at(i).formatInd, 1);
        // The estimate follows the format now used: 80 s at 2048k + 128k.
        EXPECT_DOUBLE_EQ(m_model.jobs.at(i).estimatedSize, (2048000.0 + 128000.0) / 1000 / 8 * 80 / 1024);
    }
    // Only the format and what depends on it are replaced; the user's crop stays.
    EXPECT_EQ(m_model.jobs.at(1).cropLeft, 8);
    EXPECT_TRUE(LogHas(QStringLiteral("Job dropped from the list: ") + m_dir.filePath(QStringLiteral("gone.mp4")) +
                       QStringLiteral(" no longer exists")));
    // The log names the positions that were saved, not those the job has now.
    EXPECT_TRUE(LogHas(QStringLiteral("lost.mkv: its profile 0, format 7 no longer exists")));
    EXPECT_TRUE(LogHas(QStringLiteral("Job list restored: 3 jobs")));
    // Nothing was a failure: the file stays where it is.
    EXPECT_TRUE(QFile::exists(m_path));
}

// The keeper follows changes of the workspace's jobs by itself; the test never tells it to save in
// the first half. The inner block ends the keeper's life at a chosen point, so that its last write
// can be checked.
TEST_F(JobListFileTest, TheKeeperWritesABurstOnceAndTellsAFailureOnce)
{
    {
        JobListKeeper keeper(m_model, m_path);
        for (int i = 0; i < 5; ++i)
            m_model.jobs.add(NewJob(QStringLiteral("/v/%1.mp4").arg(i), 1000000, true, 320, 240, 0, 0));
        m_model.jobs.rename(2, QStringLiteral("two"));
        m_model.jobs.setMergeToOneFile(true);
        // Nothing is written inside the burst; once the loop turns, all of it is.
        EXPECT_TRUE(keeper.pending());
        // Five additions, a rename and the merge flag have been made by now, and not even the
        // first has reached the disk.
        EXPECT_FALSE(QFile::exists(m_path));
        QCoreApplication::processEvents();
        // Turning the event loop sets the write going; the file is read only after waiting for it
        // to be done.
        keeper.waitForWrites();
        EXPECT_FALSE(keeper.pending());
        JobList read;
        ASSERT_EQ(JobListFile::load(m_path, read).status, JobListFile::Status::Loaded);
        EXPECT_EQ(read.count(), 5);
        EXPECT_EQ(read.at(2).destinationTitle, QStringLiteral("two"));
        EXPECT_TRUE(read.mergeToOneFile());

        // A change left waiting when the keeper goes is still written.
        m_model.jobs.remove(0);
    }
    JobList read;
    ASSERT_EQ(JobListFile::load(m_path, read).status, JobListFile::Status::Loaded);
    // Five jobs less the one removed. The event loop did not turn in between, so it was the
    // keeper's end that wrote this.
    EXPECT_EQ(read.count(), 4);

    // A folder that cannot be made (a file stands in its place).
    const QString blocked = m_dir.filePath(QStringLiteral("file"));
    // Makes an ordinary empty file named "file". The next keeper's path treats that name as a
    // folder, which cannot be created while the file stands there.
    WriteFile({});
    QFile::copy(m_path, blocked);
    JobListKeeper keeper(m_model, blocked + QStringLiteral("/joblist.json"));
    // Counted first, since the log is shared with the keeper of the first half. Two direct saves
    // and a change followed by a turn of the loop then add just one line between them.
    const qsizetype before = m_model.events.lines().size();
    EXPECT_FALSE(keeper.saveNow());
    m_model.jobs.remove(0);
    QCoreApplication::processEvents();
    EXPECT_FALSE(keeper.saveNow());
    ASSERT_EQ(m_model.events.lines().size(), before + 1);
    EXPECT_TRUE(m_model.events.lines().last().contains(QStringLiteral("The job list could not be saved")));
}

// Held while rows arrive: nothing is written until it lets go, then all of it
// once; a keeper going away while held still writes what waits.
TEST_F(JobListFileTest, AHeldKeeperWritesWhenLetGo)
{
    {
        JobListKeeper keeper(m_model, m_path);
        keeper.hold(true);
        m_model.jobs.add(NewJob(QStringLiteral("/v/a.mp4"), 1000000, true, 320, 240, 0, 0));
        // The loop turns while the keeper is held, which would otherwise start the write.
        QCoreApplication::processEvents();
        EXPECT_TRUE(keeper.pending());
        EXPECT_FALSE(QFile::exists(m_path));
        m_model.jobs.add(NewJob(QStringLiteral("/v/b.mp4"), 1000000, true, 320, 240, 0, 0));
        // Letting go has to be enough: no further change follows that could set off the write of
        // the two waiting jobs.
        keeper.hold(false);
        QCoreApplication::processEvents();
        keeper.waitForWrites();
        EXPECT_FALSE(keeper.pending());
        JobList read;
        ASSERT_EQ(JobListFile::load(m_path, read).status, JobListFile::Status::Loaded);
        EXPECT_EQ(read.count(), 2);

        // Held again and never released, so the removal can reach the disk only when the keeper is
        // destroyed.
        keeper.hold(true);
        m_model.jobs.remove(0);
    }
    JobList read;
    ASSERT_EQ(JobListFile::load(m_path, read).status, JobListFile::Status::Loaded);
    EXPECT_EQ(read.count(), 1);
}

} // namespace

// Saves format titles beside the positions, then restores against a rearranged catalogue. A title
// found elsewhere moves the job there, one found nowhere gives the job another format, and one
// still at its saved position changes nothing. The second half saves without titles, so positions
// alone decide.
TEST_F(JobListFileTest, AJobKeepsItsFormatByTitleWhenTheCataloguesPositionsMoved)
{
    const auto format = [](const char* title, const char* ext) {
        Format f;
        f.title = QString::fromLatin1(title);
        f.formatExt = QString::fromLatin1(ext);
        f.videoBitRate = 512000;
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
    // The titles come from the catalogue the list was made with; the restore below sees only the
    // new one.
    JobListFile::save(written, m_path, JobFormatTitles(written.jobs(), before.catalog));

    // ...and read against one where "H.265" moved and "H.264" went away.
    Format damaged;
    damaged.unusable = true;
    // The 3GP format stands at 0 and again at 2. A job saved at 2 has to stay there, so its own
    // position counts before an earlier line with the same title. The unusable line at 1 takes the
    // place where H.265 was.
    m_model.catalog.profiles() = {Profile{QStringLiteral("Phones"), QStringLiteral("p"), QString(), {gp3, damaged, gp3, h265}}};
    RestoreJobList(m_model, m_path);
    ASSERT_EQ(m_model.jobs.count(), 3);
    // Expected positions: H.265 goes from 1 to 3 by its title. The current choice is still 1, now
    // the unusable line, so the job whose H.264 is gone ends at 0 instead. A null text means that
    // nothing may be logged about that job.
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
        EXPECT_EQ(m_model.jobs.at(i).sourceTitleExt, QString::fromLatin1(cases[i].name));
        EXPECT_EQ(m_model.jobs.at(i).formatInd, cases[i].format);
        if (cases[i].logged)
            EXPECT_TRUE(LogHas(QString::fromLatin1(cases[i].logged))) << m_model.events.lines().join('\n').toStdString();
        else
            EXPECT_FALSE(LogHas(QString::fromLatin1(cases[i].name) + QLatin1Char(':'))) << m_model.events.lines().join('\n').toStdString();
    }

    // A list of an older version names positions only: they are taken as they are,
    // and a position that now holds a damaged line gives way to the current choice.
    JobList older;
    older.add(NewJob(Source("old.mp4"), 5000000, true, 320, 240, 0, 2));
    older.add(NewJob(Source("damaged.mp4"), 5000000, true, 320, 240, 0, 1));
    JobListFile::save(older, m_path);
    QFile file(m_path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Makes sure the file really has the older form; with titles in it, the checks below would
    // prove nothing about positions.
    EXPECT_FALSE(file.readAll().contains("formatTitle"));
    file.close();
    Workspace again;
    again.catalog.profiles() = m_model.catalog.profiles();
    // Points at the usable H.265 line, so the job saved at the unusable position 1 is expected at
    // 3, while the one at position 2 stays.
    again.catalog.choices().currentFormat = 3;
    RestoreJobList(again, m_path);
    ASSERT_EQ(again.jobs.count(), 2);
    EXPECT_EQ(again.jobs.at(0).formatInd, 2);
    EXPECT_EQ(again.jobs.at(1).formatInd, 3);
}

// Saves 10000 jobs with very long paths twice, checking each time that only the owner may read or
// write the file, then its size against the limit, and at last that it loads again in full.
TEST_F(JobListFileTest, TheSavedListIsTheUsersAloneAndTenThousandLongNamedJobsFitItsLimit)
{
    // Qt reports the owner's rights and those of the current user separately. The test's user owns
    // the file, so both pairs have to be in the value compared.
    const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
    JobList jobs;
    // Names of 250 bytes in a folder path of 200: longer than most users' names.
    const QString folder = QStringLiteral("/") + QString(199, u'f');
    // The number is padded to 246 characters with 'n' and ".mp4" makes it 250; with the folder and
    // a slash a path has 451. The source paths alone thus come to about 4.5 million bytes.
    for (int i = 0; i < 10000; ++i)
        jobs.add(NewJob(folder + QStringLiteral("/%1").arg(i, 246, 10, QLatin1Char('n')) + QStringLiteral(".mp4"),
                        5000000, true, 1920, 1080, 0, 1));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "new file" : "file made readable by others");
        JobListFile::save(jobs, m_path, JobFormatTitles(jobs.jobs(), m_model.catalog));
        EXPECT_EQ(QFile(m_path).permissions(), ownerOnly);
        // Opens the file to others after the check, so that the second round has to take these
        // rights away again and not just keep those of the file it replaces.
        ASSERT_TRUE(QFile(m_path).setPermissions(ownerOnly | QFile::ReadGroup | QFile::ReadOther));
    }
    // Half the limit and not the whole of it, which leaves room for a list about twice as large as
    // this one.
    EXPECT_LT(QFileInfo(m_path).size(), kJobListFileLimit / 2);
    JobList read;
    ASSERT_EQ(JobListFile::load(m_path, read).status, JobListFile::Status::Loaded);
    EXPECT_EQ(read.count(), jobs.count());
}
