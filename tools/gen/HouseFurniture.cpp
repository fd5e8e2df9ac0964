// The furniture of every zone, painted around the spot where the game shows the pet at work there.
#include "HousePainter.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <algorithm>
#include <array>
#include <cmath>

namespace housepaint {

// x0 and x1 are the outer edges, so the right leg starts w before x1. With x0 = 92, x1 = 148 and w
// = 4 the legs fill columns 92 to 95 and 144 to 147. Both run from top down to the floor surface
// f.
void HousePainter::legs(int x0, int x1, int top, int f, const QColor& c, int w) {
    flat(x0, top, w, f - top, c);
    flat(x1 - w, top, w, f - top, c);
}

// The desk covers px + 26 to px + 76, to the right of the pet's x. Its row in furnitureRows claims
// two pixels more on each side, so a wider desk needs a wider span there.
void HousePainter::computer(int px, int f) {
    const int x0 = px + 26, x1 = px + 76;
    legs(x0 + 2, x1 - 2, f - 22, f, s.woodDark);
    flat(x0 + 30, f - 20, 16, 16, s.wood.darker(108));  // drawer
    flat(x0 + 36, f - 14, 4, 2, s.woodDark);
    // Painted after the legs, which start at f - 22, so the board's four rows from f - 24 hide
    // their upper ends.
    flat(x0, f - 24, x1 - x0, 4, s.wood);
    flat(x0, f - 24, x1 - x0, 1, s.wood.lighter(120));
    // monitor
    const int mx = px + 36, my = f - 54;
    // The case is 25 high from f - 54 and ends at f - 29, where the 5 pixel stand takes over and
    // reaches the desk top at f - 24. Moving one of the three means moving the others.
    shape(box(mx, my, 34, 25, 2), QColor(60, 64, 78), QColor(40, 42, 52), 1);
    flat(mx + 3, my + 3, 28, 19, s.monitor);
    flat(mx + 5, my + 6, 12, 2, s.monitor.lighter(140));
    flat(mx + 5, my + 10, 18, 2, s.monitor.lighter(140));
    flat(mx + 15, f - 29, 5, 5, QColor(60, 64, 78));
    // keyboard and mouse
    flat(px + 27, f - 27, 18, 3, QColor(220, 222, 230));
    // Pen and brush stay set on the painter between calls, so code that draws ellipses directly
    // sets both first.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(220, 222, 230));
    p.drawEllipse(QPointF(px + 50, f - 26), 2.5, 1.6);
    // a mug
    flat(px + 70, f - 31, 5, 7, s.accent);
}

// The belt covers px to px + 46, under the running pet, and is a plain fill of treadBelt laid over
// the outlined deck. The small marks are one pixel each and leave nearly all of that colour whole.
void HousePainter::treadmill(int px, int f) {
    shape(box(px - 2, f - 6, 50, 6, 2), QColor(150, 156, 170), QColor(80, 84, 96), 1);
    flat(px, f - 6, 46, 3, s.treadBelt);
    for (int x = px + 4; x < px + 46; x += 8) flat(x, f - 5, 1, 1, s.treadBelt.lighter(150));
    // post and console at the front end, on the left: the pet runs leftwards
    flat(px - 6, f - 40, 4, 36, QColor(150, 156, 170));
    // Covers the top two rows of the post, and its left edge at px - 10 is where the zone's span
    // begins.
    shape(box(px - 10, f - 46, 14, 8, 2), QColor(70, 74, 88), QColor(40, 42, 52), 1);
    flat(px - 8, f - 44, 8, 3, QColor(120, 240, 140));
    flat(px - 6, f - 30, 14, 2, QColor(150, 156, 170));
    // a towel hanging on the post
    flat(px - 7, f - 38, 3, 10, s.fabric);
}

void HousePainter::lectern(int px, int f) {
    // a reading stand with the open book, facing the pet
    flat(px + 38, f - 22, 4, 22, s.woodDark);
    // The foot is wider than the post, 14 pixels against 4, and rests on the last two rows above
    // the floor.
    flat(px + 33, f - 2, 14, 2, s.woodDark);
    // The board is a slanted strip four pixels thick that rises from px + 29 to px + 52. The book
    // laid over it is an upright rectangle, which keeps the page colour in one flat block.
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
    // The widths repeat 3, 4, 5 with a one pixel gap, so books start at 2, 6, 11, 17, 21, 26 and
    // 32 from sx. The next would start at 36, so the x limit ends the row after seven books,
    // before the count of nine does. The last one ends inside the 40 pixel shelf.
    for (int i = 0; i < 9 && x < sx + 36; ++i) {
        const int w = 3 + (i * 7) % 3, hgt = 11 + (i * 5) % 5;
        flat(x, sy + 16 - hgt, w, hgt, spines[i % 5]);
        x += w + 1;
    }
}

// The bed is built up from the floor: 6 rows of legs, 12 of rail and 9 of mattress, so the lying
// surface is at f - 27. The headboard is on the left, and with both boards the bed covers px - 16
// to px + 56, exactly the span its row gives.
void HousePainter::bed(int px, int f) {
    const int x0 = px - 12, x1 = px + 52;
    // The space station's two literals equal wood and woodDark in its catalogue style, so a new
    // metal colour has to be set in both places.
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
    // The width works out as 8, from px + 40 to px + 48. The pillow ends at px + 21, so 19 columns
    // of bare mattress colour remain between the two.
    shape(box(px + 40, f - 30, x1 - 4 - (px + 40), 12, 2), s.fabric, s.fabric.darker(130), 1);
    for (int x = px + 43; x < x1 - 5; x += 5) flat(x, f - 28, 2, 2, s.fabric.lighter(130));
}

// The seat is drawn around px and the set stands on its cabinet from px + 50 to px + 94, so this
// zone needs clear wall well to the right of the pet.
void HousePainter::television(int px, int f) {
    // the seat the pet sits on
    shape(box(px - 4, f - 46, 11, 46, 4), s.seat.darker(118), s.seat.darker(150), 1);
    shape(box(px + 1, f - 27, 38, 14, 4), s.seat, s.seat.darker(150), 1);
    // Lays a plain block of the seat colour inside the outlined cushion, so that a 32 by 8 area is
    // exactly s.seat.
    flat(px + 4, f - 24, 32, 8, s.seat);
    shape(box(px + 1, f - 14, 38, 9, 2), s.seat.darker(118), s.seat.darker(150), 1);
    legs(px + 4, px + 36, f - 5, f, s.woodDark, 3);
    // cabinet and set
    const int tx = px + 52;
    shape(box(tx - 2, f - 22, 46, 22, 1), s.wood, s.woodDark, 1);
    flat(tx + 20, f - 20, 1, 18, s.woodDark);
    flat(tx + 8, f - 12, 6, 2, s.woodDark);
    flat(tx + 28, f - 12, 6, 2, s.woodDark);
    // Decides the shape of the set and, further down, the screen area the cartoon is fitted to.
    // The two screens differ in place and size, so a changed screen needs the matching numbers
    // below.
    const bool flatScreen =
        h.theme == HouseTheme::modernFlat || h.theme == HouseTheme::spaceStation;
    if (flatScreen) {
        shape(box(tx - 2, f - 60, 46, 32, 2), QColor(40, 42, 52), QColor(20, 22, 30), 1);
        flat(tx + 17, f - 28, 8, 6, QColor(40, 42, 52));
        flat(tx + 1, f - 57, 40, 26, s.tvScreen);
    } else {
        // The aerials come before the case so that it covers their lower ends at f - 56. The case
        // is 34 high and stands straight on the cabinet top at f - 22.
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
    // The clip starts at f - 45 and ends on the screen's last row, f - 31 after 14 rows or f - 26
    // after 19. The hill needs it: its half width sw / 1.6 is 25 for a 40 wide screen, more than
    // the 20 available, and its lower part falls below the screen.
    p.save();
    p.setClipRect(QRect(sx, f - 45, sw, flatScreen ? 14 : 19));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 200, 100));
    p.drawEllipse(QPointF(sx + sw / 2.0, f - 24), sw / 1.6, 14);
    // Drops the clip again, or everything painted later would be confined to the screen. The sun
    // at f - 50 lies above the clipped area, so it has to follow this line. Pen and brush are put
    // back too, hence the new settings below.
    p.restore();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 220, 90));
    p.drawEllipse(QPointF(sx + sw - 8, f - 50), 3, 3);
}

// Sized from the zone and not from one pet position, so it grows with the range the pet eats
// along. For x1 = 20 and x2 = 150 it runs from 26 to 184.
void HousePainter::table(int x1, int x2, int f) {
    const int left = x1 + 6, right = x2 + 34;
    legs(left + 3, right - 3, f - 20, f, s.woodDark, 4);
    // A third leg supports tables wider than 110 pixels, that is zones wider than 82. The table
    // from 26 to 184 gets it at 103.
    if (right - left > 110) flat((left + right) / 2 - 2, f - 20, 4, 20, s.woodDark);
    flat(left, f - 23, right - left, 4, s.tableTop);
    flat(left, f - 19, right - left, 2, s.tableTop.darker(125));
    // The stripes step by 6, so x / 6 rises by one each time and the two colours alternate
    // wherever the table starts.
    if (h.theme == HouseTheme::cottage) {
        // a checked tablecloth hanging over the edges
        for (int x = left + 2; x < right - 2; x += 6)
            flat(x, f - 17, 3, 6, (x / 6) % 2 ? s.accent : QColor(255, 250, 246));
    }
    // plates with something good on them
    const QColor foods[] = {QColor(240, 170, 60), QColor(230, 80, 70), QColor(120, 190, 80)};
    int i = 0;
    // Plates are 44 apart and stop short of the right end: a table from 26 to 184 gets them at 44,
    // 88 and 132, since 176 is past the limit of 172. Longer tables get more plates, and the foods
    // repeat after three.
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
    // Painted after the plates, so it stands in front if the last plate comes close to the right
    // end.
    shape(box(jx, f - 36, 8, 13, 2), QColor(255, 200, 80), QColor(200, 140, 40), 1);
}

// The tub spans 64 pixels from px - 12, and its rim stands out two more on each side, which gives
// the px - 14 to px + 54 in the zone's row.
void HousePainter::bath(int px, int f) {
    const int x0 = px - 12, x1 = px + 52;
    // shower pipe on the wall
    flat(x0 + 2, f - 110, 3, 50, QColor(170, 176, 190));
    flat(x0 + 2, f - 110, 16, 3, QColor(170, 176, 190));
    shape(box(x0 + 12, f - 112, 10, 5, 2), QColor(190, 196, 210), QColor(120, 126, 140), 1);
    // the tub on little feet
    QPainterPath tub;
    // Straight sides lean in by two pixels, then curves round the lower corners into a flat bottom
    // at f - 12, which leaves room for the feet.
    tub.moveTo(x0, f - 60);
    tub.lineTo(x1, f - 60);
    tub.lineTo(x1 - 2, f - 28);
    tub.quadTo(x1 - 4, f - 12, x1 - 18, f - 12);
    tub.lineTo(x0 + 18, f - 12);
    tub.quadTo(x0 + 4, f - 12, x0 + 2, f - 28);
    tub.closeSubpath();
    shape(tub, s.porcelain, QColor(150, 166, 186), 1.4);
    // A plain block over the filled outline, kept 8 pixels in from the sides, so a large area is
    // exactly the porcelain colour.
    flat(x0 + 8, f - 52, x1 - x0 - 16, 24, s.porcelain);
    flat(x0 - 2, f - 62, x1 - x0 + 4, 4, s.porcelain.darker(108));
    // The offsets 10 and 14 differ because the ellipse is centred at x + 2: both feet end up 12
    // pixels in from their side.
    for (int x : {x0 + 10, x1 - 14}) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(230, 190, 80));
        p.drawEllipse(QPointF(x + 2, f - 5), 4, 5);
    }
    // water and a little foam over the rim
    flat(x0 + 2, f - 64, x1 - x0 - 4, 2, QColor(140, 200, 240));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 252, 255));
    // Six blobs for the 64 pixel tub, at 8 to 53 from x0. They come last so that they overlap the
    // water line.
    for (int x = x0 + 8; x < x1 - 4; x += 9) p.drawEllipse(QPointF(x, f - 64), 4, 3);
}

void HousePainter::toilet(int px, int f) {
    // tank on the wall, bowl on a pedestal, and a step for short legs
    shape(box(px + 10, f - 66, 22, 26, 3), s.porcelain, QColor(150, 166, 186), 1.2);
    flat(px + 18, f - 62, 7, 2, QColor(190, 196, 210));
    flat(px + 18, f - 40, 5, 4, s.porcelain.darker(110));
    // The path narrows from 35 pixels at the rim to 13 at the bottom. The seat painted after it
    // covers the rim at f - 36.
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
    // Drawn over the pedestal, hiding its lower ten rows, so the step appears in front of it.
    shape(box(px + 2, f - 10, 36, 10, 2), s.wood, s.woodDark, 1);
    // a roll of paper on the wall
    p.setPen(QPen(QColor(180, 180, 190), 1));
    p.setBrush(QColor(255, 255, 255));
    // Reaches left to px - 8, which sets the left end of this zone's span.
    p.drawEllipse(QPointF(px - 4, f - 44), 4, 4);
}

// The blossom's centre is at base - height, with five petals spaced 72 degrees apart on a circle
// of radius 3 around it. The yellow heart is drawn last to cover the point where they meet.
void HousePainter::flowerAt(double x, double base, double height, const QColor& petal) {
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

// Painted in depth order: the theme's backdrop, the flower row, the tended patch and can, then the
// ground edge. The left and right limits are clamped to the picture, as a garden may lie close to
// either border.
void HousePainter::garden(const Zone& z, int px, int f) {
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
        // The rail follows the pickets so that it crosses in front of them. Pickets are 8 wide
        // every 12 pixels, leaving gaps of 4.
        flat(left, f - 20, img.width() - left, 3, QColor(236, 230, 220));
        // an apple tree beyond the pet's bubble
        const int tx = std::min(img.width() - 30, px + 110);
        // The trunk's centre is kept at least 30 pixels inside the picture. The crown is 36 to
        // each side, so there the border cuts off its outermost columns.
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
            // Offsets count from the garden's left limit and not from the pet. Each cap is a curve
            // whose control point lies 14 above the stalk's top, so all three have the same cap
            // whatever their height.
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
            // The bracket overlaps the lamp's first two rows, and the lamp drawn after it hides
            // the joint.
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
            // The curve's control point is halfway between the ends, so x grows evenly with t and
            // only y needs the full quadratic. At t = 0.5 that gives f - 82. The heights 92, 70
            // and 96 repeat those of the wire and must change with them, or the bulbs leave it.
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
    // Heights run 14, 21, 16, 23, 18 and so on, between 14 and 25, so neighbours differ without
    // random numbers and each run paints the same picture. If the pet works within 10 pixels of
    // x1, no flower is drawn.
    int i = 0;
    for (int x = z.x1 + 6; x < px - 4; x += 11, ++i)
        flowerAt(x, f, 14 + (i * 7) % 12, petals[i % 4]);
    // the patch the pet tends, with a watering can beside it
    p.setPen(Qt::NoPen);
    p.setBrush(s.soil);
    p.drawEllipse(QPointF(px + 20, f + 1), 26, 4);
    // Five sprouts, 8 pixels apart, each a pair of leaves on either side of x.
    for (int x = px + 4; x <= px + 36; x += 8) {
        p.setBrush(QColor(90, 180, 70));
        p.drawEllipse(QPointF(x - 2, f - 3), 3, 1.6);
        p.drawEllipse(QPointF(x + 2, f - 3), 3, 1.6);
    }
    const int cx = px + 44;
    shape(box(cx, f - 11, 11, 11, 2), QColor(90, 160, 220), QColor(50, 100, 160), 1);
    p.setPen(QPen(QColor(50, 100, 160), 2));
    p.drawLine(QPointF(cx + 10, f - 8), QPointF(cx + 16, f - 14));
    // Comes last so that the soil patch, which is centred one row below f, can't hide the ground
    // colour in these rows.
    flat(left, f, right - left, HouseCatalog::edgeRows, s.groundEdge);
}
namespace {

// Each zone's furniture, one row per zone in the zones' order: the picture-space x range it
// covers (windows keep clear of it) and how it is painted, both from the zone, the pet's x at
// work there (px) and, for painting, the floor surface it stands on (f). The stairs have no
// furniture: the ladder is the shell's, and its span is the ladder's.
struct FurnitureRow {
    // Read by the compile-time check alone. Lookups use the row's position, so this field proves
    // that the position is right.
    int32_t zone;
    HouseArtist::Span (*span)(const Zone& z, int px);
    void (*paint)(HousePainter& house, const Zone& z, int px, int f);
};
// Captureless lambdas turn into plain function pointers, which lets the table be constexpr. The
// spans are written by hand next to the painters and nothing compares the two, so resizing a piece
// of furniture means editing its span here as well.
constexpr std::array<FurnitureRow, zone::count> furnitureRows{{
    {zone::kompa,
     [](const Zone&, int px) {
         return HouseArtist::Span{px + 24, px + 78};
     },
     [](HousePainter& house, const Zone&, int px, int f) { house.computer(px, f); }},
    {zone::run,
     [](const Zone&, int px) {
         return HouseArtist::Span{px - 10, px + 48};
     },
     [](HousePainter& house, const Zone&, int px, int f) { house.treadmill(px, f); }},
    {zone::read,
     [](const Zone&, int px) {
         return HouseArtist::Span{px - 8, px + 52};
     },
     [](HousePainter& house, const Zone&, int px, int f) { house.lectern(px, f); }},
    {zone::stairs,
     [](const Zone& z, int) {
         // Takes the centre and half width from HouseArtist, so the reserved range follows if
         // either changes. The empty painter below lets furniture() call each row without a
         // special case for the stairs.
         const int c = HouseArtist::ladderCentre(z);
         return HouseArtist::Span{c - HouseArtist::ladderHalfWidth,
                                  c + HouseArtist::ladderHalfWidth};
     },
     [](HousePainter&, const Zone&, int, int) {}},
    {zone::son,
     [](const Zone&, int px) {
         return HouseArtist::Span{px - 16, px + 56};
     },
     [](HousePainter& house, const Zone&, int px, int f) { house.bed(px, f); }},
    {zone::tel,
     [](const Zone&, int px) {
         return HouseArtist::Span{px - 4, px + 96};
     },
     [](HousePainter& house, const Zone&, int px, int f) { house.television(px, f); }},
    {zone::eat,
     [](const Zone& z, int) {
         // Two pixels beyond the table on each side, which runs from x1 + 6 to x2 + 34.
         return HouseArtist::Span{z.x1 + 4, z.x2 + 36};
     },
     [](HousePainter& house, const Zone& z, int, int f) { house.table(z.x1, z.x2, f); }},
    {zone::swim,
     [](const Zone&, int px) {
         return HouseArtist::Span{px - 14, px + 54};
     },
     [](HousePainter& house, const Zone&, int px, int f) { house.bath(px, f); }},
    {zone::pispis,
     [](const Zone&, int px) {
         return HouseArtist::Span{px - 8, px + 42};
     },
     [](HousePainter& house, const Zone&, int px, int f) { house.toilet(px, f); }},
    {zone::sadoogorod,
     [](const Zone& z, int px) {
         // Begins at the zone's own left end to take in the flower row, and not at an offset from
         // the pet as most rows do.
         return HouseArtist::Span{z.x1, px + 56};
     },
     [](HousePainter& house, const Zone& z, int px, int f) { house.garden(z, px, f); }},
}};

// Also catches a row left out at the end: missing array elements are zero-filled, so the last one
// would claim zone 0 and fail the comparison.
constexpr bool oneRowPerZone() {
    for (int32_t k = 0; k < zone::count; ++k)
        if (furnitureRows[size_t(k)].zone != k) return false;
    return true;
}
static_assert(oneRowPerZone(), "every zone needs its furniture row, in the zones' order");

}  // namespace

// kind is used as an index without a range check, so it must be from 0 to zone::count - 1. The
// floor row comes from the zone, while the x comes from where the pet is shown at work.
void HousePainter::furniture(int32_t kind, const Zone& z) {
    const int f = surface(z);
    const QPoint pet = spot(kind, z);
    furnitureRows[size_t(kind)].paint(*this, z, pet.x(), f);
}

}  // namespace housepaint

// Needs no painter or image, so spans can be asked for before anything is drawn. It takes the
// pet's x from the same spot() as furniture(), which keeps the reserved range and the drawing
// aligned. The same limits on kind apply.
HouseArtist::Span HouseArtist::furnitureSpan(int32_t kind, const Zone& z) {
    using namespace housepaint;
    return furnitureRows[size_t(kind)].span(z, spot(kind, z).x());
}
