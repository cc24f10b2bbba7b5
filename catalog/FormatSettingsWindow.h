#pragma once
// The profile settings window: the encoding settings of the current format,
// offered from the format's choice lists and stored back into that format.

#include <QDialog>
#include <QStringList>

class Workspace;
class JobListHost;
class QComboBox;
class QDoubleSpinBox;
class QSlider;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SkinFrame;
struct Format;

inline constexpr auto kSettingProfileMark = "CLM_SettingProfile";

class FormatSettingsWindow : public QDialog {
    Q_OBJECT
public:
    // The window showing the job list; null for a window made on its own.
    JobListHost* Host = nullptr;
    explicit FormatSettingsWindow(Workspace& model, QWidget* parent = nullptr);

    void FillSettingsWindow();
    void onShown();
    void saveSettings();
    void cancelSettings();
    void restoreDefaults();
    void savePreset(); // asks for the name
    bool savePresetAs(const QString& name);
    // The format as the window's fields make it.
    Format editedFormat() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The controls, reached from outside by their object names (the same as here).
    SkinFrame* skinFrame;
    QLabel* profileLabel;            // "Profile:"
    QLineEdit* edProfile;
    QGroupBox* videoGroup; // "Video"
    QLabel* resolutionLabel;
    QComboBox* cmbVideoResolution; // editable
    QLabel* videoEncoderLabel;
    QComboBox* cmbVideoEncoder;
    QLabel* frameRateLabel;
    QComboBox* cmbVideoFrameRate;
    QLabel* videoBitRateLabel;
    QComboBox* cmbVideoBitRate;
    // How the video bits are spent: "Bit rate", "Quality" or "Size".
    QLabel* lblRateMode;
    QComboBox* cmbRateMode;
    QSlider* sldQuality;      // quality levels, "visually lossless" ... "small"
    QLabel* lblQuality;       // the level's name and the size it gives
    QDoubleSpinBox* spnTargetSize; // megabytes
    QGroupBox* audioGroup; // "Audio"
    QLabel* sampleRateLabel;
    QComboBox* cmbSampleRate;
    QLabel* audioEncoderLabel;
    QComboBox* cmbAudioEncoder;
    QLabel* channelsLabel;
    QComboBox* cmbChannel;
    QLabel* audioBitRateLabel;
    QComboBox* cmbAudioBitRate;
    QPushButton* btnSavePreset; // "Save as preset..."
    QPushButton* defaultButton; // "Default"
    QPushButton* okButton; // "OK"
    QPushButton* cancelButton; // "Cancel"

    // Tab order and names for screen readers; runs last in the constructor.
    void SetUpKeyboardAndNames();
    QList<QComboBox*> AllBoxes() const;
    void storeFields(Format& format) const;
    void showRateMode();
    Workspace& FModel;
};

