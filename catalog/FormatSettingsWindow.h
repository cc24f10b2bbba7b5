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

    SkinFrame* spDynamicSkinForm1;
    QLabel* Label9;            // "Profile:"
    QLineEdit* edProfile;
    QGroupBox* spSkinGroupBox1; // "Video"
    QLabel* Label1;
    QComboBox* cmbVideoResolution; // editable
    QLabel* Label2;
    QComboBox* cmbVideoEncoder;
    QLabel* Label3;
    QComboBox* cmbVideoFrameRate;
    QLabel* Label4;
    QComboBox* cmbVideoBitRate;
    // How the video bits are spent: "Bit rate", "Quality" or "Size".
    QLabel* lblRateMode;
    QComboBox* cmbRateMode;
    QSlider* sldQuality;      // quality levels, "visually lossless" ... "small"
    QLabel* lblQuality;       // the level's name and the size it gives
    QDoubleSpinBox* spnTargetSize; // megabytes
    QGroupBox* spSkinGroupBox2; // "Audio"
    QLabel* Label5;
    QComboBox* cmbSampleRate;
    QLabel* Label6;
    QComboBox* cmbAudioEncoder;
    QLabel* Label7;
    QComboBox* cmbChannel;
    QLabel* Label8;
    QComboBox* cmbAudioBitRate;
    QPushButton* btnSavePreset; // "Save as preset..."
    QPushButton* spSkinButton3; // "Default"
    QPushButton* spSkinButton1; // "OK"
    QPushButton* spSkinButton2; // "Cancel"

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
    // Tab order and names for screen readers; runs last in the constructor.
    void SetUpKeyboardAndNames();
    QList<QComboBox*> AllBoxes() const;
    void storeFields(Format& format) const;
    void showRateMode();
    Workspace& FModel;
};

