/*
 * Paints the interface's symbols and small background pictures with QPainter at the moment they
 * are asked for. Draw holds the shapes on a 16-unit grid and scales them to the wanted size;
 * GlyphPixmap gives it a transparent square, and GlyphIcon and several of the larger pictures
 * build on GlyphPixmap. Nothing is cached or shared between calls, so each call paints afresh. As
 * pixmaps are used throughout, the GUI application object must exist first.
 */
#include "ui/Glyphs.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {

// Expects a painter whose origin is the top left corner of a square with side `s`. It changes pen
// and brush without restoring them, so a caller that paints on must set its own.
void Draw(QPainter& p, Glyph glyph, const QColor& c, qreal s)
{
    // At s = 32 one unit is 2 pixels, so P(8, 8) lands on (16, 16), the middle of the square.
    const qreal w = s / 16.0; // one unit of a 16-unit grid
    // The line is 1.6 units wide but at least 1 pixel: 3.2 pixels at size 32, and 1 instead of 0.8
    // at size 8, where it would otherwise fade.
    QPen pen(c, std::max<qreal>(1.0, 1.6 * w), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    auto P = [w](qreal x, qreal y) { return QPointF(x * w, y * w); };
    switch (glyph) {
    case Glyph::Start: {
        // A play symbol inside a ring: "go".
        p.drawEllipse(QRectF(P(1.5, 1.5), P(14.5, 14.5)));
        QPainterPath t;
        t.moveTo(P(6.5, 5));
        t.lineTo(P(11.5, 8));
        t.lineTo(P(6.5, 11));
        t.closeSubpath();
        // fillPath leaves the pen out, so the triangle keeps its exact corners instead of growing
        // by half a line width.
        p.fillPath(t, c);
        break;
    }
    case Glyph::Add:
        p.drawRoundedRect(QRectF(P(1.5, 1.5), P(14.5, 14.5)), 3 * w, 3 * w);
        p.drawLine(P(8, 4.5), P(8, 11.5));
        p.drawLine(P(4.5, 8), P(11.5, 8));
        break;
    case Glyph::Edit: // crop marks
        // The two right angles overlap to form the crop frame: this one has its corner at the
        // lower left, the next at the upper right.
        p.drawPolyline(QPolygonF({P(4, 1), P(4, 12), P(15, 12)}));
        p.drawPolyline(QPolygonF({P(1, 4), P(12, 4), P(12, 15)}));
        break;
    case Glyph::Trim: { // a strip cut in two
        p.drawRoundedRect(QRectF(P(1, 4.5), P(6.5, 11.5)), w, w);
        p.drawRoundedRect(QRectF(P(9.5, 4.5), P(15, 11.5)), w, w);
        p.drawLine(P(8, 1.5), P(8, 14.5));
        break;
    }
    case Glyph::Play: {
        QPainterPath t;
        t.moveTo(P(4.5, 2.5));
        t.lineTo(P(13, 8));
        t.lineTo(P(4.5, 13.5));
        t.closeSubpath();
        p.fillPath(t, c);
        break;
    }
    case Glyph::Pause:
        p.fillRect(QRectF(P(4, 3), P(6.8, 13)), c);
        p.fillRect(QRectF(P(9.2, 3), P(12, 13)), c);
        break;
    case Glyph::Stop:
        // Brush and pen stay changed after this case; that does no harm because nothing more is
        // drawn in this call.
        p.setBrush(c);
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(QRectF(P(3.5, 3.5), P(12.5, 12.5)), w, w);
        break;
    case Glyph::Snapshot:
        p.drawRoundedRect(QRectF(P(1.5, 4.5), P(14.5, 13.5)), 1.5 * w, 1.5 * w);
        p.drawPolyline(QPolygonF({P(5, 4.5), P(6.5, 2.5), P(9.5, 2.5), P(11, 4.5)}));
        p.drawEllipse(P(8, 9), 2.6 * w, 2.6 * w);
        break;
    case Glyph::Settings: {
        p.drawEllipse(P(8, 8), 2.2 * w, 2.2 * w);
        for (int i = 0; i < 8; ++i) {
            // The eight teeth stand 45 degrees apart. For i = 2 the angle is 90 degrees and the
            // tooth runs from (8, 12.3) to (8, 14.3), which is downwards because y grows down.
            const qreal a = i * M_PI / 4;
            p.drawLine(P(8 + 4.3 * std::cos(a), 8 + 4.3 * std::sin(a)), P(8 + 6.3 * std::cos(a), 8 + 6.3 * std::sin(a)));
        }
        // The radius equals the inner end of the teeth, so they sit on this ring without a gap.
        p.drawEllipse(P(8, 8), 4.3 * w, 4.3 * w);
        break;
    }
    case Glyph::Folder:
        p.drawPolygon(QPolygonF({P(1.5, 3.5), P(6, 3.5), P(7.5, 5.5), P(14.5, 5.5), P(14.5, 13), P(1.5, 13)}));
        break;
    case Glyph::Volume: {
        QPainterPath sp;
        sp.moveTo(P(1.5, 6));
        sp.lineTo(P(4.5, 6));
        sp.lineTo(P(8, 2.5));
        sp.lineTo(P(8, 13.5));
        sp.lineTo(P(4.5, 10));
        sp.lineTo(P(1.5, 10));
        sp.closeSubpath();
        p.fillPath(sp, c);
        // Qt counts arc angles in sixteenths of a degree, from three o'clock and
        // counter-clockwise. Starting at -60 and spanning 120 degrees gives a wave that bulges to
        // the right, away from the speaker.
        p.drawArc(QRectF(P(6, 5), P(12, 11)), -60 * 16, 120 * 16);
        p.drawArc(QRectF(P(5, 2.5), P(15, 13.5)), -60 * 16, 120 * 16);
        break;
    }
    case Glyph::Minimize: p.drawLine(P(4, 11), P(12, 11)); break;
    case Glyph::Maximize: p.drawRect(QRectF(P(4, 4), P(12, 12))); break;
    case Glyph::Restore:
        p.drawRect(QRectF(P(3.5, 6), P(10, 12.5)));
        p.drawPolyline(QPolygonF({P(6, 6), P(6, 3.5), P(12.5, 3.5), P(12.5, 10), P(10, 10)}));
        break;
    case Glyph::RollUp: p.drawPolyline(QPolygonF({P(4, 10), P(8, 6), P(12, 10)})); break;
    case Glyph::RollDown: p.drawPolyline(QPolygonF({P(4, 6), P(8, 10), P(12, 6)})); break;
    case Glyph::Close:
        p.drawLine(P(4.5, 4.5), P(11.5, 11.5));
        p.drawLine(P(11.5, 4.5), P(4.5, 11.5));
        break;
    case Glyph::DropArrow: {
        QPainterPath t;
        t.moveTo(P(4, 6));
        t.lineTo(P(12, 6));
        t.lineTo(P(8, 11));
        t.closeSubpath();
        p.fillPath(t, c);
        break;
    }
    case Glyph::Film:
        p.drawRoundedRect(QRectF(P(1.5, 2.5), P(14.5, 13.5)), w, w);
        p.drawLine(P(4.5, 2.5), P(4.5, 13.5));
        p.drawLine(P(11.5, 2.5), P(11.5, 13.5));
        for (qreal y : {5.0, 8.0, 11.0}) {
            // With the round cap a single point becomes a dot as wide as the pen; these are the
            // film's perforations.
            p.drawPoint(P(3, y));
            p.drawPoint(P(13, y));
        }
        break;
    case Glyph::App: {
        // The product mark: two arrows turning into each other.
        p.drawArc(QRectF(P(2, 2), P(14, 14)), 30 * 16, 150 * 16);
        // The arcs start at 30 and 210 degrees and span 150 each, which leaves two gaps of 30
        // degrees opposite each other, beside the arrow heads.
        p.drawArc(QRectF(P(2, 2), P(14, 14)), 210 * 16, 150 * 16);
        QPainterPath a;
        a.moveTo(P(13.4, 2.8));
        a.lineTo(P(13.6, 6.8));
        a.lineTo(P(9.8, 5.6));
        a.closeSubpath();
        // This head is the first one turned half round the centre: each coordinate is 16 minus the
        // other's, so (13.4, 2.8) becomes (2.6, 13.2). Change both together to keep the symmetry.
        QPainterPath b;
        b.moveTo(P(2.6, 13.2));
        b.lineTo(P(2.4, 9.2));
        b.lineTo(P(6.2, 10.4));
        b.closeSubpath();
        p.fillPath(a, c);
        p.fillPath(b, c);
        break;
    }
    }
}

QPixmap Canvas(int w, int h)
{
    QPixmap pm(w, h);
    // A new pixmap's contents are undefined, so it must be cleared before anything is drawn that
    // does not cover it fully.
    pm.fill(Qt::transparent);
    return pm;
}

} // namespace

QPixmap GlyphPixmap(Glyph glyph, const QColor& color, int size)
{
    QPixmap pm = Canvas(size, size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    Draw(p, glyph, color, size);
    return pm;
}

QIcon GlyphIcon(Glyph glyph, const QColor& color, int size, const QColor& disabledColor)
{
    QIcon icon;
    // Each look is painted at single and double size: for size 16, pixmaps of 16 and 32 pixels, so
    // that a high-density screen has real detail to use.
    for (int scale : {1, 2}) {
        QPixmap n = GlyphPixmap(glyph, color, size * scale);
        QPixmap d = GlyphPixmap(glyph, disabledColor, size * scale);
        // The ratio is set after painting, because Draw works in plain pixels. It makes the
        // 32-pixel picture count as 16 units, the same nominal size as the small one.
        n.setDevicePixelRatio(scale);
        d.setDevicePixelRatio(scale);
        icon.addPixmap(n, QIcon::Normal);
        icon.addPixmap(d, QIcon::Disabled);
    }
    return icon;
}

QPixmap ProfileFieldPicture(int width, int height, bool hot)
{
    QPixmap pm = Canvas(width, height);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(hot ? QColor(0x2f, 0x6f, 0xed) : QColor(0xc3, 0xca, 0xd5), 1));
    p.setBrush(hot ? QColor(0xf4, 0xf8, 0xff) : QColor(Qt::white));
    // The half-pixel inset puts the 1-pixel outline on whole pixels: at width 100 it runs from 0.5
    // to 99.5, inside the pixmap.
    p.drawRoundedRect(QRectF(0.5, 0.5, width - 1, height - 1), 4, 4);
    return pm;
}

QPixmap ProfileArrowPicture(int width, int height, bool hot)
{
    QPixmap pm = Canvas(width, height);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The arrow keeps its square shape by using the shorter side: in a field of 20 by 30 it is 20
    // pixels, drawn at (0, 5).
    const int s = std::min(width, height);
    p.drawPixmap((width - s) / 2, (height - s) / 2,
                 GlyphPixmap(Glyph::DropArrow, hot ? QColor(0x2f, 0x6f, 0xed) : QColor(0x5b, 0x64, 0x73), s));
    return pm;
}

QPixmap GridRowIconPicture() { return GlyphPixmap(Glyph::Film, QColor(0x2f, 0x6f, 0xed), 16); }

QPixmap GridCaptionBarPicture()
{
    // No clearing is needed, since the gradient covers the whole pixmap. It runs only from top to
    // bottom and the line spans columns 0 to 5, so all columns are alike.
    QPixmap pm(6, 20);
    QPainter p(&pm);
    QLinearGradient g(0, 0, 0, 20);
    g.setColorAt(0, QColor(0xf7, 0xf8, 0xfa));
    g.setColorAt(1, QColor(0xe9, 0xec, 0xf1));
    p.fillRect(pm.rect(), g);
    p.setPen(QColor(0xd5, 0xda, 0xe2));
    p.drawLine(0, 19, 5, 19);
    return pm;
}

QPixmap GridSelectedRowPicture()
{
    QPixmap pm(2, 20);
    QPainter p(&pm);
    QLinearGradient g(0, 0, 0, 20);
    g.setColorAt(0, QColor(0xdc, 0xe8, 0xff));
    g.setColorAt(1, QColor(0xc9, 0xdb, 0xff));
    p.fillRect(pm.rect(), g);
    return pm;
}

QPixmap PreviewPlaceholderPicture(int width, int height)
{
    QPixmap pm(width, height);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, height);
    g.setColorAt(0, QColor(0x23, 0x28, 0x33));
    g.setColorAt(1, QColor(0x14, 0x17, 0x1d));
    p.fillRect(pm.rect(), g);
    // The film symbol takes a quarter of the shorter side and sits a quarter of its own height
    // above the middle. At 320 by 240 it is 60 pixels, drawn at (130, 75).
    const int s = std::min(width, height) / 4;
    p.drawPixmap((width - s) / 2, (height - s) / 2 - s / 4, GlyphPixmap(Glyph::Film, QColor(0x4a, 0x53, 0x63), s));
    return pm;
}
