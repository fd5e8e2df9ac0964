#include "GameFolder.h"
#include "HouseCatalog.h"
#include "MusicComposer.h"
#include "SoundLevels.h"
#include "Synth.h"

#include <gtest/gtest.h>

#include <ebur128.h>
#include <sndfile.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <memory>
#include <string>

namespace {

const double maxPeak = std::pow(10.0, -1.0 / 20.0);  // -1 dBFS
constexpr double maxDc = 0.002;
constexpr double maxEffectJump = 0.03;  // full scale = 1
constexpr double maxMusicJump = 0.06;   // lossy coding blurs the joint a little
constexpr double levelSpreadDb = 6.0;
constexpr double quietUnderLu = 8.0;  // a hush in the music: this far under its loudness

double peakOf(const GameFolder::Sound& s) {
    double p = 0;
    for (float v : s.samples) p = std::max(p, double(std::fabs(v)));
    return p;
}

double dcOf(const GameFolder::Sound& s, int channel) {
    double sum = 0;
    for (long f = 0; f < s.frames(); ++f) sum += s.samples[size_t(f * s.channels + channel)];
    return s.frames() ? sum / s.frames() : 0;
}

// The largest step between the last frame and the first, over all channels.
double loopJump(const GameFolder::Sound& s) {
    double jump = 0;
    for (int c = 0; c < s.channels; ++c)
        jump =
            std::max(jump, double(std::fabs(s.samples[size_t(c)] -
                                            s.samples[size_t((s.frames() - 1) * s.channels + c)])));
    return jump;
}

// Loudness while the sound is heard: RMS over the 50 ms windows carrying at least a tenth of
// the loudest window's RMS.
double activeLevelDb(const GameFolder::Sound& s) {
    const long window = s.sampleRate / 20;
    std::vector<double> power;
    for (long start = 0; start + window <= s.frames(); start += window) {
        double sum = 0;
        for (long i = start * s.channels; i < (start + window) * s.channels; ++i)
            sum += double(s.samples[size_t(i)]) * s.samples[size_t(i)];
        power.push_back(sum / double(window * s.channels));
    }
    const double loudest = *std::max_element(power.begin(), power.end());
    double sum = 0;
    int n = 0;
    for (double p : power)
        if (p >= loudest / 100) {
            sum += p;
            ++n;
        }
    return 10 * std::log10(sum / n);
}

GameFolder::Sound effect(const std::string& name) {
    return GameFolder::readSound(
        GameFolder::path("sound\\" + QString::fromStdString(name) + ".wav"));
}

// Decoding minutes of Vorbis takes a while: each tune is read once for all the tests.
const GameFolder::Sound& music(int house) {
    static std::map<int, GameFolder::Sound> decoded;
    auto found = decoded.find(house);
    if (found == decoded.end())
        found = decoded
                    .emplace(house, GameFolder::readSound(
                                        GameFolder::path(QString("music\\house%1.ogg").arg(house))))
                    .first;
    return found->second;
}

struct Loudness {
    double integratedLufs = -HUGE_VAL;
    double rangeLu = 0;
    double truePeakDb = -HUGE_VAL;
};

// What a reading measures (libebur128's modes) past the integrated loudness. The true peak
// reads the sound four times over, the range keeps every 3 s: over ten minutes of music each
// takes seconds.
constexpr int integratedOnly = EBUR128_MODE_I;
constexpr int withRange = EBUR128_MODE_I | EBUR128_MODE_LRA;
constexpr int withRangeAndTruePeak = withRange | EBUR128_MODE_TRUE_PEAK;

// Frames [from, to) of a sound (to < 0: to its end), leaving out frames [skipFrom, skipTo).
struct Stretch {
    long from = 0, to = -1, skipFrom = 0, skipTo = 0;
};

// EBU R 128 over a stretch of a sound; a mono effect counts on both speakers, as the game plays
// it.
Loudness loudnessOf(const GameFolder::Sound& s, int reading = withRangeAndTruePeak,
                    Stretch stretch = {}) {
    const long from = stretch.from, to = stretch.to < 0 ? s.frames() : stretch.to;
    Loudness l;
    struct Free {
        void operator()(ebur128_state* st) const { ebur128_destroy(&st); }
    };
    std::unique_ptr<ebur128_state, Free> st(
        ebur128_init(unsigned(s.channels), unsigned(s.sampleRate), unsigned(reading)));
    if (!st || to <= from) return l;
    if (s.channels == 1) ebur128_set_channel(st.get(), 0, EBUR128_DUAL_MONO);
    const auto add = [&](long a, long b) {
        if (b > a)
            ebur128_add_frames_float(st.get(), s.samples.data() + a * s.channels, size_t(b - a));
    };
    if (stretch.skipTo > stretch.skipFrom) {
        add(from, std::min(to, stretch.skipFrom));
        add(std::max(from, stretch.skipTo), to);
    } else {
        add(from, to);
    }
    ebur128_loudness_global(st.get(), &l.integratedLufs);
    if ((reading & EBUR128_MODE_LRA) == EBUR128_MODE_LRA)
        ebur128_loudness_range(st.get(), &l.rangeLu);
    if ((reading & EBUR128_MODE_TRUE_PEAK) == EBUR128_MODE_TRUE_PEAK) {
        double peak = 0;
        for (int c = 0; c < s.channels; ++c) {
            double p = 0;
            ebur128_true_peak(st.get(), unsigned(c), &p);
            peak = std::max(peak, p);
        }
        l.truePeakDb = 20 * std::log10(peak);
    }
    return l;
}

// Level in dB of what a filter chain lets through, over frames [from, to), against the level
// of everything there.
double shareDb(const GameFolder::Sound& s, std::vector<Synth::Biquad> chain, long from, long to) {
    double all = 0, kept = 0;
    for (int c = 0; c < s.channels; ++c) {
        std::vector<Synth::Biquad> filters = chain;
        for (long f = from; f < to; ++f) {
            float x = s.samples[size_t(f * s.channels + c)];
            all += double(x) * x;
            for (Synth::Biquad& b : filters) x = b.process(x);
            kept += double(x) * x;
        }
    }
    return 10 * std::log10(std::max(kept, 1e-30) / std::max(all, 1e-30));
}

// Fourth-order Butterworth sections.
std::vector<Synth::Biquad> highPass(int rate, double hz) {
    return {Synth::Biquad::highPass(rate, hz, 0.5412), Synth::Biquad::highPass(rate, hz, 1.3066)};
}
std::vector<Synth::Biquad> lowPass(int rate, double hz) {
    return {Synth::Biquad::lowPass(rate, hz, 0.5412), Synth::Biquad::lowPass(rate, hz, 1.3066)};
}

// Pearson correlation of the left and right channels over frames [from, to).
double leftRightCorrelation(const GameFolder::Sound& s, long from, long to) {
    double ll = 0, rr = 0, lr = 0;
    for (long f = from; f < to; ++f) {
        const double l = s.samples[size_t(2 * f)], r = s.samples[size_t(2 * f + 1)];
        ll += l * l;
        rr += r * r;
        lr += l * r;
    }
    return ll > 0 && rr > 0 ? lr / std::sqrt(ll * rr) : 1.0;
}

// The sound as a single speaker plays it: both channels at half level, on both speakers.
GameFolder::Sound monoFoldDown(const GameFolder::Sound& s) {
    GameFolder::Sound mono;
    mono.opened = s.opened;
    mono.format = s.format;
    mono.channels = 1;
    mono.sampleRate = s.sampleRate;
    mono.samples.resize(size_t(s.frames()));
    for (long f = 0; f < s.frames(); ++f)
        mono.samples[size_t(f)] = 0.5f * (s.samples[size_t(2 * f)] + s.samples[size_t(2 * f + 1)]);
    return mono;
}

// The largest magnitude over all channels of one frame.
double frameLevel(const GameFolder::Sound& s, long frame) {
    double level = 0;
    for (int c = 0; c < s.channels; ++c)
        level = std::max(level, double(std::fabs(s.samples[size_t(frame * s.channels + c)])));
    return level;
}

// RMS level in dB of `window` frames from `start`, reading round the loop.
double loopedLevelDb(const GameFolder::Sound& s, long start, long window) {
    double sum = 0;
    for (long i = 0; i < window; ++i) {
        long f = (start + i) % s.frames();
        if (f < 0) f += s.frames();
        for (int c = 0; c < s.channels; ++c) {
            const double v = s.samples[size_t(f * s.channels + c)];
            sum += v * v;
        }
    }
    return 10 * std::log10(std::max(sum / double(window * s.channels), 1e-20));
}

// EBU R 128 short-term loudness (the last 3 s) every `hop` frames through the sound, from its
// first full 3 s on.
std::vector<double> shortTermLufs(const GameFolder::Sound& s, long hop) {
    struct Free {
        void operator()(ebur128_state* st) const { ebur128_destroy(&st); }
    };
    std::unique_ptr<ebur128_state, Free> st(
        ebur128_init(unsigned(s.channels), unsigned(s.sampleRate), EBUR128_MODE_S));
    std::vector<double> out;
    if (!st) return out;
    for (long done = 0; done + hop <= s.frames(); done += hop) {
        ebur128_add_frames_float(st.get(), s.samples.data() + done * s.channels, size_t(hop));
        double l = -HUGE_VAL;
        if (done + hop >= 3L * s.sampleRate) {
            ebur128_loudness_shortterm(st.get(), &l);
            out.push_back(l);
        }
    }
    return out;
}

// The longest stretch where the short-term loudness stays `underLu` or more under the sound's
// integrated loudness: its length by the readings (every 0.5 s) and the frames it covers, from
// 3 s before its first quiet reading to its last.
struct QuietStretch {
    double seconds = 0;
    long from = 0, to = 0;
};
QuietStretch longestQuietStretch(const GameFolder::Sound& s, double integrated, double underLu) {
    const long hop = s.sampleRate / 2;
    const std::vector<double> shortTerm = shortTermLufs(s, hop);
    QuietStretch longest;
    double run = 0;
    for (size_t k = 0; k < shortTerm.size(); ++k) {
        run = shortTerm[k] <= integrated - underLu ? run + 0.5 : 0;
        if (run > longest.seconds) {
            longest.seconds = run;
            longest.to = long(k + 6) * hop;  // the reading covers the 3 s up to here
            longest.from = longest.to - std::lround((run + 3.0) * s.sampleRate);
        }
    }
    return longest;
}

// A tune's loudness over its whole loop, and its hush: read once for all the music's cases.
struct TuneLoudness {
    Loudness whole;
    QuietStretch hush;
};
const TuneLoudness& tuneLoudness(int house) {
    static std::map<int, TuneLoudness> read;
    auto found = read.find(house);
    if (found == read.end()) {
        const GameFolder::Sound& s = music(house);
        TuneLoudness t;
        t.whole = loudnessOf(s);
        t.hush = longestQuietStretch(s, t.whole.integratedLufs, quietUnderLu);
        found = read.emplace(house, t).first;
    }
    return found->second;
}

// The loudest 400 ms of a sound (EBU R 128 momentary loudness, every 10 ms), played as a loop
// so a peak across the joint counts too.
double loudestMomentaryLufs(const GameFolder::Sound& s) {
    struct Free {
        void operator()(ebur128_state* st) const { ebur128_destroy(&st); }
    };
    std::unique_ptr<ebur128_state, Free> st(
        ebur128_init(unsigned(s.channels), unsigned(s.sampleRate), EBUR128_MODE_M));
    if (!st) return HUGE_VAL;
    if (s.channels == 1) ebur128_set_channel(st.get(), 0, EBUR128_DUAL_MONO);
    const long hop = s.sampleRate / 100, window = s.sampleRate * 4 / 10;
    double loudest = -HUGE_VAL;
    for (long done = 0; done < s.frames() + window; done += hop) {
        std::vector<float> block;
        for (long f = done; f < done + hop; ++f) {
            const long at = f % s.frames();
            for (int c = 0; c < s.channels; ++c)
                block.push_back(s.samples[size_t(at * s.channels + c)]);
        }
        ebur128_add_frames_float(st.get(), block.data(), size_t(hop));
        double m = -HUGE_VAL;
        if (done + hop >= window && ebur128_loudness_momentary(st.get(), &m) == EBUR128_SUCCESS)
            loudest = std::max(loudest, m);
    }
    return loudest;
}

// What a small speaker leaves of a sound: everything under 200 Hz taken out (a fourth-order
// high-pass), the loop run twice so the filter has settled when the second pass is kept.
GameFolder::Sound throughSmallSpeaker(const GameFolder::Sound& s) {
    GameFolder::Sound out = s;
    for (int c = 0; c < s.channels; ++c) {
        std::vector<Synth::Biquad> filters = highPass(s.sampleRate, 200);
        for (int pass = 0; pass < 2; ++pass)
            for (long f = 0; f < s.frames(); ++f) {
                float x = s.samples[size_t(f * s.channels + c)];
                for (Synth::Biquad& b : filters) x = b.process(x);
                out.samples[size_t(f * s.channels + c)] = x;
            }
    }
    return out;
}

}  // namespace

class Effect : public ::testing::TestWithParam<std::string> {};

TEST_P(Effect, IsSixteenBitPcmWave) {
    const GameFolder::Sound s = effect(GetParam());
    ASSERT_TRUE(s.opened);
    EXPECT_EQ(s.format & SF_FORMAT_TYPEMASK, SF_FORMAT_WAV);
    EXPECT_EQ(s.format & SF_FORMAT_SUBMASK, SF_FORMAT_PCM_16);
    EXPECT_EQ(s.channels, 1);
    EXPECT_TRUE(s.sampleRate == 22050 || s.sampleRate == 44100) << s.sampleRate;
    EXPECT_GT(s.frames(), 0);
}

TEST_P(Effect, PeaksBelowOneDecibelWithoutOffset) {
    const GameFolder::Sound s = effect(GetParam());
    ASSERT_TRUE(s.opened);
    EXPECT_LE(peakOf(s), maxPeak);
    EXPECT_LE(std::fabs(dcOf(s, 0)), maxDc);
}

// Effects repeat while their activity runs: the end must meet the start.
TEST_P(Effect, LoopsWithoutAJump) {
    const GameFolder::Sound s = effect(GetParam());
    ASSERT_TRUE(s.opened);
    ASSERT_GT(s.frames(), 1);
    EXPECT_LE(loopJump(s), maxEffectJump);
}

// A player starting the sound from silence, or stopping at its end, must not click: the first
// and the last frame are silent (under -60 dBFS).
TEST_P(Effect, StartsAndEndsAtSilence) {
    const GameFolder::Sound s = effect(GetParam());
    ASSERT_TRUE(s.opened);
    ASSERT_GT(s.frames(), 1);
    EXPECT_LE(frameLevel(s, 0), 0.001);
    EXPECT_LE(frameLevel(s, s.frames() - 1), 0.001);
}

INSTANTIATE_TEST_SUITE_P(Activity, Effect,
                         ::testing::Values("comp", "run", "read", "sleep", "tv", "eat", "swim",
                                           "empty"),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             name[0] = static_cast<char>(std::toupper(name[0]));
                             return name;
                         });

TEST(Effects, AreEvenlyLoud) {
    std::map<std::string, double> levels;
    for (const char* name : {"comp", "run", "read", "sleep", "tv", "eat", "swim"}) {
        const GameFolder::Sound s = effect(name);
        ASSERT_TRUE(s.opened) << name;
        levels[name] = activeLevelDb(s);
    }
    auto [lo, hi] = std::minmax_element(levels.begin(), levels.end(),
                                        [](auto a, auto b) { return a.second < b.second; });
    EXPECT_LE(hi->second - lo->second, levelSpreadDb)
        << lo->first << " " << lo->second << " dB, " << hi->first << " " << hi->second << " dB";
    EXPECT_GT(lo->second, -30.0) << lo->first << " is too quiet to hear";
}

// Every activity sound is as loud as the others, a little over the music.
TEST(Effects, SitAtOneLoudnessAboveTheMusic) {
    for (const char* name : {"comp", "run", "read", "sleep", "tv", "eat", "swim"}) {
        const GameFolder::Sound s = effect(name);
        ASSERT_TRUE(s.opened) << name;
        const Loudness l = loudnessOf(s);
        EXPECT_NEAR(l.integratedLufs, SoundLevels::effectLufs, SoundLevels::toleranceLu) << name;
        EXPECT_LE(l.truePeakDb, SoundLevels::maxTruePeakDb + 0.1) << name;
    }
    EXPECT_GT(SoundLevels::effectLufs, SoundLevels::musicLufs);
}

// Laptop and phone speakers give next to nothing under 200 Hz: an effect must still be heard
// through them, so most of its loudness lies above.
TEST(Effects, KeepTheirLoudnessOnASmallSpeaker) {
    for (const char* name : {"comp", "run", "read", "sleep", "tv", "eat", "swim"}) {
        const GameFolder::Sound s = effect(name);
        ASSERT_TRUE(s.opened) << name;
        const double full = loudnessOf(s, integratedOnly).integratedLufs;
        const double small = loudnessOf(throughSmallSpeaker(s), integratedOnly).integratedLufs;
        EXPECT_GE(small, full - 3.0)
            << name << ": " << full << " LUFS, " << small << " LUFS over 200 Hz";
    }
}

// No moment of an effect jumps far out of the music it plays over.
TEST(Effects, HaveNoStartlingMoment) {
    for (const char* name : {"comp", "run", "read", "sleep", "tv", "eat", "swim"}) {
        const GameFolder::Sound s = effect(name);
        ASSERT_TRUE(s.opened) << name;
        EXPECT_LE(loudestMomentaryLufs(s), SoundLevels::musicLufs + 6.0) << name;
    }
}

TEST(Effects, TvLastsPastTheFurthestRandomStart) {
    const GameFolder::Sound s = effect("tv");
    ASSERT_TRUE(s.opened);
    EXPECT_GE(s.seconds(), 33.0);
}

TEST(Effects, EmptyIsShortSilence) {
    const GameFolder::Sound s = effect("empty");
    ASSERT_TRUE(s.opened);
    EXPECT_EQ(peakOf(s), 0.0);
    EXPECT_LE(s.seconds(), 0.5);
}

class Music : public ::testing::TestWithParam<int> {};

TEST_P(Music, IsALongLoopThatMeetsItsStart) {
    const GameFolder::Sound& s = music(GetParam());
    ASSERT_TRUE(s.opened);
    EXPECT_GE(s.seconds(), 40.0);
    EXPECT_LE(peakOf(s), maxPeak);
    for (int c = 0; c < s.channels; ++c) EXPECT_LE(std::fabs(dcOf(s, c)), maxDc);
    EXPECT_LE(loopJump(s), maxMusicJump);
    EXPECT_GT(activeLevelDb(s), -30.0);
}

// A house takes hours: its music plays ten minutes before it comes round again, and the file
// is the whole score, so what the score says of a loop holds for the file.
TEST_P(Music, LastsTenMinutesBeforeItRepeats) {
    const GameFolder::Sound& s = music(GetParam());
    ASSERT_TRUE(s.opened);
    EXPECT_EQ(s.channels, 2);
    EXPECT_EQ(s.sampleRate, 44100);
    EXPECT_GE(s.seconds(), 600.0);
    const HouseDescription& house = HouseCatalog::houses()[size_t(GetParam() - 1)];
    EXPECT_NEAR(s.seconds(), MusicComposer::score(house.theme).seconds(), 0.01);
}

// Once a loop the music all but rests: 30 to 90 s far under its own loudness (short-term
// loudness 8 LU or more under the integrated), yet not digital silence: the room and a soft pad
// are still there, every 50 ms of the hush stays above -60 dBFS.
TEST_P(Music, RestsInAQuietStretchThatIsNotSilence) {
    const GameFolder::Sound& s = music(GetParam());
    ASSERT_TRUE(s.opened);
    const double integrated = tuneLoudness(GetParam()).whole.integratedLufs;
    const QuietStretch& hush = tuneLoudness(GetParam()).hush;
    EXPECT_GE(hush.seconds, 30.0) << "integrated " << integrated << " LUFS";
    EXPECT_LE(hush.seconds, 90.0);
    const long window = s.sampleRate / 20;
    double softest = HUGE_VAL;
    for (long from = hush.from; from + window <= hush.to; from += window)
        softest = std::min(softest, loopedLevelDb(s, from, window));
    EXPECT_GE(softest, -60.0) << "in the hush from " << double(hush.from) / s.sampleRate << " s";
}

// Every house plays at one loudness, so a new house is neither a shock nor a whisper; apart from
// its one hush the quiet sections stay within reach of the loud ones, so none is lost under the
// effects.
TEST_P(Music, IsAtTheMusicLoudnessWithAModestRange) {
    const GameFolder::Sound& s = music(GetParam());
    ASSERT_TRUE(s.opened);
    const Loudness& l = tuneLoudness(GetParam()).whole;
    EXPECT_NEAR(l.integratedLufs, SoundLevels::musicLufs, SoundLevels::toleranceLu);
    const QuietStretch& hush = tuneLoudness(GetParam()).hush;
    const Loudness playing = loudnessOf(s, withRange, {.skipFrom = hush.from, .skipTo = hush.to});
    EXPECT_GE(playing.rangeLu, 2.0) << "the sections do not rise and fall";
    EXPECT_LE(playing.rangeLu, 10.0) << "outside the hush of " << hush.seconds << " s";
    EXPECT_LE(l.truePeakDb, SoundLevels::maxTruePeakDb);
}

// The mix is wide but holds together: the two speakers never pull against each other for long,
// and a single speaker playing both channels keeps the music's loudness.
TEST_P(Music, IsWideWithoutCancellingOnOneSpeaker) {
    const GameFolder::Sound& s = music(GetParam());
    ASSERT_TRUE(s.opened);
    ASSERT_EQ(s.channels, 2);
    EXPECT_GE(leftRightCorrelation(s, 0, s.frames()), 0.1);
    const long window = 3L * s.sampleRate;
    double worst = 1;
    double worstAt = 0;
    for (long from = 0; from + window <= s.frames(); from += window / 2) {
        const double c = leftRightCorrelation(s, from, from + window);
        if (c < worst) {
            worst = c;
            worstAt = double(from) / s.sampleRate;
        }
    }
    EXPECT_GE(worst, -0.2) << "3 s from " << worstAt << " s";
    const double stereo = tuneLoudness(GetParam()).whole.integratedLufs;
    EXPECT_GE(loudnessOf(monoFoldDown(s), integratedOnly).integratedLufs, stereo - 2.0);
}

// The game starts the music from silence and stops it anywhere: its first and last frames are
// silent, the encoder's noise apart (under -50 dBFS).
TEST_P(Music, StartsAndEndsAtSilence) {
    const GameFolder::Sound& s = music(GetParam());
    ASSERT_TRUE(s.opened);
    EXPECT_LE(frameLevel(s, 0), 0.003);
    EXPECT_LE(frameLevel(s, s.frames() - 1), 0.003);
}

// Across its own joint the music goes on: no 250 ms at the joint falls far under the level of
// the 3 s either side (the outro's last beat into the intro's first).
TEST_P(Music, KeepsItsLevelAcrossTheJoint) {
    const GameFolder::Sound& s = music(GetParam());
    ASSERT_TRUE(s.opened);
    const long hop = s.sampleRate / 20, window = s.sampleRate / 4;
    std::vector<double> around;
    for (long from = -3L * s.sampleRate; from + window <= 3L * s.sampleRate; from += hop)
        around.push_back(loopedLevelDb(s, from, window));
    std::sort(around.begin(), around.end());
    const double median = around[around.size() / 2];
    for (long from = -window; from <= window; from += hop)
        EXPECT_GE(loopedLevelDb(s, from, window), median - 8.0)
            << "250 ms from " << double(from) / s.sampleRate << " s; median " << median << " dB";
}

// The mix stops at 16 kHz: what is left above is the encoder's own noise.
TEST_P(Music, HasNothingAboveSixteenKilohertz) {
    const GameFolder::Sound& s = music(GetParam());
    ASSERT_TRUE(s.opened);
    EXPECT_LE(shareDb(s, highPass(s.sampleRate, 16500), 0, s.frames()), -40.0);
}

// The sections are heard as changes: from one to the next the loudness moves, or the balance
// of bass and treble does.
TEST_P(Music, SectionsSoundDifferentFromTheOneBefore) {
    const GameFolder::Sound& s = music(GetParam());
    ASSERT_TRUE(s.opened);
    const HouseDescription& house = HouseCatalog::houses()[size_t(GetParam() - 1)];
    const Score score = MusicComposer::score(house.theme);
    struct Colour {
        std::string name;
        double lufs, bassDb, trebleDb;
    };
    std::vector<Colour> colours;
    const auto& sections = score.sections();
    for (size_t i = 0; i < sections.size(); ++i) {
        const int endBar = i + 1 < sections.size() ? sections[i + 1].bar : score.bars();
        const long from =
            std::lround(score.secondsAt(sections[i].bar * score.beatsPerBar()) * s.sampleRate);
        const long to = std::min(
            s.frames(), std::lround(score.secondsAt(endBar * score.beatsPerBar()) * s.sampleRate));
        colours.push_back({sections[i].name,
                           loudnessOf(s, integratedOnly, {from, to}).integratedLufs,
                           shareDb(s, lowPass(s.sampleRate, 250), from, to),
                           shareDb(s, highPass(s.sampleRate, 4000), from, to)});
    }
    for (size_t i = 0; i < colours.size(); ++i) {
        const Colour& a = colours[i];
        const Colour& b = colours[(i + 1) % colours.size()];  // the last leads into the first
        const double change = std::max({std::fabs(a.lufs - b.lufs), std::fabs(a.bassDb - b.bassDb),
                                        std::fabs(a.trebleDb - b.trebleDb)});
        EXPECT_GE(change, 1.5) << a.name << " -> " << b.name << ": " << a.lufs << "/" << b.lufs
                               << " LUFS, bass " << a.bassDb << "/" << b.bassDb << " dB, treble "
                               << a.trebleDb << "/" << b.trebleDb << " dB";
    }
}

INSTANTIATE_TEST_SUITE_P(House, Music, ::testing::Values(1, 2, 3, 4),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "House" + std::to_string(info.param);
                         });
