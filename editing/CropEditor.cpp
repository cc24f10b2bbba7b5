#include "editing/CropEditor.h"
#include "ui/KeysAndNames.h"
#include "jobs/JobListHost.h"

#include "platform/Common.h"
#include "ui/EngineLoading.h"
#include "ui/Glyphs.h"
#include "model/OutputGeometry.h"
#include "model/Workspace.h"
#include "ui/Skin.h"
#include "engine/MediaDecoder.h"
#include "engine/MediaEncoder.h"
#include "engine/MediaPlayer.h"
#include "filters/NativeFilters.h"
#include "platform/Mouse.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTableWidget>
#include <QThread>
#include <QTimer>

#include <QShowEvent>

#include <algorithm>
#include <exception>
#include <tuple>


namespace {

// The default client area gives two 319 x 222 previews; the previews take
// whatever the window gains, the controls under them keep their size.
constexpr int kPreviewW = 319;
constexpr int kPreviewH = 222;
constexpr int kClientW = 680;
constexpr int kClientH = 446;
constexpr int kMargin = 12;
constexpr int kPreviewGap = kClientW - 2 * kMargin - 2 * kPreviewW;
constexpr int kPreviewTop = 28;
// From the previews' bottom edge to the client area's bottom edge.
constexpr int kBelowPreviews = kClientH - kPreviewTop - kPreviewH;
// The edits' two columns need a preview's width; the previews may grow lower.
constexpr int kMinPreviewH = 150;

// The two columns of crop edits, each a caption and a 54-pixel edit, 3 apart.
constexpr int EditsWidth(int caption) { return 2 * (caption + 54) + 3; }
// How far the edits may reach past the left preview's width into the gap between the previews.
constexpr int kEditsIntoGap = kPreviewGap - 8;

// A 1-pixel dotted white side of the crop rectangle.
class DottedLine : public QWidget {
public:
    explicit DottedLine(QWidget* parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        for (int i = 0; i < std::max(width(), height()); i += 2) {
            p.fillRect(width() >= height() ? QRect(i, 0, 1, 1) : QRect(0, i, 1, 1), Qt::white);
        }
    }
};

QFrame* BlackPanel(QWidget* parent, const char* name)
{
    auto* f = new QFrame(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setAutoFillBackground(true);
    QPalette pal = f->palette();
    pal.setColor(QPalette::Window, Qt::black);
    f->setPalette(pal);
    f->setStyleSheet(QStringLiteral("#%1 { background: black; }").arg(QString::fromLatin1(name)));
    return f;
}

QPushButton* PlayerButton(QWidget* parent, const char* name, Glyph glyph, const QString& tip)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setProperty("playerButton", true);
    b->setIcon(GlyphIcon(glyph, QColor(0x33, 0x3a, 0x46), 14));
    b->setIconSize(QSize(14, 14));
    b->setFixedSize(30, 26);
    b->setToolTip(tip);
    // The dialog skin's button padding would push the symbol out of a button this small.
    b->setStyleSheet(QStringLiteral(
        "QPushButton { min-width: 0; min-height: 0; padding: 0; border: 1px solid #cbd2dc; border-radius: 5px;"
        " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 #eef1f5); }"
        "QPushButton:hover { border-color: #2f6fed; }"
        "QPushButton:checked { background: #dce8ff; border-color: #2f6fed; }"));
    return b;
}

QSlider* PictureSlider(QWidget* parent, const char* name)
{
    auto* s = new QSlider(Qt::Horizontal, parent);
    s->setObjectName(QString::fromLatin1(name));
    s->setRange(-100, 100);
    s->setValue(0);
    s->setPageStep(10);
    return s;
}

QString PlayerName(int n) { return QStringLiteral("PreviewPlayer%1").arg(n); }

// The sample aspect of the source's picture (1 for square pixels or when the
// file tells nothing), read with the main window's decoder.
double ProbeSampleAspect(MediaDecoder* probe, const QString& source, int videoStream)
{
    if (!probe)
        return 1.0;
    MediaDecoder& decoder = *probe;
    if (!decoder.LoadFile(source))
        return 1.0;
    double sar = 1.0;
    try {
        for (int i = 0; i < decoder.StreamCount(); ++i) {
            if (!decoder.IsVideoStream(i) || (videoStream >= 0 && i != videoStream))
                continue;
            const Rational r = decoder.VideoStreamInfo(i).SampleAspectRatio;
            if (r.num > 0 && r.den > 0)
                sar = double(r.num) / r.den;
            break;
        }
    } catch (const QmError&) {
        sar = 1.0;
    }
    decoder.CloseFile();
    return sar;
}

} // namespace

CropEditor::CropEditor(Workspace& model, QWidget* parent) : QDialog(parent), FModel(model)
{
    setObjectName(QStringLiteral("CropEditor"));
    setWindowTitle(tr("Edit"));
    setModal(true);
    skinFrame = new SkinFrame(this, SkinFrame::MaximizeButton | SkinFrame::CloseButton, Skin::Dialogs);
    BuildControls();
    // Wider than the design only where a language's captions need it.
    const QSize least = MinimumClientSize();
    skinFrame->SetClientSize(std::max(kClientW, least.width()), kClientH);
    skinFrame->Client()->setMinimumSize(least);
    skinFrame->Client()->installEventFilter(this);

    originalPlayer = new MediaPlayer(this);
    originalPlayer->setObjectName(PlayerName(1));
    outputPlayer = new MediaPlayer(this);
    outputPlayer->setObjectName(PlayerName(2));
    outputPlayer->SetMute(true);
    outputPlayer->SetVideoHook(true);
    // The output player fills its surface; the layout gives the surface the
    // proportions the output will have (LayoutOutputPreview).
    outputPlayer->SetAspectRatio(-1);

    // The filter texts name the live values by address; only registered
    // addresses are accepted by the engine.
    RegisterLivePictureValues(FLiveValues);
    BindEvents();
    SetUpKeyboardAndNames();
}

CropEditor::~CropEditor()
{
    // The output player's chain reads the live values until its threads end:
    // the players go before the values do (filters/LivePictureValues.h).
    delete outputPlayer;
    delete originalPlayer;
    outputPlayer = originalPlayer = nullptr;
    UnregisterLivePictureValues(FLiveValues);
}

QSize CropEditor::MinimumClientSize() const
{
    // The edits' two columns need a preview's width, the picture sliders the other's.
    const ControlWidths w = ControlWidthsForTexts();
    const int preview = std::max({kPreviewW, EditsWidth(w.editCaption) - kEditsIntoGap, w.box + 4 + 100});
    const int buttons = w.resetButton + 3 * w.button + 3 * 8;
    const int width = std::max(2 * kMargin + kPreviewGap + 2 * preview, 2 * kMargin + buttons);
    return {std::max(kClientW, width), kPreviewTop + kMinPreviewH + kBelowPreviews};
}

CropEditor::ControlWidths CropEditor::ControlWidthsForTexts() const
{
    auto widest = [](std::initializer_list<QWidget*> controls, int least) {
        for (QWidget* c : controls) {
            c->ensurePolished();
            least = std::max(least, c->sizeHint().width());
        }
        return least;
    };
    ControlWidths w;
    w.editCaption = widest({FEditCaptions[0], FEditCaptions[1], FEditCaptions[2], FEditCaptions[3]}, 104);
    w.aspectCaption = widest({FAspectCaption}, 100);
    w.box = widest({chBrightness, chContrast, chSaturation}, 100);
    w.button = widest({applyButton, okButton, cancelButton}, 88);
    w.resetButton = widest({resetAllButton}, 88);
    return w;
}

void CropEditor::BuildControls()
{
    QWidget* c = skinFrame->Client();
    lblOriginal = new QLabel(tr("Original Preview"), c);
    lblOriginal->setObjectName(QStringLiteral("lblOriginal"));
    lblOutput = new QLabel(tr("Output Preview"), c);
    lblOutput->setObjectName(QStringLiteral("lblOutput"));

    originalArea = BlackPanel(c, "originalArea");
    outputPanel = BlackPanel(c, "outputPanel");
    outputViewport = BlackPanel(outputPanel, "outputViewport");
    outputArea = BlackPanel(outputViewport, "outputArea");

    const char* names[] = {"szLeftTop", "szTopMiddle", "szRightTop", "szRightMiddle",
                           "szRightBottom", "szBottomMiddle", "szLeftBottom", "szLeftMiddle"};
    const Qt::CursorShape cursors[] = {Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor,
                                       Qt::SizeHorCursor,  Qt::SizeFDiagCursor, Qt::SizeVerCursor,
                                       Qt::SizeBDiagCursor, Qt::SizeHorCursor};
    for (int i = 0; i < crop::kHandleCount; ++i) {
        auto* h = new QFrame(originalArea);
        h->setObjectName(QString::fromLatin1(names[i]));
        h->setFrameStyle(QFrame::Panel | QFrame::Raised);
        h->setStyleSheet(QStringLiteral("#%1 { background: white; border: 1px solid #8a93a3; }")
                             .arg(QString::fromLatin1(names[i])));
        h->setFixedSize(crop::kHandleWidth, crop::kHandleHeight);
        h->setCursor(cursors[i]);
        h->installEventFilter(this);
        FHandles[i] = h;
    }
    szLeftTop = FHandles[0];
    szTopMiddle = FHandles[1];
    szRightTop = FHandles[2];
    szRightMiddle = FHandles[3];
    szRightBottom = FHandles[4];
    szBottomMiddle = FHandles[5];
    szLeftBottom = FHandles[6];
    szLeftMiddle = FHandles[7];
    lnleft = new DottedLine(originalArea);
    lntop = new DottedLine(originalArea);
    lnright = new DottedLine(originalArea);
    lnBottom = new DottedLine(originalArea);
    lnleft->setObjectName(QStringLiteral("lnleft"));
    lntop->setObjectName(QStringLiteral("lntop"));
    lnright->setObjectName(QStringLiteral("lnright"));
    lnBottom->setObjectName(QStringLiteral("lnBottom"));

    PlayButton = PlayerButton(c, "PlayButton", Glyph::Play, tr("Play full video"));
    PauseButton = PlayerButton(c, "PauseButton", Glyph::Pause, tr("Pause"));
    StopButton = PlayerButton(c, "StopButton", Glyph::Stop, tr("Stop"));
    PlayButton->setCheckable(true);
    PauseButton->setCheckable(true);
    videotrackbar = new QSlider(Qt::Horizontal, c);
    videotrackbar->setObjectName(QStringLiteral("videotrackbar"));
    videotrackbar->setRange(0, 1000);

    const QStringList editCaptions = {tr("Crop area left:"), tr("Crop area top:"), tr("Crop area width:"),
                                      tr("Crop area height:")};
    std::array<QSpinBox**, 4> edits = {&edLeft, &edTop, &edWidth, &edHeight};
    const char* editNames[] = {"edLeft", "edTop", "edWidth", "edHeight"};
    for (int i = 0; i < 4; ++i) {
        FEditCaptions[i] = new QLabel(editCaptions[i], c);
        FEditCaptions[i]->setObjectName(QStringLiteral("%1Caption").arg(QString::fromLatin1(editNames[i])));
        auto* e = new QSpinBox(c);
        e->setObjectName(QString::fromLatin1(editNames[i]));
        e->setRange(0, 100000);
        e->setSingleStep(1);
        *edits[i] = e;
    }
    FAspectCaption = new QLabel(tr("Aspect ratio:"), c);
    FAspectCaption->setObjectName(QStringLiteral("aspectCaption"));
    cmbAspectRatio = new QComboBox(c);
    cmbAspectRatio->setObjectName(QStringLiteral("cmbAspectRatio"));
    cmbAspectRatio->addItems({tr("Keep Original"), tr("Full Screen"), tr("4:3"), tr("16:9")});

    const QStringList boxCaptions = {tr("Brightness"), tr("Contrast"), tr("Saturation")};
    std::array<QCheckBox**, 3> boxes = {&chBrightness, &chContrast, &chSaturation};
    std::array<QSlider**, 3> sliders = {&tbBrightness, &tbContrast, &tbSaturation};
    const char* boxNames[] = {"chBrightness", "chContrast", "chSaturation"};
    const char* sliderNames[] = {"tbBrightness", "tbContrast", "tbSaturation"};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QCheckBox(boxCaptions[i], c);
        b->setObjectName(QString::fromLatin1(boxNames[i]));
        *boxes[i] = b;
        *sliders[i] = PictureSlider(c, sliderNames[i]);
    }

    auto button = [&](const char* name, const QString& text) {
        auto* b = new QPushButton(text, c);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    resetAllButton = button("resetAllButton", tr("Reset All"));
    applyButton = button("applyButton", tr("Apply"));
    okButton = button("okButton", tr("OK"));
    cancelButton = button("cancelButton", tr("Cancel"));
    okButton->setDefault(true);
    LayoutControls();
}

// Places every control for the client area's size: two equal previews side by
// side take the spare room; the rows under them keep their sizes, the bottom
// buttons stay at the bottom edge.
void CropEditor::LayoutControls()
{
    // Never smaller than the minimum (the area has no size of its own before the first show).
    const QSize client = skinFrame->Client()->size().expandedTo(MinimumClientSize());
    const int cw = client.width(), ch = client.height();
    const int pw = (cw - 2 * kMargin - kPreviewGap) / 2;
    const int ph = ch - kPreviewTop - kBelowPreviews;
    const int x1 = kMargin, x2 = cw - kMargin - pw;

    lblOriginal->setGeometry(x1, 8, pw, 18);
    lblOutput->setGeometry(x2, 8, pw, 18);
    originalArea->setGeometry(x1, kPreviewTop, pw, ph);
    outputPanel->setGeometry(x2, kPreviewTop, pw, ph);

    const int py = kPreviewTop + ph + 8;
    PlayButton->move(x1, py);
    PauseButton->move(x1 + 34, py);
    StopButton->move(x1 + 68, py);
    videotrackbar->setGeometry(x1 + 108, py + 3, cw - kMargin - (x1 + 108), 20);

    // Captions and buttons take the room their texts need (longer in some
    // languages); the English texts keep the design's widths.
    const ControlWidths cw2 = ControlWidthsForTexts();
    const int ey = py + 40;
    std::array<QSpinBox*, 4> edits = {edLeft, edTop, edWidth, edHeight};
    for (int i = 0; i < 4; ++i) {
        const int x = x1 + (i % 2) * (cw2.editCaption + 57), y = ey + (i / 2) * 30;
        FEditCaptions[i]->setGeometry(x, y + 2, cw2.editCaption, 20);
        edits[i]->setGeometry(x + cw2.editCaption, y, 54, 24);
    }
    const int aspectX = std::max(cw2.editCaption, cw2.aspectCaption + 4);
    FAspectCaption->setGeometry(x1, ey + 62, aspectX - 4, 20);
    cmbAspectRatio->setGeometry(x1 + aspectX, ey + 60,
                                std::max(kPreviewW, EditsWidth(cw2.editCaption) - kEditsIntoGap) - aspectX, 24);

    std::array<QCheckBox*, 3> boxes = {chBrightness, chContrast, chSaturation};
    std::array<QSlider*, 3> sliders = {tbBrightness, tbContrast, tbSaturation};
    for (int i = 0; i < 3; ++i) {
        const int y = ey + i * 30;
        boxes[i]->setGeometry(x2, y + 2, cw2.box, 20);
        sliders[i]->setGeometry(x2 + cw2.box + 4, y + 2, pw - cw2.box - 4, 20);
    }

    const int by = ch - 40, bw = cw2.button;
    resetAllButton->setGeometry(x1, by, cw2.resetButton, 28);
    applyButton->setGeometry(cw - kMargin - 3 * bw - 2 * 8, by, bw, 28);
    okButton->setGeometry(cw - kMargin - 2 * bw - 8, by, bw, 28);
    cancelButton->setGeometry(cw - kMargin - bw, by, bw, 28);

    if (FrameWidth > 0 && FrameHeight > 0) {
        // The picture moved with the preview: lay the rectangle over it again.
        Picture = crop::PictureRectangle({FrameWidth, FrameHeight}, originalArea->size(), SampleAspect);
        EditsToCropArea();
        LayoutOutputPreview();
    } else {
        crop::Handles whole;
        crop::EditsToCropArea(whole, originalArea->size(), originalArea->size(), {0, 0, double(pw), double(ph)});
        ApplyHandles(whole);
        const crop::OutputLayout l = crop::DefaultOutputLayout(outputPanel->size());
        outputViewport->setGeometry(l.Viewport);
        outputArea->setGeometry(l.Surface);
    }
}

void CropEditor::BindEvents()
{
    connect(PlayButton, &QPushButton::clicked, this, &CropEditor::playPreview);
    connect(PauseButton, &QPushButton::clicked, this, &CropEditor::pausePreview);
    connect(StopButton, &QPushButton::clicked, this, &CropEditor::stopPreview);
    connect(videotrackbar, &QSlider::sliderPressed, this, [this] { EditorSeekDragging = true; });
    connect(videotrackbar, &QSlider::sliderReleased, this, &CropEditor::seekToTrackBar);
    // Keyboard and page steps end a change at once; the value is set after actionTriggered.
    connect(videotrackbar, &QSlider::actionTriggered, this, [this](int action) {
        if (action != QAbstractSlider::SliderMove && action != QAbstractSlider::SliderNoAction)
            QTimer::singleShot(0, this, &CropEditor::seekToTrackBar);
    });
    connect(cmbAspectRatio, &QComboBox::currentIndexChanged, this, &CropEditor::onAspectRatioChosen);
    for (QSpinBox* e : {edLeft, edTop, edWidth, edHeight})
        connect(e, &QSpinBox::valueChanged, this, &CropEditor::onMarginEdited);

    const std::array<std::pair<QCheckBox*, QSlider*>, 3> pairs = {
        std::pair{chBrightness, tbBrightness}, std::pair{chContrast, tbContrast},
        std::pair{chSaturation, tbSaturation}};
    for (auto [box, slider] : pairs) {
        connect(box, &QCheckBox::clicked, this, [box, slider] {
            if (!box->isChecked())
                slider->setValue(0);
        });
        connect(slider, &QSlider::sliderPressed, this, [this, box] { SliderStartDrag(box); });
    }
    connect(tbBrightness, &QSlider::valueChanged, this, [this](int v) { FLiveValues.brightness.store(v); });
    connect(tbContrast, &QSlider::valueChanged, this, [this](int v) { FLiveValues.contrast.store(v); });
    connect(tbSaturation, &QSlider::valueChanged, this, [this](int v) { FLiveValues.saturation.store(v); });

    connect(resetAllButton, &QPushButton::clicked, this, &CropEditor::resetCrop);
    connect(applyButton, &QPushButton::clicked, this, &CropEditor::applyCrop);
    connect(okButton, &QPushButton::clicked, this, &CropEditor::acceptCrop);
    connect(cancelButton, &QPushButton::clicked, this, &CropEditor::cancelCrop);

    // The file-open notification hands the drawing size by pointer: direct.
    connect(originalPlayer, &MediaPlayer::OnFileOpen, this, &CropEditor::onPreviewOpened, Qt::DirectConnection);
    connect(originalPlayer, &MediaPlayer::OnPosition, this, &CropEditor::onPreviewPosition);
    connect(originalPlayer, &MediaPlayer::OnState, this, &CropEditor::onPreviewState);
    connect(outputPlayer, &MediaPlayer::OnVideoHook, this, &CropEditor::FFPlayer2VideoHook);
}

// --- Showing and opening --------------------------------------------------------

void CropEditor::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        onShown();
}

void CropEditor::onShown()
{
    FClosing = false;
    FirstOutputFrame = true;
    videotrackbar->setMaximum(std::max(1, videotrackbar->width()));
    FirstFileOpen = true;
    JobIndex = Host ? Host->selectedJobIndex() : -1;
    RegisterEqFilter();
    RegisterHueFilter();
    UpdateVideoFilters();
    try {
        OpenVideo(FModel.jobs.at(JobIndex).Source, false);
    } catch (const QmError& e) {
        FModel.reportError(e.text, QStringLiteral("CLM_CropFormShow"));
    }
}

void CropEditor::UpdateVideoFilters()
{
    LivePictureValues& v = FLiveValues;
    v.hue.store(0);
    auto address = [](const qm::LiveValue& value) { return reinterpret_cast<qintptr>(&value); };
    outputPlayer->SetVideoFilters(QStringLiteral("nativeeq=%1:%2:%3:%4, nativehue=%5:%6:%7:%8")
                                   .arg(v.brightness.load())
                                   .arg(v.contrast.load())
                                   .arg(address(v.brightness))
                                   .arg(address(v.contrast))
                                   .arg(v.hue.load())
                                   .arg(v.saturation.load())
                                   .arg(address(v.hue))
                                   .arg(address(v.saturation)));
}

void CropEditor::OpenVideo(const QString& fileName, bool isPaused)
{
    if (!originalPlayer->AVLibLoaded() && !EnsureMediaLibrariesForCropSource(FModel, *originalPlayer))
        return;
    if (!EnsurePlayerSDLForCropSource(FModel, *originalPlayer))
        return;
    originalScreen = originalArea;
    const bool opened1 = originalPlayer->Open(fileName, originalArea, true);
    if (!opened1) {
        FModel.reportError(originalPlayer->LastErrMsg(), QStringLiteral("CLM_FFPlayer1Open"));
        FModel.logAction(originalPlayer->LastErrMsg());
    }
    RaiseOverlay();

    if (!outputPlayer->AVLibLoaded() && !EnsureMediaLibrariesForCropOutput(FModel, *outputPlayer))
        return;
    if (!EnsurePlayerSDLForCropOutput(FModel, *outputPlayer))
        return;
    outputScreen = outputArea;
    const bool opened2 = outputPlayer->Open(fileName, outputArea, true);
    if (!opened2) {
        FModel.reportError(outputPlayer->LastErrMsg(), QStringLiteral("CLM_FFPlayer2Open"));
        FModel.logAction(outputPlayer->LastErrMsg());
    }

    if (isPaused)
        return;
    if (!WaitForBothPaused(opened1, opened2))
        return;
    if (opened1 && originalPlayer->PlayState() == psPause)
        originalPlayer->Resume();
    if (opened2 && outputPlayer->PlayState() == psPause)
        outputPlayer->Resume();
}

// Both players start together once both are ready. A player that never gets
// there (a broken stream, a stuck decoder) is reported after a bounded wait,
// and the other one starts alone.
bool CropEditor::WaitForBothPaused(bool opened1, bool opened2)
{
    auto ready = [](bool opened, MediaPlayer* p) { return !opened || p->PlayState() == psPause; };
    QDeadlineTimer deadline(kReadyWaitMs);
    while (!(ready(opened1, originalPlayer) && ready(opened2, outputPlayer))) {
        if (FClosing)
            return false;
        if (deadline.hasExpired()) {
            for (auto [opened, player, n] : {std::tuple{opened1, originalPlayer, 1}, std::tuple{opened2, outputPlayer, 2}})
                if (!ready(opened, player)) {
                    const QString text =
                        tr("Player %1 did not become ready to play within %2 seconds.")
                            .arg(n)
                            .arg(kReadyWaitMs / 1000);
                    FModel.reportError(text, QStringLiteral("CLM_FFPlayer%1Ready").arg(n));
                    FModel.logAction(text);
                }
            return true;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return !FClosing;
}

void CropEditor::RaiseOverlay()
{
    // The player's drawing surface is a child of originalArea: keep the handles above it.
    for (QWidget* w : {lnleft, lntop, lnright, lnBottom})
        w->raise();
    for (QFrame* h : FHandles)
        h->raise();
}

void CropEditor::onPreviewOpened(qint64 duration, int frameWidth, int frameHeight, int*, int*)
{
    FDuration = duration;
    if (!FirstFileOpen)
        return;
    FirstFileOpen = false;
    try {
        const Job& job = FModel.jobs.at(JobIndex);
        if (const int volume = Host ? Host->previewVolume() : -1; volume >= 0)
            originalPlayer->SetAudioVolume(volume);
        FrameWidth = frameWidth;
        FrameHeight = frameHeight;
        SampleAspect = ProbeSampleAspect(Host ? Host->probingDecoder() : nullptr, job.Source, originalPlayer->VideoStreamIndex());
        edLeft->setMaximum(FrameWidth);
        edWidth->setMaximum(FrameWidth);
        edTop->setMaximum(FrameHeight);
        edHeight->setMaximum(FrameHeight);

        const std::array<std::tuple<int, QCheckBox*, QSlider*>, 3> values = {
            std::tuple{job.Brightness, chBrightness, tbBrightness}, std::tuple{job.Contrast, chContrast, tbContrast},
            std::tuple{job.Saturation, chSaturation, tbSaturation}};
        for (auto [value, box, slider] : values) {
            box->setChecked(value != 0);
            slider->setValue(value);
        }

        const crop::Edits e = crop::MarginsToEdits(
            {job.CropLeft, job.CropTop, job.CropRight, job.CropBottom}, {FrameWidth, FrameHeight});
        const bool cropped = job.CropLeft || job.CropTop || job.CropRight || job.CropBottom;
        SetEditQuietly(edLeft, RoundHalfEven(e.Left));
        SetEditQuietly(edTop, RoundHalfEven(e.Top));
        SetEditQuietly(edWidth, RoundHalfEven(e.Width));
        SetEditQuietly(edHeight, RoundHalfEven(e.Height));
        (void)cropped; // an uncropped job shows the whole frame (MarginsToEdits)
        SelectAspectQuietly(AspectChoiceNumber(job.AspectRatio));
        EditsToCropArea();
        LayoutOutputPreview();
        Picture = crop::PictureRectangle({FrameWidth, FrameHeight}, originalArea->size(), SampleAspect);
    } catch (const QmError& err) {
        FModel.reportError(err.text, QStringLiteral("CLM_FFPlayer1FileOpen"));
    }
}

// --- Edits, handles and the output preview ------------------------------------------

void CropEditor::SetEditQuietly(QSpinBox* edit, int value)
{
    FSuppressEditChange = true;
    edit->setValue(value);
    FSuppressEditChange = false;
}

void CropEditor::SelectAspectQuietly(int index)
{
    FSuppressEditChange = true;
    if (cmbAspectRatio->currentIndex() != index)
        cmbAspectRatio->setCurrentIndex(index);
    else
        onAspectRatioChosen(); // the player's aspect still follows the list
    FSuppressEditChange = false;
}

void CropEditor::onAspectRatioChosen()
{
    OutputAspect = crop::OutputAspectForItem(cmbAspectRatio->currentIndex());
    if (FSuppressEditChange)
        return;
    EditsToCropArea();
    LayoutOutputPreview();
}

void CropEditor::onMarginEdited()
{
    if (FSuppressEditChange)
        return;
    EditsToCropArea();
    LayoutOutputPreview();
}

crop::Handles CropEditor::HandlePositions() const
{
    crop::Handles hs;
    for (int i = 0; i < crop::kHandleCount; ++i)
        hs.Pos[i] = FHandles[i]->pos();
    return hs;
}

crop::Edits CropEditor::EditValues() const
{
    return {double(edLeft->value()), double(edTop->value()), double(edWidth->value()), double(edHeight->value())};
}

void CropEditor::ApplyHandles(const crop::Handles& hs)
{
    for (int i = 0; i < crop::kHandleCount; ++i)
        FHandles[i]->move(hs.Pos[i]);
    const crop::Lines l = crop::CropLines(hs);
    // A side of no length still keeps one dot.
    auto place = [](QWidget* line, const QRect& r) { line->setGeometry(r.isEmpty() ? QRect(r.topLeft(), QSize(1, 1)) : r); };
    place(lnleft, l.Left);
    place(lntop, l.Top);
    place(lnright, l.Right);
    place(lnBottom, l.Bottom);
}

void CropEditor::EditsToCropArea()
{
    crop::Handles hs = HandlePositions();
    if (crop::EditsToCropArea(hs, {FrameWidth, FrameHeight}, originalArea->size(), EditValues(), SampleAspect))
        ApplyHandles(hs);
}

void CropEditor::CropAreaToEdits(bool isReset)
{
    const QSize current = originalPlayer->CurrentFrameSize();
    if (current.width() <= 0 || current.height() <= 0)
        return;
    try {
        const std::optional<crop::Edits> e = crop::CropAreaToEdits(HandlePositions(), current, originalArea->size(), SampleAspect);
        if (!e)
            return;
        SetEditQuietly(edLeft, RoundHalfEven(e->Left));
        SetEditQuietly(edTop, RoundHalfEven(e->Top));
        SetEditQuietly(edWidth, RoundHalfEven(e->Width));
        SetEditQuietly(edHeight, RoundHalfEven(e->Height));
        if (!isReset)
            return;
        SetEditQuietly(edLeft, 0);
        SetEditQuietly(edTop, 0);
        SetEditQuietly(edWidth, current.width());
        SetEditQuietly(edHeight, current.height());
        for (QSlider* s : {tbBrightness, tbContrast, tbSaturation})
            s->setValue(0);
        EditsToCropArea();
        SelectAspectQuietly(0);
        LayoutOutputPreview();
    } catch (const std::exception&) {
        FModel.reportError(crop::PaintCropAreaMessage(FrameWidth, FrameHeight, originalPlayer->AspectRatio()),
                    QStringLiteral("CLM_PaintCropArea"));
    }
}

// The job's target size; without one (a sound format), that of the output
// preview area, so the preview still shows the chosen shape.
QSize CropEditor::TargetSize() const
{
    try {
        const Format& format = FModel.catalog.formatOf(FModel.jobs.at(JobIndex));
        const int w = RequiredNumber(format.Width), h = RequiredNumber(format.Height);
        if (w > 0 && h > 0)
            return {w, h};
    } catch (const QmError&) {
        // An audio format or a job without a format: no target size.
    }
    return outputPanel->size();
}

// The output preview shows the output frame as the conversion will write it:
// the same placement of the picture (PlaceOutputPicture) decides where the
// viewport, which shows exactly the crop region, sits in the frame.
void CropEditor::LayoutOutputPreview()
{
    const crop::Edits edits = EditValues();
    const QSize target = TargetSize();
    std::optional<crop::OutputLayout> l;
    try {
        const ::SampleAspect sar = FModel.jobs.at(JobIndex).SourceSampleAspect;
        const int w = int(RoundHalfEven(edits.Width)), h = int(RoundHalfEven(edits.Height));
        const AspectChoice choice = AspectChoiceFromNumber(cmbAspectRatio->currentIndex());
        double frameAspect = 0;
        try {
            frameAspect = FrameDisplayAspect(FModel.catalog.formatOf(FModel.jobs.at(JobIndex)),
                                             ChosenDisplayAspect(w, h, sar, choice, target.width(), target.height(),
                                                                 4.0 / 3.0));
        } catch (const QmError&) {
            // No format: square pixels.
        }
        const OutputGeometry g = PlaceOutputPicture(w, h, sar, choice, target.width(), target.height(), frameAspect);
        // A frame a player stretches is drawn as it shows.
        const double stretch = frameAspect > 0 ? frameAspect * target.height() / target.width() : 1.0;
        const QSize shown(int(RoundHalfEven(target.width() * stretch)), target.height());
        const QRect picture(int(RoundHalfEven(g.PictureLeft * stretch)), g.PictureTop,
                            int(RoundHalfEven(g.PictureWidth * stretch)), g.PictureHeight);
        l = crop::LayoutOutputFrame({FrameWidth, FrameHeight}, outputPanel->size(), edits, shown, picture);
    } catch (const QmError&) {
        // No placement for a region without area: keep the last layout.
    }
    if (!l)
        return;
    OutputFrame = l->Frame;
    outputViewport->setGeometry(l->Viewport);
    outputArea->setGeometry(l->Surface);
}

bool CropEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == skinFrame->Client() && event->type() == QEvent::Resize) {
        LayoutControls();
        return false;
    }
    const auto it = std::find(FHandles.begin(), FHandles.end(), watched);
    if (it == FHandles.end())
        return QDialog::eventFilter(watched, event);
    // The handles see every event: cast only once the type says mouse.
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() == Qt::LeftButton)
            DragState.Press(me->position().toPoint(), SourcePlayerState == psStop);
        return true;
    }
    case QEvent::MouseMove: {
        const auto* me = static_cast<QMouseEvent*>(event);
        const std::optional<QPoint> target = DragState.Target((*it)->pos(), me->position().toPoint());
        if (!target)
            return true;
        crop::Handles hs = HandlePositions();
        const auto h = static_cast<crop::Handle>(it - FHandles.begin());
        if (crop::MoveHandle(hs, h, *target, Picture)) {
            ApplyHandles(hs);
            CropAreaToEdits(false);
            LayoutOutputPreview();
            originalArea->update();
            outputArea->update();
        }
        return true;
    }
    case QEvent::MouseButtonRelease:
        DragState.Release();
        return true;
    default:
        return QDialog::eventFilter(watched, event);
    }
}

// --- Playing --------------------------------------------------------------------

void CropEditor::playPreview()
{
    PlayButton->setChecked(true);
    PauseButton->setChecked(false);
    if (SourcePlayerState == psPause) {
        originalPlayer->Resume();
        outputPlayer->Resume();
        return;
    }
    try {
        OpenVideo(FModel.jobs.at(JobIndex).Source, false);
    } catch (const QmError& e) {
        FModel.reportError(e.text, QStringLiteral("CLM_PlayButtonClick"));
    }
}

void CropEditor::pausePreview()
{
    PauseButton->setChecked(true);
    PlayButton->setChecked(false);
    originalPlayer->Pause();
    outputPlayer->Pause();
}

void CropEditor::StopAction()
{
    PlayButton->setChecked(false);
    PauseButton->setChecked(false);
    originalPlayer->Stop(false);
    outputPlayer->Stop(false);
    videotrackbar->setValue(videotrackbar->maximum());
    originalArea->update();
    outputArea->update();
}

void CropEditor::SliderStartDrag(QCheckBox* box)
{
    box->setChecked(true);
    if (SourcePlayerState == psPause) {
        PlayButton->setChecked(true);
        playPreview();
    }
}

void CropEditor::seekToTrackBar()
{
    if (IsPrimaryMouseButtonDown())
        return;
    const int max = std::max(1, videotrackbar->maximum());
    const std::int64_t position = std::int64_t(videotrackbar->value()) * FDuration / max;
    originalPlayer->Seek(position, 0, false);
    outputPlayer->Seek(position, 0, false);
    EditorSeekDragging = false;
}

void CropEditor::onPreviewPosition(qint64 position)
{
    if (position < 0 || FDuration <= 0 || IsPrimaryMouseButtonDown() || EditorSeekDragging)
        return;
    QSignalBlocker quiet(videotrackbar);
    videotrackbar->setValue(int(position * videotrackbar->maximum() / FDuration));
}

void CropEditor::onPreviewState(PlaybackState state)
{
    SourcePlayerState = state;
    if (state == psEnd)
        ShowEndOfClip();
}

// At the end of the file both players keep their last picture, so the handles
// stay usable and the output still shows; Play starts the file again.
void CropEditor::ShowEndOfClip()
{
    PlayButton->setChecked(false);
    PauseButton->setChecked(false);
    QSignalBlocker quiet(videotrackbar);
    videotrackbar->setValue(videotrackbar->maximum());
}

void CropEditor::FFPlayer2VideoHook(qint64)
{
    if (!FirstOutputFrame)
        return;
    FirstOutputFrame = false;
    // The surface already has the output's proportions; a nudge would bend them.
    outputArea->update();
}

// --- Storing and closing ----------------------------------------------------------

void CropEditor::resetCrop() { CropAreaToEdits(true); }

void CropEditor::applyCrop()
{
    try {
        FModel.jobs.at(JobIndex);
        const crop::Margins m = crop::EditsToMargins(EditValues(), {FrameWidth, FrameHeight});
        JobPicture picture;
        picture.CropLeft = m.Left;
        picture.CropTop = m.Top;
        picture.CropRight = m.Right;
        picture.CropBottom = m.Bottom;
        picture.AspectRatio = AspectChoiceFromNumber(cmbAspectRatio->currentIndex());
        picture.Brightness = tbBrightness->value();
        picture.Saturation = tbSaturation->value();
        picture.Contrast = tbContrast->value();
        FModel.jobs.setPicture(JobIndex, picture);
    } catch (const QmError& e) {
        FModel.reportError(e.text, QStringLiteral("CLM_CropApply"));
    }
}

void CropEditor::acceptCrop()
{
    applyCrop();
    accept();
}

void CropEditor::cancelCrop() { reject(); }

void CropEditor::done(int result)
{
    onClosed();
    QDialog::done(result);
}

void CropEditor::onClosed()
{
    FClosing = true;
    StopAction();
    const crop::OutputLayout l = crop::DefaultOutputLayout(outputPanel->size());
    outputViewport->setGeometry(l.Viewport);
    outputArea->setGeometry(l.Surface);
}

void CropEditor::SetUpKeyboardAndNames()
{
    ChainTabOrder({PlayButton, PauseButton, StopButton, videotrackbar, edLeft, edTop, edWidth, edHeight, cmbAspectRatio,
                   chBrightness, tbBrightness, chContrast, tbContrast, chSaturation, tbSaturation, resetAllButton,
                   applyButton, okButton, cancelButton});
    NameForReaders(PlayButton, tr("Play"));
    NameForReaders(PauseButton, tr("Pause"));
    NameForReaders(StopButton, tr("Stop"));
    NameForReaders(videotrackbar, tr("Position"));
    const std::array<QSpinBox*, 4> edits = {edLeft, edTop, edWidth, edHeight};
    for (int i = 0; i < 4; ++i) {
        FEditCaptions[i]->setBuddy(edits[i]);
        // Without the colon (and the space French puts before it).
        NameForReaders(edits[i], FEditCaptions[i]->text().chopped(1).trimmed());
    }
    FAspectCaption->setBuddy(cmbAspectRatio);
    NameForReaders(cmbAspectRatio, tr("Aspect ratio"));
    NameForReaders(tbBrightness, tr("Brightness"));
    NameForReaders(tbContrast, tr("Contrast"));
    NameForReaders(tbSaturation, tr("Saturation"));
    NameForReaders(originalArea, tr("Original Preview"));
    NameForReaders(outputPanel, tr("Output Preview"));
}
