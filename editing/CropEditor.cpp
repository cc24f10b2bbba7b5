/*
 * Runs a modal dialog that edits the crop rectangle, output aspect and picture adjustments of one
 * job, with the source and the result playing side by side. Showing it opens the job's file in
 * both players; the first file-open notification loads the job's stored values into the controls.
 * The four spin boxes hold the region: dragged handles write to them, typed values move the
 * handles, and both paths end in LayoutOutputPreview. The sliders act through live values that the
 * output player's filters read while it runs. Nothing reaches the job until applyCrop, and closing
 * by any button goes through done, which stops both players.
 */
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
// Height of a preview at the default client size; LayoutControls arrives at the same number there:
// 446 - 28 - 196 = 222.
constexpr int kPreviewH = 222;
constexpr int kClientW = 680;
constexpr int kClientH = 446;
constexpr int kMargin = 12;
// What the default width leaves between the previews: 680 - 2 * 12 - 2 * 319 = 18. It stays fixed
// when the window grows, so the spare width goes to the previews.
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
    // The lines are laid over the preview and take no mouse events, so a press on one goes to the
    // widget beneath instead of being swallowed.
    explicit DottedLine(QWidget* parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // One white pixel, one left as it is, along the longer side. The widget's own shape
        // decides the direction, so the same class serves all four sides; a 1 x 1 widget counts as
        // horizontal and gets a single dot.
        for (int i = 0; i < std::max(width(), height()); i += 2) {
            p.fillRect(width() >= height() ? QRect(i, 0, 1, 1) : QRect(0, i, 1, 1), Qt::white);
        }
    }
};

// A panel that stays black under the dialog skin. The style sheet selects by object name, so the
// rule does not spread to child widgets; the name must therefore be set and be unique among the
// panels.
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

// Makes a small symbol button with its own style sheet. The checked look matters only for Play and
// Pause, which BuildControls makes checkable to show the playing state.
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

// Zero, the middle of the range, means no adjustment: unticking the box beside the slider sets it
// to 0, and a job value of 0 leaves that box unticked.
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
    // A missing decoder or a file that does not load gives square pixels, so the editor can still
    // lay out the picture.
    if (!probe)
        return 1.0;
    MediaDecoder& decoder = *probe;
    if (!decoder.LoadFile(source))
        return 1.0;
    double sar = 1.0;
    try {
        for (int i = 0; i < decoder.StreamCount(); ++i) {
            // A negative videoStream accepts the first video stream; otherwise only the stream
            // with that exact index counts. The break below ends the search at the first match,
            // even when its aspect is unusable and 1 is kept.
            if (!decoder.IsVideoStream(i) || (videoStream >= 0 && i != videoStream))
                continue;
            const Rational r = decoder.VideoStreamInfo(i).sampleAspectRatio;
            if (r.num > 0 && r.den > 0)
                sar = double(r.num) / r.den;
            break;
        }
    } catch (const QmError&) {
        // A value may already have been taken when the error comes, so it is put back to square
        // pixels. Control then falls through to CloseFile, which must run here too because the
        // decoder belongs to the main window.
        sar = 1.0;
    }
    decoder.CloseFile();
    return sar;
}

} // namespace

// The order of the steps matters. MinimumClientSize measures the captions and buttons, so
// BuildControls comes first; BindEvents connects to the players, so they must exist before it. The
// layout done inside BuildControls runs before there are players and must not touch them.
CropEditor::CropEditor(Workspace& model, JobListHost* host, QWidget* parent)
    : QDialog(parent), m_host(host), m_model(model)
{
    setObjectName(QStringLiteral("CropEditor"));
    setWindowTitle(tr("Edit"));
    setModal(true);
    m_skinFrame = new SkinFrame(this, SkinFrame::MaximizeButton | SkinFrame::CloseButton, Skin::Dialogs);
    BuildControls();
    // Wider than the design only where a language's captions need it.
    const QSize least = MinimumClientSize();
    m_skinFrame->SetClientSize(std::max(kClientW, least.width()), kClientH);
    m_skinFrame->Client()->setMinimumSize(least);
    // Resizes of the client area arrive in eventFilter, which calls LayoutControls; there is no Qt
    // layout that would place the controls.
    m_skinFrame->Client()->installEventFilter(this);

    m_originalPlayer = new MediaPlayer(this);
    m_originalPlayer->setObjectName(PlayerName(1));
    m_outputPlayer = new MediaPlayer(this);
    m_outputPlayer->setObjectName(PlayerName(2));
    // Both players play the same file, so the sound comes from the original player only.
    m_outputPlayer->SetMute(true);
    // Turns on the per-picture notification that onOutputPicture receives.
    m_outputPlayer->SetVideoHook(true);
    // The output player fills its surface; the layout gives the surface the
    // proportions the output will have (LayoutOutputPreview).
    m_outputPlayer->SetAspectRatio(-1);

    // The filter texts name the live values by address; only registered
    // addresses are accepted by the engine.
    RegisterLivePictureValues(m_liveValues);
    BindEvents();
    SetUpKeyboardAndNames();
}

// The players are deleted by hand although this dialog is their parent: QObject deletes its
// children only in its own destructor, after the members of this class are gone.
CropEditor::~CropEditor()
{
    // The output player's chain reads the live values until its threads end:
    // the players go before the values do (filters/LivePictureValues.h).
    delete m_outputPlayer;
    delete m_originalPlayer;
    m_outputPlayer = m_originalPlayer = nullptr;
    // Last, once no player is left that could read through the registered addresses.
    UnregisterLivePictureValues(m_liveValues);
}

QSize CropEditor::MinimumClientSize() const
{
    // The edits' two columns need a preview's width, the picture sliders the other's.
    const ControlWidths w = ControlWidthsForTexts();
    // Three needs compete for one preview's width: the design size, the two edit columns less the
    // 10 pixels they may reach into the gap, and a box caption with a slider of at least 100
    // pixels. With 104-pixel captions the columns need 2 * 158 + 3 = 319, exactly the design
    // width. With 120-pixel captions they need 351 - 10 = 341, so the window becomes 24 + 18 + 682
    // = 724 wide.
    const int preview = std::max({kPreviewW, EditsWidth(w.editCaption) - kEditsIntoGap, w.box + 4 + 100});
    const int buttons = w.resetButton + 3 * w.button + 3 * 8;
    const int width = std::max(2 * kMargin + kPreviewGap + 2 * preview, 2 * kMargin + buttons);
    // The least height keeps everything but the previews at full size: 28 + 150 + 196 = 374.
    return {std::max(kClientW, width), kPreviewTop + kMinPreviewH + kBelowPreviews};
}

// Measures the translated texts. Each group of controls shares the width of its widest member,
// never less than the design's number, so columns and buttons stay aligned in every language.
CropEditor::ControlWidths CropEditor::ControlWidthsForTexts() const
{
    auto widest = [](std::initializer_list<QWidget*> controls, int least) {
        for (QWidget* c : controls) {
            // A size hint taken before the widget is polished would miss the style sheet's font
            // and padding, and this runs before the dialog is first shown.
            c->ensurePolished();
            least = std::max(least, c->sizeHint().width());
        }
        return least;
    };
    ControlWidths w;
    w.editCaption = widest({m_editCaptions[0], m_editCaptions[1], m_editCaptions[2], m_editCaptions[3]}, 104);
    w.aspectCaption = widest({m_aspectCaption}, 100);
    w.box = widest({m_chBrightness, m_chContrast, m_chSaturation}, 100);
    w.button = widest({m_applyButton, m_okButton, m_cancelButton}, 88);
    w.resetButton = widest({m_resetAllButton}, 88);
    return w;
}

// Creates the controls once, without positions, and ends with a first LayoutControls. Signals are
// connected later in BindEvents, so the values set here trigger no handler.
void CropEditor::BuildControls()
{
    QWidget* c = m_skinFrame->Client();
    m_originalLabel = new QLabel(tr("Original Preview"), c);
    m_originalLabel->setObjectName(QStringLiteral("lblOriginal"));
    m_outputLabel = new QLabel(tr("Output Preview"), c);
    m_outputLabel->setObjectName(QStringLiteral("lblOutput"));

    m_originalArea = BlackPanel(c, "originalArea");
    m_outputPanel = BlackPanel(c, "outputPanel");
    // Panel, viewport and drawing area are nested because a child widget is clipped to its parent:
    // the output player draws the whole picture into outputArea, and the viewport lets only the
    // cropped part show.
    m_outputViewport = BlackPanel(m_outputPanel, "outputViewport");
    m_outputArea = BlackPanel(m_outputViewport, "outputArea");

    // The handles run clockwise from the top left corner. Their index is cast to crop::Handle in
    // eventFilter and used for crop::Handles::pos, so names, cursors and the enumeration must keep
    // the same order.
    const char* names[] = {"szLeftTop", "szTopMiddle", "szRightTop", "szRightMiddle",
                           "szRightBottom", "szBottomMiddle", "szLeftBottom", "szLeftMiddle"};
    const Qt::CursorShape cursors[] = {Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor,
                                       Qt::SizeHorCursor,  Qt::SizeFDiagCursor, Qt::SizeVerCursor,
                                       Qt::SizeBDiagCursor, Qt::SizeHorCursor};
    for (int i = 0; i < crop::kHandleCount; ++i) {
        auto* h = new QFrame(m_originalArea);
        h->setObjectName(QString::fromLatin1(names[i]));
        h->setFrameStyle(QFrame::Panel | QFrame::Raised);
        h->setStyleSheet(QStringLiteral("#%1 { background: white; border: 1px solid #8a93a3; }")
                             .arg(QString::fromLatin1(names[i])));
        h->setFixedSize(crop::kHandleWidth, crop::kHandleHeight);
        h->setCursor(cursors[i]);
        // The handles have no mouse code of their own; eventFilter does the dragging.
        h->installEventFilter(this);
        m_handles[i] = h;
    }
    m_szLeftTop = m_handles[0];
    m_szTopMiddle = m_handles[1];
    m_szRightTop = m_handles[2];
    m_szRightMiddle = m_handles[3];
    m_szRightBottom = m_handles[4];
    m_szBottomMiddle = m_handles[5];
    m_szLeftBottom = m_handles[6];
    m_szLeftMiddle = m_handles[7];
    m_lnleft = new DottedLine(m_originalArea);
    m_lntop = new DottedLine(m_originalArea);
    m_lnright = new DottedLine(m_originalArea);
    m_lnBottom = new DottedLine(m_originalArea);
    m_lnleft->setObjectName(QStringLiteral("lnleft"));
    m_lntop->setObjectName(QStringLiteral("lntop"));
    m_lnright->setObjectName(QStringLiteral("lnright"));
    m_lnBottom->setObjectName(QStringLiteral("lnBottom"));

    m_playButton = PlayerButton(c, "PlayButton", Glyph::Play, tr("Play full video"));
    m_pauseButton = PlayerButton(c, "PauseButton", Glyph::Pause, tr("Pause"));
    m_stopButton = PlayerButton(c, "StopButton", Glyph::Stop, tr("Stop"));
    m_playButton->setCheckable(true);
    m_pauseButton->setCheckable(true);
    m_videotrackbar = new QSlider(Qt::Horizontal, c);
    m_videotrackbar->setObjectName(QStringLiteral("videotrackbar"));
    // A provisional range: onShown replaces the maximum with the bar's width in pixels.
    m_videotrackbar->setRange(0, 1000);

    const QStringList editCaptions = {tr("Crop area left:"), tr("Crop area top:"), tr("Crop area width:"),
                                      tr("Crop area height:")};
    std::array<QSpinBox**, 4> edits = {&m_leftEdit, &m_topEdit, &m_widthEdit, &m_heightEdit};
    const char* editNames[] = {"edLeft", "edTop", "edWidth", "edHeight"};
    for (int i = 0; i < 4; ++i) {
        m_editCaptions[i] = new QLabel(editCaptions[i], c);
        m_editCaptions[i]->setObjectName(QStringLiteral("%1Caption").arg(QString::fromLatin1(editNames[i])));
        auto* e = new QSpinBox(c);
        e->setObjectName(QString::fromLatin1(editNames[i]));
        // Wide limits until a file is open; onPreviewOpened lowers each maximum to the frame's
        // width or height.
        e->setRange(0, 100000);
        e->setSingleStep(1);
        *edits[i] = e;
    }
    m_aspectCaption = new QLabel(tr("Aspect ratio:"), c);
    m_aspectCaption->setObjectName(QStringLiteral("aspectCaption"));
    m_aspectRatioCombo = new QComboBox(c);
    m_aspectRatioCombo->setObjectName(QStringLiteral("cmbAspectRatio"));
    // The position in this list is the stored choice: it is passed to AspectChoiceFromNumber and
    // crop::OutputAspectForItem, so entries cannot be reordered or inserted without changing
    // those.
    m_aspectRatioCombo->addItems({tr("Keep Original"), tr("Full Screen"), tr("4:3"), tr("16:9")});

    const QStringList boxCaptions = {tr("Brightness"), tr("Contrast"), tr("Saturation")};
    std::array<QCheckBox**, 3> boxes = {&m_chBrightness, &m_chContrast, &m_chSaturation};
    std::array<QSlider**, 3> sliders = {&m_brightnessSlider, &m_contrastSlider, &m_saturationSlider};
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
    m_resetAllButton = button("resetAllButton", tr("Reset All"));
    m_applyButton = button("applyButton", tr("Apply"));
    m_okButton = button("okButton", tr("OK"));
    m_cancelButton = button("cancelButton", tr("Cancel"));
    // Enter in the dialog stores the values and closes.
    m_okButton->setDefault(true);
    LayoutControls();
}

// Places every control for the client area's size: two equal previews side by
// side take the spare room; the rows under them keep their sizes, the bottom
// buttons stay at the bottom edge.
void CropEditor::LayoutControls()
{
    // Never smaller than the minimum (the area has no size of its own before the first show).
    const QSize client = m_skinFrame->Client()->size().expandedTo(MinimumClientSize());
    const int cw = client.width(), ch = client.height();
    // Whatever is left after margins and gap is split evenly. At the default 680 x 446 each
    // preview is (680 - 24 - 18) / 2 = 319 wide and the right one starts at x = 680 - 12 - 319 =
    // 349.
    const int pw = (cw - 2 * kMargin - kPreviewGap) / 2;
    const int ph = ch - kPreviewTop - kBelowPreviews;
    const int x1 = kMargin, x2 = cw - kMargin - pw;

    m_originalLabel->setGeometry(x1, 8, pw, 18);
    m_outputLabel->setGeometry(x2, 8, pw, 18);
    m_originalArea->setGeometry(x1, kPreviewTop, pw, ph);
    m_outputPanel->setGeometry(x2, kPreviewTop, pw, ph);

    // The rows below hang from the previews' bottom edge. At the default size the player buttons
    // are at y = 258, the first row of edits at 298 and the aspect list at 358.
    const int py = kPreviewTop + ph + 8;
    m_playButton->move(x1, py);
    m_pauseButton->move(x1 + 34, py);
    m_stopButton->move(x1 + 68, py);
    m_videotrackbar->setGeometry(x1 + 108, py + 3, cw - kMargin - (x1 + 108), 20);

    // Captions and buttons take the room their texts need (longer in some
    // languages); the English texts keep the design's widths.
    const ControlWidths cw2 = ControlWidthsForTexts();
    const int ey = py + 40;
    std::array<QSpinBox*, 4> edits = {m_leftEdit, m_topEdit, m_widthEdit, m_heightEdit};
    for (int i = 0; i < 4; ++i) {
        // The index fills the grid row by row: left and top share the first row, width and height
        // the second. A column step is caption + 54 for the edit + 3 of space, the same sum as in
        // EditsWidth.
        const int x = x1 + (i % 2) * (cw2.editCaption + 57), y = ey + (i / 2) * 30;
        m_editCaptions[i]->setGeometry(x, y + 2, cw2.editCaption, 20);
        edits[i]->setGeometry(x + cw2.editCaption, y, 54, 24);
    }
    // The list starts under the left column's edits unless the aspect caption needs more room;
    // both then move right together, and the list's width shrinks by the same amount so its right
    // edge stays put.
    const int aspectX = std::max(cw2.editCaption, cw2.aspectCaption + 4);
    m_aspectCaption->setGeometry(x1, ey + 62, aspectX - 4, 20);
    m_aspectRatioCombo->setGeometry(x1 + aspectX, ey + 60,
                                std::max(kPreviewW, EditsWidth(cw2.editCaption) - kEditsIntoGap) - aspectX, 24);

    std::array<QCheckBox*, 3> boxes = {m_chBrightness, m_chContrast, m_chSaturation};
    std::array<QSlider*, 3> sliders = {m_brightnessSlider, m_contrastSlider, m_saturationSlider};
    for (int i = 0; i < 3; ++i) {
        const int y = ey + i * 30;
        boxes[i]->setGeometry(x2, y + 2, cw2.box, 20);
        sliders[i]->setGeometry(x2 + cw2.box + 4, y + 2, pw - cw2.box - 4, 20);
    }

    const int by = ch - 40, bw = cw2.button;
    m_resetAllButton->setGeometry(x1, by, cw2.resetButton, 28);
    // The three buttons are placed from the right edge, 8 apart. With 88-pixel buttons in a
    // 680-pixel area they start at 388, 484 and 580.
    m_applyButton->setGeometry(cw - kMargin - 3 * bw - 2 * 8, by, bw, 28);
    m_okButton->setGeometry(cw - kMargin - 2 * bw - 8, by, bw, 28);
    m_cancelButton->setGeometry(cw - kMargin - bw, by, bw, 28);

    // With a file open, the handles are computed again from the edits and not scaled from their
    // old places, so repeated resizing adds no rounding error to the crop region.
    if (m_geometry.frameWidth > 0 && m_geometry.frameHeight > 0) {
        // The picture moved with the preview: lay the rectangle over it again.
        m_geometry.picture = crop::PictureRectangle({m_geometry.frameWidth, m_geometry.frameHeight}, m_originalArea->size(), m_geometry.sampleAspect);
        EditsToCropArea();
        LayoutOutputPreview();
    } else {
        // Before a file is open the preview area itself stands in for the frame: the same size is
        // given as frame and as area, with edits that cover it all, so the handles frame the whole
        // black panel.
        crop::Handles whole;
        crop::EditsToCropArea(whole, m_originalArea->size(), m_originalArea->size(), {0, 0, double(pw), double(ph)});
        ApplyHandles(whole);
        const crop::OutputLayout l = crop::DefaultOutputLayout(m_outputPanel->size());
        m_outputViewport->setGeometry(l.viewport);
        m_outputArea->setGeometry(l.surface);
    }
}

// Connects controls and players to the handlers. The position slider's valueChanged is
// deliberately absent here: code that moves the bar, as onPreviewPosition and StopAction do, must
// not cause a seek.
void CropEditor::BindEvents()
{
    connect(m_playButton, &QPushButton::clicked, this, &CropEditor::playPreview);
    connect(m_pauseButton, &QPushButton::clicked, this, &CropEditor::pausePreview);
    connect(m_stopButton, &QPushButton::clicked, this, &CropEditor::StopAction);
    // Set for the length of a drag so that onPreviewPosition leaves the slider alone;
    // seekToTrackBar clears it after the seek.
    connect(m_videotrackbar, &QSlider::sliderPressed, this, [this] { m_editorSeekDragging = true; });
    connect(m_videotrackbar, &QSlider::sliderReleased, this, &CropEditor::seekToTrackBar);
    // Keyboard and page steps end a change at once; the value is set after actionTriggered.
    connect(m_videotrackbar, &QSlider::actionTriggered, this, [this](int action) {
        if (action != QAbstractSlider::SliderMove && action != QAbstractSlider::SliderNoAction)
            QTimer::singleShot(0, this, &CropEditor::seekToTrackBar);
    });
    connect(m_aspectRatioCombo, &QComboBox::currentIndexChanged, this, &CropEditor::onAspectRatioChosen);
    for (QSpinBox* e : {m_leftEdit, m_topEdit, m_widthEdit, m_heightEdit})
        connect(e, &QSpinBox::valueChanged, this, &CropEditor::onMarginEdited);

    const std::array<std::pair<QCheckBox*, QSlider*>, 3> pairs = {
        std::pair{m_chBrightness, m_brightnessSlider}, std::pair{m_chContrast, m_contrastSlider},
        std::pair{m_chSaturation, m_saturationSlider}};
    for (auto [box, slider] : pairs) {
        // The clicked signal comes only from the user. With toggled, the setChecked calls in
        // onPreviewOpened and SliderStartDrag could also run this and reset a slider.
        connect(box, &QCheckBox::clicked, this, [box, slider] {
            if (!box->isChecked())
                slider->setValue(0);
        });
        connect(slider, &QSlider::sliderPressed, this, [this, box] { SliderStartDrag(box); });
    }
    // Each change, by the user or by setValue, goes straight into the value the running filter
    // reads, so the picture follows without a new filter text or a reopened file.
    connect(m_brightnessSlider, &QSlider::valueChanged, this, [this](int v) { m_liveValues.brightness.store(v); });
    connect(m_contrastSlider, &QSlider::valueChanged, this, [this](int v) { m_liveValues.contrast.store(v); });
    connect(m_saturationSlider, &QSlider::valueChanged, this, [this](int v) { m_liveValues.saturation.store(v); });

    connect(m_resetAllButton, &QPushButton::clicked, this, &CropEditor::resetCrop);
    connect(m_applyButton, &QPushButton::clicked, this, &CropEditor::applyCrop);
    connect(m_okButton, &QPushButton::clicked, this, &CropEditor::acceptCrop);
    connect(m_cancelButton, &QPushButton::clicked, this, &CropEditor::cancelCrop);

    // The file-open notification hands the drawing size by pointer: direct.
    connect(m_originalPlayer, &MediaPlayer::OnFileOpen, this, &CropEditor::onPreviewOpened, Qt::DirectConnection);
    connect(m_originalPlayer, &MediaPlayer::OnPosition, this, &CropEditor::onPreviewPosition);
    connect(m_originalPlayer, &MediaPlayer::OnState, this, &CropEditor::onPreviewState);
    connect(m_outputPlayer, &MediaPlayer::OnVideoHook, this, &CropEditor::onOutputPicture);
}

// --- Showing and opening --------------------------------------------------------

void CropEditor::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A spontaneous show event comes from the window system, for example when a minimized window
    // is restored. Only a show asked for by the program loads the job again, so edits in progress
    // survive.
    if (!event->spontaneous())
        onShown();
}

// Resets what an earlier showing left behind, then opens the job's file. Both first-time flags
// must be set before OpenVideo: the notifications it causes read them to decide whether to load
// the job's stored values.
void CropEditor::onShown()
{
    m_closing = false;
    m_firstOutputFrame = true;
    // One slider step per pixel of the bar: at the default size it is 680 - 12 - 120 = 548 wide,
    // so the range becomes 0 to 548. The lower limit of 1 keeps the divisions by the maximum
    // valid.
    m_videotrackbar->setMaximum(std::max(1, m_videotrackbar->width()));
    m_firstFileOpen = true;
    // Without a host the index is -1. It is looked up only inside the try below, so a QmError from
    // the job list ends as a reported error.
    m_jobIndex = m_host ? m_host->selectedJobIndex() : -1;
    RegisterEqFilter();
    RegisterHueFilter();
    // The filters are registered before the text that names them is handed over, and the text is
    // set before the file is opened.
    UpdateVideoFilters();
    try {
        OpenVideo(m_model.jobs.at(m_jobIndex).source, false);
    } catch (const QmError& e) {
        m_model.reportError(e.text, QStringLiteral("CLM_CropFormShow"));
    }
}

// Builds the filter text from the present values and the addresses of the same values. With
// brightness 20 and contrast 0 it begins nativeeq=20:0: followed by the two addresses in decimal.
// The numbers only give the starting state; later slider moves are read through the addresses.
// Each number must keep its place relative to its address.
void CropEditor::UpdateVideoFilters()
{
    LivePictureValues& v = m_liveValues;
    v.hue.store(0);
    auto address = [](const qm::LiveValue& value) { return reinterpret_cast<qintptr>(&value); };
    m_outputPlayer->SetVideoFilters(QStringLiteral("nativeeq=%1:%2:%3:%4, nativehue=%5:%6:%7:%8")
                                   .arg(v.brightness.load())
                                   .arg(v.contrast.load())
                                   .arg(address(v.brightness))
                                   .arg(address(v.contrast))
                                   .arg(v.hue.load())
                                   .arg(v.saturation.load())
                                   .arg(address(v.hue))
                                   .arg(address(v.saturation)));
}

// Opens the file in both players, waits until each has reached its paused state, then resumes them
// together. Failing to prepare the libraries or SDL for a player ends the whole call, while a file
// that does not open is reported and the other player still goes on.
void CropEditor::OpenVideo(const QString& fileName, bool isPaused)
{
    if (!m_originalPlayer->AVLibLoaded() && !EnsureMediaLibrariesForCropSource(m_model, *m_originalPlayer))
        return;
    if (!EnsurePlayerSDLForCropSource(m_model, *m_originalPlayer))
        return;
    m_originalScreen = m_originalArea;
    const bool opened1 = m_originalPlayer->Open(fileName, m_originalArea, true);
    if (!opened1) {
        m_model.reportError(m_originalPlayer->LastErrMsg(), QStringLiteral("CLM_FFPlayer1Open"));
        m_model.logAction(m_originalPlayer->LastErrMsg());
    }
    // Opening may have put the player's surface on top of the crop lines and handles.
    RaiseOverlay();

    if (!m_outputPlayer->AVLibLoaded() && !EnsureMediaLibrariesForCropOutput(m_model, *m_outputPlayer))
        return;
    if (!EnsurePlayerSDLForCropOutput(m_model, *m_outputPlayer))
        return;
    m_outputScreen = m_outputArea;
    const bool opened2 = m_outputPlayer->Open(fileName, m_outputArea, true);
    if (!opened2) {
        m_model.reportError(m_outputPlayer->LastErrMsg(), QStringLiteral("CLM_FFPlayer2Open"));
        m_model.logAction(m_outputPlayer->LastErrMsg());
    }

    if (isPaused)
        return;
    // False comes only when the dialog was closed during the wait; resuming then would restart
    // players that onClosed has stopped.
    if (!WaitForBothPaused(opened1, opened2))
        return;
    // The state is asked again because the wait also returns true after a timeout, when one of the
    // two may not be paused.
    if (opened1 && m_originalPlayer->PlayState() == psPause)
        m_originalPlayer->Resume();
    if (opened2 && m_outputPlayer->PlayState() == psPause)
        m_outputPlayer->Resume();
}

// Both players start together once both are ready. A player that never gets
// there (a broken stream, a stuck decoder) is reported after a bounded wait,
// and the other one starts alone.
bool CropEditor::WaitForBothPaused(bool opened1, bool opened2)
{
    // A player whose file did not open counts as ready, so it never holds up the other.
    auto ready = [](bool opened, MediaPlayer* p) { return !opened || p->PlayState() == psPause; };
    QDeadlineTimer deadline(kReadyWaitMs);
    while (!(ready(opened1, m_originalPlayer) && ready(opened2, m_outputPlayer))) {
        // Checked before anything else in each round: the events processed below can include the
        // user's click on Cancel, which sets the flag from inside this loop.
        if (m_closing)
            return false;
        if (deadline.hasExpired()) {
            for (auto [opened, player, n] : {std::tuple{opened1, m_originalPlayer, 1}, std::tuple{opened2, m_outputPlayer, 2}})
                if (!ready(opened, player)) {
                    const QString text =
                        tr("Player %1 did not become ready to play within %2 seconds.")
                            .arg(n)
                            .arg(kReadyWaitMs / 1000);
                    m_model.reportError(text, QStringLiteral("CLM_FFPlayer%1Ready").arg(n));
                    m_model.logAction(text);
                }
            return true;
        }
        // Keeps the window alive and lets queued player notifications arrive during the wait. It
        // also means that other handlers of this dialog can run before this call returns. The
        // short sleep after it keeps the loop from using a whole processor core.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    // The flag may have been set in the last round, just as both players became ready.
    return !m_closing;
}

void CropEditor::RaiseOverlay()
{
    // The player's drawing surface is a child of originalArea: keep the handles above it.
    for (QWidget* w : {m_lnleft, m_lntop, m_lnright, m_lnBottom})
        w->raise();
    // Raised after the lines, so the handles cover the line ends and can be grabbed at the
    // corners.
    for (QFrame* h : m_handles)
        h->raise();
}

// The duration is taken at every open; everything else only at the first one after the dialog is
// shown. Play opens the file again after a stop, and loading the job's values then would throw
// away edits not yet applied. The two pointer parameters are left untouched, so the player keeps
// its own drawing size.
void CropEditor::onPreviewOpened(qint64 duration, int frameWidth, int frameHeight, int*, int*)
{
    m_duration = duration;
    if (!m_firstFileOpen)
        return;
    m_firstFileOpen = false;
    try {
        const Job& job = m_model.jobs.at(m_jobIndex);
        // A negative volume, also used when there is no host, leaves the player's volume as it is.
        if (const int volume = m_host ? m_host->previewVolume() : -1; volume >= 0)
            m_originalPlayer->SetAudioVolume(volume);
        m_geometry.frameWidth = frameWidth;
        m_geometry.frameHeight = frameHeight;
        m_geometry.sampleAspect = ProbeSampleAspect(m_host ? m_host->probingDecoder() : nullptr, job.source, m_originalPlayer->VideoStreamIndex());
        // The limits come before the values: a spin box clamps what it is given, so a maximum left
        // from a smaller file would cut the region of a larger one.
        m_leftEdit->setMaximum(m_geometry.frameWidth);
        m_widthEdit->setMaximum(m_geometry.frameWidth);
        m_topEdit->setMaximum(m_geometry.frameHeight);
        m_heightEdit->setMaximum(m_geometry.frameHeight);

        const std::array<std::tuple<int, QCheckBox*, QSlider*>, 3> values = {
            std::tuple{job.brightness, m_chBrightness, m_brightnessSlider}, std::tuple{job.contrast, m_chContrast, m_contrastSlider},
            std::tuple{job.saturation, m_chSaturation, m_saturationSlider}};
        for (auto [value, box, slider] : values) {
            box->setChecked(value != 0);
            // Also passes the job's value on to the output picture, through the valueChanged
            // connection that stores it in the live values.
            slider->setValue(value);
        }

        const crop::Edits e = crop::MarginsToEdits(
            {job.cropLeft, job.cropTop, job.cropRight, job.cropBottom}, {m_geometry.frameWidth, m_geometry.frameHeight});
        const bool cropped = job.cropLeft || job.cropTop || job.cropRight || job.cropBottom;
        // All four are set quietly, since a layout after each one would mix new values with old
        // ones. One layout follows when the region and the aspect are complete.
        SetEditQuietly(m_leftEdit, RoundHalfEven(e.left));
        SetEditQuietly(m_topEdit, RoundHalfEven(e.top));
        SetEditQuietly(m_widthEdit, RoundHalfEven(e.width));
        SetEditQuietly(m_heightEdit, RoundHalfEven(e.height));
        (void)cropped; // an uncropped job shows the whole frame (MarginsToEdits)
        SelectAspectQuietly(AspectChoiceNumber(job.aspectRatio));
        EditsToCropArea();
        LayoutOutputPreview();
        // The rectangle the picture covers within the preview, handed to crop::MoveHandle as the
        // reference for dragging. LayoutControls computes it again after each resize.
        m_geometry.picture = crop::PictureRectangle({m_geometry.frameWidth, m_geometry.frameHeight}, m_originalArea->size(), m_geometry.sampleAspect);
    } catch (const QmError& err) {
        m_model.reportError(err.text, QStringLiteral("CLM_FFPlayer1FileOpen"));
    }
}

// --- Edits, handles and the output preview ------------------------------------------

void CropEditor::SetEditQuietly(QSpinBox* edit, int value)
{
    // The flag stops only this class's reaction; the spin box still updates itself and clamps the
    // value to its range. It is a plain on/off flag, so quiet calls must not be nested: the inner
    // one would switch it off early.
    m_suppressEditChange = true;
    edit->setValue(value);
    m_suppressEditChange = false;
}

// Chooses an entry without a new layout, which is left to the caller. The combo box sends no
// signal when the index stays the same, so the handler is then called directly; in both cases it
// updates outputAspect and returns at the flag.
void CropEditor::SelectAspectQuietly(int index)
{
    m_suppressEditChange = true;
    if (m_aspectRatioCombo->currentIndex() != index)
        m_aspectRatioCombo->setCurrentIndex(index);
    else
        onAspectRatioChosen(); // the player's aspect still follows the list
    m_suppressEditChange = false;
}

void CropEditor::onAspectRatioChosen()
{
    // Done before the flag is tested, so that a quiet selection still takes effect.
    m_geometry.outputAspect = crop::OutputAspectForItem(m_aspectRatioCombo->currentIndex());
    if (m_suppressEditChange)
        return;
    EditsToCropArea();
    LayoutOutputPreview();
}

void CropEditor::onMarginEdited()
{
    if (m_suppressEditChange)
        return;
    EditsToCropArea();
    LayoutOutputPreview();
}

// Reads the region back from the widgets themselves, in the coordinates of originalArea; no
// separate copy of the positions is kept.
crop::Handles CropEditor::HandlePositions() const
{
    crop::Handles hs;
    for (int i = 0; i < crop::kHandleCount; ++i)
        hs.pos[i] = m_handles[i]->pos();
    return hs;
}

crop::Edits CropEditor::EditValues() const
{
    return {double(m_leftEdit->value()), double(m_topEdit->value()), double(m_widthEdit->value()), double(m_heightEdit->value())};
}

// The one place that moves the handles. The four lines are derived from the same positions, so
// rectangle and handles cannot drift apart.
void CropEditor::ApplyHandles(const crop::Handles& hs)
{
    for (int i = 0; i < crop::kHandleCount; ++i)
        m_handles[i]->move(hs.pos[i]);
    const crop::Lines l = crop::CropLines(hs);
    // A side of no length still keeps one dot.
    auto place = [](QWidget* line, const QRect& r) { line->setGeometry(r.isEmpty() ? QRect(r.topLeft(), QSize(1, 1)) : r); };
    place(m_lnleft, l.left);
    place(m_lntop, l.top);
    place(m_lnright, l.right);
    place(m_lnBottom, l.bottom);
}

// The direction from numbers to picture: turns frame pixels into handle positions. When the
// computation refuses the values, the handles stay where they were. The edits are not written
// back.
void CropEditor::EditsToCropArea()
{
    crop::Handles hs = HandlePositions();
    if (crop::EditsToCropArea(hs, {m_geometry.frameWidth, m_geometry.frameHeight}, m_originalArea->size(), EditValues(), m_geometry.sampleAspect))
        ApplyHandles(hs);
}

// The direction from picture to numbers, used while dragging; with isReset it returns the whole
// editor to the uncropped state. Without a decoded picture there is no frame size to convert with,
// and nothing changes, for a reset as well.
void CropEditor::CropAreaToEdits(bool isReset)
{
    const QSize current = m_originalPlayer->CurrentFrameSize();
    if (current.width() <= 0 || current.height() <= 0)
        return;
    try {
        const std::optional<crop::Edits> e = crop::CropAreaToEdits(HandlePositions(), current, m_originalArea->size(), m_geometry.sampleAspect);
        if (!e)
            return;
        SetEditQuietly(m_leftEdit, RoundHalfEven(e->left));
        SetEditQuietly(m_topEdit, RoundHalfEven(e->top));
        SetEditQuietly(m_widthEdit, RoundHalfEven(e->width));
        SetEditQuietly(m_heightEdit, RoundHalfEven(e->height));
        if (!isReset)
            return;
        // A reset overwrites the values just computed. A 1920 x 1080 picture gives 0, 0, 1920,
        // 1080, and the handles are then moved to match. The job itself keeps its stored values
        // until applyCrop.
        SetEditQuietly(m_leftEdit, 0);
        SetEditQuietly(m_topEdit, 0);
        SetEditQuietly(m_widthEdit, current.width());
        SetEditQuietly(m_heightEdit, current.height());
        // The zeros reach the output picture at once through valueChanged.
        for (QSlider* s : {m_brightnessSlider, m_contrastSlider, m_saturationSlider})
            s->setValue(0);
        EditsToCropArea();
        SelectAspectQuietly(0);
        LayoutOutputPreview();
    } catch (const std::exception&) {
        m_model.reportError(crop::PaintCropAreaMessage(m_geometry.frameWidth, m_geometry.frameHeight, m_originalPlayer->AspectRatio()),
                    QStringLiteral("CLM_PaintCropArea"));
    }
}

// The job's target size; without one (a sound format), that of the output
// preview area, so the preview still shows the chosen shape.
QSize CropEditor::TargetSize() const
{
    try {
        const Format& format = m_model.catalog.formatOf(m_model.jobs.at(m_jobIndex));
        const int w = RequiredNumber(format.width), h = RequiredNumber(format.height);
        // A width or height of zero or less is treated like a missing one, which keeps a zero out
        // of the division in LayoutOutputPreview.
        if (w > 0 && h > 0)
            return {w, h};
    } catch (const QmError&) {
        // An audio format or a job without a format: no target size.
    }
    return m_outputPanel->size();
}

// The output preview shows the output frame as the conversion will write it:
// the same placement of the picture (PlaceOutputPicture) decides where the
// viewport, which shows exactly the crop region, sits in the frame.
void CropEditor::LayoutOutputPreview()
{
    const crop::Edits edits = EditValues();
    const QSize target = TargetSize();
    // Stays empty when the placement throws, and the function then leaves both widgets as they
    // are. A region passing through zero width while a number is typed therefore does not disturb
    // the preview.
    std::optional<crop::OutputLayout> l;
    try {
        const ::SampleAspect sar = m_model.jobs.at(m_jobIndex).sourceSampleAspect;
        const int w = int(RoundHalfEven(edits.width)), h = int(RoundHalfEven(edits.height));
        const AspectChoice choice = AspectChoiceFromNumber(m_aspectRatioCombo->currentIndex());
        // Zero stands for an unknown display shape, and stretch below then becomes 1. The inner
        // try keeps a missing format from ending the whole layout.
        double frameAspect = 0;
        try {
            frameAspect = FrameDisplayAspect(m_model.catalog.formatOf(m_model.jobs.at(m_jobIndex)),
                                             ChosenDisplayAspect(w, h, sar, choice, target.width(), target.height(),
                                                                 4.0 / 3.0));
        } catch (const QmError&) {
            // No format: square pixels.
        }
        const OutputGeometry g = PlaceOutputPicture(w, h, sar, choice, target.width(), target.height(), frameAspect);
        // A frame a player stretches is drawn as it shows.
        const double stretch = frameAspect > 0 ? frameAspect * target.height() / target.width() : 1.0;
        // Turns stored pixels into the shape seen on screen by changing the width only. A 720 x
        // 576 target shown at 16:9 has stretch 1.7778 * 576 / 720 = 1.4222 and is laid out as 1024
        // x 576. The picture's left edge and width are scaled by the same factor, so it keeps its
        // place in the frame.
        const QSize shown(int(RoundHalfEven(target.width() * stretch)), target.height());
        const QRect picture(int(RoundHalfEven(g.pictureLeft * stretch)), g.pictureTop,
                            int(RoundHalfEven(g.pictureWidth * stretch)), g.pictureHeight);
        l = crop::LayoutOutputFrame({m_geometry.frameWidth, m_geometry.frameHeight}, m_outputPanel->size(), edits, shown, picture);
    } catch (const QmError&) {
        // No placement for a region without area: keep the last layout.
    }
    if (!l)
        return;
    m_geometry.outputFrame = l->frame;
    m_outputViewport->setGeometry(l->viewport);
    m_outputArea->setGeometry(l->surface);
}

bool CropEditor::eventFilter(QObject* watched, QEvent* event)
{
    // Returning false lets the client area handle its own resize as usual.
    if (watched == m_skinFrame->Client() && event->type() == QEvent::Resize) {
        LayoutControls();
        return false;
    }
    // The position in m_handles doubles as the handle's number further down; an object that is not
    // a handle goes to the base class.
    const auto it = std::find(m_handles.begin(), m_handles.end(), watched);
    if (it == m_handles.end())
        return QDialog::eventFilter(watched, event);
    // The handles see every event: cast only once the type says mouse.
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* me = static_cast<QMouseEvent*>(event);
        // Only the left button starts a drag, but every press on a handle is consumed. The second
        // argument tells the drag state whether the original player is stopped.
        if (me->button() == Qt::LeftButton)
            m_dragState.Press(me->position().toPoint(), m_sourcePlayerState == psStop);
        return true;
    }
    case QEvent::MouseMove: {
        const auto* me = static_cast<QMouseEvent*>(event);
        // The mouse position is relative to the handle, which itself moves during the drag, so the
        // handle's present place is passed along with it. No target means no drag is under way.
        const std::optional<QPoint> target = m_dragState.Target((*it)->pos(), me->position().toPoint());
        if (!target)
            return true;
        crop::Handles hs = HandlePositions();
        const auto h = static_cast<crop::Handle>(it - m_handles.begin());
        // When the move is accepted, the order is handles, edits, output preview, each step
        // reading the result of the one before. The edits are set quietly; otherwise their rounded
        // values would move the handles again under the mouse.
        if (crop::MoveHandle(hs, h, *target, m_geometry.picture)) {
            ApplyHandles(hs);
            CropAreaToEdits(false);
            LayoutOutputPreview();
            m_originalArea->update();
            m_outputArea->update();
        }
        return true;
    }
    case QEvent::MouseButtonRelease:
        m_dragState.Release();
        return true;
    default:
        return QDialog::eventFilter(watched, event);
    }
}

// --- Playing --------------------------------------------------------------------

void CropEditor::playPreview()
{
    // A checkable button flips on each click, so a second click on Play would untick it. Setting
    // both states by hand makes them show the player and not the click count.
    m_playButton->setChecked(true);
    m_pauseButton->setChecked(false);
    // A paused pair goes on from where it stands. In any other state the file is opened again from
    // its beginning, with the edits kept because m_firstFileOpen is already false.
    if (m_sourcePlayerState == psPause) {
        m_originalPlayer->Resume();
        m_outputPlayer->Resume();
        return;
    }
    try {
        OpenVideo(m_model.jobs.at(m_jobIndex).source, false);
    } catch (const QmError& e) {
        m_model.reportError(e.text, QStringLiteral("CLM_PlayButtonClick"));
    }
}

void CropEditor::pausePreview()
{
    // Ticked by hand for the same reason as in playPreview: a second click must not untick it.
    m_pauseButton->setChecked(true);
    m_playButton->setChecked(false);
    m_originalPlayer->Pause();
    m_outputPlayer->Pause();
}

// Serves the Stop button and the closing of the dialog. The slider goes to its right end, as at
// the end of the clip; setValue triggers no seek, since only sliderReleased and actionTriggered
// are connected to one.
void CropEditor::StopAction()
{
    m_playButton->setChecked(false);
    m_pauseButton->setChecked(false);
    m_originalPlayer->Stop(false);
    m_outputPlayer->Stop(false);
    m_videotrackbar->setValue(m_videotrackbar->maximum());
    m_originalArea->update();
    m_outputArea->update();
}

// Starting to drag a picture slider ticks its box, and setChecked sends no clicked signal that
// would reset the slider. Paused players are resumed because the filters act on pictures as they
// pass, so a change would not show on a standing one.
void CropEditor::SliderStartDrag(QCheckBox* box)
{
    box->setChecked(true);
    if (m_sourcePlayerState == psPause) {
        m_playButton->setChecked(true);
        playPreview();
    }
}

void CropEditor::seekToTrackBar()
{
    // No seek while the primary button is held; during a drag the seek comes once, when the slider
    // is released.
    if (IsPrimaryMouseButtonDown())
        return;
    const int max = std::max(1, m_videotrackbar->maximum());
    // The widening cast comes first, so the product is formed in 64 bits. With value 137, maximum
    // 548 and duration 1200000 the target is 300000, a quarter of the file. Both players get the
    // same target, which keeps the two previews in step.
    const std::int64_t position = std::int64_t(m_videotrackbar->value()) * m_duration / max;
    m_originalPlayer->Seek(position, 0, false);
    m_outputPlayer->Seek(position, 0, false);
    m_editorSeekDragging = false;
}

void CropEditor::onPreviewPosition(qint64 position)
{
    // The slider belongs to the user while it is dragged; following the player then would pull it
    // out of the hand. An unknown duration would also mean a division by zero below.
    if (position < 0 || m_duration <= 0 || IsPrimaryMouseButtonDown() || m_editorSeekDragging)
        return;
    QSignalBlocker quiet(m_videotrackbar);
    // The reverse of the computation in seekToTrackBar: position 300000 of 1200000 with maximum
    // 548 gives 137.
    m_videotrackbar->setValue(int(position * m_videotrackbar->maximum() / m_duration));
}

// Keeps the original player's state, which stands for both players in playPreview, SliderStartDrag
// and the handle drag.
void CropEditor::onPreviewState(PlaybackState state)
{
    m_sourcePlayerState = state;
    if (state == psEnd)
        ShowEndOfClip();
}

// At the end of the file both players keep their last picture, so the handles
// stay usable and the output still shows; Play starts the file again.
void CropEditor::ShowEndOfClip()
{
    // The state is now psEnd and not psPause, so the next Play takes the path that opens the file
    // again.
    m_playButton->setChecked(false);
    m_pauseButton->setChecked(false);
    QSignalBlocker quiet(m_videotrackbar);
    m_videotrackbar->setValue(m_videotrackbar->maximum());
}

void CropEditor::onOutputPicture(qint64)
{
    // Runs for every picture of the output player but acts on the first after the dialog is shown,
    // when one repaint of the surface is requested. onShown sets the flag again.
    if (!m_firstOutputFrame)
        return;
    m_firstOutputFrame = false;
    // The surface already has the output's proportions; a nudge would bend them.
    m_outputArea->update();
}

// --- Storing and closing ----------------------------------------------------------

void CropEditor::resetCrop() { CropAreaToEdits(true); }

// Writes the editor's values to the job and leaves the dialog open. The region is stored as
// margins cut from the four sides, while the editor works with left, top, width and height, so it
// is converted with the frame size taken at opening.
void CropEditor::applyCrop()
{
    try {
        // The result is not used: the lookup comes first so that a QmError for the job index goes
        // to the error report before anything is computed or stored.
        m_model.jobs.at(m_jobIndex);
        const crop::Margins m = crop::EditsToMargins(EditValues(), {m_geometry.frameWidth, m_geometry.frameHeight});
        JobPicture picture;
        picture.cropLeft = m.left;
        picture.cropTop = m.top;
        picture.cropRight = m.right;
        picture.cropBottom = m.bottom;
        picture.aspectRatio = AspectChoiceFromNumber(m_aspectRatioCombo->currentIndex());
        picture.brightness = m_brightnessSlider->value();
        picture.saturation = m_saturationSlider->value();
        picture.contrast = m_contrastSlider->value();
        // The values are gathered first and handed over in one call, so an error on the way leaves
        // no half-updated job.
        m_model.jobs.setPicture(m_jobIndex, picture);
    } catch (const QmError& e) {
        m_model.reportError(e.text, QStringLiteral("CLM_CropApply"));
    }
}

// applyCrop reports its own errors and returns normally, so the dialog closes in either case.
void CropEditor::acceptCrop()
{
    applyCrop();
    accept();
}

// Leaves the job as it was last applied: values stored earlier with Apply are not taken back.
void CropEditor::cancelCrop() { reject(); }

// QDialog routes accept, reject, the Escape key and the window's close button through here, so one
// override covers every way of closing. The players are stopped before the base class hides the
// window.
void CropEditor::done(int result)
{
    onClosed();
    QDialog::done(result);
}

void CropEditor::onClosed()
{
    // Set before the players are stopped: this may run from inside the event loop of
    // WaitForBothPaused, which must then leave without resuming them.
    m_closing = true;
    StopAction();
    // Back to the default arrangement, so the next job does not open in the shape left by this
    // one.
    const crop::OutputLayout l = crop::DefaultOutputLayout(m_outputPanel->size());
    m_outputViewport->setGeometry(l.viewport);
    m_outputArea->setGeometry(l.surface);
}

// Sets the Tab order and the names for screen readers. The order follows the rows on screen, with
// each box directly before its slider; a new control has to be added to the chain by hand.
void CropEditor::SetUpKeyboardAndNames()
{
    ChainTabOrder({m_playButton, m_pauseButton, m_stopButton, m_videotrackbar, m_leftEdit, m_topEdit, m_widthEdit, m_heightEdit, m_aspectRatioCombo,
                   m_chBrightness, m_brightnessSlider, m_chContrast, m_contrastSlider, m_chSaturation, m_saturationSlider, m_resetAllButton,
                   m_applyButton, m_okButton, m_cancelButton});
    NameForReaders(m_playButton, tr("Play"));
    NameForReaders(m_pauseButton, tr("Pause"));
    NameForReaders(m_stopButton, tr("Stop"));
    NameForReaders(m_videotrackbar, tr("Position"));
    const std::array<QSpinBox*, 4> edits = {m_leftEdit, m_topEdit, m_widthEdit, m_heightEdit};
    for (int i = 0; i < 4; ++i) {
        // Links the caption to its edit, so a shortcut letter in the caption would move the focus
        // there.
        m_editCaptions[i]->setBuddy(edits[i]);
        // Without the colon (and the space French puts before it).
        NameForReaders(edits[i], m_editCaptions[i]->text().chopped(1).trimmed());
    }
    m_aspectCaption->setBuddy(m_aspectRatioCombo);
    NameForReaders(m_aspectRatioCombo, tr("Aspect ratio"));
    NameForReaders(m_brightnessSlider, tr("Brightness"));
    NameForReaders(m_contrastSlider, tr("Contrast"));
    NameForReaders(m_saturationSlider, tr("Saturation"));
    NameForReaders(m_originalArea, tr("Original Preview"));
    NameForReaders(m_outputPanel, tr("Output Preview"));
}
