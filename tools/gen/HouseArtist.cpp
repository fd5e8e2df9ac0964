#include "HouseArtist.h"

#include "HousePainter.h"

// A house is laid down from the back to the front: the outdoors, the building's walls and roof,
// the floor slabs and the ladder, each zone's furniture, and last the floors' top edges over
// whatever spilled onto them.
void housepaint::HousePainter::paint() {
    outdoors();
    building();
    slabs();
    ladder();
    for (int i = 0; i < zone::count; ++i) furniture(i, h.zones[size_t(i)]);
    floorEdges();
}

int HouseArtist::ladderCentre(const Zone& stairs) {
    return (stairs.x1 + stairs.x2) / 2 + housepaint::petWidth / 2;
}

QImage HouseArtist::draw(const HouseDescription& house) {
    QImage image(house.width, HouseCatalog::pictureHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    housepaint::HousePainter painter(house, image);
    painter.paint();
    return image;
}
