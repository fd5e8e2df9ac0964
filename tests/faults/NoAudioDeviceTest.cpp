// The game with its real sound players and no audio device to be had: it plays on, silent.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "files/FileIo.h"
#include "files/GameFiles.h"
#include "files/GameFolder.h"
#include "files/SaveFile.h"
#include "headless/HeadlessGame.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/SdlMediaPlayer.h"
#include "soak/GameFolderCopy.h"

namespace zibbo::test {
namespace {

constexpr int64_t playMs = 10 * 60 * 1000;
constexpr int64_t activityMs = 30 * 1000;
constexpr int32_t grabOffset = 5;

// Sets the SDL audio driver variable for one scope and puts the earlier state back, so that other
// tests in the process are not affected.
class ScopedDriver {
public:
    explicit ScopedDriver(const char* driver) {
        // The value is copied because setenv may invalidate the pointer getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, driver, 1);
    }
    ~ScopedDriver() {
        // An empty optional means the variable was not set before, which is restored by unsetting
        // it and not by giving it an empty value.
        if (old_)
            ::setenv(name, old_->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ScopedDriver(const ScopedDriver&) = delete;
    ScopedDriver& operator=(const ScopedDriver&) = delete;

private:
    static constexpr const char* name = "SDL_AUDIODRIVER";
    std::optional<std::string> old_;
};

TEST(NoAudioDevice, TheGamePlaysOnSilentAndSaves) {
    // Has to come before the AudioDevice, which would otherwise be opened with the usual driver.
    // Being declared first, it is also destroyed last.
    const ScopedDriver driver("no-such-audio-driver");
    GameFolderCopy copy("no-audio");
    const GameFolder folder(copy.path());
    std::ostringstream diagnostics;
    AudioDevice device;
    ASSERT_FALSE(device.isOpen());
    // The game's own players, given to the headless window as the game gives them to its own.
    SdlMediaPlayer sound(device, folder);
    // The device, both players and the diagnostics stream are declared before the game that is
    // given pointers to them, so they outlive it.
    SdlMediaPlayer music(device, folder);
    HeadlessGame::Options options;
    options.folder = copy.path();
    options.cachePictureSizes = true;
    options.diagnostics = &diagnostics;
    options.recordStarts = true;
    options.sound = &sound;
    options.music = &music;
    HeadlessGame game(options);
    Simulation& sim = game.sim;

    sim.FormCreate();
    game.runFor(1000);
    // Every activity with an effect, in turn.
    for (int32_t target :
         {zone::kompa, zone::run, zone::read, zone::son, zone::tel, zone::eat, zone::swim}) {
        // The pet moves about between activities, so the grab point is worked out afresh from its
        // present position each time.
        game.input(
            [&] { sim.FormMouseMove(sim.state.petX + grabOffset, sim.state.petY + grabOffset); });
        game.input([&] { sim.FormClick(); });
        // Stops the test at once if the pet was not picked up, since the drop that follows would
        // mean nothing.
        ASSERT_EQ(sim.state.carried, 1);
        const Zone& z = sim.zones[target];
        game.input([&] { sim.FormMouseMove(z.x1 + (z.x2 - z.x1) / 2, z.y); });
        game.input([&] { sim.FormClick(); });
        EXPECT_TRUE(sim.schedule.isEnabled(activityTimer(target))) << target;
        game.runFor(activityMs);
    }
    // A long stretch without input gives repeated sound failures time to show up as duplicate
    // lines below.
    game.runFor(playMs);
    game.input([&] { sim.save1Click(); });
    game.runFor(1000);

    EXPECT_FALSE(game.window.isClosed());
    EXPECT_TRUE(game.errors.errors().empty()) << game.errors.errors().front();
    EXPECT_FALSE(music.isOpen());
    // The real players were passed in through the options, so a start recorded here would mean the
    // game had used the headless ones instead.
    EXPECT_TRUE(game.effectPlayer.starts().empty()) << "the headless players stay idle";
    EXPECT_FALSE(std::filesystem::exists(copy.path() / GameFiles::errorLogName));
    // The missing device is told once per sound, never as a flood.
    const std::string said = diagnostics.str();
    EXPECT_NE(said.find("cannot play"), std::string::npos) << said;
    std::istringstream lines(said);
    std::set<std::string> seen;
    for (std::string line; std::getline(lines, line);)
        EXPECT_TRUE(seen.insert(line).second) << line;

    // The file is compared after closing, with the state as it then stands and not as it was at
    // the save click.
    game.window.close();
    EXPECT_EQ(readWholeFile(copy.path() / GameFiles::saveFileName).value_or(""),
              SaveFile::format(sim.state));
}

}  // namespace
}  // namespace zibbo::test
