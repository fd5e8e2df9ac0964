#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace zibbo {

class GameFolder;

struct PictureSize {
    int32_t width = 0;
    int32_t height = 0;
};

// Where a headless picture holder learns a picture's size.
class PictureSizes {
public:
    virtual ~PictureSizes() = default;
    // Throws PictureError when the picture cannot be loaded.
    virtual PictureSize sizeOf(const std::string& fileName) = 0;
};

// Reads the size from the Windows bitmap file on every request, as a real load would.
class BitmapFileSizes final : public PictureSizes {
public:
    explicit BitmapFileSizes(const GameFolder& folder) : folder_(folder) {}
    PictureSize sizeOf(const std::string& fileName) override;

private:
    const GameFolder& folder_;
};

// Gives every picture the same size, for runs that read no picture files; a picture given its
// own size has that, and one marked missing fails to load as a file that is not there.
class FixedPictureSizes final : public PictureSizes {
public:
    explicit FixedPictureSizes(PictureSize size) : size_(size) {}
    PictureSize sizeOf(const std::string& fileName) override;

    void setSize(const std::string& fileName, PictureSize size) { sizes_[fileName] = size; }
    void setMissing(const std::string& fileName) { missing_.insert(fileName); }

private:
    PictureSize size_;
    std::unordered_map<std::string, PictureSize> sizes_;
    std::unordered_set<std::string> missing_;
};

// Remembers each picture's size after its first successful read: for long headless runs
// where the pictures do not change.
class CachedPictureSizes final : public PictureSizes {
public:
    explicit CachedPictureSizes(PictureSizes& source) : source_(source) {}
    PictureSize sizeOf(const std::string& fileName) override;

private:
    PictureSizes& source_;
    std::unordered_map<std::string, PictureSize> sizes_;
    // The last few pictures asked for, looked at before the map: an animation cycle asks for
    // the same handful of pictures again and again.
    std::array<std::pair<std::string, PictureSize>, 8> recent_;
    size_t recentCount_ = 0;
    size_t nextRecent_ = 0;
};

}  // namespace zibbo
