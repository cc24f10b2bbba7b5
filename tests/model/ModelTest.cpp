// The widget-free model: catalogue loading and choices, the job list, and the
// command-line program's freedom from the GUI libraries.
#include "model/Catalog.h"
#include "model/Decryptor.h"
#include "model/JobList.h"
#include "model/TaskBuilder.h"
#include "platform/Common.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QHash>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QVariant>

namespace {

// The multi-argument arg() fills all three places in one pass, so a "%1" inside a name would not
// be replaced again. The audio rate stays at 128000 for every line, and the size estimates further
// down count on it.
QString FormatLine(const QString& id, const QString& name, const QString& videoBitRate)
{
    return QStringLiteral("<format format_ext=\".mp4\" audio_format=\"0\" icon=\"i\" id=\"%1\" name=\"%2\" "
                          "video_codec_name=\"libx264\" width=\"320\" height=\"240\" frame_rate=\"25000\" "
                          "video_bitrate=\"%3\" audio_codec_name=\"aac\" sample_rate=\"44100\" "
                          "audio_bitrate=\"128000\" channel=\"2\" />")
        .arg(id, name, videoBitRate);
}

// A settings key as the store gives it: integers and texts keep their type,
// and reading one as the other fails as the real store does.
struct FakeStore {
    QHash<QString, QVariant> values;
    bool ValueExists(const QString& name) const { return values.contains(name); }
    // A missing key yields an invalid QVariant, whose type is not Int either, so it throws just
    // like a text does. Ask ValueExists first when a key may be absent.
    int ReadInteger(const QString& name) const
    {
        const QVariant v = values.value(name);
        if (v.typeId() != QMetaType::Int)
            throw QmError(QStringLiteral("Invalid data type for '%1'").arg(name));
        return v.toInt();
    }
    QString ReadString(const QString& name) const
    {
        const QVariant v = values.value(name);
        if (v.typeId() != QMetaType::QString)
            throw QmError(QStringLiteral("Invalid data type for '%1'").arg(name));
        return v.toString();
    }
};

class CatalogModelTest : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so no test runs without its folder.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    // The file is flushed and closed when f goes out of scope, so a catalogue can read it as soon
    // as this returns. A failed ASSERT_TRUE leaves only this helper, not the test that called it.
    void Write(const QString& name, const QByteArray& bytes)
    {
        QFile f(m_dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Formats join their category by id: the two "a" lines become formats 0 and 1 of profile 0
    // (Phones) and the "b" line becomes format 0 of profile 1 (Web). With the "All Profiles" entry
    // added last, a load gives three profiles. The tests below use these positions as plain
    // numbers. Formats.dat is stored with its bytes complemented, Profiles.dat as plain text.
    void WriteCatalogue()
    {
        Write(QStringLiteral("Profiles.dat"), "<?xml?>\r\n<profile height=\"321\">\r\n<!-- -->\r\n"
                                              "  <category id=\"a\" title=\"Phones\" icon=\"phone\" />\r\n"
                                              "  <category id=\"b\" title=\"Web\" icon=\"web\" />\r\n</profile>\r\n");
        const QStringList lines{QStringLiteral("<?xml?>"), QStringLiteral("<formats>"), QStringLiteral("<!-- -->"),
                                FormatLine("a", "Phone small", "256000"), FormatLine("a", "Phone large", "768000"),
                                FormatLine("b", "Web", "1000000"), QStringLiteral("<!-- end -->"),
                                QStringLiteral("</formats>")};
        Write(QStringLiteral("Formats.dat"), ComplementBytes(lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n"));
    }
    // Both callbacks capture the fixture, so the Reporter must not outlive the test. Message and
    // key are joined with "|" so that one string comparison checks both.
    Reporter Recording()
    {
        return Reporter{[this](const QString& m, const QString& k) { m_reports << m + QLatin1Char('|') + k; },
                        [this](const QString& t) { m_actions << t; }};
    }
    QTemporaryDir m_dir;
    // These gather over every load in a test; clear them or use contains() when a test loads more
    // than once.
    QStringList m_reports, m_actions;
};

} // namespace


TEST_F(CatalogModelTest, LoadsTheFilesAndTakesTheRememberedChoices)
{
    WriteCatalogue();
    FakeStore store;
    // The recent pair is profile 0, format 1 and the last-edited pair is profile 1, format 0. They
    // differ so that a mix-up of the two pairs, or of profile and format, shows.
    store.values = {{"recentformatind", 1}, {"recentprofileind", 0}, {"lasteditedformatind", 0},
                    {"lasteditedprofileind", 1}, {"videobitrate", QStringLiteral("2000000")},
                    {"videowidth", QStringLiteral("640")}};
    Catalog catalog;
    QStringList seen;
    // The list comparison checks order as well as content, so the names must be visited in the
    // order choiceValueNames() gives them.
    catalog.readChoices(store, [&](const QString& n) { seen << n; });
    EXPECT_EQ(seen, Catalog::choiceValueNames());

    // The spy is attached after readChoices and before load, so the count covers the load alone.
    QSignalSpy current(&catalog, &Catalog::currentChanged);
    catalog.load(m_dir.path(), Recording());
    EXPECT_TRUE(m_reports.isEmpty()) << m_reports.join('\n').toStdString();
    ASSERT_EQ(catalog.profiles().size(), 3);
    EXPECT_EQ(catalog.profiles().last().title, "All Profiles");
    EXPECT_EQ(catalog.profiles()[2].formats.size(), 3);
    EXPECT_EQ(catalog.chooserHeight(), 321);
    EXPECT_EQ(current.count(), 1);
    EXPECT_EQ(catalog.choices().currentProfile, 0);
    EXPECT_EQ(catalog.choices().currentFormat, 1);
    EXPECT_EQ(catalog.formatOf(0, 1).title, "Phone large");
    // The last-edited format carries the saved settings; absent ones read unset.
    EXPECT_EQ(catalog.formatOf(1, 0).videoBitRate, 2000000);
    EXPECT_EQ(catalog.formatOf(1, 0).width, 640);
    // The file gives this format a height of 240, yet it must read unset: the saved settings
    // replace the format's own values as a set and are not merged into them.
    EXPECT_EQ(catalog.formatOf(1, 0).height, std::nullopt);
    // Format 2 of "All Profiles" is the same Web line, but a copy of its own. It keeps the file's
    // 1000000 while the copy in profile 1 takes the edited 2000000.
    EXPECT_EQ(catalog.formatOf(2, 2).videoBitRate, 1000000);
    // Profile 0 holds two formats and there are three profiles, so both indices are exactly one
    // past the end.
    EXPECT_THROW(catalog.formatOf(0, 2), QmError);
    EXPECT_THROW(catalog.profileAt(3), QmError);

    // What is stored is what was read.
    const auto ints = catalog.choiceIntegers();
    // The order is fixed: the recent pair first, then the last-edited pair, each with its format
    // before its profile.
    ASSERT_EQ(ints.size(), 4);
    EXPECT_EQ(ints[0], qMakePair(QStringLiteral("recentformatind"), 1));
    EXPECT_EQ(ints[3], qMakePair(QStringLiteral("lasteditedprofileind"), 1));
    const auto texts = catalog.choiceTexts();
    // The texts are indexed by the sfs constants, so the list must hold one entry for each of
    // them, in that order.
    ASSERT_EQ(texts.size(), sfsCount);
    EXPECT_EQ(texts[sfsVideoBitRate], qMakePair(QStringLiteral("videobitrate"), QStringLiteral("2000000")));
}

TEST_F(CatalogModelTest, AValueOfAnotherTypeStopsReadingAndKeepsWhatWasRead)
{
    FakeStore store;
    // The keys are read in the order format, then profile, recent before last-edited. The text
    // under "recentprofileind" therefore throws after 2 has been taken for the recent format and
    // before the last-edited format is reached, which stays at its unset value of -1.
    store.values = {{"recentformatind", 2}, {"recentprofileind", QStringLiteral("x")}, {"lasteditedformatind", 1}};
    Catalog catalog;
    EXPECT_THROW(catalog.readChoices(store), QmError);
    EXPECT_EQ(catalog.choices().recentFormat, 2);
    EXPECT_EQ(catalog.choices().recentProfile, 0);
    EXPECT_EQ(catalog.choices().lastEditedFormat, -1);
    // Without a last-edited pair only the recent pair is stored.
    EXPECT_EQ(catalog.choiceIntegers().size(), 2);
    EXPECT_TRUE(catalog.choiceTexts().isEmpty());
}

TEST_F(CatalogModelTest, MissingFilesAreReportedAndTheRestStillLoads)
{
    WriteCatalogue();
    QFile::remove(m_dir.filePath(QStringLiteral("Profiles.dat")));
    Catalog catalog;
    QSignalSpy current(&catalog, &Catalog::currentChanged);
    catalog.load(m_dir.path(), Recording());
    // Comparing the whole list also proves that nothing else was reported, so Formats.dat loaded
    // without complaint.
    EXPECT_EQ(m_reports, QStringList{"Error loading profiles|CLM_LoadProfiles"});
    // The report for the user stays general; the action line is the one that names the file.
    ASSERT_EQ(m_actions.size(), 1);
    EXPECT_TRUE(m_actions[0].contains("Profiles.dat"));
    // "All Profiles" still lists every format, and the default pair is in it.
    ASSERT_EQ(catalog.profiles().size(), 1);
    EXPECT_EQ(catalog.profiles()[0].formats.size(), 3);
    EXPECT_EQ(current.count(), 1);

    // The second catalogue writes to the same m_reports, which still holds the first one's entry,
    // hence contains() below instead of an equality.
    Catalog empty;
    empty.load(m_dir.path() + QStringLiteral("/none"), Recording());
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_TRUE(m_reports.contains("Error loading formats|CLM_LoadFormats"));
}

TEST(JobListModel, EditsSayWhatChangedAndIndicesAreChecked)
{
    JobList jobs;
    QSignalSpy added(&jobs, &JobList::jobAdded);
    QSignalSpy removed(&jobs, &JobList::jobRemoved);
    QSignalSpy changed(&jobs, &JobList::jobChanged);
    QSignalSpy reset(&jobs, &JobList::listReset);
    for (const char* name : {"/v/a.avi", "/v/b.mkv", "/v/c"})
        jobs.add(NewJob(QString::fromLatin1(name), 10000000, true, 320, 240, 0, 0));
    EXPECT_EQ(added.count(), 3);
    // The signal carries the index of the new job, and the third job lands at 2.
    EXPECT_EQ(added.last().at(0).toInt(), 2);
    // A path without an extension uses its whole file name as the title.
    EXPECT_EQ(jobs.at(2).destinationTitle, "c");

    // Moving takes the job out and puts it in at the target, so a, b, c becomes b, c, a. The swap
    // below then gives c, b, a.
    jobs.move(0, 2);
    EXPECT_EQ(jobs.at(0).sourceTitleExt, "b.mkv");
    EXPECT_EQ(jobs.at(2).sourceTitleExt, "a.avi");
    jobs.swap(0, 1);
    EXPECT_EQ(jobs.at(0).sourceTitleExt, "c");
    // A move and a swap each announce themselves as one listReset, not as a removal and an
    // addition.
    EXPECT_EQ(reset.count(), 2);
    jobs.rename(1, QStringLiteral("renamed"));
    EXPECT_EQ(jobs.at(1).destinationTitle, "renamed");
    EXPECT_EQ(changed.count(), 1);
    jobs.remove(0);
    EXPECT_EQ(removed.last().at(0).toInt(), 0);
    EXPECT_EQ(jobs.count(), 2);

    // A bad index changes nothing and says nothing.
    EXPECT_THROW(jobs.at(2), QmError);
    EXPECT_THROW(jobs.remove(-1), QmError);
    EXPECT_THROW(jobs.move(0, 5), QmError);
    EXPECT_THROW(jobs.swap(1, 2), QmError);
    // The counts equal those before the four bad calls, so each index has to be checked before the
    // list is touched or a signal is sent.
    EXPECT_EQ(jobs.count(), 2);
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(reset.count(), 2);
}

TEST_F(CatalogModelTest, EstimatesComeFromTheJobsFormatAndAFailureKeepsTheOldOne)
{
    WriteCatalogue();
    Catalog catalog;
    catalog.load(m_dir.path());
    JobList jobs;
    jobs.add(NewJob(QStringLiteral("/v/a.avi"), 80000000, true, 320, 240, 0, 1)); // 80 s at 768k + 128k
    jobs.add(NewJob(QStringLiteral("/v/b.avi"), 80000000, true, 320, 240, 0, 9)); // no such format
    // The marker value stands for an earlier estimate; the failed lookup of format 9 must neither
    // overwrite it nor stop the update with an exception.
    jobs.at(1).estimatedSize = 1.5;
    jobs.updateEstimates(catalog);
    // 896 kbit/s is 112 kB/s, times 80 s is 8960 kB, divided by 1024 gives 8.75.
    EXPECT_DOUBLE_EQ(jobs.at(0).estimatedSize, (768000.0 + 128000.0) / 1000 / 8 * 80 / 1024);
    EXPECT_DOUBLE_EQ(jobs.at(1).estimatedSize, 1.5);
    // Comparing addresses shows that FormatOfJob returns the catalogue's own format, not a copy,
    // so an edit in the catalogue reaches the job.
    EXPECT_EQ(&FormatOfJob(catalog.profiles(), jobs.at(0)), &catalog.formatOf(0, 1));
    EXPECT_THROW(FormatOfJob(catalog.profiles(), jobs.at(1)), QmError);
}

// Ids follow their jobs through every reordering, and each edit keeps its
// job consistent with one signal.
TEST_F(CatalogModelTest, JobsKeepTheirIdsAndEditsKeepThemConsistent)
{
    WriteCatalogue();
    Catalog catalog;
    catalog.load(m_dir.path());
    JobList jobs;
    for (const char* name : {"/v/a.avi", "/v/b.avi", "/v/c.avi"})
        jobs.add(NewJob(QString::fromLatin1(name), 80000000, true, 320, 240, 0, 0));
    QHash<QString, std::uint64_t> ids;
    for (const Job& job : jobs.jobs())
        ids.insert(job.sourceTitleExt, job.id);
    EXPECT_EQ(QSet<std::uint64_t>(ids.cbegin(), ids.cend()).size(), 3);
    // Zero is kept free as the id of no job, which is why looking it up below gives -1.
    EXPECT_FALSE(ids.values().contains(0));
    // The order goes from a, b, c to b, c, a and then c, b, a, so the ids of a and c have to be
    // found at new places.
    jobs.move(0, 2);
    jobs.swap(0, 1);
    for (int i = 0; i < jobs.count(); ++i)
        EXPECT_EQ(jobs.indexOf(ids[jobs.at(i).sourceTitleExt]), i) << i;
    const std::uint64_t gone = jobs.at(1).id;
    jobs.remove(1);
    EXPECT_EQ(jobs.indexOf(gone), -1);
    EXPECT_EQ(jobs.indexOf(0), -1);
    // A new job never takes an id that was given before, nor does a restored list.
    EXPECT_FALSE(ids.values().contains(jobs.at(jobs.add(jobs.at(0))).id));
    // Even when the list is reset to its own jobs, each one gets a fresh id, so an id held from
    // before the reset finds nothing.
    jobs.reset(jobs.jobs());
    for (const Job& job : jobs.jobs())
        EXPECT_FALSE(ids.values().contains(job.id));

    // Both spies start here, after the earlier moves and the reset, so the totals below count only
    // the edits that follow.
    QSignalSpy changed(&jobs, &JobList::jobChanged);
    QSignalSpy reset(&jobs, &JobList::listReset);
    struct TrimCase {
        std::int64_t start, end, trimmed;
    };
    // The probed length is 80 s: an end at it is no trim, and the rest of the file counts.
    for (const TrimCase& c : {TrimCase{10000000, 30000000, 20000000}, TrimCase{5000000, 80000000, 75000000},
                              TrimCase{0, 80000000, 80000000}}) {
        // The first case keeps 20 s of the 80 s. At 256k + 128k that is 48 kB/s, 960 kB in all, or
        // an estimate of 0.9375. The last case restores the full length, which the setFormat check
        // below relies on.
        jobs.setTrim(0, c.start, c.end, catalog);
        EXPECT_EQ(jobs.at(0).trimmedLength, c.trimmed);
        EXPECT_DOUBLE_EQ(jobs.at(0).estimatedSize, EstimateSize(c.trimmed, 256000, 128000));
    }
    const JobPicture picture{2, 4, 6, 8, AspectChoice::Ratio16x9, -10, 20, 30};
    jobs.setPicture(0, picture);
    EXPECT_EQ(PictureOf(jobs.at(0)), picture);
    jobs.setStatus(0, JobStatus::Failed, QStringLiteral("no room"));
    EXPECT_EQ(jobs.at(0).failureText, "no room");
    // Choosing a new format makes the failed job ready to run again: the status goes back to
    // Waiting, the failure text is cleared and the estimate is recomputed, all under one signal.
    jobs.setFormat(0, 0, 1, catalog);
    EXPECT_EQ(jobs.at(0).status, JobStatus::Waiting);
    EXPECT_TRUE(jobs.at(0).failureText.isEmpty());
    EXPECT_EQ(jobs.at(0).formatInd, 1);
    EXPECT_DOUBLE_EQ(jobs.at(0).estimatedSize, EstimateSize(80000000, 768000, 128000));
    // Three trims, one picture, one status and one format change make six. An edit that signalled
    // twice would break this count.
    EXPECT_EQ(changed.count(), 6);
    jobs.setStatus(1, JobStatus::Done);
    // One listReset covers the whole list, and a finished job stays Done although its format
    // changes.
    jobs.setFormatOfAll(1, 0, catalog);
    EXPECT_EQ(reset.count(), 1);
    for (const Job& job : jobs.jobs())
        EXPECT_DOUBLE_EQ(job.estimatedSize, EstimateSize(job.trimmedLength, 1000000, 128000));
    EXPECT_EQ(jobs.at(1).status, JobStatus::Done);
    EXPECT_THROW(jobs.setTrim(9, 0, 1, catalog), QmError);
    EXPECT_THROW(jobs.setStatus(-1, JobStatus::Done), QmError);
}

// Needs the built program in BinDir() and ldd on the path. ldd also lists libraries that are
// pulled in indirectly, so a GUI library brought in by another library fails the test too.
TEST(CommandLineProgram, LinksNoGuiLibrary)
{
    QString out;
    ASSERT_EQ(qmtest::Run(QStringLiteral("ldd"), {qmtest::BinDir() + QStringLiteral("/quorrel-convert")}, &out), 0);
    // Finding Qt Core proves that ldd printed a real list; without this check, empty output would
    // pass every test below.
    ASSERT_TRUE(out.contains(QStringLiteral("libQt6Core")));
    for (const char* library : {"libQt6Widgets", "libQt6Gui", "libQt6DBus", "libX11", "libxcb", "libGL"})
        EXPECT_FALSE(out.contains(QLatin1String(library))) << library;
}

TEST_F(CatalogModelTest, RememberedChoicesFollowTheirTitlesAndOlderSettingsKeepTheirPositions)
{
    // "Phone large" is format 1 of profile 0; the settings were saved when it was format 0.
    WriteCatalogue();
    const struct {
        const char* what;
        QString formatTitle; // "" as in settings of older versions
        int format;          // where the choice lands
        // Whether the load must log that the choice was found by its title at another place.
        bool told;
    } cases[] = {
        {"titles found elsewhere", QStringLiteral("Phone large"), 1, true},
        {"titles at the saved place", QStringLiteral("Phone small"), 0, false},
        {"older settings without titles", QString(), 0, false},
        {"a title that is gone", QStringLiteral("Phone huge"), 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture is shared by all cases, so lines from the previous case would upset the
        // count below.
        m_actions.clear();
        FakeStore store;
        store.values = {{"recentformatind", 0},        {"recentprofileind", 0},
                        {"lasteditedformatind", 0},    {"lasteditedprofileind", 0},
                        {"videobitrate", QStringLiteral("2000000")}};
        // For older settings the title keys are left out altogether, not stored as empty texts.
        if (!c.formatTitle.isEmpty()) {
            for (const char* kind : {"recent", "lastedited"}) {
                store.values.insert(QStringLiteral("%1profiletitle").arg(QLatin1String(kind)), QStringLiteral("Phones"));
                store.values.insert(QStringLiteral("%1formattitle").arg(QLatin1String(kind)), c.formatTitle);
            }
        }
        Catalog catalog;
        catalog.readChoices(store);
        catalog.load(m_dir.path(), Recording());
        EXPECT_EQ(catalog.choices().currentProfile, 0);
        EXPECT_EQ(catalog.choices().currentFormat, c.format);
        // The user's edited settings land on the format they were made for.
        EXPECT_EQ(catalog.formatOf(0, c.format).videoBitRate, 2000000);
        // 1 - c.format is the other format of Phones. It must keep its rate from the file: 256000
        // at position 0 when the choice moved to 1, and 768000 at position 1 when it stayed at 0.
        EXPECT_EQ(catalog.formatOf(0, 1 - c.format).videoBitRate, c.format == 1 ? 256000 : 768000);
        EXPECT_EQ(catalog.choices().lastEditedFormat, c.format);
        // A moved choice logs two lines, one for the recent pair and one for the last-edited pair.
        EXPECT_EQ(m_actions.filter(QStringLiteral("found by its title")).size(), c.told ? 2 : 0) << m_actions.join('\n').toStdString();
        // What is stored names the pair by position and by title.
        const auto titles = catalog.choiceTitles();
        EXPECT_TRUE(titles.contains(qMakePair(QStringLiteral("recentformattitle"), catalog.formatOf(0, c.format).title)));
        EXPECT_TRUE(titles.contains(qMakePair(QStringLiteral("lasteditedprofiletitle"), QStringLiteral("Phones"))));
    }
}
