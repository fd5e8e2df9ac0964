/*
 * Gives a test its own copy of the game folder, made by the constructor and deleted by the
 * destructor, with helpers that edit files by their path inside it. The ASSERT checks in the
 * helpers mark the test as failed and leave the helper, but the calling test runs on.
 */
#include "CopiedGameFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>

namespace zibbo::test {

CopiedGameFolder::CopiedGameFolder() {
    std::random_device seed;
    // The random suffix keeps tests that run at the same time in separate folders.
    path_ = std::filesystem::temp_directory_path() / ("zibbo-check-" + std::to_string(seed()));
    std::filesystem::copy(ZIBBO_GAME_DIR, path_, std::filesystem::copy_options::recursive);
}

CopiedGameFolder::~CopiedGameFolder() {
    // With an error_code, a failed removal is reported there instead of thrown, which a destructor
    // must not do.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string CopiedGameFolder::read(const std::string& relative) const {
    // A file that cannot be opened reads as an empty string, without failing the test here.
    std::ifstream in(path_ / relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void CopiedGameFolder::write(const std::string& relative, const std::string& bytes) const {
    std::ofstream out(path_ / relative, std::ios::binary | std::ios::trunc);
    out << bytes;
    ASSERT_TRUE(out.good()) << relative;
}

void CopiedGameFolder::remove(const std::string& relative) const {
    ASSERT_TRUE(std::filesystem::remove(path_ / relative)) << relative;
}

void CopiedGameFolder::replace(const std::string& relative, const std::string& from,
                               const std::string& to) const {
    std::string text = read(relative);
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << "\"" << from << "\" is not in " << relative;
    text.replace(at, from.size(), to);
    write(relative, text);
}

}  // namespace zibbo::test
