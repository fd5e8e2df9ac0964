// The outdoors around a house: sky, ground and the scenery of its style.
#include "HousePainter.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace housepaint {

// Paints back to front: sky over the whole picture, then the scenery of the theme, then the
// ground, which hides whatever scenery hangs below bottomSurface(). Random details draw on the
// painter's one rng, seeded from a constant and the last character of the house's stem, so adding
// or removing a draw shifts the random details painted after it.
void HousePainter::outdoors() {
    QLinearGradient sky(0, 0, 0, bottomSurface());
    sky.setColorAt(0, s.skyTop);
    sky.setColorAt(1, s.skyBottom);
    p.fillRect(img.rect(), sky);
    switch (h.theme) {
        case HouseTheme::cottage:
            meadow();
            break;
        case HouseTheme::modernFlat:
            city();
            break;
        case HouseTheme::treehouse:
            forest();
            break;
        case HouseTheme::spaceStation:
            space();
            break;
    }
    // the ground the whole scene stands on
    const int g = bottomSurface();
    QLinearGradient earth(0, g, 0, img.height());
    earth.setColorAt(0, s.soil);
    earth.setColorAt(1, s.soil.darker(140));
    if (h.theme == HouseTheme::spaceStation) {
        // Setting a colour at a position that already has one replaces it, so the station keeps
        // nothing of the soil colours.
        earth.setColorAt(0, QColor(150, 140, 150));
        earth.setColorAt(1, QColor(90, 84, 100));
    }
    p.fillRect(QRect(0, g, img.width(), img.height() - g), earth);
    if (h.theme != HouseTheme::spaceStation) {
        // The darker strip goes down first and groundEdge then covers its top edgeRows rows, so
        // the dark colour can show only below them.
        flat(0, g, img.width(), 6, s.groundEdge.darker(112));
        flat(0, g, img.width(), HouseCatalog::edgeRows, s.groundEdge);
        // pebbles in the earth
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 70; ++i) {
            // Centres start 12 rows down and a pebble is about 2 rows in radius, which keeps it
            // clear of the six-row strip above.
            const double x = rng.range(0, img.width()), y = rng.range(g + 12, img.height() - 3);
            p.setBrush(s.soil.lighter(110 + rng.below(25)));
            p.drawEllipse(QPointF(x, y), rng.range(1.5, 3.5), rng.range(1, 2.2));
        }
    } else {
        // moon dust with craters
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 30; ++i) {
            const double x = rng.range(0, img.width()), y = rng.range(g + 10, img.height() - 4);
            p.setBrush(QColor(120, 112, 124));
            p.drawEllipse(QPointF(x, y), rng.range(3, 8), rng.range(1.5, 3));
        }
    }
}

// x and y are the centre of the left puff, not of the cloud. With x 560 and scale 0.8 the cloud
// reaches from 547.2 to 592.8.
void HousePainter::cloud(double x, double y, double scale) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 235));
    QPainterPath c;
    // With the default odd-even rule the places where two puffs overlap would be holes.
    c.setFillRule(Qt::WindingFill);
    c.addEllipse(QPointF(x, y), 16 * scale, 9 * scale);
    c.addEllipse(QPointF(x + 14 * scale, y - 5 * scale), 12 * scale, 10 * scale);
    c.addEllipse(QPointF(x + 27 * scale, y), 14 * scale, 8 * scale);
    p.drawPath(c.simplified());
}

void HousePainter::meadow() {
    // sun, clouds and soft hills behind the garden
    QRadialGradient glow(650, 40, 46);
    // The alpha falls to 0 at radius 46, the radius of the ellipse drawn with it, so the glow ends
    // without a rim.
    glow.setColorAt(0, QColor(255, 250, 200, 200));
    glow.setColorAt(1, QColor(255, 250, 200, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(QPointF(650, 40), 46, 46);
    p.setBrush(QColor(255, 226, 90));
    p.drawEllipse(QPointF(650, 40), 18, 18);
    cloud(470, 60, 1.0);
    cloud(560, 130, 0.8);
    cloud(640, 200, 0.9);
    const int g = bottomSurface();
    // cloud() leaves its white brush on the painter, so the hill colour must be set after the
    // clouds.
    p.setBrush(QColor(150, 206, 120));
    QPainterPath hills;
    hills.moveTo(0, g);
    // The hills are laid out in fixed columns ending at 727, whatever img.width() is; only their
    // height follows the ground line.
    hills.cubicTo(200, g - 90, 460, g - 50, 560, g - 80);
    hills.cubicTo(640, g - 110, 700, g - 60, 727, g - 70);
    hills.lineTo(727, g);
    hills.closeSubpath();
    p.drawPath(hills);
    p.setBrush(QColor(130, 190, 100));
    QPainterPath near;
    near.moveTo(300, g);
    near.cubicTo(450, g - 40, 600, g - 20, 727, g - 36);
    near.lineTo(727, g);
    near.closeSubpath();
    p.drawPath(near);
}

void HousePainter::city() {
    const int g = bottomSurface();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 236, 200, 160));
    p.drawEllipse(QPointF(640, 150), 26, 26);
    cloud(560, 60, 0.8);
    cloud(660, 96, 0.6);
    // two rows of towers, the far row paler
    for (int row = 0; row < 2; ++row) {
        const QColor tower = row == 0 ? QColor(168, 170, 206) : QColor(120, 126, 170);
        // The near row starts 12 pixels further right, so its towers do not line up with the far
        // ones from the start.
        double x = 500 + row * 12;
        while (x < img.width()) {
            const double w = rng.range(26, 46);
            const double top = g - rng.range(row == 0 ? 150 : 90, row == 0 ? 250 : 170);
            p.setBrush(tower);
            p.drawRect(QRectF(x, top, w, g - top));
            p.setBrush(QColor(255, 226, 140, row == 0 ? 120 : 200));
            // Windows are 4 by 5 on a grid of 8 by 10. Stopping 5 short of the right side keeps
            // them inside: a tower 26 wide has columns at 4, 12 and 20, the last ending at 24.
            for (double wy = top + 6; wy < g - 8; wy += 10)
                for (double wx = x + 4; wx < x + w - 5; wx += 8)
                    if (rng.below(3) == 0) p.drawRect(QRectF(wx, wy, 4, 5));
            x += w + rng.range(2, 10);
        }
    }
    // street trees
    for (double x = 560; x < img.width(); x += 70) {
        // The crown reaches down to g - 20 and the trunk up to g - 26, so the two overlap and no
        // gap shows.
        flat(int(x) - 2, g - 26, 5, 26, QColor(110, 80, 60));
        p.setBrush(QColor(90, 170, 90));
        p.drawEllipse(QPointF(x, g - 34), 14, 14);
    }
}

void HousePainter::forest() {
    const int g = bottomSurface();
    p.setPen(Qt::NoPen);
    for (int row = 0; row < 2; ++row) {
        // The far row starts at -10, where its trunk is just out of the picture but its crown
        // still reaches in to column 29.
        for (double x = row * 30 - 10; x < img.width(); x += rng.range(50, 90)) {
            const QColor trunk = row == 0 ? QColor(150, 160, 150) : QColor(120, 110, 96);
            const QColor crown = row == 0 ? QColor(150, 196, 150) : QColor(90, 160, 90);
            const double w = row == 0 ? 10 : 16;
            p.setBrush(trunk);
            // The trunk height drops from 230 in the far row to 170 in the near one, and the crown
            // is centred on the trunk's top.
            p.drawRect(QRectF(x, g - 230 + row * 60, w, 230 - row * 60));
            p.setBrush(crown);
            p.drawEllipse(QPointF(x + w / 2, g - 230 + row * 60), 34 - row * 4, 40 - row * 6);
        }
    }
    // ferns along the ground
    for (double x = 0; x < img.width(); x += 22) {
        p.setBrush(QColor(70, 140, 60));
        QPainterPath fern;
        fern.moveTo(x, g);
        fern.quadTo(x + 6, g - 24, x + 14, g - 18);
        fern.quadTo(x + 10, g - 10, x + 18, g);
        fern.closeSubpath();
        p.drawPath(fern);
    }
}

void HousePainter::space() {
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 220; ++i) {
        const double x = rng.range(0, img.width()), y = rng.range(0, bottomSurface());
        const int b = 150 + rng.below(105);
        // Blue stays at 255 while red and green follow b, so the dimmer stars look bluer.
        p.setBrush(QColor(b, b, 255));
        const double r = rng.below(9) == 0 ? 1.3 : 0.6;
        p.drawEllipse(QPointF(x, y), r, r);
    }
    // a ringed planet and a small moon
    QRadialGradient planet(660, 60, 40, 648, 48);
    planet.setColorAt(0, QColor(250, 190, 140));
    planet.setColorAt(1, QColor(200, 100, 110));
    p.setBrush(planet);
    p.drawEllipse(QPointF(660, 60), 34, 34);
    // Only the ring wants a pen; it is switched off again below, or the moon would get the same
    // outline.
    p.setPen(QPen(QColor(240, 220, 180), 3));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(660, 62), 58, 12);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 206, 230));
    p.drawEllipse(QPointF(600, 300), 10, 10);
}
}  // namespace housepaint
