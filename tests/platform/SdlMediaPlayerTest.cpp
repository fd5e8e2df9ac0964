/*
 * Plays real tone files through the game's two media players and checks what the game can observe:
 * open state, length, position in milliseconds, whether a player is playing, and the text in the
 * diagnostics stream. Some tests drive a player directly; others go through the simulation's sound
 * steps and its animation tick, which is what starts a finished sound again while the sound flag
 * is on. The device runs in real time, so tests poll with a wait for events and use loose upper
 * bounds on positions, while lengths, seeks and stopped positions are compared exactly.
 */
#include "platform/audio/SdlMediaPlayer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>

#include "core/Clock.h"
#include "core/RandomSource.h"
#include "core/Simulation.h"
#include "files/GameFolder.h"
#include "headless/HeadlessWindow.h"
#include "headless/RecordingErrorReporter.h"
#include "platform/AudioTestSupport.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/SoundStream.h"
#include "support/ToneFile.h"

namespace zibbo {
namespace {

using audiotest::ScopedEnv;
using audiotest::sleepMs;
using audiotest::TempFolder;
using audiotest::waitUntil;
using Format = ToneFile::Format;

// Both players of the game on SDL's dummy driver, which plays in real time without a sound
// card, under the game's own sound steps.
class PlayerTest : public ::testing::Test {
protected:
    // The check sits here because a fatal assertion cannot be used in a constructor; when it
    // fails, GoogleTest skips the test body, so no test waits on a device that is not running.
    void SetUp() override { ASSERT_TRUE(device.isOpen()) << device.failure(); }

    // Writes a tone under the name the game uses ("sound\\eat.wav").
    void writeSound(const std::string& name, int64_t frames, int rateHz = 44100,
                    Format format = Format::wav16) {
        ToneFile tone;
        tone.rateHz = rateHz;
        tone.frames = frames;
        tone.format = format;
        tone.write(game.pathForWriting(name));
    }
    void writeSoundMs(const std::string& name, int64_t ms, int rateHz = 44100) {
        writeSound(name, ToneFile::framesFor(rateHz, ms), rateHz);
    }

    // A seed whose first draw satisfies the condition.
    static uint32_t seedDrawing(const std::function<bool(int32_t)>& wanted) {
        // Tries seeds upward from 1, each on a fresh generator, so the answer depends on nothing
        // but the seed. There is no upper end: a condition that no first draw meets would loop
        // forever.
        for (uint32_t seed = 1;; ++seed) {
            RandomSource random;
            random.seedRandom(seed);
            if (wanted(random.nextRandom())) return seed;
        }
    }
    // Repeats the draw that the code under test will make right after the same seeding, so that a
    // test can work out the expected start beforehand.
    static int32_t firstDraw(uint32_t seed) {
        RandomSource random;
        random.seedRandom(seed);
        return random.nextRandom();
    }

    // A closed player reports 0 for both position and length, so without the open check it would
    // count as finished.
    bool finished(const SdlMediaPlayer& player) {
        return player.isOpen() && player.positionMs() == player.lengthMs();
    }

    // Declaration order matters from here on: the variable must be set before the device opens,
    // the players need the device and the folder, the window needs the players and the simulation
    // needs the window. Destruction runs the other way.
    ScopedEnv driver{"SDL_AUDIODRIVER", "dummy"};
    TempFolder folder;
    GameFolder game{folder.path()};
    AudioDevice device;
    SdlMediaPlayer sound{device, game};
    SdlMediaPlayer music{device, game};
    FixedPictureSizes pictures{{40, 41}};
    HeadlessWindow window{pictures, sound, music};
    VirtualClock clock;
    RecordingErrorReporter errors;
    std::ostringstream diagnostics;
    Simulation sim{window, clock, errors, diagnostics};
    GameState& s = sim.state;
};

struct Length {
    int rateHz;
    int64_t frames;
    // Whole milliseconds, rounded down: 47999 frames at 48000 Hz last 999.98 ms and count as 999,
    // and 7 frames at 8000 Hz last 0.875 ms and count as 0.
    int64_t ms;
};

void PrintTo(const Length& l, std::ostream* os) { *os << l.frames << "@" << l.rateHz; }

class LengthTest : public PlayerTest, public ::testing::WithParamInterface<Length> {};

TEST_P(LengthTest, OpenGivesTheLengthToTheFrameStoppedAtZero) {
    writeSound("sound\\tone.wav", GetParam().frames, GetParam().rateHz);
    sound.setFileName("sound\\tone.wav");
    ASSERT_TRUE(sound.open()) << sound.errorText();
    EXPECT_EQ(sound.lengthMs(), GetParam().ms);
    EXPECT_EQ(sound.positionMs(), 0);
    // Gives the running device time to move the position, had opening alone started the sound.
    sleepMs(30);
    EXPECT_FALSE(sound.isPlaying());
    EXPECT_EQ(sound.positionMs(), 0);
}

INSTANTIATE_TEST_SUITE_P(Lengths, LengthTest,
                         ::testing::Values(Length{44100, 6620, 150}, Length{22050, 4410, 200},
                                           Length{11025, 1103, 100}, Length{48000, 47999, 999},
                                           Length{8000, 7, 0}),
                         [](const ::testing::TestParamInfo<Length>& info) {
                             return "Frames" + std::to_string(info.param.frames) + "At" +
                                    std::to_string(info.param.rateHz) + "Hz";
                         });

class SeekTest : public PlayerTest, public ::testing::WithParamInterface<int> {};

TEST_P(SeekTest, EverySeekReadsBackAsTheSameTime) {
    const int rate = GetParam();
    writeSound("sound\\tone.wav", ToneFile::framesFor(rate, 250) + 3, rate);
    sound.setFileName("sound\\tone.wav");
    ASSERT_TRUE(sound.open()) << sound.errorText();
    ASSERT_EQ(sound.lengthMs(), 250);
    // Seeking turns milliseconds into a frame and reading turns the frame back, so the two
    // roundings must cancel. At 11025 Hz 1 ms is 11.025 frames: frame 11 lies at 0.998 ms and
    // would read back as 0, while frame 12 lies at 1.088 ms and reads as 1.
    for (int64_t ms = 0; ms <= 250; ++ms) {
        sound.seek(ms);
        ASSERT_EQ(sound.positionMs(), ms);
    }
    // Times outside the sound are clamped to its two ends.
    sound.seek(-10);
    EXPECT_EQ(sound.positionMs(), 0);
    sound.seek(400);
    EXPECT_EQ(sound.positionMs(), 250);
}

INSTANTIATE_TEST_SUITE_P(Rates, SeekTest,
                         ::testing::Values(8000, 11025, 22050, 44100, 48000, 96000),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "At" + std::to_string(info.param) + "Hz";
                         });

TEST_F(PlayerTest, FinishedEffectWaitsAtItsEndUntilTheAnimationTickRestartsIt) {
    s.soundOn = 1;
    writeSoundMs("sound\\eat.wav", 300);
    sim.sounds.playEffect("sound\\eat.wav");
    ASSERT_TRUE(sound.isOpen()) << diagnostics.str();
    EXPECT_EQ(sound.lengthMs(), 300);
    ASSERT_TRUE(waitUntil([&] { return sound.positionMs() > 0; }));
    ASSERT_TRUE(waitUntil([&] { return finished(sound); }));
    sleepMs(50);
    EXPECT_TRUE(finished(sound)) << "a finished player does not start again by itself";

    sim.animeTimer();
    // Half the length as the bound leaves time to pass between the tick and this reading, yet
    // still tells a restart from a sound left at its end.
    EXPECT_LT(sound.positionMs(), 150) << "starts again from its beginning";
    EXPECT_TRUE(sound.isPlaying());
    ASSERT_TRUE(waitUntil([&] { return finished(sound); }));
    EXPECT_FALSE(sound.isPlaying());
}

TEST_F(PlayerTest, PlayEffectRandomStartsInsideTheSound) {
    writeSoundMs("sound\\tv.wav", 300);
    // The draw is picked so that the start falls at 120 to 179 ms of 300. A start from zero would
    // then fall short of the lower bound, and the upper bound of start + 100 stays at 279 or less,
    // before the sound's end.
    const uint32_t seed = seedDrawing([](int32_t r) { return r % 300 >= 120 && r % 300 < 180; });
    const int64_t start = firstDraw(seed) % 300;
    sim.random.seedRandom(seed);
    sim.sounds.playEffectRandom("sound\\tv.wav");
    // Stopping at once freezes the position, so both bounds below judge the same value.
    sound.stop();
    ASSERT_TRUE(sound.isOpen()) << diagnostics.str();
    EXPECT_GE(sound.positionMs(), start);
    EXPECT_LT(sound.positionMs(), start + 100);
}

struct DropStart {
    const char* name;
    bool atLength;  // r mod (L + 1) = L
};

class DropTest : public PlayerTest, public ::testing::WithParamInterface<DropStart> {};

TEST_P(DropTest, DropEffectStartsAtRModLengthPlusOne) {
    constexpr int64_t length = 200;
    writeSoundMs("sound\\swim.wav", length);
    const bool atLength = GetParam().atLength;
    // The divisor is one more than the length, so the length itself is a possible start: with 200
    // ms, a draw of 401 gives 401 mod 201 = 200, the very end, and a draw of 201 gives 0. The
    // other case asks for a start well inside the sound.
    const uint32_t seed = seedDrawing([&](int32_t r) {
        const int64_t start = r % (length + 1);
        return atLength ? start == length : start >= 80 && start < 120;
    });
    const int64_t start = firstDraw(seed) % (length + 1);
    s.soundOn = 1;
    sim.sounds.setEffectFile("sound\\swim.wav");
    sim.random.seedRandom(seed);
    sim.sounds.dropEffect();
    ASSERT_TRUE(sound.isOpen()) << diagnostics.str();
    if (atLength) {
        // A start at the very end plays the whole sound from its beginning.
        EXPECT_LT(sound.positionMs(), 80);
        EXPECT_TRUE(sound.isPlaying());
    } else {
        sound.stop();
        EXPECT_GE(sound.positionMs(), start);
        EXPECT_LT(sound.positionMs(), start + 100);
    }
}

INSTANTIATE_TEST_SUITE_P(Starts, DropTest,
                         ::testing::Values(DropStart{"AtTheEnd", true}, DropStart{"Inside", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerTest, StopKeepsThePositionAndPlayGoesOnFromIt) {
    // Long enough that no stall of a loaded machine between the waits and the steps after them
    // carries it to its end; it is finished from near the end.
    constexpr int64_t lengthMs = 60'000;
    // The low rate keeps a minute of sound down to 480,000 frames.
    writeSoundMs("sound\\read.wav", lengthMs, 8000);
    sound.setFileName("sound\\read.wav");
    ASSERT_TRUE(sound.open()) << sound.errorText();
    sound.play();
    ASSERT_TRUE(waitUntil([&] { return sound.positionMs() >= 50; }));
    sound.stop();
    const int64_t stoppedAt = sound.positionMs();
    EXPECT_LT(stoppedAt, lengthMs);
    sleepMs(60);
    EXPECT_EQ(sound.positionMs(), stoppedAt);

    // Seeking a stopped player moves it without starting it, so the position must still be 120
    // after the pause.
    sound.seek(120);
    EXPECT_EQ(sound.positionMs(), 120);
    sleepMs(30);
    EXPECT_EQ(sound.positionMs(), 120);
    sound.play();
    ASSERT_TRUE(waitUntil([&] { return sound.positionMs() > 120; }));
    EXPECT_GE(sound.positionMs(), 120);
    sound.stop();
    // Jumps to the last 100 ms so that the end is reached without waiting out the minute.
    sound.seek(lengthMs - 100);
    sound.play();
    ASSERT_TRUE(waitUntil([&] { return finished(sound); }));
}

TEST_F(PlayerTest, SeekToTheEndFinishesAndPlayStartsOver) {
    writeSoundMs("sound\\comp.wav", 300);
    sound.setFileName("sound\\comp.wav");
    ASSERT_TRUE(sound.open()) << sound.errorText();
    sound.seek(sound.lengthMs());
    EXPECT_TRUE(finished(sound));
    // Play on a finished sound starts from the beginning, unlike play after a stop in the middle,
    // which goes on from where it was.
    sound.play();
    EXPECT_LT(sound.positionMs(), 150);
    ASSERT_TRUE(waitUntil([&] { return sound.positionMs() > 0; }));
    EXPECT_TRUE(sound.isPlaying());
}

struct Unplayable {
    const char* name;
    enum Kind { missing, text, empty, directory } kind;
};

void PrintTo(const Unplayable& u, std::ostream* os) { *os << u.name; }

class UnplayableTest : public PlayerTest, public ::testing::WithParamInterface<Unplayable> {};

TEST_P(UnplayableTest, SoundThatCannotBeOpenedIsReportedOnceAndLeavesThePlayerClosed) {
    const std::string name = "sound\\run.wav";
    const auto path = game.pathForWriting(name);
    switch (GetParam().kind) {
        case Unplayable::missing:
            break;
        case Unplayable::text:
            audiotest::writeBytes(path, "a text, not a sound\n");
            break;
        case Unplayable::empty:
            audiotest::writeBytes(path, "");
            break;
        case Unplayable::directory:
            // A directory takes the place of the file, so the name exists but cannot be read as a
            // sound.
            std::filesystem::create_directories(path);
            break;
    }
    writeSoundMs("sound\\eat.wav", 300);
    // A good sound is opened first, so the failed open has to close a player that was in use; one
    // that was still closed would prove less.
    sim.sounds.playEffect("sound\\eat.wav");
    ASSERT_TRUE(sound.isOpen());

    s.soundOn = 1;
    sim.sounds.playEffect(name);
    EXPECT_FALSE(sound.isOpen());
    EXPECT_EQ(sound.lengthMs(), 0);
    EXPECT_EQ(sound.positionMs(), 0);
    EXPECT_FALSE(sound.errorText().empty());
    // Three more chances to report the same failure: the same name again, then two ticks with the
    // sound flag on. The count of line ends below must stay at one.
    sim.sounds.playEffect(name);
    sim.animeTimer();
    sim.animeTimer();
    EXPECT_FALSE(sound.isOpen());

    const std::string report = diagnostics.str();
    EXPECT_NE(report.find("sound\\run.wav"), std::string::npos) << report;
    EXPECT_NE(report.find(sound.errorText()), std::string::npos) << report;
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 1) << report;
}

INSTANTIATE_TEST_SUITE_P(Files, UnplayableTest,
                         ::testing::Values(Unplayable{"Missing", Unplayable::missing},
                                           Unplayable{"Text", Unplayable::text},
                                           Unplayable{"Empty", Unplayable::empty},
                                           Unplayable{"Directory", Unplayable::directory}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerTest, ResampledSoundPlaysToItsLastFrameInRealTime) {
    constexpr int rate = 22050;
    // With equal rates nothing would be resampled, and the test would not show what its name says.
    ASSERT_NE(device.rateHz(), rate);
    writeSound("sound\\sleep.wav", ToneFile::framesFor(rate, 200) + 11, rate);
    sound.setFileName("sound\\sleep.wav");
    ASSERT_TRUE(sound.open()) << sound.errorText();
    ASSERT_EQ(sound.lengthMs(), 200);
    // The time taken tells whether the rate was converted: 4421 frames at 22050 Hz last 200 ms,
    // but fed unconverted to a 44100 Hz device, for instance, they would be over in 100 ms, under
    // the lower limit. The upper limit is wide because a loaded machine can delay the wait.
    const auto started = std::chrono::steady_clock::now();
    sound.play();
    ASSERT_TRUE(waitUntil([&] { return !sound.isPlaying(); }));
    const auto took = std::chrono::steady_clock::now() - started;
    EXPECT_EQ(sound.positionMs(), 200);
    // The count is of the file's own frames, not of the frames converted for the device.
    EXPECT_EQ(sound.sound()->frames(), ToneFile::framesFor(rate, 200) + 11);
    // Played at the device's rate, not the file's: neither much quicker nor much slower.
    EXPECT_GT(took, std::chrono::milliseconds(150));
    EXPECT_LT(took, std::chrono::milliseconds(2000));
}

TEST_F(PlayerTest, WithSoundOffTheArrivalEffectPlaysOnceAndNothingRepeats) {
    writeSoundMs("sound\\sleep.wav", 150);
    writeSoundMs("sound\\empty.wav", 100);
    s.soundOn = 0;
    sound.setEnabled(false);  // as the load leaves them with the flag at 0
    music.setEnabled(false);

    sim.sounds.playEffect("sound\\sleep.wav");
    ASSERT_TRUE(sound.isOpen()) << diagnostics.str();
    ASSERT_TRUE(waitUntil([&] { return sound.positionMs() > 0; }));
    ASSERT_TRUE(waitUntil([&] { return finished(sound); }));

    // With the flag at 0 the ticks must leave the finished sound at its end; the pauses give a
    // wrongly restarted one time to show.
    for (int tick = 0; tick < 3; ++tick) {
        sim.animeTimer();
        sleepMs(20);
    }
    sim.sounds.setEffectFile("sound\\sleep.wav");
    sim.sounds.dropEffect();
    sim.sounds.endEffect();
    EXPECT_TRUE(finished(sound));
    EXPECT_FALSE(sound.isPlaying());
    // An unchanged name shows that none of the three calls above put another file into the player.
    EXPECT_EQ(sound.fileName(), "sound\\sleep.wav");
    EXPECT_FALSE(music.isOpen());
    EXPECT_TRUE(diagnostics.str().empty()) << diagnostics.str();
}

TEST_F(PlayerTest, LoadOpensTheEmptyEffectWithoutPlayingIt) {
    writeSoundMs("sound\\empty.wav", 100);
    s.soundOn = 1;
    // Slashes and letter case differ from the name the file was written under, and the folder
    // lookup has to find it all the same.
    sound.setFileName("sound//Empty.wav");
    ASSERT_TRUE(sim.sounds.openReporting(sound)) << diagnostics.str();
    sleepMs(50);
    EXPECT_EQ(sound.positionMs(), 0);
    EXPECT_FALSE(sound.isPlaying());
    EXPECT_EQ(sound.lengthMs(), 100);
}

TEST_F(PlayerTest, DisabledPlayerStillPlays) {
    writeSoundMs("sound\\run.wav", 150);
    // The enabled flag belongs to the control and does not keep the player from sounding.
    sound.setEnabled(false);
    sim.sounds.playEffect("sound\\run.wav");
    ASSERT_TRUE(waitUntil([&] { return finished(sound); }));
}

TEST_F(PlayerTest, MusicAndEffectPlayAtTheSameTime) {
    writeSoundMs("music1.wav", 1000);
    writeSoundMs("sound\\eat.wav", 300);
    s.soundOn = 1;
    sim.sounds.playMusic("music1.wav");
    sim.sounds.playEffect("sound\\eat.wav");
    ASSERT_TRUE(music.isOpen() && sound.isOpen()) << diagnostics.str();
    ASSERT_TRUE(waitUntil([&] { return finished(sound); }));
    // The music is more than three times as long as the effect, so it must still be running when
    // the effect ends. A second player that silenced or paused the first would fail here.
    EXPECT_TRUE(music.isPlaying());
    EXPECT_GT(music.positionMs(), 200);
}

TEST_F(PlayerTest, LongMusicOpensBeforeItIsDecodedAndPlaysToItsEnd) {
    writeSound("house1.ogg", 12 * 22050 + 3, 22050, Format::oggVorbis);
    s.soundOn = 1;
    music.setFileName("house1.ogg");
    ASSERT_TRUE(sim.sounds.openReporting(music)) << diagnostics.str();
    EXPECT_EQ(music.lengthMs(), 12000);
    // Skips to the last 200 ms, a place far beyond what is read at opening, so the decoder has to
    // move there before the end can be played.
    music.seek(11800);
    music.play();
    ASSERT_TRUE(waitUntil([&] { return finished(music); }));
    EXPECT_EQ(music.positionMs(), 12000);
    sim.animeTimer();
    EXPECT_LT(music.positionMs(), 150) << "the music starts again from its beginning";
}

TEST_F(PlayerTest, CloseReleasesThePlayerEvenWhileItDecodes) {
    // Half a minute of sound, closed straight after play, makes it likely that decoding is still
    // going on when the close comes.
    writeSound("house2.flac", 30 * 44100, 44100, Format::flac);
    music.setFileName("house2.flac");
    ASSERT_TRUE(music.open()) << music.errorText();
    music.play();
    music.close();
    EXPECT_FALSE(music.isOpen());
    EXPECT_EQ(music.lengthMs(), 0);
    EXPECT_EQ(music.positionMs(), 0);
    EXPECT_EQ(music.sound(), nullptr);
    // On a closed player play and seek do nothing: the position stays 0 and no failure is raised.
    music.play();
    music.seek(100);
    EXPECT_EQ(music.positionMs(), 0);
    EXPECT_FALSE(music.isPlaying());
}

}  // namespace
}  // namespace zibbo
