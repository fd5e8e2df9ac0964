/*
 * Checks how sound requests turn into operations on two headless players, one for effects and one
 * for music. Each player logs its operations, and the tests compare that log, the file name and
 * the position with what is expected. Random starting points are made predictable by seeding the
 * simulation's generator and repeating the draw on a separate one. Failed opens are read back from
 * the diagnostics stream.
 */
#include <gtest/gtest.h>

#include "fakes/SimulationFixture.h"

namespace zibbo {
namespace {

class SoundControlTest : public fakes::SimulationFixture {};

TEST_F(SoundControlTest, PlayEffectReopensTheNamedFileAndPlaysFromTheStart) {
    sim.sounds.playEffect("sound\\comp.wav");
    EXPECT_EQ(effects.fileName(), "sound\\comp.wav");
    // Naming a file and opening it logs a single close, as the loop test below shows; the other
    // close comes from playEffect itself.
    EXPECT_EQ(effects.ops(), (std::vector<std::string>{"close", "close", "open", "play"}));
}

TEST_F(SoundControlTest, PlayEffectRandomStartsInsideTheSound) {
    effects.setLength("sound\\tv.wav", 40'000);
    for (uint32_t seed = 0; seed < 50; ++seed) {
        sim.random.seedRandom(seed);
        RandomSource expected;
        expected.seedRandom(seed);
        sim.sounds.playEffectRandom("sound\\tv.wav");
        // Play is the last operation, so the seek is the one before it. The draw modulo 40'000
        // gives 0 to 39'999, never the end itself.
        EXPECT_EQ(effects.ops()[effects.ops().size() - 2],
                  "seek " + std::to_string(expected.nextRandom() % 40'000));
        EXPECT_LT(effects.positionMs(), 40'000);
    }
}

TEST_F(SoundControlTest, PlayEffectRandomOnASoundOfNoLengthStartsAtZero) {
    // A draw modulo a length of zero would be undefined, so this case has to reach seek 0 without
    // that division.
    effects.setLength("sound\\tv.wav", 0);
    sim.sounds.playEffectRandom("sound\\tv.wav");
    EXPECT_EQ(effects.ops(),
              (std::vector<std::string>{"close", "close", "open", "seek 0", "play"}));
}

TEST_F(SoundControlTest, DropEffectCanStartAtTheVeryEndAndThenPlaysFromTheBeginning) {
    s.soundOn = 1;
    effects.setFileName("sound\\eat.wav");
    effects.setLength("sound\\eat.wav", 9);
    // Find a seed whose draw lands on the length itself: r mod (L + 1) == L.
    uint32_t seed = 0;
    for (;; ++seed) {
        RandomSource probe;
        probe.seedRandom(seed);
        // With length 9 the draw is taken modulo 10, so 9 is possible and means the very end.
        // Playing from there wraps to the beginning, which is why the position ends at 0.
        if (probe.nextRandom() % 10 == 9) break;
    }
    sim.random.seedRandom(seed);
    sim.sounds.dropEffect();
    EXPECT_EQ(effects.ops(), (std::vector<std::string>{"close", "open", "seek 9", "play"}));
    EXPECT_EQ(effects.positionMs(), 0);
}

TEST_F(SoundControlTest, EndAndDropEffectsNeedTheSoundFlag) {
    s.soundOn = 0;
    sim.sounds.endEffect();
    sim.sounds.dropEffect();
    // The flag is not a plain true or false: 2 keeps endEffect silent just as 0 does, and 1 lets
    // it play.
    s.soundOn = 2;
    sim.sounds.endEffect();
    EXPECT_TRUE(effects.ops().empty());
    s.soundOn = 1;
    sim.sounds.endEffect();
    EXPECT_EQ(effects.fileName(), "sound\\empty.wav");
    EXPECT_EQ(effects.ops().back(), "play");
}

TEST_F(SoundControlTest, AFailedOpenIsReportedOncePerFileAndPlaysNothing) {
    effects.setMissing("sound\\run.wav");
    effects.setMissing("sound\\read.wav");
    sim.sounds.playEffect("sound\\run.wav");
    sim.sounds.playEffect("sound\\run.wav");
    sim.sounds.playEffectRandom("sound\\read.wav");
    // Three attempts on two missing files give no play and only two messages, because the second
    // try at run.wav is not reported again.
    EXPECT_EQ(std::count(effects.ops().begin(), effects.ops().end(), "play"), 0);
    EXPECT_EQ(diagnostics.str(),
              "zibbo-nuffi: cannot play \"sound\\run.wav\": no such file\n"
              "zibbo-nuffi: cannot play \"sound\\read.wav\": no such file\n");
}

TEST_F(SoundControlTest, LoopIfFinishedLeavesClosedUnnamedAndUnfinishedPlayersAlone) {
    sim.sounds.loopIfFinished(effects);  // closed
    effects.setFileName("sound\\comp.wav");
    ASSERT_TRUE(effects.open());
    effects.seek(10);
    sim.sounds.loopIfFinished(effects);  // still playing
    effects.setFileName("");
    // Seeking to the end makes the player finished, leaving the empty name as the only reason not
    // to loop. The log below therefore holds just the test's own operations.
    effects.seek(effects.lengthMs());
    sim.sounds.loopIfFinished(effects);  // no file name
    EXPECT_EQ(effects.ops(), (std::vector<std::string>{"close", "open", "seek 10", "seek 1000"}));
}

TEST_F(SoundControlTest, PlayMusicOpensAndPlaysTheHousesMusic) {
    sim.sounds.playMusic("music\\house2.ogg");
    EXPECT_EQ(tunes.fileName(), "music\\house2.ogg");
    EXPECT_EQ(tunes.ops(), (std::vector<std::string>{"close", "open", "play"}));
}

}  // namespace
}  // namespace zibbo
