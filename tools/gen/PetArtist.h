#pragma once

#include <QImage>
#include <QPainter>
#include <QString>
#include <QStringList>

// Draws every picture of the pet. All poses share one set of proportions and colours so it reads
// as the same creature everywhere: a round apricot body, two pointed ears, a cream belly, big eyes
// lit from the upper left and a dark plum outline.
class PetArtist {
public:
    static constexpr int width = 40;   // pixels
    static constexpr int height = 41;  // pixels

    // File stems of every pet picture the game loads from anim/.
    static QStringList pictureNames();
    // The named picture on a transparent background, enlarged `scale` times (1 for the game).
    static QImage draw(const QString& name, int scale = 1);
    // Paints the named picture into a 40 x 41 logical area of `painter`.
    static void paint(QPainter& painter, const QString& name);

    // Colours other artists reuse (title picture, contact sheet).
    static const QColor outline;
    static const QColor body;
    static const QColor bodyShade;
    static const QColor belly;
};
