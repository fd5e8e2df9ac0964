/*
 * Paints thought bubbles as vector shapes: a cloud with one small picture in it. draw sets up a
 * transparent image and a scaled painter, calls drawCloud, then picks the picture's function from
 * the painters table by enum value. The picture functions place everything by offsets from the
 * centre they are given, later shapes covering earlier ones. They share one QPainter whose pen and
 * brush carry over from step to step, so a step that needs other settings has to set them first.
 */
#include "BubbleArtist.h"

#include <QPainter>
#include <QPainterPath>

#include <array>
#include <string_view>

namespace media = zibbo::media;
using media::Bubble;

namespace {

const QColor cloudEdge(112, 124, 150);
const QColor cloud(255, 255, 255);
const QColor ink(58, 48, 70);

QPen inkPen(double w = 1.2) {
    QPen pen(ink, w);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

// Leaves the ink pen and the fill set on the painter. Code that draws without an outline after it
// must switch the pen off again, as the pictures below do.
void shape(QPainter& p, const QPainterPath& path, const QColor& fill) {
    p.setPen(inkPen());
    p.setBrush(fill);
    p.drawPath(path);
}

QPainterPath rounded(double x, double y, double w, double h, double r) {
    QPainterPath path;
    path.addRoundedRect(QRectF(x, y, w, h), r, r);
    return path;
}

void drawCloud(QPainter& p) {
    QPainterPath puffs;
    // With the winding rule overlapping circles count as filled; under the default odd-even rule
    // the overlaps would become holes.
    puffs.setFillRule(Qt::WindingFill);
    const double circles[][3] = {
        {17, 14, 8.5},   {27, 9, 9},  {39, 9.5, 8.5},  {45.5, 17, 6.5},
        {38, 23.5, 7.5}, {26, 24, 8}, {15.5, 21.5, 7},
    };
    for (auto& c : circles) puffs.addEllipse(QPointF(c[0], c[1]), c[2], c[2]);
    // Fills the middle that the ring of circles leaves open.
    puffs.addRoundedRect(QRectF(14, 6, 34, 22), 8, 8);
    // Merges the pieces into one silhouette, so the edge pen follows the outside only and draws no
    // circle arcs across the cloud.
    puffs = puffs.simplified();
    p.setPen(QPen(cloudEdge, 1.6));
    p.setBrush(cloud);
    p.drawPath(puffs);
    p.drawEllipse(QPointF(9.0, 31.0), 3.3, 3.0);
    p.drawEllipse(QPointF(4.2, 36.0), 2.0, 1.9);
}

void burger(QPainter& p, double cx, double cy) {
    QPainterPath top;
    top.moveTo(cx - 9, cy - 1);
    // The control points lie at cy - 9, but the curve only rises to cy - 7 at its middle, so the
    // seeds at cy - 5 and cy - 6 stay inside the bun.
    top.cubicTo(QPointF(cx - 9, cy - 9), QPointF(cx + 9, cy - 9), QPointF(cx + 9, cy - 1));
    top.closeSubpath();
    shape(p, top, QColor(236, 158, 64));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 244, 200));
    for (double dx : {-4.0, 0.0, 4.0})
        p.drawEllipse(QPointF(cx + dx, cy - 5 + (dx == 0 ? -1 : 0)), 0.9, 0.6);
    QPainterPath lettuce;
    // Five scallops, each 4 wide, run from cx - 10 to cx + 10; the two lines after them close the
    // leaf along its top.
    lettuce.moveTo(cx - 10, cy);
    for (int i = 0; i < 5; ++i)
        lettuce.quadTo(QPointF(cx - 8 + i * 4, cy + 3), QPointF(cx - 6 + i * 4, cy));
    lettuce.lineTo(cx + 10, cy - 1.2);
    lettuce.lineTo(cx - 10, cy - 1.2);
    lettuce.closeSubpath();
    shape(p, lettuce, QColor(110, 200, 70));
    QPainterPath cheese;
    cheese.moveTo(cx - 9, cy + 1);
    cheese.lineTo(cx + 9, cy + 1);
    cheese.lineTo(cx + 3, cy + 4.5);
    cheese.closeSubpath();
    shape(p, cheese, QColor(255, 210, 50));
    // Painted after the cheese, so it hides the lower part of the triangle, whose tip reaches cy +
    // 4.5.
    shape(p, rounded(cx - 9.5, cy + 2.5, 19, 3.6, 1.6), QColor(130, 70, 40));
    shape(p, rounded(cx - 9, cy + 6, 18, 3.6, 1.8), QColor(236, 158, 64));
}

void computer(QPainter& p, double cx, double cy) {
    shape(p, rounded(cx - 10, cy - 9, 20, 14, 1.5), QColor(190, 196, 210));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 140, 230));
    p.drawRect(QRectF(cx - 8, cy - 7, 16, 10));
    p.setBrush(QColor(255, 255, 255));
    p.drawRect(QRectF(cx - 6.5, cy - 5.5, 7, 1.3));
    p.drawRect(QRectF(cx - 6.5, cy - 3, 10, 1.3));
    p.drawRect(QRectF(cx - 6.5, cy - 0.5, 5, 1.3));
    shape(p, rounded(cx - 2, cy + 5, 4, 3, 0.5), QColor(160, 166, 180));
    shape(p, rounded(cx - 8, cy + 7.5, 16, 2.5, 1), QColor(160, 166, 180));
}

void moon(QPainter& p, double cx, double cy) {
    QPainterPath disc;
    disc.addEllipse(QPointF(cx - 3, cy), 8, 8);
    QPainterPath bite;
    bite.addEllipse(QPointF(cx + 1, cy - 3), 7, 7);
    // The bite's centre lies 4 right of and 3 above the disc's, a distance of 5. With radii 8 and
    // 7 it cuts through the upper right edge and leaves a crescent up to 6 thick at the lower
    // left.
    shape(p, disc.subtracted(bite), QColor(255, 220, 80));
    QPen pen(QColor(90, 110, 200), 1.4);
    p.setPen(pen);
    // Without this the letters below would be filled, as drawPath closes an open path for filling.
    p.setBrush(Qt::NoBrush);
    auto z = [&p](double x, double y, double s) {
        QPainterPath path;
        path.moveTo(x, y);
        path.lineTo(x + s, y);
        path.lineTo(x, y + s);
        path.lineTo(x + s, y + s);
        p.drawPath(path);
    };
    z(cx + 3, cy + 1, 4.5);
    z(cx + 7.5, cy - 6, 3.5);
}

void television(QPainter& p, double cx, double cy) {
    p.setPen(inkPen(1.0));
    p.drawLine(QPointF(cx - 1, cy - 6), QPointF(cx - 5, cy - 11));
    p.drawLine(QPointF(cx + 1, cy - 6), QPointF(cx + 5, cy - 11));
    // Drawn after the aerials so that the case covers their lower ends.
    shape(p, rounded(cx - 11, cy - 6, 22, 15, 2.5), QColor(170, 110, 70));
    p.setPen(Qt::NoPen);
    QLinearGradient screen(cx - 8, cy - 4, cx + 4, cy + 7);
    screen.setColorAt(0, QColor(150, 220, 255));
    screen.setColorAt(1, QColor(90, 170, 240));
    p.setBrush(screen);
    p.drawRoundedRect(QRectF(cx - 9, cy - 4, 14, 11), 2, 2);
    // a little rainbow on the screen
    const QColor bands[] = {QColor(240, 80, 80), QColor(250, 200, 60), QColor(90, 200, 90)};
    // Each step insets the square by 1.2 and shrinks it by 2.4, so the arcs share the centre (cx -
    // 2, cy + 4) with radii 5, 3.8 and 2.6. The angle is in sixteenths of a degree: 180 * 16 from
    // 0 is the upper half circle.
    for (int i = 0; i < 3; ++i) {
        p.setPen(QPen(bands[i], 1.1));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(cx - 7 + i * 1.2, cy - 1 + i * 1.2, 10 - i * 2.4, 10 - i * 2.4), 0,
                  180 * 16);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 220, 120));
    p.drawEllipse(QPointF(cx + 8, cy - 2), 1.2, 1.2);
    p.drawEllipse(QPointF(cx + 8, cy + 2), 1.2, 1.2);
}

void toilet(QPainter& p, double cx, double cy) {
    const QColor porcelain(245, 248, 252);
    shape(p, rounded(cx - 7, cy - 11, 9, 10, 1.5), porcelain);
    QPainterPath bowl;
    bowl.moveTo(cx - 9, cy - 1);
    bowl.lineTo(cx + 9, cy - 1);
    bowl.cubicTo(QPointF(cx + 9, cy + 6), QPointF(cx + 3, cy + 6), QPointF(cx + 2, cy + 7));
    bowl.lineTo(cx + 3, cy + 10);
    bowl.lineTo(cx - 5, cy + 10);
    bowl.lineTo(cx - 4, cy + 6);
    bowl.cubicTo(QPointF(cx - 8, cy + 5), QPointF(cx - 9, cy + 3), QPointF(cx - 9, cy - 1));
    shape(p, bowl, porcelain);
    // The seat spans cy - 2.5 to cy + 0.5 and so hides the joint at cy - 1 where tank and bowl
    // meet.
    shape(p, rounded(cx - 10, cy - 2.5, 20, 3, 1.4), QColor(140, 200, 240));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 160, 230));
    QPainterPath drop;
    drop.moveTo(cx + 9, cy - 12);
    // The two curves start and end at the tip (cx + 9, cy - 12), which closes the drop.
    drop.quadTo(QPointF(cx + 12.5, cy - 6.5), QPointF(cx + 9, cy - 6));
    drop.quadTo(QPointF(cx + 5.5, cy - 6.5), QPointF(cx + 9, cy - 12));
    p.drawPath(drop);
}

void book(QPainter& p, double cx, double cy) {
    shape(p, rounded(cx - 11, cy - 6, 22, 15, 1.5), QColor(200, 60, 70));
    QPainterPath left;
    left.moveTo(cx, cy - 4);
    left.quadTo(QPointF(cx - 5, cy - 8), QPointF(cx - 10, cy - 6));
    left.lineTo(cx - 10, cy + 6);
    left.quadTo(QPointF(cx - 5, cy + 4), QPointF(cx, cy + 7));
    left.closeSubpath();
    // Mirrors the left page about the spine by mapping x to 2 * cx - x: cx - 10 becomes cx + 10
    // and cx stays. A change to the left page therefore carries over to the right one.
    QPainterPath right = QTransform(-1, 0, 0, 1, 2 * cx, 0).map(left);
    shape(p, left, QColor(255, 252, 240));
    shape(p, right, QColor(255, 252, 240));
    p.setPen(QPen(QColor(150, 150, 170), 0.9));
    for (int i = 0; i < 3; ++i) {
        p.drawLine(QPointF(cx - 8, cy - 3 + i * 3), QPointF(cx - 2.5, cy - 2 + i * 3));
        p.drawLine(QPointF(cx + 2.5, cy - 2 + i * 3), QPointF(cx + 8, cy - 3 + i * 3));
    }
}

void duckInBath(QPainter& p, double cx, double cy) {
    p.setPen(QPen(QColor(120, 170, 220), 1.0));
    p.setBrush(QColor(225, 242, 255));
    p.drawEllipse(QPointF(cx - 9, cy - 6), 2.5, 2.5);
    p.drawEllipse(QPointF(cx - 5, cy - 10), 1.8, 1.8);
    p.drawEllipse(QPointF(cx + 8, cy - 9), 2.0, 2.0);
    const QColor yellow(255, 214, 40);
    QPainterPath body;
    body.addEllipse(QPointF(cx - 1, cy + 2), 7.5, 4.5);
    shape(p, body, yellow);
    shape(
        p,
        [&] {
            QPainterPath h;
            h.addEllipse(QPointF(cx + 3.5, cy - 4), 4, 4);
            return h;
        }(),
        yellow);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 130, 30));
    p.drawEllipse(QPointF(cx + 8, cy - 3.5), 2.2, 1.3);
    p.setBrush(ink);
    p.drawEllipse(QPointF(cx + 4.5, cy - 5), 0.9, 0.9);
    p.setPen(QPen(QColor(80, 150, 230), 1.6));
    // The waves are an open line; a brush would fill the humps.
    p.setBrush(Qt::NoBrush);
    QPainterPath waves;
    // Four humps, each 5.5 wide, run from cx - 11 to cx + 11.
    waves.moveTo(cx - 11, cy + 8);
    for (int i = 0; i < 4; ++i)
        waves.quadTo(QPointF(cx - 8.5 + i * 5.5, cy + 5.5), QPointF(cx - 5.5 + i * 5.5, cy + 8));
    p.drawPath(waves);
}

void flower(QPainter& p, double cx, double cy) {
    p.setPen(QPen(QColor(60, 150, 60), 1.6));
    p.drawLine(QPointF(cx, cy), QPointF(cx, cy + 9));
    QPainterPath leaf;
    leaf.moveTo(cx, cy + 6);
    leaf.quadTo(QPointF(cx + 6, cy + 2), QPointF(cx + 7, cy + 5));
    leaf.quadTo(QPointF(cx + 4, cy + 8), QPointF(cx, cy + 6));
    shape(p, leaf, QColor(110, 200, 70));
    for (int i = 0; i < 5; ++i) {
        QTransform t;
        // The petal is turned about the origin first and moved to the flower's head afterwards, so
        // the five petals, 72 degrees apart, ring (cx, cy - 3). Swapping the two calls would swing
        // them around the picture's origin.
        t.translate(cx, cy - 3);
        t.rotate(i * 72);
        QPainterPath petal;
        petal.addEllipse(QPointF(0, -4), 2.6, 3.6);
        shape(p, t.map(petal), QColor(255, 120, 160));
    }
    // Painted last of the flower, to cover the inner ends of the petals.
    QPainterPath middle;
    middle.addEllipse(QPointF(cx, cy - 3), 2.4, 2.4);
    shape(p, middle, QColor(255, 214, 60));
    // a small sun beside it
    QPainterPath sun;
    sun.addEllipse(QPointF(cx - 10, cy - 6), 3, 3);
    p.setPen(QPen(QColor(250, 180, 40), 1.0));
    p.setBrush(QColor(255, 220, 80));
    p.drawPath(sun);
}

void dumbbell(QPainter& p, double cx, double cy) {
    // The bar and plates are laid out around (0, 0) and tilted together. restore ends the tilt, so
    // the effort lines after it use cx and cy again; it also brings back the old pen and brush.
    p.save();
    p.translate(cx, cy);
    p.rotate(-18);
    shape(p, rounded(-8, -1.3, 16, 2.6, 1.2), QColor(170, 176, 190));
    const QColor plate(80, 90, 110);
    shape(p, rounded(-11.5, -6, 4, 12, 1.5), plate);
    shape(p, rounded(-7.5, -4.5, 3, 9, 1.2), plate);
    shape(p, rounded(7.5, -6, 4, 12, 1.5), plate);
    shape(p, rounded(4.5, -4.5, 3, 9, 1.2), plate);
    p.restore();
    // effort lines
    p.setPen(QPen(QColor(240, 120, 60), 1.2));
    p.drawLine(QPointF(cx - 12, cy - 9), QPointF(cx - 9, cy - 7));
    p.drawLine(QPointF(cx + 9, cy + 8), QPointF(cx + 12, cy + 9));
}

// What each bubble shows inside the cloud, one row per name in the order of media::Bubble; the
// picture's centre is the cloud's (cx, cy).
struct BubblePainter {
    Bubble name;
    void (*paint)(QPainter&, double cx, double cy);
};
// draw indexes this table by enum value, so a row in the wrong place would paint another bubble's
// picture. The lambdas capture nothing, which lets them serve as plain function pointers; they
// nudge a picture that would otherwise sit off centre.
constexpr std::array<BubblePainter, media::countOf<Bubble>()> painters{{
    {Bubble::mindkomp, computer},
    {Bubble::mindsleep, moon},
    {Bubble::mindtv, [](QPainter& p, double cx, double cy) { television(p, cx, cy + 1); }},
    {Bubble::mindeat, [](QPainter& p, double cx, double cy) { burger(p, cx, cy + 1); }},
    {Bubble::mindtoilet, toilet},
    {Bubble::mindread, book},
    {Bubble::mindbath, duckInBath},
    {Bubble::mindfun, [](QPainter& p, double cx, double cy) { flower(p, cx + 3, cy); }},
    {Bubble::mindpower, dumbbell},
}};
static_assert(media::keyedInOrder<Bubble>(painters), "every bubble needs its painter, in order");

}  // namespace

QString BubbleArtist::stem(Bubble name) {
    const std::string_view s = media::stem(name);
    // A string_view need not end in a null character, so the length is passed along.
    return QString::fromLatin1(s.data(), qsizetype(s.size()));
}

QImage BubbleArtist::draw(Bubble name, int scale) {
    QImage image(width * scale, height * scale, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it has to be cleared before painting.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    // Scaling the painter, not the finished picture, keeps the edges sharp. All coordinates stay
    // in unscaled units: at scale 3 the centre (30.5, 16.5) lands on pixel (91.5, 49.5).
    p.scale(scale, scale);
    drawCloud(p);
    const double cx = 30.5, cy = 16.5;
    painters[static_cast<size_t>(name)].paint(p, cx, cy);
    // The painter has to let go of the image before it is handed out.
    p.end();
    return image;
}
