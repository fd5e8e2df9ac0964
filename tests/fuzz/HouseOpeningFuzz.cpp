// Any bytes as a house from a stranger: a level list, a map, a picture and a music file (the
// parts of the input between lines "%%", in that order) and the house number a save names
// (a fifth part, 1 when there is none), laid out as a game folder and opened headless at load,
// then played a few seconds. Whatever the files hold, every failure is reported in the game's
// way and the game runs on: no crash, no stall, nothing undefined.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "files/SaveFile.h"
#include "headless/HeadlessGame.h"

using namespace zibbo;
namespace fs = std::filesystem;

namespace {

constexpr std::string_view separator = "\n%%\n";
constexpr int64_t playedMs = 3000;

std::vector<std::string_view> partsOf(std::string_view input) {
    std::vector<std::string_view> parts;
    for (;;) {
        const size_t at = input.find(separator);
        parts.push_back(input.substr(0, at));
        if (at == std::string_view::npos) return parts;
        input.remove_prefix(at + separator.size());
    }
}

// One folder for the whole run, in memory where the system has such a place, removed at exit.
const char* madeFolder = nullptr;

const fs::path& folder() {
    static const fs::path made = [] {
        const fs::path base =
            fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        static std::string pattern = (base / "zibbo-house-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        madeFolder = pattern.c_str();
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(madeFolder, ec);
        });
        return fs::path(pattern);
    }();
    return made;
}

void put(const std::string& name, std::string_view bytes) {
    std::ofstream(folder() / name, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

int32_t houseNumber(std::string_view text) {
    const std::string digits(text.substr(0, 16));
    const long long n = std::strtoll(digits.c_str(), nullptr, 10);
    if (n < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    if (n > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(n);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto parts = partsOf(std::string_view(reinterpret_cast<const char*>(data), size));
    const auto part = [&](size_t i) { return i < parts.size() ? parts[i] : std::string_view(); };
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder(), ec)) fs::remove_all(entry.path(), ec);
    put("config.cfg", part(0));
    put("house.map", part(1));
    put("house.bmp", part(2));
    put("music.wav", part(3));
    const int32_t house = parts.size() > 4 ? houseNumber(parts[4]) : 1;
    GameState saved = SaveFile::newPlayer(4);
    saved.mapIndex = house;
    saved.mapsOpen = house;
    put("MCI32.dll", SaveFile::format(saved));

    std::ostringstream diagnostics;
    HeadlessGame::Options options;
    options.folder = folder();
    options.diagnostics = &diagnostics;
    HeadlessGame game(options);
    // The pet's own thinking and drawing need the pet's pictures, which a house does not bring.
    game.sim.schedule.disable(TimerId::generator);
    game.sim.schedule.disable(TimerId::anime);
    game.sim.FormCreate();
    game.runFor(playedMs);
    if (!game.window.isClosed() && game.errors.errors().empty()) {
        fuzzCheck(game.window.width() > 0 && game.window.width() <= PictureHolder::maxSidePixels,
                  "an open house is as wide as its picture allows");
    }
    return 0;
}
