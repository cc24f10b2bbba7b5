/*
 * Draws a window's frame and caption in place of the system's and handles moving, resizing,
 * maximising and rolling up. SkinFrame fills its host window with a SkinCaptionBar above a client
 * widget. The bar's buttons act on the frame or the host, and the frame filters the host's events
 * to keep title, margins and button glyphs in step. For a move or a resize the window system is
 * asked first; if it declines, the widget follows the mouse from the position stored at the press.
 */
#include "ui/Skin.h"

#include "ui/Glyphs.h"

#include <QApplication>
#include <algorithm>
#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyleOption>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

// The skins live in a static library: their resources must be registered by hand.
static void InitSkinResources() { Q_INIT_RESOURCE(skins); }

QString SkinStyleSheet(Skin skin)
{
    // Registration runs once, on the first call, and must come before the file is opened, as the
    // ":/skins" paths do not exist until then.
    static const bool registered = (InitSkinResources(), true);
    (void)registered;
    // A resource that cannot be opened gives an empty sheet, which leaves the window without skin
    // styling.
    QFile f(skin == Skin::MainWindow ? QStringLiteral(":/skins/skin4.qss") : QStringLiteral(":/skins/skin.qss"));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

// ---------------------------------------------------------------- SkinCaptionBar

namespace {
QToolButton* MakeCaptionButton(QWidget* parent, const char* name, const QString& tip)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(tip);
    b->setAccessibleName(tip);
    // The window manager's keys (Alt+F4, Escape) stand for them: Tab skips them.
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRaise(true);
    b->setIconSize(QSize(16, 16));
    b->setFixedSize(34, 26);
    return b;
}
const QColor kCaptionGlyph(0xe9, 0xed, 0xf3);
} // namespace

// A button missing from `buttons` is never created, so later code tests each pointer before using
// it.
SkinCaptionBar::SkinCaptionBar(SkinFrame* frame, SkinFrame::Buttons buttons) : QWidget(frame), m_frame(frame)
{
    setObjectName(QStringLiteral("CaptionBar"));
    setAttribute(Qt::WA_StyledBackground, true);
    setFixedHeight(30);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 0, 2, 0);
    row->setSpacing(0);
    m_icon = new QLabel(this);
    m_icon->setObjectName(QStringLiteral("CaptionIcon"));
    m_icon->setPixmap(GlyphPixmap(Glyph::App, QColor(0x6e, 0xa8, 0xff), 16));
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("CaptionTitle"));
    row->addWidget(m_icon);
    row->addSpacing(8);
    // The stretch gives the title all spare width and so pushes the buttons to the right end.
    row->addWidget(m_title, 1);
    if (buttons.testFlag(SkinFrame::MinimizeButton)) {
        m_minimizeButton = MakeCaptionButton(this, "MinimizeButton", tr("Minimise"));
        connect(m_minimizeButton, &QToolButton::clicked, this, [this] { m_frame->Host()->showMinimized(); });
        row->addWidget(m_minimizeButton);
    }
    if (buttons.testFlag(SkinFrame::RollUpButton)) {
        m_rollUpButton = MakeCaptionButton(this, "RollUpButton", tr("Roll up"));
        connect(m_rollUpButton, &QToolButton::clicked, this, [this] { m_frame->SetRolledUp(!m_frame->IsRolledUp()); });
        row->addWidget(m_rollUpButton);
    }
    if (buttons.testFlag(SkinFrame::MaximizeButton)) {
        m_maximizeButton = MakeCaptionButton(this, "MaximizeButton", tr("Maximise"));
        connect(m_maximizeButton, &QToolButton::clicked, this, [this] { m_frame->ToggleMaximized(); });
        row->addWidget(m_maximizeButton);
    }
    if (buttons.testFlag(SkinFrame::CloseButton)) {
        m_closeButton = MakeCaptionButton(this, "CloseButton", tr("Close"));
        connect(m_closeButton, &QToolButton::clicked, this, [this] { m_frame->Host()->close(); });
        row->addWidget(m_closeButton);
    }
    // Comes after the buttons exist. It also asks the frame for its host, which works during
    // construction because SkinFrame sets m_host before it builds the bar.
    UpdateButtonGlyphs();
}

void SkinCaptionBar::SetTitle(const QString& title) { m_title->setText(title); }
QString SkinCaptionBar::Title() const { return m_title->text(); }

void SkinCaptionBar::UpdateButtonGlyphs()
{
    if (m_minimizeButton)
        m_minimizeButton->setIcon(GlyphIcon(Glyph::Minimize, kCaptionGlyph, 16));
    if (m_rollUpButton)
        m_rollUpButton->setIcon(GlyphIcon(m_frame->IsRolledUp() ? Glyph::RollDown : Glyph::RollUp, kCaptionGlyph, 16));
    if (m_maximizeButton)
        m_maximizeButton->setIcon(
            GlyphIcon(m_frame->Host()->isMaximized() ? Glyph::Restore : Glyph::Maximize, kCaptionGlyph, 16));
    if (m_closeButton)
        m_closeButton->setIcon(GlyphIcon(Glyph::Close, kCaptionGlyph, 16));
}

void SkinCaptionBar::paintEvent(QPaintEvent*)
{
    // A QWidget subclass has to draw this primitive itself, or the style sheet's background and
    // border do not appear.
    QStyleOption opt;
    opt.initFrom(this);
    QPainter p(this);
    style()->drawPrimitive(QStyle::PE_Widget, &opt, &p, this);
}

void SkinCaptionBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    QWidget* host = m_frame->Host();
    if (host->isMaximized())
        return;
    // The window system moves the window where it can (it also snaps and
    // crosses screens); otherwise the bar moves it itself.
    if (QWindow* w = host->windowHandle(); w && w->startSystemMove())
        return;
    // Reached only when the window system did not take over the move; mouseMoveEvent does nothing
    // without this flag.
    m_dragging = true;
    // Keeps the grabbed point under the pointer: pressed at (500, 210) with the window at (400,
    // 200), the offset is (100, 10), and a pointer at (520, 230) puts the window at (420, 220).
    m_dragOffset = event->globalPosition().toPoint() - host->frameGeometry().topLeft();
}

void SkinCaptionBar::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging)
        m_frame->Host()->move(event->globalPosition().toPoint() - m_dragOffset);
}

void SkinCaptionBar::mouseReleaseEvent(QMouseEvent*) { m_dragging = false; }

void SkinCaptionBar::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Without a maximise button a double click does nothing, so a window made without one cannot
    // be maximised from its caption.
    if (event->button() == Qt::LeftButton && m_maximizeButton)
        m_frame->ToggleMaximized();
}

// ---------------------------------------------------------------- SkinFrame

SkinFrame::SkinFrame(QWidget* host, Buttons buttons, Skin skin, bool resizable)
    : QWidget(host), m_host(host), m_resizable(resizable)
{
    setObjectName(QStringLiteral("SkinFrame"));
    setAttribute(Qt::WA_StyledBackground, true);
    // Without tracking, moves arrive only while a button is held, and the cursor could not change
    // over the edges.
    setMouseTracking(true);
    host->setWindowFlags(host->windowFlags() | Qt::FramelessWindowHint);
    host->setStyleSheet(SkinStyleSheet(skin));
    auto* hostLayout = new QVBoxLayout(host);
    hostLayout->setContentsMargins(0, 0, 0, 0);
    hostLayout->setSpacing(0);
    hostLayout->addWidget(this);

    auto* layout = new QVBoxLayout(this);
    // No margin at the top: the caption bar reaches the window's upper edge.
    layout->setContentsMargins(kBorder, 0, kBorder, kBorder);
    layout->setSpacing(0);
    m_caption = new SkinCaptionBar(this, buttons);
    // Takes the title as it is now; later changes arrive through eventFilter.
    m_caption->SetTitle(host->windowTitle());
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("ClientArea"));
    m_client->setAttribute(Qt::WA_StyledBackground, true);
    layout->addWidget(m_caption);
    layout->addWidget(m_client, 1);
    host->installEventFilter(this);
}

void SkinFrame::SetClientSize(int w, int h)
{
    // Drops any minimum set on the client, which could otherwise keep the window larger than the
    // size asked for.
    m_client->setMinimumSize(0, 0);
    const QMargins m = layout()->contentsMargins();
    // Converts a client size to a window size: with side and bottom margins of b and the caption's
    // 30 pixels, 640 by 400 becomes 640 + 2b by 430 + b.
    m_host->resize(w + m.left() + m.right(), h + m.top() + m.bottom() + m_caption->height());
}

void SkinFrame::SetClientHeight(int h)
{
    const QMargins m = layout()->contentsMargins();
    m_host->resize(m_host->width(), h + m.top() + m.bottom() + m_caption->height());
}

void SkinFrame::CentreOn(QWidget* over)
{
    // The area is the visible window given, else the available part of the host's screen, else
    // that of the primary screen. With none of them it stays invalid and the window is not moved.
    QRect area;
    if (over && over->isVisible())
        area = over->frameGeometry();
    else if (QScreen* s = m_host->screen())
        area = s->availableGeometry();
    else if (QScreen* s = QGuiApplication::primaryScreen())
        area = s->availableGeometry();
    if (area.isValid())
        m_host->move(area.center() - QPoint(m_host->width() / 2, m_host->height() / 2));
}

void SkinFrame::SetRolledUp(bool rolledUp)
{
    // Also protects the saved height: rolling up twice would otherwise store the height of the
    // rolled-up strip.
    if (rolledUp == m_rolledUp)
        return;
    if (rolledUp) {
        if (m_host->isMaximized())
            m_host->showNormal();
        // Must be read before the client is hidden and the height fixed, since it is what
        // unrolling restores.
        m_unrolledHeight = m_host->height();
        m_rolledUp = true;
        m_client->hide();
        const int h = m_caption->height() + kBorder;
        // Equal minimum and maximum heights pin the window to the caption plus the bottom border,
        // so it cannot be stretched while rolled up.
        m_host->setMinimumHeight(h);
        m_host->setMaximumHeight(h);
        m_host->resize(m_host->width(), h);
    } else {
        m_rolledUp = false;
        // The limits go first, because a resize under the old maximum would be cut back to the
        // strip's height.
        m_host->setMinimumHeight(0);
        m_host->setMaximumHeight(QWIDGETSIZE_MAX);
        m_client->show();
        m_host->resize(m_host->width(), m_unrolledHeight);
    }
    m_caption->UpdateButtonGlyphs();
}

void SkinFrame::ToggleMaximized()
{
    // A rolled-up window has a fixed height and a hidden client, so it is unrolled before its
    // state changes.
    if (m_rolledUp)
        SetRolledUp(false);
    if (m_host->isMaximized())
        m_host->showNormal();
    else
        m_host->showMaximized();
}

bool SkinFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_host) {
        if (event->type() == QEvent::WindowTitleChange)
            m_caption->SetTitle(m_host->windowTitle());
        else if (event->type() == QEvent::WindowStateChange) {
            // A maximised window has no border to grab.
            const int b = m_host->isMaximized() ? 0 : kBorder;
            // SetClientSize and SetClientHeight read these margins back, so their sums follow the
            // current state.
            layout()->setContentsMargins(b, 0, b, b);
            m_caption->UpdateButtonGlyphs();
        }
    }
    // The event is only observed here; the host still handles it.
    return QWidget::eventFilter(watched, event);
}

// Tells which window edges a point would drag. Near a corner two tests succeed and both edges are
// returned; a fixed-size, rolled-up or maximised window gives none.
Qt::Edges SkinFrame::EdgesAt(const QPoint& pos) const
{
    Qt::Edges e;
    if (!m_resizable || m_rolledUp || m_host->isMaximized())
        return e;
    // The grip reaches two pixels further in than the border, which makes corners easier to hit
    // along the sides.
    const int grip = kBorder + 2;
    if (pos.x() < grip)
        e |= Qt::LeftEdge;
    if (pos.x() >= width() - grip)
        e |= Qt::RightEdge;
    if (pos.y() < 3)
        e |= Qt::TopEdge;
    if (pos.y() >= height() - grip)
        e |= Qt::BottomEdge;
    return e;
}

void SkinFrame::UpdateCursor(Qt::Edges e)
{
    // Corners are tested for equality first, because a corner also satisfies the single-edge tests
    // below and would get a straight arrow.
    if (e == (Qt::LeftEdge | Qt::TopEdge) || e == (Qt::RightEdge | Qt::BottomEdge))
        setCursor(Qt::SizeFDiagCursor);
    else if (e == (Qt::RightEdge | Qt::TopEdge) || e == (Qt::LeftEdge | Qt::BottomEdge))
        setCursor(Qt::SizeBDiagCursor);
    else if (e & (Qt::LeftEdge | Qt::RightEdge))
        setCursor(Qt::SizeHorCursor);
    else if (e & (Qt::TopEdge | Qt::BottomEdge))
        setCursor(Qt::SizeVerCursor);
    else
        unsetCursor();
}

void SkinFrame::mousePressEvent(QMouseEvent* event)
{
    const Qt::Edges e = EdgesAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || !e)
        return QWidget::mousePressEvent(event);
    if (QWindow* w = m_host->windowHandle(); w && w->startSystemResize(e))
        return;
    // Start values for the manual resize, used only when the window system declined it. Non-empty
    // m_dragEdges marks the drag as running.
    m_dragEdges = e;
    m_dragStart = event->globalPosition().toPoint();
    m_dragGeometry = m_host->geometry();
}

void SkinFrame::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragEdges) {
        UpdateCursor(EdgesAt(event->position().toPoint()));
        return;
    }
    // The distance is measured from the press and applied to the geometry stored then, so the
    // steps of a long drag do not add up errors.
    const QPoint d = event->globalPosition().toPoint() - m_dragStart;
    QRect g = m_dragGeometry;
    const QSize min = m_host->minimumSizeHint().expandedTo(m_host->minimumSize());
    // Each edge moves alone and stops at the minimum size. With left 100, right 499, a minimum
    // width of 300 and a drag of 150, the left edge goes to min(250, 199) = 199 and the right edge
    // stays put.
    if (m_dragEdges & Qt::LeftEdge)
        g.setLeft(std::min(g.left() + d.x(), g.right() - min.width()));
    if (m_dragEdges & Qt::RightEdge)
        g.setRight(std::max(g.right() + d.x(), g.left() + min.width()));
    if (m_dragEdges & Qt::TopEdge)
        g.setTop(std::min(g.top() + d.y(), g.bottom() - min.height()));
    if (m_dragEdges & Qt::BottomEdge)
        g.setBottom(std::max(g.bottom() + d.y(), g.top() + min.height()));
    m_host->setGeometry(g);
}

void SkinFrame::mouseReleaseEvent(QMouseEvent* event)
{
    // Ends the drag; later moves only update the cursor again.
    m_dragEdges = {};
    QWidget::mouseReleaseEvent(event);
}

void SkinFrame::leaveEvent(QEvent* event)
{
    // During a manual resize the pointer can run ahead of the edge and leave the frame, so the
    // resize cursor is kept.
    if (!m_dragEdges)
        unsetCursor();
    QWidget::leaveEvent(event);
}

void SkinFrame::paintEvent(QPaintEvent*)
{
    QStyleOption opt;
    opt.initFrom(this);
    QPainter p(this);
    style()->drawPrimitive(QStyle::PE_Widget, &opt, &p, this);
}

void FittedPicture::paintEvent(QPaintEvent* event)
{
    const QPixmap pm = pixmap();
    // Without a picture the label paints itself, so plain text still shows.
    if (pm.isNull())
        return QLabel::paintEvent(event);
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect area = contentsRect();
    QSize size = pm.size();
    // Only shrinks, never enlarges: 800 by 600 in an area of 400 by 400 becomes 400 by 300, while
    // a smaller picture keeps its size and is centred.
    if (size.width() > area.width() || size.height() > area.height())
        size.scale(area.size(), Qt::KeepAspectRatio);
    QRect target(QPoint(0, 0), size);
    target.moveCenter(area.center());
    p.drawPixmap(target, pm);
}

void KeepButtonCaptionsWhole(QWidget* window)
{
    // Applies the style sheet first, so that its fonts and padding count in the size hints read
    // below.
    window->ensurePolished();
    // Minimum widths are only raised, never lowered. Captions changed afterwards are not covered
    // until this runs again.
    for (QPushButton* button : window->findChildren<QPushButton*>())
        button->setMinimumWidth(std::max(button->minimumWidth(), button->sizeHint().width()));
}
