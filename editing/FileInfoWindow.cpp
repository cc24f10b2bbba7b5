/*
 * Builds a modal dialog that shows a media file's name, length, stream figures, tracks and
 * chapters, and formats the texts that go into it. The constructor creates the widgets once and
 * lays them out; after that ShowFile and ShowStreams only replace texts and list rows, so one
 * window can serve file after file. ShowStreams reads the decoder and passes raw numbers through
 * the free functions FrameRateText, BitRateText and ChapterTimeText. Showing the window runs
 * onShown, which restores its height and centres it. Widgets belong to their Qt parents, so
 * nothing is deleted by hand.
 */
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
    // A default-constructed QLocale is the application's default at that moment; building it on
    // each call picks up a later change.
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
    // Elides at paint time from the current width, so a resize needs no extra work and text() is
    // never shortened.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setPen(palette().color(QPalette::WindowText));
        // Alignment and text flags are different Qt types; drawText takes them joined as one int.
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

// Installs the grid on parent, which must not have a layout yet. The 96-pixel minimum lines up
// short captions, and column 1 takes the remaining width.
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

// A flat list whose columns fit their contents. Stretching of the last section is off so that the
// constructor can give the spare width to the Title column instead. The NoFocus set here is
// replaced in SetUpKeyboardAndNames.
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

// Returns the group and hands the list out through the list parameter; the list is a child of the
// group and dies with it. The top margin of 18 keeps the list clear of the group's title.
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

// Other, and a value outside the enum, fall through to the last return. The texts use the window's
// translation context because a free function has none of its own.
QString KindText(const TrackDetails& t)
{
    switch (t.trackKind) {
    case TrackDetails::Video: return FileInfoWindow::tr("Video");
    case TrackDetails::Sound: return FileInfoWindow::tr("Sound");
    case TrackDetails::Subtitles:
        return t.bitmap ? FileInfoWindow::tr("Subtitles (pictures)") : FileInfoWindow::tr("Subtitles");
    case TrackDetails::Other: break;
    }
    return FileInfoWindow::tr("Other");
}

} // namespace

// FormatDuration gives the whole seconds and the milliseconds are appended, cut rather than
// rounded: 62'500'000 / 1000 % 1000 is 500, and 1'999'999 gives 999. The fraction of a negative
// time counts as 0.
QString ChapterTimeText(std::int64_t microseconds)
{
    // The fraction follows the locale's decimal separator, as the grid's sizes do.
    return FormatDuration(microseconds) + ShownNumbers().decimalPoint() +
           QStringLiteral("%1").arg(qMax<std::int64_t>(0, microseconds) / 1000 % 1000, 3, 10, QLatin1Char('0'));
}

// Shows a whole number of frames: 30000 / 1001 is about 29.97 and reads "30 fps".
QString FrameRateText(int numerator, int denominator)
{
    // Checked first because a floating-point division by zero would give infinity or NaN, which
    // has no valid conversion to an integer.
    if (denominator == 0)
        throw QmError(FileInfoWindow::tr("Division by zero"));
    return FileInfoWindow::tr("%1 fps").arg(
        ShownNumbers().toString(static_cast<qint64>(RoundHalfEven(double(numerator) / double(denominator)))));
}

// Counts 1000 bits to the Kb and drops the rest, so 2'500'999 gives 2500 and a rate from 1 to 999
// gives 0. Zero and negative rates count as unknown.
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
    m_skinFrame = new SkinFrame(this, SkinFrame::Buttons(), Skin::Dialogs);
    QWidget* client = m_skinFrame->Client();
    // Set on the client, so it reaches the group boxes below it. The 10-pixel top margin is the
    // strip in which the title is drawn.
    client->setStyleSheet(QStringLiteral(
        "QGroupBox { border: 1px solid #d5dbe4; border-radius: 4px; margin-top: 10px; background: #ffffff; }"
        "QGroupBox::title { subcontrol-origin: margin; left: 10px; padding: 0 4px; color: #2f6fed;"
        " font-weight: bold; }"));

    m_fileNameLabel = MakeLabel("fileNameLabel", tr("File name:"), client);
    m_fileNameText = new ElidedLabel(client);
    m_fileNameText->setObjectName(QStringLiteral("fileNameText"));
    m_lengthLabel = MakeLabel("lengthLabel", tr("Media Length:"), client);
    m_lengthText = MakeLabel("lengthText", QString(), client);

    m_videoGroup = new QGroupBox(tr("Video"), client);
    m_videoGroup->setObjectName(QStringLiteral("videoGroup"));
    m_resolutionLabel = MakeLabel("resolutionLabel", tr("Resolution:"), m_videoGroup);
    m_resolutionText = MakeLabel("resolutionText", QString(), m_videoGroup);
    m_videoBitRateLabel = MakeLabel("videoBitRateLabel", tr("Bit Rate:"), m_videoGroup);
    m_videoBitRateText = MakeLabel("videoBitRateText", QString(), m_videoGroup);
    m_frameRateLabel = MakeLabel("frameRateLabel", tr("Frame Rate:"), m_videoGroup);
    m_frameRateText = MakeLabel("frameRateText", QString(), m_videoGroup);

    m_audioGroup = new QGroupBox(tr("Audio"), client);
    m_audioGroup->setObjectName(QStringLiteral("audioGroup"));
    m_sampleRateLabel = MakeLabel("sampleRateLabel", tr("Sample Rate:"), m_audioGroup);
    m_sampleRateText = MakeLabel("sampleRateText", QString(), m_audioGroup);
    m_channelsLabel = MakeLabel("channelsLabel", tr("Channels:"), m_audioGroup);
    m_channelsText = MakeLabel("channelsText", QString(), m_audioGroup);
    m_audioBitRateLabel = MakeLabel("audioBitRateLabel", tr("Bit Rate:"), m_audioGroup);
    m_audioBitRateText = MakeLabel("audioBitRateText", QString(), m_audioGroup);

    // Columns are matched by position: ShowStreams fills rows in this order, and the stretch and
    // tooltip calls name Title by number, 4 here and 3 for chapters. A new or moved column means
    // changing those places too.
    m_tracksGroup = ListGroup("grpTracks", tr("Tracks"), "lstTracks", &m_tracksList,
                          {tr("Kind"), tr("#"), tr("Codec"), tr("Language"), tr("Title"), tr("Default")}, client);
    m_chaptersGroup = ListGroup("grpChapters", tr("Chapters"), "lstChapters", &m_chaptersList,
                            {tr("#"), tr("Start"), tr("End"), tr("Title")}, client);
    // The title takes what width is left; a long one is elided, its tooltip whole.
    m_tracksList->header()->setSectionResizeMode(4, QHeaderView::Stretch);
    m_chaptersList->header()->setSectionResizeMode(3, QHeaderView::Stretch);

    m_okButton = new QPushButton(tr("OK"), client);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    m_okButton->setDefault(true);
    m_okButton->setFixedWidth(88);

    auto* file = new QWidget(client);
    QGridLayout* fileRows = RowsOf(file);
    AddRow(fileRows, 0, m_fileNameLabel, m_fileNameText);
    AddRow(fileRows, 1, m_lengthLabel, m_lengthText);
    // A long name is cut at the window's edge rather than widening it.
    m_fileNameText->setMinimumWidth(1);
    m_fileNameText->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Clears the alignment AddRow set. An aligned widget gets no more than its size hint, while
    // this label has to fill its cell to know how much text it can show.
    fileRows->setAlignment(m_fileNameText, Qt::Alignment());
    QGridLayout* videoRows = RowsOf(m_videoGroup);
    AddRow(videoRows, 0, m_resolutionLabel, m_resolutionText);
    AddRow(videoRows, 1, m_videoBitRateLabel, m_videoBitRateText);
    AddRow(videoRows, 2, m_frameRateLabel, m_frameRateText);
    QGridLayout* audioRows = RowsOf(m_audioGroup);
    AddRow(audioRows, 0, m_sampleRateLabel, m_sampleRateText);
    AddRow(audioRows, 1, m_channelsLabel, m_channelsText);
    AddRow(audioRows, 2, m_audioBitRateLabel, m_audioBitRateText);
    // Replaces the margins from RowsOf: a group box needs 18 pixels at the top for its title.
    for (QGridLayout* g : {videoRows, audioRows})
        g->setContentsMargins(12, 18, 12, 10);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_okButton);

    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(10, 6, 10, 10);
    layout->setSpacing(8);
    layout->addWidget(file);
    layout->addWidget(m_videoGroup);
    layout->addWidget(m_audioGroup);
    auto* figures = new QHBoxLayout;
    figures->setSpacing(8);
    // A widget sits in one layout at a time, so both groups leave the column before they go side
    // by side with equal shares of the width.
    layout->removeWidget(m_videoGroup);
    layout->removeWidget(m_audioGroup);
    figures->addWidget(m_videoGroup, 1);
    figures->addWidget(m_audioGroup, 1);
    layout->addLayout(figures);
    // Only the two lists stretch vertically, in the ratio 3 to 2; the rows above and the button
    // keep their own height.
    layout->addWidget(m_tracksGroup, 3);
    layout->addWidget(m_chaptersGroup, 2);
    layout->addLayout(buttons);

    connect(m_okButton, &QPushButton::clicked, this, &FileInfoWindow::closeInformation);
    m_skinFrame->SetClientSize(kClientWidth, kClientHeight);
    // Narrower, the longest value ("is not preseted") would be cut, or a
    // caption in a longer language.
    client->ensurePolished();
    // Read after ensurePolished, so that the style's fonts and padding count in the hint.
    // kMinClientWidth is the floor when the hint is smaller.
    client->setMinimumWidth(std::max(kMinClientWidth, client->minimumSizeHint().width()));
    SetUpKeyboardAndNames();
}

// Independent of ShowStreams: neither touches the other's labels, so they can be called in either
// order.
void FileInfoWindow::ShowFile(const QString& fileName, const QString& length)
{
    m_fileNameText->setText(fileName);
    m_fileNameText->setToolTip(fileName);
    m_lengthText->setText(length);
}

// Resets the figures, then reads the streams, then rebuilds both lists. When a file has several
// streams of one kind, each overwrites the one before, so the last one's figures remain.
void FileInfoWindow::ShowStreams(const MediaDecoder& decoder)
{
    // A kind of stream the file lacks shows a dash, never the last file's values.
    for (QLabel* value : {m_resolutionText, m_videoBitRateText, m_frameRateText, m_sampleRateText, m_channelsText, m_audioBitRateText})
        value->setText(QStringLiteral("-"));
    const int count = decoder.StreamCount();
    for (int i = 0; i < count; ++i) {
        if (decoder.IsVideoStream(i)) {
            const VideoStreamDetails v = decoder.VideoStreamInfo(i);
            m_frameRateText->setText(FrameRateText(v.frameRate.num, v.frameRate.den));
            m_videoBitRateText->setText(BitRateText(v.bitRate));
            m_resolutionText->setText(tr("%1x%2").arg(v.width).arg(v.height));
        } else if (decoder.IsAudioStream(i)) {
            const AudioStreamDetails a = decoder.AudioStreamInfo(i);
            // %n lets the translation choose the plural form from the count.
            m_channelsText->setText(tr("%n channel", nullptr, a.channels));
            m_sampleRateText->setText(tr("%1 Hz").arg(ShownNumbers().toString(a.sampleRate)));
            m_audioBitRateText->setText(BitRateText(a.bitRate));
        }
    }

    m_tracksList->clear();
    // Numbered within their kind from 1, as quorrel-convert --list-streams and --sound count them.
    int numbers[4] = {0, 0, 0, 0};
    for (const TrackDetails& t : decoder.Tracks()) {
        // The kind is the index into numbers, so a new kind needs another slot there. A video and
        // two sound tracks are numbered 1, 1 and 2. Passing the list as parent both adds the row
        // and hands over its ownership.
        auto* row = new QTreeWidgetItem(m_tracksList, {KindText(t), ShownNumbers().toString(++numbers[t.trackKind]), t.codecName,
                                                    t.language, t.title,
                                                    t.isDefault ? tr("yes") : QString()});
        row->setToolTip(4, t.title);
    }
    m_chaptersList->clear();
    const QList<ChapterDetails> chapters = decoder.Chapters();
    for (int i = 0; i < chapters.size(); ++i) {
        auto* row = new QTreeWidgetItem(m_chaptersList, {ShownNumbers().toString(i + 1), ChapterTimeText(chapters[i].start),
                                                      ChapterTimeText(chapters[i].end), chapters[i].title});
        row->setToolTip(3, chapters[i].title);
    }
    // The row is put into the list before it is spanned, because the span is kept by the view and
    // not by the item.
    if (chapters.isEmpty())
        (new QTreeWidgetItem(m_chaptersList, {tr("No chapters")}))->setFirstColumnSpanned(true);
}

// Brings the height back to kClientHeight at each showing but leaves the width alone. A maximized
// window keeps its size and place.
void FileInfoWindow::onShown()
{
    if (isMaximized())
        return;
    m_skinFrame->SetClientHeight(kClientHeight);
    m_skinFrame->CentreOn(nullptr);
}

void FileInfoWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    onShown();
}

// Accepting hides the dialog without deleting it, so it can be filled and shown again.
void FileInfoWindow::closeInformation() { accept(); }

void FileInfoWindow::SetUpKeyboardAndNames()
{
    // The lists are Tab stops, so their rows can be read and scrolled by keys.
    for (QTreeWidget* list : {m_tracksList, m_chaptersList})
        list->setFocusPolicy(Qt::StrongFocus);
    // Runs after the focus policy is raised, as a list with NoFocus would be skipped by Tab.
    ChainTabOrder({m_tracksList, m_chaptersList, m_okButton});
    NameForReaders(m_tracksList, tr("Tracks"));
    NameForReaders(m_chaptersList, tr("Chapters"));
}
