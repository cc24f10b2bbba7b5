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
    QPixmap pm(trim::kMarkSize, trim::kMarkSize);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x1f, 0x5f, 0x8f), 1));
    p.setBrush(left ? QColor(0x3c, 0x8a, 0xbf) : QColor(0xe0, 0x7a, 0x2f));
    const QPointF tri[] = {{6, 0.5}, {11.5, 11.5}, {0.5, 11.5}};
    p.drawPolygon(tri, 3);
    return pm;
}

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

TrimEditor::TrimEditor(Workspace& model, QWidget* parent) : QDialog(parent), FModel(model)
{
    setObjectName(QStringLiteral("TrimEditor"));
    setWindowTitle(tr("Trim"));
    setModal(true);
    skinFrame = new SkinFrame(this, SkinFrame::MaximizeButton | SkinFrame::CloseButton, Skin::Dialogs);
    QWidget* client = skinFrame->Client();
    auto* body = new QVBoxLayout(client);
    body->setContentsMargins(12, 10, 12, 12);
    body->setSpacing(6);

    panPreview = new PreviewArea(client);
    panPreview->setObjectName(QStringLiteral("panPreview"));
    panPreview->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    panPreview->setAttribute(Qt::WA_StyledBackground, true);
    panPreview->setStyleSheet(QStringLiteral("background: black;"));
    body->addWidget(panPreview, 1);

    // The bar and its marks share one coordinate system: a mark's left edge 10
    // stands for time 0 and W + 10 for the end, the bar's handle centre moving
    // over the same span. W follows the window's width (BarWidth).
    BarArea = new QWidget(client);
    BarArea->setObjectName(QStringLiteral("BarArea"));
    BarArea->setMinimumWidth(kMinBarWidth + 22);
    BarArea->setFixedHeight(22 + trim::kMarkSize + 2);
    BarArea->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    BarArea->installEventFilter(this);
    positionBar = new QSlider(Qt::Horizontal, BarArea);
    positionBar->setObjectName(QStringLiteral("positionBar"));
    positionBar->setRange(0, trim::kBarMax);
    positionBar->setGeometry(10, 0, kBarWidth + 12, 22);
    positionBar->setStyleSheet(QStringLiteral(
        "QSlider::groove:horizontal { height: 4px; background: #d5dbe3; border-radius: 2px; margin: 0 6px; }"
        "QSlider::sub-page:horizontal { background: #7aa7cf; border-radius: 2px; margin-left: 6px; }"
        "QSlider::handle:horizontal { width: 12px; height: 12px; margin: -4px -6px; border-radius: 6px;"
        " background: white; border: 1px solid #3c8abf; }"));
    imgTrimLeft = new QLabel(BarArea);
    imgTrimLeft->setObjectName(QStringLiteral("imgTrimLeft"));
    imgTrimLeft->setPixmap(MarkPicture(true));
    imgTrimLeft->setFixedSize(trim::kMarkSize, trim::kMarkSize);
    imgTrimLeft->setCursor(Qt::SizeHorCursor);
    imgTrimLeft->setToolTip(tr("Start mark"));
    imgTrimRight = new QLabel(BarArea);
    imgTrimRight->setObjectName(QStringLiteral("imgTrimRight"));
    imgTrimRight->setPixmap(MarkPicture(false));
    imgTrimRight->setFixedSize(trim::kMarkSize, trim::kMarkSize);
    imgTrimRight->setCursor(Qt::SizeHorCursor);
    imgTrimRight->setToolTip(tr("End mark"));
    TrimmedTimeLine = new QFrame(BarArea);
    TrimmedTimeLine->setObjectName(QStringLiteral("TrimmedTimeLine"));
    TrimmedTimeLine->setStyleSheet(QStringLiteral("background: #3c8abf;")); // 12552764
    TrimmedTimeLine->lower();
    for (QLabel* mark : {imgTrimLeft, imgTrimRight})
        mark->installEventFilter(this);
    body->addWidget(BarArea);

    auto* controls = new QHBoxLayout;
    controls->setSpacing(4);
    PlayButton = ToolButton(client, "PlayButton", Glyph::Play, tr("Play full video"), true);
    PauseButton = ToolButton(client, "PauseButton", Glyph::Pause, tr("Pause"), true);
    StopButton = ToolButton(client, "StopButton", Glyph::Stop, tr("Stop"), false);
    setStartButton = TextButton(client, "setStartButton", tr("[ Start"), tr("Set start"));
    setEndButton = TextButton(client, "setEndButton", tr("End ]"), tr("Set end"));
    playTrimmedButton = ToolButton(client, "playTrimmedButton", Glyph::Trim, tr("Play trimmed video"), true);
    lblPlayTime = new QLabel(QStringLiteral("00:00:00 / 00:00:00"), client);
    lblPlayTime->setObjectName(QStringLiteral("lblPlayTime"));
    lblPlayTime->setAlignment(Qt::AlignCenter);
    lblPlayTime->setMinimumWidth(130);
    for (QWidget* w : std::initializer_list<QWidget*>{PlayButton, PauseButton, StopButton})
        controls->addWidget(w);
    controls->addSpacing(8);
    controls->addWidget(setStartButton);
    controls->addWidget(setEndButton);
    controls->addWidget(playTrimmedButton);
    controls->addStretch(1);
    controls->addWidget(lblPlayTime);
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
        e->installEventFilter(this);
        return e;
    };
    TimeStart = timeEdit("TimeStart");
    TimeEnd = timeEdit("TimeEnd");
    takeStartButton = TextButton(client, "takeStartButton", tr("OK"), tr("Take the start time"));
    takeEndButton = TextButton(client, "takeEndButton", tr("OK"), tr("Take the end time"));
    for (QPushButton* b : {takeStartButton, takeEndButton})
        b->setFixedWidth(40);
    times->addWidget(new QLabel(tr("Set start time:"), client), 0, 0);
    times->addWidget(TimeStart, 0, 1);
    times->addWidget(takeStartButton, 0, 2);
    times->addWidget(new QLabel(tr("Set end time:"), client), 1, 0);
    times->addWidget(TimeEnd, 1, 1);
    times->addWidget(takeEndButton, 1, 2);
    times->setColumnStretch(3, 1);
    resetButton = TextButton(client, "resetButton", tr("Reset"));
    okButton = TextButton(client, "okButton", tr("OK"));
    cancelButton = TextButton(client, "cancelButton", tr("Cancel"));
    okButton->setDefault(true);
    // At least the design's width, and the whole caption in any language.
    for (QPushButton* b : {resetButton, okButton, cancelButton}) {
        b->ensurePolished();
        b->setMinimumWidth(std::max(80, b->sizeHint().width()));
    }
    times->addWidget(resetButton, 1, 4);
    times->addWidget(okButton, 1, 5);
    times->addWidget(cancelButton, 1, 6);
    // Why a typed time was refused, under the fields; empty rows take no room.
    lblTimeProblem = new QLabel(client);
    lblTimeProblem->setObjectName(QStringLiteral("lblTimeProblem"));
    lblTimeProblem->setTextFormat(Qt::PlainText);
    lblTimeProblem->setWordWrap(true);
    lblTimeProblem->setStyleSheet(QStringLiteral("QLabel { color: #b03020; }"));
    lblTimeProblem->hide();
    times->addWidget(lblTimeProblem, 2, 0, 1, 7);
    body->addLayout(times);

    player = new MediaPlayer(this);
    // The drawing size is answered during the open: a direct connection.
    connect(player, &MediaPlayer::OnFileOpen, this, &TrimEditor::onPreviewOpened, Qt::DirectConnection);
    connect(player, &MediaPlayer::OnPosition, this, &TrimEditor::onPreviewPosition);
    connect(player, &MediaPlayer::OnState, this, &TrimEditor::onPreviewState);

    connect(positionBar, &QSlider::sliderPressed, this, &TrimEditor::videotrackbar2StartDrag);
    connect(positionBar, &QSlider::sliderReleased, this, &TrimEditor::seekToTrackBar);
    connect(positionBar, &QSlider::actionTriggered, this, [this](int action) {
        if (action != QAbstractSlider::SliderMove && action != QAbstractSlider::SliderNoAction)
            QTimer::singleShot(0, this, &TrimEditor::seekToTrackBar);
    });
    connect(PlayButton, &QPushButton::clicked, this, &TrimEditor::playPreview);
    connect(PauseButton, &QPushButton::clicked, this, &TrimEditor::pausePreview);
    connect(StopButton, &QPushButton::clicked, this, &TrimEditor::stopPreview);
    connect(setStartButton, &QPushButton::clicked, this, &TrimEditor::setStartHere);
    connect(setEndButton, &QPushButton::clicked, this, &TrimEditor::setEndHere);
    connect(playTrimmedButton, &QPushButton::clicked, this, &TrimEditor::playTrimmed);
    connect(takeStartButton, &QPushButton::clicked, this, &TrimEditor::applyTypedStart);
    connect(takeEndButton, &QPushButton::clicked, this, &TrimEditor::applyTypedEnd);
    connect(resetButton, &QPushButton::clicked, this, &TrimEditor::resetTrim);
    connect(okButton, &QPushButton::clicked, this, &TrimEditor::acceptTrim);
    connect(cancelButton, &QPushButton::clicked, this, &TrimEditor::cancelTrim);

    PlaceMarks(trim::ResetMarks(kBarWidth));
    PlaceTrimLine();
    const QSize hint = client->sizeHint();
    skinFrame->SetClientSize(hint.width(), hint.height());
    SetUpKeyboardAndNames();
}

TrimEditor::~TrimEditor()
{
    if (player)
        player->Stop(true);
}

// ---------------------------------------------------------------- helpers

void TrimEditor::SetTrimStart(std::int64_t t)
{
    TrimStart = t;
    TimeStart->setText(FormatDuration(t));
}

void TrimEditor::SetTrimEnd(std::int64_t t)
{
    TrimEnd = t;
    TimeEnd->setText(FormatDuration(t));
}

int TrimEditor::BarWidth() const { return std::max(1, BarArea->width() - 22); }

void TrimEditor::LayoutBar()
{
    positionBar->setGeometry(10, 0, BarWidth() + 12, 22);
    // The marks stand for times: they keep them at the new width.
    PlaceMarks(FDuration > 0 ? trim::MarksForRange(TrimStart, TrimEnd, FDuration, BarWidth())
                             : trim::ResetMarks(BarWidth()));
    PlaceTrimLine();
}

int TrimEditor::MarksTop() const { return positionBar->geometry().bottom() + 1; }

void TrimEditor::PlaceMarks(const trim::Marks& m)
{
    imgTrimLeft->move(m.Left, MarksTop());
    imgTrimRight->move(m.Right, MarksTop());
}

void TrimEditor::PlaceTrimLine()
{
    TrimmedTimeLine->setGeometry(trim::TrimmedTimeLine(imgTrimLeft->geometry(), imgTrimRight->geometry()));
}

void TrimEditor::WaitWhileSeeking()
{
    // Notifications keep arriving while we wait; a player that never finishes
    // its seek does not hold the window.
    QElapsedTimer t;
    t.start();
    while (player->Seeking() && t.elapsed() < SeekWaitLimitMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
}

bool TrimEditor::OpenFile(const QString& fileName)
{
    if (!EnsureMediaLibrariesForTrim(FModel, *player))
        return false;
    if (!EnsurePlayerSDLForTrim(FModel, *player))
        return false;
    FScreenControl = panPreview;
    if (!player->Open(fileName, panPreview, false)) {
        const QString error = player->LastErrMsg();
        FModel.reportError(tr("Error open file: %1").arg(error), QStringLiteral("CLM_FFPlayer2Open"));
        FModel.logAction(error);
        return false;
    }
    return true;
}

void TrimEditor::StopAction()
{
    PlayTrimmed = false;
    for (QPushButton* b : {playTrimmedButton, PlayButton, PauseButton})
        b->setChecked(false);
    player->Stop(true);
    positionBar->setValue(positionBar->maximum());
    panPreview->update();
    lblPlayTime->setText(FormatDuration(FDuration) + QStringLiteral(" / ") + FormatDuration(FDuration));
}

// ----------------------------------------------------------- show and close

void TrimEditor::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    skinFrame->CentreOn(parentWidget());
    FClosing = false;
    onShown();
}

void TrimEditor::onShown()
{
    std::int64_t start = 0, end = 0;
    QString source;
    try {
        const Job& job = FModel.jobs.at(JobIndex);
        start = job.TimeStart;
        end = job.TimeEnd;
        source = job.Source;
    } catch (const QmError&) {
        return; // no job in the selected row: nothing to edit
    }
    SetTrimStart(start);
    SetTrimEnd(end);
    ShowTimeProblem(nullptr, QString());
    PlayTrimmed = false;
    FDuration = 0;
    OpenFile(source);
    PlaceMarks(trim::MarksForRange(TrimStart, TrimEnd, FDuration, BarWidth()));
    PlaceTrimLine();
}

void TrimEditor::done(int result)
{
    if (!FClosing) {
        FClosing = true;
        onClosed();
    }
    QDialog::done(result);
}

void TrimEditor::onClosed()
{
    PlayTrimmed = false;
    StopAction();
}

// ------------------------------------------------------- player notifications

void TrimEditor::onPreviewOpened(qint64 duration, int, int, int* screenWidth, int* screenHeight)
{
    QSize size = FScreenControl ? FScreenControl->size() : QSize();
    if (!FScreenControl) {
        if (const QScreen* s = QGuiApplication::primaryScreen())
            size = s->size();
    }
    if (screenWidth)
        *screenWidth = size.width();
    if (screenHeight)
        *screenHeight = size.height();
    FDuration = duration;
}

void TrimEditor::onPreviewPosition(qint64 p)
{
    if (InPositionHandler)
        return;
    InPositionHandler = true;
    if (p >= 0 && FDuration > 0 && !TrimSeekDragging)
        positionBar->setValue(trim::PositionToBarValue(p, FDuration));
    if (p > 0) {
        lblPlayTime->setText(FormatDuration(p) + QStringLiteral(" / ") + FormatDuration(FDuration));
        CurrentPosition = p;
        if (StartFollows || StartFollowsOnce) {
            SetTrimStart(p);
            if (StartFollowsOnce)
                StartFollows = StartFollowsOnce = false;
            PlaceTrimLine();
        }
        if (EndFollows || EndFollowsOnce) {
            SetTrimEnd(p);
            if (EndFollowsOnce)
                EndFollows = EndFollowsOnce = false;
            PlaceTrimLine();
        }
    }
    if (PlayTrimmed && p >= TrimEnd) {
        player->Seek(TrimStart, 0, false);
        WaitWhileSeeking();
    }
    InPositionHandler = false;
}

void TrimEditor::onPreviewState(PlaybackState state)
{
    TrimPlayerState = state;
    if (state == psEnd)
        StopAction();
}

// ------------------------------------------------------------------ controls

void TrimEditor::videotrackbar2StartDrag()
{
    PlayTrimmed = false;
    TrimSeekDragging = true;
}

void TrimEditor::seekToTrackBar()
{
    if (IsPrimaryMouseButtonDown())
        return;
    player->Seek(trim::BarValueToTime(positionBar->value(), FDuration), 0, false);
    TrimSeekDragging = false;
}

void TrimEditor::playPreview()
{
    PlayTrimmed = false;
    PauseButton->setChecked(false);
    playTrimmedButton->setChecked(false);
    PlayButton->setChecked(true);
    QString source;
    try {
        source = FModel.jobs.at(JobIndex).Source;
    } catch (const QmError&) {
        return;
    }
    if (TrimPlayerState == psPause)
        player->Resume();
    else
        OpenFile(source);
}

void TrimEditor::pausePreview()
{
    PlayTrimmed = false;
    PlayButton->setChecked(false);
    playTrimmedButton->setChecked(false);
    PauseButton->setChecked(true);
    player->TogglePause();
}

void TrimEditor::stopPreview() { StopAction(); }

// A time set through the setter shows in its edit, the marks move, the line follows.
void TrimEditor::ApplyRange(const trim::TrimRange& r, const trim::TrimChange& c)
{
    if (c.StartSet)
        SetTrimStart(r.TrimStart);
    else
        TrimStart = r.TrimStart;
    if (c.EndSet)
        SetTrimEnd(r.TrimEnd);
    else
        TrimEnd = r.TrimEnd;
    const int top = imgTrimLeft->y();
    imgTrimLeft->move(r.M.Left, top);
    imgTrimRight->move(r.M.Right, top);
    PlaceTrimLine();
    if (c.LineCollapsed)
        TrimmedTimeLine->resize(0, TrimmedTimeLine->height());
}

trim::TrimRange TrimEditor::CurrentRange() const
{
    trim::TrimRange r;
    r.TrimStart = TrimStart;
    r.TrimEnd = TrimEnd;
    r.M.Left = imgTrimLeft->x();
    r.M.Right = imgTrimRight->x();
    return r;
}

void TrimEditor::setStartHere()
{
    trim::TrimRange r = CurrentRange();
    const trim::TrimChange c = trim::ApplySetStart(r, CurrentPosition, positionBar->value(), BarWidth());
    ApplyRange(r, c);
}

void TrimEditor::setEndHere()
{
    trim::TrimRange r = CurrentRange();
    const trim::TrimChange c = trim::ApplySetEnd(r, CurrentPosition, positionBar->value(), BarWidth());
    ApplyRange(r, c);
}

void TrimEditor::playTrimmed()
{
    PlayTrimmed = true;
    PlayButton->setChecked(false);
    PauseButton->setChecked(false);
    playTrimmedButton->setChecked(true);
    QString source;
    try {
        source = FModel.jobs.at(JobIndex).Source;
    } catch (const QmError&) {
        return;
    }
    switch (TrimPlayerState) {
    case psPause:
        player->Resume();
        break;
    case psStop:
    case psEnd:
        if (OpenFile(source))
            player->Seek(TrimStart, 0, false);
        break;
    case psPlay:
        player->Seek(TrimStart, 0, false);
        break;
    default:
        break;
    }
}

void TrimEditor::ShowTimeProblem(QLineEdit* field, const QString& problem)
{
    for (QLineEdit* e : {TimeStart, TimeEnd})
        e->setStyleSheet(e == field && !problem.isEmpty() ? QStringLiteral("QLineEdit { border: 1px solid #b03020; }")
                                                          : QString());
    lblTimeProblem->setText(problem);
    lblTimeProblem->setVisible(!problem.isEmpty());
}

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
    std::int64_t length = FDuration;
    try {
        const Job& job = FModel.jobs.at(JobIndex);
        estimated = job.LengthEstimated;
        if (length <= 0)
            length = job.ProbedLength;
    } catch (const QmError&) {
    }
    // A length that is only a guess cannot tell a time past the end.
    if (!estimated && length > 0) {
        // Times are typed in whole seconds: the end's own second is the end.
        const std::int64_t lastSecond = (length + 999'999) / 1'000'000 * 1'000'000;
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
    ShowTimeProblem(field, QString());
    return t;
}

void TrimEditor::applyTypedStart()
{
    const std::optional<std::int64_t> t = TypedTime(TimeStart, false);
    if (!t)
        return;
    trim::TrimRange r = CurrentRange();
    ApplyRange(r, trim::ApplyTypedStart(r, *t, FDuration, BarWidth()));
}

void TrimEditor::applyTypedEnd()
{
    const std::optional<std::int64_t> t = TypedTime(TimeEnd, true);
    if (!t)
        return;
    trim::TrimRange r = CurrentRange();
    ApplyRange(r, trim::ApplyTypedEnd(r, *t, FDuration, BarWidth()));
}

void TrimEditor::resetTrim()
{
    PlaceMarks(trim::ResetMarks(BarWidth()));
    PlaceTrimLine();
    positionBar->setValue(0);
    SetTrimStart(0);
    SetTrimEnd(FDuration);
}

void TrimEditor::acceptTrim()
{
    try {
        FModel.jobs.setTrim(JobIndex, TrimStart, TrimEnd, FModel.catalog);
    } catch (const QmError&) {
        // The job is gone; nothing to store.
    }
    if (Host)
        Host->repaintJobGrid();
    accept();
}

void TrimEditor::cancelTrim() { reject(); }

// --------------------------------------------------------------- mark dragging

bool TrimEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == BarArea && event->type() == QEvent::Resize) {
        LayoutBar();
        return false;
    }
    // Enter in a time field takes that time; it does not close the window.
    if ((watched == TimeStart || watched == TimeEnd) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == TimeStart)
                applyTypedStart();
            else
                applyTypedEnd();
            return true;
        }
    }
    const bool left = watched == imgTrimLeft;
    if (left || watched == imgTrimRight) {
        // Only mouse events are mouse events: cast after the type is known.
        switch (event->type()) {
        case QEvent::MouseButtonPress:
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
    PlayTrimmed = false;
    playTrimmedButton->setChecked(false);
    if (left) {
        StartFollows = true;
        LeftMarkDragging = true;
        LeftDragStartX = x;
    } else {
        EndFollows = true;
        RightMarkDragging = true;
        RightDragStartX = x;
    }
    player->Pause();
}

void TrimEditor::dragMark(bool left, int x)
{
    if (left ? !LeftMarkDragging : !RightMarkDragging)
        return;
    QLabel* mark = left ? imgTrimLeft : imgTrimRight;
    QLabel* other = left ? imgTrimRight : imgTrimLeft;
    const std::optional<int> target =
        trim::MarkDragTarget(left, mark->x(), x, left ? LeftDragStartX : RightDragStartX, other->x(), BarWidth());
    if (!target)
        return;
    mark->move(*target, mark->y());
    PlaceTrimLine();
    player->Seek(trim::MarkToTime(*target, FDuration, BarWidth()), 0, false);
}

void TrimEditor::releaseMark(bool left)
{
    if (left) {
        LeftMarkDragging = false;
        WaitWhileSeeking();
        StartFollowsOnce = true;
    } else {
        RightMarkDragging = false;
        WaitWhileSeeking();
        EndFollowsOnce = true;
    }
    if (player->Paused())
        player->Resume();
}

void TrimEditor::SetUpKeyboardAndNames()
{
    ChainTabOrder({positionBar, PlayButton, PauseButton, StopButton, setStartButton, setEndButton, playTrimmedButton,
                   TimeStart, takeStartButton, TimeEnd, takeEndButton, resetButton, okButton,
                   cancelButton});
    NameForReaders(positionBar, tr("Position"));
    NameForReaders(PlayButton, tr("Play"));
    NameForReaders(PauseButton, tr("Pause"));
    NameForReaders(StopButton, tr("Stop"));
    NameForReaders(setStartButton, tr("Set start"));
    NameForReaders(setEndButton, tr("Set end"));
    NameForReaders(playTrimmedButton, tr("Play trimmed video"));
    NameForReaders(TimeStart, tr("Set start time"));
    NameForReaders(TimeEnd, tr("Set end time"));
    NameForReaders(takeStartButton, tr("Take the start time"));
    NameForReaders(takeEndButton, tr("Take the end time"));
}
