/*
 * Answers how large a picture is in three ways: from a bitmap's header, from values set
 * beforehand, or from memory in front of another source. Failures leave as PictureError, and the
 * cache stores nothing for them, so a failed name is asked of the source again next time.
 */
#include "headless/PictureSizes.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>

#include "core/ErrorReporter.h"
#include "core/GameWindow.h"
#include "files/GameFolder.h"

namespace zibbo {

namespace {

int32_t littleEndian32(const unsigned char* p) {
    // Widening to uint32_t before shifting keeps a top byte of 128 or more from overflowing a
    // signed int; bytes 2C 01 00 00 give 300.
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                static_cast<uint32_t>(p[2]) << 16 |
                                static_cast<uint32_t>(p[3]) << 24);
}

constexpr size_t bitmapHeaderBytes = 26;  // file header and the info header up to the height
constexpr size_t widthOffset = 18;
constexpr size_t heightOffset = 22;

std::string noSuchPicture(const std::string& fileName) {
    return "Cannot open picture \"" + fileName + "\": no such file";
}

}  // namespace

PictureSize FixedPictureSizes::sizeOf(const std::string& fileName) {
    // The missing mark is tested first, so it wins over a size given to the same name.
    if (missing_.count(fileName)) throw PictureError(noSuchPicture(fileName));
    const auto given = sizes_.find(fileName);
    return given == sizes_.end() ? size_ : given->second;
}

PictureSize BitmapFileSizes::sizeOf(const std::string& fileName) {
    const auto path = folder_.findForReading(fileName);
    if (!path) throw PictureError(noSuchPicture(fileName));
    std::ifstream in(*path, std::ios::binary);
    std::array<unsigned char, bitmapHeaderBytes> header{};
    in.read(reinterpret_cast<char*>(header.data()), header.size());
    // A file shorter than 26 bytes fails the read and is rejected here too.
    if (!in || header[0] != 'B' || header[1] != 'M') {
        throw PictureError("Cannot load picture \"" + fileName + "\": not a Windows bitmap");
    }
    const int32_t width = littleEndian32(&header[widthOffset]);
    const int32_t height = littleEndian32(&header[heightOffset]);  // negative: stored top-down
    // INT32_MIN has no positive counterpart, so it must be refused before std::abs sees it.
    if (width <= 0 || height == 0 || height == INT32_MIN) {
        throw PictureError("Cannot load picture \"" + fileName + "\": bad bitmap size");
    }
    if (width > PictureHolder::maxSidePixels || std::abs(height) > PictureHolder::maxSidePixels) {
        throw PictureError("Cannot load picture \"" + fileName + "\": larger than " +
                           std::to_string(PictureHolder::maxSidePixels) + " pixels on a side");
    }
    return {width, std::abs(height)};
}

PictureSize CachedPictureSizes::sizeOf(const std::string& fileName) {
    for (size_t i = 0; i < recentCount_; ++i) {
        if (recent_[i].first == fileName) return recent_[i].second;
    }
    PictureSize size;
    if (auto it = sizes_.find(fileName); it != sizes_.end()) {
        size = it->second;
    } else {
        size = source_.sizeOf(fileName);
        sizes_.emplace(fileName, size);
    }
    recent_[nextRecent_] = {fileName, size};
    nextRecent_ = (nextRecent_ + 1) % recent_.size();
    // The eighth stored entry wraps the index to 0 and sets the count to 8; std::max keeps it
    // there while later entries overwrite the oldest slots.
    recentCount_ = std::max(recentCount_, nextRecent_ == 0 ? recent_.size() : nextRecent_);
    return size;
}

}  // namespace zibbo
