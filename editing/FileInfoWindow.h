#pragma once
// The file information window: what the engine finds in a job's source file.
// It only displays; the main window's File Information command fills it.

#include <QDialog>
#include <QString>
#include <cstdint>

class QGroupBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class SkinFrame;
class MediaDecoder;

class FileInfoWindow : public QDialog {
    Q_OBJECT
public:
    explicit FileInfoWindow(QWidget* parent = nullptr);

    // The file's name (its tooltip the same) and its length, as shown.
    void ShowFile(const QString& fileName, const QString& length);

    // Fills the stream labels from a loaded decoder, stream by stream; throws
    // QmError on a detail that cannot be read (what was filled stays).
    void ShowStreams(const MediaDecoder& decoder);

    void onShown();
    void closeInformation();

    // Room for the track and chapter lists beside the figures.
    static constexpr int kClientWidth = 460;
    static constexpr int kClientHeight = 610;
    static constexpr int kMinClientWidth = 260;

protected:
    void showEvent(QShowEvent* event) override;
private:
    SkinFrame* m_skinFrame = nullptr;
    QLabel* m_fileNameLabel = nullptr;       // "File name:"
    QLabel* m_fileNameText = nullptr; // file name
    QLabel* m_lengthLabel = nullptr;       // "Media Length:"
    QLabel* m_lengthText = nullptr; // length
    QGroupBox* m_videoGroup = nullptr; // "Video"
    QLabel* m_resolutionLabel = nullptr;       // "Resolution:"
    QLabel* m_resolutionText = nullptr;
    QLabel* m_videoBitRateLabel = nullptr;       // "Bit Rate:"
    QLabel* m_videoBitRateText = nullptr;
    QLabel* m_frameRateLabel = nullptr;       // "Frame Rate:"
    QLabel* m_frameRateText = nullptr;
    QGroupBox* m_audioGroup = nullptr; // "Audio"
    QLabel* m_sampleRateLabel = nullptr;       // "Sample Rate:"
    QLabel* m_sampleRateText = nullptr;
    QLabel* m_channelsLabel = nullptr;       // "Channels:"
    QLabel* m_channelsText = nullptr;
    QLabel* m_audioBitRateLabel = nullptr;       // "Bit Rate:"
    QLabel* m_audioBitRateText = nullptr;
    QGroupBox* m_tracksGroup = nullptr;    // "Tracks": every stream of the file
    QTreeWidget* m_tracksList = nullptr;  // #, Kind, Codec, Language, Title, Default
    QGroupBox* m_chaptersGroup = nullptr;  // "Chapters"
    QTreeWidget* m_chaptersList = nullptr; // #, Start, End, Title
    QPushButton* m_okButton = nullptr; // "OK"

    // Tab order and names for screen readers; runs last in the constructor.
    void SetUpKeyboardAndNames();
};

// The texts of the window's number labels.
QString FrameRateText(int numerator, int denominator); // "30 fps"; throws on a zero denominator
QString BitRateText(std::int64_t bitsPerSecond);       // "2500 Kb" or "is not preseted"
QString ChapterTimeText(std::int64_t microseconds);    // "00:01:02.500"
