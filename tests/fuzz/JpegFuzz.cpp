// Any bytes as a JPEG picture (the title and the game-over pictures): a picture within the
// decoder's size limit, or PictureError; libjpeg never ends the process.
#include <cstddef>
#include <cstdint>
#include <span>

#include "FuzzCheck.h"
#include "core/ErrorReporter.h"
#include "platform/jpeg/JpegDecoder.h"

using namespace zibbo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const QImage image = JpegDecoder::decode(std::span<const unsigned char>(data, size));
        fuzzCheck(!image.isNull(), "a decoded picture has pixels");
        fuzzCheck(image.width() <= JpegDecoder::maxSidePixels &&
                      image.height() <= JpegDecoder::maxSidePixels,
                  "a decoded picture is within the size limit");
        fuzzCheck(image.format() == QImage::Format_RGB888, "a decoded picture is RGB");
    } catch (const PictureError&) {
    }
    return 0;
}
