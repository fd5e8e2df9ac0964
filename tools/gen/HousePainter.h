#pragma once

#include "HouseArtist.h"
#include "HouseCatalog.h"
#include "PetArtist.h"
#include "Prng.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <set>
#include <vector>

#include "core/ActivitySpots.h"

// The canvas a house is painted on, shared by the pieces a house is made of, each in its own
// file: the outdoors around it (HouseOutdoors.cpp), its shell of walls, roof, floors and stairs
// (HouseShell.cpp) and the furniture of each zone (HouseFurniture.cpp, one row per zone). paint()
// lays them down in that order, the furniture zone by zone, and the floors' top edges last.
namespace housepaint {

constexpr int roofRows = 16;       // pixels of roof above the top storey
constexpr int outerWallWidth = 6;  // pixels
constexpr int petWidth = PetArtist::width;
constexpr int windowWidth = 44;  // pixels
constexpr int rungSpacing = 9;   // pixels between ladder rungs

inline int surface(const Zone& z) { return HouseCatalog::surfaceRow(z.y); }

// Where the game shows the pet at work in a zone, in picture coordinates: the furniture is drawn
// around it. A pet that stays where it arrived (the table) is placed at the zone's left end.
inline QPoint spot(int32_t kind, const Zone& z) {
    const int top = z.y - HouseCatalog::pictureTop;
    if (kind == zone::stairs) return {z.x1, top};
    const zibbo::Point pet = zibbo::ActivitySpots::seenAt(kind, z, z.x1);
    return {pet.x, pet.y - HouseCatalog::pictureTop};
}

class HousePainter {
public:
    HousePainter(const HouseDescription& house, QImage& image)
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

    void paint();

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

    // ---- outdoors: HouseOutdoors.cpp

    void outdoors();
    void cloud(double x, double y, double scale);
    void meadow();
    void city();
    void forest();
    void space();

    // ---- the building: HouseShell.cpp

    void building();
    void wall(int storey, const QRect& r);
    void roof();
    // Windows go where the wall is free of furniture and the stairs; small decor fills narrower
    // gaps.
    void windowsAndDecor(int storey);
    void windowAt(int cx, int floorRow, int storey);
    void decorAt(int cx, int floorRow, int storey);

    // ---- floors and stairs: HouseShell.cpp

    void slab(int left, int right, int top, bool turf);
    void slabs();
    void foundation(int top);
    void terrace(int row);
    // Feet and furniture stand on the floor, never in it: the top edge of each floor is drawn
    // again over whatever outlines spilled onto it, leaving only the ladder passing through.
    void floorEdges();
    void ladder();

    // ---- furniture: HouseFurniture.cpp

    void furniture(int32_t kind, const Zone& z);
    void legs(int x0, int x1, int top, int f, const QColor& c, int w = 3);
    void computer(int px, int f);
    void treadmill(int px, int f);
    void lectern(int px, int f);
    void bed(int px, int f);
    void television(int px, int f);
    void table(int x1, int x2, int f);
    void bath(int px, int f);
    void toilet(int px, int f);
    void flowerAt(double x, double base, double height, const QColor& petal);
    void garden(const Zone& z, int px, int f);
};

}  // namespace housepaint
