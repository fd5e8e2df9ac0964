/*
 * Paints two complete pictures, one with the game's title and one for the end of the game, back to
 * front: sky, ground, decoration, pet, then lettering. Later shapes cover earlier ones, so the
 * drawing order is the layering. Both go through the same helpers for the pet and the outlined
 * text, and take their scattered details from a Prng with a fixed seed, so positions repeat from
 * run to run.
 */
#include "PosterArtist.h"

#include "PetArtist.h"
#include "Prng.h"

#include <QFont>
#include <QFontDatabase>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <tuple>

#include "core/GameTitle.h"

namespace {

// A fixed system path; where the file is absent, the lettering depends on the fonts Qt can find on
// the machine.
const char* const boldFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Loads the font file once, on the first call, and reuses the family name afterwards. Qt needs its
// application object to exist by then.
QFont boldFont(int pixelSize) {
    static const QString family = [] {
        const int id = QFontDatabase::addApplicationFont(boldFontFile);
        // A failed load gives id -1 and an empty list, which leads to the fallback family name.
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? QString("DejaVu Sans") : families.first();
    }();
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(true);
    return font;
}

// Text with a thick outline, centred on x.
void outlinedText(QPainter& p, const QString& text, const QFont& font, double cx, double baseline,
                  const QColor& fill, const QColor& edge, double edgeWidth) {
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF box = path.boundingRect();
    // Centres on the shapes of the glyphs, since the path was laid out from x = 0.
    path.translate(cx - box.center().x(), baseline);
    p.setPen(QPen(edge, edgeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    // The stroke straddles the glyph edge, so the fill has to come second to cover its inner half:
    // a width of 9 leaves 4.5 showing outside.
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(path);
}

// x and y are the top left corner of the enlarged pet in poster pixels, which is why the
// translation precedes the scaling.
void pet(QPainter& p, zibbo::media::Pet pose, double x, double y, double scale) {
    p.save();
    p.translate(x, y);
    p.scale(scale, scale);
    PetArtist::paint(p, pose);
    p.restore();
}

}  // namespace

QImage PosterArtist::title() {
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    QLinearGradient sky(0, 0, 0, height);
    sky.setColorAt(0, QColor(120, 190, 245));
    sky.setColorAt(1, QColor(255, 236, 200));
    // A new QImage holds undefined pixels, so this fill has to cover all of it.
    p.fillRect(image.rect(), sky);
    // sunbeams behind the pet
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 240, 60));
    for (int i = 0; i < 12; ++i) {
        QPainterPath ray;
        ray.moveTo(200, 190);
        // Beams start 30 degrees apart and are about 13 wide, leaving gaps of about 17. Their
        // length of 400 carries the tips past the corners, at most about 276 away.
        const double a0 = i * M_PI / 6, a1 = a0 + M_PI / 14;
        ray.lineTo(200 + 400 * std::cos(a0), 190 + 400 * std::sin(a0));
        ray.lineTo(200 + 400 * std::cos(a1), 190 + 400 * std::sin(a1));
        ray.closeSubpath();
        p.drawPath(ray);
    }
    p.setBrush(QColor(140, 200, 110));
    QPainterPath hills;
    hills.moveTo(0, 250);
    hills.cubicTo(100, 215, 220, 240, 300, 225);
    hills.cubicTo(350, 215, 380, 225, 400, 230);
    hills.lineTo(400, 300);
    hills.lineTo(0, 300);
    hills.closeSubpath();
    p.drawPath(hills);
    p.setBrush(QColor(110, 180, 90));
    p.drawRect(QRectF(0, 262, 400, 40));
    // little flowers in the grass
    Prng rng(7);
    const QColor petals[] = {QColor(255, 120, 160), QColor(255, 220, 80), QColor(255, 255, 255)};
    for (int i = 0; i < 26; ++i) {
        // Separate declarations fix the order of the draws, x before y; as two arguments of one
        // call the order would be unspecified.
        const double x = rng.range(8, 392), y = rng.range(258, 294);
        p.setBrush(petals[i % 3]);
        p.drawEllipse(QPointF(x, y), 2.6, 2.6);
    }
    p.setBrush(QColor(0, 0, 0, 40));
    p.drawEllipse(QPointF(200, 268), 70, 9);
    // Centres the pet on x = 200 with its bottom edge on the shadow's centre: for the 40 x 41
    // area, 200 - 20 * 4.2 = 116 and 268 - 41 * 4.2 = 95.8.
    pet(p, zibbo::media::Pet::standf0, 200 - PetArtist::width / 2 * 4.2,
        268 - PetArtist::height * 4.2, 4.2);
    outlinedText(p, QString::fromUtf8(zibbo::gameTitle), boldFont(50), 200, 66,
                 QColor(255, 214, 90), QColor(120, 60, 40), 9);
    outlinedText(p, "щёлкни, чтобы начать", boldFont(15), 200, 292, QColor(255, 255, 255),
                 QColor(70, 110, 60), 4);
    p.end();
    return image;
}

QImage PosterArtist::gameOver() {
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    QLinearGradient sky(0, 0, 0, height);
    sky.setColorAt(0, QColor(40, 46, 90));
    sky.setColorAt(1, QColor(110, 96, 140));
    p.fillRect(image.rect(), sky);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(80, 76, 110));
    p.drawRect(QRectF(0, 250, 400, 50));
    // a rain cloud over the tired pet
    Prng rng(9);
    p.setBrush(QColor(160, 166, 190));
    // Centre x, centre y and horizontal radius of overlapping puffs, which merge because they
    // share one opaque colour and have no outline.
    for (auto [x, y, r] :
         {std::tuple{170.0, 92.0, 26.0}, {200, 80, 32}, {236, 94, 24}, {210, 104, 26}})
        p.drawEllipse(QPointF(x, y), r, r * 0.8);
    p.setPen(QPen(QColor(150, 190, 240), 2, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 14; ++i) {
        // Starts within the cloud's width, which spans 144 to 260.
        const double x = rng.range(150, 255), y = rng.range(120, 160);
        p.drawLine(QPointF(x, y), QPointF(x - 2, y + 8));
    }
    // Without this the shadow would be outlined with the rain's pen.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 50));
    p.drawEllipse(QPointF(200, 252), 80, 8);
    pet(p, zibbo::media::Pet::son, 200 - PetArtist::width / 2 * 4, 252 - PetArtist::height * 4, 4);
    outlinedText(p, "ИГРА ОКОНЧЕНА", boldFont(34), 200, 48, QColor(255, 236, 236),
                 QColor(150, 40, 60), 7);
    outlinedText(p, "зверёк остался без заботы", boldFont(15), 200, 285, QColor(255, 255, 255),
                 QColor(60, 50, 90), 4);
    p.end();
    return image;
}
