/*
 * Makes sounds sample by sample and adds them to a LoopBuffer: pitched notes, sweeping noise
 * bursts and gliding sine chirps. Each generator turns its start time into a frame, keeps its own
 * running phase or filter state, and shapes the result with an envelope. Times are in seconds and
 * phases in cycles, so a frequency divided by the sample rate is the phase step per sample.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double twoPi = 2 * M_PI;

// `inc` is the phase step per sample and sets how wide the smoothing around a jump is. The
// triangle runs from -1 at t = 0 through 0 at 0.25 to 1 at 0.5 and back.
double waveAt(Synth::Wave wave, double phase, double inc) {
    const double t = phase - std::floor(phase);
    // polyBLEP softens the square's jumps so high notes do not alias into hiss
    auto blep = [inc](double x) {
        if (x < inc) {
            x /= inc;
            return x + x - x * x - 1.0;
        }
        if (x > 1.0 - inc) {
            x = (x - 1.0) / inc;
            return x * x + x + x + 1.0;
        }
        return 0.0;
    };
    switch (wave) {
        case Synth::Wave::triangle:
            return 1.0 - 4.0 * std::fabs(t - 0.5);
        case Synth::Wave::square: {
            double v = t < 0.5 ? 1.0 : -1.0;
            // The rising jump is at t = 0 and the falling one at 0.5, hence the opposite signs and
            // the half-cycle shift. At t = 0 the correction is -1, so the value is 1 - 1 = 0,
            // midway through the jump.
            v += blep(t);
            v -= blep(std::fmod(t + 0.5, 1.0));
            return v;
        }
    }
    return 0;
}

}  // namespace

// Passes the centre frequency at gain 1, whatever q is; q must be above 0. The centre is held to
// 0.45 of the sample rate, below the half where a digital filter stops making sense: at most 19845
// Hz at 44100. Dividing by a0 here spares process() a division per sample.
Synth::Biquad Synth::Biquad::bandPass(double rate, double freq, double q) {
    const double w = twoPi * std::min(freq, rate * 0.45) / rate, alpha = std::sin(w) / (2 * q),
                 a0 = 1 + alpha;
    Biquad b;
    b.b0 = alpha / a0;
    b.b1 = 0;
    b.b2 = -alpha / a0;
    b.a1 = -2 * std::cos(w) / a0;
    b.a2 = (1 - alpha) / a0;
    return b;
}

// Gain is 1 at 0 Hz: both the b terms and 1 + a1 + a2 come to 2(1 - c) / a0.
Synth::Biquad Synth::Biquad::lowPass(double rate, double freq, double q) {
    const double w = twoPi * std::min(freq, rate * 0.45) / rate, alpha = std::sin(w) / (2 * q),
                 a0 = 1 + alpha;
    const double c = std::cos(w);
    Biquad b;
    b.b0 = (1 - c) / 2 / a0;
    b.b1 = (1 - c) / a0;
    b.b2 = (1 - c) / 2 / a0;
    b.a1 = -2 * c / a0;
    b.a2 = (1 - alpha) / a0;
    return b;
}

// The b terms add up to 0, so a constant offset is removed completely.
Synth::Biquad Synth::Biquad::highPass(double rate, double freq, double q) {
    const double w = twoPi * std::min(freq, rate * 0.45) / rate, alpha = std::sin(w) / (2 * q),
                 a0 = 1 + alpha;
    const double c = std::cos(w);
    Biquad b;
    b.b0 = (1 + c) / 2 / a0;
    b.b1 = -(1 + c) / a0;
    b.b2 = (1 + c) / 2 / a0;
    b.a1 = -2 * c / a0;
    b.a2 = (1 - alpha) / a0;
    return b;
}

// The older samples have to be shifted before the newer ones are overwritten. The output depends
// on earlier calls, so each signal needs its own Biquad.
float Synth::Biquad::process(float x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return static_cast<float>(y);
}

// Key 69 gives 440 Hz and 81 gives 880; fractions of a key are allowed.
double Synth::midiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

double Synth::envelopeAt(const Envelope& env, double t, double held) {
    auto attackDecay = [&env](double x) {
        if (x < env.attack) return x / env.attack;
        const double d = x - env.attack;
        // exp(-4.6) is about 0.01, so after `decay` seconds 1% of the way down to the sustain
        // level is left. The lower bound keeps a decay of zero from dividing by zero.
        return env.sustain + (1.0 - env.sustain) * std::exp(-d * 4.6 / std::max(env.decay, 1e-4));
    };
    if (t < 0) return 0;
    if (t < held) return attackDecay(t);
    const double r = t - held;
    // Also catches a release of zero before the division below. The fall starts from the level
    // reached at `held`: with an attack of 0.1 s, a note let go after 0.05 s fades from 0.5
    // without a jump.
    if (r >= env.release) return 0;
    // the release is a raised cosine so it lands on zero with no step
    return attackDecay(held) * 0.5 * (1.0 + std::cos(M_PI * r / env.release));
}

void Synth::note(LoopBuffer& out, const Instrument& in, double start, double held, double freq,
                 double gain, double pan) {
    const int rate = out.sampleRate();
    const long first = std::lround(start * rate);
    const long length = std::lround((held + in.env.release) * rate);
    double phase = 0, lp = 0;
    for (long i = 0; i < length; ++i) {
        const double t = double(i) / rate;
        // The depth is in cents, 1200 to the octave, and grows to its full size over the first 0.3
        // s of the note.
        const double vib =
            in.vibratoDepth > 0
                ? std::pow(2.0, in.vibratoDepth / 1200.0 * std::sin(twoPi * in.vibratoRate * t) *
                                    std::min(1.0, t / 0.3))
                : 1.0;
        const double f = freq * vib;
        // The phase is summed step by step because the frequency moves; computing it as f * t
        // would make the wave jump with the vibrato.
        phase += f / rate;
        double v = waveAt(in.wave, phase, f / rate);
        if (in.cutoff > 0) {
            // A one-pole low-pass: each sample moves `lp` by the share `a` towards the wave, about
            // 0.13 for 1000 Hz at 44100.
            const double a = 1.0 - std::exp(-twoPi * in.cutoff / rate);
            lp += a * (v - lp);
            v = lp;
        }
        out.add(first + i, static_cast<float>(v * gain * envelopeAt(in.env, t, held)),
                static_cast<float>(pan));
    }
}

void Synth::noiseBurst(LoopBuffer& out, double start, double length, double freqFrom, double freqTo,
                       double q, double gain, double pan, double attackShare, Prng& rng) {
    const int rate = out.sampleRate();
    const long first = std::lround(start * rate);
    // At least two samples, and at least one of attack, so no envelope division below is by zero.
    const long n = std::max(2L, std::lround(length * rate));
    const long attack = std::max(1L, std::lround(n * attackShare));
    Biquad bp = Biquad::bandPass(rate, freqFrom, q);
    for (long i = 0; i < n; ++i) {
        // The filter is retuned every 64 samples, which saves work, and takes over the old one's
        // history so the change does not click. The sweep is even in pitch: from 400 to 1600 Hz it
        // passes 800 halfway. Both frequencies must be above 0.
        if (i % 64 == 0) {
            const double f = freqFrom * std::pow(freqTo / freqFrom, double(i) / n);
            Biquad next = Biquad::bandPass(rate, f, q);
            next.x1 = bp.x1;
            next.x2 = bp.x2;
            next.y1 = bp.y1;
            next.y2 = bp.y2;
            bp = next;
        }
        double env = i < attack
                         ? std::sin(0.5 * M_PI * double(i) / attack)
                         : 0.5 * (1 + std::cos(M_PI * double(i - attack) / double(n - attack)));
        // Squaring keeps the ends at 0 and the peak at 1 but makes the rise start more gently.
        env *= env;
        out.add(first + i, static_cast<float>(bp.process(rng.noise()) * env * gain),
                static_cast<float>(pan));
    }
}

// Glides evenly in pitch, like noiseBurst, and sums the phase so the sine stays continuous. Attack
// and release should fit within `length` together: the attack is tested first, so an overlap would
// make the level jump where the release takes over.
void Synth::chirp(LoopBuffer& out, double start, double length, double freqFrom, double freqTo,
                  double gain, double pan, double attack, double release) {
    const int rate = out.sampleRate();
    const long first = std::lround(start * rate);
    const long n = std::lround(length * rate);
    double phase = 0;
    for (long i = 0; i < n; ++i) {
        const double t = double(i) / rate;
        phase += freqFrom * std::pow(freqTo / freqFrom, t / length) / rate;
        double env = 1.0;
        if (t < attack)
            env = 0.5 * (1 - std::cos(M_PI * t / attack));
        else if (t > length - release)
            env = 0.5 * (1 + std::cos(M_PI * (t - (length - release)) / release));
        out.add(first + i, static_cast<float>(std::sin(twoPi * phase) * env * gain),
                static_cast<float>(pan));
    }
}
