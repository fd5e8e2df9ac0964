/*
 * Supplies the fixed data for the four houses: where every zone lies, how far the building reaches
 * and which colours it is painted in. A style function per theme fills a palette, makeHouses joins
 * each palette to its zones and building edges, and the finished list is built once and then
 * shared read-only. The picture and the map text are both derived from the same zones array, so
 * moving a zone here moves the drawn furniture and the exported numbers together.
 */
#include "HouseCatalog.h"

#include "files/MapFile.h"

namespace {

// A default-constructed QColor is invalid, so each style function has to assign every field of
// HouseStyle. A colour added to the struct needs a line in all four functions.
HouseStyle cottageStyle() {
    HouseStyle s;
    s.floorEdge = QColor(196, 128, 74);
    s.groundEdge = QColor(118, 192, 72);
    s.mattress = QColor(250, 244, 230);
    s.seat = QColor(214, 84, 84);
    s.tvScreen = QColor(120, 200, 236);
    s.monitor = QColor(96, 176, 240);
    s.page = QColor(255, 250, 232);
    s.tableTop = QColor(180, 112, 62);
    s.treadBelt = QColor(74, 78, 92);
    s.porcelain = QColor(242, 246, 250);
    s.ladder = QColor(150, 92, 48);
    s.walls = {QColor(252, 226, 160), QColor(196, 222, 240), QColor(250, 236, 214)};
    s.wallAccent = QColor(240, 200, 130);
    s.floorPlank = QColor(168, 104, 58);
    s.trim = QColor(236, 214, 186);
    s.roof = QColor(188, 76, 58);
    s.wood = QColor(176, 110, 62);
    s.woodDark = QColor(122, 72, 40);
    s.fabric = QColor(120, 170, 90);
    s.accent = QColor(236, 96, 110);
    s.skyTop = QColor(110, 176, 236);
    s.skyBottom = QColor(198, 232, 252);
    s.soil = QColor(132, 92, 60);
    return s;
}

// The walls stay close to white and the strong colours are left to the seat, fabric and accent.
// The sky runs from blue down to a pale orange.
HouseStyle modernStyle() {
    HouseStyle s;
    s.floorEdge = QColor(214, 190, 150);
    s.groundEdge = QColor(96, 184, 96);
    s.mattress = QColor(236, 242, 246);
    s.seat = QColor(240, 150, 60);
    s.tvScreen = QColor(140, 214, 250);
    s.monitor = QColor(80, 200, 190);
    s.page = QColor(255, 252, 240);
    s.tableTop = QColor(250, 250, 246);
    s.treadBelt = QColor(60, 64, 76);
    s.porcelain = QColor(246, 248, 252);
    s.ladder = QColor(70, 150, 160);
    s.walls = {QColor(236, 240, 242), QColor(246, 234, 226), QColor(228, 240, 236)};
    s.wallAccent = QColor(86, 170, 176);
    s.floorPlank = QColor(196, 168, 128);
    s.trim = QColor(90, 98, 112);
    s.roof = QColor(70, 78, 92);
    s.wood = QColor(200, 170, 130);
    s.woodDark = QColor(120, 100, 80);
    s.fabric = QColor(240, 120, 110);
    s.accent = QColor(250, 196, 60);
    s.skyTop = QColor(120, 150, 220);
    s.skyBottom = QColor(252, 200, 170);
    s.soil = QColor(110, 84, 66);
    return s;
}

// The three wall browns darken from the top storey down, red going 204, 190, 176, and the roof is
// a leaf green.
HouseStyle treehouseStyle() {
    HouseStyle s;
    s.floorEdge = QColor(206, 150, 86);
    s.groundEdge = QColor(104, 168, 62);
    s.mattress = QColor(244, 236, 206);
    s.seat = QColor(150, 110, 190);
    s.tvScreen = QColor(150, 220, 200);
    s.monitor = QColor(130, 220, 120);
    s.page = QColor(255, 246, 220);
    s.tableTop = QColor(190, 130, 70);
    s.treadBelt = QColor(92, 74, 60);
    s.porcelain = QColor(238, 242, 236);
    s.ladder = QColor(226, 196, 120);
    s.walls = {QColor(204, 150, 96), QColor(190, 136, 86), QColor(176, 124, 78)};
    s.wallAccent = QColor(160, 108, 64);
    s.floorPlank = QColor(176, 120, 66);
    s.trim = QColor(112, 76, 46);
    s.roof = QColor(72, 150, 64);
    s.wood = QColor(160, 104, 58);
    s.woodDark = QColor(104, 66, 38);
    s.fabric = QColor(236, 170, 70);
    s.accent = QColor(230, 80, 70);
    s.skyTop = QColor(150, 206, 230);
    s.skyBottom = QColor(214, 240, 220);
    s.soil = QColor(110, 78, 50);
    return s;
}

// The wood fields hold blue-greys here, so furniture painted from them looks like metal without
// code of its own. The bed repeats the wood and woodDark values as literals for this theme, so
// change them in both places.
HouseStyle spaceStyle() {
    HouseStyle s;
    s.floorEdge = QColor(150, 210, 240);
    s.groundEdge = QColor(100, 200, 110);
    s.mattress = QColor(226, 232, 250);
    s.seat = QColor(120, 110, 220);
    s.tvScreen = QColor(120, 240, 230);
    s.monitor = QColor(250, 170, 70);
    s.page = QColor(250, 250, 236);
    s.tableTop = QColor(196, 206, 222);
    s.treadBelt = QColor(56, 60, 80);
    s.porcelain = QColor(240, 244, 252);
    s.ladder = QColor(250, 200, 70);
    s.walls = {QColor(184, 196, 216), QColor(196, 204, 222), QColor(176, 190, 210)};
    s.wallAccent = QColor(150, 164, 190);
    s.floorPlank = QColor(110, 122, 146);
    s.trim = QColor(86, 96, 120);
    s.roof = QColor(120, 130, 156);
    s.wood = QColor(150, 160, 186);
    s.woodDark = QColor(90, 100, 126);
    s.fabric = QColor(240, 110, 150);
    s.accent = QColor(250, 120, 80);
    s.skyTop = QColor(14, 16, 46);
    s.skyBottom = QColor(40, 34, 92);
    s.soil = QColor(120, 86, 64);
    return s;
}

// Each zone triple is the floor line followed by x1 and x2, and its position in the array is its
// zone index: computer, treadmill, reading, stairs, bed, TV, table, bath, toilet, garden. Swapping
// two triples still compiles but swaps the two activities.
std::vector<HouseDescription> makeHouses() {
    std::vector<HouseDescription> houses;
    // The first house is the zone table the game starts with.
    houses.push_back({"house1", "cosy cottage", HouseTheme::cottage, HouseCatalog::pictureWidth, 0,
                      432, zibbo::ZoneTable::firstHouse, cottageStyle()});
    houses.push_back({"house2",
                      "city flat with a roof terrace",
                      HouseTheme::modernFlat,
                      HouseCatalog::pictureWidth,
                      0,
                      522,
                      {{{100, 10, 120},
                        {100, 170, 210},
                        {100, 300, 340},
                        {218, 440, 450},
                        {218, 190, 330},
                        {218, 20, 110},
                        {336, 20, 150},
                        {336, 220, 280},
                        {336, 330, 345},
                        {100, 540, 650}}},
                      modernStyle()});
    // The one house with its outdoors on the left: the building runs from 236 to the picture's
    // right edge, and the garden's 20 to 160 lies before it on the lowest floor line.
    houses.push_back({"house3",
                      "house in a hollow tree",
                      HouseTheme::treehouse,
                      HouseCatalog::pictureWidth,
                      236,
                      HouseCatalog::pictureWidth,
                      {{{90, 270, 380},
                        {90, 560, 600},
                        {90, 430, 470},
                        {210, 655, 665},
                        {210, 520, 640},
                        {210, 270, 360},
                        {330, 280, 400},
                        {210, 420, 480},
                        {330, 500, 512},
                        {330, 20, 160}}},
                      treehouseStyle()});
    houses.push_back({"house4",
                      "space station with a greenhouse pod",
                      HouseTheme::spaceStation,
                      HouseCatalog::pictureWidth,
                      0,
                      560,
                      {{{212, 10, 120},
                        {212, 200, 240},
                        {212, 300, 340},
                        {212, 480, 490},
                        {95, 10, 150},
                        {95, 250, 340},
                        {328, 20, 150},
                        {328, 230, 290},
                        {328, 360, 372},
                        {212, 580, 660}}},
                      spaceStyle()});
    return houses;
}

}  // namespace

// The function-local static is filled on the first call and lives until the program ends, so
// references into the list stay valid.
const std::vector<HouseDescription>& HouseCatalog::houses() {
    static const std::vector<HouseDescription> all = makeHouses();
    return all;
}

// The zones go through ZoneTable and MapFile, so the file layout is decided there and not here.
QString HouseCatalog::mapFileText(const HouseDescription& house) {
    return QString::fromStdString(zibbo::MapFile::format(zibbo::ZoneTable(house.zones)));
}
