// The game with its real sound players and no audio device to be had: it plays on, silent.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "core/Clock.h"
#include "core/Simulation.h"
#include "files/FileIo.h"
#include "files/GameFiles.h"
#include "files/GameFolder.h"
#include "files/SaveFile.h"
#include "headless/HeadlessWindow.h"
#include "headless/PictureSizes.h"
#include "headless/RecordingErrorReporter.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/SdlMediaPlayer.h"
#include "soak/GameFolderCopy.h"

namespace zibbo::test {
namespace {

constexpr int64_t playMs = 10 * 60 * 1000;
constexpr int64_t activityMs = 30 * 1000;
constexpr int32_t grabOffset = 5;

// The headless window with the game's own SDL players in place of the silent ones.
class SdlSoundWindow final : public GameWindow {
public:
    SdlSoundWindow(HeadlessWindow& window, AudioDevice& device, const GameFolder& folder)
        : window_(window), sound_(device, folder), music_(device, folder) {}
    PictureHolder& Image1() override { return window_.Image1(); }
    PictureHolder& zibbo() override { return window_.zibbo(); }
    PictureHolder& mind() override { return window_.mind(); }
    Control& good() override { return window_.good(); }
    Control& bad() override { return window_.bad(); }
    Control& alarm() override { return window_.alarm(); }
    void setTimesText(const std::string& text) override { window_.setTimesText(text); }
    void setCaption(const std::string& caption) override { window_.setCaption(caption); }
    void setWidth(int32_t width) override { window_.setWidth(width); }
    void close() override { window_.close(); }
    void showGameOver() override { window_.showGameOver(); }
    void setPointerHidden(bool hidden) override { window_.setPointerHidden(hidden); }
    void drawScene(int32_t petX, int32_t petY) override { window_.drawScene(petX, petY); }
    MediaPlayer& sound() override { return sound_; }
    MediaPlayer& music() override { return music_; }

private:
    HeadlessWindow& window_;
    SdlMediaPlayer sound_;
    SdlMediaPlayer music_;
};

class ScopedDriver {
public:
    explicit ScopedDriver(const char* driver) {
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, driver, 1);
    }
    ~ScopedDriver() {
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
    const ScopedDriver driver("no-such-audio-driver");
    GameFolderCopy copy("no-audio");
    VirtualClock clock(1'700'000'000);
    GameFolder folder(copy.path());
    BitmapFileSizes fileSizes(folder);
    CachedPictureSizes sizes(fileSizes);
    RecordingErrorReporter errors;
    std::ostringstream diagnostics;
    AudioDevice device;
    ASSERT_FALSE(device.isOpen());
    HeadlessWindow headless(sizes, folder, clock);
    SdlSoundWindow window(headless, device, folder);
    Simulation sim(window, clock, errors, diagnostics);
    GameFiles files(sim, folder, diagnostics);
    headless.setOnClose([&] {
        sim.schedule.halt();
        files.FormClose();
    });

    auto runFor = [&](int64_t ms) {
        const int64_t until = clock.nowMs() + ms;
        while (!headless.isClosed()) {
            const auto due = sim.schedule.nextDueMs();
            if (!due || *due > until) break;
            clock.setNowMs(*due);
            sim.schedule.runDue();
        }
        if (!headless.isClosed()) clock.setNowMs(until);
    };
    auto input = [&](auto handler) { sim.schedule.runGuarded(handler); };

    sim.FormCreate();
    runFor(1000);
    // Every activity with an effect, in turn.
    for (int32_t target :
         {zone::kompa, zone::run, zone::read, zone::son, zone::tel, zone::eat, zone::swim}) {
        input([&] { sim.FormMouseMove(sim.state.petX + grabOffset, sim.state.petY + grabOffset); });
        input([&] { sim.FormClick(); });
        ASSERT_EQ(sim.state.carried, 1);
        const Zone& z = sim.zones[target];
        input([&] { sim.FormMouseMove(z.x1 + (z.x2 - z.x1) / 2, z.y); });
        input([&] { sim.FormClick(); });
        EXPECT_TRUE(sim.schedule.isEnabled(activityTimer(target))) << target;
        runFor(activityMs);
    }
    runFor(playMs);
    input([&] { sim.save1Click(); });
    runFor(1000);

    EXPECT_FALSE(headless.isClosed());
    EXPECT_TRUE(errors.errors().empty()) << errors.errors().front();
    EXPECT_FALSE(window.music().isOpen());
    EXPECT_FALSE(std::filesystem::exists(copy.path() / GameFiles::errorLogName));
    // The missing device is told once per sound, never as a flood.
    const std::string said = diagnostics.str();
    EXPECT_NE(said.find("cannot play"), std::string::npos) << said;
    std::istringstream lines(said);
    std::set<std::string> seen;
    for (std::string line; std::getline(lines, line);)
        EXPECT_TRUE(seen.insert(line).second) << line;

    headless.close();
    EXPECT_EQ(readWholeFile(copy.path() / GameFiles::saveFileName).value_or(""),
              SaveFile::format(sim.state));
}

}  // namespace
}  // namespace zibbo::test
