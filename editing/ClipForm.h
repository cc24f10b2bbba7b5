#pragma once
// The trim editor: the part of a job's file to convert, set by two marks under
// a position bar, by the playing position or by typed times, with the range
// played in a loop on request.

#include "editing/TrimMath.h"
#include "engine/PlayState.h"

#include <QDialog>
#include <cstdint>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class TFFPlayer;
class TSkinFrame;

class TClipForm : public QDialog {
    Q_OBJECT
public:
    explicit TClipForm(QWidget* parent = nullptr);
    ~TClipForm() override;

    // The job edited: the grid's selected row when the window is shown.
    int JobIndex = -1;

    // Width W of the position bar at the window's default size, and the least
    // it shrinks to; the marks live in its coordinates.
    static constexpr int kBarWidth = 456;
    static constexpr int kMinBarWidth = 300;
    // W now: the bar follows the window's width.
    int BarWidth() const;

    TSkinFrame* spDynamicSkinForm1 = nullptr;
    QWidget* panPreview = nullptr;
    QWidget* BarArea = nullptr;       // the bar, the marks and the line, in bar coordinates
    QSlider* videotrackbar2 = nullptr;
    QLabel* imgTrimLeft = nullptr;
    QLabel* imgTrimRight = nullptr;
    QFrame* TrimmedTimeLine = nullptr;
    QPushButton* PlayButton = nullptr;
    QPushButton* PauseButton = nullptr;
    QPushButton* StopButton = nullptr;
    QPushButton* spSkinButton1 = nullptr; // Set start
    QPushButton* spSkinButton3 = nullptr; // Set end
    QPushButton* spSkinButton2 = nullptr; // Play trimmed video
    QLabel* lblPlayTime = nullptr;
    QLineEdit* TimeStart = nullptr;
    QLineEdit* TimeEnd = nullptr;
    QPushButton* spSkinSpeedButton1 = nullptr;
    QPushButton* spSkinSpeedButton2 = nullptr;
    QPushButton* spSkinButton6 = nullptr; // Reset
    QPushButton* spSkinButton4 = nullptr; // OK
    QPushButton* spSkinButton5 = nullptr; // Cancel
    TFFPlayer* FFPlayer2 = nullptr;

    // Editor state.
    std::int64_t FDuration = 0;
    QWidget* FScreenControl = nullptr;
    std::int64_t TrimStart = 0;
    std::int64_t TrimEnd = 0;
    std::int64_t CurrentPosition = 0;
    TPlayState TrimPlayerState = psStop;
    bool PlayTrimmed = false;
    bool TrimSeekDragging = false;
    bool LeftMarkDragging = false, RightMarkDragging = false;
    int LeftDragStartX = 0, RightDragStartX = 0;
    bool StartFollows = false, StartFollowsOnce = false;
    bool EndFollows = false, EndFollowsOnce = false;
    bool InPositionHandler = false;
    // The longest a wait for the player's seek may take before the editor goes on.
    int SeekWaitLimitMs = 3000;

    void SetTrimStart(std::int64_t t);
    void SetTrimEnd(std::int64_t t);
    void PlaceTrimLine();
    bool OpenFile(const QString& fileName);
    void StopAction();

    // Handlers.
    void FormShow();
    void FormClose();
    void FFPlayer2FileOpen(qint64 duration, int frameWidth, int frameHeight, int* screenWidth, int* screenHeight);
    void FFPlayer2Position(qint64 position);
    void FFPlayer2State(TPlayState state);
    void videotrackbar2StartDrag();
    void videotrackbar2LastChange();
    void PlayButtonClick();
    void PauseButtonClick();
    void StopButtonClick();
    void spSkinButton1Click(); // Set start
    void spSkinButton3Click(); // Set end
    void spSkinButton2Click(); // Play trimmed
    void spSkinSpeedButton1Click(); // typed start
    void spSkinSpeedButton2Click(); // typed end
    void spSkinButton6Click(); // Reset
    void spSkinButton4Click(); // OK
    void spSkinButton5Click(); // Cancel
    void MarkMouseDown(bool left, int x);
    void MarkMouseMove(bool left, int x);
    void MarkMouseUp(bool left);

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PlaceMarks(const trim::Marks& m);
    void LayoutBar();
    int MarksTop() const;
    void WaitWhileSeeking();
    bool FClosing = false;
};

extern TClipForm* ClipForm;
