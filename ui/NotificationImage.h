/*
 * Carries a picture over D-Bus as raw bytes and back. The sender fills the struct with from and
 * streams it out as one D-Bus structure; the receiver streams it in and calls toImage, which gives
 * a null image for fields it cannot use.
 */
#pragma once

#include <QByteArray>
#include <QDBusArgument>
#include <QImage>
#include <QMetaType>

namespace zibbo {

// A picture as the desktop's notification service takes it in the hint "image-data":
// (iiibiiay) width, height, bytes per row, alpha, bits per sample, channels, RGBA bytes.
struct NotificationImage {
    int32_t width = 0;
    int32_t height = 0;
    int32_t rowStride = 0;
    bool hasAlpha = true;
    int32_t bitsPerSample = 8;
    int32_t channels = 4;
    QByteArray data;

    static NotificationImage from(const QImage& image) {
        // This format fixes the byte order in memory on any processor and matches the defaults
        // above: alpha, 8 bits, four channels. A 64 by 64 picture gives a stride of 256 and 16384
        // bytes.
        const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
        NotificationImage out;
        out.width = rgba.width();
        out.height = rgba.height();
        out.rowStride = int32_t(rgba.bytesPerLine());
        out.data = QByteArray(reinterpret_cast<const char*>(rgba.constBits()),
                              qsizetype(rgba.sizeInBytes()));
        return out;
    }
    QImage toImage() const {
        if (bitsPerSample != 8 || channels != 4 || !hasAlpha || width <= 0 || height <= 0 ||
            rowStride < width * 4 || data.size() < qsizetype(rowStride) * height)
            return {};
        // The inner QImage only borrows the bytes of data; copy gives the result its own, so it
        // may outlive this struct.
        return QImage(reinterpret_cast<const uchar*>(data.constData()), width, height, rowStride,
                      QImage::Format_RGBA8888)
            .copy();
    }
};

inline QDBusArgument& operator<<(QDBusArgument& arg, const NotificationImage& image) {
    arg.beginStructure();
    // The order and types here make up the D-Bus signature, so the reading operator must take the
    // fields in the same order.
    arg << image.width << image.height << image.rowStride << image.hasAlpha << image.bitsPerSample
        << image.channels << image.data;
    arg.endStructure();
    return arg;
}

inline const QDBusArgument& operator>>(const QDBusArgument& arg, NotificationImage& image) {
    arg.beginStructure();
    arg >> image.width >> image.height >> image.rowStride >> image.hasAlpha >>
        image.bitsPerSample >> image.channels >> image.data;
    arg.endStructure();
    return arg;
}

}  // namespace zibbo

Q_DECLARE_METATYPE(zibbo::NotificationImage)
