#include "editing/FileInfoWindow.h"
#include "ui/KeysAndNames.h"

#include "platform/Common.h"
#include "ui/Skin.h"
#include "engine/MediaDecoder.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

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
    case TrackDetails::Video: return QStringLiteral("Video");
    case TrackDetails::Sound: return QStringLiteral("Sound");
    case TrackDetails::Subtitles: return t.Bitmap ? QStringLiteral("Subtitles (pictures)") : QStringLiteral("Subtitles");
    case TrackDetails::Other: break;
    }
    return QStringLiteral("Other");
}

} // namespace

QString ChapterTimeText(std::int64_t microseconds)
{
    return FormatDuration(microseconds) +
           QStringLiteral(".%1").arg(qMax<std::int64_t>(0, microseconds) / 1000 % 1000, 3, 10, QLatin1Char('0'));
}

QString FrameRateText(int numerator, int denominator)
{
    if (denominator == 0)
        throw QmError(QStringLiteral("Division by zero"));
    return QString::number(static_cast<qint64>(RoundHalfEven(double(numerator) / double(denominator)))) +
           QStringLiteral(" fps");
}

QString BitRateText(std::int64_t bitsPerSecond)
{
    if (bitsPerSecond <= 0)
        return QStringLiteral("is not preseted");
    return QString::number(bitsPerSecond / 1000) + QStringLiteral(" Kb");
}

FileInfoWindow::FileInfoWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FileInfoWindow"));
    setWindowTitle(QStringLiteral("File Information"));
    setModal(true);
    spDynamicSkinForm1 = new SkinFrame(this, SkinFrame::Buttons(), Skin::Dialogs);
    QWidget* client = spDynamicSkinForm1->Client();
    client->setStyleSheet(QStringLiteral(
        "QGroupBox { border: 1px solid #d5dbe4; border-radius: 4px; margin-top: 10px; background: #ffffff; }"
        "QGroupBox::title { subcontrol-origin: margin; left: 10px; padding: 0 4px; color: #2f6fed;"
        " font-weight: bold; }"));

    Label4 = MakeLabel("Label4", QStringLiteral("File name:"), client);
    spSkinLabel2 = new ElidedLabel(client);
    spSkinLabel2->setObjectName(QStringLiteral("spSkinLabel2"));
    Label1 = MakeLabel("Label1", QStringLiteral("Media Length:"), client);
    spSkinLabel3 = MakeLabel("spSkinLabel3", QString(), client);

    spSkinGroupBox1 = new QGroupBox(QStringLiteral("Video"), client);
    spSkinGroupBox1->setObjectName(QStringLiteral("spSkinGroupBox1"));
    Label3 = MakeLabel("Label3", QStringLiteral("Resolution:"), spSkinGroupBox1);
    spSkinLabel1 = MakeLabel("spSkinLabel1", QString(), spSkinGroupBox1);
    Label6 = MakeLabel("Label6", QStringLiteral("Bit Rate:"), spSkinGroupBox1);
    spSkinLabel4 = MakeLabel("spSkinLabel4", QString(), spSkinGroupBox1);
    Label5 = MakeLabel("Label5", QStringLiteral("Frame Rate:"), spSkinGroupBox1);
    spSkinLabel5 = MakeLabel("spSkinLabel5", QString(), spSkinGroupBox1);

    spSkinGroupBox2 = new QGroupBox(QStringLiteral("Audio"), client);
    spSkinGroupBox2->setObjectName(QStringLiteral("spSkinGroupBox2"));
    Label2 = MakeLabel("Label2", QStringLiteral("Sample Rate:"), spSkinGroupBox2);
    spSkinLabel6 = MakeLabel("spSkinLabel6", QString(), spSkinGroupBox2);
    Label8 = MakeLabel("Label8", QStringLiteral("Channels:"), spSkinGroupBox2);
    spSkinLabel7 = MakeLabel("spSkinLabel7", QString(), spSkinGroupBox2);
    Label7 = MakeLabel("Label7", QStringLiteral("Bit Rate:"), spSkinGroupBox2);
    spSkinLabel8 = MakeLabel("spSkinLabel8", QString(), spSkinGroupBox2);

    grpTracks = ListGroup("grpTracks", QStringLiteral("Tracks"), "lstTracks", &lstTracks,
                          {QStringLiteral("Kind"), QStringLiteral("#"), QStringLiteral("Codec"),
                           QStringLiteral("Language"), QStringLiteral("Title"), QStringLiteral("Default")},
                          client);
    grpChapters = ListGroup("grpChapters", QStringLiteral("Chapters"), "lstChapters", &lstChapters,
                            {QStringLiteral("#"), QStringLiteral("Start"), QStringLiteral("End"),
                             QStringLiteral("Title")},
                            client);
    // The title takes what width is left; a long one is elided, its tooltip whole.
    lstTracks->header()->setSectionResizeMode(4, QHeaderView::Stretch);
    lstChapters->header()->setSectionResizeMode(3, QHeaderView::Stretch);

    spSkinButton1 = new QPushButton(QStringLiteral("OK"), client);
    spSkinButton1->setObjectName(QStringLiteral("spSkinButton1"));
    spSkinButton1->setDefault(true);
    spSkinButton1->setFixedWidth(88);

    auto* file = new QWidget(client);
    QGridLayout* fileRows = RowsOf(file);
    AddRow(fileRows, 0, Label4, spSkinLabel2);
    AddRow(fileRows, 1, Label1, spSkinLabel3);
    // A long name is cut at the window's edge rather than widening it.
    spSkinLabel2->setMinimumWidth(1);
    spSkinLabel2->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    fileRows->setAlignment(spSkinLabel2, Qt::Alignment());
    QGridLayout* videoRows = RowsOf(spSkinGroupBox1);
    AddRow(videoRows, 0, Label3, spSkinLabel1);
    AddRow(videoRows, 1, Label6, spSkinLabel4);
    AddRow(videoRows, 2, Label5, spSkinLabel5);
    QGridLayout* audioRows = RowsOf(spSkinGroupBox2);
    AddRow(audioRows, 0, Label2, spSkinLabel6);
    AddRow(audioRows, 1, Label8, spSkinLabel7);
    AddRow(audioRows, 2, Label7, spSkinLabel8);
    for (QGridLayout* g : {videoRows, audioRows})
        g->setContentsMargins(12, 18, 12, 10);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(spSkinButton1);

    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(10, 6, 10, 10);
    layout->setSpacing(8);
    layout->addWidget(file);
    layout->addWidget(spSkinGroupBox1);
    layout->addWidget(spSkinGroupBox2);
    auto* figures = new QHBoxLayout;
    figures->setSpacing(8);
    layout->removeWidget(spSkinGroupBox1);
    layout->removeWidget(spSkinGroupBox2);
    figures->addWidget(spSkinGroupBox1, 1);
    figures->addWidget(spSkinGroupBox2, 1);
    layout->addLayout(figures);
    layout->addWidget(grpTracks, 3);
    layout->addWidget(grpChapters, 2);
    layout->addLayout(buttons);

    connect(spSkinButton1, &QPushButton::clicked, this, &FileInfoWindow::closeInformation);
    spDynamicSkinForm1->SetClientSize(kClientWidth, kClientHeight);
    // Narrower, the longest value ("is not preseted") would be cut.
    client->setMinimumWidth(kMinClientWidth);
    SetUpKeyboardAndNames();
}

void FileInfoWindow::ShowStreams(const MediaDecoder& decoder)
{
    // A kind of stream the file lacks shows a dash, never the last file's values.
    for (QLabel* value : {spSkinLabel1, spSkinLabel4, spSkinLabel5, spSkinLabel6, spSkinLabel7, spSkinLabel8})
        value->setText(QStringLiteral("-"));
    const int count = decoder.StreamCount();
    for (int i = 0; i < count; ++i) {
        if (decoder.IsVideoStream(i)) {
            const VideoStreamDetails v = decoder.VideoStreamInfo(i);
            spSkinLabel5->setText(FrameRateText(v.FrameRate.num, v.FrameRate.den));
            spSkinLabel4->setText(BitRateText(v.BitRate));
            spSkinLabel1->setText(QStringLiteral("%1x%2").arg(v.Width).arg(v.Height));
        } else if (decoder.IsAudioStream(i)) {
            const AudioStreamDetails a = decoder.AudioStreamInfo(i);
            spSkinLabel7->setText(QString::number(a.Channels) + QStringLiteral(" channel"));
            spSkinLabel6->setText(QString::number(a.SampleRate) + QStringLiteral(" Hz"));
            spSkinLabel8->setText(BitRateText(a.BitRate));
        }
    }

    lstTracks->clear();
    // Numbered within their kind from 1, as quorrel-convert --list-streams and --sound count them.
    int numbers[4] = {0, 0, 0, 0};
    for (const TrackDetails& t : decoder.Tracks()) {
        auto* row = new QTreeWidgetItem(lstTracks, {KindText(t), QString::number(++numbers[t.TrackKind]), t.CodecName,
                                                    t.Language, t.Title,
                                                    t.IsDefault ? QStringLiteral("yes") : QString()});
        row->setToolTip(4, t.Title);
    }
    lstChapters->clear();
    const QList<ChapterDetails> chapters = decoder.Chapters();
    for (int i = 0; i < chapters.size(); ++i) {
        auto* row = new QTreeWidgetItem(lstChapters, {QString::number(i + 1), ChapterTimeText(chapters[i].Start),
                                                      ChapterTimeText(chapters[i].End), chapters[i].Title});
        row->setToolTip(3, chapters[i].Title);
    }
    if (chapters.isEmpty())
        (new QTreeWidgetItem(lstChapters, {QStringLiteral("No chapters")}))->setFirstColumnSpanned(true);
}

void FileInfoWindow::onShown()
{
    if (isMaximized())
        return;
    spDynamicSkinForm1->SetClientHeight(kClientHeight);
    spDynamicSkinForm1->CentreOn(nullptr);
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
    ChainTabOrder({lstTracks, lstChapters, spSkinButton1});
    NameForReaders(lstTracks, QStringLiteral("Tracks"));
    NameForReaders(lstChapters, QStringLiteral("Chapters"));
}
