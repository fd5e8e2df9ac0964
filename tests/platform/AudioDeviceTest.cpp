/*
 * Runs the audio device against drivers that cannot open and against SDL's dummy driver, and
 * checks what the players and the sound control on top of it do. The driver is chosen through
 * environment variables, which have to be set before the device is created. Players are attached
 * to a device and read their files through the game folder. Playback and sleeping happen on other
 * threads, so the tests poll for a state with a time-limited wait instead of expecting it at once.
 */
#include "platform/audio/AudioDevice.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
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

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type. Without it a failure would print the raw bytes of the struct.
void PrintTo(const Unavailable& u, std::ostream* os) { *os << u.name; }

class UnavailableDeviceTest : public ::testing::TestWithParam<Unavailable> {};

TEST_P(UnavailableDeviceTest, EveryOpenFailsWithTheDevicesReasonAndTheGameGoesOnSilently) {
    TempFolder folder;
    audiotest::writeBytes(folder.path() / "empty-alsa.conf", "");
    ScopedEnv driver("SDL_AUDIODRIVER", GetParam().driver);
    // Optional, so that the setting outlives the if below: an object declared inside it would be
    // gone before the device is opened.
    std::optional<ScopedEnv> alsa;
    if (GetParam().emptyAlsaConfig)
        alsa.emplace("ALSA_CONFIG_PATH", (folder.path() / "empty-alsa.conf").string());
    // The files are real and playable, so a failure to open can only come from the device.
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
    // With the flag at 0 silence would prove little, as effects and music might not be tried at
    // all.
    state.soundOn = 1;
    RandomSource random;
    std::ostringstream diagnostics;
    SoundControl sounds(sound, music, random, state, diagnostics);
    sounds.playEffect("sound\\eat.wav");
    sounds.playMusic("music.wav");
    // Several rounds, so that a message repeated on each retry would show up in the line count
    // below.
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

// The two cases fail at different points: the first driver is a real one that finds no device, the
// second is a name SDL does not know.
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
    // Nothing waits for the background opening before this call, so open() itself has to cope with
    // a device that is not ready yet.
    ASSERT_TRUE(sound.open()) << sound.errorText();
    EXPECT_TRUE(device.isOpen());
    sound.play();
    ASSERT_TRUE(audiotest::waitUntil([&] { return !sound.isPlaying(); }));
    // The position stays at the end of the 200 ms tone and does not go back to 0.
    EXPECT_EQ(sound.positionMs(), 200);
}

// The threads SDL plays a device on, by the names it gives them: while one runs, SDL streams.
int sdlAudioThreads() {
    int count = 0;
    std::error_code ignored;
    // With the error code, a missing /proc gives an empty listing and a count of 0 instead of an
    // exception. A thread that ends before its name is read leaves the name empty and is not
    // counted.
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", ignored)) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        if (name.rfind("SDLAudio", 0) == 0) ++count;
    }
    return count;
}

// The device on SDL's dummy driver, sleeping after a short silence so the tests need not wait.
class SleepingDeviceTest : public ::testing::Test {
protected:
    static constexpr std::chrono::milliseconds sleepAfter{300};

    void SetUp() override {
        writeTone("sound\\sleep.wav", 200);
        writeTone("sound\\tv.wav", 300);
        writeTone("music.wav", 1500);
        // A fatal failure in SetUp keeps the test body from running, so no test waits on a device
        // that did not open.
        ASSERT_TRUE(device.isOpen()) << device.failure();
    }
    void writeTone(const std::string& name, int64_t ms) {
        ToneFile tone;
        tone.frames = ToneFile::framesFor(tone.rateHz, ms);
        tone.write(game.pathForWriting(name));
    }
    // Asks both the device and the system, so a device that calls itself asleep while SDL still
    // streams does not pass.
    bool asleep() const { return !device.isAwake() && sdlAudioThreads() == 0; }
    // Comparing position with length tells a sound played to its end from one that was stopped
    // early.
    static bool finished(const SdlMediaPlayer& player) {
        return player.isOpen() && player.positionMs() == player.lengthMs();
    }

    // The order of these members matters: they are built from top to bottom and destroyed in
    // reverse. The driver is set before the device exists, the folder before the game folder that
    // uses it, and the players go before the device they are attached to.
    ScopedEnv driver{"SDL_AUDIODRIVER", "dummy"};
    TempFolder folder;
    GameFolder game{folder.path()};
    AudioDevice device{sleepAfter};
    SdlMediaPlayer sound{device, game};
    SdlMediaPlayer music{device, game};
};

TEST_F(SleepingDeviceTest, WithTheSoundFlagAt0TheDeviceWakesOnlyForTheArrivalEffects) {
    GameState state;
    state.soundOn = 0;
    RandomSource random;
    std::ostringstream diagnostics;
    SoundControl sounds(sound, music, random, state, diagnostics);

    // Nothing to play since the device opened: it sleeps, and SDL streams nothing.
    ASSERT_TRUE(audiotest::waitUntil([&] { return asleep(); }));
    // The drop and the end of an activity make no sound with the flag at 0.
    sounds.setEffectFile("sound\\sleep.wav");
    sounds.dropEffect();
    sounds.endEffect();
    EXPECT_FALSE(sound.isOpen());
    EXPECT_TRUE(asleep());

    // Each arrival effect wakes the device, plays to its end, and the device sleeps again.
    for (const char* effect : {"sound\\sleep.wav", "sound\\tv.wav"}) {
        SCOPED_TRACE(effect);
        // The two effects take different paths through the sound control. The std::string makes
        // this a comparison of text, not of pointers.
        if (std::string(effect) == "sound\\tv.wav") {
            sounds.playEffectRandom(effect);
        } else {
            sounds.playEffect(effect);
        }
        ASSERT_TRUE(sound.isOpen()) << diagnostics.str();
        // Waiting for the end of the sound first shows that the device did not fall asleep in the
        // middle of it.
        ASSERT_TRUE(audiotest::waitUntil([&] { return finished(sound); }));
        ASSERT_TRUE(audiotest::waitUntil([&] { return asleep(); }));
    }
    EXPECT_FALSE(music.isOpen());
    EXPECT_TRUE(diagnostics.str().empty()) << diagnostics.str();
}

TEST_F(SleepingDeviceTest, APlayingSoundKeepsTheDeviceAwakeAndAStoppedOneGoesOnAfterASleep) {
    music.setFileName("music.wav");
    ASSERT_TRUE(music.open()) << music.errorText();
    music.play();
    // Several sleeping times long, the device stays awake while the music plays.
    bool stayedAwake = true;
    // The device is sampled at each poll until 1000 ms have played, more than three times the 300
    // ms after which it would sleep in silence.
    ASSERT_TRUE(audiotest::waitUntil([&] {
        stayedAwake = stayedAwake && device.isAwake();
        return music.positionMs() >= 1000;
    }));
    EXPECT_TRUE(stayedAwake);
    music.stop();
    // Read after the stop, so the value should stand still; the check after the sleep shows that
    // sleeping does not move it.
    const int64_t stoppedAt = music.positionMs();
    ASSERT_TRUE(audiotest::waitUntil([&] { return asleep(); }));
    EXPECT_EQ(music.positionMs(), stoppedAt);
    music.play();
    ASSERT_TRUE(audiotest::waitUntil([&] { return finished(music); }));
    EXPECT_EQ(music.positionMs(), 1500);
}

TEST(SleepingDeviceStartTest, ADeviceOpenedInTheBackgroundSleepsThoughNobodyAsksAboutIt) {
    // As in the game with the sound flag at 0: the device opens at the start, and then no
    // player ever asks about it.
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    AudioDevice device(std::chrono::milliseconds(300));
    device.openInBackground();
    // The thread has to be seen running first. Otherwise a count of 0 could simply mean that the
    // opening had not begun. Both waits look only at the threads, because a question to the device
    // would spoil the test; those come last.
    ASSERT_TRUE(audiotest::waitUntil([&] { return sdlAudioThreads() == 1; }));
    ASSERT_TRUE(audiotest::waitUntil([&] { return sdlAudioThreads() == 0; }));
    EXPECT_FALSE(device.isAwake());
    // Sleeping is not closing: the device still counts as open.
    EXPECT_TRUE(device.isOpen()) << device.failure();
}

// Does nothing, as only its address is compared. C linkage matches the handler type of sigaction.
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
        // The inner block keeps the device alive during the checks and destroys it before the old
        // handlers are put back.
        AudioDevice device;
        EXPECT_TRUE(device.isOpen()) << device.failure();
        struct sigaction now {};
        // With a null new action, sigaction only reports the current handler and changes nothing.
        sigaction(SIGINT, nullptr, &now);
        EXPECT_EQ(now.sa_handler, &gameSignalHandler);
        sigaction(SIGTERM, nullptr, &now);
        EXPECT_EQ(now.sa_handler, &gameSignalHandler);
    }
    // Handlers belong to the whole process, so later tests would inherit these. The checks above
    // are non-fatal, so a failed one still gets here.
    sigaction(SIGINT, &oldInt, nullptr);
    sigaction(SIGTERM, &oldTerm, nullptr);
}

}  // namespace
}  // namespace zibbo
