/*
 * Builds a whole bitmap in a QByteArray and saves it in one write. Both writers work out the
 * padded row length, let putHeaders append the two headers, then append the pixel rows from the
 * bottom up. The order of the appends is the file layout, so nothing may be added between headers,
 * palette and rows.
 */
#include "BmpFile.h"

#include <QByteArray>
#include <QFile>

namespace {

// Low byte first whatever the host's byte order: 0x1234 becomes 34 12.
void putU16(QByteArray& out, quint16 v) {
    out.append(static_cast<char>(v & 0xFF));
    out.append(static_cast<char>(v >> 8));
}

void putU32(QByteArray& out, quint32 v) {
    for (int i = 0; i < 4; ++i) out.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}

constexpr int fileHeaderBytes = 14;
constexpr int infoHeaderBytes = 40;
constexpr int paletteEntries = 256;
constexpr quint32 pixelsPerMetre = 2835;  // 72 dpi

// dataOffset is 14 + 40 + 1024 = 1078 with a palette and 54 without. The caller must then append
// exactly paletteBytes of table and height rows of rowBytes each, or the sizes stored here are
// wrong.
void putHeaders(QByteArray& out, int width, int height, int bitsPerPixel, int paletteBytes,
                int rowBytes) {
    const quint32 dataOffset = fileHeaderBytes + infoHeaderBytes + paletteBytes;
    const quint32 imageBytes = static_cast<quint32>(rowBytes * height);
    out.append("BM", 2);
    putU32(out, dataOffset + imageBytes);
    putU32(out, 0);
    putU32(out, dataOffset);
    putU32(out, infoHeaderBytes);
    putU32(out, static_cast<quint32>(width));
    putU32(out, static_cast<quint32>(height));  // positive: rows stored bottom-up
    putU16(out, 1);
    putU16(out, static_cast<quint16>(bitsPerPixel));
    putU32(out, 0);  // no compression
    putU32(out, imageBytes);
    putU32(out, pixelsPerMetre);
    putU32(out, pixelsPerMetre);
    putU32(out, paletteBytes ? paletteEntries : 0);
    putU32(out, 0);
}

bool save(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return file.write(bytes) == bytes.size();
}

}  // namespace

bool BmpFile::writeIndexed(const QString& path, const QImage& image) {
    if (image.format() != QImage::Format_Indexed8 || image.colorCount() != paletteEntries)
        return false;
    // Rows are padded to a multiple of 4 bytes: width 5 takes 8, width 8 stays 8.
    const int rowBytes = (image.width() + 3) & ~3;
    QByteArray out;
    putHeaders(out, image.width(), image.height(), 8, paletteEntries * 4, rowBytes);
    for (QRgb c : image.colorTable()) {
        out.append(static_cast<char>(qBlue(c)));
        out.append(static_cast<char>(qGreen(c)));
        out.append(static_cast<char>(qRed(c)));
        // The fourth byte of a palette entry is reserved and stays zero.
        out.append('\0');
    }
    for (int y = image.height() - 1; y >= 0; --y) {
        const uchar* row = image.constScanLine(y);
        out.append(reinterpret_cast<const char*>(row), image.width());
        // Padding is written as zeros, not copied from the scan line, whose bytes past the width
        // may hold anything.
        out.append(QByteArray(rowBytes - image.width(), '\0'));
    }
    return save(path, out);
}

bool BmpFile::writeTrueColour(const QString& path, const QImage& image) {
    // RGB32 lets each row be read as QRgb whatever the input format was.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    // Width 5 needs 15 bytes, padded to 16.
    const int rowBytes = (rgb.width() * 3 + 3) & ~3;
    QByteArray out;
    putHeaders(out, rgb.width(), rgb.height(), 24, 0, rowBytes);
    for (int y = rgb.height() - 1; y >= 0; --y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            out.append(static_cast<char>(qBlue(row[x])));
            out.append(static_cast<char>(qGreen(row[x])));
            out.append(static_cast<char>(qRed(row[x])));
        }
        out.append(QByteArray(rowBytes - rgb.width() * 3, '\0'));
    }
    return save(path, out);
}
