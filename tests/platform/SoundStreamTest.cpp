/*
 * Checks how a sound file becomes samples: decoding of each format, the ring that long sounds are
 * read ahead into, moves to another frame, and the reasons given when a sound is refused. A stream
 * is opened for a device rate, a voice is set on it and mixes blocks out of it, and the result is
 * compared with the tone's own formula. Short sounds are kept whole, while longer ones hold a
 * limited stretch that is refilled as the voice goes on, so tests that need a full ring wait for
 * the stream to settle first.
 */
#include "platform/audio/SoundStream.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <future>
#include <iterator>
#include <limits>

#include "platform/AudioTestSupport.h"
#include "support/ToneFile.h"

namespace zibbo {
namespace {

using audiotest::openSound;
using audiotest::renderRest;
using audiotest::renderWhole;
using audiotest::TempFolder;
using Format = ToneFile::Format;

// The largest difference of a rendered channel from the tone, over output frames [from, to)
// that play source frames [start + from, start + to).
double worstDifference(const std::vector<float>& output, int outputChannels, const ToneFile& tone,
                       int64_t start, int64_t from, int64_t to) {
    double worst = 0.0;
    for (int64_t k = from; k < to; ++k) {
        for (int j = 0; j < outputChannels; ++j) {
            const float v = output[static_cast<size_t>(k * outputChannels + j)];
            // Outputs beyond the tone's channels are compared with its last channel, so a mono
            // tone is expected on every output.
            const double expected = tone.sampleAt(start + k, std::min(j, tone.channels - 1));
            worst = std::max(worst, std::abs(v - expected));
        }
    }
    return worst;
}

struct Encoding {
    const char* name;
    Format format;
    int rateHz;
    int channels;
    int64_t frames;
    bool lossless;
};

void PrintTo(const Encoding& e, std::ostream* os) { *os << e.name; }

class EncodingTest : public ::testing::TestWithParam<Encoding> {};

TEST_P(EncodingTest, OpensWithTheExactFrameCountAndDecodesTheTone) {
    const Encoding& e = GetParam();
    TempFolder folder;
    ToneFile tone;
    tone.rateHz = e.rateHz;
    tone.channels = e.channels;
    tone.frames = e.frames;
    tone.format = e.format;
    const auto path = folder.path() / e.name;
    tone.write(path);

    // Opened at the file's own rate, so nothing is resampled and output frame k can be compared
    // directly with frame k of the tone.
    const auto sound = openSound(path, e.rateHz);
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->frames(), e.frames);
    EXPECT_EQ(sound->rateHz(), e.rateHz);
    EXPECT_EQ(sound->channels(), e.channels);
    const auto output = renderWhole(*sound, e.channels);
    // The count must be exact for lossy formats too. MP3, for one, codes 44100 Hz sound in frames
    // of 1152 samples, and 13230 is no multiple of that, so the padding must not be played.
    ASSERT_EQ(static_cast<int64_t>(output.size()), e.frames * e.channels);

    for (int c = 0; c < e.channels; ++c) {
        double worst = 0.0;
        double sum = 0.0;
        // Lossy codecs smear the edges: judge them by their middle half.
        const int64_t from = e.frames / 4;
        const int64_t to = e.frames - e.frames / 4;
        for (int64_t k = from; k < to; ++k) {
            const float v = output[static_cast<size_t>(k * e.channels + c)];
            worst = std::max(worst, static_cast<double>(std::abs(v - tone.sampleAt(k, c))));
            sum += v * v;
        }
        if (e.lossless) {
            // The tolerance is one step of a 16-bit sample, the error that storing the tone as
            // integers may bring.
            EXPECT_LE(worst, 1.0 / 32767) << "channel " << c;
        } else {
            // A lossy codec changes single samples, so only the level is judged: the rms of a sine
            // is its amplitude over the square root of two.
            const double rms = std::sqrt(sum / static_cast<double>(to - from));
            EXPECT_NEAR(rms, tone.amplitude / std::sqrt(2.0), 0.05) << "channel " << c;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Formats, EncodingTest,
    ::testing::Values(Encoding{"pcm16.wav", Format::wav16, 44100, 1, 6620, true},
                      Encoding{"float.wav", Format::wavFloat, 11025, 2, 1103, true},
                      Encoding{"tone.flac", Format::flac, 22050, 2, 4411, true},
                      Encoding{"tone.ogg", Format::oggVorbis, 48000, 2, 9601, false},
                      Encoding{"tone.mp3", Format::mp3, 44100, 2, 13230, false},
                      Encoding{"low.mp3", Format::mp3, 22050, 1, 4410, false},
                      Encoding{"long.ogg", Format::oggVorbis, 44100, 2, 7 * 44100 + 1, false},
                      Encoding{"long.flac", Format::flac, 22050, 1, 9 * 22050 + 3, true}),
    [](const auto& info) {
        // GoogleTest allows no dots in test names, so "pcm16.wav" becomes "pcm16_wav". The case
        // name itself keeps its dot, as it is also the file name.
        std::string name = info.param.name;
        for (char& ch : name) {
            if (ch == '.') ch = '_';
        }
        return name;
    });

// A tone longer than the sounds kept whole, at the rate of the device it plays on.
class LongSoundTest : public ::testing::Test {
protected:
    LongSoundTest() {
        tone.rateHz = 22050;
        // The 5 extra frames last 0.23 ms, so the length in milliseconds stays at 12000 while the
        // frame count shows whether the tail is kept.
        tone.frames = 12 * 22050 + 5;
        tone.format = Format::wav16;
        tone.write(folder.path() / "long.wav");
        sound = openSound(folder.path() / "long.wav", tone.rateHz);
    }

    // Declared before the sound and so destroyed after it: the stream is gone before the folder
    // that holds its file.
    TempFolder folder;
    ToneFile tone;
    std::unique_ptr<SoundStream> sound;
};

TEST_F(LongSoundTest, OpensWithItsHeadAndHoldsOnlyItsReadAhead) {
    ASSERT_TRUE(sound);
    EXPECT_FALSE(sound->isWhole());
    EXPECT_EQ(sound->frames(), tone.frames);
    EXPECT_EQ(sound->lengthMs(), 12000);
    // Opening promises only the head; more may have been read by now, as the read-ahead runs
    // alongside, hence a lower bound and not equality.
    EXPECT_GE(sound->framesReady(), SoundStream::headMs * tone.rateHz / 1000);
    EXPECT_EQ(sound->capacity(), SoundStream::readAheadMs * tone.rateHz / 1000);
    sound->waitUntilSettled();
    EXPECT_EQ(sound->framesReady(), sound->capacity()) << "reads ahead no further than its ring";
}

TEST_F(LongSoundTest, PlaysThroughItsRingToTheSameSamples) {
    ASSERT_TRUE(sound);
    // An odd block, so the blocks never line up with the ring.
    const auto output = renderWhole(*sound, 1, 1001);
    ASSERT_EQ(static_cast<int64_t>(output.size()), tone.frames);
    for (int64_t k = 0; k < tone.frames; ++k) {
        ASSERT_NEAR(output[static_cast<size_t>(k)], tone.sampleAt(k, 0), 1.0 / 32767)
            << "frame " << k;
    }
}

TEST_F(LongSoundTest, MixerHoldsStillWhileTheReadAheadIsKeptOffAndGoesOnAfter) {
    ASSERT_TRUE(sound);
    // The ring has to be full before the hold begins, or the number of frames played below would
    // depend on how far reading had got.
    sound->waitUntilSettled();
    Voice voice;
    voice.setSound(sound.get());
    voice.play();
    std::vector<float> output(static_cast<size_t>(tone.frames), 0.0f);
    int64_t done = 0;
    {
        // While this lock lives the ring cannot be refilled. The inner block ends its life, so
        // that the rest of the sound can be read afterwards.
        auto hold = sound->holdReadAhead();
        // Mixing on another thread: it must come back however long the read-ahead is held.
        auto mixing = std::async(std::launch::async, [&] {
            // Asks for 200 * 441 = 88200 frames, 4 seconds at this rate. Once the ring is empty a
            // mix returns 0, so the total stops at the ring's capacity.
            for (int block = 0; block < 200; ++block)
                done += voice.mixInto(output.data() + done, 441, 1);
        });
        const bool returned =
            mixing.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
        EXPECT_TRUE(returned) << "the mixer waited for the read-ahead";
        // If the mixer does wait for this lock, it must be released here, or the wait below would
        // hang the test instead of failing it.
        if (!returned) hold.unlock();
        // The other thread writes the count of frames done, so it may be read only after this
        // wait.
        mixing.wait();
    }
    EXPECT_EQ(done, sound->capacity()) << "plays what the ring holds, then holds still";
    EXPECT_EQ(voice.frame(), done);
    // Running out of frames in the ring is not the end of the sound: the voice stays in play and
    // keeps its place.
    EXPECT_TRUE(voice.isPlaying());

    const auto rest = renderRest(voice, 1, 777);
    // The frames from before and after the hold must add up to the whole sound, and the comparison
    // below shows that none was skipped, repeated or filled with silence.
    ASSERT_EQ(done + static_cast<int64_t>(rest.size()), tone.frames);
    std::copy(rest.begin(), rest.end(), output.begin() + done);
    EXPECT_LE(worstDifference(output, 1, tone, 0, 0, tone.frames), 1.0 / 32767);
}

struct Move {
    const char* name;
    bool whole;
    int64_t frame;  // negative: counted from the end
};

void PrintTo(const Move& m, std::ostream* os) { *os << m.name; }

class MoveTest : public ::testing::TestWithParam<Move> {};

TEST_P(MoveTest, MovedVoicePlaysTheSoundFromThatFrameToItsEnd) {
    TempFolder folder;
    ToneFile tone;
    tone.rateHz = 22050;
    // About 2 seconds are kept whole and about 9 are not; the assertion after opening confirms
    // that each case tests the path it names.
    tone.frames = GetParam().whole ? 2 * 22050 + 9 : 9 * 22050 + 9;
    tone.format = Format::wav16;
    tone.write(folder.path() / "tone.wav");
    const auto sound = openSound(folder.path() / "tone.wav", tone.rateHz);
    ASSERT_TRUE(sound);
    ASSERT_EQ(sound->isWhole(), GetParam().whole);
    // Negative frames count back from the end: in the long tone of 198459 frames, -1 means frame
    // 198458, the last one, and leaves one frame to play.
    const int64_t start = GetParam().frame >= 0 ? GetParam().frame : tone.frames + GetParam().frame;

    Voice voice;
    voice.setSound(sound.get());
    // Some playing first, so the move leaves a run that has gone on.
    std::vector<float> played(3000);
    voice.play();
    ASSERT_EQ(voice.mixInto(played.data(), 3000, 1), 3000);
    audiotest::moveVoice(voice, *sound, start);
    EXPECT_EQ(voice.frame(), start);
    const auto output = renderRest(voice, 1, 1000);
    ASSERT_EQ(static_cast<int64_t>(output.size()), tone.frames - start);
    EXPECT_LE(worstDifference(output, 1, tone, start, 0, tone.frames - start), 1.0 / 32767);
    // A voice that has played out rests one past the last frame, wherever it started.
    EXPECT_EQ(voice.frame(), tone.frames);
}

// The voice has played 3000 frames before each move, so frame 1000 lies behind it and 5 * 22050 +
// 17 = 110267 far ahead. The last frames are the edge where hardly anything is left to read.
INSTANTIATE_TEST_SUITE_P(
    Frames, MoveTest,
    ::testing::Values(Move{"WholeToItsStart", true, 0}, Move{"WholeToTheMiddle", true, 22050},
                      Move{"WholeToTheLastFrame", true, -1}, Move{"LongToItsStart", false, 0},
                      Move{"LongBack", false, 1000}, Move{"LongPastTheRing", false, 5 * 22050 + 17},
                      Move{"LongToTheLastFrames", false, -100},
                      Move{"LongToTheLastFrame", false, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SoundStreamTest, MoveToTheEndLeavesNothingToPlay) {
    TempFolder folder;
    ToneFile tone;
    tone.frames = 6 * 44100;
    tone.write(folder.path() / "tone.wav");
    const auto sound = openSound(folder.path() / "tone.wav", 44100);
    ASSERT_TRUE(sound);
    Voice voice;
    voice.setSound(sound.get());
    // The frame count itself is a valid target, one past the last frame; the voice then has
    // nothing to mix and stops playing.
    audiotest::moveVoice(voice, *sound, tone.frames);
    EXPECT_EQ(voice.frame(), tone.frames);
    EXPECT_TRUE(renderRest(voice, 2).empty());
    EXPECT_FALSE(voice.isPlaying());
}

struct BadFile {
    const char* name;
    std::string bytes;
    bool directory;
};

void PrintTo(const BadFile& b, std::ostream* os) { *os << b.name; }

class BadFileTest : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadFileTest, FileThatIsNoSoundFailsWithAReason) {
    TempFolder folder;
    const auto path = folder.path() / "sound" / "bad.wav";
    if (GetParam().directory) {
        std::filesystem::create_directories(path);
    } else {
        audiotest::writeBytes(path, GetParam().bytes);
    }
    std::string error;
    // Failure is told by a null stream together with a text for the player to show, and an empty
    // text would leave a silent failure.
    EXPECT_EQ(SoundStream::open(path, 44100, error), nullptr);
    EXPECT_FALSE(error.empty());
}

// The truncated header passes its length of 16 explicitly because it contains zero bytes, at which
// a plain C string would end. A directory has no content, so its bytes stay empty.
INSTANTIATE_TEST_SUITE_P(
    Files, BadFileTest,
    ::testing::Values(BadFile{"Empty", "", false},
                      BadFile{"Text", "this is not a sound, only some words in a file\n", false},
                      BadFile{"TruncatedHeader", std::string("RIFF\x24\x08\0\0WAVEfmt ", 16),
                              false},
                      BadFile{"Directory", "", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SoundStreamTest, RateTooFarFromTheDevicesFailsWithAReason) {
    TempFolder folder;
    ToneFile tone;
    // The device would need 480 output frames for each frame of this sound. A ratio of 220.5, from
    // 200 to 44100 Hz, still opens in the limit cases below.
    tone.rateHz = 100;
    tone.frequencyHz = 10.0;
    tone.frames = 100;
    tone.write(folder.path() / "slow.wav");
    std::string error;
    EXPECT_EQ(SoundStream::open(folder.path() / "slow.wav", 48000, error), nullptr);
    EXPECT_NE(error.find("rate"), std::string::npos) << error;
}

// A header may claim any number of channels and any length: past the game's limits the sound
// fails to open with a reason, read from a file or from bytes alike, before anything is decoded.
struct SoundLimit {
    const char* name;
    int rateHz;
    int channels;
    int64_t frames;
    const char* refusal;  // a word of the reason; null when the sound opens
};

void PrintTo(const SoundLimit& l, std::ostream* os) { *os << l.name; }

class SoundLimitTest : public ::testing::TestWithParam<SoundLimit> {};

TEST_P(SoundLimitTest, OpensWithinTheLimitsAndFailsWithAReasonBeyond) {
    const SoundLimit& limit = GetParam();
    TempFolder folder;
    ToneFile tone;
    tone.rateHz = limit.rateHz;
    tone.channels = limit.channels;
    tone.frames = limit.frames;
    // An eighth of the rate gives eight samples to a period of the first channel, so the tone
    // stays representable even at 200 Hz.
    tone.frequencyHz = limit.rateHz / 8.0;
    const auto path = folder.path() / "sound" / "tone.wav";
    tone.write(path);
    std::ifstream in(path, std::ios::binary);
    // Takes the bytes from the written file, so both ways of opening see the same content.
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};

    for (const bool fromBytes : {false, true}) {
        SCOPED_TRACE(fromBytes ? "from bytes" : "from the file");
        std::string error;
        const auto sound = fromBytes ? SoundStream::openBytes(bytes, 44100, error)
                                     : SoundStream::open(path, 44100, error);
        if (!limit.refusal) {
            ASSERT_NE(sound, nullptr) << error;
            EXPECT_EQ(sound->frames(), limit.frames);
            EXPECT_EQ(sound->channels(), limit.channels);
        } else {
            EXPECT_EQ(sound, nullptr);
            // Looks for a word of the reason, which shows that the intended limit refused the
            // sound and not some other failure.
            EXPECT_NE(error.find(limit.refusal), std::string::npos) << error;
        }
    }
}

// Limits are tried at the last accepted value and one past it: 8 and 9 channels, 720000 and 720001
// frames at 200 Hz (an hour is 3600 * 200), and 705600 and 705601 Hz for a device at 44100 Hz.
INSTANTIATE_TEST_SUITE_P(
    Limits, SoundLimitTest,
    ::testing::Values(SoundLimit{"EightChannels", 8000, 8, 800, nullptr},
                      SoundLimit{"NineChannels", 8000, 9, 800, "channels"},
                      SoundLimit{"AnHour", 200, 1, 200 * 3600, nullptr},
                      SoundLimit{"LongerThanAnHour", 200, 1, 200 * 3600 + 1, "hour"},
                      SoundLimit{"SixteenTimesTheDevicesRate", 44100 * 16, 1, 800, nullptr},
                      // Found measuring: at 256 times the device's rate a
                      // sound of 4 s took a minute to open.
                      SoundLimit{"FasterStill", 44100 * 16 + 1, 1, 800, "rate"}),
    [](const auto& info) { return std::string(info.param.name); });

// A sound from bytes plays the same samples as from its file.
TEST(SoundStreamTest, SoundFromBytesPlaysAsFromItsFile) {
    TempFolder folder;
    ToneFile tone;
    tone.rateHz = 22050;
    tone.frames = 22050 / 4;
    const auto path = folder.path() / "sound" / "tone.wav";
    tone.write(path);
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string error;
    const auto fromFile = SoundStream::open(path, 44100, error);
    const auto fromBytes = SoundStream::openBytes(bytes, 44100, error);
    ASSERT_NE(fromFile, nullptr);
    ASSERT_NE(fromBytes, nullptr) << error;
    ASSERT_TRUE(fromBytes->isWhole());
    // The counts must agree before the samples are compared, since the comparison walks both rings
    // by the first one's count.
    ASSERT_EQ(fromBytes->runFrames(), fromFile->runFrames());
    EXPECT_TRUE(
        std::equal(fromFile->ring(), fromFile->ring() + fromFile->runFrames(), fromBytes->ring()));
}

// A mono 32-bit floating-point wave file of the samples.
std::string floatWave(const std::vector<float>& samples, int rateHz) {
    std::string bytes;
    // Appends the low count bytes of a value, lowest first, as wave files store numbers: put(16,
    // 4) adds 16, 0, 0, 0.
    const auto put = [&](uint32_t value, int count) {
        for (int i = 0; i < count; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xff);
    };
    const auto dataBytes = static_cast<uint32_t>(samples.size() * sizeof(float));
    bytes += "RIFF";
    // The RIFF size leaves out its own 8 bytes, so it is the other 36 bytes of the header plus the
    // data: 3000 samples make 12000 bytes of data and a size of 12036.
    put(36 + dataBytes, 4);
    bytes += "WAVEfmt ";
    put(16, 4);
    put(3, 2);  // floating point
    put(1, 2);
    put(static_cast<uint32_t>(rateHz), 4);
    // Bytes per second: one channel of 4 bytes for each frame. The next two fields, 4 bytes to a
    // frame and 32 bits to a sample, must agree with it.
    put(static_cast<uint32_t>(rateHz) * 4, 4);
    put(4, 2);
    put(32, 2);
    bytes += "data";
    put(dataBytes, 4);
    bytes.append(reinterpret_cast<const char*>(samples.data()), dataBytes);
    return bytes;
}

// Found by fuzzing: a float file's samples that are no number reached the device as such.
// They play as silence, and samples beyond any sound as the loudest one, at the device's rate
// and through the converter alike.
TEST(SoundStreamTest, SamplesThatAreNoNumberPlayAsNumbers) {
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<float> pattern{0.25f, std::nanf(""), inf, -inf, 1e30f, -0.5f};
    // What each sample of the pattern must become: no number turns into silence, infinities and
    // 1e30 are cut to 64 with their sign kept, and ordinary values pass unchanged.
    const std::vector<float> played{0.25f, 0.0f, 64.0f, -64.0f, 64.0f, -0.5f};
    std::vector<float> samples;
    // 500 rounds of 6 make 3000 samples, 68 ms at 44100 Hz, short enough to be kept whole and so
    // to be read straight from the ring.
    for (int i = 0; i < 500; ++i) samples.insert(samples.end(), pattern.begin(), pattern.end());
    // The first rate equals the file's and needs no conversion; the second sends the samples
    // through the converter.
    for (const int deviceRate : {44100, 48000}) {
        SCOPED_TRACE(deviceRate);
        std::string error;
        const auto sound = SoundStream::openBytes(floatWave(samples, 44100), deviceRate, error);
        ASSERT_NE(sound, nullptr) << error;
        ASSERT_TRUE(sound->isWhole());
        const float* ring = sound->ring();
        for (int64_t k = 0; k < sound->runFrames(); ++k) {
            // Through the converter only finiteness is checked, because its filter blends
            // neighbouring samples. That blending is also why a bad sample has to be replaced
            // before it: one NaN would spoil every output frame whose filter touches it.
            ASSERT_TRUE(std::isfinite(ring[k])) << "output frame " << k;
            if (deviceRate == 44100) {
                // The pattern repeats every 6 frames, so frame 7 is compared with entry 1, the
                // silence in place of the NaN.
                ASSERT_EQ(ring[k], played[k % played.size()]) << k;
            }
        }
    }
}

}  // namespace
}  // namespace zibbo
