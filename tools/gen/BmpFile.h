#pragma once

#include <QImage>
#include <QString>

// Windows bitmap writer. Written by hand rather than through QImage::save so that 8-bit pictures
// always carry a full 256-entry colour table and the bytes never depend on the Qt version.
class BmpFile {
public:
    // An Indexed8 image with exactly 256 table entries, stored as an 8-bit bitmap.
    static bool writeIndexed(const QString& path, const QImage& image);
    // Any image, stored as a 24-bit bitmap.
    static bool writeTrueColour(const QString& path, const QImage& image);
};
