#include "files/GameFiles.h"

#include <algorithm>
#include <ostream>
#include <string_view>
#include <system_error>
#include <vector>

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

std::optional<std::string> GameFiles::readNamed(const std::string& name) const {
    const auto path = folder_.findForReading(name);
    if (!path) return std::nullopt;
    return readWholeFile(*path);
}

bool GameFiles::writeSave() {
    const std::filesystem::path path = folder_.pathForWriting(saveFileName);
    if (unreadSave_ && !keepUnreadSave(path)) return false;
    return replaceFileDurably(path, SaveFile::format(sim_.state));
}

std::optional<std::filesystem::path> GameFiles::unreadCopyFor(
    const std::filesystem::path& save) const {
    const std::string name = save.filename().string();
    for (int n = 1; n <= mostUnreadableCopies; ++n) {
        std::string copyName = name + unreadableCopySuffix;
        if (n > 1) copyName += "." + std::to_string(n);
        const std::filesystem::path copy = save.parent_path() / copyName;
        // The same bytes kept before, by an earlier run, are this file's one copy.
        if (const auto kept = readWholeFile(copy)) {
            if (*kept == unreadSave_->bytes) return copy;
            continue;
        }
        std::error_code ec;
        if (std::filesystem::exists(std::filesystem::symlink_status(copy, ec))) continue;
        return copy;
    }
    return std::nullopt;
}

bool GameFiles::keepUnreadSave(const std::filesystem::path& save) {
    const std::string& bytes = unreadSave_->bytes;
    const std::string said = "zibbo-nuffi: " + save.filename().string() + " held " +
                             std::to_string(unreadSave_->numbersRead) + " of its " +
                             std::to_string(SaveFile::fieldCount) + " numbers";
    const auto copy = unreadCopyFor(save);
    bool kept = false;
    if (copy) {
        const auto there = readWholeFile(*copy);
        kept = (there && *there == bytes) || replaceFileDurably(*copy, bytes);
    }
    if (kept) {
        diagnostics_ << said << "; the file as it was is kept in " << copy->filename().string()
                     << std::endl;
        unreadSave_.reset();
        return true;
    }
    if (!unreadSave_->refusalSaid)
        diagnostics_ << said << " and no copy of it can be kept beside it, so the game does not "
                     << "save over it" << std::endl;
    unreadSave_->refusalSaid = true;
    return false;
}

void GameFiles::failAndClose(const char* message, const std::string& file,
                             FileStop::Problem problem) {
    if (!fileStop_) fileStop_ = FileStop{folder_.pathForWriting(file), problem};
    logError(message);
    window_.close();
}

void GameFiles::loadTimer() {
    Schedule& schedule = sim_.schedule;
    // A pending save writes the file first; this load waits for a later tick.
    if (schedule.isEnabled(TimerId::save)) return;

    // Read under the writers' spelling, so that a folder holding both "mci32.dll" and
    // "MCI32.dll" still reads the file the saves write.
    const auto text = readNamed(saveFileName);
    if (!text) return failAndClose(saveNotOpen, saveFileName, FileStop::Problem::cannotRead);
    GameState& s = sim_.state;
    const std::vector<int32_t> numbers = SaveFile::parse(*text);
    SaveFile::apply(numbers, s);
    saveRead_ = true;
    if (numbers.size() < SaveFile::fields.size() && !text->empty())
        unreadSave_ = UnreadSave{*text, numbers.size()};
    else
        unreadSave_.reset();

    // A save that has not opened its house keeps the house in memory as it is, if there is one.
    const bool ownHouse = s.mapsOpen >= s.mapIndex;
    if (ownHouse || !houseShown_) {
        if (!ownHouse) {
            s.mapsOpen = std::max(s.mapsOpen, firstHouse);
            s.mapIndex = s.mapsOpen;
        }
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
        if (!ownHouse) {
            // The saved position belongs to another house: the pet comes in by the garden.
            const Zone& entry = sim_.zones[zone::sadoogorod];
            s.petX = entry.x1;
            s.petY = entry.y;
        }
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
    if (unreadSave_ && notices_) {
        const std::filesystem::path save = folder_.pathForWriting(saveFileName);
        if (const auto copy = unreadCopyFor(save))
            notices_->saveReadInPart(save, unreadSave_->numbersRead, *copy);
    }
}

void GameFiles::saveTimer() {
    if (!writeSave())
        return failAndClose(saveNotOpen, saveFileName, FileStop::Problem::cannotWrite);
    savedAgain();
    sim_.schedule.disable(TimerId::save);
}

std::filesystem::path GameFiles::savePath() const { return folder_.pathForWriting(saveFileName); }

bool GameFiles::trySave() {
    if (!writeSave()) return false;
    savedAgain();
    return true;
}

void GameFiles::savedAgain() {
    if (!autosaveFailed_) return;
    autosaveFailed_ = false;
    if (notices_) notices_->savingWorksAgain();
}

void GameFiles::FormClose() {
    closeSaveFailed_ = !writeSave();
    if (closeSaveFailed_) logError(saveNotOpen);
    sim_.sounds.closeEffect();
}

bool GameFiles::autosave() {
    const Schedule& schedule = sim_.schedule;
    // Before the first load the state is not the player's yet; a pending load is about to
    // replace it, and a pending save writes it anyway. After the close the close-time save
    // has written it.
    if (!saveRead_ || schedule.isHalted() || schedule.isEnabled(TimerId::load) ||
        schedule.isEnabled(TimerId::save))
        return false;
    if (writeSave()) {
        savedAgain();
        return true;
    }
    if (!autosaveFailed_) {
        diagnostics_ << "zibbo-nuffi: the game cannot save itself to " << saveFileName
                     << " now; it tries again every half minute and when it closes" << std::endl;
        if (notices_) notices_->savingFailed(folder_.pathForWriting(saveFileName));
    }
    autosaveFailed_ = true;
    return false;
}

bool GameFiles::openHouse(int32_t n, bool atLoad) {
    // House numbers start at 1; anything lower opens the first house.
    n = std::max(n, firstHouse);

    // Only read, at load as for the next house: nothing ever writes the list, so a
    // write-protected one (a shared or system-wide game folder) opens like any other.
    const auto text = readNamed(levelListName);
    if (!text) {
        failAndClose(configNotOpen, levelListName, FileStop::Problem::cannotRead);
        return false;
    }
    const LevelList list = LevelList::parse(*text, n);
    // With no house named there is nothing to open: the same as a list that is not there.
    if (list.houses.empty()) {
        failAndClose(configNotOpen, levelListName, FileStop::Problem::cannotRead);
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

    const auto map = readNamed(house.mapFile);
    if (!map) {
        failAndClose(mapNotOpen, house.mapFile, FileStop::Problem::cannotRead);
        return false;
    }
    MapFile::apply(MapFile::parse(*map), sim_.zones);

    window_.setWidth(picture.width());
    houseShown_ = true;
    return true;
}

void GameFiles::logError(const std::string& message) {
    const bool logged = appendToFile(folder_.pathForWriting(errorLogName), message);
    if (!logged) errorLogFailed_ = true;
    // Each message starts its own line in the log; on a terminal it reads as one line.
    std::string_view line = message;
    if (!line.empty() && line.front() == '\n') line.remove_prefix(1);
    diagnostics_ << "zibbo-nuffi:" << line;
    if (!logged) diagnostics_ << " (the error log " << errorLogName << " cannot be written)";
    diagnostics_ << std::endl;
}

}  // namespace zibbo
