// A house's shell: walls with their windows and decor, the roof, the floor slabs, the
// foundation or terrace under them, and the ladder between storeys.
#include "HousePainter.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace housepaint {

// ---- the building

void HousePainter::building() {
    // Walls come first, then the roof, whose leaves may hang into the top room, then the outer
    // walls, and last the windows and decor, which the walls would otherwise cover.
    const int left = h.buildingLeft, right = h.buildingRight;
    const int width = right - left;
    if (h.theme == HouseTheme::treehouse) {
        // the hollow trunk: bark around the rooms, roots spreading on the ground
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(120, 84, 52));
        QPainterPath trunk;
        // The path follows the left side of the trunk and then takes in everything to the right
        // edge of the picture. The rooms are painted over it, so bark stays visible only around
        // them.
        trunk.moveTo(left - 22, bottomSurface() + 4);
        trunk.quadTo(left - 4, bottomSurface() - 20, left - 6, 0);
        trunk.lineTo(img.width(), 0);
        trunk.lineTo(img.width(), bottomSurface() + 4);
        trunk.closeSubpath();
        p.drawPath(trunk);
    }
    for (int storey = 0; storey < int(floors.size()); ++storey) {
        // Below the top storey a wall starts slabThickness under the floor above, which leaves the
        // band between two storeys free for slab().
        const int top = ceilingOf(storey), bottom = floors[storey];
        wall(storey, QRect(left, top, width, bottom - top));
    }
    roof();
    // outer walls
    const QColor outer = h.theme == HouseTheme::treehouse ? QColor(98, 66, 40) : s.trim;
    // The left strip starts at row 0 because roof() begins its band at buildingLeft. The right one
    // starts below the roof, whose band already runs over the outer wall. A building that touches
    // the picture's edge gets no strip there.
    if (left > 0) flat(left - outerWallWidth, 0, outerWallWidth, bottomSurface(), outer);
    if (right < img.width())
        flat(right, roofRows, outerWallWidth, bottomSurface() - roofRows, outer);
    for (int storey = 0; storey < int(floors.size()); ++storey) windowsAndDecor(storey);
}

void HousePainter::wall(int storey, const QRect& r) {
    // The third storey and any below it share the last wall colour.
    const QColor base = s.walls[std::min(storey, 2)];
    flat(r.x(), r.y(), r.width(), r.height(), base);
    p.save();
    // The patterns below step in fixed widths and may run past the wall; the clip cuts them off.
    // flat() saves and restores the painter, so it keeps this clip too.
    p.setClipRect(r);
    switch (h.theme) {
        case HouseTheme::cottage:
            if (storey == 0) {
                for (int x = r.left(); x < r.right(); x += 18)
                    flat(x, r.top(), 7, r.height(), base.darker(106));
            } else if (storey == 1) {
                p.setPen(Qt::NoPen);
                p.setBrush(base.darker(108));
                // y grows by 16, so y / 16 changes parity with each row and every second row of
                // dots moves by 10, half the spacing of 20. Rows at 108 and 124 give 6 and 7, so
                // the second one moves.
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
            const QColor accents[3] = {s.wallAccent, s.fabric.lighter(130), s.accent.lighter(140)};
            // The panel moves 90 pixels further right with each storey: 140, 230, then 320 from
            // the left wall.
            const int panelX = r.left() + 140 + storey * 90;
            flat(panelX, r.top(), 120, r.height(), accents[storey]);
            flat(r.left(), r.bottom() - 5, r.width(), 5, base.darker(112));
            break;
        }
        case HouseTheme::treehouse:
            for (int y = r.top(); y < r.bottom(); y += 12) {
                flat(r.left(), y, r.width(), 1, base.darker(118));
                // Each plank row starts its joints at a new random offset and spaces them at
                // random, so joints of neighbouring rows seldom line up.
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
                // A dark line with a light one beside it makes the seam look pressed into the
                // panel.
                flat(x, r.top(), 1, r.height(), base.darker(120));
                flat(x + 1, r.top(), 1, r.height(), base.lighter(110));
            }
            flat(r.left(), r.top() + r.height() / 2, r.width(), 1, base.darker(115));
            p.setPen(Qt::NoPen);
            p.setBrush(base.darker(130));
            // Rivets sit 6 and 42 pixels from a panel's left seam, so with panels 48 wide they are
            // 6 from the seam on either side.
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
        // Only a zone standing on this storey gets tiles here. bottom() is one row above the
        // floor: a wall from row 100 to a floor at 200 has bottom() 199, and 199 + 1 matches the
        // zone's surface.
        if (surface(z) != r.bottom() + 1) continue;
        const auto span = HouseArtist::furnitureSpan(k, z);
        // The tiles reach 4 pixels past the furniture on both sides and rise 91 rows from the
        // floor; the clip still set above trims them to the wall.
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

void HousePainter::roof() {
    const int left = h.buildingLeft, right = h.buildingRight;
    switch (h.theme) {
        case HouseTheme::cottage: {
            flat(left, 0, right - left + outerWallWidth, roofRows, s.roof);
            for (int y = 0; y < roofRows; y += 5) {
                flat(left, y, right - left + outerWallWidth, 1, s.roof.darker(120));
                // The courses start at rows 0, 5, 10 and 15, so y / 5 % 2 runs 0, 1, 0, 1 and
                // every second course moves by 7, half a shingle.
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
                // Spreads 40 clumps of leaves evenly from 20 pixels left of the building to near
                // the right edge of the picture, so the crown covers more than the rooms.
                const double x = left - 20 + i * (img.width() - left + 40) / 40.0;
                p.setBrush(i % 2 ? s.roof : s.roof.darker(115));
                // Centres cycle through rows 4, 7 and 10, so the lowest leaves hang to row 24,
                // over the top room's wall. The trim strip below is drawn across them.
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
void HousePainter::windowsAndDecor(int storey) {
    // Gathers the stretches of wall that are occupied on this floor, sorts them by their left end
    // and sweeps from left to right, handing each free gap to fill().
    const int floorRow = floors[storey];
    std::vector<HouseArtist::Span> taken;
    for (int i = 0; i < zone::count; ++i) {
        const int32_t k = i;
        // The stairs are added separately below because the ladder takes its place on every
        // storey, not just on the floor its zone belongs to. The garden zone takes no wall space.
        if (k == zone::stairs || k == zone::sadoogorod || surface(h.zones[i]) != floorRow) continue;
        taken.push_back(HouseArtist::furnitureSpan(k, h.zones[i]));
    }
    const int lc = HouseArtist::ladderCentre(zoneAt(zone::stairs));
    taken.push_back({lc - HouseArtist::ladderHalfWidth - 6, lc + HouseArtist::ladderHalfWidth + 6});
    std::sort(taken.begin(), taken.end(), [](auto a, auto b) { return a.left < b.left; });
    int from = h.buildingLeft + 8;
    // Gaps below 26 pixels, negative ones included, stay empty; up to 59 they take one piece of
    // decor, and from 60 on windows. 60 is also the full width of a cottage window with its
    // curtain rod.
    auto fill = [&](int a, int b) {
        const int gap = b - a;
        if (gap >= windowWidth + 16) {
            const int count = std::max(1, gap / 130);
            for (int i = 0; i < count; ++i) {
                // Centres each window in its equal share of the gap. A gap of 300 gets 300 / 130 =
                // 2 windows, at a + 75 and a + 225.
                const int cx = a + gap * (2 * i + 1) / (2 * count);
                windowAt(cx, floorRow, storey);
            }
        } else if (gap >= 26) {
            decorAt((a + b) / 2, floorRow, storey);
        }
    };
    for (const auto& t : taken) {
        if (t.left > from) fill(from, t.left - 6);
        // Spans may overlap or lie inside one another; taking the maximum keeps the sweep from
        // stepping back into a stretch already taken.
        from = std::max(from, t.right + 6);
    }
    fill(from, h.buildingRight - 8);
}

void HousePainter::windowAt(int cx, int floorRow, int storey) {
    // The window hangs at a fixed height over its floor: its glass ends 38 rows above floorRow.
    const int top = floorRow - 82, hgt = 44, left = cx - windowWidth / 2;
    const QRect r(left, top, windowWidth, hgt);
    if (h.theme == HouseTheme::spaceStation || h.theme == HouseTheme::treehouse) {
        const double rad = 19;
        QPainterPath round;
        round.addEllipse(QPointF(cx, top + hgt / 2.0), rad, rad);
        p.save();
        // The view is painted as rectangles and loose shapes, and the round clip cuts them to the
        // glass. It is lifted before the frame is drawn, as it would cut away the outer half of
        // the thick pen.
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
        p.setPen(QPen(h.theme == HouseTheme::spaceStation ? QColor(90, 100, 124) : s.woodDark, 4));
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
        // Both towers end at top + 44, the lower edge of the glass, so they need no clip.
        p.drawRect(QRectF(left + 4, top + 24, 9, 20));
        p.drawRect(QRectF(left + 26, top + 18, 12, 26));
    } else {
        p.save();
        p.setClipRect(r);
        p.setBrush(QColor(140, 200, 110));
        // The hill's centre lies 10 rows below the glass and its radius is 18, so only the top 8
        // rows show; the clip hides the rest, which would lie on the wall.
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
            // side mirrors one curtain to both edges. On the right, x0 is cx + 25: the cloth spans
            // cx + 13 to cx + 25 at the top and gathers to cx + 23 to cx + 27 at the bottom.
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

void HousePainter::decorAt(int cx, int floorRow, int storey) {
    // The choice depends on position and storey alone and takes nothing from rng. At cx 140 the
    // top storey gets 20 + 0, even, a plant; the next gets 21, a picture.
    if ((cx / 7 + storey) % 2 == 0) {
        // a potted plant
        shape(box(cx - 7, floorRow - 14, 14, 14, 2), s.accent.darker(110), s.woodDark, 1);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(80, 160, 80));
        for (int i = -2; i <= 2; ++i) {
            QPainterPath leaf;
            leaf.moveTo(cx, floorRow - 13);
            // Subtracting a negative lowers the bend of the outer leaves. Tips at i = 1 lie 4
            // pixels aside and 29 above the floor, at i = 2 they lie 8 aside and 24 above.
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
// ---- floors and stairs

void HousePainter::slab(int left, int right, int top, bool turf) {
    // top is the row that feet stand on. Layers are painted over one another, so the order counts:
    // the full thickness first, the edge strip last.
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

void HousePainter::slabs() {
    for (int i = 0; i < int(floors.size()); ++i) {
        const int row = floors[i];
        // The floor runs on under the right outer wall, but only where building() painted one.
        slab(h.buildingLeft, h.buildingRight + (h.buildingRight < img.width() ? outerWallWidth : 0),
             row, false);
        if (i + 1 == int(floors.size())) foundation(row + HouseCatalog::slabThickness);
    }
    // a garden above the ground stands on a terrace or pod built out from the house
    const Zone& g = zoneAt(zone::sadoogorod);
    const int gRow = surface(g);
    // A garden level with the lowest floor stands on the ground from outdoors() and needs no
    // terrace.
    if (gRow != bottomSurface()) terrace(gRow);
}

void HousePainter::foundation(int top) {
    const int left = h.buildingLeft,
              right = std::min(img.width(), h.buildingRight + outerWallWidth);
    const QColor stone = h.theme == HouseTheme::spaceStation ? QColor(96, 104, 126)
                         : h.theme == HouseTheme::treehouse  ? QColor(120, 84, 52)
                                                             : QColor(150, 140, 132);
    flat(left, top, right - left, img.height() - top, stone);
    // Courses are 9 rows high: y is the mortar line under a course, and the upright joints fill
    // the 8 rows above it. Every second course moves by 12, half a stone.
    for (int y = top + 8; y < img.height(); y += 9) {
        flat(left, y, right - left, 1, stone.darker(120));
        for (int x = left + ((y / 9) % 2) * 12; x < right; x += 24)
            flat(x, y - 8, 1, 8, stone.darker(120));
    }
}

void HousePainter::terrace(int row) {
    // The terrace takes the free side of the picture: right of the building if there is room,
    // otherwise from column 0 to the building's left wall.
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
        // The clip ends just above the garden's surface, so of the whole ellipse only the upper
        // half remains as a dome.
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
    // Laid last, so the turf covers the top outline of the pod.
    slab(left, end, row, true);
}

// Feet and furniture stand on the floor, never in it: the top edge of each floor is drawn
// again over whatever outlines spilled onto it, leaving only the ladder passing through.
void HousePainter::floorEdges() {
    // This gap must match the opening in ladder(): with cx 100 and a half width of 10 it runs from
    // 88 to 112, and the right part of the edge resumes at 113. Change both together, or the edge
    // cuts into the rails.
    const int cx = HouseArtist::ladderCentre(zoneAt(zone::stairs));
    const int holeLeft = cx - HouseArtist::ladderHalfWidth - 2,
              holeRight = cx + HouseArtist::ladderHalfWidth + 3;
    const int right = h.buildingRight + (h.buildingRight < img.width() ? outerWallWidth : 0);
    for (int row : floors) {
        flat(h.buildingLeft, row, holeLeft - h.buildingLeft, HouseCatalog::edgeRows, s.floorEdge);
        flat(holeRight, row, right - holeRight, HouseCatalog::edgeRows, s.floorEdge);
    }
}

void HousePainter::ladder() {
    const Zone& st = zoneAt(zone::stairs);
    const int cx = HouseArtist::ladderCentre(st);
    // The rails rise 46 rows above the top floor and stop at the surface of the lowest, which is
    // why the loop below leaves that floor closed.
    const int top = floors.front() - 46, bottom = floors.back();
    const int half = HouseArtist::ladderHalfWidth;
    // openings in the floors the ladder passes through
    for (size_t i = 0; i + 1 < floors.size(); ++i)
        flat(cx - half - 2, floors[i] + HouseCatalog::edgeRows, 2 * half + 5,
             HouseCatalog::slabThickness - HouseCatalog::edgeRows, s.floorPlank.darker(170));
    const QColor rung = s.ladder.darker(112);
    // Rungs are counted from the bottom up and drawn before the rails, which then cover their
    // ends.
    for (int y = bottom - 6; y > top + 2; y -= rungSpacing) flat(cx - half, y, 2 * half, 3, rung);
    flat(cx - half - 2, top, 4, bottom - top, s.ladder);
    flat(cx + half - 1, top, 4, bottom - top, s.ladder);
    flat(cx - half - 2, top, 1, bottom - top, s.ladder.darker(130));
    flat(cx + half + 2, top, 1, bottom - top, s.ladder.darker(130));
}
}  // namespace housepaint
