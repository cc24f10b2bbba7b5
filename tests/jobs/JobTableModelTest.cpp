// The job list as the grid's table: texts per column, rows that follow the
// list, and the current row kept through edits.
#include "jobs/JobGrid.h"
#include "model/Workspace.h"
#include "platform/Translations.h"

#include <QTableView>

#include <gtest/gtest.h>

namespace {

using Column = JobTableModel::Column;

Job MakeJob(const QString& title)
{
    Job job;
    job.Source = "/media/" + title + ".avi";
    job.SourceTitleExt = title + ".avi";
    job.DestinationTitle = title;
    job.TrimmedLength = 60'000'000;
    job.EstimatedSize = 6.5625;
    return job;
}

class JobTableModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Profile profile;
        profile.Title = "Phones";
        Format mkv;
        mkv.FormatExt = ".mkv";
        profile.Formats << mkv;
        W.catalog.profiles() << profile;
    }

    QString Text(int row, Column column) const
    {
        return Model.index(row, static_cast<int>(column)).data().toString();
    }

    QStringList Titles() const
    {
        QStringList titles;
        for (int row = 0; row < Model.rowCount(); ++row)
            titles << Text(row, Column::DestinationFile);
        return titles;
    }

    Workspace W;
    JobTableModel Model{W.jobs, W.catalog};
};

TEST_F(JobTableModelTest, EachColumnShowsItsTextOfTheJob)
{
    Job estimated = MakeJob("guess");
    estimated.LengthEstimated = true;
    estimated.EstimateApproximate = true; // a quality-mode size
    Job gone = MakeJob("gone");
    gone.FormatInd = 3; // a format the catalogue no longer has
    W.jobs.add(MakeJob("clip"));
    W.jobs.add(estimated);
    W.jobs.add(gone);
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
        EXPECT_EQ(Model.index(c.row, static_cast<int>(c.column)).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
                  c.alignment);
    }
    EXPECT_FALSE(Model.index(0, JobTableModel::kColumnCount).isValid());
}

TEST_F(JobTableModelTest, RowsFollowTheListAndTheCurrentRowStaysThroughEdits)
{
    QTableView view;
    view.setModel(&Model);
    for (const char* t : {"a", "b", "c"})
        W.jobs.add(MakeJob(t));
    EXPECT_EQ(Titles(), (QStringList{"a", "b", "c"}));
    view.setCurrentIndex(Model.index(1, 0));

    // Renamed, exchanged or all edited at once: the same rows, the same current row.
    W.jobs.rename(1, "b2");
    W.jobs.swap(0, 2);
    W.jobs.changedAll();
    EXPECT_EQ(Titles(), (QStringList{"c", "b2", "a"}));
    EXPECT_EQ(view.currentIndex().row(), 1);

    W.jobs.remove(0);
    EXPECT_EQ(Titles(), (QStringList{"b2", "a"}));
    // Jobs put in the list directly appear once the list says it changed.
    W.jobs.jobs() << MakeJob("d");
    W.jobs.changedAll();
    EXPECT_EQ(Titles(), (QStringList{"b2", "a", "d"}));
    W.jobs.clear();
    EXPECT_EQ(Model.rowCount(), 0);
}

TEST_F(JobTableModelTest, HeldRowsArriveTogether)
{
    W.jobs.add(MakeJob("a"));
    Model.holdArrivingRows(true);
    W.jobs.add(MakeJob("b"));
    W.jobs.add(MakeJob("c"));
    EXPECT_EQ(Titles(), QStringList{"a"});
    // An edit meanwhile changes the rows shown and brings in no others.
    W.jobs.rename(0, "a2");
    W.jobs.changedAll();
    EXPECT_EQ(Titles(), QStringList{"a2"});
    Model.showArrivedRows();
    EXPECT_EQ(Titles(), (QStringList{"a2", "b", "c"}));
    W.jobs.add(MakeJob("d"));
    Model.holdArrivingRows(false);
    EXPECT_EQ(Titles(), (QStringList{"a2", "b", "c", "d"}));
    W.jobs.add(MakeJob("e"));
    EXPECT_EQ(Model.rowCount(), 5);
}

// The size in the user's language and manner; the C locale reads as it always has.
TEST(JobGridSizeText, FollowsTheLanguageAndItsDecimalSeparator)
{
    Job exact = MakeJob("exact");
    exact.EstimatedSize = 1234.5;
    Job guess = MakeJob("guess");
    guess.EstimateApproximate = true;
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
        qm::RemoveTranslations();
        qm::InstallTranslations(locale);
        EXPECT_EQ(JobTableModel::GridSizeText(exact, locale), c.exact);
        EXPECT_EQ(JobTableModel::GridSizeText(guess, locale), c.guess);
    }
    qm::RemoveTranslations();
    qm::InstallTranslations();
}

} // namespace
