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
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(10);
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
    const int rows[4] = {0, 1, 0, 1};
    const int cols[4] = {0, 0, 2, 2};
    for (int i = 0; i < 4; ++i) {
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
    box->addItems(SplitChoiceList(list, false));
    const qsizetype at = SplitChoiceList(list, true).indexOf(current);
    box->setCurrentIndex(at >= 0 && at < box->count() ? static_cast<int>(at) : -1);
}

// The value at the position selected in an enabled box; a disabled box keeps the field.
void StoreBox(const QComboBox* box, const QString& list, QString& field)
{
    if (!box->isEnabled())
        return;
    const QStringList values = SplitChoiceList(list, true);
    const int at = box->currentIndex();
    if (at < 0 || at >= values.size())
        throw QmError(QCoreApplication::translate("FormatSettingsWindow", "The choice %1 of %2 has no value").arg(at).arg(box->objectName()));
    field = values.at(at);
}

// The same for a number: the chosen value is the number it stands for.
void StoreBox(const QComboBox* box, const QString& list, FormatNumber& field)
{
    QString text = FormatNumberText(field);
    StoreBox(box, list, text);
    field = text.isEmpty() ? FormatNumber() : FormatNumber(StrToInt(text));
}

} // namespace

FormatSettingsWindow::FormatSettingsWindow(Workspace& model, QWidget* parent) : QDialog(parent), FModel(model)
{
    setObjectName(QStringLiteral("FormatSettingsWindow"));
    setWindowTitle(tr("Profile Settings"));
    setModal(true);
    skinFrame = new SkinFrame(this, SkinFrame::Buttons(), Skin::Dialogs, false);
    QWidget* client = skinFrame->Client();

    profileLabel = MakeLabel("profileLabel", tr("Profile:"), client);
    edProfile = new QLineEdit(client);
    edProfile->setObjectName(QStringLiteral("edProfile"));
    edProfile->setReadOnly(true);
    profileLabel->setBuddy(edProfile);

    resolutionLabel = MakeLabel("resolutionLabel", tr("Resolution:"), client);
    cmbVideoResolution = MakeBox("cmbVideoResolution", client, true);
    videoEncoderLabel = MakeLabel("videoEncoderLabel", tr("Encoder:"), client);
    cmbVideoEncoder = MakeBox("cmbVideoEncoder", client);
    frameRateLabel = MakeLabel("frameRateLabel", tr("Frame Rate:"), client);
    cmbVideoFrameRate = MakeBox("cmbVideoFrameRate", client);
    videoBitRateLabel = MakeLabel("videoBitRateLabel", tr("Bit Rate:"), client);
    cmbVideoBitRate = MakeBox("cmbVideoBitRate", client);
    videoGroup = MakeGroup("videoGroup", tr("Video"), client,
                                {{{resolutionLabel, cmbVideoResolution},
                                  {videoEncoderLabel, cmbVideoEncoder},
                                  {frameRateLabel, cmbVideoFrameRate},
                                  {videoBitRateLabel, cmbVideoBitRate}}});

    lblRateMode = MakeLabel("lblRateMode", tr("Quality / Bit rate:"), videoGroup);
    cmbRateMode = MakeBox("cmbRateMode", videoGroup);
    cmbRateMode->addItems({tr("Bit rate"), tr("Quality"), tr("Size")});
    lblRateMode->setBuddy(cmbRateMode);
    sldQuality = new QSlider(Qt::Horizontal, videoGroup);
    sldQuality->setObjectName(QStringLiteral("sldQuality"));
    sldQuality->setRange(0, kQualityLevels - 1);
    sldQuality->setPageStep(1);
    sldQuality->setTickPosition(QSlider::TicksBelow);
    sldQuality->setMinimumWidth(120);
    // Left is the best picture, right the smallest file.
    lblQuality = MakeLabel("lblQuality", QString(), videoGroup);
    lblQuality->setMinimumWidth(150);
    spnTargetSize = new QDoubleSpinBox(videoGroup);
    spnTargetSize->setObjectName(QStringLiteral("spnTargetSize"));
    spnTargetSize->setRange(0.1, 1000000);
    spnTargetSize->setDecimals(1);
    spnTargetSize->setSuffix(tr(" MB"));
    spnTargetSize->setValue(100);
    {
        auto* grid = static_cast<QGridLayout*>(videoGroup->layout());
        auto* rateRow = new QHBoxLayout;
        rateRow->setSpacing(8);
        rateRow->addWidget(cmbRateMode);
        rateRow->addWidget(sldQuality, 1);
        rateRow->addWidget(spnTargetSize);
        grid->addWidget(lblRateMode, 2, 0);
        grid->addLayout(rateRow, 2, 1, 1, 3);
        grid->addWidget(lblQuality, 3, 1, 1, 3);
    }
    connect(cmbRateMode, &QComboBox::currentIndexChanged, this, [this] { showRateMode(); });
    connect(sldQuality, &QSlider::valueChanged, this, [this] { showRateMode(); });
    connect(cmbVideoEncoder, &QComboBox::currentIndexChanged, this, [this] { showRateMode(); });
    connect(cmbVideoResolution, &QComboBox::currentTextChanged, this, [this] { showRateMode(); });

    sampleRateLabel = MakeLabel("sampleRateLabel", tr("Sample Rate:"), client);
    cmbSampleRate = MakeBox("cmbSampleRate", client);
    audioEncoderLabel = MakeLabel("audioEncoderLabel", tr("Encoder:"), client);
    cmbAudioEncoder = MakeBox("cmbAudioEncoder", client);
    channelsLabel = MakeLabel("channelsLabel", tr("Channels:"), client);
    cmbChannel = MakeBox("cmbChannel", client);
    audioBitRateLabel = MakeLabel("audioBitRateLabel", tr("Bit Rate:"), client);
    cmbAudioBitRate = MakeBox("cmbAudioBitRate", client);
    audioGroup = MakeGroup("audioGroup", tr("Audio"), client,
                                {{{sampleRateLabel, cmbSampleRate},
                                  {audioEncoderLabel, cmbAudioEncoder},
                                  {channelsLabel, cmbChannel},
                                  {audioBitRateLabel, cmbAudioBitRate}}});

    btnSavePreset = new QPushButton(tr("Save as preset..."), client);
    btnSavePreset->setObjectName(QStringLiteral("btnSavePreset"));
    btnSavePreset->setAutoDefault(false);
    defaultButton = new QPushButton(tr("Default"), client);
    defaultButton->setObjectName(QStringLiteral("defaultButton"));
    defaultButton->setAutoDefault(false);
    okButton = new QPushButton(tr("OK"), client);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setDefault(true);
    cancelButton = new QPushButton(tr("Cancel"), client);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    cancelButton->setAutoDefault(false);

    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    top->addWidget(profileLabel);
    top->addWidget(edProfile, 1);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addWidget(defaultButton);
    buttons->addWidget(btnSavePreset);
    buttons->addStretch(1);
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);

    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(10);
    layout->addLayout(top);
    layout->addWidget(videoGroup);
    layout->addWidget(audioGroup);
    layout->addStretch(1);
    layout->addLayout(buttons);

    connect(okButton, &QPushButton::clicked, this, &FormatSettingsWindow::saveSettings);
    connect(cancelButton, &QPushButton::clicked, this, &FormatSettingsWindow::cancelSettings);
    connect(defaultButton, &QPushButton::clicked, this, &FormatSettingsWindow::restoreDefaults);
    connect(btnSavePreset, &QPushButton::clicked, this, [this] { RunGuarded([this] { savePreset(); return true; }); });

    KeepButtonCaptionsWhole(this);
    skinFrame->SetClientSize(kClientWidth, kClientHeight);
    SetUpKeyboardAndNames();
}

QList<QComboBox*> FormatSettingsWindow::AllBoxes() const
{
    return {cmbVideoResolution, cmbVideoBitRate, cmbVideoFrameRate, cmbVideoEncoder,
            cmbSampleRate,      cmbChannel,      cmbAudioEncoder,   cmbAudioBitRate};
}

void FormatSettingsWindow::FillSettingsWindow()
{
    for (QComboBox* box : AllBoxes()) {
        box->clear();
        box->clearEditText();
        box->setCurrentIndex(-1);
    }
    edProfile->clear();
    const Format& format = FModel.catalog.formatOf(FModel.catalog.choices().CurrentProfile, FModel.catalog.choices().CurrentFormat);
    edProfile->setText(format.Title);
    edProfile->setCursorPosition(0);
    cmbVideoResolution->addItems(SplitChoiceList(format.Resolutions, false));
    QString resolution = FormatNumberText(format.Width) + QLatin1Char('*') + FormatNumberText(format.Height);
    if (resolution == QStringLiteral("*"))
        resolution.clear();
    cmbVideoResolution->setCurrentIndex(static_cast<int>(SplitChoiceList(format.Resolutions, false).indexOf(resolution)));
    cmbVideoResolution->setEditText(resolution);
    FillBox(cmbVideoFrameRate, format.FrameRates, FormatNumberText(format.FrameRate));
    FillBox(cmbVideoEncoder, format.VideoCodecs, format.VideoCodecName);
    FillBox(cmbVideoBitRate, format.VideoBitRates, FormatNumberText(format.VideoBitRate));
    FillBox(cmbSampleRate, format.SampleRates, FormatNumberText(format.SampleRate));
    FillBox(cmbChannel, format.Channels, FormatNumberText(format.Channel));
    FillBox(cmbAudioEncoder, format.AudioCodecs, format.AudioCodecName);
    FillBox(cmbAudioBitRate, format.AudioBitRates, FormatNumberText(format.AudioBitRate));
    cmbRateMode->setCurrentIndex(static_cast<int>(RateModeOf(format)));
    sldQuality->setValue(QualityLevelOf(format));
    if (TargetSizeOf(format) > 0)
        spnTargetSize->setValue(TargetSizeOf(format));
    showRateMode();
}

void FormatSettingsWindow::showRateMode()
{
    const auto mode = static_cast<VideoRateMode>(std::max(0, cmbRateMode->currentIndex()));
    const bool video = cmbVideoEncoder->isEnabled() || cmbVideoBitRate->isEnabled();
    cmbRateMode->setEnabled(video);
    sldQuality->setVisible(mode == VideoRateMode::Quality);
    spnTargetSize->setVisible(mode == VideoRateMode::Size);
    lblQuality->setVisible(mode != VideoRateMode::Bitrate);
    if (mode == VideoRateMode::Quality) {
        // What a minute of this picture comes to, by the measured table.
        Format f = editedFormat();
        Job minute;
        minute.TrimmedLength = 60'000'000;
        bool approximate = false;
        const double mb = EstimateJobSize(minute, f, &approximate);
        lblQuality->setText(tr("%1: about %2 a minute")
                                .arg(QualityLevelTitle(sldQuality->value()), FormatEstimatedSize(mb)));
    } else if (mode == VideoRateMode::Size) {
        lblQuality->setText(tr("Two passes, the sound included"));
    }
}

void FormatSettingsWindow::storeFields(Format& format) const
{
    if (cmbVideoResolution->isEnabled()) {
        const QString text = cmbVideoResolution->currentText();
        format.Width = StrToInt(ResolutionWidthPart(text));
        format.Height = StrToInt(ResolutionHeightPart(text));
    }
    StoreBox(cmbVideoBitRate, format.VideoBitRates, format.VideoBitRate);
    StoreBox(cmbVideoFrameRate, format.FrameRates, format.FrameRate);
    StoreBox(cmbVideoEncoder, format.VideoCodecs, format.VideoCodecName);
    StoreBox(cmbSampleRate, format.SampleRates, format.SampleRate);
    StoreBox(cmbChannel, format.Channels, format.Channel);
    StoreBox(cmbAudioEncoder, format.AudioCodecs, format.AudioCodecName);
    StoreBox(cmbAudioBitRate, format.AudioBitRates, format.AudioBitRate);
    if (cmbRateMode->isEnabled()) {
        const auto mode = static_cast<VideoRateMode>(std::max(0, cmbRateMode->currentIndex()));
        format.RateMode = mode;
        // A stored format that never had the fields keeps them unset in its own mode.
        if (mode == VideoRateMode::Quality || format.Quality)
            format.Quality = sldQuality->value();
        if (mode == VideoRateMode::Size || format.TargetSize)
            format.TargetSize = spnTargetSize->value();
    }
}

Format FormatSettingsWindow::editedFormat() const
{
    const CatalogChoices& c = FModel.catalog.choices();
    Format f = FModel.catalog.formatOf(c.CurrentProfile, c.CurrentFormat);
    try {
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
                                               QLineEdit::Normal, base.Title, &ok)
                             .trimmed();
    if (ok && !name.isEmpty())
        savePresetAs(name);
}

bool FormatSettingsWindow::savePresetAs(const QString& name)
{
    Format f = editedFormat();
    f.Title = name.trimmed();
    QString error;
    PresetStore store;
    if (!store.save(f, &error)) {
        ShowMessage(this, QMessageBox::Warning, error);
        return false;
    }
    for (const QString& problem : RefreshPresetsProfile(FModel.catalog, store, &FModel.jobs.jobs()))
        FModel.logAction(problem);
    return true;
}

void FormatSettingsWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    onShown();
}

void FormatSettingsWindow::onShown()
{
    for (QComboBox* box : AllBoxes())
        box->setEnabled(true);
    FillSettingsWindow();
    // A setting the format does not have cannot be changed.
    for (QComboBox* box : AllBoxes())
        if (box->currentText().isEmpty())
            box->setEnabled(false);
    showRateMode();
    skinFrame->CentreOn(parentWidget());
    okButton->setFocus();
}

void FormatSettingsWindow::saveSettings()
{
    if (cmbVideoResolution->isEnabled()) {
        bool valid = false;
        try {
            valid = IsValidResolution(cmbVideoResolution->currentText());
        } catch (const QmError&) {
            valid = false;
        }
        if (!valid) {
            if (Host)
                Host->showWarning(tr(kInvalidResolutionSource));
            else
                ShowMessage(this, QMessageBox::Warning, tr(kInvalidResolutionSource));
            return;
        }
    }
    FModel.catalog.choices().LastEditedProfile = FModel.catalog.choices().CurrentProfile;
    FModel.catalog.choices().LastEditedFormat = FModel.catalog.choices().CurrentFormat;
    try {
        Format& format = FModel.catalog.formatOf(FModel.catalog.choices().CurrentProfile, FModel.catalog.choices().CurrentFormat);
        storeFields(format);
    } catch (const std::exception& e) {
        FModel.logAction(QString::fromUtf8(e.what()));
        FModel.reportError(tr("Error setting profile"), QString::fromLatin1(kSettingProfileMark));
    }
    if (Host)
        Host->updateAllJobEstimates();
    accept();
}

void FormatSettingsWindow::cancelSettings() { reject(); }

void FormatSettingsWindow::restoreDefaults() { RunGuarded([this] { FillSettingsWindow(); return true; }); }

void FormatSettingsWindow::SetUpKeyboardAndNames()
{
    NameForReaders(edProfile, tr("Profile"));
    NameForReaders(sldQuality, tr("Quality"));
    // The editable resolution box: its line edit speaks for the box.
    if (QLineEdit* typed = cmbVideoResolution->lineEdit())
        NameForReaders(typed, tr("Resolution"));
    ChainTabOrder({edProfile, cmbVideoResolution, cmbVideoEncoder, cmbVideoFrameRate, cmbVideoBitRate, cmbRateMode,
                   sldQuality, cmbSampleRate, cmbAudioEncoder, cmbChannel, cmbAudioBitRate, btnSavePreset,
                   defaultButton, okButton, cancelButton});
}
