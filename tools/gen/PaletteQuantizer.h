#pragma once

#include <QImage>

// Turns a drawn ARGB picture into the game's 256-colour form: entry 0 of the colour table is the
// see-through colour, every half-opaque or more pixel gets the nearest of up to 255 other colours,
// and the bottom-left pixel (which the game takes as the see-through colour) is always entry 0.
class PaletteQuantizer {
public:
    static constexpr int tableSize = 256;
    static constexpr int opaqueAlpha = 128;  // alpha from which a pixel belongs to the figure

    static QImage toIndexed(const QImage& argb, QRgb seeThrough);
};
