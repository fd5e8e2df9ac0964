#include "ui/QtPictureHolder.h"

#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include <QIODevice>
#include <QtEndian>

#include "core/ErrorReporter.h"
#include "files/GameFolder.h"

namespace zibbo {

namespace {
constexpr int maxCachedPictures = 64;  // every pet, bubble and house picture of a game fits
}

QtPictureHolder::QtPictureHolder(const GameFolder& folder, Kind kind, int32_t left, int32_t top,
                                 QImage builtIn)
    : PictureHolder(left, top),
      folder_(folder),
      kind_(kind),
      image_(prepare(std::move(builtIn), kind)) {}

namespace {

// An uncompressed bitmap whose file is too short for the rows it claims. Qt's reader takes such a
// file for a whole picture, so a few bytes could ask for hundreds of megabytes and seconds of
// work. Looked at before the reader has read anything; compressed bitmaps are left to it.
bool isCutShortBitmap(QImageReader& reader) {
    QIODevice* device = reader.device();
    if (!device || device->isSequential()) return false;
    constexpr int headerBytes = 34;  // the file header and the info header up to compression
    const QByteArray header = device->peek(headerBytes);
    if (header.size() < headerBytes || !header.startsWith("BM")) return false;
    const auto at32 = [&](int offset) {
        return qFromLittleEndian<quint32>(header.constData() + offset);
    };
    const auto at16 = [&](int offset) {
        return qFromLittleEndian<quint16>(header.constData() + offset);
    };
    constexpr quint32 plain = 0;
    constexpr quint32 bitFields = 3;
    const quint32 compression = at32(30);
    if (at32(14) < 40 || (compression != plain && compression != bitFields)) return false;
    const qint64 width = static_cast<qint32>(at32(18));
    const qint64 height = std::abs(static_cast<qint64>(static_cast<qint32>(at32(22))));
    const qint64 bits = at16(28);
    // Sizes beyond the limit are refused for their size; odd depths by the reader itself.
    if (width <= 0 || width > PictureHolder::maxSidePixels ||
        height > PictureHolder::maxSidePixels || bits <= 0 || bits > 64)
        return false;
    const qint64 rowBytes = (width * bits + 31) / 32 * 4;
    return device->size() - device->pos() - static_cast<qint64>(at32(10)) < rowBytes * height;
}

}  // namespace

QImage QtPictureHolder::readPicture(QImageReader& reader, Kind kind, const std::string& fileName) {
    const auto refusal = [&](const std::string& why) {
        return PictureError("Cannot load picture \"" + fileName + "\": " + why);
    };
    const std::string tooLarge =
        "larger than " + std::to_string(maxSidePixels) + " pixels on a side";
    const bool cutShort = isCutShortBitmap(reader);  // before the reader reads the header
    // The header's size, before anything is allocated for it. A bitmap stored top-down
    // claims a negative height, which Qt's reader passes on as it stands.
    const QSize claimed = reader.size();
    const auto beyond = [](int side) { return side > maxSidePixels || side < -maxSidePixels; };
    if (beyond(claimed.width()) || beyond(claimed.height())) throw refusal(tooLarge);
    if (cutShort) throw refusal("the file is cut short");
    QImage decoded = reader.read();
    if (decoded.isNull()) throw refusal(reader.errorString().toStdString());
    if (decoded.width() > maxSidePixels || decoded.height() > maxSidePixels)
        throw refusal(tooLarge);
    return prepare(std::move(decoded), kind);
}

QImage QtPictureHolder::prepare(QImage image, Kind kind) {
    if (image.isNull()) return image;
    if (kind == Kind::opaque) return image.convertToFormat(QImage::Format_RGB32);
    const QRgb seeThrough = image.pixel(0, image.height() - 1);
    QImage prepared = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < prepared.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(prepared.scanLine(y));
        for (int x = 0; x < prepared.width(); ++x) {
            if ((line[x] & RGB_MASK) == (seeThrough & RGB_MASK)) line[x] = 0;
        }
    }
    return prepared.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

std::optional<QtPictureHolder::FileStamp> QtPictureHolder::stampOf(
    const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    return FileStamp{
        static_cast<int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec,
        static_cast<int64_t>(info.st_size)};
}

void QtPictureHolder::show(const CachedPicture& picture) {
    image_ = picture.image;
    isBitmap_ = picture.isBitmap;
}

void QtPictureHolder::load(const std::string& fileName) {
    // The thought bubble asks for its picture up to a thousand times a second: a picture seen
    // before costs one stat.
    if (auto it = cache_.find(fileName); it != cache_.end()) {
        if (stampOf(it->second.path) == it->second.stamp) {
            show(it->second);
            return;
        }
    }

    const auto path = folder_.findForReading(fileName);
    const auto stamp = path ? stampOf(*path) : std::nullopt;
    if (!path || !stamp)
        throw PictureError("Cannot open picture \"" + fileName + "\": no such file");

    QImageReader reader(QString::fromStdString(path->string()));
    const bool isBitmap = reader.canRead() && reader.format() == "bmp";
    QImage prepared = readPicture(reader, kind_, fileName);
    if (cache_.size() >= maxCachedPictures) cache_.clear();
    const CachedPicture& picture =
        cache_
            .insert_or_assign(fileName, CachedPicture{*path, *stamp, std::move(prepared), isBitmap})
            .first->second;
    show(picture);
}

}  // namespace zibbo
