/*
 * Lays out one tall picture in three blocks: pet pictures, then bubbles, then houses two to a row.
 * The size of the whole sheet is worked out from the counts before anything is drawn, and a
 * running y then moves down block by block. Pets and bubbles go through a checkerboard
 * enlargement, while houses stay at their own size and get zones, floor lines and sprites painted
 * over a copy. Sprites are looked up by stem, and their see-through colour is whatever the
 * bottom-left pixel holds.
 */
#include "ContactSheet.h"

#include "BubbleArtist.h"
#include "HouseArtist.h"
#include "HouseCatalog.h"
#include "PetArtist.h"

#include <QPainter>
#include <QStringList>

#include <algorithm>

#include "core/ActivitySpots.h"
#include "core/MainWindowLayout.h"

namespace {

using Layout = zibbo::MainWindowLayout;
// Space between cells and round the edge of the sheet; labelRows is the strip above each picture
// that holds its name.
constexpr int margin = 16;
constexpr int labelRows = 16;
// At an enlargement of 4, one checker square covers 2 by 2 picture pixels.
constexpr int checkerCell = 8;  // pixels on the sheet

// The picture as the game would show it: see-through pixels become a checkerboard.
QImage onChecker(const QImage& indexed) {
    // The key is a colour, not a position, so a pixel of that colour inside the figure turns into
    // checkerboard too.
    const QRgb key = indexed.pixel(0, indexed.height() - 1);
    QImage out(indexed.width() * ContactSheet::enlarge, indexed.height() * ContactSheet::enlarge,
               QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            // Integer division repeats each source pixel: sheet columns 0 to 3 all read source
            // column 0, and 4 to 7 read column 1.
            const QRgb c = indexed.pixel(x / ContactSheet::enlarge, y / ContactSheet::enlarge);
            const bool dark = ((x / checkerCell) + (y / checkerCell)) % 2;
            out.setPixel(x, y, c == key ? (dark ? qRgb(190, 190, 196) : qRgb(236, 236, 240)) : c);
        }
    return out;
}

// Draws an 8-bit picture the way the game does: the bottom-left colour is not painted.
void drawSeeThrough(QPainter& p, int x, int y, const QImage& indexed) {
    // In ARGB32 a pixel can be set to 0, which is fully transparent; in an 8-bit picture setPixel
    // would take a palette index instead.
    QImage argb = indexed.convertToFormat(QImage::Format_ARGB32);
    // Read once before the loop, because the loop clears the bottom-left pixel itself.
    const QRgb key = argb.pixel(0, argb.height() - 1);
    for (int yy = 0; yy < argb.height(); ++yy)
        for (int xx = 0; xx < argb.width(); ++xx)
            if (argb.pixel(xx, yy) == key) argb.setPixel(xx, yy, 0);
    p.drawImage(x, y, argb);
}

// Where the game shows the pet at work, in client coordinates; at the table, where it stays, the
// sheet puts it in the middle.
QPoint spotOf(int32_t kind, const Zone& z) {
    const zibbo::Point pet = zibbo::ActivitySpots::seenAt(kind, z, (z.x1 + z.x2) / 2);
    return {pet.x, pet.y};
}

// Picks one still picture per activity. Zones without a case of their own get the standing pose,
// so a new zone still shows a pet.
zibbo::media::Pet poseAt(int32_t kind) {
    using zibbo::media::Pet;
    switch (kind) {
        case zone::son:
            return Pet::son;
        case zone::tel:
            return Pet::seet1;
        case zone::pispis:
        case zone::sadoogorod:
            return Pet::seetf;
        case zone::swim:
            return Pet::swim1;
        case zone::run:
            return Pet::walkl1;
        default:
            return Pet::standr0;
    }
}

// Paints on an RGB32 copy, as QPainter can't draw on an 8-bit indexed image. Zone and pet
// positions are client coordinates, so `top` is taken off each y to reach picture rows.
QImage annotatedHouse(const HouseDescription& house, const QImage& picture,
                      const QMap<QString, QImage>& sprites) {
    QImage out = picture.convertToFormat(QImage::Format_RGB32);
    QPainter p(&out);
    const int top = HouseCatalog::pictureTop;
    const int band = zibbo::ZoneTable::dropBandHeight;
    // zones: the drop band above each floor line, and the floor line itself
    for (int i = 0; i < zone::count; ++i) {
        // The loop index doubles as the zone kind, so house.zones must be ordered by the zone
        // constants. Stairs are skipped because they get a column of their own below.
        const Zone& z = house.zones[i];
        const int32_t kind = i;
        if (kind == zone::stairs) continue;
        p.setPen(QPen(QColor(255, 40, 160), 1, Qt::DashLine));
        p.setBrush(QColor(255, 40, 160, 24));
        // With z.y 200, band 30 and top 20, the box runs from row 150 to row 180, where its lower
        // edge meets the floor line.
        p.drawRect(QRect(z.x1, z.y - band - top, z.x2 - z.x1, band));
        p.setPen(QPen(QColor(255, 40, 160), 2));
        p.drawLine(z.x1, z.y - top, z.x2, z.y - top);
        p.drawText(z.x1 + 2, z.y - band - top + 12, QString::number(i));
    }
    // floor surfaces where feet stand
    for (int i = 0; i < zone::count; ++i) {
        // surfaceRow already gives a picture row, so `top` is not taken off here.
        const int row = HouseCatalog::surfaceRow(house.zones[i].y);
        p.setPen(QPen(QColor(0, 200, 255, 160), 1));
        p.drawLine(0, row, out.width(), row);
    }
    // the stairs column: every x the pet may climb at, widened by its picture
    const Zone& s = house.zones[zone::stairs];
    p.setPen(QPen(QColor(255, 140, 0), 2, Qt::DashLine));
    p.setBrush(QColor(255, 140, 0, 40));
    // One row short of the full height, since the outline is drawn at y plus height and would
    // otherwise fall below the picture.
    p.drawRect(QRect(s.x1, 0, s.x2 - s.x1 + PetArtist::width, out.height() - 1));
    // the pet on every activity spot, and one bubble in the garden
    for (int i = 0; i < zone::count; ++i) {
        const int32_t kind = i;
        if (kind == zone::stairs) continue;
        const QPoint at = spotOf(kind, house.zones[i]);
        drawSeeThrough(p, at.x(), at.y() - top, sprites.value(PetArtist::stem(poseAt(kind))));
        // The bubble hangs off the pet's own position, shifted right and up by the game's layout
        // values.
        if (kind == zone::sadoogorod)
            drawSeeThrough(p, at.x() + Layout::bubbleRight, at.y() - Layout::bubbleRise - top,
                           sprites.value(BubbleArtist::stem(zibbo::media::Bubble::mindfun)));
    }
    // Closed by hand, because the painter would otherwise be destroyed only after the return value
    // is made from the image it paints on.
    p.end();
    return out;
}

}  // namespace

// The order of `houses` matters: picture i is labelled and annotated with description i of the
// catalogue. Drawing the labels needs a running QGuiApplication, as text in Qt does.
QImage ContactSheet::compose(const QMap<QString, QImage>& sprites,
                             const std::vector<QImage>& houses) {
    QStringList pets, bubbles;
    for (const auto pet : zibbo::media::all<zibbo::media::Pet>()) pets << PetArtist::stem(pet);
    for (const auto bubble : zibbo::media::all<zibbo::media::Bubble>())
        bubbles << BubbleArtist::stem(bubble);
    // Each cell carries the gap to its right and below, so the sheet needs only one more margin at
    // the left and top.
    const int petCell = PetArtist::width * enlarge + margin,
              petRow = PetArtist::height * enlarge + labelRows + margin;
    const int bubbleCell = BubbleArtist::width * enlarge + margin,
              bubbleRow = BubbleArtist::height * enlarge + labelRows + margin;
    const int petsPerRow = 9, bubblesPerRow = 7;
    const auto& descriptions = HouseCatalog::houses();
    int houseWidth = 0;
    for (const auto& h : descriptions) houseWidth = std::max(houseWidth, h.width);
    const int width =
        std::max({petsPerRow * petCell, bubblesPerRow * bubbleCell, 2 * (houseWidth + margin)}) +
        margin;
    // Rounds up so that a part-filled row still gets its space: 19 pets at 9 a row give (19 + 8) /
    // 9 = 3 rows.
    const int petRows = (int(pets.size()) + petsPerRow - 1) / petsPerRow;
    const int bubbleRows = (int(bubbles.size()) + bubblesPerRow - 1) / bubblesPerRow;
    const int houseRows = (int(houses.size()) + 1) / 2;
    const int houseBlock = HouseCatalog::pictureHeight + labelRows + margin;
    const int height =
        margin + petRows * petRow + bubbleRows * bubbleRow + houseRows * houseBlock + margin;

    QImage sheet(width, height, QImage::Format_RGB32);
    sheet.fill(QColor(250, 248, 244));
    QPainter p(&sheet);
    p.setPen(QColor(40, 40, 50));
    int y = margin;
    for (int i = 0; i < pets.size(); ++i) {
        const int x = margin + (i % petsPerRow) * petCell, row = y + (i / petsPerRow) * petRow;
        // drawText takes the baseline, so 12 rows down keeps the name inside the 16-row label
        // strip.
        p.drawText(x, row + 12, pets[i]);
        p.drawImage(x, row + labelRows, onChecker(sprites.value(pets[i])));
    }
    y += petRows * petRow;
    for (int i = 0; i < bubbles.size(); ++i) {
        const int x = margin + (i % bubblesPerRow) * bubbleCell,
                  row = y + (i / bubblesPerRow) * bubbleRow;
        p.drawText(x, row + 12, bubbles[i]);
        p.drawImage(x, row + labelRows, onChecker(sprites.value(bubbles[i])));
    }
    y += bubbleRows * bubbleRow;
    // Stops at the shorter of the two lists, so neither is read past its end.
    for (size_t i = 0; i < houses.size() && i < descriptions.size(); ++i) {
        const int x = margin + int(i % 2) * (houseWidth + margin),
                  row = y + int(i / 2) * houseBlock;
        p.drawText(x, row + 12, descriptions[i].stem + ": " + descriptions[i].title);
        p.drawImage(x, row + labelRows, annotatedHouse(descriptions[i], houses[i], sprites));
    }
    p.end();
    return sheet;
}
