/*
 * Edits the current format of the catalogue in a modal dialog that can be shown again and again.
 * Each showing refills the boxes from the stored format and disables those left empty; an enabled
 * box then means a setting that may be written back. Edits stay in the widgets until OK, which
 * checks the resolution, writes into the catalogue's own format and has the host renew its
 * estimates. The size estimate and the presets work on an edited copy instead, so neither changes
 * the current format. Changes of encoder, resolution, rate mode or quality all lead to the same
 * refresh of the rate row.
 */
#include "catalog/FormatSettingsWindow.h"
#include "ui/KeysAndNames.h"
#include "jobs/JobListHost.h"

#include "ui/RunGuarded.h"
#include "platform/Common.h"
#include "model/Workspace.h"
#include "ui/Skin.h"
#include "catalog/ChoiceLists.h"
#include "catalog/ProfileChooser.h"
#include "platform/Dialogs.h"
#include "model/Presets.h"
#include "model/VideoQuality.h"
#include "model/JobList.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QInputDialog>
#include <QSlider>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>


namespace {

constexpr int kClientWidth = 440;
constexpr int kClientHeight = 383;

QLabel* MakeLabel(const char* name, const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

QComboBox* MakeBox(const char* name, QWidget* parent, bool editable = false)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setEditable(editable);
    box->setMaxVisibleItems(8);
    // The width follows the ten characters set below and not the longest choice, so long labels in
    // a catalogue cannot push the layout wider.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(10);
    // Typed text never becomes an item. The items must stay those of the format's list, because
    // the selected position is used to look up the value.
    box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

// One group of four settings: top left, bottom left, top right, bottom right.
QGroupBox* MakeGroup(const char* name, const QString& title, QWidget* parent,
                     const std::array<std::pair<QLabel*, QComboBox*>, 4>& cells)
{
    auto* group = new QGroupBox(title, parent);
    group->setObjectName(QString::fromLatin1(name));
    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(10, 8, 10, 10);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(8);
    // Turns the order of the cells into grid places, each label with its box one column to the
    // right. Cell 2, the top right one, puts its label at row 0, column 2 and its box at row 0,
    // column 3. Rows from 2 on stay free, and the constructor uses them in the video group.
    const int rows[4] = {0, 1, 0, 1};
    const int cols[4] = {0, 0, 2, 2};
    for (int i = 0; i < 4; ++i) {
        // Label and box were made as children of the client area; they move into the group so that
        // its layout can hold them.
        cells[i].first->setParent(group);
        cells[i].second->setParent(group);
        cells[i].first->setBuddy(cells[i].second);
        grid->addWidget(cells[i].first, rows[i], cols[i]);
        grid->addWidget(cells[i].second, rows[i], cols[i] + 1);
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setColumnMinimumWidth(2, 80);
    return group;
}

// Labels of a list as a box's choices; selects the label at the position of
// `current` among the list's values, or nothing.
void FillBox(QComboBox* box, const QString& list, const QString& current)
{
    // addItems appends, so the box must be empty beforehand or the positions no longer match the
    // list.
    box->addItems(SplitChoiceList(list, false));
    // With the list "24$Film,25$PAL" and the current value "25" the position is 1 and the box
    // shows "PAL". A list may hold more values than labels or the reverse, hence the check against
    // the number of items. A value that is not in the list selects nothing.
    const qsizetype at = SplitChoiceList(list, true).indexOf(current);
    box->setCurrentIndex(at >= 0 && at < box->count() ? static_cast<int>(at) : -1);
}

// The value at the position selected in an enabled box; a disabled box keeps the field.
void StoreBox(const QComboBox* box, const QString& list, QString& field)
{
    if (!box->isEnabled())
        return;
    const QStringList values = SplitChoiceList(list, true);
    // The position comes from the labels and the lookup from the values, so a list with an entry
    // lacking "$" can give a position without a value. An enabled box with nothing selected has
    // position -1 and ends in the same error.
    const int at = box->currentIndex();
    if (at < 0 || at >= values.size())
        throw QmError(QCoreApplication::translate("FormatSettingsWindow", "The choice %1 of %2 has no value").arg(at).arg(box->objectName()));
    field = values.at(at);
}

// The same for a number: the chosen value is the number it stands for.
void StoreBox(const QComboBox* box, const QString& list, FormatNumber& field)
{
    // The text starts as the field's own number, so a disabled box, which leaves the text alone,
    // gives the same number back. An empty text stands for an unset number and must not reach
    // StrToInt.
    QString text = FormatNumberText(field);
    StoreBox(box, list, text);
    field = text.isEmpty() ? FormatNumber() : FormatNumber(StrToInt(text));
}

} // namespace

FormatSettingsWindow::FormatSettingsWindow(Workspace& model, JobListHost* host, QWidget* parent)
    : QDialog(parent), m_host(host), m_model(model)
{
    setObjectName(QStringLiteral("FormatSettingsWindow"));
    setWindowTitle(tr("Profile Settings"));
    setModal(true);
    m_skinFrame = new SkinFrame(this, SkinFrame::Buttons(), Skin::Dialogs, false);
    QWidget* client = m_skinFrame->Client();

    m_profileLabel = MakeLabel("profileLabel", tr("Profile:"), client);
    m_profileEdit = new QLineEdit(client);
    m_profileEdit->setObjectName(QStringLiteral("edProfile"));
    m_profileEdit->setReadOnly(true);
    m_profileLabel->setBuddy(m_profileEdit);

    m_resolutionLabel = MakeLabel("resolutionLabel", tr("Resolution:"), client);
    m_videoResolutionCombo = MakeBox("cmbVideoResolution", client, true);
    m_videoEncoderLabel = MakeLabel("videoEncoderLabel", tr("Encoder:"), client);
    m_videoEncoderCombo = MakeBox("cmbVideoEncoder", client);
    m_frameRateLabel = MakeLabel("frameRateLabel", tr("Frame Rate:"), client);
    m_videoFrameRateCombo = MakeBox("cmbVideoFrameRate", client);
    m_videoBitRateLabel = MakeLabel("videoBitRateLabel", tr("Bit Rate:"), client);
    m_videoBitRateCombo = MakeBox("cmbVideoBitRate", client);
    m_videoGroup = MakeGroup("videoGroup", tr("Video"), client,
                                {{{m_resolutionLabel, m_videoResolutionCombo},
                                  {m_videoEncoderLabel, m_videoEncoderCombo},
                                  {m_frameRateLabel, m_videoFrameRateCombo},
                                  {m_videoBitRateLabel, m_videoBitRateCombo}}});

    m_rateModeLabel = MakeLabel("lblRateMode", tr("Quality / Bit rate:"), m_videoGroup);
    m_rateModeCombo = MakeBox("cmbRateMode", m_videoGroup);
    // The order of these items has to follow the values of VideoRateMode, since the index is cast
    // to the mode and back. They are added before the signals are connected, so the selection this
    // makes does not call showRateMode while the widgets it uses are still missing.
    m_rateModeCombo->addItems({tr("Bit rate"), tr("Quality"), tr("Size")});
    m_rateModeLabel->setBuddy(m_rateModeCombo);
    m_sldQuality = new QSlider(Qt::Horizontal, m_videoGroup);
    m_sldQuality->setObjectName(QStringLiteral("sldQuality"));
    // The slider position is the quality level itself, counted from 0.
    m_sldQuality->setRange(0, kQualityLevels - 1);
    m_sldQuality->setPageStep(1);
    m_sldQuality->setTickPosition(QSlider::TicksBelow);
    m_sldQuality->setMinimumWidth(120);
    // Left is the best picture, right the smallest file.
    m_qualityLabel = MakeLabel("lblQuality", QString(), m_videoGroup);
    m_qualityLabel->setMinimumWidth(150);
    m_spnTargetSize = new QDoubleSpinBox(m_videoGroup);
    m_spnTargetSize->setObjectName(QStringLiteral("spnTargetSize"));
    m_spnTargetSize->setRange(0.1, 1000000);
    m_spnTargetSize->setDecimals(1);
    m_spnTargetSize->setSuffix(tr(" MB"));
    // The size offered for a format that has no target size of its own.
    m_spnTargetSize->setValue(100);
    {
        // The cast holds because MakeGroup gives every group a QGridLayout. The row with the mode,
        // slider and size spans the three columns right of its label, and the text about the
        // quality or size goes below it.
        auto* grid = static_cast<QGridLayout*>(m_videoGroup->layout());
        auto* rateRow = new QHBoxLayout;
        rateRow->setSpacing(8);
        rateRow->addWidget(m_rateModeCombo);
        rateRow->addWidget(m_sldQuality, 1);
        rateRow->addWidget(m_spnTargetSize);
        grid->addWidget(m_rateModeLabel, 2, 0);
        grid->addLayout(rateRow, 2, 1, 1, 3);
        grid->addWidget(m_qualityLabel, 3, 1, 1, 3);
    }
    // Connected only now that the slider, the size field and the label exist, as showRateMode uses
    // all of them. The resolution box reports each change of its text, so the estimate follows the
    // typing.
    connect(m_rateModeCombo, &QComboBox::currentIndexChanged, this, [this] { showRateMode(); });
    connect(m_sldQuality, &QSlider::valueChanged, this, [this] { showRateMode(); });
    connect(m_videoEncoderCombo, &QComboBox::currentIndexChanged, this, [this] { showRateMode(); });
    connect(m_videoResolutionCombo, &QComboBox::currentTextChanged, this, [this] { showRateMode(); });

    m_sampleRateLabel = MakeLabel("sampleRateLabel", tr("Sample Rate:"), client);
    m_sampleRateCombo = MakeBox("cmbSampleRate", client);
    m_audioEncoderLabel = MakeLabel("audioEncoderLabel", tr("Encoder:"), client);
    m_audioEncoderCombo = MakeBox("cmbAudioEncoder", client);
    m_channelsLabel = MakeLabel("channelsLabel", tr("Channels:"), client);
    m_channelCombo = MakeBox("cmbChannel", client);
    m_audioBitRateLabel = MakeLabel("audioBitRateLabel", tr("Bit Rate:"), client);
    m_audioBitRateCombo = MakeBox("cmbAudioBitRate", client);
    m_audioGroup = MakeGroup("audioGroup", tr("Audio"), client,
                                {{{m_sampleRateLabel, m_sampleRateCombo},
                                  {m_audioEncoderLabel, m_audioEncoderCombo},
                                  {m_channelsLabel, m_channelCombo},
                                  {m_audioBitRateLabel, m_audioBitRateCombo}}});

    m_savePresetButton = new QPushButton(tr("Save as preset..."), client);
    m_savePresetButton->setObjectName(QStringLiteral("btnSavePreset"));
    // A dialog's buttons are auto-default unless told otherwise and would take over the Enter key
    // when focused. With this off for the other three, OK remains the default button.
    m_savePresetButton->setAutoDefault(false);
    m_defaultButton = new QPushButton(tr("Default"), client);
    m_defaultButton->setObjectName(QStringLiteral("defaultButton"));
    m_defaultButton->setAutoDefault(false);
    m_okButton = new QPushButton(tr("OK"), client);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    m_okButton->setDefault(true);
    m_cancelButton = new QPushButton(tr("Cancel"), client);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_cancelButton->setAutoDefault(false);

    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    top->addWidget(m_profileLabel);
    top->addWidget(m_profileEdit, 1);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addWidget(m_defaultButton);
    buttons->addWidget(m_savePresetButton);
    buttons->addStretch(1);
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);

    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(10);
    layout->addLayout(top);
    layout->addWidget(m_videoGroup);
    layout->addWidget(m_audioGroup);
    layout->addStretch(1);
    layout->addLayout(buttons);

    connect(m_okButton, &QPushButton::clicked, this, &FormatSettingsWindow::saveSettings);
    connect(m_cancelButton, &QPushButton::clicked, this, &FormatSettingsWindow::cancelSettings);
    connect(m_defaultButton, &QPushButton::clicked, this, &FormatSettingsWindow::restoreDefaults);
    connect(m_savePresetButton, &QPushButton::clicked, this, [this] { RunGuarded([this] { savePreset(); return true; }); });

    KeepButtonCaptionsWhole(this);
    m_skinFrame->SetClientSize(kClientWidth, kClientHeight);
    SetUpKeyboardAndNames();
}

QList<QComboBox*> FormatSettingsWindow::AllBoxes() const
{
    return {m_videoResolutionCombo, m_videoBitRateCombo, m_videoFrameRateCombo, m_videoEncoderCombo,
            m_sampleRateCombo,      m_channelCombo,      m_audioEncoderCombo,   m_audioBitRateCombo};
}

void FormatSettingsWindow::FillSettingsWindow()
{
    // Empties every box first, since the filling below appends. The signals sent on the way may
    // call showRateMode while boxes have no selection yet; editedFormat then falls back on the
    // stored format.
    for (QComboBox* box : AllBoxes()) {
        box->clear();
        box->clearEditText();
        box->setCurrentIndex(-1);
    }
    m_profileEdit->clear();
    const Format& format = m_model.catalog.formatOf(m_model.catalog.choices().currentProfile, m_model.catalog.choices().currentFormat);
    m_profileEdit->setText(format.title);
    m_profileEdit->setCursorPosition(0);
    // The labels serve here as both choices and values: the box is editable, and storeFields reads
    // its text back instead of looking up a position.
    m_videoResolutionCombo->addItems(SplitChoiceList(format.resolutions, false));
    QString resolution = FormatNumberText(format.width) + QLatin1Char('*') + FormatNumberText(format.height);
    // With both numbers unset only the separator is left. Clearing it leaves the box empty, and
    // onShown disables empty boxes.
    if (resolution == QStringLiteral("*"))
        resolution.clear();
    m_videoResolutionCombo->setCurrentIndex(static_cast<int>(SplitChoiceList(format.resolutions, false).indexOf(resolution)));
    // Must come after setCurrentIndex, which replaces the text of an editable box. A stored
    // 700*400 that is not among the choices gets index -1 and would otherwise show as blank.
    m_videoResolutionCombo->setEditText(resolution);
    FillBox(m_videoFrameRateCombo, format.frameRates, FormatNumberText(format.frameRate));
    FillBox(m_videoEncoderCombo, format.videoCodecs, format.videoCodecName);
    FillBox(m_videoBitRateCombo, format.videoBitRates, FormatNumberText(format.videoBitRate));
    FillBox(m_sampleRateCombo, format.sampleRates, FormatNumberText(format.sampleRate));
    FillBox(m_channelCombo, format.channels, FormatNumberText(format.channel));
    FillBox(m_audioEncoderCombo, format.audioCodecs, format.audioCodecName);
    FillBox(m_audioBitRateCombo, format.audioBitRates, FormatNumberText(format.audioBitRate));
    m_rateModeCombo->setCurrentIndex(static_cast<int>(RateModeOf(format)));
    m_sldQuality->setValue(QualityLevelOf(format));
    // Without a target size the field keeps what it shows, either the starting value or the one
    // left from an earlier showing.
    if (TargetSizeOf(format) > 0)
        m_spnTargetSize->setValue(TargetSizeOf(format));
    // Needed even though the boxes send signals: a mode and a level equal to the previous ones
    // send none.
    showRateMode();
}

void FormatSettingsWindow::showRateMode()
{
    // No selection, index -1, counts as the first mode.
    const auto mode = static_cast<VideoRateMode>(std::max(0, m_rateModeCombo->currentIndex()));
    // A format with neither a video encoder nor a video bit rate to choose has no rate mode to set
    // either. storeFields skips a disabled mode box, so such a format keeps its rate fields.
    const bool video = m_videoEncoderCombo->isEnabled() || m_videoBitRateCombo->isEnabled();
    m_rateModeCombo->setEnabled(video);
    m_sldQuality->setVisible(mode == VideoRateMode::Quality);
    m_spnTargetSize->setVisible(mode == VideoRateMode::Size);
    m_qualityLabel->setVisible(mode != VideoRateMode::Bitrate);
    if (mode == VideoRateMode::Quality) {
        // What a minute of this picture comes to, by the measured table.
        Format f = editedFormat();
        Job minute;
        // One minute in microseconds, 60 times 1,000,000. The job exists just for this estimate
        // and is not added to the list.
        minute.trimmedLength = 60'000'000;
        bool approximate = false;
        const double mb = EstimateJobSize(minute, f, &approximate);
        m_qualityLabel->setText(tr("%1: about %2 a minute")
                                .arg(QualityLevelTitle(m_sldQuality->value()), FormatEstimatedSize(mb)));
    } else if (mode == VideoRateMode::Size) {
        m_qualityLabel->setText(tr("Two passes, the sound included"));
    }
}

// Copies the widgets into the given format and skips disabled boxes, so settings the format does
// not offer keep their stored values. StoreBox throws when an enabled box has no value to give;
// the fields before it have been written by then, which is why editedFormat works on a second
// copy.
void FormatSettingsWindow::storeFields(Format& format) const
{
    if (m_videoResolutionCombo->isEnabled()) {
        // Each part is "-1" when the text has no "*" or the part is no whole number, so StrToInt
        // gets a number in any case. "640*480" gives width 640 and height 480.
        const QString text = m_videoResolutionCombo->currentText();
        format.width = StrToInt(ResolutionWidthPart(text));
        format.height = StrToInt(ResolutionHeightPart(text));
    }
    StoreBox(m_videoBitRateCombo, format.videoBitRates, format.videoBitRate);
    StoreBox(m_videoFrameRateCombo, format.frameRates, format.frameRate);
    StoreBox(m_videoEncoderCombo, format.videoCodecs, format.videoCodecName);
    StoreBox(m_sampleRateCombo, format.sampleRates, format.sampleRate);
    StoreBox(m_channelCombo, format.channels, format.channel);
    StoreBox(m_audioEncoderCombo, format.audioCodecs, format.audioCodecName);
    StoreBox(m_audioBitRateCombo, format.audioBitRates, format.audioBitRate);
    if (m_rateModeCombo->isEnabled()) {
        const auto mode = static_cast<VideoRateMode>(std::max(0, m_rateModeCombo->currentIndex()));
        format.rateMode = mode;
        // A stored format that never had the fields keeps them unset in its own mode.
        if (mode == VideoRateMode::Quality || format.quality)
            format.quality = m_sldQuality->value();
        if (mode == VideoRateMode::Size || format.targetSize)
            format.targetSize = m_spnTargetSize->value();
    }
}

Format FormatSettingsWindow::editedFormat() const
{
    const CatalogChoices& c = m_model.catalog.choices();
    Format f = m_model.catalog.formatOf(c.currentProfile, c.currentFormat);
    try {
        // The second copy takes the changes, so that f is still as stored if storeFields throws
        // halfway.
        Format edited = f;
        storeFields(edited);
        return edited;
    } catch (const QmError&) {
        return f; // a resolution being typed: the stored one meanwhile
    }
}

void FormatSettingsWindow::savePreset()
{
    bool ok = false;
    const Format base = editedFormat();
    const QString name = QInputDialog::getText(this, tr("Save as preset"), tr("Preset name:"),
                                               QLineEdit::Normal, base.title, &ok)
                             .trimmed();
    // Cancelling the dialog or entering only spaces saves nothing.
    if (ok && !name.isEmpty())
        savePresetAs(name);
}

bool FormatSettingsWindow::savePresetAs(const QString& name)
{
    // A copy: the preset gets the edits and the new title, while the current format stays as it
    // was until OK is pressed.
    Format f = editedFormat();
    f.title = name.trimmed();
    QString error;
    PresetStore store;
    if (!store.save(f, &error)) {
        ShowMessage(this, QMessageBox::Warning, error);
        // The catalogue is left alone when the file could not be saved.
        return false;
    }
    // The preset is already saved at this point, so trouble while listing the presets again is
    // logged and does not turn the result into a failure.
    for (const QString& problem : RefreshPresetsProfile(m_model.catalog, store, &m_model.jobs.jobs()))
        m_model.logAction(problem);
    return true;
}

void FormatSettingsWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    onShown();
}

void FormatSettingsWindow::onShown()
{
    // Every box is enabled again first, as an earlier showing may have disabled some for another
    // format.
    for (QComboBox* box : AllBoxes())
        box->setEnabled(true);
    FillSettingsWindow();
    // A setting the format does not have cannot be changed.
    for (QComboBox* box : AllBoxes())
        if (box->currentText().isEmpty())
            box->setEnabled(false);
    // Called once more because enabling and disabling a box sends none of the connected signals,
    // and the mode box depends on the state of the encoder and bit rate boxes.
    showRateMode();
    m_skinFrame->CentreOn(parentWidget());
    m_okButton->setFocus();
}

void FormatSettingsWindow::saveSettings()
{
    if (m_videoResolutionCombo->isEnabled()) {
        bool valid = false;
        try {
            // Checked before anything is stored, and an exception from the check counts as
            // invalid. On a refusal the window stays open with the edits in place. A disabled
            // resolution box is not checked, since it is not stored either.
            valid = IsValidResolution(m_videoResolutionCombo->currentText());
        } catch (const QmError&) {
            valid = false;
        }
        if (!valid) {
            if (m_host)
                m_host->showWarning(tr(kInvalidResolutionSource));
            else
                ShowMessage(this, QMessageBox::Warning, tr(kInvalidResolutionSource));
            return;
        }
    }
    m_model.catalog.choices().lastEditedProfile = m_model.catalog.choices().currentProfile;
    m_model.catalog.choices().lastEditedFormat = m_model.catalog.choices().currentFormat;
    try {
        // A reference into the catalogue, not a copy, so storeFields changes the format that
        // everything else reads.
        Format& format = m_model.catalog.formatOf(m_model.catalog.choices().currentProfile, m_model.catalog.choices().currentFormat);
        storeFields(format);
    } catch (const std::exception& e) {
        m_model.logAction(QString::fromUtf8(e.what()));
        // After an error the window still closes as accepted; the user learns of it through the
        // report.
        m_model.reportError(tr("Error setting profile"), QString::fromLatin1(kSettingProfileMark));
    }
    // Comes after the storing, so that the host estimates with the new settings. The window also
    // works without a host.
    if (m_host)
        m_host->updateAllJobEstimates();
    accept();
}

void FormatSettingsWindow::cancelSettings() { reject(); }

// Drops the edits not yet stored by filling the widgets from the catalogue's current format again.
// Settings confirmed with OK earlier are part of that format and so come back too.
void FormatSettingsWindow::restoreDefaults() { RunGuarded([this] { FillSettingsWindow(); return true; }); }

void FormatSettingsWindow::SetUpKeyboardAndNames()
{
    NameForReaders(m_profileEdit, tr("Profile"));
    NameForReaders(m_sldQuality, tr("Quality"));
    // The editable resolution box: its line edit speaks for the box.
    if (QLineEdit* typed = m_videoResolutionCombo->lineEdit())
        NameForReaders(typed, tr("Resolution"));
    // Tab goes through the boxes row by row within each group, left before right, although
    // MakeGroup receives them column by column.
    ChainTabOrder({m_profileEdit, m_videoResolutionCombo, m_videoEncoderCombo, m_videoFrameRateCombo, m_videoBitRateCombo, m_rateModeCombo,
                   m_sldQuality, m_sampleRateCombo, m_audioEncoderCombo, m_channelCombo, m_audioBitRateCombo, m_savePresetButton,
                   m_defaultButton, m_okButton, m_cancelButton});
}
