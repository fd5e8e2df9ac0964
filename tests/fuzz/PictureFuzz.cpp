// Any bytes as a Windows bitmap read by Qt and made ready to draw, as the house (opaque) and
// the pet and the bubble (see-through) are: a picture within the size limit in the format the
// scene draws, with the see-through colour cleared, or PictureError.
#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <cstddef>
#include <cstdint>

#include "FuzzCheck.h"
#include "core/ErrorReporter.h"
#include "ui/QtPictureHolder.h"

using namespace zibbo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (const auto kind : {QtPictureHolder::Kind::opaque, QtPictureHolder::Kind::seeThrough}) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "bmp");
        reader.setAutoDetectImageFormat(false);
        try {
            const QImage image = QtPictureHolder::readPicture(reader, kind, "house.bmp");
            fuzzCheck(!image.isNull(), "a loaded picture has pixels");
            fuzzCheck(image.width() <= PictureHolder::maxSidePixels &&
                          image.height() <= PictureHolder::maxSidePixels,
                      "a loaded picture is within the size limit");
            if (kind == QtPictureHolder::Kind::opaque) {
                fuzzCheck(image.format() == QImage::Format_RGB32, "a house is plain RGB");
            } else {
                fuzzCheck(image.format() == QImage::Format_ARGB32_Premultiplied,
                          "a see-through picture is premultiplied ARGB");
                fuzzCheck(qAlpha(image.pixel(0, image.height() - 1)) == 0,
                          "the bottom-left pixel's colour is see-through");
            }
        } catch (const PictureError&) {
        }
    }
    return 0;
}
