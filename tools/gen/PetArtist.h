#pragma once

#include <QImage>
#include <QPainter>
#include <QString>

#include "core/MainWindowLayout.h"
#include "core/MediaNames.h"

// Draws every picture of the pet. All poses share one set of proportions and colours so it reads
// as the same creature everywhere: a round apricot body, two pointed ears, a cream belly, big eyes
// lit from the upper left and a dark plum outline.
class PetArtist {
public:
    // The size of the built-in pet picture, which every pet picture keeps.
    static constexpr int width = zibbo::MainWindowLayout::petPicture.width;
    static constexpr int height = zibbo::MainWindowLayout::petPicture.height;

    // The picture's file stem in anim/ ("seetf").
    static QString stem(zibbo::media::Pet name);
    // The named picture on a transparent background, enlarged `scale` times (1 for the game).
    static QImage draw(zibbo::media::Pet name, int scale = 1);
    // Paints the named picture into a 40 x 41 logical area of `painter`.
    static void paint(QPainter& painter, zibbo::media::Pet name);

    // Colours other artists reuse (title picture, contact sheet).
    static const QColor outline;
    static const QColor body;
    static const QColor bodyShade;
    static const QColor belly;
};
