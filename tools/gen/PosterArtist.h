#pragma once

#include <QImage>

// The two full pictures: the title picture with the game's name, and the game-over picture.
class PosterArtist {
public:
    static constexpr int width = 400;   // pixels
    static constexpr int height = 300;  // pixels

    static QImage title();
    static QImage gameOver();
};
