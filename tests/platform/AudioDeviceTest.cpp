#include "platform/audio/AudioDevice.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sstream>

#include "core/GameState.h"
#include "core/RandomSource.h"
#include "core/SoundControl.h"
#include "files/GameFolder.h"
#include "platform/AudioTestSupport.h"
#include "platform/audio/SdlMediaPlayer.h"
#include "support/ToneFile.h"

namespace zibbo {
namespace {

using audiotest::ScopedEnv;
using audiotest::TempFolder;

struct Unavailable {
    const char* name;
    const char* driver;
    bool emptyAlsaConfig;  // ALSA with no devices at all, as on a machine with no sound card
};

void PrintTo(const Unavailable& u, std::ostream* os) { *os << u.name; }

class UnavailableDeviceTest : public ::testing::TestWithParam<Unavailable> {};

TEST_P(UnavailableDeviceTest, EveryOpenFailsWithTheDevicesReasonAndTheGameGoesOnSilently) {
    TempFolder folder;
    audiotest::writeBytes(folder.path() / "empty-alsa.conf", "");
    ScopedEnv driver("SDL_AUDIODRIVER", GetParam().driver);
    std::optional<ScopedEnv> alsa;
    if (GetParam().emptyAlsaConfig)
        alsa.emplace("ALSA_CONFIG_PATH", (folder.path() / "empty-alsa.conf").string());
    ToneFile tone;
    tone.frames = 4410;
    tone.write(folder.path() / "sound" / "eat.wav");
    tone.write(folder.path() / "music.wav");

    AudioDevice device;
    EXPECT_FALSE(device.isOpen());
    EXPECT_FALSE(device.failure().empty());
    GameFolder game(folder.path());
    SdlMediaPlayer sound(device, game);
    SdlMediaPlayer music(device, game);

    GameState state;
    state.soundOn = 1;
    RandomSource random;
    std::ostringstream diagnostics;
    SoundControl sounds(sound, music, random, state, diagnostics);
    sounds.playEffect("sound\\eat.wav");
    sounds.playMusic("music.wav");
    for (int tick = 0; tick < 5; ++tick) {
        sounds.loopIfFinished(music);
        sounds.loopIfFinished(sound);
        sounds.dropEffect();
    }
    EXPECT_FALSE(sound.isOpen());
    EXPECT_FALSE(music.isOpen());
    EXPECT_EQ(sound.errorText(), device.failure());
    EXPECT_EQ(music.errorText(), device.failure());
    // One line per file name, however often it was asked for.
    const std::string report = diagnostics.str();
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 2) << report;
    EXPECT_NE(report.find(device.failure()), std::string::npos) << report;
}

INSTANTIATE_TEST_SUITE_P(Devices, UnavailableDeviceTest,
                         ::testing::Values(Unavailable{"NoSoundCard", "alsa", true},
                                           Unavailable{"NoSuchDriver", "nosuchdriver", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AudioDeviceTest, DeviceOpenedInTheBackgroundPlaysThePlayersAttachedMeanwhile) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    TempFolder folder;
    ToneFile tone;
    tone.frames = ToneFile::framesFor(tone.rateHz, 200);
    tone.write(folder.path() / "sound" / "eat.wav");
    GameFolder game(folder.path());

    AudioDevice device;
    device.openInBackground();
    SdlMediaPlayer sound(device, game);  // attached while the device may still be opening
    sound.setFileName("sound\\eat.wav");
    ASSERT_TRUE(sound.open()) << sound.errorText();
    EXPECT_TRUE(device.isOpen());
    sound.play();
    ASSERT_TRUE(audiotest::waitUntil([&] { return !sound.isPlaying(); }));
    EXPECT_EQ(sound.positionMs(), 200);
}

extern "C" void gameSignalHandler(int) {}

TEST(AudioDeviceTest, LeavesTheInterruptAndTerminationSignalsToTheGame) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    struct sigaction mine {};
    mine.sa_handler = gameSignalHandler;
    struct sigaction oldInt {};
    struct sigaction oldTerm {};
    sigaction(SIGINT, &mine, &oldInt);
    sigaction(SIGTERM, &mine, &oldTerm);
    {
        AudioDevice device;
        EXPECT_TRUE(device.isOpen()) << device.failure();
        struct sigaction now {};
        sigaction(SIGINT, nullptr, &now);
        EXPECT_EQ(now.sa_handler, &gameSignalHandler);
        sigaction(SIGTERM, nullptr, &now);
        EXPECT_EQ(now.sa_handler, &gameSignalHandler);
    }
    sigaction(SIGINT, &oldInt, nullptr);
    sigaction(SIGTERM, &oldTerm, nullptr);
}

}  // namespace
}  // namespace zibbo
