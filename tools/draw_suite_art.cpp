// Draws the suite's shipped pictures: the launcher's banner and the two
// converter icons in data/ambervane-data, the desktop-menu icons of both
// programs in launcher/desktop (128 pixels, and the other sizes under
// hicolor/; the scalable ones are hand-written SVG of the same shapes), and the tick of the launcher's check boxes.
// Run once by hand when the art changes; the results are committed, so a
// normal build never runs this.
//
//   draw_suite_art <source root>

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cstdio>

namespace {

const QColor kAmberDark(0x4a, 0x2a, 0x0e);
const QColor kAmber(0xe8, 0x93, 0x1f);
const QColor kAmberLight(0xff, 0xc8, 0x5a);
const QColor kCream(0xff, 0xf4, 0xe0);

// The vane: a weather-vane arrow on a short pole with a ring, the suite's mark.
void DrawVane(QPainter& p, const QRectF& box, const QColor& ink)
{
    const double s = box.height();
    const double cx = box.center().x();
    const double cy = box.center().y();
    p.save();
    p.setPen(QPen(ink, s * 0.06, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(cx, cy), s * 0.30, s * 0.30);
    p.drawLine(QPointF(cx, cy - s * 0.05), QPointF(cx, cy + s * 0.46));
    // Arrow across the ring: head on the right, fletching on the left.
    p.drawLine(QPointF(cx - s * 0.42, cy - s * 0.08), QPointF(cx + s * 0.34, cy - s * 0.08));
    QPainterPath head;
    head.moveTo(cx + s * 0.48, cy - s * 0.08);
    head.lineTo(cx + s * 0.28, cy - s * 0.20);
    head.lineTo(cx + s * 0.28, cy + s * 0.04);
    head.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawPath(head);
    QPainterPath tail;
    tail.moveTo(cx - s * 0.46, cy - s * 0.24);
    tail.lineTo(cx - s * 0.30, cy - s * 0.24);
    tail.lineTo(cx - s * 0.22, cy - s * 0.08);
    tail.lineTo(cx - s * 0.30, cy + s * 0.08);
    tail.lineTo(cx - s * 0.46, cy + s * 0.08);
    tail.lineTo(cx - s * 0.38, cy - s * 0.08);
    tail.closeSubpath();
    p.drawPath(tail);
    p.drawEllipse(QPointF(cx, cy - s * 0.08), s * 0.06, s * 0.06);
    p.restore();
}

QImage Banner()
{
    QImage img(405, 55, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient bg(0, 0, 405, 55);
    bg.setColorAt(0.0, kAmberDark);
    bg.setColorAt(0.55, QColor(0x8a, 0x4b, 0x12));
    bg.setColorAt(1.0, kAmber);
    p.fillRect(img.rect(), bg);
    // Soft light on the right, like sun through amber.
    QRadialGradient glow(QPointF(370, 10), 120);
    glow.setColorAt(0.0, QColor(255, 220, 140, 120));
    glow.setColorAt(1.0, QColor(255, 220, 140, 0));
    p.fillRect(img.rect(), glow);
    // Thin diagonal streaks for texture.
    p.setPen(QPen(QColor(255, 255, 255, 18), 6));
    for (int x = 220; x < 460; x += 22)
        p.drawLine(x, 0, x - 40, 55);
    p.setPen(QPen(QColor(0, 0, 0, 60), 1));
    p.drawLine(0, 54, 405, 54);

    DrawVane(p, QRectF(10, 5, 46, 46), kCream);

    QFont title(QStringLiteral("DejaVu Sans"));
    title.setPixelSize(25);
    title.setBold(true);
    p.setFont(title);
    p.setPen(QColor(0, 0, 0, 90));
    p.drawText(QPointF(67, 31), QStringLiteral("Ambervane"));
    p.setPen(kCream);
    p.drawText(QPointF(66, 30), QStringLiteral("Ambervane"));
    QFont sub(QStringLiteral("DejaVu Sans"));
    sub.setPixelSize(11);
    p.setFont(sub);
    p.setPen(kAmberLight);
    p.drawText(QPointF(68, 46), QStringLiteral("Video and audio converter suite"));
    p.end();
    return img;
}

// A rounded tile with a top-to-bottom gradient and a thin light rim.
void Tile(QPainter& p, int size, const QColor& top, const QColor& bottom)
{
    const double m = size * 0.04;
    const QRectF r(m, m, size - 2 * m, size - 2 * m);
    QLinearGradient g(0, 0, 0, size);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.setPen(QPen(QColor(0, 0, 0, 110), qMax(1.0, size / 32.0)));
    p.setBrush(g);
    p.drawRoundedRect(r, size * 0.2, size * 0.2);
    p.setPen(QPen(QColor(255, 255, 255, 70), qMax(1.0, size / 40.0)));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(size * 0.05, size * 0.05, -size * 0.05, -size * 0.05), size * 0.15, size * 0.15);
}

// Quorrel: a play arrow with a film-strip edge on a deep blue tile.
QImage QuorrelIcon(int size)
{
    QImage img(size, size, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    Tile(p, size, QColor(0x3d, 0x8b, 0xe0), QColor(0x14, 0x3c, 0x7a));
    const double s = size;
    // Film perforations along the left edge.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 150));
    for (int i = 0; i < 4; ++i)
        p.drawRoundedRect(QRectF(s * 0.16, s * (0.22 + i * 0.16), s * 0.1, s * 0.09), s * 0.02, s * 0.02);
    QPainterPath play;
    play.moveTo(s * 0.38, s * 0.24);
    play.lineTo(s * 0.82, s * 0.50);
    play.lineTo(s * 0.38, s * 0.76);
    play.closeSubpath();
    p.setBrush(QColor(255, 255, 255));
    p.drawPath(play);
    // An amber spark: the suite's colour on each member.
    p.setBrush(kAmber);
    p.drawEllipse(QPointF(s * 0.75, s * 0.24), s * 0.09, s * 0.09);
    p.end();
    return img;
}

// Skellow: sound bars on a green tile.
QImage SkellowIcon(int size)
{
    QImage img(size, size, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    Tile(p, size, QColor(0x4c, 0xc2, 0x7a), QColor(0x14, 0x6b, 0x3e));
    const double s = size;
    const double heights[] = {0.22, 0.40, 0.56, 0.34, 0.48, 0.26};
    const double w = s * 0.085;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255));
    for (int i = 0; i < 6; ++i) {
        const double x = s * 0.2 + i * s * 0.105;
        const double h = heights[i] * s;
        p.drawRoundedRect(QRectF(x, s * 0.5 - h / 2, w, h), w / 2, w / 2);
    }
    p.setBrush(kAmber);
    p.drawEllipse(QPointF(s * 0.78, s * 0.22), s * 0.08, s * 0.08);
    p.end();
    return img;
}

// The launcher's own icon for the desktop menu: the vane on an amber tile.
QImage BundleIcon(int size)
{
    QImage img(size, size, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    Tile(p, size, kAmberLight, QColor(0xb0, 0x5a, 0x0c));
    DrawVane(p, QRectF(size * 0.12, size * 0.12, size * 0.76, size * 0.76), QColor(0x3a, 0x1e, 0x06));
    p.end();
    return img;
}

// The tick of the launcher's check boxes, drawn in the skin's amber.
QImage CheckMark(int size)
{
    QImage img(size, size, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = size;
    QPainterPath tick;
    tick.moveTo(s * 0.2, s * 0.52);
    tick.lineTo(s * 0.42, s * 0.74);
    tick.lineTo(s * 0.8, s * 0.26);
    p.setPen(QPen(QColor(0xb0, 0x5a, 0x0c), s * 0.16, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(tick);
    p.end();
    return img;
}

bool Save(const QImage& img, const QString& path, const char* format)
{
    QImageWriter w(path, format);
    if (!w.write(img)) {
        std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(path), qPrintable(w.errorString()));
        return false;
    }
    std::printf("wrote %s\n", qPrintable(path));
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: draw_suite_art <source root>\n");
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    const QString data = root.filePath(QStringLiteral("data/ambervane-data"));
    const QString desktop = root.filePath(QStringLiteral("launcher/desktop"));
    QDir().mkpath(data);
    QDir().mkpath(desktop);
    bool ok = Save(Banner(), data + QStringLiteral("/logo.bmp"), "bmp");
    ok &= Save(QuorrelIcon(32), data + QStringLiteral("/quorrel.ico"), "ico");
    ok &= Save(SkellowIcon(32), data + QStringLiteral("/skellow.ico"), "ico");
    ok &= Save(QuorrelIcon(128), desktop + QStringLiteral("/quorrel.png"), "png");
    ok &= Save(BundleIcon(128), desktop + QStringLiteral("/bundle.png"), "png");
    ok &= Save(CheckMark(14), root.filePath(QStringLiteral("launcher/check.png")), "png");
    // The desktop's icon sizes, each drawn at its own size rather than scaled.
    for (int size : {16, 24, 32, 48, 64, 256}) {
        const QString folder = desktop + QStringLiteral("/hicolor/%1x%1").arg(size);
        QDir().mkpath(folder);
        ok &= Save(QuorrelIcon(size), folder + QStringLiteral("/quorrel.png"), "png");
        ok &= Save(BundleIcon(size), folder + QStringLiteral("/bundle.png"), "png");
    }
    return ok ? 0 : 1;
}
