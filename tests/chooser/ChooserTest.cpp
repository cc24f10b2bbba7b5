// The profile chooser driven as the user drives it: pressing the field,
// moving over the lists, resting, clicking, and clicking elsewhere.

#include "ChooserFixture.h"
#include "app/JobListPanel.h"
#include "app/OutputPanel.h"
#include "tests/support/NamedChild.h"

#include "catalog/Catalog.h"

#include <QCheckBox>
#include <QLabel>
#include <QScreen>
#include <QTest>

namespace {
// Neither index is 0, so a choice that fell back to the first entry cannot be mistaken for the
// current pair.
constexpr int kListed = 1; // the pair the chooser opens on: profile 1, format 1
constexpr int kListedFormat = 1;
} // namespace

// Starts each test with three jobs on the kListed pair and the chooser already open. The tests
// then move the pointer with the Hover and Click helpers and let time pass on m_clock, so no test
// waits for real time.
class ChooserOpen : public ChooserTest {
protected:
    void SetUp() override
    {
        // The order matters: the base starts the program, the pair is set before AddJobs because
        // each job copies it, and the jobs exist before the press because an empty list does not
        // open the chooser.
        ChooserTest::SetUp();
        Choices().currentProfile = kListed;
        Choices().currentFormat = kListedFormat;
        AddJobs(3);
        OpenChooser();
        // A fatal failure in SetUp keeps the test body from running, so no test works on a closed
        // chooser.
        ASSERT_TRUE(Chooser().isVisible());
    }
};

TEST_F(ChooserTest, EmptyJobListDoesNotOpen)
{
    // This test uses the plain ChooserTest, which adds no jobs.
    OpenChooser();
    EXPECT_FALSE(Chooser().isVisible());
}

TEST_F(ChooserOpen, OpensAboveTheFieldOnTheCurrentPair)
{
    const QRect g = Chooser().frameGeometry();
    // The field's corner is mapped to screen coordinates, the ones frameGeometry uses for a
    // top-level window.
    const QPoint field = Main().outputPanel()->imgProfileField()->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(g.height(), m_model->catalog.chooserHeight());
    EXPECT_EQ(g.left(), field.x());
    const int screenTop = Main().screen()->availableGeometry().top();
    // The chooser sits on top of the field unless that would push it off the screen. With a height
    // of 400 and a screen top of 0, a field at 700 gives 300, and a field at 300 gives 0 instead
    // of -100.
    EXPECT_EQ(g.top(), std::max(field.y() - m_model->catalog.chooserHeight(), screenTop));

    // The highlighted profile is the row marked under the pointer, while the listed profile is the
    // one whose formats are shown. They start equal and part while the delay runs.
    EXPECT_EQ(Chooser().rows().highlightedProfile, kListed);
    EXPECT_EQ(Chooser().rows().listedProfile, kListed);
    EXPECT_EQ(Chooser().rows().highlightedFormat, kListedFormat);
    EXPECT_EQ(ProfileList()->RowCount(), Profiles().size());
    EXPECT_EQ(FormatList()->RowCount(), FormatCount(kListed));
    EXPECT_FALSE(Chooser().profileChangeDelayTimer()->IsActive());
    EXPECT_TRUE(m_reports.isEmpty());
}

TEST_F(ChooserOpen, RestingHalfASecondListsTheProfile)
{
    // The highlight follows the pointer at once; the format list waits for the delay.
    HoverProfile(3);
    EXPECT_EQ(Chooser().rows().highlightedProfile, 3);
    EXPECT_EQ(Chooser().rows().listedProfile, kListed);
    // 499 and then 1 pin the limit exactly: nothing may change before 500 is reached, and the
    // change must come at 500.
    m_clock.Advance(499);
    EXPECT_EQ(Chooser().rows().listedProfile, kListed);
    m_clock.Advance(1);
    EXPECT_EQ(Chooser().rows().listedProfile, 3);
    EXPECT_EQ(Chooser().rows().highlightedProfile, 3);
    // -1 means that no format is highlighted, as the old highlight belonged to a row of the former
    // list.
    EXPECT_EQ(Chooser().rows().highlightedFormat, -1);
    EXPECT_EQ(FormatList()->RowCount(), FormatCount(3));
    EXPECT_FALSE(Chooser().profileChangeDelayTimer()->IsActive());
}

TEST_F(ChooserOpen, PassingQuicklyListsOnlyWhereThePointerRests)
{
    // Four rests of 200 make 800, more than the delay, so the list stays only if each new row
    // starts the delay again.
    for (int row : {2, 3, 4, 5}) {
        HoverProfile(row);
        m_clock.Advance(200);
        EXPECT_EQ(Chooser().rows().listedProfile, kListed) << "row " << row;
    }
    // Moving within the row it is on does not restart the delay.
    HoverProfile(5);
    // Together with the 200 already spent on row 5 this makes 500; a restart by the second hover
    // would leave it at 300.
    m_clock.Advance(300);
    EXPECT_EQ(Chooser().rows().listedProfile, 5);
}

TEST_F(ChooserOpen, RestingOnTheListedRowChangesNothing)
{
    HoverProfile(kListed);
    EXPECT_FALSE(Chooser().profileChangeDelayTimer()->IsActive());
    // Twice the delay passes. Listing the profile again would have cleared the format highlight to
    // -1, so the kept highlight shows that nothing was rebuilt.
    m_clock.Advance(1000);
    EXPECT_EQ(Chooser().rows().highlightedFormat, kListedFormat);
    EXPECT_EQ(Chooser().rows().listedProfile, kListed);
}

TEST_F(ChooserOpen, LeavingForTheFormatsEarlyKeepsTheListedProfile)
{
    HoverProfile(4);
    m_clock.Advance(200);
    // Moving to the formats stops the delay and puts the profile highlight back on the listed row,
    // so the marked profile always matches the formats being chosen from.
    HoverFormat(0);
    EXPECT_EQ(Chooser().rows().highlightedProfile, kListed);
    EXPECT_FALSE(Chooser().profileChangeDelayTimer()->IsActive());
    m_clock.Advance(1000);
    EXPECT_EQ(Chooser().rows().listedProfile, kListed);
    EXPECT_EQ(FormatList()->RowCount(), FormatCount(kListed));
    EXPECT_EQ(Chooser().rows().highlightedFormat, 0);

    // Below the last profile row the delay stops as well.
    HoverProfile(4);
    // Rows count from 0, so the index Profiles().size() is the place just after the last row, and
    // three pixels further down is surely below it.
    SendMouse(ProfileList()->viewport(), QEvent::MouseMove,
              QPoint(10, ProfileList()->CellRect(static_cast<int>(Profiles().size())).top() + 3));
    EXPECT_FALSE(Chooser().profileChangeDelayTimer()->IsActive());
}

TEST_F(ChooserOpen, ProfileWithoutFormatsOffersNothingToClick)
{
    // The chooser is closed while the profiles change and is opened again afterwards, so that its
    // rows match the longer list.
    Chooser().hide();
    // Inserting at the front moves every profile down by one. Choices and jobs hold indexes, so
    // both are raised from 1 to 2 to keep meaning the same profile.
    Profiles().insert(0, Profile{QStringLiteral("Nothing here"), QStringLiteral("none"), QStringLiteral("tv"), {}});
    Choices().currentProfile = kListed + 1; // the same pair, one further down
    for (Job& job : Jobs())
        job.profileInd = Choices().currentProfile;
    OpenChooser();
    HoverProfile(0);
    m_clock.Advance(500);
    EXPECT_EQ(Chooser().rows().listedProfile, 0);
    EXPECT_EQ(FormatList()->RowCount(), 1); // a list keeps one empty row
    HoverFormat(0);
    EXPECT_EQ(Chooser().rows().highlightedFormat, -1);
    // A click on a real format closes the chooser. On the empty row it must stay open and leave
    // the choices and jobs alone.
    ClickFormat(0);
    EXPECT_TRUE(Chooser().isVisible());
    EXPECT_EQ(Choices().currentProfile, kListed + 1);
    EXPECT_EQ(Jobs().at(0).profileInd, kListed + 1);
    EXPECT_TRUE(m_reports.isEmpty());
}

TEST_F(ChooserOpen, ChoosingWithoutApplyToAllChangesTheSelectedJobOnly)
{
    // The jobs are set to Done so that the return of the chosen one to Waiting can be seen, and so
    // can the others being left as they were.
    Main().outputPanel()->chApplyToAll()->setChecked(false);
    for (Job& job : Jobs())
        job.status = JobStatus::Done;
    // AddJobs selects job 0; taking the middle one shows that the selection decides, with an
    // untouched job on each side.
    SelectJob(1);
    const double before = Jobs().at(1).estimatedSize;
    HoverProfile(3);
    m_clock.Advance(500);
    ClickFormat(2);

    EXPECT_FALSE(Chooser().isVisible());
    EXPECT_EQ(Jobs().at(1).profileInd, 3);
    EXPECT_EQ(Jobs().at(1).formatInd, 2);
    EXPECT_EQ(Jobs().at(1).status, JobStatus::Waiting);
    for (int i : {0, 2}) {
        EXPECT_EQ(Jobs().at(i).profileInd, kListed);
        EXPECT_EQ(Jobs().at(i).formatInd, kListedFormat);
        EXPECT_EQ(Jobs().at(i).status, JobStatus::Done);
    }
    // The choice also becomes the current pair and the recent pair, even though only one job took
    // it.
    EXPECT_EQ(Choices().currentProfile, 3);
    EXPECT_EQ(Choices().currentFormat, 2);
    EXPECT_EQ(Choices().recentProfile, 3);
    EXPECT_EQ(Choices().recentFormat, 2);
    EXPECT_EQ(Main().outputPanel()->lblProfile()->text(), m_model->catalog.formatOf(3, 2).title);
    // The estimate follows the new format's bit rates.
    const Format& f = m_model->catalog.formatOf(3, 2);
    // 10'000'000 is the trimmed length AddJobs gives each job: ten seconds in microseconds.
    EXPECT_DOUBLE_EQ(Jobs().at(1).estimatedSize, EstimateSize(10'000'000, f.videoBitRate, f.audioBitRate));
    EXPECT_NE(Jobs().at(1).estimatedSize, before);
    EXPECT_TRUE(m_reports.isEmpty());
}

TEST_F(ChooserOpen, ADamagedCatalogueLineIsNotOfferedAndTheRowsAfterItKeepTheirFormats)
{
    Main().outputPanel()->chApplyToAll()->setChecked(false);
    QList<Format>& formats = m_model->catalog.profiles()[3].formats;
    ASSERT_GE(formats.size(), 3);
    // The flag is set before profile 3 is listed, so its rows are built without this format: rows
    // 0 and 1 then stand for formats 0 and 2.
    formats[1].unusable = true;
    HoverProfile(3);
    m_clock.Advance(500);
    EXPECT_EQ(FormatList()->RowCount(), formats.size() - 1);
    // The second row is the third format: its index, not its row, is the job's.
    ClickFormat(1);
    EXPECT_EQ(Jobs().at(0).profileInd, 3);
    EXPECT_EQ(Jobs().at(0).formatInd, 2);
    EXPECT_EQ(Choices().currentFormat, 2);
    EXPECT_EQ(Main().outputPanel()->lblProfile()->text(), formats[2].title);
    EXPECT_TRUE(m_reports.isEmpty());
}

TEST_F(ChooserOpen, ChoosingWithApplyToAllMovesEveryJob)
{
    // The test relies on the box being checked from the start and does not set it.
    ASSERT_TRUE(Main().outputPanel()->chApplyToAll()->isChecked());
    for (Job& job : Jobs())
        job.status = JobStatus::Done;
    SelectJob(2);
    HoverProfile(2);
    m_clock.Advance(500);
    ClickFormat(0);

    const Format& f = m_model->catalog.formatOf(2, 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Jobs().at(i).profileInd, 2);
        EXPECT_EQ(Jobs().at(i).formatInd, 0);
        // All three jobs take the new pair and a new estimate, but only the selected one, index 2,
        // goes back to Waiting.
        EXPECT_EQ(Jobs().at(i).status, i == 2 ? JobStatus::Waiting : JobStatus::Done);
        EXPECT_DOUBLE_EQ(Jobs().at(i).estimatedSize, EstimateSize(10'000'000, f.videoBitRate, f.audioBitRate));
    }
}

TEST_F(ChooserOpen, TheChosenPairIsOfferedAfterARestart)
{
    HoverProfile(4);
    m_clock.Advance(500);
    ClickFormat(1);
    ASSERT_EQ(Choices().recentProfile, 4);
    // The title is copied before the restart, so the later check compares with what was chosen and
    // not with what the new run loaded.
    const QString title = m_model->catalog.formatOf(4, 1).title;

    RestartShown();
    EXPECT_EQ(Choices().currentProfile, 4);
    EXPECT_EQ(Choices().currentFormat, 1);
    EXPECT_EQ(Main().outputPanel()->lblProfile()->text(), title);
}

TEST_F(ChooserOpen, ClickingElsewhereClosesWithoutChanging)
{
    HoverProfile(4);
    // The delay must be running at the moment of closing, or the checks after the click would
    // prove nothing about stopping it.
    ASSERT_TRUE(Chooser().profileChangeDelayTimer()->IsActive());
    // The click goes to the window handle, so Qt itself finds the receiver as for a real click;
    // SendMouse would hand it straight to one widget.
    QTest::mouseClick(Main().windowHandle(), Qt::LeftButton, {}, QPoint(40, 40));
    EXPECT_FALSE(Chooser().isVisible());
    EXPECT_FALSE(Chooser().profileChangeDelayTimer()->IsActive());
    m_clock.Advance(1000);
    EXPECT_EQ(Choices().currentProfile, kListed);
    EXPECT_EQ(Choices().currentFormat, kListedFormat);
    for (const Job& job : Jobs())
        EXPECT_EQ(job.profileInd, kListed);
}

TEST_F(ChooserOpen, AFailedChoiceIsReportedAndStillCloses)
{
    Main().jobListPanel()->sgList()->setCurrentJob(-1); // no selected job
    // A negative size cannot be a real estimate, so it serves as a mark: a value of 0 or more at
    // the end shows that the estimates were worked out again despite the failure.
    Jobs()[0].estimatedSize = -5;         // refreshed even so
    HoverFormat(0);
    ClickFormat(0);
    ASSERT_EQ(m_reports.size(), 1);
    // For kListed this reads "Error on profile 1, format 0 choosing".
    EXPECT_EQ(m_reports.at(0).message, QStringLiteral("Error on profile %1, format 0 choosing").arg(kListed));
    EXPECT_EQ(m_reports.at(0).mark, QStringLiteral("CLM_ProfileChoosing"));
    EXPECT_FALSE(Chooser().isVisible());
    EXPECT_GE(Jobs().at(0).estimatedSize, 0);
}

// Profile rows find their icon only by its exact id; format rows and the
// main window's field ignore letter case.
TEST_F(ChooserOpen, IconIdCaseForProfileRowsAndFormatRows)
{
    // Two icons are needed: the first is the picture a row falls back on, the second is the one
    // looked for.
    ASSERT_GE(Main().profileIcons().size(), 2);
    const QString id = Main().profileIcons().at(1).id;
    const QString shouted = id.toUpper();
    // An id without small letters would be its own upper-case form, and the test could not tell
    // the two kinds of lookup apart.
    ASSERT_NE(id, shouted);
    // These refer to the live catalogue, so a changed icon id shows the next time a row is
    // painted.
    Profile& profile = Profiles()[kListed];
    Format& format = profile.formats[0];

    auto profileRow = [&](const QString& icon) {
        profile.icon = icon;
        return RowImage(ProfileList(), kListed);
    };
    auto formatRow = [&](const QString& icon) {
        format.icon = icon;
        return RowImage(FormatList(), 0);
    };
    HoverFormat(3); // no highlight on the rows compared
    // The upper-case id is not found for a profile row, so the row shows the first icon.
    EXPECT_EQ(profileRow(shouted), profileRow(Main().profileIcons().at(0).id));
    EXPECT_NE(profileRow(shouted), profileRow(id));
    EXPECT_EQ(formatRow(shouted), formatRow(id));
    // Without this, both format rows could be showing the first icon and still be equal.
    EXPECT_NE(formatRow(shouted), formatRow(Main().profileIcons().at(0).id));

    profile.icon = shouted;
    QLabel icon;
    icon.resize(16, 19);
    ShowProfileOn(m_model->catalog, Main().profileIcons(), nullptr, &icon, kListed, 0);
    EXPECT_EQ(icon.pixmap().toImage(), FieldPicture(Main().profileIcons().at(1).picture, icon.size()).toImage());
}

TEST_F(ChooserOpen, FormatListScrollsWithTheSkinScrollBar)
{
    const int all = static_cast<int>(Profiles().size()) - 1; // "All Profiles": every format
    HoverProfile(all);
    m_clock.Advance(500);
    // The list must be taller than its view, or there would be nothing to scroll; 50 is taken as
    // the height of a row.
    ASSERT_GT(FormatCount(all) * 50, FormatList()->viewport()->height());
    QCoreApplication::processEvents(); // the bar shows itself on the next turn of the event loop
    QScrollBar* bar = qmtest::Child<QScrollBar>(Chooser(), "formatsScrollBar");
    EXPECT_TRUE(bar->isVisible());
    bar->setValue(bar->maximum());
    const QRect last = FormatList()->CellRect(FormatCount(all) - 1);
    // After scrolling to the end, the last row must lie wholly inside the view.
    EXPECT_GE(last.top(), 0);
    EXPECT_LE(last.bottom(), FormatList()->viewport()->height());
    HoverFormat(FormatCount(all) - 1);
    ClickFormat(FormatCount(all) - 1);
    EXPECT_EQ(Choices().currentProfile, all);
    EXPECT_EQ(Choices().currentFormat, FormatCount(all) - 1);
}

TEST_F(ChooserTest, FieldPicturesFollowThePointer)
{
    // Pictures are compared as QImage because its equality looks at the contents.
    auto shows = [](QLabel* l, const QPixmap& p) { return l->pixmap().toImage() == p.toImage(); };
    // sendEvent does not take ownership, so the same two events on the stack serve for every
    // widget.
    QEvent enter(QEvent::Enter), leave(QEvent::Leave);
    // Entering the arrow lights the arrow and the field together, and leaving puts both back;
    // entering the text lights the field as well.
    QApplication::sendEvent(Main().outputPanel()->imgProfileButton(), &enter);
    EXPECT_TRUE(shows(Main().outputPanel()->imgProfileButton(), Main().outputPanel()->profileArrowHotPicture()));
    EXPECT_TRUE(shows(Main().outputPanel()->imgProfileField(), Main().outputPanel()->profileFieldHotPicture()));
    QApplication::sendEvent(Main().outputPanel()->imgProfileButton(), &leave);
    EXPECT_TRUE(shows(Main().outputPanel()->imgProfileButton(), Main().outputPanel()->profileArrowPicture()));
    EXPECT_TRUE(shows(Main().outputPanel()->imgProfileField(), Main().outputPanel()->profileFieldPicture()));
    QApplication::sendEvent(Main().outputPanel()->lblProfile(), &enter);
    EXPECT_TRUE(shows(Main().outputPanel()->imgProfileField(), Main().outputPanel()->profileFieldHotPicture()));
    QApplication::sendEvent(Main().outputPanel()->lblProfile(), &leave);
    EXPECT_TRUE(shows(Main().outputPanel()->imgProfileField(), Main().outputPanel()->profileFieldPicture()));
}

TEST_F(ChooserOpen, PictureOfTheOpenChooser)
{
    HoverProfile(3);
    m_clock.Advance(500);
    HoverFormat(1);
    const QImage image = Chooser().grab().toImage();
    SaveGrab(image, QStringLiteral("chooser.png"));
    // A grab is measured in device pixels: a widget of 400 by 300 at a ratio of 2 gives a picture
    // of 800 by 600.
    EXPECT_EQ(image.size(), Chooser().size() * image.devicePixelRatio());
    EXPECT_TRUE(m_reports.isEmpty());
}
