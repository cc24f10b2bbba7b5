#pragma once
// The trim editor: the part of a job's file to convert, set by two marks under
// a position bar, by the playing position or by typed times, with the range
// played in a loop on request.

#include "editing/TrimMath.h"
#include "engine/PlaybackState.h"

#include <QDialog>
#include <cstdint>
#include <optional>

class Workspace;
class JobListHost;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class MediaPlayer;
class SkinFrame;

class TrimEditor : public QDialog {
    Q_OBJECT
public:
    // host: the window showing the job list; null for a window made on its own.
    explicit TrimEditor(Workspace& model, JobListHost* host = nullptr, QWidget* parent = nullptr);
    ~TrimEditor() override;

    JobListHost* host() const { return m_host; }
    // The job to edit: the grid's selected row when the window is shown.
    void setJobIndex(int index) { m_jobIndex = index; }

    // Width W of the position bar at the window's default size, and the least
    // it shrinks to; the marks live in its coordinates.
    static constexpr int kBarWidth = 456;
    static constexpr int kMinBarWidth = 300;
    // W now: the bar follows the window's width.
    int BarWidth() const;

    MediaPlayer* player() const { return m_player; }

    // What the editor holds now, in microseconds.
    struct State {
        std::int64_t duration = 0;
        std::int64_t trimStart = 0;
        std::int64_t trimEnd = 0;
        std::int64_t position = 0; // the player's last reported position
        bool playTrimmed = false;  // the range plays in a loop
        // A released left mark: the start takes the player's next position.
        bool startFollowsOnce = false;
    };
    State state() const;

    void SetTrimStart(std::int64_t t);
    void SetTrimEnd(std::int64_t t);
    void PlaceTrimLine();
    bool OpenFile(const QString& fileName);
    void StopAction();

    // Handlers.
    void onShown();
    void onClosed();
    void onPreviewOpened(qint64 duration, int frameWidth, int frameHeight, int* screenWidth, int* screenHeight);
    void onPreviewPosition(qint64 position);
    void onPreviewState(PlaybackState state);
    void videotrackbar2StartDrag();
    void seekToTrackBar();
    void playPreview();
    void pausePreview();
    void stopPreview();
    void setStartHere(); // Set start
    void setEndHere(); // Set end
    void playTrimmed(); // Play trimmed
    void applyTypedStart(); // typed start
    void applyTypedEnd(); // typed end
    void resetTrim(); // Reset
    void acceptTrim(); // OK
    void cancelTrim(); // Cancel
    void pressMark(bool left, int x);
    void dragMark(bool left, int x);
    void releaseMark(bool left);

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    JobListHost* m_host = nullptr;
    // The job edited: the grid's selected row when the window is shown.
    int m_jobIndex = -1;
    MediaPlayer* m_player = nullptr;

    std::int64_t m_duration = 0;
    std::int64_t m_trimStart = 0;
    std::int64_t m_trimEnd = 0;
    std::int64_t m_currentPosition = 0;
    PlaybackState m_trimPlayerState = psStop;
    bool m_playTrimmed = false;
    bool m_trimSeekDragging = false;
    bool m_leftMarkDragging = false, m_rightMarkDragging = false;
    int m_leftDragStartX = 0, m_rightDragStartX = 0;
    bool m_startFollows = false, m_startFollowsOnce = false;
    bool m_endFollows = false, m_endFollowsOnce = false;
    bool m_inPositionHandler = false;
    // The longest a wait for the player's seek may take before the editor goes on.
    int m_seekWaitLimitMs = 3000;

    SkinFrame* m_skinFrame = nullptr;
    QWidget* m_panPreview = nullptr;
    QWidget* m_barArea = nullptr;       // the bar, the marks and the line, in bar coordinates
    QSlider* m_positionBar = nullptr;
    QLabel* m_trimLeftImage = nullptr;
    QLabel* m_trimRightImage = nullptr;
    QFrame* m_trimmedTimeLine = nullptr;
    QPushButton* m_playButton = nullptr;
    QPushButton* m_pauseButton = nullptr;
    QPushButton* m_stopButton = nullptr;
    QPushButton* m_setStartButton = nullptr; // Set start
    QPushButton* m_setEndButton = nullptr; // Set end
    QPushButton* m_playTrimmedButton = nullptr; // Play trimmed video
    QLabel* m_playTimeLabel = nullptr;
    QLineEdit* m_timeStart = nullptr;
    QLineEdit* m_timeEnd = nullptr;
    QLabel* m_timeProblemLabel = nullptr; // why a typed time was refused
    QPushButton* m_takeStartButton = nullptr;
    QPushButton* m_takeEndButton = nullptr;
    QPushButton* m_resetButton = nullptr; // Reset
    QPushButton* m_okButton = nullptr; // OK
    QPushButton* m_cancelButton = nullptr; // Cancel
    QWidget* m_screenControl = nullptr;

    // Tab order and names for screen readers; runs last in the constructor.
    void SetUpKeyboardAndNames();
    // A change of the range made by the arithmetic, carried into the window.
    void ApplyRange(const trim::TrimRange& range, const trim::TrimChange& change);
    trim::TrimRange CurrentRange() const;
    void PlaceMarks(const trim::Marks& m);
    void LayoutBar();
    int MarksTop() const;
    void WaitWhileSeeking();
    // The typed time of a field, or nothing when it is no time or lies past
    // the file's end (unless the length is only an estimate): the reason then
    // shows under the fields. An end within the file's last second is its end.
    std::optional<std::int64_t> TypedTime(QLineEdit* field, bool isEnd);
    void ShowTimeProblem(QLineEdit* field, const QString& problem);
    bool m_closing = false;
    Workspace& m_model;
};

