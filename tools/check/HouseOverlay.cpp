/*
 * Paints a house's zone numbers over its picture, so that a map file can be judged by eye. The
 * layers go from back to front: the stairs column, one line per distinct floor, then for the other
 * zones a band, a label and two pet-sized outlines. Zone x values are used as they stand, while y
 * values are window coordinates and pass through rowOf first. The outlines come from WalkProbe,
 * which runs the game's simulation, so they show where the pet really ends up and not a second
 * calculation kept here.
 */
#include "HouseOverlay.h"

#include <QFileInfo>
#include <QPainter>
#include <QPen>

#include <array>
#include <set>

#include "WalkProbe.h"
#include "core/GameState.h"

namespace zibbo::check {

namespace {

constexpr int markerRadius = 3;  // pixels
constexpr int bandAlpha = 70;    // of 255

// Text on a dark box, readable over any wall.
void label(QPainter& p, int x, int bottom, const QString& text, const QColor& colour) {
    // boundingRect measures the text around a baseline origin of (0, 0), so moving the box by x
    // and bottom puts it where drawText draws. `bottom` is therefore the baseline, and descenders
    // hang below it.
    const QRect box =
        p.fontMetrics().boundingRect(text).translated(x, bottom).adjusted(-1, -1, 1, 1);
    p.fillRect(box, QColor(0, 0, 0, 170));
    p.setPen(colour);
    p.drawText(x, bottom, text);
}

QString zoneLabel(int32_t z) {
    return QStringLiteral("%1 %2").arg(z).arg(
        QString::fromLatin1(zone::placeNames[static_cast<size_t>(z)]));
}

// Picture rows from the pet's client y.
int rowOf(int32_t clientY) { return clientY - FolderChecker::pictureTop; }

}  // namespace

QString HouseOverlay::fileName(const CheckedHouse& house) {
    // Backslashes become slashes so that QFileInfo splits off the folder part on systems where a
    // backslash is an ordinary character. House 3 on pics\old.barn.bmp gives house3-old.barn.png;
    // the number keeps houses that share a picture apart.
    const QString picture = QString::fromStdString(house.files.picture).replace('\\', '/');
    return QStringLiteral("house%1-%2.png")
        .arg(house.number)
        .arg(QFileInfo(picture).completeBaseName());
}

QImage HouseOverlay::draw(const CheckedHouse& house) {
    if (!house.picturePath || !house.zones) return {};
    QImage image(QString::fromStdString(*house.picturePath));
    if (image.isNull()) return {};
    // QPainter cannot paint on a palette image, such as an 8-bit BMP, so the picture is brought to
    // 32 bits first.
    image = image.convertToFormat(QImage::Format_ARGB32);
    const ZoneTable& zones = *house.zones;
    const int petW = FolderChecker::petWidth;
    const int petH = FolderChecker::petHeight;

    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    QFont font = p.font();
    font.setPixelSize(10);
    p.setFont(font);

    // The stairs column: every x at which the pet may climb, widened by its picture.
    const Zone& stairs = zones[zone::stairs];
    const QColor stairsColour(40, 120, 255);
    // x1 and x2 are positions of the pet's left edge, so the fill runs a pet's width past x2. With
    // x1 100, x2 110 and a pet 40 wide, it would be 50 pixels wide.
    p.fillRect(QRect(stairs.x1, 0, stairs.x2 - stairs.x1 + petW, image.height()),
               QColor(stairsColour.red(), stairsColour.green(), stairsColour.blue(), bandAlpha));
    p.setPen(QPen(stairsColour, 1, Qt::DashLine));
    p.drawLine(stairs.x1, 0, stairs.x1, image.height());
    p.drawLine(stairs.x2, 0, stairs.x2, image.height());
    label(p, stairs.x1 + 2, 12, zoneLabel(zone::stairs), Qt::white);

    // Floor lines: the row under the feet of a pet standing on each floor.
    std::set<int32_t> floors;
    // The set folds zones with the same y into one line, so a shared floor is labelled once.
    for (int32_t z = 0; z < zone::count; ++z) {
        if (z != zone::stairs) floors.insert(zones[z].y);
    }
    p.setPen(QPen(QColor(255, 255, 255), 1, Qt::DotLine));
    for (int32_t y : floors) {
        // y is the top of the pet, so its height is added to reach the feet.
        const int row = rowOf(y) + petH;
        p.drawLine(0, row, image.width(), row);
        label(p, 2, row - 2, QStringLiteral("floor y %1").arg(y), Qt::white);
    }

    // Each walk target: the band the pet covers while it stands anywhere from x1 to x2.
    const QColor zoneColour(255, 60, 40);
    const QColor arrivalColour(255, 230, 0);
    const QColor activityColour(0, 230, 90);
    for (int32_t z = 0; z < zone::count; ++z) {
        if (z == zone::stairs) continue;
        const Zone& zone = zones[z];
        const QRect band(zone.x1, rowOf(zone.y), zone.x2 - zone.x1 + petW, petH);
        p.fillRect(band,
                   QColor(zoneColour.red(), zoneColour.green(), zoneColour.blue(), bandAlpha));
        p.setPen(QPen(zoneColour, 1));
        // A one-pixel outline reaches one pixel beyond the rectangle's width and height, hence the
        // -1 here and in the pet outlines below.
        p.drawRect(band.adjusted(0, 0, -1, -1));
        p.drawLine(zone.x1, band.top(), zone.x1, band.bottom());
        p.drawLine(zone.x2, band.top(), zone.x2, band.bottom());
        label(p, band.left() + 2, band.top() - 2, zoneLabel(z), Qt::white);

        const ZoneSpots spots = WalkProbe::spotsOf(zones, z);
        p.setPen(QPen(arrivalColour, 1, Qt::DashLine));
        p.drawRect(spots.arrival.x, rowOf(spots.arrival.y), petW - 1, petH - 1);
        p.setPen(QPen(activityColour, 2));
        p.drawRect(spots.activity.x, rowOf(spots.activity.y), petW - 1, petH - 1);
        p.setBrush(activityColour);
        p.drawEllipse(QPoint(spots.activity.x + petW / 2, rowOf(spots.activity.y) + petH / 2),
                      markerRadius, markerRadius);
        // Without this the next zone's rectangles would be filled with solid green.
        p.setBrush(Qt::NoBrush);
    }
    return image;
}

}  // namespace zibbo::check
