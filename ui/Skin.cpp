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
    static const bool registered = (InitSkinResources(), true);
    (void)registered;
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

SkinCaptionBar::SkinCaptionBar(SkinFrame* frame, SkinFrame::Buttons buttons) : QWidget(frame), FFrame(frame)
{
    setObjectName(QStringLiteral("CaptionBar"));
    setAttribute(Qt::WA_StyledBackground, true);
    setFixedHeight(30);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 0, 2, 0);
    row->setSpacing(0);
    FIcon = new QLabel(this);
    FIcon->setObjectName(QStringLiteral("CaptionIcon"));
    FIcon->setPixmap(GlyphPixmap(Glyph::App, QColor(0x6e, 0xa8, 0xff), 16));
    FTitle = new QLabel(this);
    FTitle->setObjectName(QStringLiteral("CaptionTitle"));
    row->addWidget(FIcon);
    row->addSpacing(8);
    row->addWidget(FTitle, 1);
    if (buttons.testFlag(SkinFrame::MinimizeButton)) {
        MinimizeButton = MakeCaptionButton(this, "MinimizeButton", tr("Minimise"));
        connect(MinimizeButton, &QToolButton::clicked, this, [this] { FFrame->Host()->showMinimized(); });
        row->addWidget(MinimizeButton);
    }
    if (buttons.testFlag(SkinFrame::RollUpButton)) {
        RollUpButton = MakeCaptionButton(this, "RollUpButton", tr("Roll up"));
        connect(RollUpButton, &QToolButton::clicked, this, [this] { FFrame->SetRolledUp(!FFrame->IsRolledUp()); });
        row->addWidget(RollUpButton);
    }
    if (buttons.testFlag(SkinFrame::MaximizeButton)) {
        MaximizeButton = MakeCaptionButton(this, "MaximizeButton", tr("Maximise"));
        connect(MaximizeButton, &QToolButton::clicked, this, [this] { FFrame->ToggleMaximized(); });
        row->addWidget(MaximizeButton);
    }
    if (buttons.testFlag(SkinFrame::CloseButton)) {
        CloseButton = MakeCaptionButton(this, "CloseButton", tr("Close"));
        connect(CloseButton, &QToolButton::clicked, this, [this] { FFrame->Host()->close(); });
        row->addWidget(CloseButton);
    }
    UpdateButtonGlyphs();
}

void SkinCaptionBar::SetTitle(const QString& title) { FTitle->setText(title); }
QString SkinCaptionBar::Title() const { return FTitle->text(); }

void SkinCaptionBar::UpdateButtonGlyphs()
{
    if (MinimizeButton)
        MinimizeButton->setIcon(GlyphIcon(Glyph::Minimize, kCaptionGlyph, 16));
    if (RollUpButton)
        RollUpButton->setIcon(GlyphIcon(FFrame->IsRolledUp() ? Glyph::RollDown : Glyph::RollUp, kCaptionGlyph, 16));
    if (MaximizeButton)
        MaximizeButton->setIcon(
            GlyphIcon(FFrame->Host()->isMaximized() ? Glyph::Restore : Glyph::Maximize, kCaptionGlyph, 16));
    if (CloseButton)
        CloseButton->setIcon(GlyphIcon(Glyph::Close, kCaptionGlyph, 16));
}

void SkinCaptionBar::paintEvent(QPaintEvent*)
{
    QStyleOption opt;
    opt.initFrom(this);
    QPainter p(this);
    style()->drawPrimitive(QStyle::PE_Widget, &opt, &p, this);
}

void SkinCaptionBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    QWidget* host = FFrame->Host();
    if (host->isMaximized())
        return;
    // The window system moves the window where it can (it also snaps and
    // crosses screens); otherwise the bar moves it itself.
    if (QWindow* w = host->windowHandle(); w && w->startSystemMove())
        return;
    FDragging = true;
    FDragOffset = event->globalPosition().toPoint() - host->frameGeometry().topLeft();
}

void SkinCaptionBar::mouseMoveEvent(QMouseEvent* event)
{
    if (FDragging)
        FFrame->Host()->move(event->globalPosition().toPoint() - FDragOffset);
}

void SkinCaptionBar::mouseReleaseEvent(QMouseEvent*) { FDragging = false; }

void SkinCaptionBar::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && MaximizeButton)
        FFrame->ToggleMaximized();
}

// ---------------------------------------------------------------- SkinFrame

SkinFrame::SkinFrame(QWidget* host, Buttons buttons, Skin skin, bool resizable)
    : QWidget(host), FHost(host), FResizable(resizable)
{
    setObjectName(QStringLiteral("SkinFrame"));
    setAttribute(Qt::WA_StyledBackground, true);
    setMouseTracking(true);
    host->setWindowFlags(host->windowFlags() | Qt::FramelessWindowHint);
    host->setStyleSheet(SkinStyleSheet(skin));
    auto* hostLayout = new QVBoxLayout(host);
    hostLayout->setContentsMargins(0, 0, 0, 0);
    hostLayout->setSpacing(0);
    hostLayout->addWidget(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kBorder, 0, kBorder, kBorder);
    layout->setSpacing(0);
    FCaption = new SkinCaptionBar(this, buttons);
    FCaption->SetTitle(host->windowTitle());
    FClient = new QWidget(this);
    FClient->setObjectName(QStringLiteral("ClientArea"));
    FClient->setAttribute(Qt::WA_StyledBackground, true);
    layout->addWidget(FCaption);
    layout->addWidget(FClient, 1);
    host->installEventFilter(this);
}

void SkinFrame::SetClientSize(int w, int h)
{
    FClient->setMinimumSize(0, 0);
    const QMargins m = layout()->contentsMargins();
    FHost->resize(w + m.left() + m.right(), h + m.top() + m.bottom() + FCaption->height());
}

void SkinFrame::SetClientHeight(int h)
{
    const QMargins m = layout()->contentsMargins();
    FHost->resize(FHost->width(), h + m.top() + m.bottom() + FCaption->height());
}

void SkinFrame::CentreOn(QWidget* over)
{
    QRect area;
    if (over && over->isVisible())
        area = over->frameGeometry();
    else if (QScreen* s = FHost->screen())
        area = s->availableGeometry();
    else if (QScreen* s = QGuiApplication::primaryScreen())
        area = s->availableGeometry();
    if (area.isValid())
        FHost->move(area.center() - QPoint(FHost->width() / 2, FHost->height() / 2));
}

void SkinFrame::SetRolledUp(bool rolledUp)
{
    if (rolledUp == FRolledUp)
        return;
    if (rolledUp) {
        if (FHost->isMaximized())
            FHost->showNormal();
        FUnrolledHeight = FHost->height();
        FRolledUp = true;
        FClient->hide();
        const int h = FCaption->height() + kBorder;
        FHost->setMinimumHeight(h);
        FHost->setMaximumHeight(h);
        FHost->resize(FHost->width(), h);
    } else {
        FRolledUp = false;
        FHost->setMinimumHeight(0);
        FHost->setMaximumHeight(QWIDGETSIZE_MAX);
        FClient->show();
        FHost->resize(FHost->width(), FUnrolledHeight);
    }
    FCaption->UpdateButtonGlyphs();
}

void SkinFrame::ToggleMaximized()
{
    if (FRolledUp)
        SetRolledUp(false);
    if (FHost->isMaximized())
        FHost->showNormal();
    else
        FHost->showMaximized();
}

bool SkinFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == FHost) {
        if (event->type() == QEvent::WindowTitleChange)
            FCaption->SetTitle(FHost->windowTitle());
        else if (event->type() == QEvent::WindowStateChange) {
            // A maximised window has no border to grab.
            const int b = FHost->isMaximized() ? 0 : kBorder;
            layout()->setContentsMargins(b, 0, b, b);
            FCaption->UpdateButtonGlyphs();
        }
    }
    return QWidget::eventFilter(watched, event);
}

Qt::Edges SkinFrame::EdgesAt(const QPoint& pos) const
{
    Qt::Edges e;
    if (!FResizable || FRolledUp || FHost->isMaximized())
        return e;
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
    if (QWindow* w = FHost->windowHandle(); w && w->startSystemResize(e))
        return;
    FDragEdges = e;
    FDragStart = event->globalPosition().toPoint();
    FDragGeometry = FHost->geometry();
}

void SkinFrame::mouseMoveEvent(QMouseEvent* event)
{
    if (!FDragEdges) {
        UpdateCursor(EdgesAt(event->position().toPoint()));
        return;
    }
    const QPoint d = event->globalPosition().toPoint() - FDragStart;
    QRect g = FDragGeometry;
    const QSize min = FHost->minimumSizeHint().expandedTo(FHost->minimumSize());
    if (FDragEdges & Qt::LeftEdge)
        g.setLeft(std::min(g.left() + d.x(), g.right() - min.width()));
    if (FDragEdges & Qt::RightEdge)
        g.setRight(std::max(g.right() + d.x(), g.left() + min.width()));
    if (FDragEdges & Qt::TopEdge)
        g.setTop(std::min(g.top() + d.y(), g.bottom() - min.height()));
    if (FDragEdges & Qt::BottomEdge)
        g.setBottom(std::max(g.bottom() + d.y(), g.top() + min.height()));
    FHost->setGeometry(g);
}

void SkinFrame::mouseReleaseEvent(QMouseEvent* event)
{
    FDragEdges = {};
    QWidget::mouseReleaseEvent(event);
}

void SkinFrame::leaveEvent(QEvent* event)
{
    if (!FDragEdges)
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
    if (pm.isNull())
        return QLabel::paintEvent(event);
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect area = contentsRect();
    QSize size = pm.size();
    if (size.width() > area.width() || size.height() > area.height())
        size.scale(area.size(), Qt::KeepAspectRatio);
    QRect target(QPoint(0, 0), size);
    target.moveCenter(area.center());
    p.drawPixmap(target, pm);
}

void KeepButtonCaptionsWhole(QWidget* window)
{
    window->ensurePolished();
    for (QPushButton* button : window->findChildren<QPushButton*>())
        button->setMinimumWidth(std::max(button->minimumWidth(), button->sizeHint().width()));
}
