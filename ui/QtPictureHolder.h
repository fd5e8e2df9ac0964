#pragma once

#include <QImage>
#include <QImageReader>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>

#include "core/GameWindow.h"

namespace zibbo {

class GameFolder;

// A picture holder backed by QImage. Every load asks the file anew: a picture whose file has
// the same modification time and size as when it was decoded is taken from a small cache,
// which costs one stat of the file; a changed file is decoded again and shows at once, and a
// missing one fails as a fresh load would.
class QtPictureHolder final : public PictureHolder {
public:
    enum class Kind {
        opaque,      // the house
        seeThrough,  // the pet and the bubble: the bottom-left pixel's colour is see-through
    };

    QtPictureHolder(const GameFolder& folder, Kind kind, int32_t left, int32_t top,
                    QImage builtIn = {});

    // Decodes the picture the reader holds and makes it ready to draw as a holder of the kind
    // shows it. Throws PictureError naming the file when it cannot be loaded.
    static QImage readPicture(QImageReader& reader, Kind kind, const std::string& fileName);
    // ARGB with the see-through colour (the bottom-left pixel's) cleared for a see-through
    // holder, plain RGB for an opaque one.
    static QImage prepare(QImage image, Kind kind);

    void load(const std::string& fileName) override;
    int32_t width() const override { return image_.width(); }
    int32_t height() const override { return image_.height(); }

    // The picture ready to draw: ARGB with the see-through colour cleared for a see-through holder.
    const QImage& image() const { return image_; }
    // A house in another format than a Windows bitmap is not drawn.
    bool isBitmap() const { return isBitmap_; }

private:
    struct FileStamp {
        int64_t modifiedNs = 0;
        int64_t bytes = 0;
        bool operator==(const FileStamp&) const = default;
    };
    struct CachedPicture {
        std::filesystem::path path;
        FileStamp stamp;
        QImage image;
        bool isBitmap = false;
    };

    static std::optional<FileStamp> stampOf(const std::filesystem::path& path);
    void show(const CachedPicture& picture);

    const GameFolder& folder_;
    Kind kind_;
    QImage image_;
    bool isBitmap_ = true;
    std::unordered_map<std::string, CachedPicture> cache_;  // by the name the game asked for
};

}  // namespace zibbo
