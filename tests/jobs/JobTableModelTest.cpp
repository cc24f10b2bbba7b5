// The job list as the grid's table: texts per column, rows that follow the
// list, and the current row kept through edits.
#include "jobs/JobGrid.h"
#include "model/Workspace.h"
#include "platform/Translations.h"

#include <QTableView>

#include <gtest/gtest.h>

namespace {

using Column = JobTableModel::Column;

// The estimate is filled in directly and not computed, so these tests need no bit rates in the
// catalogue.
Job MakeJob(const QString& title)
{
    Job job;
    job.source = "/media/" + title + ".avi";
    job.sourceTitleExt = title + ".avi";
    job.destinationTitle = title;
    job.trimmedLength = 60'000'000;
    job.estimatedSize = 6.5625;
    return job;
}

class JobTableModelTest : public ::testing::Test {
protected:
    // One profile with one format is the whole catalogue. Jobs that keep their default indexes
    // find ".mkv" there, and any higher format index finds nothing.
    void SetUp() override
    {
        Profile profile;
        profile.title = "Phones";
        Format mkv;
        mkv.formatExt = ".mkv";
        profile.formats << mkv;
        m_w.catalog.profiles() << profile;
    }

    // Asks through index and data, as a view does, so the tests see the same text as the grid.
    QString Text(int row, Column column) const
    {
        return m_model.index(row, static_cast<int>(column)).data().toString();
    }

    QStringList Titles() const
    {
        QStringList titles;
        for (int row = 0; row < m_model.rowCount(); ++row)
            titles << Text(row, Column::DestinationFile);
        return titles;
    }

    // Must stay ahead of the model, which is built from this workspace's jobs and catalogue.
    // Members are constructed in this order and destroyed in reverse.
    Workspace m_w;
    JobTableModel m_model{m_w.jobs, m_w.catalog};
};

TEST_F(JobTableModelTest, EachColumnShowsItsTextOfTheJob)
{
    Job estimated = MakeJob("guess");
    estimated.lengthEstimated = true;
    estimated.estimateApproximate = true; // a quality-mode size
    Job gone = MakeJob("gone");
    // The format may vanish while a job still points to it. The cell is then blank and the row
    // stays usable.
    gone.formatInd = 3; // a format the catalogue no longer has
    m_w.jobs.add(MakeJob("clip"));
    m_w.jobs.add(estimated);
    m_w.jobs.add(gone);
    // Row 0 has exact values and row 1 estimated ones, so the same columns are read with and
    // without their "~" and "about" marks.
    const struct {
        int row;
        Column column;
        QString text;
        Qt::Alignment alignment;
    } cases[] = {
        {0, Column::Source, "clip.avi", Qt::AlignLeft | Qt::AlignTop},
        {0, Column::TrimmedLength, "00:01:00", Qt::AlignCenter},
        {1, Column::TrimmedLength, "~00:01:00", Qt::AlignCenter},
        {0, Column::EstimatedSize, FormatEstimatedSize(6.5625), Qt::AlignCenter},
        {1, Column::EstimatedSize, "about " + FormatEstimatedSize(6.5625), Qt::AlignCenter},
        {0, Column::DestinationFile, "clip", Qt::AlignLeft | Qt::AlignVCenter},
        {0, Column::Format, ".mkv", Qt::AlignLeft | Qt::AlignVCenter},
        {2, Column::Format, "", Qt::AlignLeft | Qt::AlignVCenter},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " column " << static_cast<int>(c.column));
        EXPECT_EQ(Text(c.row, c.column), c.text);
        EXPECT_EQ(m_model.index(c.row, static_cast<int>(c.column)).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
                  c.alignment);
    }
    // Valid columns run from 0 to kColumnCount - 1, so the count itself must give no index.
    EXPECT_FALSE(m_model.index(0, JobTableModel::kColumnCount).isValid());
}

TEST_F(JobTableModelTest, RowsFollowTheListAndTheCurrentRowStaysThroughEdits)
{
    // A real view is attached because it is the view that keeps the current row, and it does so
    // only if the model signals its changes correctly.
    QTableView view;
    view.setModel(&m_model);
    for (const char* t : {"a", "b", "c"})
        m_w.jobs.add(MakeJob(t));
    EXPECT_EQ(Titles(), (QStringList{"a", "b", "c"}));
    view.setCurrentIndex(m_model.index(1, 0));

    // Renamed, exchanged or all edited at once: the same rows, the same current row.
    m_w.jobs.rename(1, "b2");
    // Exchanging the outer rows leaves row 1 in place, so the current row must still be 1
    // afterwards. A model reset at any of these three edits would have cleared it.
    m_w.jobs.swap(0, 2);
    m_w.jobs.changedAll();
    EXPECT_EQ(Titles(), (QStringList{"c", "b2", "a"}));
    EXPECT_EQ(view.currentIndex().row(), 1);

    m_w.jobs.remove(0);
    EXPECT_EQ(Titles(), (QStringList{"b2", "a"}));
    // Jobs put in the list directly appear once the list says it changed.
    m_w.jobs.jobs() << MakeJob("d");
    m_w.jobs.changedAll();
    EXPECT_EQ(Titles(), (QStringList{"b2", "a", "d"}));
    // Clearing must empty the table as well, with the view still attached.
    m_w.jobs.clear();
    EXPECT_EQ(m_model.rowCount(), 0);
}

// While rows are held, the list can be longer than the table. Row counts must then come from the
// model and not from the list.
TEST_F(JobTableModelTest, HeldRowsArriveTogether)
{
    m_w.jobs.add(MakeJob("a"));
    m_model.holdArrivingRows(true);
    m_w.jobs.add(MakeJob("b"));
    m_w.jobs.add(MakeJob("c"));
    EXPECT_EQ(Titles(), QStringList{"a"});
    // An edit meanwhile changes the rows shown and brings in no others.
    m_w.jobs.rename(0, "a2");
    // changedAll would normally bring in jobs the table does not know yet. During a hold it may
    // only refresh the rows already shown.
    m_w.jobs.changedAll();
    EXPECT_EQ(Titles(), QStringList{"a2"});
    // Shows what has arrived so far without ending the hold.
    m_model.showArrivedRows();
    EXPECT_EQ(Titles(), (QStringList{"a2", "b", "c"}));
    // Added while the hold is still on. Ending the hold must show it without a further call to
    // showArrivedRows.
    m_w.jobs.add(MakeJob("d"));
    m_model.holdArrivingRows(false);
    EXPECT_EQ(Titles(), (QStringList{"a2", "b", "c", "d"}));
    // With the hold gone, a new job appears at once: four rows become five.
    m_w.jobs.add(MakeJob("e"));
    EXPECT_EQ(m_model.rowCount(), 5);
}

// The size in the user's language and manner; the C locale reads as it always has.
TEST(JobGridSizeText, FollowsTheLanguageAndItsDecimalSeparator)
{
    Job exact = MakeJob("exact");
    exact.estimatedSize = 1234.5;
    Job guess = MakeJob("guess");
    guess.estimateApproximate = true;
    // The same two jobs are read in each language. The separator, the unit and the word for an
    // approximate size all have to follow it, and there is still no thousands grouping.
    const struct {
        const char* locale;
        QString exact, guess;
    } cases[] = {
        {"C", "1234.50 MB", "about 6.56 MB"},
        {"de_DE", "1234,50 MB", "etwa 6,56 MB"},
        {"fr_FR", "1234,50 Mo", "environ 6,56 Mo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        const QLocale locale{QString::fromLatin1(c.locale)};
        // Translations apply to the whole application, so the previous language is removed before
        // the next one is installed.
        qm::RemoveTranslations();
        qm::InstallTranslations(locale);
        EXPECT_EQ(JobTableModel::GridSizeText(exact, locale), c.exact);
        EXPECT_EQ(JobTableModel::GridSizeText(guess, locale), c.guess);
    }
    // Puts the default translations back, so that tests run later in the same process do not
    // inherit the last language of the table.
    qm::RemoveTranslations();
    qm::InstallTranslations();
}

} // namespace
