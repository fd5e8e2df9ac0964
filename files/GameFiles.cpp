#include "files/GameFiles.h"

#include <algorithm>
#include <ostream>
#include <string_view>

#include "core/GameWindow.h"
#include "core/HouseClock.h"
#include "core/Simulation.h"
#include "files/FileIo.h"
#include "files/GameFolder.h"
#include "files/LevelList.h"
#include "files/MapFile.h"
#include "files/SaveFile.h"

namespace zibbo {

GameFiles::GameFiles(Simulation& sim, const GameFolder& folder, std::ostream& diagnostics)
    : sim_(sim), window_(sim.window()), folder_(folder), diagnostics_(diagnostics) {
    sim_.setFiles(this);
}

GameFiles::~GameFiles() { sim_.setFiles(nullptr); }

void GameFiles::chooseHouse(int32_t house) {
    mapChanged_ = 1;
    sim_.state.mapIndex = house;
    sim_.schedule.enable(TimerId::save);
    sim_.schedule.enable(TimerId::load);
}

std::optional<std::string> GameFiles::readNamed(const std::string& name, bool forUpdate) const {
    const auto path = folder_.findForReading(name);
    if (!path) return std::nullopt;
    return readWholeFile(*path, forUpdate);
}

bool GameFiles::writeSave() {
    return replaceFileDurably(folder_.pathForWriting(saveFileName), SaveFile::format(sim_.state));
}

void GameFiles::failAndClose(const char* message) {
    logError(message);
    window_.close();
}

void GameFiles::loadTimer() {
    Schedule& schedule = sim_.schedule;
    // A pending save writes the file first; this load waits for a later tick.
    if (schedule.isEnabled(TimerId::save)) return;

    // Read under the writers' spelling, so that a folder holding both "mci32.dll" and
    // "MCI32.dll" still reads the file the saves write.
    const auto text = readNamed(saveFileName, false);
    if (!text) return failAndClose(saveNotOpen);
    GameState& s = sim_.state;
    SaveFile::apply(SaveFile::parse(*text), s);

    // A save that has not opened its house keeps the house in memory as it is.
    if (s.mapsOpen >= s.mapIndex) {
        bool opened = false;
        try {
            opened = openHouse(s.mapIndex, true);
        } catch (...) {
            // A picture that cannot be loaded fails the same way on every try: report it once
            // instead of once per millisecond.
            schedule.disable(TimerId::load);
            throw;
        }
        if (!opened) return;
    }

    if (s.lastActivity == noActivityYet) s.lastActivity = 0;
    if (mapChanged_ == 1) {
        if (zone::isZone(s.lastActivity)) {
            const Zone& z = sim_.zones[s.lastActivity];
            s.petX = z.x1;
            s.petY = z.y;
        }
        mapChanged_ = 0;
    }
    window_.setTimesText(HouseClock::timesText(s.houseCountdown));
    schedule.disable(TimerId::load);
}

void GameFiles::saveTimer() {
    if (!writeSave()) return failAndClose(saveNotOpen);
    sim_.schedule.disable(TimerId::save);
}

void GameFiles::FormClose() {
    if (!writeSave()) logError(saveNotOpen);
    sim_.sounds.closeEffect();
}

bool GameFiles::openHouse(int32_t n, bool atLoad) {
    // House numbers start at 1; anything lower opens the first house.
    n = std::max(n, 1);

    // At load the list is opened for update too, so a write-protected list is refused there.
    const auto text = readNamed(levelListName, atLoad);
    if (!text) {
        failAndClose(configNotOpen);
        return false;
    }
    const LevelList list = LevelList::parse(*text, n);
    // With no house named there is nothing to open: the same as a list that is not there.
    if (list.houses.empty()) {
        failAndClose(configNotOpen);
        return false;
    }

    GameState& s = sim_.state;
    if (list.soundFlag) s.soundOn = *list.soundFlag;

    // Every house's picture up to n is loaded in turn. Past the end of the list each missing
    // house would load the last picture again; one load stands for them all, so a save
    // naming house 2000000000 does not stall the game.
    PictureHolder& picture = window_.Image1();
    for (const HouseFiles& house : list.houses) picture.load(house.picture);
    if (static_cast<size_t>(n) > list.houses.size()) picture.load(list.houses.back().picture);
    const HouseFiles& house = list.house(n);

    if (atLoad && s.soundOn == 0) {
        window_.sound().setEnabled(false);
        window_.music().setEnabled(false);
    } else if (s.soundOn == 1) {
        if (atLoad) {
            sim_.sounds.setEffectFile(loadEffectName);
            sim_.sounds.openReporting(window_.sound());
        }
        sim_.sounds.playMusic(house.music);
    }

    const auto map = readNamed(house.mapFile, false);
    if (!map) {
        failAndClose(mapNotOpen);
        return false;
    }
    MapFile::apply(MapFile::parse(*map), sim_.zones);

    window_.setWidth(picture.width());
    return true;
}

void GameFiles::logError(const std::string& message) {
    const bool logged = appendToFile(folder_.pathForWriting(errorLogName), message);
    // Each message starts its own line in the log; on a terminal it reads as one line.
    std::string_view line = message;
    if (!line.empty() && line.front() == '\n') line.remove_prefix(1);
    diagnostics_ << "zibbo-nuffi:" << line;
    if (!logged) diagnostics_ << " (the error log " << errorLogName << " cannot be written)";
    diagnostics_ << std::endl;
}

}  // namespace zibbo
