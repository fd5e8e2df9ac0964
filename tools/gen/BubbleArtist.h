#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

// Thought bubbles: a white cloud whose tail of little puffs leads down to the lower left, where
// the pet's head is, with one picture of what the pet is thinking about.
class BubbleArtist {
public:
    static constexpr int width = 53;   // pixels
    static constexpr int height = 40;  // pixels

    // File stems of the nine bubbles in anim/ ("mindkomp", ... "mindpower").
    static QStringList pictureNames();
    // The named bubble on a transparent background, enlarged `scale` times.
    static QImage draw(const QString& name, int scale = 1);
};
