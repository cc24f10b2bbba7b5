#pragma once
// The preview under the command column: the player's picture with its
// placeholder, the position and volume sliders, Play, Pause, Stop and the
// snapshot button with its menu, and the STREAMS lists, which stand in the
// command column. The player is the main window's engine component; the
// panel drives it and shows what it reports.

#include "app/FileDialogs.h"
#include "engine/PlaybackState.h"

#include <QPixmap>
#include <QWidget>
#include <cstdint>
#include <functional>

class QAction;
class QActionGroup;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QSlider;
class QToolButton;
class MediaPlayer;
class Workspace;

enum class SnapshotFileFormat { JPEG, BMP };

class PreviewPanel : public QWidget {
    Q_OBJECT
public:
    // `currentJob` tells the job the grid shows as current (-1 for none); the
    // STREAMS lists are made children of `commandColumn`, where they stand.
    PreviewPanel(Workspace& model, std::function<int()> currentJob, QWidget* parent, QWidget* commandColumn);

    // The player the panel drives; null while the engine does not exist.
    void setPlayer(MediaPlayer* player) { m_player = player; }
    // The shipped placeholder shown while no job is current.
    void setIdlePicture(const QPixmap& picture);

    QLabel* lblPlayTime() const { return m_lblPlayTime; }        // "00:00:00 / 00:00:00"
    QWidget* PreviewFrame() const { return m_previewFrame; }     // the two panels below, one over the other
    QWidget* panPlayerArea() const { return m_panPlayerArea; }   // placeholder while nothing plays
    QWidget* panPreview() const { return m_panPreview; }         // black panel the player paints into
    QLabel* lblPreviewHint() const { return m_lblPreviewHint; }  // "Press Play"
    QPushButton* PlayButton() const { return m_playButton; }     // checkable; with PauseButton may be all up
    QPushButton* PauseButton() const { return m_pauseButton; }
    QPushButton* StopButton() const { return m_stopButton; }
    QToolButton* snapshotButton() const { return m_snapshotButton; } // main part: snapshot; arrow: snapshotMenu
    QMenu* snapshotMenu() const { return m_snapshotMenu; }
    QAction* snapshotAction() const { return m_snapshotAction; }
    QMenu* snapshotFormatMenu() const { return m_snapshotFormatMenu; }
    QAction* jpegSnapshotAction() const { return m_jpegSnapshotAction; } // radio, checked at start
    QAction* bmpSnapshotAction() const { return m_bmpSnapshotAction; }
    QSlider* VideoTrackBar() const { return m_videoTrackBar; }   // 0..1000, thousandths of the duration
    QSlider* VolumeTrackBar() const { return m_volumeTrackBar; } // 0..128, starts at 128
    QComboBox* cboVideo() const { return m_cboVideo; }           // the file's streams; disabled at start
    QComboBox* cboAudio() const { return m_cboAudio; }
    QComboBox* cboSubtitle() const { return m_cboSubtitle; }

    // What the player showed last: the length of the file last opened
    // (microseconds; it stays after a stop), the widget it draws into, its state.
    std::int64_t duration() const { return m_duration; }
    // The length the position reports are measured against, as an opened file sets it.
    void setDuration(std::int64_t microseconds) { m_duration = microseconds; }
    QWidget* screenControl() const { return m_screenControl; }
    PlaybackState playerState() const { return m_playerState; }
    // True from a press on the position slider's thumb to its release.
    bool seekDragging() const { return m_seekDragging; }
    SnapshotFileFormat snapshotFormat() const { return m_snapshotFormat; }
    FolderDialog& snapshotFolderDialog() { return m_snapshotFolderDialog; } // Change snapshot folder...

    void playPreview();
    void pausePreview();
    void stopPreview();
    void beginSeekDrag();
    void seekToTrackBar();
    void setPreviewVolume();
    // Opens a file in the player, drawing into panPreview.
    void openVideo(const QString& fileName);
    // The player's notifications. The file-open one is connected directly:
    // it sets the drawing size through the two pointers.
    void onPreviewOpened(qint64 duration, int frameWidth, int frameHeight, int* screenWidth, int* screenHeight);
    void onPreviewPosition(qint64 position);
    void onPreviewState(PlaybackState state);
    void takeSnapshot();
    void openSnapshotFolder();
    void changeSnapshotFolder();
    void useJpegSnapshots();
    void useBmpSnapshots();
    // "Press Play" over the placeholder while a job is current.
    void showPreviewHint(bool jobChosen);
    // Tells where a snapshot was saved, beside the snapshot button for a moment.
    void showSnapshotSaved(const QString& path);
    // Names for screen readers.
    void setUpKeyboardAndNames();

signals:
    // A file opened in the player: the STREAMS lists show what the job converts.
    void fileOpened();

private:
    std::int64_t m_duration = 0;
    bool m_seekDragging = false;
    QWidget* m_screenControl = nullptr;
    PlaybackState m_playerState = psPlay;
    SnapshotFileFormat m_snapshotFormat = SnapshotFileFormat::JPEG;
    FolderDialog m_snapshotFolderDialog;
    Workspace& m_model;
    std::function<int()> m_currentJob;
    MediaPlayer* m_player = nullptr;
    QPixmap m_idlePicture;  // the shipped placeholder, while no job is current
    QPixmap m_readyPicture; // the placeholder once a job is current
    QLabel* m_lblPreview;
    QLabel* m_lblPlayTime;
    QWidget* m_previewFrame;
    QWidget* m_panPlayerArea;
    QLabel* m_imgPlayerArea;
    QWidget* m_panPreview;
    QLabel* m_lblPreviewHint;
    QPushButton* m_playButton;
    QPushButton* m_pauseButton;
    QPushButton* m_stopButton;
    QToolButton* m_snapshotButton;
    QMenu* m_snapshotMenu;
    QAction* m_snapshotAction;
    QAction* m_openSnapshotFolderAction;
    QAction* m_changeSnapshotFolderAction;
    QMenu* m_snapshotFormatMenu;
    QAction* m_jpegSnapshotAction;
    QAction* m_bmpSnapshotAction;
    QActionGroup* m_snapshotFormatGroup;
    QSlider* m_videoTrackBar;
    QSlider* m_volumeTrackBar;
    QComboBox* m_cboVideo;
    QComboBox* m_cboAudio;
    QComboBox* m_cboSubtitle;
};
