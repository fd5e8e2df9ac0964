#include "ui/QtPictureHolder.h"

#include <sys/stat.h>

#include <string>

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

QImage QtPictureHolder::readPicture(QImageReader& reader, Kind kind, const std::string& fileName) {
    const auto refusal = [&](const std::string& why) {
        return PictureError("Cannot load picture \"" + fileName + "\": " + why);
    };
    const std::string tooLarge =
        "larger than " + std::to_string(maxSidePixels) + " pixels on a side";
    // The header's size, before anything is allocated for it. A bitmap stored top-down
    // claims a negative height, which Qt's reader passes on as it stands.
    const QSize claimed = reader.size();
    const auto beyond = [](int side) { return side > maxSidePixels || side < -maxSidePixels; };
    if (beyond(claimed.width()) || beyond(claimed.height())) throw refusal(tooLarge);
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
