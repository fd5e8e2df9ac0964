#include "EffectComposer.h"

#include "LoopFilter.h"
#include "LoudnessMeter.h"
#include "Prng.h"
#include "Reverb.h"
#include "SoundLevels.h"
#include "Synth.h"
#include "TvShowTune.h"

#include <array>
#include <cmath>
#include <string_view>

namespace media = zibbo::media;
using media::Effect;

namespace {

// The voices, while they speak, sit this far under the tune at its loudest.
constexpr double talkUnderTuneLu = 2.0;

LoopBuffer computer() {
    LoopBuffer out(EffectComposer::sampleRate, 1, 2.4);
    Prng rng(101);
    // bursts of typing: quick clicks with the odd heavier key
    for (double burst : {0.08, 1.25}) {
        double t = burst;
        const double end = burst + 0.85;
        while (t < end) {
            const bool space = rng.below(7) == 0;
            Synth::noiseBurst(out, t, space ? 0.028 : 0.014, space ? 1800 : 3600,
                              space ? 1400 : 3000, 1.4, space ? 0.9 : 0.7, 0, 0.15, rng);
            Synth::chirp(out, t, 0.012, 260, 180, 0.12, 0, 0.001, 0.008);
            t += rng.range(0.07, 0.14);
        }
    }
    // the computer answers with two friendly beeps
    Synth::Instrument beep;
    beep.wave = Synth::Wave::square;
    beep.cutoff = 2500;
    beep.env = {0.004, 0.08, 0.7, 0.03};
    Synth::note(out, beep, 1.02, 0.07, 880, 0.16, 0);
    Synth::note(out, beep, 1.12, 0.09, 1318.5, 0.16, 0);
    Synth::note(out, beep, 2.20, 0.07, 1174.7, 0.14, 0);
    Reverb::room(out, 0.25, 0.7);
    return out;
}

LoopBuffer running() {
    LoopBuffer out(EffectComposer::sampleRate, 1, 2.0);
    Prng rng(202);
    for (int step = 0; step < 8; ++step) {
        const double t = 0.03 + step * 0.25;
        // a soft thump of a foot on the belt, the knock of the deck under it (which a small
        // speaker still plays) and the belt's scuff
        Synth::chirp(out, t, 0.09, 110, 48, step % 2 ? 0.35 : 0.4, 0, 0.003, 0.05);
        Synth::chirp(out, t, 0.07, 440, 260, step % 2 ? 0.4 : 0.46, 0, 0.002, 0.05);
        Synth::noiseBurst(out, t + 0.005, 0.08, 1000, 600, 0.9, 0.8, 0, 0.2, rng);
    }
    // huff-huff, twice per second
    for (int b = 0; b < 4; ++b) {
        const double t = 0.12 + b * 0.5;
        Synth::noiseBurst(out, t, 0.16, 1100, 800, 1.1, b % 2 ? 0.55 : 0.45, 0, 0.25, rng);
    }
    // the motor's steady hum: whole cycles in the loop so it joins seamlessly
    Synth::Instrument hum;
    hum.wave = Synth::Wave::triangle;
    hum.cutoff = 400;
    hum.env = {0.3, 0.1, 1.0, 0.3};
    for (double t : {0.0, 1.0}) Synth::note(out, hum, t, 0.7, 100, 0.05, 0);
    return out;
}

LoopBuffer reading() {
    LoopBuffer out(EffectComposer::sampleRate, 1, 4.0);
    Prng rng(303);
    // a page lifted, swished over and laid down
    Synth::noiseBurst(out, 0.9, 0.12, 2500, 3500, 1.0, 0.2, 0, 0.7, rng);
    Synth::noiseBurst(out, 1.0, 0.36, 1200, 5200, 0.8, 0.22, 0, 0.35, rng);
    Synth::noiseBurst(out, 1.36, 0.05, 900, 700, 1.2, 0.2, 0, 0.2, rng);
    // a finger running down the lines
    for (int i = 0; i < 10; ++i)
        Synth::noiseBurst(out, 2.1 + i * 0.17, 0.12, 3000, 3300, 2.0, 0.16, 0, 0.5, rng);
    // a contented little hum
    Synth::Instrument voice;
    voice.wave = Synth::Wave::triangle;
    voice.cutoff = 900;
    voice.env = {0.06, 0.2, 0.8, 0.12};
    voice.vibratoRate = 5;
    voice.vibratoDepth = 20;
    const double tune[] = {67, 69, 71, 67};
    for (int i = 0; i < 4; ++i)
        Synth::note(out, voice, 2.3 + i * 0.32, 0.25, Synth::midiToHz(tune[i]), 0.07, 0);
    Reverb::room(out, 0.3, 0.7);
    return out;
}

LoopBuffer sleeping() {
    LoopBuffer out(EffectComposer::sampleRate, 1, 4.8);
    Prng rng(404);
    const int rate = out.sampleRate();
    // breathing in with a rattling snore: a low buzz pulsing at the throat's flutter rate, its
    // nasal overtones ringing on through the nose
    const long inFrom = long(0.2 * rate), inLen = long(1.9 * rate);
    Synth::Biquad lp = Synth::Biquad::lowPass(rate, 1400, 0.9);
    Synth::Biquad nose = Synth::Biquad::bandPass(rate, 700, 3);
    double phase = 0;
    for (long i = 0; i < inLen; ++i) {
        const double t = double(i) / rate;
        const double shape = std::sqrt(std::sin(M_PI * t / 1.9));
        phase += (72 + 10 * t) / rate;
        const double buzz =
            (2 * (phase - std::floor(phase)) - 1) * (0.6 + 0.4 * std::sin(2 * M_PI * 28 * t));
        const double breath = rng.noise() * 0.6;
        const float throat = lp.process(static_cast<float>(buzz + breath));
        out.add(inFrom + i,
                static_cast<float>((throat + 1.5 * nose.process(throat)) * shape * 0.6));
    }
    // breathing out: a soft whistle and air
    Synth::chirp(out, 2.5, 1.3, 1050, 640, 0.14, 0, 0.25, 0.5);
    Synth::noiseBurst(out, 2.45, 1.5, 700, 450, 0.7, 0.5, 0, 0.3, rng);
    Reverb::room(out, 0.2, 0.6);
    return out;
}

// Cartoon speech: a buzzing voice through two moving vowel formants, one syllable at a time.
void babble(LoopBuffer& out, double start, int syllables, double pitch, double gain, Prng& rng) {
    static const double vowels[][2] = {
        {800, 1200}, {400, 2000}, {300, 2500}, {500, 900}, {350, 800}};
    const int rate = out.sampleRate();
    double t = start;
    for (int s = 0; s < syllables; ++s) {
        const double length = rng.range(0.09, 0.2);
        const auto& v = vowels[rng.below(5)];
        Synth::Biquad f1 = Synth::Biquad::bandPass(rate, v[0], 4);
        Synth::Biquad f2 = Synth::Biquad::bandPass(rate, v[1], 6);
        const double p0 = pitch * rng.range(0.85, 1.25), p1 = pitch * rng.range(0.8, 1.3);
        const long first = std::lround(t * rate), n = std::lround(length * rate);
        double phase = 0;
        for (long i = 0; i < n; ++i) {
            const double x = double(i) / n;
            phase += (p0 + (p1 - p0) * x) / rate;
            const double pulse = (phase - std::floor(phase)) < 0.12 ? 1.0 : -0.136;
            const double env = std::pow(std::sin(M_PI * x), 0.7);
            const double y =
                f1.process(static_cast<float>(pulse)) + 0.6 * f2.process(static_cast<float>(pulse));
            out.add(first + i, static_cast<float>(y * env * gain));
        }
        t += length + (rng.below(4) == 0 ? rng.range(0.08, 0.2) : 0.02);
    }
}

LoopBuffer television(const SoundFontRenderer& renderer, std::string& error) {
    // the show tune is played at the music's rate and brought down, so no cymbal folds back
    const Score tune = TvShowTune::write(EffectComposer::tvSeconds);
    LoopBuffer full = renderer.render(tune, 2 * EffectComposer::sampleRate, 1, error);
    if (!error.empty()) return full;
    LoopBuffer out = LoopFilter::halfRate(full);
    // two characters chatting in the quieter stretches, before the audience claps
    LoopBuffer talk(EffectComposer::sampleRate, 1, EffectComposer::tvSeconds);
    Prng rng(505);
    for (int bar : TvShowTune::talkBars) {
        double t = tune.secondsAt((bar + 0.125) * tune.beatsPerBar());
        const double end =
            tune.secondsAt((bar + TvShowTune::talkLength - 0.75) * tune.beatsPerBar());
        bool high = true;
        while (t < end - 0.9) {
            const int syllables = 3 + rng.below(5);
            babble(talk, t, syllables, high ? 260 : 150, high ? 0.5 : 0.6, rng);
            t += syllables * 0.17 + rng.range(0.25, 0.5);
            high = !high;
        }
    }
    Reverb::room(talk, 0.2, 0.65);
    // levels for the mix only; the whole is brought to the effects' loudness afterwards
    constexpr double anyPeakDb = 100.0;
    if (!LoudnessMeter::bringTo(out, SoundLevels::effectLufs, anyPeakDb, 0, error) ||
        !LoudnessMeter::bringTo(talk, SoundLevels::effectLufs - talkUnderTuneLu, anyPeakDb, 0,
                                error))
        return out;
    for (long f = 0; f < out.frames(); ++f) out.at(f, 0) += talk.at(f, 0);
    return out;
}

LoopBuffer eating() {
    LoopBuffer out(EffectComposer::sampleRate, 1, 2.0);
    Prng rng(606);
    const double chews[] = {0.1, 0.42, 0.74, 1.06, 1.5};
    for (double c : chews) {
        // a crunch is many tiny cracks close together
        for (int k = 0; k < 14; ++k)
            Synth::noiseBurst(out, c + rng.range(0, 0.1), rng.range(0.006, 0.02),
                              rng.range(1500, 4000), 1800, 1.5, rng.range(0.3, 0.8), 0, 0.1, rng);
        // and a closed-mouth "mm"
        Synth::Instrument mm;
        mm.wave = Synth::Wave::triangle;
        mm.cutoff = 450;
        mm.env = {0.02, 0.1, 0.7, 0.06};
        Synth::note(out, mm, c + 0.12, 0.12, 150 + rng.range(-10, 20), 0.25, 0);
    }
    Synth::chirp(out, 1.8, 0.12, 500, 300, 0.15, 0, 0.02, 0.05);  // gulp
    return out;
}

LoopBuffer swimming() {
    LoopBuffer out(EffectComposer::sampleRate, 1, 3.0);
    Prng rng(707);
    // splashes
    for (double t : {0.1, 0.85, 1.6, 2.2}) {
        Synth::noiseBurst(out, t, rng.range(0.25, 0.4), 1800, 700, 0.7, 0.9, 0, 0.05, rng);
        for (int k = 0; k < 6; ++k)
            Synth::noiseBurst(out, t + rng.range(0.05, 0.3), 0.05, rng.range(2500, 5000), 2000, 2,
                              0.25, 0, 0.1, rng);
    }
    // bubbles rising
    for (int i = 0; i < 16; ++i) {
        const double t = rng.range(0.05, 2.85);
        const double f = rng.range(500, 900);
        Synth::chirp(out, t, rng.range(0.03, 0.06), f, f * 2.2, 0.22, 0, 0.004, 0.015);
    }
    Reverb::room(out, 0.35, 0.75);
    return out;
}

// What makes each effect, one row per name in the order of media::Effect. The empty sound is
// silence, left as it is; every other effect is brought to the effects' loudness.
struct EffectMaker {
    Effect name;
    LoopBuffer (*make)(const SoundFontRenderer& renderer, std::string& error);
    bool levelled;
};
constexpr std::array<EffectMaker, media::countOf<Effect>()> makers{{
    {Effect::comp, [](const SoundFontRenderer&, std::string&) { return computer(); }, true},
    {Effect::run, [](const SoundFontRenderer&, std::string&) { return running(); }, true},
    {Effect::read, [](const SoundFontRenderer&, std::string&) { return reading(); }, true},
    {Effect::sleep, [](const SoundFontRenderer&, std::string&) { return sleeping(); }, true},
    {Effect::tv, television, true},
    {Effect::eat, [](const SoundFontRenderer&, std::string&) { return eating(); }, true},
    {Effect::swim, [](const SoundFontRenderer&, std::string&) { return swimming(); }, true},
    {Effect::empty,
     [](const SoundFontRenderer&, std::string&) {
         return LoopBuffer(EffectComposer::sampleRate, 1, EffectComposer::emptySeconds);
     },
     false},
}};
static_assert(media::keyedInOrder<Effect>(makers), "every effect needs its maker, in order");

}  // namespace

QString EffectComposer::stem(Effect name) {
    const std::string_view s = media::stem(name);
    return QString::fromLatin1(s.data(), qsizetype(s.size()));
}

LoopBuffer EffectComposer::compose(Effect name, const SoundFontRenderer& renderer,
                                   std::string& error) {
    const EffectMaker& maker = makers[static_cast<size_t>(name)];
    LoopBuffer out = maker.make(renderer, error);
    if (!maker.levelled || !error.empty()) return out;
    out.removeDc();
    if (!LoudnessMeter::bringTo(out, SoundLevels::effectLufs, SoundLevels::maxTruePeakDb,
                                SoundLevels::toleranceLu / 2, error))
        error = "the effect " + error;
    out.fadeEnds(SoundLevels::edgeFadeSeconds);
    return out;
}
