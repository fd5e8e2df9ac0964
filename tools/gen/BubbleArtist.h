#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

#include "core/MainWindowLayout.h"

// Thought bubbles: a white cloud whose tail of little puffs leads down to the lower left, where
// the pet's head is, with one picture of what the pet is thinking about.
class BubbleArtist {
public:
    // The size of the built-in bubble picture, which every bubble keeps.
    static constexpr int width = zibbo::MainWindowLayout::bubblePicture.width;
    static constexpr int height = zibbo::MainWindowLayout::bubblePicture.height;

    // File stems of the nine bubbles in anim/ ("mindkomp", ... "mindpower").
    static QStringList pictureNames();
    // The named bubble on a transparent background, enlarged `scale` times.
    static QImage draw(const QString& name, int scale = 1);
};
