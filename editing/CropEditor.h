#pragma once
// The crop and picture editor: the selected job's file played twice, side by
// side: the whole picture with the crop rectangle over it, and the output as
// it will look (crop region only, the chosen aspect, the picture sliders).
// Apply and OK store the values in the job; nothing is converted here.

#include "editing/CropGeometry.h"
#include "engine/PlaybackState.h"
#include "filters/LivePictureValues.h"

#include <QDialog>
#include <QString>

#include <array>
#include <cstdint>

class Workspace;
class JobListHost;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QSlider;
class QSpinBox;
class MediaPlayer;
class SkinFrame;

class CropEditor : public QDialog {
    Q_OBJECT
public:
    // The window showing the job list; null for a window made on its own.
    JobListHost* Host = nullptr;
    explicit CropEditor(Workspace& model, QWidget* parent = nullptr);
    ~CropEditor() override;

    // The smallest client area at which no two controls overlap and every
    // caption shows whole.
    QSize MinimumClientSize() const;

    // How long OpenVideo waits for both players to be ready before starting them.
    static constexpr int kReadyWaitMs = 8000;

    // The window's widgets are its own; tests find them by objectName.

    MediaPlayer* originalPlayer = nullptr; // source player
    MediaPlayer* outputPlayer = nullptr; // output player (muted, per-picture notification)

    // The live picture values the output player's filters read at every slice;
    // the sliders write them. The editor's own, registered while it lives.
    const LivePictureValues& liveValues() const { return FLiveValues; }

    std::int64_t FDuration = 0;
    int FrameWidth = 0;
    int FrameHeight = 0;
    // The source's sample aspect (1: square pixels): the geometry follows the
    // picture as the source player shows it.
    double SampleAspect = 1.0;
    // The chosen display aspect of the output (crop::OutputAspectForItem).
    float OutputAspect = 0;
    // Where the output frame shows in the output preview area (outputPanel).
    QRect OutputFrame;
    crop::PictureRect Picture;
    crop::Drag DragState;
    PlaybackState SourcePlayerState = psStop;
    bool FirstFileOpen = false;
    bool FirstOutputFrame = false;
    bool EditorSeekDragging = false;
    // The job being edited: the grid's selected row when the window was shown.
    int JobIndex = -1;

    void OpenVideo(const QString& fileName, bool isPaused);
    void UpdateVideoFilters();
    void EditsToCropArea();
    void CropAreaToEdits(bool isReset);
    void LayoutOutputPreview();
    void StopAction();
    crop::Handles HandlePositions() const;
    crop::Edits EditValues() const;

public slots:
    void playPreview();
    void pausePreview();
    void stopPreview() { StopAction(); }
    void resetCrop(); // Reset All
    void applyCrop(); // Apply
    void acceptCrop(); // OK
    void cancelCrop(); // Cancel
    void onAspectRatioChosen();
    void onMarginEdited();
    void seekToTrackBar();

    void onPreviewOpened(qint64 duration, int frameWidth, int frameHeight, int* screenWidth, int* screenHeight);
    void onPreviewPosition(qint64 position);
    void onPreviewState(PlaybackState state);
    void FFPlayer2VideoHook(qint64 position);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

public:
    void done(int result) override;

private:
    SkinFrame* skinFrame = nullptr;
    QLabel* lblOriginal = nullptr; // "Original Preview"
    QLabel* lblOutput = nullptr;   // "Output Preview"
    QFrame* originalArea = nullptr; // source player's drawing area, holds the handles and lines
    QFrame* outputPanel = nullptr;      // output frame
    QFrame* outputViewport = nullptr;      // viewport (clips its child)
    QFrame* outputArea = nullptr; // output player's drawing area
    // In the order of crop::Handle.
    QFrame* szLeftTop = nullptr;
    QFrame* szTopMiddle = nullptr;
    QFrame* szRightTop = nullptr;
    QFrame* szRightMiddle = nullptr;
    QFrame* szRightBottom = nullptr;
    QFrame* szBottomMiddle = nullptr;
    QFrame* szLeftBottom = nullptr;
    QFrame* szLeftMiddle = nullptr;
    QWidget* lnleft = nullptr;
    QWidget* lntop = nullptr;
    QWidget* lnright = nullptr;
    QWidget* lnBottom = nullptr;

    QPushButton* PlayButton = nullptr;
    QPushButton* PauseButton = nullptr;
    QPushButton* StopButton = nullptr;
    QSlider* videotrackbar = nullptr;
    QComboBox* cmbAspectRatio = nullptr;
    QSpinBox* edLeft = nullptr;
    QSpinBox* edTop = nullptr;
    QSpinBox* edWidth = nullptr;
    QSpinBox* edHeight = nullptr;
    QCheckBox* chBrightness = nullptr;
    QCheckBox* chContrast = nullptr;
    QCheckBox* chSaturation = nullptr;
    QSlider* tbBrightness = nullptr;
    QSlider* tbContrast = nullptr;
    QSlider* tbSaturation = nullptr;
    QPushButton* resetAllButton = nullptr; // "Reset All"
    QPushButton* applyButton = nullptr; // "Apply"
    QPushButton* okButton = nullptr; // "OK"
    QPushButton* cancelButton = nullptr; // "Cancel"
    QWidget* originalScreen = nullptr;
    QWidget* outputScreen = nullptr;

    // Tab order and names for screen readers; runs last in the constructor.
    void SetUpKeyboardAndNames();
    void onShown();
    void onClosed();
    void BuildControls();
    // Widths of the captions and buttons: the design's, or more for a longer text.
    struct ControlWidths {
        int editCaption, aspectCaption, box, button, resetButton;
    };
    ControlWidths ControlWidthsForTexts() const;
    void LayoutControls();
    void ShowEndOfClip();
    QSize TargetSize() const;
    void BindEvents();
    void SliderStartDrag(QCheckBox* box);
    // Programmatic changes of the edits and the aspect list: no layout step.
    void SetEditQuietly(QSpinBox* edit, int value);
    void SelectAspectQuietly(int index);
    void ApplyHandles(const crop::Handles& handles);
    void RaiseOverlay();
    bool WaitForBothPaused(bool opened1, bool opened2);

    std::array<QFrame*, crop::kHandleCount> FHandles{};
    std::array<QLabel*, 4> FEditCaptions{};
    QLabel* FAspectCaption = nullptr;
    bool FSuppressEditChange = false;
    bool FClosing = false;
    Workspace& FModel;
    LivePictureValues FLiveValues;
};

