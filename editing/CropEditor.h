#pragma once
// The crop and picture editor: the selected job's file played twice, side by
// side: the whole picture with the crop rectangle over it, and the output as
// it will look (crop region only, the chosen aspect, the picture sliders).
// Apply and OK store the values in the job; nothing is converted here.

#include "editing/CropGeometry.h"
#include "engine/PlaybackState.h"
#include "filters/LivePictureValues.h"

#include <QDialog>
#include <QRect>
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
    // host: the window showing the job list; null for a window made on its own.
    explicit CropEditor(Workspace& model, JobListHost* host = nullptr, QWidget* parent = nullptr);
    ~CropEditor() override;

    // The smallest client area at which no two controls overlap and every
    // caption shows whole.
    QSize MinimumClientSize() const;

    // How long OpenVideo waits for both players to be ready before starting them.
    static constexpr int kReadyWaitMs = 8000;

    // The picture as the editor lays it out, kept together because each value
    // is derived from the ones before it.
    struct Geometry {
        int frameWidth = 0;
        int frameHeight = 0;
        // The source's sample aspect (1: square pixels): the geometry follows
        // the picture as the source player shows it.
        double sampleAspect = 1.0;
        // The chosen display aspect of the output (crop::OutputAspectForItem).
        float outputAspect = 0;
        // Where the output frame shows in the output preview area (outputPanel).
        QRect outputFrame;
        // Where the source picture shows in the original preview area.
        crop::PictureRect picture;
    };
    const Geometry& geometry() const { return m_geometry; }

    JobListHost* host() const { return m_host; }
    MediaPlayer* originalPlayer() const { return m_originalPlayer; }
    // Muted, with a notification for each picture.
    MediaPlayer* outputPlayer() const { return m_outputPlayer; }
    // The source player's state as the editor last heard it.
    PlaybackState sourcePlayerState() const { return m_sourcePlayerState; }
    // The job to edit, for a window made on its own; a shown window takes the
    // grid's selected row.
    void setJobIndex(int index) { m_jobIndex = index; }

    // The live picture values the output player's filters read at every slice;
    // the sliders write them. The editor's own, registered while it lives.
    const LivePictureValues& liveValues() const { return m_liveValues; }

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
    void onOutputPicture(qint64 position);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

public:
    void done(int result) override;

private:
    JobListHost* m_host = nullptr;
    MediaPlayer* m_originalPlayer = nullptr;
    MediaPlayer* m_outputPlayer = nullptr;
    std::int64_t m_duration = 0;
    Geometry m_geometry;
    crop::Drag m_dragState;
    PlaybackState m_sourcePlayerState = psStop;
    bool m_firstFileOpen = false;
    bool m_firstOutputFrame = false;
    bool m_editorSeekDragging = false;
    // The job being edited: the grid's selected row when the window was shown.
    int m_jobIndex = -1;

    SkinFrame* m_skinFrame = nullptr;
    QLabel* m_originalLabel = nullptr; // "Original Preview"
    QLabel* m_outputLabel = nullptr;   // "Output Preview"
    QFrame* m_originalArea = nullptr; // source player's drawing area, holds the handles and lines
    QFrame* m_outputPanel = nullptr;      // output frame
    QFrame* m_outputViewport = nullptr;      // viewport (clips its child)
    QFrame* m_outputArea = nullptr; // output player's drawing area
    // In the order of crop::Handle.
    QFrame* m_szLeftTop = nullptr;
    QFrame* m_szTopMiddle = nullptr;
    QFrame* m_szRightTop = nullptr;
    QFrame* m_szRightMiddle = nullptr;
    QFrame* m_szRightBottom = nullptr;
    QFrame* m_szBottomMiddle = nullptr;
    QFrame* m_szLeftBottom = nullptr;
    QFrame* m_szLeftMiddle = nullptr;
    QWidget* m_lnleft = nullptr;
    QWidget* m_lntop = nullptr;
    QWidget* m_lnright = nullptr;
    QWidget* m_lnBottom = nullptr;

    QPushButton* m_playButton = nullptr;
    QPushButton* m_pauseButton = nullptr;
    QPushButton* m_stopButton = nullptr;
    QSlider* m_videotrackbar = nullptr;
    QComboBox* m_aspectRatioCombo = nullptr;
    QSpinBox* m_leftEdit = nullptr;
    QSpinBox* m_topEdit = nullptr;
    QSpinBox* m_widthEdit = nullptr;
    QSpinBox* m_heightEdit = nullptr;
    QCheckBox* m_chBrightness = nullptr;
    QCheckBox* m_chContrast = nullptr;
    QCheckBox* m_chSaturation = nullptr;
    QSlider* m_brightnessSlider = nullptr;
    QSlider* m_contrastSlider = nullptr;
    QSlider* m_saturationSlider = nullptr;
    QPushButton* m_resetAllButton = nullptr; // "Reset All"
    QPushButton* m_applyButton = nullptr; // "Apply"
    QPushButton* m_okButton = nullptr; // "OK"
    QPushButton* m_cancelButton = nullptr; // "Cancel"
    QWidget* m_originalScreen = nullptr;
    QWidget* m_outputScreen = nullptr;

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

    std::array<QFrame*, crop::kHandleCount> m_handles{};
    std::array<QLabel*, 4> m_editCaptions{};
    QLabel* m_aspectCaption = nullptr;
    bool m_suppressEditChange = false;
    bool m_closing = false;
    Workspace& m_model;
    LivePictureValues m_liveValues;
};

