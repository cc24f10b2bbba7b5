// The settings window's rate modes and "Save as preset...", and "My presets"
// in the real chooser: listed, renamed, deleted, exported, imported, and a
// damaged preset file set aside with a message.

#include "ChooserFixture.h"
#include "app/OutputPanel.h"
#include "tests/support/NamedChild.h"

#include "model/JobList.h"
#include "model/Presets.h"
#include "model/VideoQuality.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QSlider>

namespace {

// Drives the settings window and the chooser on one model, starting from two jobs on the first
// format of the first profile. RunWindow does a step inside the settings window, ShowPresets
// brings up the presets in the chooser, and the tests then compare the catalogue, the jobs and the
// files on disk.
class PresetsWindowTest : public ChooserTest {
protected:
    void SetUp() override
    {
        ChooserTest::SetUp();
        // The pair is set before AddJobs, which copies it into each job.
        Choices().currentProfile = 0;
        Choices().currentFormat = 0;
        AddJobs(2);
    }
    QString Folder() const { return PresetStore::DefaultFolder(); }
    // The format is looked up on each call, so after a choice this gives the new one. Copy it to
    // keep the earlier state.
    Format& Current() { return m_model->catalog.formatOf(Choices().currentProfile, Choices().currentFormat); }

    // Opens the settings window and runs act while it is up, then returns once the window has been
    // dealt with.
    void RunWindow(const std::function<void(FormatSettingsWindow&)>& act)
    {
        // The handler stands in for the modal loop. The dialog is really shown, as the isVisible
        // checks in act need it, and its result tells the caller whether OK or Cancel was clicked.
        m_fake->onModal = [&](QDialog* dialog) {
            dialog->show();
            act(*Main().formatSettingsWindow());
            dialog->hide();
            return dialog->result();
        };
        Main().outputPanel()->SettingsButton()->setEnabled(true);
        Main().showFormatSettings();
        // The handler holds act by reference, so it must not outlive this call.
        m_fake->onModal = {};
    }
    // A failed ASSERT leaves only this helper, not the test that called it.
    void ShowPresets()
    {
        OpenChooser();
        ASSERT_TRUE(Chooser().isVisible());
        // The index is looked up after opening, because opening reads the preset folder and the
        // profile may not exist before that.
        const int at = PresetsProfileIndex(m_model->catalog);
        ASSERT_GE(at, 0);
        HoverProfile(at);
        m_clock.Advance(500);
        ASSERT_TRUE(Chooser().listsPresets());
    }
    QStringList PresetTitles() const
    {
        QStringList titles;
        const int at = PresetsProfileIndex(m_model->catalog);
        // Without presets the index is -1, which must not be used to look up a profile; the list
        // is then simply empty.
        if (at >= 0)
            for (const Format& f : m_model->catalog.profileAt(at).formats)
                titles << f.title;
        return titles;
    }
};

TEST_F(PresetsWindowTest, QualityModeIsChosenOnANamedScaleAndEstimatedAsAGuess)
{
    ASSERT_FALSE(Current().videoCodecName.isEmpty()) << "the first format is a video format";
    // A copy, not a reference, so the bit rate from before the change is still there to compare
    // with.
    const Format stored = Current();
    RunWindow([&](FormatSettingsWindow& w) {
        EXPECT_EQ(qmtest::Child<QLabel>(w, "lblRateMode")->text(), QStringLiteral("Quality / Bit rate:"));
        EXPECT_EQ(qmtest::Child<QComboBox>(w, "cmbRateMode")->currentText(), QStringLiteral("Bit rate")) << "stored formats keep their rate";
        EXPECT_FALSE(qmtest::Child<QSlider>(w, "sldQuality")->isVisible());
        // The entries of the box are 0 for bit rate, 1 for quality and 2 for target size, and each
        // shows only its own control.
        qmtest::Child<QComboBox>(w, "cmbRateMode")->setCurrentIndex(1);
        EXPECT_TRUE(qmtest::Child<QSlider>(w, "sldQuality")->isVisible());
        // The slider runs from the best quality at 0 to the smallest file at kQualityLevels - 1.
        qmtest::Child<QSlider>(w, "sldQuality")->setValue(0);
        EXPECT_TRUE(qmtest::Child<QLabel>(w, "lblQuality")->text().startsWith(QStringLiteral("visually lossless: about "))) <<
            qmtest::Child<QLabel>(w, "lblQuality")->text().toStdString();
        qmtest::Child<QSlider>(w, "sldQuality")->setValue(kQualityLevels - 1);
        EXPECT_TRUE(qmtest::Child<QLabel>(w, "lblQuality")->text().startsWith(QStringLiteral("small: about ")));
        qmtest::Child<QComboBox>(w, "cmbRateMode")->setCurrentIndex(2);
        EXPECT_TRUE(qmtest::Child<QDoubleSpinBox>(w, "spnTargetSize")->isVisible());
        EXPECT_FALSE(qmtest::Child<QSlider>(w, "sldQuality")->isVisible());
        qmtest::Child<QComboBox>(w, "cmbRateMode")->setCurrentIndex(1);
        qmtest::Child<QSlider>(w, "sldQuality")->setValue(kDefaultQualityLevel);
        SaveGrab(w.grab().toImage(), QStringLiteral("settings-quality.png"));
        qmtest::Child<QPushButton>(w, "okButton")->click();
    });
    // OK has written the mode and the level into the catalogue's format.
    EXPECT_EQ(Current().rateMode, VideoRateMode::Quality);
    EXPECT_EQ(Current().quality, kDefaultQualityLevel);
    EXPECT_EQ(Current().videoBitRate, stored.videoBitRate) << "the bit rate stays for going back";
    // Quality mode fixes no bit rate, so the size is a guess and its text says "about"; going back
    // to a bit rate below removes the word.
    EXPECT_TRUE(EstimatedSizeText(Jobs().at(0)).startsWith(QStringLiteral("about ")))
        << EstimatedSizeText(Jobs().at(0)).toStdString();

    // Opening the window a second time shows that it starts from the stored mode and level.
    RunWindow([&](FormatSettingsWindow& w) {
        EXPECT_EQ(qmtest::Child<QComboBox>(w, "cmbRateMode")->currentText(), QStringLiteral("Quality"));
        EXPECT_EQ(qmtest::Child<QSlider>(w, "sldQuality")->value(), kDefaultQualityLevel);
        qmtest::Child<QComboBox>(w, "cmbRateMode")->setCurrentIndex(0);
        qmtest::Child<QPushButton>(w, "okButton")->click();
    });
    EXPECT_EQ(RateModeOf(Current()), VideoRateMode::Bitrate);
    EXPECT_FALSE(EstimatedSizeText(Jobs().at(0)).startsWith(QStringLiteral("about")));
}

TEST_F(PresetsWindowTest, SavedPresetsAreListedRenamedDeletedExportedAndImported)
{
    EXPECT_EQ(PresetsProfileIndex(m_model->catalog), -1);
    RunWindow([&](FormatSettingsWindow& w) {
        EXPECT_EQ(qmtest::Child<QPushButton>(w, "btnSavePreset")->text(), QStringLiteral("Save as preset..."));
        qmtest::Child<QComboBox>(w, "cmbRateMode")->setCurrentIndex(1);
        qmtest::Child<QSlider>(w, "sldQuality")->setValue(1);
        // The slash cannot stand in a file name, so the file gets "_" in its place while the title
        // keeps the slash.
        EXPECT_TRUE(w.savePresetAs(QStringLiteral("Holiday / phone")));
        qmtest::Child<QSlider>(w, "sldQuality")->setValue(3);
        EXPECT_TRUE(w.savePresetAs(QStringLiteral("Archive")));
        // Presets are written as soon as they are saved, so Cancel drops only the changes to the
        // current format.
        qmtest::Child<QPushButton>(w, "cancelButton")->click();
    });
    EXPECT_TRUE(QFileInfo::exists(Folder() + QStringLiteral("/Holiday _ phone.json")));
    EXPECT_EQ(RateModeOf(Current()), VideoRateMode::Bitrate) << "Cancel leaves the format; the presets stay";
    // The titles come in alphabetical order, not in the order of saving, so "Holiday / phone" is
    // row 1.
    EXPECT_EQ(PresetTitles(), (QStringList{"Archive", "Holiday / phone"}));

    ShowPresets();
    EXPECT_EQ(m_model->catalog.profileAt(Chooser().rows().listedProfile).title, QStringLiteral("My presets"));
    EXPECT_EQ(FormatList()->RowCount(), 2);
    SaveGrab(Chooser().grab().toImage(), QStringLiteral("chooser-my-presets.png"));
    ClickFormat(1);
    EXPECT_EQ(Current().title, QStringLiteral("Holiday / phone"));
    EXPECT_EQ(Current().quality, 1);
    EXPECT_EQ(Jobs().at(0).profileInd, PresetsProfileIndex(m_model->catalog));

    // Choosing a format closed the chooser, so it has to be opened again.
    ShowPresets();
    ASSERT_TRUE(Chooser().renamePreset(1, QStringLiteral("Beach")));
    EXPECT_EQ(PresetTitles(), (QStringList{"Archive", "Beach"}));
    EXPECT_EQ(m_model->catalog.formatOf(Jobs().at(0)).title, QStringLiteral("Beach")) << "the job follows its preset";
    // The export is made before the deletion, so the import further down has only this file to
    // bring the preset back from.
    const QString exported = m_tmp.filePath(QStringLiteral("beach-export.json"));
    ASSERT_TRUE(Chooser().exportPreset(1, exported));
    ASSERT_TRUE(Chooser().deletePreset(1));
    EXPECT_EQ(PresetTitles(), QStringList{"Archive"});
    EXPECT_EQ(Jobs().at(0).profileInd, 0) << "a job whose preset is gone takes the first format";
    ASSERT_TRUE(Chooser().importPreset(exported));
    EXPECT_EQ(PresetTitles(), (QStringList{"Archive", "Beach"}));
    // Quality level 1 was set before the first save, so it has come through saving, renaming,
    // exporting and importing.
    EXPECT_EQ(m_model->catalog.formatOf(PresetsProfileIndex(m_model->catalog), 1).quality, 1);
    EXPECT_TRUE(m_reports.isEmpty());
}

TEST_F(PresetsWindowTest, ADamagedPresetIsSetAsideWithAMessage)
{
    QString error;
    // This store writes straight to the folder without telling the running program, which finds
    // the preset when the chooser opens.
    PresetStore store;
    Format f = Current();
    f.title = QStringLiteral("Fine");
    ASSERT_TRUE(store.save(f, &error)) << error.toStdString();
    QFile bad(Folder() + QStringLiteral("/Broken.json"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // The text breaks off after "format":, so it starts like a preset but cannot be parsed as
    // JSON.
    bad.write("{\"quorrelPreset\": 1, \"name\": \"Broken\", \"format\": ");
    bad.close();
    // Earlier messages are cleared so that the last one can only come from this opening.
    m_fake->messages.clear();
    ShowPresets();
    // Lets queued work run, so that a message posted for the next turn of the event loop has
    // arrived.
    QCoreApplication::processEvents();
    EXPECT_EQ(PresetTitles(), QStringList{"Fine"});
    // The file is renamed, not deleted, so its contents are still there for the user.
    EXPECT_TRUE(QFileInfo::exists(Folder() + QStringLiteral("/Broken.json.damaged")));
    ASSERT_FALSE(m_fake->messages.isEmpty());
    EXPECT_EQ(m_fake->messages.last().icon, QMessageBox::Warning);
    EXPECT_TRUE(m_fake->messages.last().text.contains(QStringLiteral("Broken.json"))) <<
        m_fake->messages.last().text.toStdString();
    EXPECT_TRUE(m_reports.isEmpty()) << "a user's file is no fault of the program";
}

} // namespace
