#pragma once

#include <QColor>
#include <QString>

#include <array>
#include <vector>

#include "core/GameState.h"
#include "core/MainWindowLayout.h"
#include "core/ZoneTable.h"

// The houses are described in the game's own terms: zones by zone index, in client pixels.
using zibbo::Zone;
namespace zone = zibbo::zone;

enum class HouseTheme { cottage, modernFlat, treehouse, spaceStation };

// The colours a house is painted with. The first group are flat colours the furniture and floors
// are filled with where the pet stands, sits or lies, so a check of the picture can find them.
struct HouseStyle {
    QColor floorEdge;   // top rows of every indoor floor
    QColor groundEdge;  // top rows of the garden's ground (grass, turf or soil tray)
    QColor mattress;    // bed, under the sleeping pet
    QColor seat;        // the seat in front of the TV
    QColor tvScreen;    // upper part of the TV screen
    QColor monitor;     // computer screen
    QColor page;        // the open book on its stand
    QColor tableTop;    // dining table top
    QColor treadBelt;   // running belt of the training corner
    QColor porcelain;   // bath tub and toilet bowl
    QColor ladder;      // stairs rails

    std::array<QColor, 3> walls;  // one wall colour per storey, top storey first
    QColor wallAccent;
    QColor floorPlank;
    QColor trim;  // outer walls, ceilings
    QColor roof;
    QColor wood;  // furniture
    QColor woodDark;
    QColor fabric;  // blankets, cushions
    QColor accent;  // small bright details
    QColor skyTop;
    QColor skyBottom;
    QColor soil;
};

// Everything about one house: the picture and the map file are both made from this.
struct HouseDescription {
    QString stem;   // file stem, "house1" ... "house4"
    QString title;  // what the house is, for the contact sheet
    HouseTheme theme;
    int width;         // picture width, pixels
    int buildingLeft;  // indoor part spans buildingLeft..buildingRight; outdoors beside it
    int buildingRight;
    std::array<Zone, zone::count> zones;
    HouseStyle style;
};

class HouseCatalog {
public:
    static constexpr int pictureWidth = zibbo::MainWindowLayout::housePicture.width;
    static constexpr int pictureHeight = zibbo::MainWindowLayout::housePicture.height;
    static constexpr int pictureTop = zibbo::MainWindowLayout::sceneTop;  // client y of row 0
    static constexpr int slabThickness = 10;  // pixels of floor under each floor surface
    static constexpr int edgeRows = 2;        // rows of floorEdge / groundEdge colour

    static const std::vector<HouseDescription>& houses();

    // Picture row of the surface a pet standing on floor line y stands on.
    static int surfaceRow(int floorY) {
        return floorY - pictureTop + zibbo::MainWindowLayout::petPicture.height;
    }
    // The 30 numbers of the map file, in the game's order.
    static QString mapFileText(const HouseDescription& house);
};
