#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace zibbo::test {

// A private copy of the default game folder the build generates, removed again at the end.
class GameFolderCopy {
public:
    explicit GameFolderCopy(const std::string& label, const std::filesystem::path& base =
                                                          std::filesystem::temp_directory_path())
        : path_(base / ("zibbo-" + label + "-" + std::to_string(::getpid()) + "-" +
                        std::to_string(counter()++))) {
        std::filesystem::remove_all(path_);
        std::filesystem::copy(ZIBBO_GAME_DIR, path_, std::filesystem::copy_options::recursive);
    }
    ~GameFolderCopy() {
        std::error_code ignored;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    GameFolderCopy(const GameFolderCopy&) = delete;
    GameFolderCopy& operator=(const GameFolderCopy&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    static int& counter() {
        static int n = 0;
        return n;
    }
    std::filesystem::path path_;
};

}  // namespace zibbo::test
