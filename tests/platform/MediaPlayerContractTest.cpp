// What the game asks of a media player, asked of every player it has: the SDL player it plays
// through, and the headless player of the soak, fault and core runs, with its lengths read from
// sound files and given by name. The runs that rest on the silent one are worth only as much as
// it behaves like the real one.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/Clock.h"
#include "core/MediaPlayer.h"
#include "files/GameFolder.h"
#include "headless/HeadlessMediaPlayer.h"
#include "platform/AudioTestSupport.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/SdlMediaPlayer.h"
#include "support/ToneFile.h"

namespace zibbo {
namespace {

constexpr int64_t soundMs = 300;
constexpr int64_t longerSoundMs = 500;
constexpr int64_t waitLimitMs = 5000;  // generous, for real time on a busy machine

// Writes tones under the game's names, as the player's folder would hold them.
class ToneFolder {
public:
    void addSound(const std::string& name, int64_t ms) {
        ToneFile tone;
        tone.frames = ToneFile::framesFor(tone.rateHz, ms);
        tone.write(game.pathForWriting(name));
    }

    // Declared before the game folder, which is built from its path.
    audiotest::TempFolder folder;
    GameFolder game{folder.path()};
};

// The game's own player on SDL's dummy driver, which plays in real time without a sound card.
struct SdlRig {
    static constexpr const char* name = "SdlPlayerOnTheDummyDriver";

    // Opening the device can fail, and the fixture then stops the test before its body runs.
    bool ready() const { return device.isOpen(); }
    void addSound(const std::string& file, int64_t ms) { tones.addSound(file, ms); }
    // Nothing to do: the folder is fresh, so a file that was never written is already absent.
    void leaveOut(const std::string&) {}
    void pass(int64_t ms) { audiotest::sleepMs(static_cast<int>(ms)); }
    bool passUntil(const std::function<bool()>& condition) {
        return audiotest::waitUntil(condition, waitLimitMs);
    }

    // Must come before the device, so that the variable is set when the device is constructed and
    // restored only after it is gone.
    audiotest::ScopedEnv driver{"SDL_AUDIODRIVER", "dummy"};
    ToneFolder tones;
    AudioDevice device;
    SdlMediaPlayer player{device, tones.game};
};

// The headless player: real files for the lengths, the virtual clock for the position.
struct HeadlessRig {
    static constexpr const char* name = "HeadlessPlayer";

    bool ready() const { return true; }
    void addSound(const std::string& file, int64_t ms) { tones.addSound(file, ms); }
    void leaveOut(const std::string&) {}
    // Only this moves the virtual clock, so a test takes no real time and its positions do not
    // depend on how busy the machine is.
    void pass(int64_t ms) { clock.setNowMs(clock.nowMs() + ms); }
    bool passUntil(const std::function<bool()>& condition) {
        // Steps by 1 ms, so the condition is seen close to the moment it becomes true. It is
        // tested before the first step, and once more after the loop, because the last of the 5000
        // steps ends without a test.
        for (int64_t ms = 0; ms < waitLimitMs && !condition(); ++ms) pass(1);
        return condition();
    }

    ToneFolder tones;
    VirtualClock clock;
    HeadlessMediaPlayer player{tones.game, clock};
};

// The headless player as the core tests use it: no folder, lengths given by name.
struct NamedLengthsRig {
    static constexpr const char* name = "HeadlessNamedLengths";

    bool ready() const { return true; }
    void addSound(const std::string& file, int64_t ms) { player.setLength(file, ms); }
    // With no folder to look in, the player has to be told by name that a sound is absent.
    void leaveOut(const std::string& file) { player.setMissing(file); }
    void pass(int64_t ms) { clock.setNowMs(clock.nowMs() + ms); }
    bool passUntil(const std::function<bool()>& condition) {
        for (int64_t ms = 0; ms < waitLimitMs && !condition(); ++ms) pass(1);
        return condition();
    }

    VirtualClock clock;
    HeadlessMediaPlayer player{clock};
};

// Runs the same tests on each rig. A rig supplies ready, addSound, leaveOut, pass, passUntil and a
// player; the tests reach the player through the MediaPlayer interface only, and let time go by
// through the rig, which knows whether to sleep or to move a clock.
template <typename Rig>
class MediaPlayerContract : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(rig.ready()) << "no audio device on the dummy driver";
        rig.addSound("sound\\eat.wav", soundMs);
        rig.addSound("sound\\tv.wav", longerSoundMs);
        rig.leaveOut("sound\\gone.wav");
    }

    // Opens the 300 ms sound, stopped at its start.
    void openSound() {
        player.setFileName("sound\\eat.wav");
        ASSERT_TRUE(player.open()) << player.errorText();
    }
    // The check for open is needed: a closed player has position 0 and length 0, which would
    // otherwise count as finished.
    bool finished() const { return player.isOpen() && player.positionMs() == player.lengthMs(); }

    // Declared before the reference below, which binds to the player inside it.
    Rig rig;
    MediaPlayer& player = rig.player;
};

// Gives googletest a readable name for each rig in place of its index.
struct RigNames {
    template <typename Rig>
    static std::string GetName(int) {
        return Rig::name;
    }
};

using Rigs = ::testing::Types<SdlRig, HeadlessRig, NamedLengthsRig>;
TYPED_TEST_SUITE(MediaPlayerContract, Rigs, RigNames);

TYPED_TEST(MediaPlayerContract, StartsClosedAndIgnoresEverythingButOpen) {
    MediaPlayer& player = this->player;
    EXPECT_FALSE(player.isOpen());
    player.play();
    player.seek(100);
    player.stop();
    this->rig.pass(50);
    EXPECT_FALSE(player.isOpen());
    EXPECT_EQ(player.lengthMs(), 0);
    EXPECT_EQ(player.positionMs(), 0);
}

TYPED_TEST(MediaPlayerContract, ASoundThatIsNotThereFailsToOpenAndLeavesThePlayerClosed) {
    MediaPlayer& player = this->player;
    // A good sound is opened first, so the failed open must also clear the old length of 300 ms.
    this->openSound();
    player.setFileName("sound\\gone.wav");
    EXPECT_FALSE(player.open());
    EXPECT_FALSE(player.isOpen());
    EXPECT_FALSE(player.errorText().empty());
    EXPECT_EQ(player.lengthMs(), 0);
    EXPECT_EQ(player.positionMs(), 0);
}

TYPED_TEST(MediaPlayerContract, OpenGivesTheLengthAndWaitsAtTheStart) {
    MediaPlayer& player = this->player;
    this->openSound();
    EXPECT_TRUE(player.isOpen());
    EXPECT_EQ(player.lengthMs(), soundMs);
    EXPECT_EQ(player.positionMs(), 0);
    this->rig.pass(60);
    EXPECT_EQ(player.positionMs(), 0) << "opening does not play";
}

TYPED_TEST(MediaPlayerContract, EverySeekReadsBackAndStaysInsideTheSound) {
    MediaPlayer& player = this->player;
    this->openSound();
    // Whole milliseconds need not fall on whole frames. At 44100 Hz, 7 ms is 308.7 frames: cut
    // down to frame 308 it would read back as 6 ms, while frame 309 gives 7.
    for (int64_t ms = 0; ms <= soundMs; ms += 7) {
        player.seek(ms);
        ASSERT_EQ(player.positionMs(), ms);
    }
    player.seek(-10);
    EXPECT_EQ(player.positionMs(), 0);
    // 400 ms lies past the end and must be held at 300.
    player.seek(soundMs + 100);
    EXPECT_EQ(player.positionMs(), soundMs);
}

TYPED_TEST(MediaPlayerContract, PlayGoesOnFromWhereTheSoundStood) {
    MediaPlayer& player = this->player;
    this->openSound();
    player.seek(100);
    player.play();
    // Not an exact 100, because in real time the sound may already have moved on between the two
    // calls.
    EXPECT_GE(player.positionMs(), 100);
    ASSERT_TRUE(this->rig.passUntil([&] { return player.positionMs() > 100; }));
    EXPECT_LE(player.positionMs(), soundMs);
}

TYPED_TEST(MediaPlayerContract, AFinishedSoundWaitsAtItsEnd) {
    MediaPlayer& player = this->player;
    this->openSound();
    player.play();
    ASSERT_TRUE(this->rig.passUntil([&] { return this->finished(); }));
    // Had the sound started over, it would now stand near 100 of its 300 ms.
    this->rig.pass(100);
    EXPECT_TRUE(this->finished()) << "a finished sound does not start again by itself";
}

TYPED_TEST(MediaPlayerContract, PlayingAFinishedSoundStartsItFromTheBeginning) {
    MediaPlayer& player = this->player;
    this->openSound();
    player.seek(soundMs);
    ASSERT_TRUE(this->finished());
    player.play();
    // Real time may have passed since play, so the test asks for the first half and not for
    // exactly 0.
    EXPECT_LT(player.positionMs(), soundMs / 2);
    ASSERT_TRUE(this->rig.passUntil([&] { return player.positionMs() > 0; }));
    EXPECT_FALSE(this->finished());
}

TYPED_TEST(MediaPlayerContract, StopKeepsThePosition) {
    MediaPlayer& player = this->player;
    this->openSound();
    player.play();
    ASSERT_TRUE(this->rig.passUntil([&] { return player.positionMs() >= 50; }));
    player.stop();
    // Read after the stop, since in real time the position can run past the 50 ms waited for.
    const int64_t stoppedAt = player.positionMs();
    // Shows that the sound was stopped on its way and had not simply reached its end.
    EXPECT_LT(stoppedAt, soundMs);
    this->rig.pass(60);
    EXPECT_EQ(player.positionMs(), stoppedAt);
}

TYPED_TEST(MediaPlayerContract, OpeningAnotherSoundStartsItStoppedAtZero) {
    MediaPlayer& player = this->player;
    this->openSound();
    // The first sound is left playing, so open has to end the playing as well as reset the
    // position.
    player.play();
    ASSERT_TRUE(this->rig.passUntil([&] { return player.positionMs() > 0; }));
    player.setFileName("sound\\tv.wav");
    ASSERT_TRUE(player.open()) << player.errorText();
    EXPECT_EQ(player.lengthMs(), longerSoundMs);
    EXPECT_EQ(player.positionMs(), 0);
    this->rig.pass(60);
    EXPECT_EQ(player.positionMs(), 0);
}

TYPED_TEST(MediaPlayerContract, CloseLetsTheSoundGo) {
    MediaPlayer& player = this->player;
    this->openSound();
    player.play();
    player.close();
    EXPECT_FALSE(player.isOpen());
    EXPECT_EQ(player.lengthMs(), 0);
    EXPECT_EQ(player.positionMs(), 0);
    // Play must not bring back the sound that was closed, even after time has passed.
    player.play();
    this->rig.pass(60);
    EXPECT_EQ(player.positionMs(), 0);
    EXPECT_FALSE(player.isOpen());
}

TYPED_TEST(MediaPlayerContract, ADisabledPlayerStillOpensAndPlays) {
    MediaPlayer& player = this->player;
    // Disabled before opening, so that open and play both run in that state; neither may switch
    // the player on again.
    player.setEnabled(false);
    this->openSound();
    player.play();
    ASSERT_TRUE(this->rig.passUntil([&] { return this->finished(); }));
    EXPECT_FALSE(player.isEnabled());
}

}  // namespace
}  // namespace zibbo
