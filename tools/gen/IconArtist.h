#pragma once

#include <QImage>
#include <QList>
#include <QString>

// The desktop icon: the pet's face, drawn with the pet's own artist at each icon size.
class IconArtist {
public:
    static const QList<int>& sizes();  // pixels, the hicolor sizes from 16 to 256
    static QImage draw(int size);
    // Writes DIR/hicolor/<size>x<size>/apps/NAME.png for every size; false on a write failure.
    static bool writeAll(const QString& dir, const QString& name);
};
