// Draws the program's shipped pictures: the profile icons, the getting-started
// panel, the preview placeholder and the logo. Run once when the artwork
// changes; the BMP files it writes under <data folder> are committed.
//   qm_draw_pictures <data folder>
// (after a build, so that the translations it draws in are there).
#include "platform/Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <cstdio>
#include <functional>

namespace {

// Paints the pictures in memory with QPainter and saves them as BMP files. Tile and the glyph
// functions share one 32-unit square: SaveIcon runs them unscaled, while GettingStarted and Logo
// move and scale the painter first, so one set of drawings serves several sizes. Each glyph sets
// its own pen and brush and needs Tile painted before it, because its white shapes would vanish on
// a white ground. main writes the icons and the logo once, then installs each language before
// drawing the two pictures whose words are looked up while they are drawn. A failed save does not
// stop the rest, but it makes the exit code 1.
constexpr int kIcon = 32;

// A rounded tile in the category's colour, lit from above, on white (the
// white corners are what the profile field treats as transparent).
void Tile(QPainter& p, QColor base)
{
    // The gradient runs over y 2 to 30, the inside of the tile, so the lightest and darkest shades
    // fall at its edges and not on the white margin.
    QLinearGradient g(0, 2, 0, 30);
    g.setColorAt(0, base.lighter(135));
    g.setColorAt(1, base.darker(115));
    p.setPen(QPen(base.darker(150), 1));
    p.setBrush(g);
    // The half-pixel offset puts the 1-wide pen on whole pixels: an edge at 1.5 covers 1 to 2, and
    // the far edge at 30.5 covers 30 to 31. That leaves one white pixel on each side of a 32-pixel
    // icon.
    p.drawRoundedRect(QRectF(1.5, 1.5, 29, 29), 6, 6);
    // soft highlight on the upper half
    QPainterPath shine;
    shine.addRoundedRect(QRectF(3, 3, 26, 12), 5, 5);
    p.fillPath(shine, QColor(255, 255, 255, 40));
}

// Round caps and joins keep thin lines soft at icon size; w is in glyph units, so it grows with
// the painter's scale.
QPen Stroke(qreal w = 2) { return QPen(Qt::white, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

void Phone(QPainter& p)
{
    p.setPen(Stroke(1.6));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(10.5, 5.5, 11, 21), 2.5, 2.5);
    p.fillRect(QRectF(12.5, 8.5, 7, 13), QColor(255, 255, 255, 200));
    p.setBrush(Qt::white);
    // The outline pen is still set and adds half its width, so the button's radius is 0.6 + 0.8 =
    // 1.4, not 0.6.
    p.drawEllipse(QPointF(16, 24), 0.6, 0.6);
}

void Tablet(QPainter& p)
{
    p.setPen(Stroke(1.6));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(5.5, 8.5, 21, 15), 2.5, 2.5);
    p.fillRect(QRectF(8, 11, 15, 10), QColor(255, 255, 255, 200));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(24.6, 16), 0.7, 0.7);
}

void Player(QPainter& p)
{
    p.setPen(Stroke(1.6));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(9.5, 5.5, 13, 21), 3, 3);
    p.fillRect(QRectF(12, 8, 8, 6), QColor(255, 255, 255, 200));
    // fillRect leaves the painter's brush alone, so NoBrush still holds here and this wheel comes
    // out as a ring; the white brush is set only afterwards, for the hub.
    p.drawEllipse(QPointF(16, 20.5), 3.6, 3.6);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(16, 20.5), 1.1, 1.1);
}

void Console(QPainter& p)
{
    // The outline is mirrored about x = 16: each point and control point has a partner, such as 8
    // and 24 or 6.5 and 25.5. Move both of a pair together or the pad turns lopsided.
    QPainterPath body;
    body.moveTo(8, 11);
    body.cubicTo(4, 11, 3, 23, 6.5, 24);
    body.cubicTo(9, 25, 10.5, 20, 12.5, 20);
    body.lineTo(19.5, 20);
    body.cubicTo(21.5, 20, 23, 25, 25.5, 24);
    body.cubicTo(29, 23, 28, 11, 24, 11);
    body.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(body);
    // The buttons are painted in dark grey over the white body; they are not cut out, so the
    // tile's colour does not show through them.
    const QColor hole(60, 60, 60);
    p.fillRect(QRectF(8, 14.5, 5, 1.6), hole);
    // Both bars are centred on (10.5, 15.3), which makes them a cross.
    p.fillRect(QRectF(9.7, 12.8, 1.6, 5), hole);
    p.setBrush(hole);
    p.drawEllipse(QPointF(21.5, 14), 1.2, 1.2);
    p.drawEllipse(QPointF(23.8, 16.5), 1.2, 1.2);
}

void Tv(QPainter& p)
{
    p.setPen(Stroke(1.6));
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawRoundedRect(QRectF(5.5, 7.5, 21, 14), 1.5, 1.5);
    p.drawLine(QPointF(12, 25.5), QPointF(20, 25.5));
    // The post starts at 21.5, the lower edge of the screen (7.5 + 14), and ends on the foot line
    // at 25.5.
    p.drawLine(QPointF(16, 21.5), QPointF(16, 25.5));
}

void Video(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(7, 6, 18, 20), 1.5, 1.5);
    const QColor hole(70, 70, 70);
    for (int i = 0; i < 4; ++i) {
        // Four holes at a pitch of 4.8 start at y 7.5, 12.3, 17.1 and 21.9; the last ends at 24.5,
        // inside the film's lower edge at 26. The two columns lie equally far from x = 16.
        p.fillRect(QRectF(8.2, 7.5 + i * 4.8, 2.2, 2.6), hole);
        p.fillRect(QRectF(21.6, 7.5 + i * 4.8, 2.2, 2.6), hole);
    }
    QPainterPath play;
    play.moveTo(13.5, 12);
    play.lineTo(19.5, 16);
    play.lineTo(13.5, 20);
    play.closeSubpath();
    p.setBrush(hole);
    p.drawPath(play);
}

void Hd(QPainter& p)
{
    p.setPen(Stroke(1.6));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(5.5, 8.5, 21, 15), 2, 2);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    // A pixel size, unlike a point size, does not depend on the screen's resolution, so the
    // letters keep fitting the frame.
    f.setPixelSize(10);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(5, 8, 22, 16), Qt::AlignCenter, QStringLiteral("HD"));
}

void Web(QPainter& p)
{
    p.setPen(Stroke(1.5));
    p.setBrush(Qt::NoBrush);
    const QPointF c(16, 16);
    p.drawEllipse(c, 10, 10);
    p.drawEllipse(c, 4.5, 10);
    p.drawLine(QPointF(6, 16), QPointF(26, 16));
    p.drawLine(QPointF(16, 6), QPointF(16, 26));
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock. This
    // arc runs from 200 to 340 degrees, the bottom of its ellipse, and the next from 20 to 160,
    // the top of its own, so both curves bow towards the equator.
    p.drawArc(QRectF(8, 6.5, 16, 7), 200 * 16, 140 * 16);
    p.drawArc(QRectF(8, 18.5, 16, 7), 20 * 16, 140 * 16);
}

void Disc(QPainter& p)
{
    const QPointF c(16, 16);
    QRadialGradient g(c, 11);
    g.setColorAt(0, QColor(255, 255, 255));
    g.setColorAt(1, QColor(225, 232, 240));
    p.setPen(QPen(QColor(255, 255, 255), 1));
    p.setBrush(g);
    p.drawEllipse(c, 10.5, 10.5);
    p.setPen(QPen(QColor(150, 160, 175), 1));
    p.setBrush(Qt::NoBrush);
    // The two glints each span 60 degrees and start 180 degrees apart (30 and 210), so they face
    // each other across the hub.
    p.drawArc(QRectF(8, 8, 16, 16), 30 * 16, 60 * 16);
    p.drawArc(QRectF(8, 8, 16, 16), 210 * 16, 60 * 16);
    p.setBrush(QColor(120, 130, 145));
    p.setPen(Qt::NoPen);
    p.drawEllipse(c, 3, 3);
    p.setBrush(Qt::white);
    p.drawEllipse(c, 1.4, 1.4);
}

void Audio(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(11, 22.5), 3.6, 2.8);
    p.drawEllipse(QPointF(21.5, 20.5), 3.6, 2.8);
    p.setPen(Stroke(1.8));
    p.drawLine(QPointF(14, 22), QPointF(14, 8.5));
    p.drawLine(QPointF(24.5, 20), QPointF(24.5, 6.5));
    // Flat caps end the thick beam exactly at the stems' centre lines; round ones would stick out
    // by half the width, 1.6, on both sides.
    p.setPen(QPen(Qt::white, 3.2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(14, 9.5), QPointF(24.5, 7.5));
}

void MenuAll(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // A pitch of 9.5 with squares of 7.5 leaves a gap of 2: they cover 7.5 to 15 and 17 to 24.5,
    // which is centred on 16.
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c)
            p.drawRoundedRect(QRectF(7.5 + c * 9.5, 7.5 + r * 9.5, 7.5, 7.5), 1.5, 1.5);
}

// Paints the tile, then the glyph over it, and saves the result as <id>.bmp in an existing folder.
// It returns false if the file cannot be written and prints nothing, so the caller has to keep the
// result.
bool SaveIcon(const QString& folder, const QString& id, QColor colour, const std::function<void(QPainter&)>& glyph)
{
    // kIcon sets only the canvas size. The drawing coordinates are literals for a 32-unit square,
    // so another value would crop the picture or leave a blank margin unless the painter were
    // scaled too.
    QImage img(kIcon, kIcon, QImage::Format_RGB32);
    // A new QImage has undefined pixels, and the tile does not reach the corners, so the white
    // must be laid down first.
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    Tile(p, colour);
    glyph(p);
    p.end();
    return img.save(folder + QLatin1Char('/') + id + QStringLiteral(".bmp"), "BMP");
}

QFont Font(int px, bool bold = false)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}

// The getting-started panel shown over the empty job grid.
QImage GettingStarted()
{
    const int w = 470, h = 300;
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient bg(0, 0, 0, h);
    bg.setColorAt(0, QColor(250, 252, 255));
    bg.setColorAt(1, QColor(228, 236, 246));
    p.fillRect(img.rect(), bg);
    p.setPen(QPen(QColor(196, 208, 224), 1));
    p.setBrush(Qt::NoBrush);
    // Inset by half a pixel, and one less in width and height, so that the 1-wide frame fills the
    // outermost pixels instead of being blurred or cut off.
    p.drawRect(QRectF(0.5, 0.5, w - 1, h - 1));

    p.setPen(QColor(40, 62, 96));
    p.setFont(Font(22, true));
    p.drawText(QRect(0, 16, w, 30), Qt::AlignHCenter | Qt::AlignVCenter, QCoreApplication::translate("ShippedPictures", "Getting started"));
    p.setPen(QColor(96, 112, 136));
    p.setFont(Font(12));
    p.drawText(QRect(0, 46, w, 20), Qt::AlignHCenter | Qt::AlignVCenter,
               QCoreApplication::translate("ShippedPictures", "Convert your videos for any player in three steps"));

    // glyph is a std::function so that the shared glyph functions and the lambda for the last step
    // fit the same field. It must draw in Tile's 32-unit square.
    struct Step {
        QString title, text;
        QColor colour;
        std::function<void(QPainter&)> glyph;
    };
    // The order is the order of the numbered cards. The body texts are drawn without word wrap, so
    // lines break only at the \n in the string, and a translation has to bring its own breaks.
    const Step steps[] = {
        {QCoreApplication::translate("ShippedPictures", "Add video"), QCoreApplication::translate("ShippedPictures", "Click \"Add video\" or\nchoose File \u2192 Add\nvideo files."),
         QColor(52, 130, 214), Video},
        {QCoreApplication::translate("ShippedPictures", "Choose a profile"),
         QCoreApplication::translate("ShippedPictures", "Pick a device and a\nformat in the Profile\nfield below."), QColor(238, 140, 40), Phone},
        {QCoreApplication::translate("ShippedPictures", "Start"), QCoreApplication::translate("ShippedPictures", "Click \"Start\". The\nfiles are saved to the\nOutput folder."),
         QColor(60, 170, 90), [](QPainter& q) {
             // The mean of the corners' x values is (12.5 + 23 + 12.5) / 3 = 16, so the arrow
             // looks centred on the tile although its box is not.
             QPainterPath play;
             play.moveTo(12.5, 9);
             play.lineTo(23, 16);
             play.lineTo(12.5, 23);
             play.closeSubpath();
             q.setPen(Qt::NoPen);
             q.setBrush(Qt::white);
             q.drawPath(play);
         }},
    };
    const int cardW = 138, cardH = 178, gap = 13, top = 84;
    // Centres the row of three: 3 * 138 + 2 * 13 = 440, which leaves (470 - 440) / 2 = 15 on each
    // side. The cards end at y 262, above the tip line that starts at 270.
    const int left = (w - (3 * cardW + 2 * gap)) / 2;
    for (int i = 0; i < 3; ++i) {
        const QRectF card(left + i * (cardW + gap) + 0.5, top + 0.5, cardW, cardH);
        p.setPen(QPen(QColor(200, 212, 228), 1));
        p.setBrush(Qt::white);
        p.drawRoundedRect(card, 8, 8);
        // number badge
        p.setPen(Qt::NoPen);
        p.setBrush(steps[i].colour);
        const QPointF badge(card.left() + 20, card.top() + 20);
        p.drawEllipse(badge, 11, 11);
        p.setPen(Qt::white);
        p.setFont(Font(13, true));
        p.drawText(QRectF(badge.x() - 11, badge.y() - 11, 22, 22), Qt::AlignCenter, QString::number(i + 1));
        // the step's picture: the icon tile, drawn larger
        p.save();
        // At 1.5 times the 32-unit tile is 48 wide, so half of it, 24, is taken off to centre it.
        // It spans 30 to 78 below the card's top, clear of the title at 84.
        p.translate(card.center().x() - 24, card.top() + 30);
        p.scale(1.5, 1.5);
        Tile(p, steps[i].colour);
        steps[i].glyph(p);
        p.restore();
        p.setPen(QColor(40, 62, 96));
        p.setFont(Font(13, true));
        p.drawText(QRectF(card.left(), card.top() + 84, cardW, 20), Qt::AlignHCenter | Qt::AlignVCenter,
                   steps[i].title);
        p.setPen(QColor(80, 92, 110));
        p.setFont(Font(11));
        p.drawText(QRectF(card.left() + 6, card.top() + 108, cardW - 12, 64), Qt::AlignHCenter | Qt::AlignTop,
                   steps[i].text);
        // An arrow stands between neighbouring cards only, so the last card has none. x is the
        // middle of the gap (160 after the first card), and 54 is the height of the tile's centre,
        // 30 + 24.
        if (i < 2) {
            p.setPen(QPen(QColor(160, 176, 200), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            const qreal x = card.right() + gap / 2.0, y = card.top() + 54;
            p.drawLine(QPointF(x - 3, y - 5), QPointF(x + 2, y));
            p.drawLine(QPointF(x + 2, y), QPointF(x - 3, y + 5));
        }
    }
    p.setPen(QColor(110, 124, 146));
    p.setFont(Font(11));
    p.drawText(QRect(0, h - 30, w, 20), Qt::AlignHCenter | Qt::AlignVCenter,
               QCoreApplication::translate("ShippedPictures", "Tip: \"Edit\" crops and adjusts a video, \"Trim\" keeps just a part of it."));
    p.end();
    return img;
}

// What the preview area shows while nothing plays.
QImage PreviewPlaceholder()
{
    const int w = 240, h = 180;
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The radius of 168 is larger than the distance to the farthest corner, about 156, so the
    // shading goes on right into the corners without a flat rim.
    QRadialGradient bg(QPointF(w / 2.0, h / 2.0 - 10), w * 0.7);
    bg.setColorAt(0, QColor(58, 64, 76));
    bg.setColorAt(1, QColor(22, 25, 31));
    p.fillRect(img.rect(), bg);
    const QPointF c(w / 2.0, h / 2.0 - 12);
    p.setPen(QPen(QColor(255, 255, 255, 150), 3));
    p.setBrush(QColor(255, 255, 255, 25));
    p.drawEllipse(c, 30, 30);
    QPainterPath play;
    // The arrow reaches 9 to the left of the centre but 15 to the right, because a triangle's
    // weight lies near its flat side; centred by its box it would look pushed to the left.
    play.moveTo(c.x() - 9, c.y() - 14);
    play.lineTo(c.x() + 15, c.y());
    play.lineTo(c.x() - 9, c.y() + 14);
    play.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 190));
    p.drawPath(play);
    p.setPen(QColor(200, 206, 216));
    p.setFont(Font(12, true));
    p.drawText(QRect(0, h - 52, w, 18), Qt::AlignCenter, QCoreApplication::translate("ShippedPictures", "Preview"));
    p.setPen(QColor(140, 148, 160));
    p.setFont(Font(10));
    p.drawText(QRect(0, h - 34, w, 16), Qt::AlignCenter, QCoreApplication::translate("ShippedPictures", "Select a file and press Play"));
    p.end();
    return img;
}

QImage Logo()
{
    const int w = 240, h = 64;
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.save();
    p.translate(6, 6);
    // 32 * 1.6 = 51.2, so the tile ends at about 57 both across and down: inside the height of 64
    // and left of the text at 68.
    p.scale(1.6, 1.6);
    Tile(p, QColor(52, 130, 214));
    Video(p);
    p.restore();
    p.setPen(QColor(34, 52, 82));
    p.setFont(Font(28, true));
    // The words of the logo do not go through translate, which is why one logo serves all
    // languages.
    p.drawText(QRect(68, 4, w - 70, 36), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Quorrel"));
    p.setPen(QColor(110, 124, 146));
    p.setFont(Font(12));
    p.drawText(QRect(70, 38, w - 72, 18), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("by Tarnwell"));
    p.end();
    return img;
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before the QGuiApplication, which picks its platform plugin when constructed.
    // Offscreen lets the tool run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Checked after the application object exists, because Qt removes the options it knows from
    // argc and argv; what is left must be the program name and the folder.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <data folder>\n", argv[0]);
        return 2;
    }
    const QString data = QString::fromLocal8Bit(argv[1]);
    const QString profiles = data + QStringLiteral("/quorrel-profiles");
    const QString icons = profiles + QStringLiteral("/Icons");
    // mkpath also creates missing parents and accepts a folder that already exists. If one cannot
    // be made, the saves into it fail and clear ok.
    QDir().mkpath(icons);
    QDir().mkpath(data + QStringLiteral("/common-data"));
    struct IconSpec {
        // Becomes the file name, so "phone" is written as Icons/phone.bmp.
        const char* id;
        QColor colour;
        void (*glyph)(QPainter&);
    };
    const IconSpec all[] = {
        {"phone", QColor(238, 140, 40), Phone},   {"tablet", QColor(140, 92, 200), Tablet},
        {"player", QColor(230, 80, 110), Player}, {"console", QColor(70, 80, 100), Console},
        {"tv", QColor(40, 150, 170), Tv},         {"video", QColor(52, 130, 214), Video},
        {"hd", QColor(30, 90, 170), Hd},          {"web", QColor(60, 170, 90), Web},
        {"disc", QColor(110, 120, 140), Disc},    {"audio", QColor(214, 70, 60), Audio},
        {"menuall", QColor(90, 110, 140), MenuAll},
    };
    bool ok = true;
    // The call stands before && ok so that it runs even after an earlier failure; the other way
    // round, one failed icon would skip all that follow.
    for (const IconSpec& i : all)
        ok = SaveIcon(icons, QString::fromLatin1(i.id), i.colour, i.glyph) && ok;
    ok = Logo().save(profiles + QStringLiteral("/logo.bmp"), "BMP") && ok;
    // The pictures with words, once per shipped language (gs_de.bmp, ...);
    // the program shows the one of its language, else the English one.
    for (const QString& language : {QStringLiteral("en"), QStringLiteral("de"), QStringLiteral("fr")}) {
        // The language has to be in place before the pictures are drawn, and the result must be
        // the one asked for; otherwise words of another language would be saved under this one's
        // name. A miss skips only this language but still makes the run fail.
        if (qm::InstallTranslations(QLocale(language)) != language) {
            std::fprintf(stderr, "no %s translation: build the project first\n", qPrintable(language));
            ok = false;
            continue;
        }
        // English gets no suffix: gs.bmp and preview.bmp, next to gs_de.bmp and preview_de.bmp.
        const QString suffix = language == QLatin1String("en") ? QString() : QLatin1Char('_') + language;
        ok = GettingStarted().save(profiles + QStringLiteral("/gs") + suffix + QStringLiteral(".bmp"), "BMP") && ok;
        ok = PreviewPlaceholder().save(data + QStringLiteral("/common-data/preview") + suffix + QStringLiteral(".bmp"),
                                       "BMP") && ok;
    }
    return ok ? 0 : 1;
}
