#pragma once

#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QString>

#include "core/GameWindow.h"

namespace zibbo {

class GameFolder;

// A picture holder backed by QImage. Every load asks the file anew; a picture whose path,
// modification time and size are unchanged is taken from a small cache instead of decoding it
// again, so a changed file shows at once and a missing one fails as a fresh load would.
class QtPictureHolder final : public PictureHolder {
public:
    enum class Kind {
        opaque,       // the house
        seeThrough,   // the pet and the bubble: the bottom-left pixel's colour is see-through
    };

    QtPictureHolder(const GameFolder& folder, Kind kind, int32_t left, int32_t top, QImage builtIn = {});

    void load(const std::string& fileName) override;
    int32_t width() const override { return image_.width(); }
    int32_t height() const override { return image_.height(); }

    // The picture ready to draw: ARGB with the see-through colour cleared for a see-through holder.
    const QImage& image() const { return image_; }
    // A house in another format than a Windows bitmap is not drawn.
    bool isBitmap() const { return isBitmap_; }

private:
    struct CachedPicture {
        QDateTime modified;
        qint64 bytes = 0;
        QImage image;
        bool isBitmap = false;
    };

    QImage prepare(QImage image) const;

    const GameFolder& folder_;
    Kind kind_;
    QImage image_;
    bool isBitmap_ = true;
    QHash<QString, CachedPicture> cache_;
};

}  // namespace zibbo
