#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "core/GameState.h"
#include "files/GameFiles.h"
#include "files/SaveFile.h"

namespace zibbo::test {

// A file's whole bytes; empty when it cannot be read.
inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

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

    // The folder's save as a player has it who has opened every house and switches between them.
    void openEveryHouse() const {
        const auto save = path_ / GameFiles::saveFileName;
        GameState s;
        SaveFile::apply(SaveFile::parse(readFile(save)), s);
        s.mapsOpen = s.mapsTotal + 1;
        std::ofstream(save, std::ios::binary | std::ios::trunc) << SaveFile::format(s);
    }

private:
    static int& counter() {
        static int n = 0;
        return n;
    }
    std::filesystem::path path_;
};

}  // namespace zibbo::test
