/*
 * Runs the trim dialog: a preview player, a position bar and two draggable marks with which the
 * start and end of one job are chosen. Times are in microseconds. The buttons and typed times take
 * the present range with CurrentRange, let a trim function change it and write it back with
 * ApplyRange; a dragged mark instead seeks the player, whose position notifications then set the
 * time. Showing the window loads the job at m_jobIndex and opens its source, so that index has to
 * be set beforehand. The job itself changes only in acceptTrim, and closing by any route through
 * done stops the player.
 */
#include "editing/TrimEditor.h"
#include "ui/KeysAndNames.h"
#include "jobs/JobListHost.h"

#include "platform/Common.h"
#include "ui/EngineLoading.h"
#include "model/Workspace.h"
#include "ui/Skin.h"
#include "ui/Glyphs.h"
#include "engine/MediaPlayer.h"
#include "platform/Dialogs.h"
#include "platform/Mouse.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QValidator>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTableWidget>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>


namespace {

const QColor kInk(0x33, 0x3a, 0x45);

// The 12 x 12 mark pictures: a triangle pointing up at the bar.
QPixmap MarkPicture(bool left)
{
    // Blue fill stands for the start mark and orange for the end mark.
    QPixmap pm(trim::kMarkSize, trim::kMarkSize);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x1f, 0x5f, 0x8f), 1));
    p.setBrush(left ? QColor(0x3c, 0x8a, 0xbf) : QColor(0xe0, 0x7a, 0x2f));
    // Drawn for a 12-pixel square, so these points must change with kMarkSize. The half-pixel
    // insets keep the outline inside the picture, and the tip at x = 6 is the spot that stands for
    // the time.
    const QPointF tri[] = {{6, 0.5}, {11.5, 11.5}, {0.5, 11.5}};
    p.drawPolygon(tri, 3);
    return pm;
}

// A latching button is checkable and toggles itself on a click, so the handlers set the checked
// state of the play and pause buttons explicitly afterwards.
QPushButton* ToolButton(QWidget* parent, const char* name, Glyph glyph, const QString& tip, bool latching)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setProperty("playerButton", true);
    b->setIcon(GlyphIcon(glyph, kInk, 14));
    b->setIconSize(QSize(14, 14));
    b->setFixedSize(30, 26);
    // The dialog skin gives text buttons a minimum width; these hold a symbol only.
    b->setStyleSheet(QStringLiteral("min-width: 0px; padding: 0px;"));
    b->setToolTip(tip);
    b->setCheckable(latching);
    return b;
}

// The picture area: the design size by default, smaller or larger with the window.
class PreviewArea : public QWidget {
public:
    using QWidget::QWidget;
    QSize sizeHint() const override { return {461, 271}; }
    QSize minimumSizeHint() const override { return {240, 135}; }
};

// A typed time "hh:mm:ss": hours 0 to 99 (the mask holds two digits), minutes
// and seconds 0 to 59, so a tens digit of 6 or more is refused as it is typed.
class TypedTimeValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Looks only at the tens digits of minutes and seconds, at positions 3 and 6: "00:75:00" is
    // refused and "12:59:59" passes. Blanks of the input mask are not digits and pass too; whether
    // the whole text is a time is settled by ParseTypedTime.
    State validate(QString& input, int&) const override
    {
        for (const int tens : {3, 6})
            if (tens < input.size() && input.at(tens).isDigit() && input.at(tens) > QLatin1Char('5'))
                return Invalid;
        return Acceptable;
    }
};

QPushButton* TextButton(QWidget* parent, const char* name, const QString& text, const QString& tip = QString())
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(tip);
    return b;
}

} // namespace

// Builds widgets, player and connections, but reads no job; that waits for onShown. The host may
// be null.
TrimEditor::TrimEditor(Workspace& model, JobListHost* host, QWidget* parent)
    : QDialog(parent), m_host(host), m_model(model)
{
    setObjectName(QStringLiteral("TrimEditor"));
    setWindowTitle(tr("Trim"));
    setModal(true);
    m_skinFrame = new SkinFrame(this, SkinFrame::MaximizeButton | SkinFrame::CloseButton, Skin::Dialogs);
    QWidget* client = m_skinFrame->Client();
    auto* body = new QVBoxLayout(client);
    body->setContentsMargins(12, 10, 12, 12);
    body->setSpacing(6);

    m_panPreview = new PreviewArea(client);
    m_panPreview->setObjectName(QStringLiteral("panPreview"));
    m_panPreview->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Has the plain widget paint its style sheet's background, so the area is black while no
    // picture covers it.
    m_panPreview->setAttribute(Qt::WA_StyledBackground, true);
    m_panPreview->setStyleSheet(QStringLiteral("background: black;"));
    body->addWidget(m_panPreview, 1);

    // The bar and its marks share one coordinate system: a mark's left edge 10
    // stands for time 0 and W + 10 for the end, the bar's handle centre moving
    // over the same span. W follows the window's width (BarWidth).
    m_barArea = new QWidget(client);
    m_barArea->setObjectName(QStringLiteral("BarArea"));
    // The 22 is the offset of 10 plus a mark's width of 12: with W = 400 the end mark's left edge
    // is at 410 and its right edge at 422.
    m_barArea->setMinimumWidth(kMinBarWidth + 22);
    // The bar's 22 pixels, the marks below it, and 2 to spare.
    m_barArea->setFixedHeight(22 + trim::kMarkSize + 2);
    m_barArea->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_barArea->installEventFilter(this);
    m_positionBar = new QSlider(Qt::Horizontal, m_barArea);
    m_positionBar->setObjectName(QStringLiteral("positionBar"));
    m_positionBar->setRange(0, trim::kBarMax);
    // The groove has 6-pixel side margins, so it runs from 16 to W + 16. Those are also the mark
    // tips' places, as a tip lies 6 pixels right of the mark's left edge. kBarWidth serves until
    // the first resize calls LayoutBar.
    m_positionBar->setGeometry(10, 0, kBarWidth + 12, 22);
    m_positionBar->setStyleSheet(QStringLiteral(
        "QSlider::groove:horizontal { height: 4px; background: #d5dbe3; border-radius: 2px; margin: 0 6px; }"
        "QSlider::sub-page:horizontal { background: #7aa7cf; border-radius: 2px; margin-left: 6px; }"
        "QSlider::handle:horizontal { width: 12px; height: 12px; margin: -4px -6px; border-radius: 6px;"
        " background: white; border: 1px solid #3c8abf; }"));
    m_trimLeftImage = new QLabel(m_barArea);
    m_trimLeftImage->setObjectName(QStringLiteral("imgTrimLeft"));
    m_trimLeftImage->setPixmap(MarkPicture(true));
    m_trimLeftImage->setFixedSize(trim::kMarkSize, trim::kMarkSize);
    m_trimLeftImage->setCursor(Qt::SizeHorCursor);
    m_trimLeftImage->setToolTip(tr("Start mark"));
    m_trimRightImage = new QLabel(m_barArea);
    m_trimRightImage->setObjectName(QStringLiteral("imgTrimRight"));
    m_trimRightImage->setPixmap(MarkPicture(false));
    m_trimRightImage->setFixedSize(trim::kMarkSize, trim::kMarkSize);
    m_trimRightImage->setCursor(Qt::SizeHorCursor);
    m_trimRightImage->setToolTip(tr("End mark"));
    m_trimmedTimeLine = new QFrame(m_barArea);
    m_trimmedTimeLine->setObjectName(QStringLiteral("TrimmedTimeLine"));
    m_trimmedTimeLine->setStyleSheet(QStringLiteral("background: #3c8abf;")); // 12552764
    // Puts the line beneath its siblings, so that it covers neither a mark nor the mouse area of
    // one.
    m_trimmedTimeLine->lower();
    // A label has no dragging of its own; eventFilter turns the marks' mouse events into
    // pressMark, dragMark and releaseMark.
    for (QLabel* mark : {m_trimLeftImage, m_trimRightImage})
        mark->installEventFilter(this);
    body->addWidget(m_barArea);

    auto* controls = new QHBoxLayout;
    controls->setSpacing(4);
    m_playButton = ToolButton(client, "PlayButton", Glyph::Play, tr("Play full video"), true);
    m_pauseButton = ToolButton(client, "PauseButton", Glyph::Pause, tr("Pause"), true);
    m_stopButton = ToolButton(client, "StopButton", Glyph::Stop, tr("Stop"), false);
    m_setStartButton = TextButton(client, "setStartButton", tr("[ Start"), tr("Set start"));
    m_setEndButton = TextButton(client, "setEndButton", tr("End ]"), tr("Set end"));
    m_playTrimmedButton = ToolButton(client, "playTrimmedButton", Glyph::Trim, tr("Play trimmed video"), true);
    m_playTimeLabel = new QLabel(QStringLiteral("00:00:00 / 00:00:00"), client);
    m_playTimeLabel->setObjectName(QStringLiteral("lblPlayTime"));
    m_playTimeLabel->setAlignment(Qt::AlignCenter);
    m_playTimeLabel->setMinimumWidth(130);
    for (QWidget* w : std::initializer_list<QWidget*>{m_playButton, m_pauseButton, m_stopButton})
        controls->addWidget(w);
    controls->addSpacing(8);
    controls->addWidget(m_setStartButton);
    controls->addWidget(m_setEndButton);
    controls->addWidget(m_playTrimmedButton);
    controls->addStretch(1);
    controls->addWidget(m_playTimeLabel);
    body->addLayout(controls);

    auto* times = new QGridLayout;
    times->setHorizontalSpacing(6);
    auto timeEdit = [this, client](const char* name) {
        auto* e = new QLineEdit(client);
        e->setObjectName(QString::fromLatin1(name));
        e->setInputMask(QStringLiteral("99:99:99;_"));
        e->setValidator(new TypedTimeValidator(e));
        e->setText(QStringLiteral("00:00:00"));
        e->setAlignment(Qt::AlignCenter);
        e->setToolTip(tr("Hours 0 to 99, minutes and seconds 0 to 59; Enter takes the time"));
        // Room for the longest time with the skin's font and padding.
        e->ensurePolished();
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("000:00:00")) + 28);
        // Lets eventFilter catch Enter before the dialog sees it.
        e->installEventFilter(this);
        return e;
    };
    m_timeStart = timeEdit("TimeStart");
    m_timeEnd = timeEdit("TimeEnd");
    m_takeStartButton = TextButton(client, "takeStartButton", tr("OK"), tr("Take the start time"));
    m_takeEndButton = TextButton(client, "takeEndButton", tr("OK"), tr("Take the end time"));
    for (QPushButton* b : {m_takeStartButton, m_takeEndButton})
        b->setFixedWidth(40);
    times->addWidget(new QLabel(tr("Set start time:"), client), 0, 0);
    times->addWidget(m_timeStart, 0, 1);
    times->addWidget(m_takeStartButton, 0, 2);
    times->addWidget(new QLabel(tr("Set end time:"), client), 1, 0);
    times->addWidget(m_timeEnd, 1, 1);
    times->addWidget(m_takeEndButton, 1, 2);
    // Column 3 is empty and takes the spare width, which pushes Reset, OK and Cancel to the right
    // edge.
    times->setColumnStretch(3, 1);
    m_resetButton = TextButton(client, "resetButton", tr("Reset"));
    m_okButton = TextButton(client, "okButton", tr("OK"));
    m_cancelButton = TextButton(client, "cancelButton", tr("Cancel"));
    // Enter in a time field does not reach this button, because eventFilter consumes the key
    // there.
    m_okButton->setDefault(true);
    // At least the design's width, and the whole caption in any language.
    for (QPushButton* b : {m_resetButton, m_okButton, m_cancelButton}) {
        b->ensurePolished();
        b->setMinimumWidth(std::max(80, b->sizeHint().width()));
    }
    times->addWidget(m_resetButton, 1, 4);
    times->addWidget(m_okButton, 1, 5);
    times->addWidget(m_cancelButton, 1, 6);
    // Why a typed time was refused, under the fields; empty rows take no room.
    m_timeProblemLabel = new QLabel(client);
    m_timeProblemLabel->setObjectName(QStringLiteral("lblTimeProblem"));
    m_timeProblemLabel->setTextFormat(Qt::PlainText);
    m_timeProblemLabel->setWordWrap(true);
    m_timeProblemLabel->setStyleSheet(QStringLiteral("QLabel { color: #b03020; }"));
    m_timeProblemLabel->hide();
    times->addWidget(m_timeProblemLabel, 2, 0, 1, 7);
    body->addLayout(times);

    m_player = new MediaPlayer(this);
    // The drawing size is answered during the open: a direct connection.
    connect(m_player, &MediaPlayer::OnFileOpen, this, &TrimEditor::onPreviewOpened, Qt::DirectConnection);
    // These two keep the default connection type: a notification sent from another thread is
    // queued and handled in this object's thread, which is why WaitWhileSeeking has to process
    // events.
    connect(m_player, &MediaPlayer::OnPosition, this, &TrimEditor::onPreviewPosition);
    connect(m_player, &MediaPlayer::OnState, this, &TrimEditor::onPreviewState);

    connect(m_positionBar, &QSlider::sliderPressed, this, &TrimEditor::videotrackbar2StartDrag);
    connect(m_positionBar, &QSlider::sliderReleased, this, &TrimEditor::seekToTrackBar);
    // Covers keyboard and page steps. The signal comes before value() holds the new position, so
    // the seek is put off to the next pass of the event loop. SliderMove is left out because a
    // drag ends with sliderReleased.
    connect(m_positionBar, &QSlider::actionTriggered, this, [this](int action) {
        if (action != QAbstractSlider::SliderMove && action != QAbstractSlider::SliderNoAction)
            QTimer::singleShot(0, this, &TrimEditor::seekToTrackBar);
    });
    connect(m_playButton, &QPushButton::clicked, this, &TrimEditor::playPreview);
    connect(m_pauseButton, &QPushButton::clicked, this, &TrimEditor::pausePreview);
    connect(m_stopButton, &QPushButton::clicked, this, &TrimEditor::stopPreview);
    connect(m_setStartButton, &QPushButton::clicked, this, &TrimEditor::setStartHere);
    connect(m_setEndButton, &QPushButton::clicked, this, &TrimEditor::setEndHere);
    connect(m_playTrimmedButton, &QPushButton::clicked, this, &TrimEditor::playTrimmed);
    connect(m_takeStartButton, &QPushButton::clicked, this, &TrimEditor::applyTypedStart);
    connect(m_takeEndButton, &QPushButton::clicked, this, &TrimEditor::applyTypedEnd);
    connect(m_resetButton, &QPushButton::clicked, this, &TrimEditor::resetTrim);
    connect(m_okButton, &QPushButton::clicked, this, &TrimEditor::acceptTrim);
    connect(m_cancelButton, &QPushButton::clicked, this, &TrimEditor::cancelTrim);

    PlaceMarks(trim::ResetMarks(kBarWidth));
    PlaceTrimLine();
    // Measured once all widgets are in the layout, so the window opens at the size its contents
    // ask for.
    const QSize hint = client->sizeHint();
    m_skinFrame->SetClientSize(hint.width(), hint.height());
    SetUpKeyboardAndNames();
}

TrimEditor::~TrimEditor()
{
    // Stops playback while the editor's own members still exist; the player is a child object and
    // is deleted later, by the base class.
    if (m_player)
        m_player->Stop(true);
}

// ---------------------------------------------------------------- helpers

void TrimEditor::SetTrimStart(std::int64_t t)
{
    // Keeps the member and its edit in step. The edit shows no fraction of a second, so the exact
    // time has to be read from m_trimStart and not from the text.
    m_trimStart = t;
    m_timeStart->setText(FormatDuration(t));
}

void TrimEditor::SetTrimEnd(std::int64_t t)
{
    m_trimEnd = t;
    m_timeEnd->setText(FormatDuration(t));
}

// The W of the bar's coordinates: an area 483 pixels wide gives 461. The floor of 1 keeps the
// width positive for conversions made before the area has a real size.
int TrimEditor::BarWidth() const { return std::max(1, m_barArea->width() - 22); }

TrimEditor::State TrimEditor::state() const
{
    // Passed by position, so the order has to follow that of State.
    return {m_duration, m_trimStart, m_trimEnd, m_currentPosition, m_playTrimmed, m_startFollowsOnce};
}

void TrimEditor::LayoutBar()
{
    // The bar is placed before the marks, since MarksTop reads its geometry. With no known
    // duration a time has no place on the bar, and the marks go to their reset positions.
    m_positionBar->setGeometry(10, 0, BarWidth() + 12, 22);
    // The marks stand for times: they keep them at the new width.
    PlaceMarks(m_duration > 0 ? trim::MarksForRange(m_trimStart, m_trimEnd, m_duration, BarWidth())
                             : trim::ResetMarks(BarWidth()));
    PlaceTrimLine();
}

// QRect::bottom() is the last row inside the rectangle, so 1 more is the first row below: 0 + 22 -
// 1 + 1 = 22.
int TrimEditor::MarksTop() const { return m_positionBar->geometry().bottom() + 1; }

void TrimEditor::PlaceMarks(const trim::Marks& m)
{
    m_trimLeftImage->move(m.left, MarksTop());
    m_trimRightImage->move(m.right, MarksTop());
}

// The line is derived from where the marks stand, so it has to be called after a mark has moved.
void TrimEditor::PlaceTrimLine()
{
    m_trimmedTimeLine->setGeometry(trim::TrimmedTimeLine(m_trimLeftImage->geometry(), m_trimRightImage->geometry()));
}

void TrimEditor::WaitWhileSeeking()
{
    // Notifications keep arriving while we wait; a player that never finishes
    // its seek does not hold the window.
    QElapsedTimer t;
    t.start();
    while (m_player->Seeking() && t.elapsed() < m_seekWaitLimitMs) {
        // This can run any pending handler, including onPreviewPosition again while it is itself
        // waiting here; m_inPositionHandler guards against that. The short sleep keeps the loop
        // from using a whole processor core.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
}

// Gives true only when the libraries, the sound and window layer and the file itself are all
// ready. The two checks return without a report of their own here; a failed open is both reported
// and logged.
bool TrimEditor::OpenFile(const QString& fileName)
{
    if (!EnsureMediaLibrariesForTrim(m_model, *m_player))
        return false;
    if (!EnsurePlayerSDLForTrim(m_model, *m_player))
        return false;
    // Set before Open, because onPreviewOpened is called during it and takes the drawing size from
    // this widget.
    m_screenControl = m_panPreview;
    if (!m_player->Open(fileName, m_panPreview, false)) {
        const QString error = m_player->LastErrMsg();
        m_model.reportError(tr("Error open file: %1").arg(error), QStringLiteral("CLM_FFPlayer2Open"));
        m_model.logAction(error);
        return false;
    }
    return true;
}

void TrimEditor::StopAction()
{
    // Cleared before the player stops, so that a late position cannot send it back to the start
    // mark.
    m_playTrimmed = false;
    for (QPushButton* b : {m_playTrimmedButton, m_playButton, m_pauseButton})
        b->setChecked(false);
    m_player->Stop(true);
    // A stopped preview shows the end of the file, in the bar and in the label, whether it ran out
    // or was stopped by hand.
    m_positionBar->setValue(m_positionBar->maximum());
    m_panPreview->update();
    m_playTimeLabel->setText(FormatDuration(m_duration) + QStringLiteral(" / ") + FormatDuration(m_duration));
}

// ----------------------------------------------------------- show and close

void TrimEditor::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_skinFrame->CentreOn(parentWidget());
    // Arms done again, so that each showing gets its own clean-up.
    m_closing = false;
    onShown();
}

void TrimEditor::onShown()
{
    std::int64_t start = 0, end = 0;
    QString source;
    try {
        // The values are copied out at once, as opening the file below may run other handlers
        // while the job list is in use.
        const Job& job = m_model.jobs.at(m_jobIndex);
        start = job.timeStart;
        end = job.timeEnd;
        source = job.source;
    } catch (const QmError&) {
        return; // no job in the selected row: nothing to edit
    }
    SetTrimStart(start);
    SetTrimEnd(end);
    ShowTimeProblem(nullptr, QString());
    m_playTrimmed = false;
    // Forgets the previous file's length; onPreviewOpened sets the new one during OpenFile, and
    // after a failed open it stays 0.
    m_duration = 0;
    OpenFile(source);
    // Placed after OpenFile because turning times into bar positions needs the new duration.
    PlaceMarks(trim::MarksForRange(m_trimStart, m_trimEnd, m_duration, BarWidth()));
    PlaceTrimLine();
}

// Accepting and rejecting both end here. The flag lets onClosed run once per showing even if done
// is called again, and the player is stopped before the window hides.
void TrimEditor::done(int result)
{
    if (!m_closing) {
        m_closing = true;
        onClosed();
    }
    QDialog::done(result);
}

void TrimEditor::onClosed()
{
    m_playTrimmed = false;
    StopAction();
}

// ------------------------------------------------------- player notifications

void TrimEditor::onPreviewOpened(qint64 duration, int, int, int* screenWidth, int* screenHeight)
{
    // Answers the player's question for a drawing size through the two pointers, either of which
    // may be null. Without a preview widget the primary screen's size is used, and without a
    // screen an invalid size.
    QSize size = m_screenControl ? m_screenControl->size() : QSize();
    if (!m_screenControl) {
        if (const QScreen* s = QGuiApplication::primaryScreen())
            size = s->size();
    }
    if (screenWidth)
        *screenWidth = size.width();
    if (screenHeight)
        *screenHeight = size.height();
    // Stored during the open, so that code after OpenFile can use the new length straight away.
    m_duration = duration;
}

void TrimEditor::onPreviewPosition(qint64 p)
{
    // A position that arrives while an earlier one is still being handled is dropped; the seek at
    // the end of this method waits by processing events and could otherwise nest without limit.
    if (m_inPositionHandler)
        return;
    m_inPositionHandler = true;
    // The bar is left alone while the user drags it, and a duration of 0 offers no scale to place
    // p on.
    if (p >= 0 && m_duration > 0 && !m_trimSeekDragging)
        m_positionBar->setValue(trim::PositionToBarValue(p, m_duration));
    // Position 0 may move the bar, but it leaves the label, the current position and the followed
    // times as they are.
    if (p > 0) {
        m_playTimeLabel->setText(FormatDuration(p) + QStringLiteral(" / ") + FormatDuration(m_duration));
        m_currentPosition = p;
        // m_startFollows holds for the whole drag of a mark, so each position becomes the start.
        // m_startFollowsOnce, set on release, takes one more position and then ends both.
        if (m_startFollows || m_startFollowsOnce) {
            SetTrimStart(p);
            if (m_startFollowsOnce)
                m_startFollows = m_startFollowsOnce = false;
            PlaceTrimLine();
        }
        if (m_endFollows || m_endFollowsOnce) {
            SetTrimEnd(p);
            if (m_endFollowsOnce)
                m_endFollows = m_endFollowsOnce = false;
            PlaceTrimLine();
        }
    }
    // Trimmed playback loops: with marks at 10 s and 20 s, a position of 20.04 s seeks back to 10
    // s. It goes on until something clears m_playTrimmed.
    if (m_playTrimmed && p >= m_trimEnd) {
        m_player->Seek(m_trimStart, 0, false);
        WaitWhileSeeking();
    }
    m_inPositionHandler = false;
}

void TrimEditor::onPreviewState(PlaybackState state)
{
    // Remembered because playPreview and playTrimmed decide from it whether to resume, seek or
    // open the file.
    m_trimPlayerState = state;
    if (state == psEnd)
        StopAction();
}

// ------------------------------------------------------------------ controls

void TrimEditor::videotrackbar2StartDrag()
{
    // Moving the bar by hand ends trimmed playback, and from here on positions no longer move the
    // bar.
    m_playTrimmed = false;
    m_trimSeekDragging = true;
}

void TrimEditor::seekToTrackBar()
{
    // With the button still down the drag is not over, so there is no seek and the dragging flag
    // stays.
    if (IsPrimaryMouseButtonDown())
        return;
    m_player->Seek(trim::BarValueToTime(m_positionBar->value(), m_duration), 0, false);
    m_trimSeekDragging = false;
}

void TrimEditor::playPreview()
{
    m_playTrimmed = false;
    m_pauseButton->setChecked(false);
    m_playTrimmedButton->setChecked(false);
    m_playButton->setChecked(true);
    QString source;
    try {
        source = m_model.jobs.at(m_jobIndex).source;
    } catch (const QmError&) {
        return;
    }
    // Only a paused player resumes; in any other state, playing included, the file is opened
    // afresh.
    if (m_trimPlayerState == psPause)
        m_player->Resume();
    else
        OpenFile(source);
}

void TrimEditor::pausePreview()
{
    // A pause also ends trimmed mode, so Play afterwards runs on past the end mark, while the
    // trimmed button turns the mode on again.
    m_playTrimmed = false;
    m_playButton->setChecked(false);
    m_playTrimmedButton->setChecked(false);
    m_pauseButton->setChecked(true);
    m_player->TogglePause();
}

void TrimEditor::stopPreview() { StopAction(); }

// A time set through the setter shows in its edit, the marks move, the line follows.
void TrimEditor::ApplyRange(const trim::TrimRange& r, const trim::TrimChange& c)
{
    // A time not flagged as set is still stored, but its edit keeps the text it has.
    if (c.startSet)
        SetTrimStart(r.trimStart);
    else
        m_trimStart = r.trimStart;
    if (c.endSet)
        SetTrimEnd(r.trimEnd);
    else
        m_trimEnd = r.trimEnd;
    const int top = m_trimLeftImage->y();
    m_trimLeftImage->move(r.m.left, top);
    m_trimRightImage->move(r.m.right, top);
    PlaceTrimLine();
    // Has to come after PlaceTrimLine, which gives the line a new width from the marks.
    if (c.lineCollapsed)
        m_trimmedTimeLine->resize(0, m_trimmedTimeLine->height());
}

// The marks' pixel positions are kept nowhere but in the widgets, so they are read from there.
trim::TrimRange TrimEditor::CurrentRange() const
{
    trim::TrimRange r;
    r.trimStart = m_trimStart;
    r.trimEnd = m_trimEnd;
    r.m.left = m_trimLeftImage->x();
    r.m.right = m_trimRightImage->x();
    return r;
}

void TrimEditor::setStartHere()
{
    trim::TrimRange r = CurrentRange();
    // Hands over both the player's last reported position and the bar's value; r is changed in
    // place and c says what changed.
    const trim::TrimChange c = trim::ApplySetStart(r, m_currentPosition, m_positionBar->value(), BarWidth());
    ApplyRange(r, c);
}

void TrimEditor::setEndHere()
{
    trim::TrimRange r = CurrentRange();
    const trim::TrimChange c = trim::ApplySetEnd(r, m_currentPosition, m_positionBar->value(), BarWidth());
    ApplyRange(r, c);
}

void TrimEditor::playTrimmed()
{
    m_playTrimmed = true;
    m_playButton->setChecked(false);
    m_pauseButton->setChecked(false);
    m_playTrimmedButton->setChecked(true);
    QString source;
    try {
        source = m_model.jobs.at(m_jobIndex).source;
    } catch (const QmError&) {
        return;
    }
    switch (m_trimPlayerState) {
    case psPause:
        // Goes on from where it was paused, without a seek. If that is at or past the end mark,
        // the next position notification jumps to the start mark.
        m_player->Resume();
        break;
    case psStop:
    case psEnd:
        // A stopped player has to open the file again before it can seek; when that fails there is
        // no seek.
        if (OpenFile(source))
            m_player->Seek(m_trimStart, 0, false);
        break;
    case psPlay:
        m_player->Seek(m_trimStart, 0, false);
        break;
    default:
        break;
    }
}

// Restyles both edits every time, so at most one has the red border. An empty problem clears the
// borders and hides the label, whatever field is passed.
void TrimEditor::ShowTimeProblem(QLineEdit* field, const QString& problem)
{
    for (QLineEdit* e : {m_timeStart, m_timeEnd})
        e->setStyleSheet(e == field && !problem.isEmpty() ? QStringLiteral("QLineEdit { border: 1px solid #b03020; }")
                                                          : QString());
    m_timeProblemLabel->setText(problem);
    m_timeProblemLabel->setVisible(!problem.isEmpty());
}

// Reads a field and returns its time, or shows the reason and returns nothing, in which case the
// callers leave the range untouched.
std::optional<std::int64_t> TrimEditor::TypedTime(QLineEdit* field, bool isEnd)
{
    std::int64_t t = 0;
    try {
        t = trim::ParseTypedTime(field->text());
    } catch (const QmError& e) {
        ShowTimeProblem(field, isEnd ? tr("End time: %1. Type hh:mm:ss.").arg(e.text)
                                     : tr("Start time: %1. Type hh:mm:ss.").arg(e.text));
        return std::nullopt;
    }
    bool estimated = false;
    // The opened player's length comes first; the job's probed length stands in when the preview
    // gave none. If the job is missing, the player's length is used as it is.
    std::int64_t length = m_duration;
    try {
        const Job& job = m_model.jobs.at(m_jobIndex);
        estimated = job.lengthEstimated;
        if (length <= 0)
            length = job.probedLength;
    } catch (const QmError&) {
    }
    // A length that is only a guess cannot tell a time past the end.
    if (!estimated && length > 0) {
        // Times are typed in whole seconds: the end's own second is the end.
        const std::int64_t lastSecond = (length + 999'999) / 1'000'000 * 1'000'000;
        // For a length of 62.5 s, lastSecond is 63 s: an end typed as 00:01:03 passes and is cut
        // to 62.5 s below, and 00:01:04 is refused. A start has to lie before 62.5 s, so 00:01:02
        // is the last one taken.
        const bool past = isEnd ? t > lastSecond : t >= length;
        if (past) {
            ShowTimeProblem(field,
                            (isEnd ? tr("End time: %1 is past the end of the file (%2). Type a time within it.")
                                   : tr("Start time: %1 is at or past the end of the file (%2). Type a time "
                                        "within it."))
                                .arg(FormatDuration(t), FormatDuration(length)));
            return std::nullopt;
        }
        t = std::min(t, length);
    }
    // Clears the message left by an earlier refusal.
    ShowTimeProblem(field, QString());
    return t;
}

void TrimEditor::applyTypedStart()
{
    const std::optional<std::int64_t> t = TypedTime(m_timeStart, false);
    if (!t)
        return;
    trim::TrimRange r = CurrentRange();
    // ApplyRange takes r by reference, so it sees what ApplyTypedStart wrote into it, whichever
    // argument is evaluated first. Taking it by value would break that; applyTypedEnd relies on
    // the same.
    ApplyRange(r, trim::ApplyTypedStart(r, *t, m_duration, BarWidth()));
}

void TrimEditor::applyTypedEnd()
{
    const std::optional<std::int64_t> t = TypedTime(m_timeEnd, true);
    if (!t)
        return;
    trim::TrimRange r = CurrentRange();
    ApplyRange(r, trim::ApplyTypedEnd(r, *t, m_duration, BarWidth()));
}

void TrimEditor::resetTrim()
{
    PlaceMarks(trim::ResetMarks(BarWidth()));
    PlaceTrimLine();
    // Setting the value in code emits neither sliderReleased nor actionTriggered, so the bar moves
    // without a seek.
    m_positionBar->setValue(0);
    SetTrimStart(0);
    // Together with a start of 0 this is the whole file as far as its length is known. The job is
    // not touched until OK.
    SetTrimEnd(m_duration);
}

void TrimEditor::acceptTrim()
{
    try {
        // Until this call the chosen range lives in the editor alone, which is why Cancel has
        // nothing to undo.
        m_model.jobs.setTrim(m_jobIndex, m_trimStart, m_trimEnd, m_model.catalog);
    } catch (const QmError&) {
        // The job is gone; nothing to store.
    }
    if (m_host)
        m_host->repaintJobGrid();
    accept();
}

void TrimEditor::cancelTrim() { reject(); }

// --------------------------------------------------------------- mark dragging

bool TrimEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_barArea && event->type() == QEvent::Resize) {
        LayoutBar();
        // The area still has to handle its own resize, so the event is passed on.
        return false;
    }
    // Enter in a time field takes that time; it does not close the window.
    if ((watched == m_timeStart || watched == m_timeEnd) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == m_timeStart)
                applyTypedStart();
            else
                applyTypedEnd();
            return true;
        }
    }
    const bool left = watched == m_trimLeftImage;
    if (left || watched == m_trimRightImage) {
        // Only mouse events are mouse events: cast after the type is known.
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            // The x is relative to the mark and not to the bar area; dragMark allows for that.
            pressMark(left, static_cast<QMouseEvent*>(event)->position().toPoint().x());
            return true;
        case QEvent::MouseMove:
            dragMark(left, static_cast<QMouseEvent*>(event)->position().toPoint().x());
            return true;
        case QEvent::MouseButtonRelease:
            releaseMark(left);
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TrimEditor::pressMark(bool left, int x)
{
    m_playTrimmed = false;
    m_playTrimmedButton->setChecked(false);
    if (left) {
        // From now on onPreviewPosition writes the positions reached by the drag's seeks into the
        // start time.
        m_startFollows = true;
        m_leftMarkDragging = true;
        m_leftDragStartX = x;
    } else {
        m_endFollows = true;
        m_rightMarkDragging = true;
        m_rightDragStartX = x;
    }
    // Paused so that positions come from the drag and not from running playback; releaseMark
    // resumes it.
    m_player->Pause();
}

void TrimEditor::dragMark(bool left, int x)
{
    if (left ? !m_leftMarkDragging : !m_rightMarkDragging)
        return;
    QLabel* mark = left ? m_trimLeftImage : m_trimRightImage;
    QLabel* other = left ? m_trimRightImage : m_trimLeftImage;
    // The mark moves under the pointer, so x alone does not tell where to go: the mark's own
    // position and the grip point from pressMark go in as well. The other mark and the bar width
    // are passed for the limits.
    const std::optional<int> target =
        trim::MarkDragTarget(left, mark->x(), x, left ? m_leftDragStartX : m_rightDragStartX, other->x(), BarWidth());
    if (!target)
        return;
    mark->move(*target, mark->y());
    PlaceTrimLine();
    // The time is not set here. The seek leads to a position notification, and the follow flag
    // makes that the new start or end.
    m_player->Seek(trim::MarkToTime(*target, m_duration, BarWidth()), 0, false);
}

void TrimEditor::releaseMark(bool left)
{
    if (left) {
        m_leftMarkDragging = false;
        // Waits for the drag's last seek before arming the one-time flag; armed earlier, it could
        // be used up by a position from before that seek.
        WaitWhileSeeking();
        m_startFollowsOnce = true;
    } else {
        m_rightMarkDragging = false;
        WaitWhileSeeking();
        m_endFollowsOnce = true;
    }
    if (m_player->Paused())
        m_player->Resume();
}

void TrimEditor::SetUpKeyboardAndNames()
{
    // Follows the layout row by row, with each time field directly before the button that takes
    // it.
    ChainTabOrder({m_positionBar, m_playButton, m_pauseButton, m_stopButton, m_setStartButton, m_setEndButton, m_playTrimmedButton,
                   m_timeStart, m_takeStartButton, m_timeEnd, m_takeEndButton, m_resetButton, m_okButton,
                   m_cancelButton});
    NameForReaders(m_positionBar, tr("Position"));
    NameForReaders(m_playButton, tr("Play"));
    NameForReaders(m_pauseButton, tr("Pause"));
    NameForReaders(m_stopButton, tr("Stop"));
    NameForReaders(m_setStartButton, tr("Set start"));
    NameForReaders(m_setEndButton, tr("Set end"));
    NameForReaders(m_playTrimmedButton, tr("Play trimmed video"));
    NameForReaders(m_timeStart, tr("Set start time"));
    NameForReaders(m_timeEnd, tr("Set end time"));
    // Both buttons read just "OK", as does the one that closes the window, so a screen reader
    // needs these names to tell them apart.
    NameForReaders(m_takeStartButton, tr("Take the start time"));
    NameForReaders(m_takeEndButton, tr("Take the end time"));
}
