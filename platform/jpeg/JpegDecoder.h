#pragma once

#include <cstddef>
#include <filesystem>
#include <span>

#include <QImage>

namespace zibbo {

// Decodes JPEG pictures with libjpeg. A file that is missing, truncated or not a JPEG at all
// throws PictureError with a message saying why; libjpeg never gets to end the process.
class JpegDecoder {
public:
    // Larger pictures are refused rather than allocated: a corrupt header can claim anything.
    static constexpr int maxSidePixels = 16384;

    static QImage decodeFile(const std::filesystem::path& file);
    static QImage decode(std::span<const unsigned char> bytes);
};

}  // namespace zibbo
