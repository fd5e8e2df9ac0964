// The player's fades, heard as the device plays them: the output of the mixing callback on
// SDL's dummy driver, recorded from the first buffer on.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "files/GameFolder.h"
#include "platform/AudioTestSupport.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/SdlMediaPlayer.h"
#include "support/ToneFile.h"

namespace zibbo {
namespace {

using audiotest::OutputRecorder;
using audiotest::ScopedEnv;
using audiotest::TempFolder;
using audiotest::waitUntil;

constexpr int rateHz = 44100;
constexpr int64_t toneMs = 1000;
constexpr int fadeFrames = rateHz * SdlMediaPlayer::fadeMs / 1000;

// The largest jump from one sample to the next: a sound cut or started in mid-waveform jumps
// by up to its amplitude, a tone alone by its amplitude times 2 pi f / rate. Before the first
// buffer the device was silent.
float largestStep(const std::vector<float>& samples) {
    float largest = 0;
    float previous = 0;
    for (float v : samples) {
        largest = std::max(largest, std::abs(v - previous));
        previous = v;
    }
    return largest;
}

float loudest(const std::vector<float>& samples) {
    float largest = 0;
    for (float v : samples) largest = std::max(largest, std::abs(v));
    return largest;
}

size_t firstSoundFrom(const std::vector<float>& samples, size_t from) {
    while (from < samples.size() && samples[from] == 0.0f) ++from;
    return from;
}

size_t firstSilenceFrom(const std::vector<float>& samples, size_t from) {
    while (from < samples.size() && samples[from] != 0.0f) ++from;
    return from;
}

// Public, so that the table of cases below can drive it.
class PlayerFadeTest : public ::testing::Test {
public:
    void SetUp() override {
        ASSERT_TRUE(device.isOpen()) << device.failure();
        ASSERT_EQ(device.rateHz(), rateHz);
        tone.rateHz = rateHz;
        tone.frames = ToneFile::framesFor(rateHz, toneMs);
        tone.format = ToneFile::Format::wavFloat;
        tone.write(game.pathForWriting("sound\\tv.wav"));
        tone.write(game.pathForWriting("sound\\read.wav"));
        player.setFileName("sound\\tv.wav");
        ASSERT_TRUE(player.open()) << player.errorText();
    }

    bool finished() const { return player.isOpen() && player.positionMs() == player.lengthMs(); }
    void playUntilPast(int64_t ms) {
        player.play();
        ASSERT_TRUE(waitUntil([&] { return player.positionMs() >= ms; }));
    }
    // Until the device has played two more buffers: whatever fades is then heard.
    void letTheDevicePlayOn() {
        const size_t now = recorder.frames();
        ASSERT_TRUE(waitUntil([&] {
            return recorder.frames() >= now + 2 * static_cast<size_t>(device.framesPerCallback());
        }));
    }
    float toneAt(int64_t frame) const { return tone.sampleAt(frame, 0); }

    ScopedEnv driver{"SDL_AUDIODRIVER", "dummy"};
    TempFolder folder;
    GameFolder game{folder.path()};
    AudioDevice device;
    OutputRecorder recorder{device};
    SdlMediaPlayer player{device, game};
    ToneFile tone;
};

struct Cut {
    const char* name;
    std::function<void(PlayerFadeTest&)> play;
};

void PrintTo(const Cut& c, std::ostream* os) { *os << c.name; }

class ClickTest : public PlayerFadeTest, public ::testing::WithParamInterface<Cut> {};

TEST_P(ClickTest, NoSampleJumpsFurtherThanTheToneItself) {
    GetParam().play(*this);
    letTheDevicePlayOn();
    const auto played = recorder.left();
    ASSERT_GT(loudest(played), 0.9f * tone.amplitude) << "the tone was heard";
    const double toneStep = tone.amplitude * 2 * std::numbers::pi * tone.frequencyHz / rateHz;
    EXPECT_LT(largestStep(played), 1.3 * toneStep);
}

INSTANTIATE_TEST_SUITE_P(
    Cuts, ClickTest,
    ::testing::Values(Cut{"RandomStart",
                          [](PlayerFadeTest& t) {
                              t.player.seek(337);
                              t.player.play();
                              ASSERT_TRUE(waitUntil([&] { return t.finished(); }));
                          }},
                      Cut{"StopInTheMiddle",
                          [](PlayerFadeTest& t) {
                              t.playUntilPast(100);
                              t.player.stop();
                          }},
                      Cut{"ResumeAfterStop",
                          [](PlayerFadeTest& t) {
                              t.playUntilPast(100);
                              t.player.stop();
                              t.letTheDevicePlayOn();
                              t.player.play();
                              ASSERT_TRUE(waitUntil([&] { return t.finished(); }));
                          }},
                      Cut{"SeekWhilePlaying",
                          [](PlayerFadeTest& t) {
                              t.playUntilPast(100);
                              t.player.seek(700);
                              ASSERT_TRUE(waitUntil([&] { return t.finished(); }));
                          }},
                      Cut{"CloseWhilePlaying",
                          [](PlayerFadeTest& t) {
                              t.playUntilPast(100);
                              t.player.close();
                          }},
                      Cut{"AnotherSoundTakesOverAtARandomPoint",
                          [](PlayerFadeTest& t) {
                              t.playUntilPast(100);
                              t.player.setFileName("sound\\read.wav");
                              ASSERT_TRUE(t.player.open()) << t.player.errorText();
                              t.player.seek(521);
                              t.player.play();
                              ASSERT_TRUE(waitUntil([&] { return t.finished(); }));
                          }}),
    [](const auto& info) { return std::string(info.param.name); });

// Checks that samples[at + k] is the tone's frame `from + k` at a level that rises (or falls)
// from silence to full over the fade, for k in 0 .. fadeFrames - 1.
void expectFade(const std::vector<float>& samples, size_t at, const ToneFile& tone, int64_t from,
                bool rising) {
    ASSERT_LE(at + fadeFrames, samples.size());
    double previous = rising ? 0.0 : 1.0;
    for (int k = 0; k < fadeFrames; ++k) {
        const double original = tone.sampleAt(from + k, 0);
        const double played = samples[at + static_cast<size_t>(k)];
        if (std::abs(original) < 0.05) {
            ASSERT_LE(std::abs(played), std::abs(original) + 1e-6) << "fade frame " << k;
            continue;
        }
        const double level = played / original;
        ASSERT_GE(level, -1e-6) << "fade frame " << k;
        ASSERT_LE(level, 1 + 1e-6) << "fade frame " << k;
        if (rising) {
            ASSERT_GE(level, previous - 1e-4) << "fade frame " << k;
        } else {
            ASSERT_LE(level, previous + 1e-4) << "fade frame " << k;
        }
        // Half way at the middle, within the fade's shape.
        const double done = rising ? level : 1 - level;
        if (k < fadeFrames / 4) {
            ASSERT_LT(done, 0.5) << "fade frame " << k;
        }
        if (k > 3 * fadeFrames / 4) {
            ASSERT_GT(done, 0.5) << "fade frame " << k;
        }
        previous = level;
    }
}

// Checks that samples[at + k] is exactly the tone's frame `from + k` for k in 0 .. count - 1.
void expectExact(const std::vector<float>& samples, size_t at, const ToneFile& tone, int64_t from,
                 int64_t count) {
    ASSERT_LE(at + static_cast<size_t>(count), samples.size());
    for (int64_t k = 0; k < count; ++k) {
        ASSERT_NEAR(samples[at + static_cast<size_t>(k)], tone.sampleAt(from + k, 0), 2e-6)
            << "frame " << from + k;
    }
}

TEST_F(PlayerFadeTest, FadesShapeTheSamplesWithoutMovingOrDroppingAFrame) {
    // A random start, a stop in the middle, and playing on to the end.
    const int64_t startFrame = (337 * rateHz + 999) / 1000;
    player.seek(337);
    playUntilPast(450);
    player.stop();
    const int64_t stoppedMs = player.positionMs();
    letTheDevicePlayOn();
    player.play();
    ASSERT_TRUE(waitUntil([&] { return finished(); }));
    letTheDevicePlayOn();
    const auto played = recorder.left();

    // The first stretch: a fade in from the start, the tone itself, and a fade out of the
    // frames that would have come next.
    const size_t first = firstSoundFrom(played, 0);
    const size_t gap = firstSilenceFrom(played, first);
    ASSERT_LT(gap, played.size());
    const auto firstFrames = static_cast<int64_t>(gap - first);
    const int64_t stopFrame = startFrame + firstFrames - fadeFrames;
    EXPECT_EQ(stoppedMs, stopFrame * 1000 / rateHz) << "the position is where the sound stopped";
    expectFade(played, first, tone, startFrame, true);
    expectExact(played, first + fadeFrames, tone, startFrame + fadeFrames,
                stopFrame - startFrame - fadeFrames);
    expectFade(played, first + static_cast<size_t>(stopFrame - startFrame), tone, stopFrame, false);

    // The second stretch goes on from the frame where the sound stopped, to the last frame.
    const size_t second = firstSoundFrom(played, gap);
    const size_t end = firstSilenceFrom(played, second);
    ASSERT_LT(end, played.size());
    EXPECT_EQ(static_cast<int64_t>(end - second), tone.frames - stopFrame);
    expectFade(played, second, tone, stopFrame, true);
    expectExact(played, second + fadeFrames, tone, stopFrame + fadeFrames,
                tone.frames - stopFrame - fadeFrames);
    EXPECT_EQ(player.positionMs(), toneMs);
}

TEST_F(PlayerFadeTest, ASoundThatStartsOnSilencePlaysUntouched) {
    // The tone starts at zero, so a start at its beginning cannot click: no fade.
    player.play();
    ASSERT_TRUE(waitUntil([&] { return finished(); }));
    letTheDevicePlayOn();
    const auto played = recorder.left();
    const size_t first = firstSoundFrom(played, 0);
    ASSERT_GT(first, 0u);
    // The tone's frame 0 is the silence just before the first sound.
    expectExact(played, first - 1, tone, 0, tone.frames);
    EXPECT_EQ(played[first - 1 + static_cast<size_t>(tone.frames)], 0.0f);
}

}  // namespace
}  // namespace zibbo
