#pragma once

#include <filesystem>
#include <string>

namespace zibbo::test {

// A copy of the default game folder under the temporary folder, to break on purpose;
// removed again at the end.
class CopiedGameFolder {
public:
    CopiedGameFolder();
    ~CopiedGameFolder();
    CopiedGameFolder(const CopiedGameFolder&) = delete;
    CopiedGameFolder& operator=(const CopiedGameFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

    std::string read(const std::string& relative) const;
    void write(const std::string& relative, const std::string& bytes) const;
    void remove(const std::string& relative) const;
    // Replaces the first occurrence of `from` in the file; fails the test when it is not there.
    void replace(const std::string& relative, const std::string& from, const std::string& to) const;

private:
    std::filesystem::path path_;
};

}  // namespace zibbo::test
