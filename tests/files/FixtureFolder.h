#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zibbo::test {

// A fresh game folder under the system's temporary folder, removed again at the end.
class FixtureFolder {
public:
    FixtureFolder();
    ~FixtureFolder();
    FixtureFolder(const FixtureFolder&) = delete;
    FixtureFolder& operator=(const FixtureFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& relative) const { return path_ / relative; }

    // Names are relative with '/' and as spelled; missing folders are made.
    void write(const std::string& relative, std::string_view bytes) const;
    void writeBitmap(const std::string& relative, int32_t width, int32_t height) const;
    void writeWave(const std::string& relative, int32_t lengthMs) const;
    void makeFolder(const std::string& relative) const;
    void remove(const std::string& relative) const;
    std::string read(const std::string& relative) const;
    bool exists(const std::string& relative) const;

private:
    std::filesystem::path path_;
};

// Runs the step as someone who may write the folder's files but may not add a file to it, as in
// a folder owned by another user: as root, in a child process turned into the user nobody;
// otherwise with the folder closed to its owner for the while. Files the step must write need
// their own write permission for others. The step's result; none where this cannot be arranged.
std::optional<bool> inFolderClosedToNewFiles(const std::filesystem::path& folder,
                                             const std::function<bool()>& step);

// Makes the file refuse to be opened for writing, even by root. False where the file system
// cannot do that; the folder's removal lifts it again.
bool writeProtect(const std::filesystem::path& file);

}  // namespace zibbo::test
