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

    SkinFrame* spDynamicSkinForm1 = nullptr;
    QLabel* Label4 = nullptr;       // "File name:"
    QLabel* spSkinLabel2 = nullptr; // file name
    QLabel* Label1 = nullptr;       // "Media Length:"
    QLabel* spSkinLabel3 = nullptr; // length
    QGroupBox* spSkinGroupBox1 = nullptr; // "Video"
    QLabel* Label3 = nullptr;       // "Resolution:"
    QLabel* spSkinLabel1 = nullptr;
    QLabel* Label6 = nullptr;       // "Bit Rate:"
    QLabel* spSkinLabel4 = nullptr;
    QLabel* Label5 = nullptr;       // "Frame Rate:"
    QLabel* spSkinLabel5 = nullptr;
    QGroupBox* spSkinGroupBox2 = nullptr; // "Audio"
    QLabel* Label2 = nullptr;       // "Sample Rate:"
    QLabel* spSkinLabel6 = nullptr;
    QLabel* Label8 = nullptr;       // "Channels:"
    QLabel* spSkinLabel7 = nullptr;
    QLabel* Label7 = nullptr;       // "Bit Rate:"
    QLabel* spSkinLabel8 = nullptr;
    QGroupBox* grpTracks = nullptr;    // "Tracks": every stream of the file
    QTreeWidget* lstTracks = nullptr;  // #, Kind, Codec, Language, Title, Default
    QGroupBox* grpChapters = nullptr;  // "Chapters"
    QTreeWidget* lstChapters = nullptr; // #, Start, End, Title
    QPushButton* spSkinButton1 = nullptr; // "OK"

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
    // Tab order and names for screen readers; runs last in the constructor.
    void SetUpKeyboardAndNames();
};

// The texts of the window's number labels.
QString FrameRateText(int numerator, int denominator); // "30 fps"; throws on a zero denominator
QString BitRateText(std::int64_t bitsPerSecond);       // "2500 Kb" or "is not preseted"
QString ChapterTimeText(std::int64_t microseconds);    // "00:01:02.500"
