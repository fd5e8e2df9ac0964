#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace zibbo {

// The game's working folder. The game's data names files with backslashes and in any case
// ("anim\standf1.bmp", "sound//Empty.wav", "mci32.dll"); this maps such a name to the real
// file: either slash, repeated slashes folded, case ignored, an exact match preferred.
class GameFolder {
public:
    explicit GameFolder(std::filesystem::path root);

    const std::filesystem::path& root() const { return root_; }

    // The existing file the name denotes, or none.
    std::optional<std::filesystem::path> findForReading(const std::string& name) const;
    // Where to write the name: an existing file that matches it, else the name as spelled
    // inside the matching folder.
    std::filesystem::path pathForWriting(const std::string& name) const;

private:
    std::filesystem::path root_;
};

}  // namespace zibbo
