#pragma once

#include <QImage>
#include <QString>

#include "core/MainWindowLayout.h"
#include "core/MediaNames.h"

// Thought bubbles: a white cloud whose tail of little puffs leads down to the lower left, where
// the pet's head is, with one picture of what the pet is thinking about.
class BubbleArtist {
public:
    // The size of the built-in bubble picture, which every bubble keeps.
    static constexpr int width = zibbo::MainWindowLayout::bubblePicture.width;
    static constexpr int height = zibbo::MainWindowLayout::bubblePicture.height;

    // The bubble's file stem in anim/ ("mindkomp").
    static QString stem(zibbo::media::Bubble name);
    // The named bubble on a transparent background, enlarged `scale` times.
    static QImage draw(zibbo::media::Bubble name, int scale = 1);
};
