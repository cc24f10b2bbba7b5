#pragma once
// The two skins and the skinned window frame every window of the program wears.
//
// "skin4" dresses the main window (frame, menus, big buttons, player controls);
// "skin" dresses the bottom panel, the grid, the dialogs and every other window.
// A window gets its frame with one line in its constructor:
//
//     Frame = new SkinFrame(this, SkinFrame::CloseButton, Skin::Dialogs);
//     auto* layout = new QVBoxLayout(Frame->Client());   // controls go here
//     Frame->SetClientSize(424, 235);
//
// The frame is the window's own caption bar (title from windowTitle(), caption
// buttons) with a border that resizes the window; the window itself is frameless.

#include <QFlags>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QLabel>
#include <QWidget>

class QLabel;
class QToolButton;

enum class Skin { MainWindow, Dialogs };

// The style sheet of a skin, read from the program's resources.
QString SkinStyleSheet(Skin skin);

class SkinCaptionBar;

class SkinFrame : public QWidget {
    Q_OBJECT
public:
    enum Button { MinimizeButton = 1, MaximizeButton = 2, RollUpButton = 4, CloseButton = 8 };
    Q_DECLARE_FLAGS(Buttons, Button)

    // Makes `host` frameless and fills it with the frame; `host` keeps its window
    // type (a QDialog stays a dialog). With `resizable` false the border does not resize.
    SkinFrame(QWidget* host, Buttons buttons, Skin skin, bool resizable = true);

    QWidget* Client() const { return m_client; }
    SkinCaptionBar* CaptionBar() const { return m_caption; }
    QWidget* Host() const { return m_host; }
    // Resizes the window so that the client area is w x h pixels.
    void SetClientSize(int w, int h);
    void SetClientHeight(int h);
    // Moves the window to the centre of the screen it is on (or of `over`).
    void CentreOn(QWidget* over = nullptr);

    // Collapses the window to its caption bar, or gives it its height back.
    void SetRolledUp(bool rolledUp);
    bool IsRolledUp() const { return m_rolledUp; }
    void ToggleMaximized();

    static constexpr int kBorder = 4;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    Qt::Edges EdgesAt(const QPoint& pos) const;
    void UpdateCursor(Qt::Edges edges);

    QWidget* m_host;
    SkinCaptionBar* m_caption;
    QWidget* m_client;
    bool m_resizable;
    bool m_rolledUp = false;
    int m_unrolledHeight = 0;
    // Manual resizing where the window system does not resize for us.
    Qt::Edges m_dragEdges;
    QPoint m_dragStart;
    QRect m_dragGeometry;
};
Q_DECLARE_OPERATORS_FOR_FLAGS(SkinFrame::Buttons)

// The caption bar: the window's icon and title, then its caption buttons.
// Dragging it moves the window; a double click maximises where allowed.
class SkinCaptionBar : public QWidget {
    Q_OBJECT
public:
    SkinCaptionBar(SkinFrame* frame, SkinFrame::Buttons buttons);
    void SetTitle(const QString& title);
    QString Title() const;
    void UpdateButtonGlyphs();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The buttons asked for, by their object names; null when not asked for.
    QToolButton* m_minimizeButton = nullptr;
    QToolButton* m_maximizeButton = nullptr;
    QToolButton* m_rollUpButton = nullptr;
    QToolButton* m_closeButton = nullptr;
    SkinFrame* m_frame;
    QLabel* m_icon;
    QLabel* m_title;
    bool m_dragging = false;
    QPoint m_dragOffset;
};

// The skin's least button width is a floor a layout may squeeze a longer
// caption down to; this makes each push button of `window` at least as wide as
// its caption needs, in whatever language it is written.
void KeepButtonCaptionsWhole(QWidget* window);

// A picture label that shrinks its picture to fit, keeping its proportions
// (it never enlarges it), centred.
class FittedPicture : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
    QSize minimumSizeHint() const override { return QSize(1, 1); }

protected:
    void paintEvent(QPaintEvent* event) override;
};
