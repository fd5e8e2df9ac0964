/*
 * Checks how a Voice adds a sound to an interleaved stereo float buffer. Each test writes a
 * generated tone to a temporary folder, opens it at an output rate, hands the voice a raw pointer
 * to the stream, and calls play() before mixInto(). The count mixInto() returns is in frames, so
 * the tests double it to step through samples. The replaced operator new feeds a counter that the
 * last test reads around its mixing calls.
 */
#include "platform/audio/Voice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "platform/AudioTestSupport.h"
#include "support/ToneFile.h"

// Counts the allocations of each thread, so a test can show that mixing makes none.
namespace {
// Thread-local, so what another thread allocates during a mix isn't charged to the thread that
// mixes.
thread_local long allocationsOfThisThread = 0;
}

void* operator new(std::size_t size) {
    ++allocationsOfThisThread;
    // malloc(0) may return null, which would look like a failure here, so an empty request asks
    // for one byte.
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
// The replaced operator new above took this memory from malloc. Once the two are inlined into
// a delete expression GCC sees free called on memory from new, and warns.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace zibbo {
namespace {

using audiotest::renderWhole;
using audiotest::TempFolder;

class VoiceTest : public ::testing::Test {
protected:
    VoiceTest() {
        tone.rateHz = 22050;
        tone.frames = 4000;
        tone.format = ToneFile::Format::wavFloat;
        tone.write(folder.path() / "tone.wav");
        sound = audiotest::openSound(folder.path() / "tone.wav", 48000);
    }

    TempFolder folder;
    ToneFile tone;
    std::unique_ptr<SoundStream> sound;
};

TEST_F(VoiceTest, StoppedVoiceResumesWithoutLosingAFrame) {
    ASSERT_TRUE(sound);
    const auto whole = renderWhole(*sound, 2, 300);

    Voice voice;
    voice.setSound(sound.get());
    voice.play();
    // The spare 2000 floats are 1000 stereo frames, so a request that starts near the end of the
    // sound still fits the buffer.
    std::vector<float> pieces(whole.size() + 2000, 0.0f);
    int done = voice.mixInto(pieces.data(), 1000, 2);
    voice.stop();
    EXPECT_EQ(voice.mixInto(pieces.data() + done * 2, 1000, 2), 0);
    voice.play();
    while (voice.isPlaying()) done += voice.mixInto(pieces.data() + done * 2, 777, 2);
    ASSERT_EQ(static_cast<size_t>(done * 2), whole.size());
    for (size_t i = 0; i < whole.size(); ++i) ASSERT_EQ(pieces[i], whole[i]) << "sample " << i;
    // The position counts the sound's own frames: 4000 here, though at 48000 Hz they become
    // roughly 8700 mixed frames.
    EXPECT_EQ(voice.frame(), tone.frames);
}

TEST_F(VoiceTest, SeekIsClampedToTheSoundAndAFinishedVoiceAddsNothing) {
    ASSERT_TRUE(sound);
    Voice voice;
    voice.setSound(sound.get());
    audiotest::moveVoice(voice, *sound, -5);
    EXPECT_EQ(voice.frame(), 0);
    audiotest::moveVoice(voice, *sound, tone.frames + 100);
    EXPECT_EQ(voice.frame(), tone.frames);
    voice.play();
    std::vector<float> block(1024, 0.0f);
    EXPECT_EQ(voice.mixInto(block.data(), 512, 2), 0);
    EXPECT_FALSE(voice.isPlaying());
    for (float v : block) ASSERT_EQ(v, 0.0f);
}

TEST_F(VoiceTest, VoiceAddsToWhatIsAlreadyInTheBuffer) {
    // Opened at the tone's own rate, so mixed frame k can be compared directly with tone frame k.
    const auto same = audiotest::openSound(folder.path() / "tone.wav", 22050);
    ASSERT_TRUE(same);
    Voice voice;
    voice.setSound(same.get());
    voice.play();
    std::vector<float> block(200, 0.25f);
    ASSERT_EQ(voice.mixInto(block.data(), 100, 2), 100);
    for (int k = 0; k < 100; ++k) {
        EXPECT_NEAR(block[static_cast<size_t>(2 * k)], 0.25f + tone.sampleAt(k, 0), 1e-6);
        EXPECT_NEAR(block[static_cast<size_t>(2 * k + 1)], 0.25f + tone.sampleAt(k, 0), 1e-6);
    }
}

TEST(VoiceMixingTest, MixingALongSoundNeverAllocates) {
    TempFolder folder;
    ToneFile tone;
    tone.rateHz = 22050;
    tone.channels = 2;
    tone.frames = 8 * 22050;
    tone.write(folder.path() / "long.wav");
    const auto sound = audiotest::openSound(folder.path() / "long.wav", 44100);
    ASSERT_TRUE(sound);
    ASSERT_FALSE(sound->isWhole());
    Voice voice;
    voice.setSound(sound.get());
    voice.play();
    std::vector<float> block(2 * 2048);
    // Through several turns of the ring, each waking the read-ahead.
    long allocations = 0;
    int64_t frames = 0;
    while (voice.isPlaying()) {
        const long before = allocationsOfThisThread;
        const int done = voice.mixInto(block.data(), 2048, 2);
        allocations += allocationsOfThisThread - before;
        frames += done;
        if (done == 0) std::this_thread::yield();
    }
    // Eight seconds at 22050 Hz double to 352800 frames at 44100 Hz, which takes at least 173
    // blocks of 2048.
    EXPECT_EQ(frames, 16 * 22050);
    EXPECT_EQ(allocations, 0);
}

}  // namespace
}  // namespace zibbo
