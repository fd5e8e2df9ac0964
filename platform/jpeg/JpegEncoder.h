#pragma once

#include <string>

#include <QImage>

namespace zibbo {

// Encodes a picture as baseline JPEG bytes with libjpeg; for the generated game data and tests.
class JpegEncoder {
public:
    static constexpr int defaultQuality = 90;  // percent

    // Throws std::runtime_error when libjpeg refuses (an empty picture).
    static std::string encode(const QImage& image, int quality = defaultQuality);
};

}  // namespace zibbo
