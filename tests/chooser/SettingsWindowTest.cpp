// The profile settings window on the real windows: filling from the format,
// disabled boxes, the resolution check, Default, Cancel, OK and what survives
// a restart.

#include "ChooserFixture.h"
#include "app/OutputPanel.h"
#include "tests/support/NamedChild.h"

#include "platform/Common.h"
#include "catalog/ChoiceLists.h"
#include "platform/Translations.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// These tests drive the real settings window through its own buttons and boxes, then look at the
// catalogue format it edits, the remembered choices and the job estimates. A test typically puts a
// known format into the slot that Edited() refers to, calls RunWindow() with a callback that works
// the open window, and checks afterwards what was stored. TestFormat() supplies that known format:
// each stored value matches an entry of its list, so no box starts without a selection. A
// parameterised suite then builds the window in several languages to check that the captions fit.
Format TestFormat()
{
    Format f;
    f.title = QStringLiteral("Test MP4");
    f.formatExt = QStringLiteral(".mp4");
    // A comma separates the entries of a list, and within an entry "$" separates the stored value
    // from the caption shown. "25$25 fps" is thus shown as "25 fps" and stored as 25. A resolution
    // has no "$" because its text is both.
    f.resolutions = QStringLiteral("320*240,640*480");
    f.frameRates = QStringLiteral("25$25 fps,30$30 fps");
    f.videoBitRates = QStringLiteral("500000$500 kbps,1000000$1 Mbps");
    f.videoCodecs = QStringLiteral("libx264$H.264,mpeg4$MPEG-4");
    f.sampleRates = QStringLiteral("44100$44.1 kHz,48000$48 kHz");
    f.channels = QStringLiteral("1$Mono,2$Stereo");
    f.audioCodecs = QStringLiteral("aac$AAC,libmp3lame$MP3");
    f.audioBitRates = QStringLiteral("96000$96 kbps,128000$128 kbps");
    // These values select the first entry of each list, except channel 2, which selects the
    // second, "Stereo". A test that wants a real change therefore picks index 1, or index 0 for
    // the channel box.
    f.width = 320;
    f.height = 240;
    f.frameRate = 25;
    f.videoBitRate = 500000;
    f.videoCodecName = QStringLiteral("libx264");
    f.sampleRate = 44100;
    f.channel = 2;
    f.audioCodecName = QStringLiteral("aac");
    f.audioBitRate = 96000;
    return f;
}

// Compares just the nine values that the eight setting boxes store, width and height sharing one
// box. The title and the choice lists are left out, so a difference there goes unnoticed.
bool SameSettings(const Format& a, const Format& b)
{
    return a.width == b.width && a.height == b.height && a.frameRate == b.frameRate &&
           a.videoBitRate == b.videoBitRate && a.videoCodecName == b.videoCodecName && a.sampleRate == b.sampleRate &&
           a.channel == b.channel && a.audioCodecName == b.audioCodecName && a.audioBitRate == b.audioBitRate;
}

} // namespace

class SettingsWindowTest : public ChooserTest {
protected:
    // The base fixture has to be set up before its choices and jobs are touched. Choosing profile
    // 0 and format 0 fixes the slot that Edited() returns, and two jobs let a test see that the
    // estimates of all jobs change, not just the first.
    void SetUp() override
    {
        ChooserTest::SetUp();
        Choices().currentProfile = 0;
        Choices().currentFormat = 0;
        AddJobs(2);
    }

    // The reference points into the catalogue itself and is looked up on each call. Writing
    // through it before RunWindow() seeds the window, and reading it afterwards shows what OK
    // stored.
    Format& Edited() { return m_model->catalog.formatOf(Choices().currentProfile, Choices().currentFormat); }

    // Opens the window from the Settings... button and lets `act` work on it
    // while it is shown; returns whether it was still open afterwards.
    bool RunWindow(const std::function<void(FormatSettingsWindow&)>& act)
    {
        bool stillOpen = false;
        // The callback stands in for the modal loop, so `act` runs synchronously inside
        // showFormatSettings() and no user is needed to close the window.
        m_fake->onModal = [&](QDialog* dialog) {
            dialog->show();
            act(*Main().formatSettingsWindow());
            // This must be read before hide(), which would make it false in every case. A refused
            // OK leaves it true; a window that its own button closed gives false.
            stillOpen = dialog->isVisible();
            dialog->hide();
            return dialog->result();
        };
        Main().outputPanel()->SettingsButton()->setEnabled(true);
        Main().showFormatSettings();
        // The callback holds references to `act` and to a local variable, so it must not outlive
        // this call. A later dialog would otherwise run it on dead objects.
        m_fake->onModal = {};
        return stillOpen;
    }

    // Keeps the order in which the warnings were asked for and ignores other icons. The fake's
    // list grows over several windows, so a test that opens more than one has to clear it in
    // between.
    QStringList Warnings() const
    {
        QStringList texts;
        for (const MessageRequest& m : m_fake.fake.messages)
            if (m.icon == QMessageBox::Warning)
                texts << m.text;
        return texts;
    }
};

TEST_F(SettingsWindowTest, FillsEveryBoxFromTheFormat)
{
    Edited() = TestFormat();
    RunWindow([](FormatSettingsWindow& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Profile Settings"));
        EXPECT_EQ(qmtest::Child<QLineEdit>(w, "edProfile")->text(), QStringLiteral("Test MP4"));
        EXPECT_TRUE(qmtest::Child<QLineEdit>(w, "edProfile")->isReadOnly());
        EXPECT_EQ(qmtest::Child<QComboBox>(w, "cmbVideoResolution")->currentText(), QStringLiteral("320*240"));
        EXPECT_EQ(qmtest::Child<QComboBox>(w, "cmbVideoResolution")->count(), 2);
        EXPECT_EQ(qmtest::Child<QComboBox>(w, "cmbVideoFrameRate")->currentText(), QStringLiteral("25 fps"));
        EXPECT_EQ(qmtest::Child<QComboBox>(w, "cmbVideoBitRate")->currentText(), QStringLiteral("500 kbps"));
        EXPECT_EQ(qmtest::Child<QComboBox>(w, "cmbVideoEncoder")->currentText(), QStringLiteral("H.264"));
        EXPECT_EQ(qmtest::Child<QComboBox>(w, "cmbSampleRate")->currentText(), QStringLiteral("44.1 kHz"));
        // The stored channel is 2, the second entry. A box that simply stayed on its first entry
        // would show "Mono", so this line proves the lookup by value.
        EXPECT_EQ(qmtest::Child<QComboBox>(w, "cmbChannel")->currentText(), QStringLiteral("Stereo"));
        EXPECT_EQ(qmtest::Child<QComboBox>(w, "cmbAudioEncoder")->currentText(), QStringLiteral("AAC"));
        EXPECT_EQ(qmtest::Child<QComboBox>(w, "cmbAudioBitRate")->currentText(), QStringLiteral("96 kbps"));
        // Goes over every combo box in the window, including those without a check above, such as
        // cmbRateMode.
        for (QComboBox* box : w.findChildren<QComboBox*>()) {
            EXPECT_TRUE(box->isEnabled()) << box->objectName().toStdString();
            EXPECT_EQ(box->maxVisibleItems(), 8);
        }
        // Only a resolution may be typed freely, which is why its text needs the check on OK that
        // ResolutionTexts covers. The frame rate can only be picked.
        EXPECT_TRUE(qmtest::Child<QComboBox>(w, "cmbVideoResolution")->isEditable());
        EXPECT_FALSE(qmtest::Child<QComboBox>(w, "cmbVideoFrameRate")->isEditable());
    });
}

TEST_F(SettingsWindowTest, ResolutionTexts)
{
    struct Case {
        const char* text;
        bool accepted;
        int width;
        int height;
    };
    // The cases sit on both sides of the limits: 1920*1280 and 64*64 pass, while 1922*1080 and
    // 62*64 are refused, as are 641*480 and a text with "x" for "*". Of three parts the first and
    // the last count, so 640*360*480 is stored as 640 by 480.
    const Case cases[] = {
        {"640*480", true, 640, 480},   {"1920*1280", true, 1920, 1280}, {"64*64", true, 64, 64},
        {"640*360*480", true, 640, 480}, {"1922*1080", false, 0, 0},     {"62*64", false, 0, 0},
        {"641*480", false, 0, 0},        {"640x480", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Edited() = TestFormat();
        // An accepted case leaves 0 in both fields and changes the format. Without these resets a
        // refused case after it would find the old values and fail for the wrong reason.
        Choices().lastEditedProfile = Choices().lastEditedFormat = -1;
        m_fake->messages.clear();
        const bool open = RunWindow([&](FormatSettingsWindow& w) {
            qmtest::Child<QComboBox>(w, "cmbVideoResolution")->setEditText(QString::fromUtf8(c.text));
            // A second box is changed along with the resolution to show that OK is all or nothing:
            // 1000000 is stored when the size is accepted, and a refused size keeps 500000 as
            // well.
            qmtest::Child<QComboBox>(w, "cmbVideoBitRate")->setCurrentIndex(1);
            qmtest::Child<QPushButton>(w, "okButton")->click();
        });
        if (c.accepted) {
            EXPECT_FALSE(open);
            EXPECT_TRUE(Warnings().isEmpty());
            EXPECT_EQ(Edited().width, c.width);
            EXPECT_EQ(Edited().height, c.height);
            EXPECT_EQ(Edited().videoBitRate, 1000000);
            EXPECT_EQ(Choices().lastEditedProfile, 0);
            EXPECT_EQ(Choices().lastEditedFormat, 0);
        } else {
            EXPECT_TRUE(open);
            // Comparing whole lists also proves that the warning came exactly once.
            EXPECT_EQ(Warnings(), QStringList{kInvalidResolutionText});
            EXPECT_TRUE(SameSettings(Edited(), TestFormat()));
            EXPECT_EQ(Choices().lastEditedProfile, -1);
        }
    }
    // A wrong size is the user's mistake and ends in a warning; it must not appear among the error
    // reports.
    EXPECT_TRUE(m_reports.isEmpty());
}

TEST_F(SettingsWindowTest, EmptySizeAndUnlistedValueDisableTheirBoxes)
{
    Format f = TestFormat();
    f.width.reset();
    f.height.reset();
    f.frameRate = 12; // not among the frame-rate values
    Edited() = f;
    const bool open = RunWindow([](FormatSettingsWindow& w) {
        EXPECT_TRUE(qmtest::Child<QComboBox>(w, "cmbVideoResolution")->currentText().isEmpty());
        EXPECT_FALSE(qmtest::Child<QComboBox>(w, "cmbVideoResolution")->isEnabled());
        EXPECT_TRUE(qmtest::Child<QComboBox>(w, "cmbVideoFrameRate")->currentText().isEmpty());
        EXPECT_FALSE(qmtest::Child<QComboBox>(w, "cmbVideoFrameRate")->isEnabled());
        EXPECT_TRUE(qmtest::Child<QComboBox>(w, "cmbVideoBitRate")->isEnabled());
        // One enabled box is changed so that OK has something to store, which shows that disabled
        // boxes do not block the others.
        qmtest::Child<QComboBox>(w, "cmbAudioBitRate")->setCurrentIndex(1);
        qmtest::Child<QPushButton>(w, "okButton")->click();
    });
    EXPECT_FALSE(open);
    EXPECT_TRUE(Warnings().isEmpty());
    // OK passes over the disabled boxes. The empty resolution text raises no warning and leaves
    // the size unset, and the unlisted rate stays 12 instead of being replaced by an entry of the
    // list.
    EXPECT_FALSE(Edited().width);
    EXPECT_FALSE(Edited().height);
    EXPECT_EQ(Edited().frameRate, 12);
    EXPECT_EQ(Edited().audioBitRate, 128000);
}

TEST_F(SettingsWindowTest, DefaultBringsBackTheStoredValues)
{
    Edited() = TestFormat();
    RunWindow([](FormatSettingsWindow& w) {
        qmtest::Child<QComboBox>(w, "cmbVideoResolution")->setEditText(QStringLiteral("640*480"));
        qmtest::Child<QComboBox>(w, "cmbVideoEncoder")->setCurrentIndex(1);
        qmtest::Child<QComboBox>(w, "cmbChannel")->setCurrentIndex(0);
        qmtest::Child<QPushButton>(w, "defaultButton")->click();
        // Default only refills the boxes from the stored format. The window stays open, and the
        // user still has to choose OK or Cancel.
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(qmtest::Child<QComboBox>(w, "cmbVideoResolution")->currentText(), QStringLiteral("320*240"));
        EXPECT_EQ(qmtest::Child<QComboBox>(w, "cmbVideoEncoder")->currentText(), QStringLiteral("H.264"));
        EXPECT_EQ(qmtest::Child<QComboBox>(w, "cmbChannel")->currentText(), QStringLiteral("Stereo"));
    });
    // The window was hidden without OK, so neither the edits nor Default may have reached the
    // catalogue.
    EXPECT_TRUE(SameSettings(Edited(), TestFormat()));
}

TEST_F(SettingsWindowTest, CancelStoresNothing)
{
    Edited() = TestFormat();
    // 7 is a marker: if Cancel recalculated the estimates, it would be overwritten.
    for (Job& job : Jobs())
        job.estimatedSize = 7;
    const bool open = RunWindow([](FormatSettingsWindow& w) {
        qmtest::Child<QComboBox>(w, "cmbVideoResolution")->setEditText(QStringLiteral("640*480"));
        qmtest::Child<QComboBox>(w, "cmbVideoBitRate")->setCurrentIndex(1);
        qmtest::Child<QPushButton>(w, "cancelButton")->click();
    });
    EXPECT_FALSE(open);
    EXPECT_TRUE(SameSettings(Edited(), TestFormat()));
    EXPECT_EQ(Choices().lastEditedProfile, -1);
    EXPECT_EQ(Choices().lastEditedFormat, -1);
    for (const Job& job : Jobs())
        EXPECT_EQ(job.estimatedSize, 7);
}

TEST_F(SettingsWindowTest, OkRefreshesTheEstimates)
{
    Edited() = TestFormat();
    RunWindow([](FormatSettingsWindow& w) {
        qmtest::Child<QComboBox>(w, "cmbVideoBitRate")->setCurrentIndex(1);
        qmtest::Child<QComboBox>(w, "cmbAudioBitRate")->setCurrentIndex(1);
        qmtest::Child<QPushButton>(w, "okButton")->click();
    });
    // Index 1 chose 1000000 and 128000, so the estimate must rest on the new rates and not on the
    // 500000 and 96000 the format started with.
    const double expected = EstimateSize(10'000'000, 1000000, 128000);
    for (const Job& job : Jobs())
        EXPECT_DOUBLE_EQ(job.estimatedSize, expected);
}

TEST_F(SettingsWindowTest, AChoiceWithoutValueStopsStoringAndIsReported)
{
    Format f = TestFormat();
    f.sampleRates = QStringLiteral("44100$44.1 kHz,Other"); // "Other" has no value
    Edited() = f;
    RunWindow([](FormatSettingsWindow& w) {
        qmtest::Child<QComboBox>(w, "cmbVideoBitRate")->setCurrentIndex(1);
        qmtest::Child<QComboBox>(w, "cmbSampleRate")->setCurrentIndex(1);
        qmtest::Child<QComboBox>(w, "cmbChannel")->setCurrentIndex(0);
        qmtest::Child<QPushButton>(w, "okButton")->click();
        // The window closes although storing broke off. The failure reaches the user through the
        // report, not by keeping the window open.
        EXPECT_FALSE(w.isVisible());
    });
    ASSERT_EQ(m_reports.size(), 1);
    EXPECT_EQ(m_reports.at(0).message, QStringLiteral("Error setting profile"));
    EXPECT_EQ(m_reports.at(0).mark, QStringLiteral("CLM_SettingProfile"));
    // Values are stored one after another and nothing is rolled back. The video bit rate comes
    // before the sample rate and keeps its new value; the channel comes after and keeps 2.
    EXPECT_EQ(Edited().videoBitRate, 1000000); // stored before the failure
    EXPECT_EQ(Edited().sampleRate, 44100);
    EXPECT_EQ(Edited().channel, 2);            // after it: not stored
    EXPECT_EQ(Choices().lastEditedProfile, 0);
    // The estimates are refreshed even after the failure, from what the format now holds: the new
    // video rate of 1000000 and the untouched audio rate of 96000.
    const double expected = EstimateSize(10'000'000, 1000000, 96000);
    EXPECT_DOUBLE_EQ(Jobs().at(0).estimatedSize, expected);
}

TEST_F(SettingsWindowTest, TheSavedFormatSurvivesARestartAndTheOtherCopyDoesNot)
{
    // "All Profiles" is the last profile, so its index follows from the count.
    const int all = static_cast<int>(Profiles().size()) - 1;
    // The copy of profile 0's first format under "All Profiles".
    int allIndex = -1;
    for (int i = 0; i < Formats().size() && allIndex < 0; ++i)
        if (Formats().at(i).category == Profiles().at(0).id)
            allIndex = i;
    ASSERT_GE(allIndex, 0);
    // A copy, not a reference, so that the comparison after the restart is made with the values
    // from before the edit.
    const Format catalogue = Formats().at(allIndex);
    const QStringList rates = SplitChoiceList(catalogue.videoBitRates, true);
    // Picks a rate that differs from the stored one, or the test could not tell a saved value from
    // the catalogue's own. If the first entry is the current rate, the last is taken; this needs a
    // list with at least two different entries.
    const QString newRate = rates.first() == FormatNumberText(catalogue.videoBitRate) ? rates.last() : rates.first();

    RunWindow([&](FormatSettingsWindow& w) {
        qmtest::Child<QComboBox>(w, "cmbVideoResolution")->setEditText(QStringLiteral("320*240"));
        // The split values and the entries of the box are in the same order, so an index in one
        // serves for the other.
        qmtest::Child<QComboBox>(w, "cmbVideoBitRate")->setCurrentIndex(static_cast<int>(rates.indexOf(newRate)));
        qmtest::Child<QPushButton>(w, "okButton")->click();
    });
    ASSERT_EQ(Edited().width, 320);

    RestartShown();
    // Looked up only after the restart, so that it reads the reloaded catalogue.
    const Format& again = m_model->catalog.formatOf(0, 0);
    EXPECT_EQ(again.width, 320);
    EXPECT_EQ(again.height, 240);
    EXPECT_EQ(FormatNumberText(again.videoBitRate), newRate);
    // Only the edited slot is saved. The same format under "All Profiles" comes back with the
    // catalogue's values.
    EXPECT_TRUE(SameSettings(m_model->catalog.formatOf(all, allIndex), catalogue));
    EXPECT_EQ(Choices().lastEditedProfile, 0);
    EXPECT_EQ(Choices().lastEditedFormat, 0);
}

TEST_F(SettingsWindowTest, PictureOfTheWindow)
{
    Edited() = TestFormat();
    RunWindow([this](FormatSettingsWindow& w) {
        const QImage image = w.grab().toImage();
        SaveGrab(image, QStringLiteral("settings.png"));
        EXPECT_FALSE(image.isNull());
        for (QComboBox* box : w.findChildren<QComboBox*>())
            EXPECT_GE(box->width(), box->minimumSizeHint().width()) << box->objectName().toStdString();
    });
}

// The window in each shipped language: German runs about a third longer than
// English, and a caption cut short would hide what a box is for.
class SettingsWindowLanguages : public SettingsWindowTest, public ::testing::WithParamInterface<const char*> {
protected:
    // Translations hold for the whole process. Left in German or French, they would break later
    // tests that compare English texts.
    void TearDown() override
    {
        qm::InstallTranslations(); // the tests' own locale: English
        SettingsWindowTest::TearDown();
    }
};

TEST_P(SettingsWindowLanguages, EveryCaptionFitsItsControl)
{
    const QString language = QString::fromLatin1(GetParam());
    Edited() = TestFormat();
    // The language has to be installed before the window is built, so that its texts are
    // translated as they are set.
    qm::InstallTranslations(QLocale(language));
    FormatSettingsWindow w(Main().model());
    w.show();
    // The quality mode shows the longest line, the level's name and its size.
    w.findChild<QComboBox*>(QStringLiteral("cmbRateMode"))->setCurrentIndex(1);
    QCoreApplication::processEvents();
    // Proves that a translation was really loaded. Otherwise the widths below would be measured on
    // English text in all three runs.
    if (language != QLatin1String("C"))
        EXPECT_NE(w.windowTitle(), QStringLiteral("Profile Settings"));
    // The level's name is a word of the user's language too.
    const QString quality = qmtest::Child<QLabel>(w, "lblQuality")->text();
    EXPECT_TRUE(quality.startsWith(language == QLatin1String("de_DE")   ? QStringLiteral("gut: ")
                                   : language == QLatin1String("fr_FR") ? QStringLiteral("bonne : ")
                                                                        : QStringLiteral("good: ")))
        << quality.toStdString();
    const auto fits = [&](const char* what) {
        for (QLabel* label : w.findChildren<QLabel*>()) {
            // Hidden and empty labels have nothing to cut off, and a label with word wrap may be
            // narrower than its text because it continues on the next line.
            if (!label->isVisible() || label->text().isEmpty() || label->wordWrap())
                continue;
            EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()))
                << what << ": " << label->objectName().toStdString() << " \"" << label->text().toStdString() << '"';
        }
        for (QPushButton* button : w.findChildren<QPushButton*>()) {
            if (button->isVisible())
                EXPECT_GE(button->width(), button->sizeHint().width())
                    << what << ": " << button->objectName().toStdString();
        }
        // The extra 20 pixels leave room for the frame on both sides of the title.
        for (QGroupBox* group : w.findChildren<QGroupBox*>())
            EXPECT_GE(group->width(), group->fontMetrics().horizontalAdvance(group->title()) + 20)
                << what << ": " << group->objectName().toStdString();
    };
    fits("usual size");
    SaveGrab(w.grab().toImage(), QStringLiteral("settings-%1.png").arg(language));
    // The smallest size the user can drag the window to is where captions are cut first. The
    // events must be processed again before measuring, so that the layout has taken the new size.
    w.resize(w.minimumSize());
    QCoreApplication::processEvents();
    fits("minimum size");
    SaveGrab(w.grab().toImage(), QStringLiteral("settings-%1-minimum.png").arg(language));
}

INSTANTIATE_TEST_SUITE_P(Languages, SettingsWindowLanguages, ::testing::Values("C", "de_DE", "fr_FR"));
