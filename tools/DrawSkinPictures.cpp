// Draws the small pictures of the skins that are not plain colours: the arrows
// of the drop-down lists and the spin edits, in the stroke of the check-box
// tick, in the normal and the disabled text colours, at one and two times. Run once
// when the artwork changes; the PNG files it writes are committed.
//   qm_draw_skin_pictures <app/skins folder>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

namespace {

// A chevron with round ends, centred in a square of `size` pixels, pointing
// down or (mirrored) up.
QImage Arrow(int size, QColor colour, bool up)
{
    QImage img(size, size, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    QPainterPath chevron;
    chevron.moveTo(s * 0.2, s * 0.36);
    chevron.lineTo(s * 0.5, s * 0.66);
    chevron.lineTo(s * 0.8, s * 0.36);
    p.setPen(QPen(colour, s * 0.16, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (up) {
        p.translate(0, s);
        p.scale(1, -1);
    }
    p.drawPath(chevron);
    p.end();
    return img;
}

bool Save(const QImage& img, const QString& path)
{
    if (img.save(path, "PNG"))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qUtf8Printable(path));
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <app/skins folder>\n", argv[0]);
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    // The skins' text colour and their disabled text colour.
    const QColor normal(0x3b, 0x43, 0x50);
    const QColor disabled(0xa7, 0xae, 0xba);
    bool ok = true;
    for (const bool up : {false, true}) {
        const QString name = up ? QStringLiteral("arrow-up") : QStringLiteral("arrow");
        ok &= Save(Arrow(10, normal, up), dir.filePath(name + QStringLiteral(".png")));
        ok &= Save(Arrow(20, normal, up), dir.filePath(name + QStringLiteral("@2x.png")));
        ok &= Save(Arrow(10, disabled, up), dir.filePath(name + QStringLiteral("-disabled.png")));
        ok &= Save(Arrow(20, disabled, up), dir.filePath(name + QStringLiteral("-disabled@2x.png")));
    }
    return ok ? 0 : 1;
}
