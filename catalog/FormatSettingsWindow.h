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
    // host: the window showing the job list; null for a window made on its own.
    explicit FormatSettingsWindow(Workspace& model, JobListHost* host = nullptr, QWidget* parent = nullptr);
    JobListHost* host() const { return m_host; }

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
    JobListHost* m_host = nullptr;
    // The controls, reached from outside by their object names (the same as here).
    SkinFrame* m_skinFrame;
    QLabel* m_profileLabel;            // "Profile:"
    QLineEdit* m_profileEdit;
    QGroupBox* m_videoGroup; // "Video"
    QLabel* m_resolutionLabel;
    QComboBox* m_videoResolutionCombo; // editable
    QLabel* m_videoEncoderLabel;
    QComboBox* m_videoEncoderCombo;
    QLabel* m_frameRateLabel;
    QComboBox* m_videoFrameRateCombo;
    QLabel* m_videoBitRateLabel;
    QComboBox* m_videoBitRateCombo;
    // How the video bits are spent: "Bit rate", "Quality" or "Size".
    QLabel* m_rateModeLabel;
    QComboBox* m_rateModeCombo;
    QSlider* m_sldQuality;      // quality levels, "visually lossless" ... "small"
    QLabel* m_qualityLabel;       // the level's name and the size it gives
    QDoubleSpinBox* m_spnTargetSize; // megabytes
    QGroupBox* m_audioGroup; // "Audio"
    QLabel* m_sampleRateLabel;
    QComboBox* m_sampleRateCombo;
    QLabel* m_audioEncoderLabel;
    QComboBox* m_audioEncoderCombo;
    QLabel* m_channelsLabel;
    QComboBox* m_channelCombo;
    QLabel* m_audioBitRateLabel;
    QComboBox* m_audioBitRateCombo;
    QPushButton* m_savePresetButton; // "Save as preset..."
    QPushButton* m_defaultButton; // "Default"
    QPushButton* m_okButton; // "OK"
    QPushButton* m_cancelButton; // "Cancel"

    // Tab order and names for screen readers; runs last in the constructor.
    void SetUpKeyboardAndNames();
    QList<QComboBox*> AllBoxes() const;
    void storeFields(Format& format) const;
    void showRateMode();
    Workspace& m_model;
};

