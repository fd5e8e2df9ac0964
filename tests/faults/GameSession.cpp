/*
 * Drives a headless game through a fixed script of mouse input and simulated time, and gathers the
 * names of the files it asks for. Picture names are sampled by notePictures() after each mouse
 * input and on each schedule tick, while sound names are read from the players' recorded starts on
 * request. The save has to be rewritten by openEveryHouse() before a session plays, or the later
 * houses may not be open to it.
 */
#include "faults/GameSession.h"

#include <algorithm>
#include <cctype>
#include <fstream>

#include "files/GameFiles.h"
#include "files/SaveFile.h"
#include "soak/GameFolderCopy.h"

namespace zibbo::test {

namespace {

constexpr int32_t housesToVisit = 4;
constexpr int64_t switchSettleMs = 1000;
constexpr int64_t activityMs = 60 * 1000;  // long enough for an activity's pictures and sounds
constexpr int64_t carryStepMs = 350;       // more than one animation tick
constexpr int32_t grabOffset = 5;

}  // namespace

void openEveryHouse(const std::filesystem::path& folder) {
    const auto path = folder / GameFiles::saveFileName;
    GameState state;
    SaveFile::apply(SaveFile::parse(readFile(path)), state);
    state.mapsOpen = housesToVisit;
    std::ofstream(path, std::ios::binary | std::ios::trunc) << SaveFile::format(state);
}

std::string folderSpelling(const std::string& gameName) {
    std::string path;
    for (const char c : gameName) {
        const char step =
            c == '\\' ? '/' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // Runs of either slash collapse into one, so "sound//Empty.wav" becomes "sound/empty.wav".
        if (step == '/' && !path.empty() && path.back() == '/') continue;
        path += step;
    }
    return path;
}

GameSession::GameSession(const std::filesystem::path& folder) {
    HeadlessGame::Options options;
    options.folder = folder;
    options.diagnostics = &diagnostics_;
    options.recordStarts = true;
    options.cachePictureSizes = true;  // a missing picture is not cached: it fails at every load
    game_ = std::make_unique<HeadlessGame>(options);
    // The game keeps this pointer and the address of diagnostics_, so a session has to stay where
    // it was constructed.
    game_->sim.schedule.setTickObserver([this](TimerId) { notePictures(); });
}

void GameSession::notePictures() {
    // Only the names held at this moment are seen, so a picture replaced between two samples would
    // be missed.
    for (const auto* holder :
         {&game_->window.house(), &game_->window.pet(), &game_->window.bubble()})
        if (!holder->fileName().empty()) pictures_.insert(holder->fileName());
}

std::set<std::string> GameSession::soundsPlayed() const {
    std::set<std::string> names;
    for (auto* player : {&game_->effectPlayer, &game_->musicPlayer})
        for (const auto& start : player->starts()) names.insert(start.fileName);
    return names;
}

void GameSession::moveTo(int32_t x, int32_t y) {
    game_->input([&] { game_->sim.FormMouseMove(x, y); });
    notePictures();
}

void GameSession::click() {
    game_->input([&] { game_->sim.FormClick(); });
    notePictures();
}

void GameSession::run(int64_t ms) { game_->runFor(ms); }

void GameSession::play() {
    HeadlessGame& g = *game_;
    g.sim.FormCreate();
    run(switchSettleMs);
    for (int32_t target = 0; target < zone::count && !g.window.isClosed(); ++target) {
        const GameState& s = g.sim.state;
        moveTo(s.petX + grabOffset, s.petY + grabOffset);
        click();
        for (int32_t over = 0; over < zone::count; ++over) {
            const Zone& z = g.sim.zones[over];
            // Carrying passes 10 above the zone's line at its middle: x1 = 100 and x2 = 160 give x
            // = 130. The drop below uses the line itself.
            moveTo(z.x1 + (z.x2 - z.x1) / 2, z.y - 10);
            run(carryStepMs);
        }
        const Zone& z = g.sim.zones[target];
        moveTo(z.x1 + (z.x2 - z.x1) / 2, z.y);
        click();
        run(activityMs);
    }
    // House 1 is left out because the zone loop has already played there.
    for (int32_t house = 2; house <= housesToVisit && !g.window.isClosed(); ++house) {
        g.input([&] { g.files.chooseHouse(house); });
        run(switchSettleMs);
    }
    notePictures();
}

}  // namespace zibbo::test
