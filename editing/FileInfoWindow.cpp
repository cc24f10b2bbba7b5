#include "editing/FileInfoWindow.h"
#include "ui/KeysAndNames.h"

#include "platform/Common.h"
#include "ui/Skin.h"
#include "engine/MediaDecoder.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Figures in the user's manner (digits, decimal separator) without group
// separators, so "44100 Hz" reads as it always has where the locale is C.
QLocale ShownNumbers()
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

// Shows its whole text when it fits, else the middle of it elided; text()
// stays the whole text and the tooltip shows it.
class ElidedLabel : public QLabel {
public:
    using QLabel::QLabel;
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(contentsRect(), int(alignment()) | Qt::TextSingleLine,
                   fontMetrics().elidedText(text(), Qt::ElideMiddle, contentsRect().width()));
    }
};

QLabel* MakeLabel(const char* name, const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

// Caption on the left, its value beside it; the value takes what width is left.
void AddRow(QGridLayout* grid, int row, QLabel* caption, QLabel* value)
{
    caption->setProperty("fieldCaption", true);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    grid->addWidget(caption, row, 0, Qt::AlignLeft | Qt::AlignVCenter);
    grid->addWidget(value, row, 1, Qt::AlignLeft | Qt::AlignVCenter);
}

QGridLayout* RowsOf(QWidget* parent)
{
    auto* grid = new QGridLayout(parent);
    grid->setContentsMargins(12, 10, 12, 10);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(9);
    grid->setColumnMinimumWidth(0, 96);
    grid->setColumnStretch(1, 1);
    return grid;
}

QTreeWidget* MakeList(const char* name, const QStringList& columns, QWidget* parent)
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setHeaderLabels(columns);
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setFocusPolicy(Qt::NoFocus);
    list->setAlternatingRowColors(true);
    list->header()->setStretchLastSection(false);
    list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    list->header()->setSectionsMovable(false);
    return list;
}

QGroupBox* ListGroup(const char* name, const QString& title, const char* listName, QTreeWidget** list,
                     const QStringList& columns, QWidget* parent)
{
    auto* group = new QGroupBox(title, parent);
    group->setObjectName(QString::fromLatin1(name));
    *list = MakeList(listName, columns, group);
    auto* layout = new QVBoxLayout(group);
    layout->setContentsMargins(8, 18, 8, 8);
    layout->addWidget(*list);
    return group;
}

QString KindText(const TrackDetails& t)
{
    switch (t.TrackKind) {
    case TrackDetails::Video: return FileInfoWindow::tr("Video");
    case TrackDetails::Sound: return FileInfoWindow::tr("Sound");
    case TrackDetails::Subtitles:
        return t.Bitmap ? FileInfoWindow::tr("Subtitles (pictures)") : FileInfoWindow::tr("Subtitles");
    case TrackDetails::Other: break;
    }
    return FileInfoWindow::tr("Other");
}

} // namespace

QString ChapterTimeText(std::int64_t microseconds)
{
    // The fraction follows the locale's decimal separator, as the grid's sizes do.
    return FormatDuration(microseconds) + ShownNumbers().decimalPoint() +
           QStringLiteral("%1").arg(qMax<std::int64_t>(0, microseconds) / 1000 % 1000, 3, 10, QLatin1Char('0'));
}

QString FrameRateText(int numerator, int denominator)
{
    if (denominator == 0)
        throw QmError(FileInfoWindow::tr("Division by zero"));
    return FileInfoWindow::tr("%1 fps").arg(
        ShownNumbers().toString(static_cast<qint64>(RoundHalfEven(double(numerator) / double(denominator)))));
}

QString BitRateText(std::int64_t bitsPerSecond)
{
    if (bitsPerSecond <= 0)
        return FileInfoWindow::tr("is not preseted");
    return FileInfoWindow::tr("%1 Kb").arg(ShownNumbers().toString(static_cast<qint64>(bitsPerSecond / 1000)));
}

FileInfoWindow::FileInfoWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FileInfoWindow"));
    setWindowTitle(tr("File Information"));
    setModal(true);
    skinFrame = new SkinFrame(this, SkinFrame::Buttons(), Skin::Dialogs);
    QWidget* client = skinFrame->Client();
    client->setStyleSheet(QStringLiteral(
        "QGroupBox { border: 1px solid #d5dbe4; border-radius: 4px; margin-top: 10px; background: #ffffff; }"
        "QGroupBox::title { subcontrol-origin: margin; left: 10px; padding: 0 4px; color: #2f6fed;"
        " font-weight: bold; }"));

    fileNameLabel = MakeLabel("fileNameLabel", tr("File name:"), client);
    fileNameText = new ElidedLabel(client);
    fileNameText->setObjectName(QStringLiteral("fileNameText"));
    lengthLabel = MakeLabel("lengthLabel", tr("Media Length:"), client);
    lengthText = MakeLabel("lengthText", QString(), client);

    videoGroup = new QGroupBox(tr("Video"), client);
    videoGroup->setObjectName(QStringLiteral("videoGroup"));
    resolutionLabel = MakeLabel("resolutionLabel", tr("Resolution:"), videoGroup);
    resolutionText = MakeLabel("resolutionText", QString(), videoGroup);
    videoBitRateLabel = MakeLabel("videoBitRateLabel", tr("Bit Rate:"), videoGroup);
    videoBitRateText = MakeLabel("videoBitRateText", QString(), videoGroup);
    frameRateLabel = MakeLabel("frameRateLabel", tr("Frame Rate:"), videoGroup);
    frameRateText = MakeLabel("frameRateText", QString(), videoGroup);

    audioGroup = new QGroupBox(tr("Audio"), client);
    audioGroup->setObjectName(QStringLiteral("audioGroup"));
    sampleRateLabel = MakeLabel("sampleRateLabel", tr("Sample Rate:"), audioGroup);
    sampleRateText = MakeLabel("sampleRateText", QString(), audioGroup);
    channelsLabel = MakeLabel("channelsLabel", tr("Channels:"), audioGroup);
    channelsText = MakeLabel("channelsText", QString(), audioGroup);
    audioBitRateLabel = MakeLabel("audioBitRateLabel", tr("Bit Rate:"), audioGroup);
    audioBitRateText = MakeLabel("audioBitRateText", QString(), audioGroup);

    grpTracks = ListGroup("grpTracks", tr("Tracks"), "lstTracks", &lstTracks,
                          {tr("Kind"), tr("#"), tr("Codec"), tr("Language"), tr("Title"), tr("Default")}, client);
    grpChapters = ListGroup("grpChapters", tr("Chapters"), "lstChapters", &lstChapters,
                            {tr("#"), tr("Start"), tr("End"), tr("Title")}, client);
    // The title takes what width is left; a long one is elided, its tooltip whole.
    lstTracks->header()->setSectionResizeMode(4, QHeaderView::Stretch);
    lstChapters->header()->setSectionResizeMode(3, QHeaderView::Stretch);

    okButton = new QPushButton(tr("OK"), client);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setDefault(true);
    okButton->setFixedWidth(88);

    auto* file = new QWidget(client);
    QGridLayout* fileRows = RowsOf(file);
    AddRow(fileRows, 0, fileNameLabel, fileNameText);
    AddRow(fileRows, 1, lengthLabel, lengthText);
    // A long name is cut at the window's edge rather than widening it.
    fileNameText->setMinimumWidth(1);
    fileNameText->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    fileRows->setAlignment(fileNameText, Qt::Alignment());
    QGridLayout* videoRows = RowsOf(videoGroup);
    AddRow(videoRows, 0, resolutionLabel, resolutionText);
    AddRow(videoRows, 1, videoBitRateLabel, videoBitRateText);
    AddRow(videoRows, 2, frameRateLabel, frameRateText);
    QGridLayout* audioRows = RowsOf(audioGroup);
    AddRow(audioRows, 0, sampleRateLabel, sampleRateText);
    AddRow(audioRows, 1, channelsLabel, channelsText);
    AddRow(audioRows, 2, audioBitRateLabel, audioBitRateText);
    for (QGridLayout* g : {videoRows, audioRows})
        g->setContentsMargins(12, 18, 12, 10);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okButton);

    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(10, 6, 10, 10);
    layout->setSpacing(8);
    layout->addWidget(file);
    layout->addWidget(videoGroup);
    layout->addWidget(audioGroup);
    auto* figures = new QHBoxLayout;
    figures->setSpacing(8);
    layout->removeWidget(videoGroup);
    layout->removeWidget(audioGroup);
    figures->addWidget(videoGroup, 1);
    figures->addWidget(audioGroup, 1);
    layout->addLayout(figures);
    layout->addWidget(grpTracks, 3);
    layout->addWidget(grpChapters, 2);
    layout->addLayout(buttons);

    connect(okButton, &QPushButton::clicked, this, &FileInfoWindow::closeInformation);
    skinFrame->SetClientSize(kClientWidth, kClientHeight);
    // Narrower, the longest value ("is not preseted") would be cut, or a
    // caption in a longer language.
    client->ensurePolished();
    client->setMinimumWidth(std::max(kMinClientWidth, client->minimumSizeHint().width()));
    SetUpKeyboardAndNames();
}

void FileInfoWindow::ShowFile(const QString& fileName, const QString& length)
{
    fileNameText->setText(fileName);
    fileNameText->setToolTip(fileName);
    lengthText->setText(length);
}

void FileInfoWindow::ShowStreams(const MediaDecoder& decoder)
{
    // A kind of stream the file lacks shows a dash, never the last file's values.
    for (QLabel* value : {resolutionText, videoBitRateText, frameRateText, sampleRateText, channelsText, audioBitRateText})
        value->setText(QStringLiteral("-"));
    const int count = decoder.StreamCount();
    for (int i = 0; i < count; ++i) {
        if (decoder.IsVideoStream(i)) {
            const VideoStreamDetails v = decoder.VideoStreamInfo(i);
            frameRateText->setText(FrameRateText(v.FrameRate.num, v.FrameRate.den));
            videoBitRateText->setText(BitRateText(v.BitRate));
            resolutionText->setText(tr("%1x%2").arg(v.Width).arg(v.Height));
        } else if (decoder.IsAudioStream(i)) {
            const AudioStreamDetails a = decoder.AudioStreamInfo(i);
            channelsText->setText(tr("%n channel", nullptr, a.Channels));
            sampleRateText->setText(tr("%1 Hz").arg(ShownNumbers().toString(a.SampleRate)));
            audioBitRateText->setText(BitRateText(a.BitRate));
        }
    }

    lstTracks->clear();
    // Numbered within their kind from 1, as quorrel-convert --list-streams and --sound count them.
    int numbers[4] = {0, 0, 0, 0};
    for (const TrackDetails& t : decoder.Tracks()) {
        auto* row = new QTreeWidgetItem(lstTracks, {KindText(t), ShownNumbers().toString(++numbers[t.TrackKind]), t.CodecName,
                                                    t.Language, t.Title,
                                                    t.IsDefault ? tr("yes") : QString()});
        row->setToolTip(4, t.Title);
    }
    lstChapters->clear();
    const QList<ChapterDetails> chapters = decoder.Chapters();
    for (int i = 0; i < chapters.size(); ++i) {
        auto* row = new QTreeWidgetItem(lstChapters, {ShownNumbers().toString(i + 1), ChapterTimeText(chapters[i].Start),
                                                      ChapterTimeText(chapters[i].End), chapters[i].Title});
        row->setToolTip(3, chapters[i].Title);
    }
    if (chapters.isEmpty())
        (new QTreeWidgetItem(lstChapters, {tr("No chapters")}))->setFirstColumnSpanned(true);
}

void FileInfoWindow::onShown()
{
    if (isMaximized())
        return;
    skinFrame->SetClientHeight(kClientHeight);
    skinFrame->CentreOn(nullptr);
}

void FileInfoWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    onShown();
}

void FileInfoWindow::closeInformation() { accept(); }

void FileInfoWindow::SetUpKeyboardAndNames()
{
    // The lists are Tab stops, so their rows can be read and scrolled by keys.
    for (QTreeWidget* list : {lstTracks, lstChapters})
        list->setFocusPolicy(Qt::StrongFocus);
    ChainTabOrder({lstTracks, lstChapters, okButton});
    NameForReaders(lstTracks, tr("Tracks"));
    NameForReaders(lstChapters, tr("Chapters"));
}
