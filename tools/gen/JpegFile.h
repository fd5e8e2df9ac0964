#pragma once

#include <QImage>
#include <QString>

// Baseline JPEG encoder on top of libjpeg; the title and game-over pictures use it.
class JpegFile {
public:
    static constexpr int defaultQuality = 90;  // percent
    static bool write(const QString& path, const QImage& image, int quality = defaultQuality);
};
