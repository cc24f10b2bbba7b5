// The profile chooser driven as the user drives it: pressing the field,
// moving over the lists, resting, clicking, and clicking elsewhere.

#include "ChooserFixture.h"

#include "catalog/Catalog.h"
#include "jobs/JobList.h"

#include <QCheckBox>
#include <QLabel>
#include <QScreen>
#include <QTest>

namespace {
constexpr int kListed = 1; // the pair the chooser opens on: profile 1, format 1
constexpr int kListedFormat = 1;
} // namespace

class ChooserOpen : public ChooserTest {
protected:
    void SetUp() override
    {
        ChooserTest::SetUp();
        CurrentProfileInd = kListed;
        CurrentFormatInd = kListedFormat;
        AddJobs(3);
        OpenChooser();
        ASSERT_TRUE(TheProfileChooser->isVisible());
    }
};

TEST_F(ChooserTest, EmptyJobListDoesNotOpen)
{
    OpenChooser();
    EXPECT_FALSE(TheProfileChooser->isVisible());
}

TEST_F(ChooserOpen, OpensAboveTheFieldOnTheCurrentPair)
{
    const QRect g = TheProfileChooser->frameGeometry();
    const QPoint field = TheMainWindow->imgProfileField->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(g.height(), ProfileChooserHeight);
    EXPECT_EQ(g.left(), field.x());
    const int screenTop = TheMainWindow->screen()->availableGeometry().top();
    EXPECT_EQ(g.top(), std::max(field.y() - ProfileChooserHeight, screenTop));

    EXPECT_EQ(TheProfileChooser->HighlightedProfileRow, kListed);
    EXPECT_EQ(TheProfileChooser->ListedProfileRow, kListed);
    EXPECT_EQ(TheProfileChooser->HighlightedFormatRow, kListedFormat);
    EXPECT_EQ(TheProfileChooser->sgProfiles->RowCount(), ProfileCatalog.size());
    EXPECT_EQ(TheProfileChooser->sgFormats->RowCount(), FormatCount(kListed));
    EXPECT_FALSE(TheProfileChooser->ProfileChangeDelayTimer->IsActive());
    EXPECT_TRUE(Reports.isEmpty());
}

TEST_F(ChooserOpen, RestingHalfASecondListsTheProfile)
{
    HoverProfile(3);
    EXPECT_EQ(TheProfileChooser->HighlightedProfileRow, 3);
    EXPECT_EQ(TheProfileChooser->ListedProfileRow, kListed);
    Clock.Advance(499);
    EXPECT_EQ(TheProfileChooser->ListedProfileRow, kListed);
    Clock.Advance(1);
    EXPECT_EQ(TheProfileChooser->ListedProfileRow, 3);
    EXPECT_EQ(TheProfileChooser->HighlightedProfileRow, 3);
    EXPECT_EQ(TheProfileChooser->HighlightedFormatRow, -1);
    EXPECT_EQ(TheProfileChooser->sgFormats->RowCount(), FormatCount(3));
    EXPECT_FALSE(TheProfileChooser->ProfileChangeDelayTimer->IsActive());
}

TEST_F(ChooserOpen, PassingQuicklyListsOnlyWhereThePointerRests)
{
    for (int row : {2, 3, 4, 5}) {
        HoverProfile(row);
        Clock.Advance(200);
        EXPECT_EQ(TheProfileChooser->ListedProfileRow, kListed) << "row " << row;
    }
    // Moving within the row it is on does not restart the delay.
    HoverProfile(5);
    Clock.Advance(300);
    EXPECT_EQ(TheProfileChooser->ListedProfileRow, 5);
}

TEST_F(ChooserOpen, RestingOnTheListedRowChangesNothing)
{
    HoverProfile(kListed);
    EXPECT_FALSE(TheProfileChooser->ProfileChangeDelayTimer->IsActive());
    Clock.Advance(1000);
    EXPECT_EQ(TheProfileChooser->HighlightedFormatRow, kListedFormat);
    EXPECT_EQ(TheProfileChooser->ListedProfileRow, kListed);
}

TEST_F(ChooserOpen, LeavingForTheFormatsEarlyKeepsTheListedProfile)
{
    HoverProfile(4);
    Clock.Advance(200);
    HoverFormat(0);
    EXPECT_EQ(TheProfileChooser->HighlightedProfileRow, kListed);
    EXPECT_FALSE(TheProfileChooser->ProfileChangeDelayTimer->IsActive());
    Clock.Advance(1000);
    EXPECT_EQ(TheProfileChooser->ListedProfileRow, kListed);
    EXPECT_EQ(TheProfileChooser->sgFormats->RowCount(), FormatCount(kListed));
    EXPECT_EQ(TheProfileChooser->HighlightedFormatRow, 0);

    // Below the last profile row the delay stops as well.
    HoverProfile(4);
    SendMouse(TheProfileChooser->sgProfiles->viewport(), QEvent::MouseMove,
              QPoint(10, TheProfileChooser->sgProfiles->CellRect(static_cast<int>(ProfileCatalog.size())).top() + 3));
    EXPECT_FALSE(TheProfileChooser->ProfileChangeDelayTimer->IsActive());
}

TEST_F(ChooserOpen, ProfileWithoutFormatsOffersNothingToClick)
{
    TheProfileChooser->hide();
    ProfileCatalog.insert(0, Profile{QStringLiteral("Nothing here"), QStringLiteral("none"), QStringLiteral("tv"), {}});
    CurrentProfileInd = kListed + 1; // the same pair, one further down
    for (Job& job : VideoFiles)
        job.ProfileInd = CurrentProfileInd;
    OpenChooser();
    HoverProfile(0);
    Clock.Advance(500);
    EXPECT_EQ(TheProfileChooser->ListedProfileRow, 0);
    EXPECT_EQ(TheProfileChooser->sgFormats->RowCount(), 1); // a list keeps one empty row
    HoverFormat(0);
    EXPECT_EQ(TheProfileChooser->HighlightedFormatRow, -1);
    ClickFormat(0);
    EXPECT_TRUE(TheProfileChooser->isVisible());
    EXPECT_EQ(CurrentProfileInd, kListed + 1);
    EXPECT_EQ(VideoFiles.at(0).ProfileInd, kListed + 1);
    EXPECT_TRUE(Reports.isEmpty());
}

TEST_F(ChooserOpen, ChoosingWithoutApplyToAllChangesTheSelectedJobOnly)
{
    TheMainWindow->chApplyToAll->setChecked(false);
    for (Job& job : VideoFiles)
        job.Status = QStringLiteral("Done");
    SelectJob(1);
    const double before = VideoFiles.at(1).EstimatedSize;
    HoverProfile(3);
    Clock.Advance(500);
    ClickFormat(2);

    EXPECT_FALSE(TheProfileChooser->isVisible());
    EXPECT_EQ(VideoFiles.at(1).ProfileInd, 3);
    EXPECT_EQ(VideoFiles.at(1).FormatInd, 2);
    EXPECT_EQ(VideoFiles.at(1).Status, QStringLiteral("-"));
    for (int i : {0, 2}) {
        EXPECT_EQ(VideoFiles.at(i).ProfileInd, kListed);
        EXPECT_EQ(VideoFiles.at(i).FormatInd, kListedFormat);
        EXPECT_EQ(VideoFiles.at(i).Status, QStringLiteral("Done"));
    }
    EXPECT_EQ(CurrentProfileInd, 3);
    EXPECT_EQ(CurrentFormatInd, 2);
    EXPECT_EQ(RecentProfileInd, 3);
    EXPECT_EQ(RecentFormatInd, 2);
    EXPECT_EQ(TheMainWindow->lblProfile->text(), FormatOf(3, 2).Title);
    // The estimate follows the new format's bit rates.
    const Format& f = FormatOf(3, 2);
    EXPECT_DOUBLE_EQ(VideoFiles.at(1).EstimatedSize, EstimateSize(10'000'000, f.VideoBitRate, f.AudioBitRate));
    EXPECT_NE(VideoFiles.at(1).EstimatedSize, before);
    EXPECT_TRUE(Reports.isEmpty());
}

TEST_F(ChooserOpen, ChoosingWithApplyToAllMovesEveryJob)
{
    ASSERT_TRUE(TheMainWindow->chApplyToAll->isChecked());
    for (Job& job : VideoFiles)
        job.Status = QStringLiteral("Done");
    SelectJob(2);
    HoverProfile(2);
    Clock.Advance(500);
    ClickFormat(0);

    const Format& f = FormatOf(2, 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(VideoFiles.at(i).ProfileInd, 2);
        EXPECT_EQ(VideoFiles.at(i).FormatInd, 0);
        EXPECT_EQ(VideoFiles.at(i).Status, i == 2 ? QStringLiteral("-") : QStringLiteral("Done"));
        EXPECT_DOUBLE_EQ(VideoFiles.at(i).EstimatedSize, EstimateSize(10'000'000, f.VideoBitRate, f.AudioBitRate));
    }
}

TEST_F(ChooserOpen, TheChosenPairIsOfferedAfterARestart)
{
    HoverProfile(4);
    Clock.Advance(500);
    ClickFormat(1);
    ASSERT_EQ(RecentProfileInd, 4);
    const QString title = FormatOf(4, 1).Title;

    Restart();
    EXPECT_EQ(CurrentProfileInd, 4);
    EXPECT_EQ(CurrentFormatInd, 1);
    EXPECT_EQ(TheMainWindow->lblProfile->text(), title);
}

TEST_F(ChooserOpen, ClickingElsewhereClosesWithoutChanging)
{
    HoverProfile(4);
    ASSERT_TRUE(TheProfileChooser->ProfileChangeDelayTimer->IsActive());
    QTest::mouseClick(TheMainWindow->windowHandle(), Qt::LeftButton, {}, QPoint(40, 40));
    EXPECT_FALSE(TheProfileChooser->isVisible());
    EXPECT_FALSE(TheProfileChooser->ProfileChangeDelayTimer->IsActive());
    Clock.Advance(1000);
    EXPECT_EQ(CurrentProfileInd, kListed);
    EXPECT_EQ(CurrentFormatInd, kListedFormat);
    for (const Job& job : VideoFiles)
        EXPECT_EQ(job.ProfileInd, kListed);
}

TEST_F(ChooserOpen, AFailedChoiceIsReportedAndStillCloses)
{
    TheMainWindow->sgList->setCurrentCell(-1, -1); // no selected job
    VideoFiles[0].EstimatedSize = -5;         // refreshed even so
    HoverFormat(0);
    ClickFormat(0);
    ASSERT_EQ(Reports.size(), 1);
    EXPECT_EQ(Reports.at(0).Message, QStringLiteral("Error on profile %1, format 0 choosing").arg(kListed));
    EXPECT_EQ(Reports.at(0).Mark, QStringLiteral("CLM_ProfileChoosing"));
    EXPECT_FALSE(TheProfileChooser->isVisible());
    EXPECT_GE(VideoFiles.at(0).EstimatedSize, 0);
}

// Profile rows find their icon only by its exact id; format rows and the
// main window's field ignore letter case.
TEST_F(ChooserOpen, IconIdCaseForProfileRowsAndFormatRows)
{
    ASSERT_GE(ProfileIcons.size(), 2);
    const QString id = ProfileIcons.at(1).ID;
    const QString shouted = id.toUpper();
    ASSERT_NE(id, shouted);
    Profile& profile = ProfileCatalog[kListed];
    Format& format = profile.Formats[0];

    auto profileRow = [&](const QString& icon) {
        profile.Icon = icon;
        return RowImage(TheProfileChooser->sgProfiles, kListed);
    };
    auto formatRow = [&](const QString& icon) {
        format.Icon = icon;
        return RowImage(TheProfileChooser->sgFormats, 0);
    };
    HoverFormat(3); // no highlight on the rows compared
    EXPECT_EQ(profileRow(shouted), profileRow(ProfileIcons.at(0).ID));
    EXPECT_NE(profileRow(shouted), profileRow(id));
    EXPECT_EQ(formatRow(shouted), formatRow(id));
    EXPECT_NE(formatRow(shouted), formatRow(ProfileIcons.at(0).ID));

    profile.Icon = shouted;
    QLabel icon;
    icon.resize(16, 19);
    ShowProfileOn(nullptr, &icon, kListed, 0);
    EXPECT_EQ(icon.pixmap().toImage(), FieldPicture(ProfileIcons.at(1).Picture, icon.size()).toImage());
}

TEST_F(ChooserOpen, FormatListScrollsWithTheSkinScrollBar)
{
    const int all = static_cast<int>(ProfileCatalog.size()) - 1; // "All Profiles": every format
    HoverProfile(all);
    Clock.Advance(500);
    ASSERT_GT(FormatCount(all) * 50, TheProfileChooser->sgFormats->viewport()->height());
    QCoreApplication::processEvents(); // the bar shows itself on the next turn of the event loop
    QScrollBar* bar = TheProfileChooser->spSkinScrollBar1;
    EXPECT_TRUE(bar->isVisible());
    bar->setValue(bar->maximum());
    const QRect last = TheProfileChooser->sgFormats->CellRect(FormatCount(all) - 1);
    EXPECT_GE(last.top(), 0);
    EXPECT_LE(last.bottom(), TheProfileChooser->sgFormats->viewport()->height());
    HoverFormat(FormatCount(all) - 1);
    ClickFormat(FormatCount(all) - 1);
    EXPECT_EQ(CurrentProfileInd, all);
    EXPECT_EQ(CurrentFormatInd, FormatCount(all) - 1);
}

TEST_F(ChooserTest, FieldPicturesFollowThePointer)
{
    auto shows = [](QLabel* l, const QPixmap& p) { return l->pixmap().toImage() == p.toImage(); };
    QEvent enter(QEvent::Enter), leave(QEvent::Leave);
    QApplication::sendEvent(TheMainWindow->imgProfileButton, &enter);
    EXPECT_TRUE(shows(TheMainWindow->imgProfileButton, TheMainWindow->Image5));
    EXPECT_TRUE(shows(TheMainWindow->imgProfileField, TheMainWindow->Image4));
    QApplication::sendEvent(TheMainWindow->imgProfileButton, &leave);
    EXPECT_TRUE(shows(TheMainWindow->imgProfileButton, TheMainWindow->Image2));
    EXPECT_TRUE(shows(TheMainWindow->imgProfileField, TheMainWindow->Image1));
    QApplication::sendEvent(TheMainWindow->lblProfile, &enter);
    EXPECT_TRUE(shows(TheMainWindow->imgProfileField, TheMainWindow->Image4));
    QApplication::sendEvent(TheMainWindow->lblProfile, &leave);
    EXPECT_TRUE(shows(TheMainWindow->imgProfileField, TheMainWindow->Image1));
}

TEST_F(ChooserOpen, PictureOfTheOpenChooser)
{
    HoverProfile(3);
    Clock.Advance(500);
    HoverFormat(1);
    const QImage image = TheProfileChooser->grab().toImage();
    SaveGrab(image, QStringLiteral("chooser.png"));
    EXPECT_EQ(image.size(), TheProfileChooser->size() * image.devicePixelRatio());
    EXPECT_TRUE(Reports.isEmpty());
}
