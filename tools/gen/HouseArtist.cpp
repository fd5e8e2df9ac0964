#include "HouseArtist.h"

#include "PetArtist.h"
#include "Prng.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <set>

#include "core/ActivitySpots.h"

namespace {

constexpr int roofRows = 16;       // pixels of roof above the top storey
constexpr int outerWallWidth = 6;  // pixels
constexpr int petWidth = PetArtist::width;
constexpr int windowWidth = 44;  // pixels
constexpr int rungSpacing = 9;   // pixels between ladder rungs

int surface(const Zone& z) { return HouseCatalog::surfaceRow(z.y); }

// Where the game shows the pet at work in a zone, in picture coordinates: the furniture is drawn
// around it. A pet that stays where it arrived (the table) is placed at the zone's left end.
QPoint spot(int32_t kind, const Zone& z) {
    const int top = z.y - HouseCatalog::pictureTop;
    if (kind == zone::stairs) return {z.x1, top};
    const zibbo::Point pet = zibbo::ActivitySpots::seenAt(kind, z, z.x1);
    return {pet.x, pet.y - HouseCatalog::pictureTop};
}

class Painter {
public:
    Painter(const HouseDescription& house, QImage& image)
        : h(house),
          s(house.style),
          img(image),
          p(&image),
          rng(0x51A7E5EEDull + house.stem.back().unicode()) {
        p.setRenderHint(QPainter::Antialiasing, true);
        for (int i = 0; i < zone::count; ++i)
            if (i != zone::stairs) floorLines.insert(h.zones[i].y);
        for (int y : floorLines) floors.push_back(HouseCatalog::surfaceRow(y));
    }

    void paint() {
        outdoors();
        building();
        slabs();
        ladder();
        for (int i = 0; i < zone::count; ++i) furniture(i, h.zones[size_t(i)]);
        floorEdges();
    }

private:
    const HouseDescription& h;
    const HouseStyle& s;
    QImage& img;
    QPainter p;
    Prng rng;
    std::set<int> floorLines;
    std::vector<int> floors;  // surface rows, top floor first

    int bottomSurface() const { return floors.back(); }
    int ceilingOf(int storey) const {
        return storey == 0 ? roofRows : floors[storey - 1] + HouseCatalog::slabThickness;
    }
    const Zone& zoneAt(int32_t k) const { return h.zones[size_t(k)]; }
    bool indoors(int x) const { return x >= h.buildingLeft && x < h.buildingRight; }

    void flat(int x, int y, int w, int hgt, const QColor& c) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing, false);
        p.fillRect(QRect(x, y, w, hgt), c);
        p.restore();
    }

    void shape(const QPainterPath& path, const QColor& fill, const QColor& edge, double w = 1.2) {
        p.setPen(edge.isValid() ? QPen(edge, w) : QPen(Qt::NoPen));
        p.setBrush(fill);
        p.drawPath(path);
    }

    QPainterPath box(double x, double y, double w, double hgt, double r = 0) {
        QPainterPath path;
        if (r > 0)
            path.addRoundedRect(QRectF(x, y, w, hgt), r, r);
        else
            path.addRect(QRectF(x, y, w, hgt));
        return path;
    }

    // ---- outdoors ---------------------------------------------------------------------------

    void outdoors() {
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
            earth.setColorAt(0, QColor(150, 140, 150));
            earth.setColorAt(1, QColor(90, 84, 100));
        }
        p.fillRect(QRect(0, g, img.width(), img.height() - g), earth);
        if (h.theme != HouseTheme::spaceStation) {
            flat(0, g, img.width(), 6, s.groundEdge.darker(112));
            flat(0, g, img.width(), HouseCatalog::edgeRows, s.groundEdge);
            // pebbles in the earth
            p.setPen(Qt::NoPen);
            for (int i = 0; i < 70; ++i) {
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

    void cloud(double x, double y, double scale) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 235));
        QPainterPath c;
        c.setFillRule(Qt::WindingFill);
        c.addEllipse(QPointF(x, y), 16 * scale, 9 * scale);
        c.addEllipse(QPointF(x + 14 * scale, y - 5 * scale), 12 * scale, 10 * scale);
        c.addEllipse(QPointF(x + 27 * scale, y), 14 * scale, 8 * scale);
        p.drawPath(c.simplified());
    }

    void meadow() {
        // sun, clouds and soft hills behind the garden
        QRadialGradient glow(650, 40, 46);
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
        p.setBrush(QColor(150, 206, 120));
        QPainterPath hills;
        hills.moveTo(0, g);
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

    void city() {
        const int g = bottomSurface();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 236, 200, 160));
        p.drawEllipse(QPointF(640, 150), 26, 26);
        cloud(560, 60, 0.8);
        cloud(660, 96, 0.6);
        // two rows of towers, the far row paler
        for (int row = 0; row < 2; ++row) {
            const QColor tower = row == 0 ? QColor(168, 170, 206) : QColor(120, 126, 170);
            double x = 500 + row * 12;
            while (x < img.width()) {
                const double w = rng.range(26, 46);
                const double top = g - rng.range(row == 0 ? 150 : 90, row == 0 ? 250 : 170);
                p.setBrush(tower);
                p.drawRect(QRectF(x, top, w, g - top));
                p.setBrush(QColor(255, 226, 140, row == 0 ? 120 : 200));
                for (double wy = top + 6; wy < g - 8; wy += 10)
                    for (double wx = x + 4; wx < x + w - 5; wx += 8)
                        if (rng.below(3) == 0) p.drawRect(QRectF(wx, wy, 4, 5));
                x += w + rng.range(2, 10);
            }
        }
        // street trees
        for (double x = 560; x < img.width(); x += 70) {
            flat(int(x) - 2, g - 26, 5, 26, QColor(110, 80, 60));
            p.setBrush(QColor(90, 170, 90));
            p.drawEllipse(QPointF(x, g - 34), 14, 14);
        }
    }

    void forest() {
        const int g = bottomSurface();
        p.setPen(Qt::NoPen);
        for (int row = 0; row < 2; ++row) {
            for (double x = row * 30 - 10; x < img.width(); x += rng.range(50, 90)) {
                const QColor trunk = row == 0 ? QColor(150, 160, 150) : QColor(120, 110, 96);
                const QColor crown = row == 0 ? QColor(150, 196, 150) : QColor(90, 160, 90);
                const double w = row == 0 ? 10 : 16;
                p.setBrush(trunk);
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

    void space() {
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 220; ++i) {
            const double x = rng.range(0, img.width()), y = rng.range(0, bottomSurface());
            const int b = 150 + rng.below(105);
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
        p.setPen(QPen(QColor(240, 220, 180), 3));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(660, 62), 58, 12);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(200, 206, 230));
        p.drawEllipse(QPointF(600, 300), 10, 10);
    }

    // ---- the building -----------------------------------------------------------------------

    void building() {
        const int left = h.buildingLeft, right = h.buildingRight;
        const int width = right - left;
        if (h.theme == HouseTheme::treehouse) {
            // the hollow trunk: bark around the rooms, roots spreading on the ground
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(120, 84, 52));
            QPainterPath trunk;
            trunk.moveTo(left - 22, bottomSurface() + 4);
            trunk.quadTo(left - 4, bottomSurface() - 20, left - 6, 0);
            trunk.lineTo(img.width(), 0);
            trunk.lineTo(img.width(), bottomSurface() + 4);
            trunk.closeSubpath();
            p.drawPath(trunk);
        }
        for (int storey = 0; storey < int(floors.size()); ++storey) {
            const int top = ceilingOf(storey), bottom = floors[storey];
            wall(storey, QRect(left, top, width, bottom - top));
        }
        roof();
        // outer walls
        const QColor outer = h.theme == HouseTheme::treehouse ? QColor(98, 66, 40) : s.trim;
        if (left > 0) flat(left - outerWallWidth, 0, outerWallWidth, bottomSurface(), outer);
        if (right < img.width())
            flat(right, roofRows, outerWallWidth, bottomSurface() - roofRows, outer);
        for (int storey = 0; storey < int(floors.size()); ++storey) windowsAndDecor(storey);
    }

    void wall(int storey, const QRect& r) {
        const QColor base = s.walls[std::min(storey, 2)];
        flat(r.x(), r.y(), r.width(), r.height(), base);
        p.save();
        p.setClipRect(r);
        switch (h.theme) {
            case HouseTheme::cottage:
                if (storey == 0) {
                    for (int x = r.left(); x < r.right(); x += 18)
                        flat(x, r.top(), 7, r.height(), base.darker(106));
                } else if (storey == 1) {
                    p.setPen(Qt::NoPen);
                    p.setBrush(base.darker(108));
                    for (int y = r.top() + 8; y < r.bottom(); y += 16)
                        for (int x = r.left() + ((y / 16) % 2) * 10; x < r.right(); x += 20)
                            p.drawEllipse(QPointF(x, y), 2.2, 2.2);
                } else {
                    // wainscot below, plain above
                    flat(r.left(), r.bottom() - 34, r.width(), 35, s.wallAccent.lighter(112));
                    for (int x = r.left(); x < r.right(); x += 14)
                        flat(x, r.bottom() - 34, 1, 35, s.wallAccent);
                    flat(r.left(), r.bottom() - 36, r.width(), 3, s.wood);
                }
                break;
            case HouseTheme::modernFlat: {
                // a coloured accent panel in each storey
                const QColor accents[3] = {s.wallAccent, s.fabric.lighter(130),
                                           s.accent.lighter(140)};
                const int panelX = r.left() + 140 + storey * 90;
                flat(panelX, r.top(), 120, r.height(), accents[storey]);
                flat(r.left(), r.bottom() - 5, r.width(), 5, base.darker(112));
                break;
            }
            case HouseTheme::treehouse:
                for (int y = r.top(); y < r.bottom(); y += 12) {
                    flat(r.left(), y, r.width(), 1, base.darker(118));
                    for (int x = r.left() + rng.below(60); x < r.right(); x += 50 + rng.below(60)) {
                        flat(x, y, 1, 12, base.darker(112));
                        if (rng.below(4) == 0) {
                            p.setPen(QPen(base.darker(125), 1));
                            p.setBrush(Qt::NoBrush);
                            p.drawEllipse(QPointF(x + 14, y + 6), 3, 2);
                        }
                    }
                }
                break;
            case HouseTheme::spaceStation:
                for (int x = r.left(); x < r.right(); x += 48) {
                    flat(x, r.top(), 1, r.height(), base.darker(120));
                    flat(x + 1, r.top(), 1, r.height(), base.lighter(110));
                }
                flat(r.left(), r.top() + r.height() / 2, r.width(), 1, base.darker(115));
                p.setPen(Qt::NoPen);
                p.setBrush(base.darker(130));
                for (int x = r.left() + 6; x < r.right(); x += 48)
                    for (int y : {r.top() + 5, r.bottom() - 6}) {
                        p.drawEllipse(QPointF(x, y), 1.2, 1.2);
                        p.drawEllipse(QPointF(x + 36, y), 1.2, 1.2);
                    }
                // a glowing strip along the ceiling
                flat(r.left(), r.top(), r.width(), 3, QColor(150, 230, 250));
                break;
        }
        // tiles behind the wet corners of the house
        for (int32_t k : {zone::swim, zone::pispis}) {
            const Zone& z = zoneAt(k);
            if (surface(z) != r.bottom() + 1) continue;
            const auto span = HouseArtist::furnitureSpan(k, z);
            const QRect tiles(span.left - 4, r.bottom() - 90, span.right - span.left + 8, 91);
            const QColor tile =
                h.theme == HouseTheme::treehouse ? QColor(170, 210, 200) : QColor(200, 232, 240);
            flat(tiles.x(), tiles.y(), tiles.width(), tiles.height(), tile);
            for (int y = tiles.top(); y < tiles.bottom(); y += 10)
                flat(tiles.left(), y, tiles.width(), 1, tile.darker(115));
            for (int x = tiles.left(); x < tiles.right(); x += 10)
                flat(x, tiles.top(), 1, tiles.height(), tile.darker(115));
        }
        p.restore();
    }

    void roof() {
        const int left = h.buildingLeft, right = h.buildingRight;
        switch (h.theme) {
            case HouseTheme::cottage: {
                flat(left, 0, right - left + outerWallWidth, roofRows, s.roof);
                for (int y = 0; y < roofRows; y += 5) {
                    flat(left, y, right - left + outerWallWidth, 1, s.roof.darker(120));
                    for (int x = left + (y / 5 % 2) * 7; x < right + outerWallWidth; x += 14)
                        flat(x, y, 1, 5, s.roof.darker(120));
                }
                // chimney poking into the sky
                flat(right - 60, 0, 16, roofRows, QColor(170, 90, 70));
                flat(right - 62, 0, 20, 3, QColor(120, 70, 60));
                break;
            }
            case HouseTheme::modernFlat:
                flat(left, 0, right - left + outerWallWidth, roofRows, s.roof);
                flat(left, roofRows - 3, right - left + outerWallWidth, 3, s.roof.lighter(140));
                break;
            case HouseTheme::treehouse: {
                // the leafy crown over everything
                p.setPen(Qt::NoPen);
                for (int i = 0; i < 40; ++i) {
                    const double x = left - 20 + i * (img.width() - left + 40) / 40.0;
                    p.setBrush(i % 2 ? s.roof : s.roof.darker(115));
                    p.drawEllipse(QPointF(x, 4 + (i % 3) * 3), 18, 14);
                }
                flat(left, roofRows - 3, img.width() - left, 3, s.trim);
                break;
            }
            case HouseTheme::spaceStation:
                flat(left, 0, right - left + outerWallWidth, roofRows, s.roof);
                for (int x = left; x < right; x += 32) flat(x, 0, 2, roofRows, s.roof.darker(125));
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(255, 90, 90));
                p.drawEllipse(QPointF(right - 20, 8), 3, 3);
                break;
        }
    }

    // Windows go where the wall is free of furniture and the stairs; small decor fills narrower
    // gaps.
    void windowsAndDecor(int storey) {
        const int floorRow = floors[storey];
        std::vector<HouseArtist::Span> taken;
        for (int i = 0; i < zone::count; ++i) {
            const int32_t k = i;
            if (k == zone::stairs || k == zone::sadoogorod || surface(h.zones[i]) != floorRow)
                continue;
            taken.push_back(HouseArtist::furnitureSpan(k, h.zones[i]));
        }
        const int lc = HouseArtist::ladderCentre(zoneAt(zone::stairs));
        taken.push_back(
            {lc - HouseArtist::ladderHalfWidth - 6, lc + HouseArtist::ladderHalfWidth + 6});
        std::sort(taken.begin(), taken.end(), [](auto a, auto b) { return a.left < b.left; });
        int from = h.buildingLeft + 8;
        auto fill = [&](int a, int b) {
            const int gap = b - a;
            if (gap >= windowWidth + 16) {
                const int count = std::max(1, gap / 130);
                for (int i = 0; i < count; ++i) {
                    const int cx = a + gap * (2 * i + 1) / (2 * count);
                    windowAt(cx, floorRow, storey);
                }
            } else if (gap >= 26) {
                decorAt((a + b) / 2, floorRow, storey);
            }
        };
        for (const auto& t : taken) {
            if (t.left > from) fill(from, t.left - 6);
            from = std::max(from, t.right + 6);
        }
        fill(from, h.buildingRight - 8);
    }

    void windowAt(int cx, int floorRow, int storey) {
        const int top = floorRow - 82, hgt = 44, left = cx - windowWidth / 2;
        const QRect r(left, top, windowWidth, hgt);
        if (h.theme == HouseTheme::spaceStation || h.theme == HouseTheme::treehouse) {
            const double rad = 19;
            QPainterPath round;
            round.addEllipse(QPointF(cx, top + hgt / 2.0), rad, rad);
            p.save();
            p.setClipPath(round);
            if (h.theme == HouseTheme::spaceStation) {
                p.fillRect(r, QColor(16, 18, 50));
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(230, 230, 255));
                for (int i = 0; i < 10; ++i)
                    p.drawEllipse(
                        QPointF(cx + rng.range(-16, 16), top + hgt / 2.0 + rng.range(-16, 16)), 0.7,
                        0.7);
            } else {
                QLinearGradient g(0, top, 0, top + hgt);
                g.setColorAt(0, s.skyTop);
                g.setColorAt(1, QColor(160, 220, 150));
                p.fillRect(r, g);
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(90, 160, 80));
                p.drawEllipse(QPointF(cx - 10, top + hgt), 16, 14);
                p.drawEllipse(QPointF(cx + 12, top + hgt - 2), 14, 12);
            }
            p.restore();
            p.setPen(
                QPen(h.theme == HouseTheme::spaceStation ? QColor(90, 100, 124) : s.woodDark, 4));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QPointF(cx, top + hgt / 2.0), rad, rad);
            if (h.theme == HouseTheme::treehouse) {
                p.setPen(QPen(s.woodDark, 2));
                p.drawLine(QPointF(cx - rad, top + hgt / 2.0), QPointF(cx + rad, top + hgt / 2.0));
                p.drawLine(QPointF(cx, top + hgt / 2.0 - rad), QPointF(cx, top + hgt / 2.0 + rad));
            }
            return;
        }
        // sky seen through the glass
        QLinearGradient g(0, top, 0, top + hgt);
        g.setColorAt(0, s.skyTop);
        g.setColorAt(1, s.skyBottom);
        p.fillRect(r, g);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 170));
        p.drawEllipse(QPointF(cx - 6, top + 14), 9, 4);
        if (h.theme == HouseTheme::modernFlat) {
            p.setBrush(QColor(150, 150, 190));
            p.drawRect(QRectF(left + 4, top + 24, 9, 20));
            p.drawRect(QRectF(left + 26, top + 18, 12, 26));
        } else {
            p.save();
            p.setClipRect(r);
            p.setBrush(QColor(140, 200, 110));
            p.drawEllipse(QPointF(cx, top + hgt + 10), 34, 18);
            p.restore();
        }
        const QColor frame = h.theme == HouseTheme::modernFlat ? s.trim : QColor(255, 252, 244);
        p.setPen(QPen(frame, 3));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(left, top, windowWidth, hgt));
        p.setPen(QPen(frame, 2));
        p.drawLine(QPointF(cx, top), QPointF(cx, top + hgt));
        p.drawLine(QPointF(left, top + hgt / 2.0), QPointF(left + windowWidth, top + hgt / 2.0));
        flat(left - 4, top + hgt + 1, windowWidth + 8, 4, frame.darker(110));
        if (h.theme == HouseTheme::cottage) {
            // curtains, a different colour on each storey
            const QColor curtain[3] = {s.accent, s.fabric, QColor(240, 170, 80)};
            p.setPen(Qt::NoPen);
            p.setBrush(curtain[storey % 3]);
            for (int side : {-1, 1}) {
                QPainterPath c;
                const double x0 = cx + side * (windowWidth / 2.0 + 3);
                c.moveTo(x0, top - 4);
                c.lineTo(x0 - side * 12, top - 4);
                c.quadTo(x0 - side * 4, top + hgt / 2.0, x0 - side * 2, top + hgt + 2);
                c.lineTo(x0 + side * 2, top + hgt + 2);
                c.closeSubpath();
                p.drawPath(c);
            }
            flat(left - 8, top - 6, windowWidth + 16, 3, s.woodDark);
        }
    }

    void decorAt(int cx, int floorRow, int storey) {
        if ((cx / 7 + storey) % 2 == 0) {
            // a potted plant
            shape(box(cx - 7, floorRow - 14, 14, 14, 2), s.accent.darker(110), s.woodDark, 1);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(80, 160, 80));
            for (int i = -2; i <= 2; ++i) {
                QPainterPath leaf;
                leaf.moveTo(cx, floorRow - 13);
                leaf.quadTo(cx + i * 6, floorRow - 26 - std::abs(i) * -2, cx + i * 4,
                            floorRow - 34 + std::abs(i) * 5);
                leaf.quadTo(cx + i * 2, floorRow - 22, cx, floorRow - 13);
                p.drawPath(leaf);
            }
        } else {
            // a framed picture of the sea and the sun
            const QRect frame(cx - 12, floorRow - 84, 24, 18);
            shape(box(frame.x(), frame.y(), frame.width(), frame.height()), QColor(150, 210, 240),
                  s.woodDark, 2);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(70, 140, 210));
            p.drawRect(QRectF(frame.x() + 1, frame.y() + 11, frame.width() - 2, 6));
            p.setBrush(QColor(255, 210, 80));
            p.drawEllipse(QPointF(cx + 4, frame.y() + 7), 3, 3);
        }
    }

    // ---- floors and stairs ------------------------------------------------------------------

    void slab(int left, int right, int top, bool turf) {
        const int w = right - left;
        const int thick = HouseCatalog::slabThickness;
        if (turf) {
            flat(left, top, w, thick, s.soil);
            flat(left, top, w, 4, s.groundEdge.darker(112));
            flat(left, top, w, HouseCatalog::edgeRows, s.groundEdge);
            return;
        }
        flat(left, top, w, thick, s.floorPlank);
        for (int x = left + 20; x < right; x += 38)
            flat(x, top + 3, 1, thick - 3, s.floorPlank.darker(125));
        flat(left, top + thick - 2, w, 2, s.floorPlank.darker(140));
        flat(left, top, w, HouseCatalog::edgeRows, s.floorEdge);
    }

    void slabs() {
        for (int i = 0; i < int(floors.size()); ++i) {
            const int row = floors[i];
            slab(h.buildingLeft,
                 h.buildingRight + (h.buildingRight < img.width() ? outerWallWidth : 0), row,
                 false);
            if (i + 1 == int(floors.size())) foundation(row + HouseCatalog::slabThickness);
        }
        // a garden above the ground stands on a terrace or pod built out from the house
        const Zone& g = zoneAt(zone::sadoogorod);
        const int gRow = surface(g);
        if (gRow != bottomSurface()) terrace(gRow);
    }

    void foundation(int top) {
        const int left = h.buildingLeft,
                  right = std::min(img.width(), h.buildingRight + outerWallWidth);
        const QColor stone = h.theme == HouseTheme::spaceStation ? QColor(96, 104, 126)
                             : h.theme == HouseTheme::treehouse  ? QColor(120, 84, 52)
                                                                 : QColor(150, 140, 132);
        flat(left, top, right - left, img.height() - top, stone);
        for (int y = top + 8; y < img.height(); y += 9) {
            flat(left, y, right - left, 1, stone.darker(120));
            for (int x = left + ((y / 9) % 2) * 12; x < right; x += 24)
                flat(x, y - 8, 1, 8, stone.darker(120));
        }
    }

    void terrace(int row) {
        const bool right = h.buildingRight < img.width();
        const int left = right ? h.buildingRight : 0;
        const int end = right ? img.width() : h.buildingLeft;
        if (h.theme == HouseTheme::spaceStation) {
            // a glass dome greenhouse on a round pod
            QPainterPath dome;
            dome.addEllipse(QPointF((left + end) / 2.0 + 6, row + 2), (end - left) / 2.0 + 2, 100);
            p.setPen(QPen(QColor(200, 230, 255, 220), 2));
            p.setBrush(QColor(170, 220, 255, 60));
            p.save();
            p.setClipRect(QRect(left, 0, end - left, row));
            p.drawPath(dome);
            p.restore();
            shape(box(left, row, end - left, 26, 0), QColor(120, 130, 156), QColor(86, 96, 120), 1);
            flat(left, row + 14, end - left, 2, QColor(250, 200, 70));
        } else {
            // a terrace on posts with a glass rail
            for (int x = left + 30; x < end; x += 80)
                flat(x, row + 8, 8, bottomSurface() - row - 8, s.trim);
            p.setPen(QPen(s.trim, 2));
            p.setBrush(QColor(220, 240, 255, 70));
            p.drawRect(QRectF(end - 8, row - 24, 6, 24));
        }
        slab(left, end, row, true);
    }

    // Feet and furniture stand on the floor, never in it: the top edge of each floor is drawn
    // again over whatever outlines spilled onto it, leaving only the ladder passing through.
    void floorEdges() {
        const int cx = HouseArtist::ladderCentre(zoneAt(zone::stairs));
        const int holeLeft = cx - HouseArtist::ladderHalfWidth - 2,
                  holeRight = cx + HouseArtist::ladderHalfWidth + 3;
        const int right = h.buildingRight + (h.buildingRight < img.width() ? outerWallWidth : 0);
        for (int row : floors) {
            flat(h.buildingLeft, row, holeLeft - h.buildingLeft, HouseCatalog::edgeRows,
                 s.floorEdge);
            flat(holeRight, row, right - holeRight, HouseCatalog::edgeRows, s.floorEdge);
        }
    }

    void ladder() {
        const Zone& st = zoneAt(zone::stairs);
        const int cx = HouseArtist::ladderCentre(st);
        const int top = floors.front() - 46, bottom = floors.back();
        const int half = HouseArtist::ladderHalfWidth;
        // openings in the floors the ladder passes through
        for (size_t i = 0; i + 1 < floors.size(); ++i)
            flat(cx - half - 2, floors[i] + HouseCatalog::edgeRows, 2 * half + 5,
                 HouseCatalog::slabThickness - HouseCatalog::edgeRows, s.floorPlank.darker(170));
        const QColor rung = s.ladder.darker(112);
        for (int y = bottom - 6; y > top + 2; y -= rungSpacing)
            flat(cx - half, y, 2 * half, 3, rung);
        flat(cx - half - 2, top, 4, bottom - top, s.ladder);
        flat(cx + half - 1, top, 4, bottom - top, s.ladder);
        flat(cx - half - 2, top, 1, bottom - top, s.ladder.darker(130));
        flat(cx + half + 2, top, 1, bottom - top, s.ladder.darker(130));
    }

    // ---- furniture --------------------------------------------------------------------------

    void furniture(int32_t kind, const Zone& z) {
        const int f = surface(z);
        const QPoint pet = spot(kind, z);
        switch (kind) {
            case zone::kompa:
                computer(pet.x(), f);
                break;
            case zone::run:
                treadmill(pet.x(), f);
                break;
            case zone::read:
                lectern(pet.x(), f);
                break;
            case zone::son:
                bed(pet.x(), f);
                break;
            case zone::tel:
                television(pet.x(), f);
                break;
            case zone::eat:
                table(z.x1, z.x2, f);
                break;
            case zone::swim:
                bath(pet.x(), f);
                break;
            case zone::pispis:
                toilet(pet.x(), f);
                break;
            case zone::sadoogorod:
                garden(z, pet.x(), f);
                break;
            case zone::stairs:
                break;
        }
    }

    void legs(int x0, int x1, int top, int f, const QColor& c, int w = 3) {
        flat(x0, top, w, f - top, c);
        flat(x1 - w, top, w, f - top, c);
    }

    void computer(int px, int f) {
        const int x0 = px + 26, x1 = px + 76;
        legs(x0 + 2, x1 - 2, f - 22, f, s.woodDark);
        flat(x0 + 30, f - 20, 16, 16, s.wood.darker(108));  // drawer
        flat(x0 + 36, f - 14, 4, 2, s.woodDark);
        flat(x0, f - 24, x1 - x0, 4, s.wood);
        flat(x0, f - 24, x1 - x0, 1, s.wood.lighter(120));
        // monitor
        const int mx = px + 36, my = f - 54;
        shape(box(mx, my, 34, 25, 2), QColor(60, 64, 78), QColor(40, 42, 52), 1);
        flat(mx + 3, my + 3, 28, 19, s.monitor);
        flat(mx + 5, my + 6, 12, 2, s.monitor.lighter(140));
        flat(mx + 5, my + 10, 18, 2, s.monitor.lighter(140));
        flat(mx + 15, f - 29, 5, 5, QColor(60, 64, 78));
        // keyboard and mouse
        flat(px + 27, f - 27, 18, 3, QColor(220, 222, 230));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(220, 222, 230));
        p.drawEllipse(QPointF(px + 50, f - 26), 2.5, 1.6);
        // a mug
        flat(px + 70, f - 31, 5, 7, s.accent);
    }

    void treadmill(int px, int f) {
        shape(box(px - 2, f - 6, 50, 6, 2), QColor(150, 156, 170), QColor(80, 84, 96), 1);
        flat(px, f - 6, 46, 3, s.treadBelt);
        for (int x = px + 4; x < px + 46; x += 8) flat(x, f - 5, 1, 1, s.treadBelt.lighter(150));
        // post and console at the front end, on the left: the pet runs leftwards
        flat(px - 6, f - 40, 4, 36, QColor(150, 156, 170));
        shape(box(px - 10, f - 46, 14, 8, 2), QColor(70, 74, 88), QColor(40, 42, 52), 1);
        flat(px - 8, f - 44, 8, 3, QColor(120, 240, 140));
        flat(px - 6, f - 30, 14, 2, QColor(150, 156, 170));
        // a towel hanging on the post
        flat(px - 7, f - 38, 3, 10, s.fabric);
    }

    void lectern(int px, int f) {
        // a reading stand with the open book, facing the pet
        flat(px + 38, f - 22, 4, 22, s.woodDark);
        flat(px + 33, f - 2, 14, 2, s.woodDark);
        QPainterPath top;
        top.moveTo(px + 29, f - 20);
        top.lineTo(px + 52, f - 30);
        top.lineTo(px + 52, f - 26);
        top.lineTo(px + 29, f - 16);
        top.closeSubpath();
        shape(top, s.wood, s.woodDark, 1);
        flat(px + 32, f - 31, 18, 9, s.page);
        flat(px + 41, f - 31, 1, 9, QColor(180, 170, 150));
        flat(px + 31, f - 22, 20, 2, s.accent.darker(120));
        // a wall shelf of books above the reader
        const int sx = px - 6, sy = f - 78;
        flat(sx, sy + 16, 40, 3, s.woodDark);
        const QColor spines[] = {s.accent, s.fabric, QColor(90, 120, 200), QColor(240, 190, 70),
                                 QColor(150, 90, 160)};
        int x = sx + 2;
        for (int i = 0; i < 9 && x < sx + 36; ++i) {
            const int w = 3 + (i * 7) % 3, hgt = 11 + (i * 5) % 5;
            flat(x, sy + 16 - hgt, w, hgt, spines[i % 5]);
            x += w + 1;
        }
    }

    void bed(int px, int f) {
        const int x0 = px - 12, x1 = px + 52;
        const QColor frame = h.theme == HouseTheme::spaceStation ? QColor(150, 160, 186) : s.wood;
        const QColor frameDark =
            h.theme == HouseTheme::spaceStation ? QColor(90, 100, 126) : s.woodDark;
        // headboard and footboard
        if (h.theme == HouseTheme::cottage || h.theme == HouseTheme::treehouse) {
            shape(box(x0 - 4, f - 56, 9, 56, 4), frame, frameDark, 1);
            shape(box(x1 - 5, f - 40, 9, 40, 4), frame, frameDark, 1);
        } else {
            shape(box(x0 - 4, f - 52, 8, 52, h.theme == HouseTheme::spaceStation ? 4 : 1), frame,
                  frameDark, 1);
            shape(box(x1 - 4, f - 34, 8, 34, h.theme == HouseTheme::spaceStation ? 4 : 1), frame,
                  frameDark, 1);
        }
        shape(box(x0 + 2, f - 18, x1 - x0 - 4, 12, 1), frame, frameDark, 1);
        legs(x0 + 4, x1 - 4, f - 6, f, frameDark, 4);
        flat(x0 + 3, f - 27, x1 - x0 - 6, 9, s.mattress);
        flat(x0 + 3, f - 19, x1 - x0 - 6, 1, s.mattress.darker(112));
        // pillow under the sleeper's head and a folded quilt at the foot
        shape(box(px + 1, f - 33, 20, 8, 4), QColor(255, 255, 255), QColor(200, 200, 210), 1);
        shape(box(px + 40, f - 30, x1 - 4 - (px + 40), 12, 2), s.fabric, s.fabric.darker(130), 1);
        for (int x = px + 43; x < x1 - 5; x += 5) flat(x, f - 28, 2, 2, s.fabric.lighter(130));
    }

    void television(int px, int f) {
        // the seat the pet sits on
        shape(box(px - 4, f - 46, 11, 46, 4), s.seat.darker(118), s.seat.darker(150), 1);
        shape(box(px + 1, f - 27, 38, 14, 4), s.seat, s.seat.darker(150), 1);
        flat(px + 4, f - 24, 32, 8, s.seat);
        shape(box(px + 1, f - 14, 38, 9, 2), s.seat.darker(118), s.seat.darker(150), 1);
        legs(px + 4, px + 36, f - 5, f, s.woodDark, 3);
        // cabinet and set
        const int tx = px + 52;
        shape(box(tx - 2, f - 22, 46, 22, 1), s.wood, s.woodDark, 1);
        flat(tx + 20, f - 20, 1, 18, s.woodDark);
        flat(tx + 8, f - 12, 6, 2, s.woodDark);
        flat(tx + 28, f - 12, 6, 2, s.woodDark);
        const bool flatScreen =
            h.theme == HouseTheme::modernFlat || h.theme == HouseTheme::spaceStation;
        if (flatScreen) {
            shape(box(tx - 2, f - 60, 46, 32, 2), QColor(40, 42, 52), QColor(20, 22, 30), 1);
            flat(tx + 17, f - 28, 8, 6, QColor(40, 42, 52));
            flat(tx + 1, f - 57, 40, 26, s.tvScreen);
        } else {
            p.setPen(QPen(QColor(60, 60, 70), 1.2));
            p.drawLine(QPointF(tx + 21, f - 56), QPointF(tx + 12, f - 68));
            p.drawLine(QPointF(tx + 21, f - 56), QPointF(tx + 30, f - 68));
            shape(box(tx, f - 56, 42, 34, 4), QColor(170, 110, 70), QColor(110, 70, 40), 1);
            flat(tx + 4, f - 52, 28, 26, s.tvScreen);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(250, 220, 120));
            p.drawEllipse(QPointF(tx + 37, f - 46), 2, 2);
            p.drawEllipse(QPointF(tx + 37, f - 38), 2, 2);
        }
        // a cartoon on the lower part of the screen: a hill and a sun
        const int sx = flatScreen ? tx + 1 : tx + 4, sw = flatScreen ? 40 : 28;
        p.save();
        p.setClipRect(QRect(sx, f - 45, sw, flatScreen ? 14 : 19));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(120, 200, 100));
        p.drawEllipse(QPointF(sx + sw / 2.0, f - 24), sw / 1.6, 14);
        p.restore();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 220, 90));
        p.drawEllipse(QPointF(sx + sw - 8, f - 50), 3, 3);
    }

    void table(int x1, int x2, int f) {
        const int left = x1 + 6, right = x2 + 34;
        legs(left + 3, right - 3, f - 20, f, s.woodDark, 4);
        if (right - left > 110) flat((left + right) / 2 - 2, f - 20, 4, 20, s.woodDark);
        flat(left, f - 23, right - left, 4, s.tableTop);
        flat(left, f - 19, right - left, 2, s.tableTop.darker(125));
        if (h.theme == HouseTheme::cottage) {
            // a checked tablecloth hanging over the edges
            for (int x = left + 2; x < right - 2; x += 6)
                flat(x, f - 17, 3, 6, (x / 6) % 2 ? s.accent : QColor(255, 250, 246));
        }
        // plates with something good on them
        const QColor foods[] = {QColor(240, 170, 60), QColor(230, 80, 70), QColor(120, 190, 80)};
        int i = 0;
        for (int x = left + 18; x < right - 12; x += 44, ++i) {
            p.setPen(QPen(QColor(190, 196, 206), 1));
            p.setBrush(QColor(255, 255, 255));
            p.drawEllipse(QPointF(x, f - 24), 9, 2.4);
            p.setPen(Qt::NoPen);
            p.setBrush(foods[i % 3]);
            p.drawEllipse(QPointF(x, f - 27), 5, 3.5);
        }
        // a jug of juice
        const int jx = right - 14;
        shape(box(jx, f - 36, 8, 13, 2), QColor(255, 200, 80), QColor(200, 140, 40), 1);
    }

    void bath(int px, int f) {
        const int x0 = px - 12, x1 = px + 52;
        // shower pipe on the wall
        flat(x0 + 2, f - 110, 3, 50, QColor(170, 176, 190));
        flat(x0 + 2, f - 110, 16, 3, QColor(170, 176, 190));
        shape(box(x0 + 12, f - 112, 10, 5, 2), QColor(190, 196, 210), QColor(120, 126, 140), 1);
        // the tub on little feet
        QPainterPath tub;
        tub.moveTo(x0, f - 60);
        tub.lineTo(x1, f - 60);
        tub.lineTo(x1 - 2, f - 28);
        tub.quadTo(x1 - 4, f - 12, x1 - 18, f - 12);
        tub.lineTo(x0 + 18, f - 12);
        tub.quadTo(x0 + 4, f - 12, x0 + 2, f - 28);
        tub.closeSubpath();
        shape(tub, s.porcelain, QColor(150, 166, 186), 1.4);
        flat(x0 + 8, f - 52, x1 - x0 - 16, 24, s.porcelain);
        flat(x0 - 2, f - 62, x1 - x0 + 4, 4, s.porcelain.darker(108));
        for (int x : {x0 + 10, x1 - 14}) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(230, 190, 80));
            p.drawEllipse(QPointF(x + 2, f - 5), 4, 5);
        }
        // water and a little foam over the rim
        flat(x0 + 2, f - 64, x1 - x0 - 4, 2, QColor(140, 200, 240));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(250, 252, 255));
        for (int x = x0 + 8; x < x1 - 4; x += 9) p.drawEllipse(QPointF(x, f - 64), 4, 3);
    }

    void toilet(int px, int f) {
        // tank on the wall, bowl on a pedestal, and a step for short legs
        shape(box(px + 10, f - 66, 22, 26, 3), s.porcelain, QColor(150, 166, 186), 1.2);
        flat(px + 18, f - 62, 7, 2, QColor(190, 196, 210));
        flat(px + 18, f - 40, 5, 4, s.porcelain.darker(110));
        QPainterPath bowl;
        bowl.moveTo(px + 3, f - 36);
        bowl.lineTo(px + 38, f - 36);
        bowl.quadTo(px + 37, f - 22, px + 28, f - 18);
        bowl.lineTo(px + 27, f - 16);
        bowl.lineTo(px + 14, f - 16);
        bowl.lineTo(px + 13, f - 18);
        bowl.quadTo(px + 4, f - 22, px + 3, f - 36);
        shape(bowl, s.porcelain, QColor(150, 166, 186), 1.2);
        flat(px + 10, f - 33, 22, 8, s.porcelain);
        shape(box(px + 1, f - 39, 40, 4, 2), s.accent.lighter(120), s.accent.darker(130), 1);
        flat(px + 15, f - 17, 11, 17, s.porcelain.darker(104));
        shape(box(px + 2, f - 10, 36, 10, 2), s.wood, s.woodDark, 1);
        // a roll of paper on the wall
        p.setPen(QPen(QColor(180, 180, 190), 1));
        p.setBrush(QColor(255, 255, 255));
        p.drawEllipse(QPointF(px - 4, f - 44), 4, 4);
    }

    void flowerAt(double x, double base, double height, const QColor& petal) {
        p.setPen(QPen(QColor(60, 140, 60), 1.6));
        p.drawLine(QPointF(x, base), QPointF(x, base - height));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(90, 170, 70));
        p.drawEllipse(QPointF(x + 3, base - height / 2), 3, 1.5);
        p.setBrush(petal);
        for (int i = 0; i < 5; ++i) {
            const double a = i * 2 * M_PI / 5;
            p.drawEllipse(QPointF(x + 3 * std::cos(a), base - height + 3 * std::sin(a)), 2.4, 2.4);
        }
        p.setBrush(QColor(255, 220, 80));
        p.drawEllipse(QPointF(x, base - height), 1.8, 1.8);
    }

    void garden(const Zone& z, int px, int f) {
        const int left = std::max(0, z.x1 - 10), right = std::min(img.width(), px + 100);
        if (h.theme == HouseTheme::cottage) {
            // picket fence behind the garden
            for (int x = left; x < img.width(); x += 12) {
                QPainterPath picket;
                picket.moveTo(x, f);
                picket.lineTo(x, f - 26);
                picket.lineTo(x + 4, f - 31);
                picket.lineTo(x + 8, f - 26);
                picket.lineTo(x + 8, f);
                shape(picket, QColor(255, 252, 244), QColor(200, 190, 180), 1);
            }
            flat(left, f - 20, img.width() - left, 3, QColor(236, 230, 220));
            // an apple tree beyond the pet's bubble
            const int tx = std::min(img.width() - 30, px + 110);
            flat(tx - 5, f - 90, 11, 90, QColor(130, 90, 60));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(90, 170, 80));
            p.drawEllipse(QPointF(tx, f - 110), 36, 32);
            p.setBrush(QColor(110, 190, 90));
            p.drawEllipse(QPointF(tx - 12, f - 118), 18, 14);
            p.setBrush(QColor(230, 60, 60));
            for (auto [dx, dy] : {std::pair{-14, -100}, {10, -120}, {18, -96}, {-4, -130}})
                p.drawEllipse(QPointF(tx + dx, f + dy), 3.5, 3.5);
        } else if (h.theme == HouseTheme::treehouse) {
            // mushrooms and a berry bush
            for (auto [dx, hgt] : {std::pair{6, 14}, {24, 20}, {40, 11}}) {
                const double x = left + dx;
                flat(int(x) - 2, f - hgt, 5, hgt, QColor(250, 240, 220));
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(220, 60, 50));
                QPainterPath cap;
                cap.moveTo(x - 9, f - hgt + 1);
                cap.quadTo(x, f - hgt - 14, x + 10, f - hgt + 1);
                cap.closeSubpath();
                p.drawPath(cap);
                p.setBrush(QColor(255, 255, 255));
                p.drawEllipse(QPointF(x - 3, f - hgt - 4), 1.6, 1.6);
                p.drawEllipse(QPointF(x + 4, f - hgt - 3), 1.4, 1.4);
            }
        } else if (h.theme == HouseTheme::spaceStation) {
            // grow lights over the trays
            for (int x = left + 10; x < right - 10; x += 30) {
                flat(x, f - 92, 2, 12, QColor(120, 130, 156));
                shape(box(x - 8, f - 82, 18, 4, 2), QColor(240, 120, 220), QColor(160, 80, 150), 1);
            }
        } else {
            // planters and string lights on the terrace
            p.setPen(QPen(QColor(80, 80, 90), 1));
            p.setBrush(Qt::NoBrush);
            QPainterPath wire;
            wire.moveTo(h.buildingRight, f - 92);
            wire.quadTo((h.buildingRight + img.width()) / 2.0, f - 70, img.width(), f - 96);
            p.drawPath(wire);
            p.setPen(Qt::NoPen);
            for (int i = 1; i < 10; ++i) {
                const double t = i / 10.0;
                const double x = h.buildingRight + t * (img.width() - h.buildingRight);
                const double y =
                    (1 - t) * (1 - t) * (f - 92) + 2 * t * (1 - t) * (f - 70) + t * t * (f - 96);
                p.setBrush(i % 2 ? s.accent : QColor(255, 240, 170));
                p.drawEllipse(QPointF(x, y + 3), 2.2, 2.6);
            }
        }
        // a row of flowers and sprouts left of the pet, low things only on its right
        const QColor petals[] = {QColor(255, 110, 150), QColor(255, 200, 60), QColor(170, 120, 240),
                                 QColor(255, 150, 80)};
        int i = 0;
        for (int x = z.x1 + 6; x < px - 4; x += 11, ++i)
            flowerAt(x, f, 14 + (i * 7) % 12, petals[i % 4]);
        // the patch the pet tends, with a watering can beside it
        p.setPen(Qt::NoPen);
        p.setBrush(s.soil);
        p.drawEllipse(QPointF(px + 20, f + 1), 26, 4);
        for (int x = px + 4; x <= px + 36; x += 8) {
            p.setBrush(QColor(90, 180, 70));
            p.drawEllipse(QPointF(x - 2, f - 3), 3, 1.6);
            p.drawEllipse(QPointF(x + 2, f - 3), 3, 1.6);
        }
        const int cx = px + 44;
        shape(box(cx, f - 11, 11, 11, 2), QColor(90, 160, 220), QColor(50, 100, 160), 1);
        p.setPen(QPen(QColor(50, 100, 160), 2));
        p.drawLine(QPointF(cx + 10, f - 8), QPointF(cx + 16, f - 14));
        flat(left, f, right - left, HouseCatalog::edgeRows, s.groundEdge);
    }
};

}  // namespace

HouseArtist::Span HouseArtist::furnitureSpan(int32_t kind, const Zone& z) {
    const int px = spot(kind, z).x();
    switch (kind) {
        case zone::kompa:
            return {px + 24, px + 78};
        case zone::run:
            return {px - 10, px + 48};
        case zone::read:
            return {px - 8, px + 52};
        case zone::son:
            return {px - 16, px + 56};
        case zone::tel:
            return {px - 4, px + 96};
        case zone::eat:
            return {z.x1 + 4, z.x2 + 36};
        case zone::swim:
            return {px - 14, px + 54};
        case zone::pispis:
            return {px - 8, px + 42};
        case zone::sadoogorod:
            return {z.x1, px + 56};
        case zone::stairs:
            break;
    }
    const int c = ladderCentre(z);
    return {c - ladderHalfWidth, c + ladderHalfWidth};
}

int HouseArtist::ladderCentre(const Zone& stairs) {
    return (stairs.x1 + stairs.x2) / 2 + petWidth / 2;
}

QImage HouseArtist::draw(const HouseDescription& house) {
    QImage image(house.width, HouseCatalog::pictureHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    Painter painter(house, image);
    painter.paint();
    return image;
}
