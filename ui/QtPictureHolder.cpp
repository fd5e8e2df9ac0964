#include "ui/QtPictureHolder.h"

#include <QFileInfo>
#include <QImageReader>

#include "core/ErrorReporter.h"
#include "files/GameFolder.h"

namespace zibbo {

namespace {
constexpr int maxCachedPictures = 64;  // every pet, bubble and house picture of a game fits
}

QtPictureHolder::QtPictureHolder(const GameFolder& folder, Kind kind, int32_t left, int32_t top,
                                 QImage builtIn)
    : PictureHolder(left, top), folder_(folder), kind_(kind), image_(prepare(std::move(builtIn))) {}

QImage QtPictureHolder::prepare(QImage image) const {
    if (image.isNull()) return image;
    if (kind_ == Kind::opaque) return image.convertToFormat(QImage::Format_RGB32);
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

void QtPictureHolder::load(const std::string& fileName) {
    const auto path = folder_.findForReading(fileName);
    if (!path) throw PictureError("Cannot open picture \"" + fileName + "\": no such file");
    const QString key = QString::fromStdString(path->string());
    const QFileInfo info(key);

    if (auto it = cache_.constFind(key);
        it != cache_.constEnd() && it->modified == info.lastModified() && it->bytes == info.size()) {
        image_ = it->image;
        isBitmap_ = it->isBitmap;
        return;
    }

    QImageReader reader(key);
    const bool isBitmap = reader.canRead() && reader.format() == "bmp";
    QImage decoded = reader.read();
    if (decoded.isNull()) {
        throw PictureError("Cannot load picture \"" + fileName + "\": " + reader.errorString().toStdString());
    }
    CachedPicture picture{info.lastModified(), info.size(), prepare(std::move(decoded)), isBitmap};
    if (cache_.size() >= maxCachedPictures) cache_.clear();
    cache_.insert(key, picture);
    image_ = picture.image;
    isBitmap_ = picture.isBitmap;
}

}  // namespace zibbo
