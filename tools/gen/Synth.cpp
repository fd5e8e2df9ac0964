#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double twoPi = 2 * M_PI;

double waveAt(Synth::Wave wave, double phase, double inc) {
    const double t = phase - std::floor(phase);
    // polyBLEP softens the jumps of saw and square so high notes do not alias into hiss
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
        case Synth::Wave::sine:
            return std::sin(twoPi * t);
        case Synth::Wave::triangle:
            return 1.0 - 4.0 * std::fabs(t - 0.5);
        case Synth::Wave::saw:
            return (2.0 * t - 1.0) - blep(t);
        case Synth::Wave::square: {
            double v = t < 0.5 ? 1.0 : -1.0;
            v += blep(t);
            v -= blep(std::fmod(t + 0.5, 1.0));
            return v;
        }
    }
    return 0;
}

}  // namespace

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

float Synth::Biquad::process(float x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return static_cast<float>(y);
}

double Synth::midiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

double Synth::envelopeAt(const Envelope& env, double t, double held) {
    auto attackDecay = [&env](double x) {
        if (x < env.attack) return x / env.attack;
        const double d = x - env.attack;
        return env.sustain + (1.0 - env.sustain) * std::exp(-d * 4.6 / std::max(env.decay, 1e-4));
    };
    if (t < 0) return 0;
    if (t < held) return attackDecay(t);
    const double r = t - held;
    if (r >= env.release) return 0;
    // the release is a raised cosine so it lands on zero with no step
    return attackDecay(held) * 0.5 * (1.0 + std::cos(M_PI * r / env.release));
}

void Synth::note(LoopBuffer& out, const Instrument& in, double start, double held, double freq,
                 double gain, double pan, Prng& rng) {
    const int rate = out.sampleRate();
    const long first = std::lround(start * rate);
    const long length = std::lround((held + in.env.release) * rate);
    double phaseA = 0, phaseB = 0.37, phaseBell = 0, lp = 0;
    const double spread = std::pow(2.0, in.detune / 1200.0);
    for (long i = 0; i < length; ++i) {
        const double t = double(i) / rate;
        const double vib =
            in.vibratoDepth > 0
                ? std::pow(2.0, in.vibratoDepth / 1200.0 * std::sin(twoPi * in.vibratoRate * t) *
                                    std::min(1.0, t / 0.3))
                : 1.0;
        const double f = freq * vib;
        double v;
        if (in.bell > 0) {
            phaseBell += f * 3.5 / rate;
            const double index = in.bell * std::exp(-t * 6.0);
            phaseA += f / rate;
            v = std::sin(twoPi * phaseA + index * std::sin(twoPi * phaseBell));
        } else {
            phaseA += f / spread / rate;
            v = waveAt(in.wave, phaseA, f / rate);
            if (in.detune != 0) {
                phaseB += f * spread / rate;
                v = 0.5 * (v + waveAt(in.wave, phaseB, f / rate));
            }
        }
        if (in.harmonic2 > 0) v += in.harmonic2 * std::sin(twoPi * 2.0 * phaseA);
        if (in.breath > 0) v += in.breath * rng.noise() * std::exp(-t * 18.0);
        if (in.cutoff > 0) {
            double c = in.cutoff;
            if (in.cutoffDecay > 0) c = in.cutoff * (0.25 + 0.75 * std::exp(-t / in.cutoffDecay));
            const double a = 1.0 - std::exp(-twoPi * c / rate);
            lp += a * (v - lp);
            v = lp;
        }
        out.add(first + i, static_cast<float>(v * gain * envelopeAt(in.env, t, held)),
                static_cast<float>(pan));
    }
}

void Synth::pluck(LoopBuffer& out, double start, double freq, double gain, double pan, double ring,
                  double brightness, Prng& rng) {
    const int rate = out.sampleRate();
    const int period = std::max(2, int(std::lround(rate / freq)));
    std::vector<double> line(static_cast<size_t>(period));
    double lp = 0;
    for (double& v : line) {
        lp += brightness * (rng.noise() - lp);
        v = lp;
    }
    const long first = std::lround(start * rate);
    const long length = std::lround(ring * rate);
    const long fade = std::min(length, long(rate * 0.05));
    size_t pos = 0;
    for (long i = 0; i < length; ++i) {
        const size_t next = (pos + 1) % line.size();
        const double v = line[pos];
        line[pos] = 0.996 * 0.5 * (line[pos] + line[next]);
        pos = next;
        double env = 1.0;
        if (i > length - fade) env = double(length - i) / fade;
        if (i < 16) env *= i / 16.0;
        out.add(first + i, static_cast<float>(v * gain * env), static_cast<float>(pan));
    }
}

void Synth::kick(LoopBuffer& out, double start, double gain, Prng& rng) {
    (void)rng;
    const int rate = out.sampleRate();
    const long first = std::lround(start * rate);
    const long length = std::lround(0.32 * rate);
    double phase = 0;
    for (long i = 0; i < length; ++i) {
        const double t = double(i) / rate;
        const double f = 46 + 90 * std::exp(-t * 30);
        phase += f / rate;
        const double env = std::min(1.0, t / 0.002) * std::exp(-t * 11) * (1 - double(i) / length);
        out.add(first + i, static_cast<float>(std::sin(twoPi * phase) * env * gain));
    }
}

void Synth::snare(LoopBuffer& out, double start, double gain, double pan, Prng& rng) {
    const int rate = out.sampleRate();
    const long first = std::lround(start * rate);
    const long length = std::lround(0.22 * rate);
    Biquad bp = Biquad::bandPass(rate, 2600, 0.7);
    double phase = 0;
    for (long i = 0; i < length; ++i) {
        const double t = double(i) / rate;
        phase += 190.0 / rate;
        const double body = std::sin(twoPi * phase) * std::exp(-t * 30) * 0.5;
        const double noise = bp.process(rng.noise()) * std::exp(-t * 18) * 1.6;
        const double env = std::min(1.0, t / 0.001) * (1 - double(i) / length);
        out.add(first + i, static_cast<float>((body + noise) * env * gain),
                static_cast<float>(pan));
    }
}

void Synth::hat(LoopBuffer& out, double start, double gain, double pan, double length, Prng& rng) {
    const int rate = out.sampleRate();
    const long first = std::lround(start * rate);
    const long n = std::lround(length * rate);
    Biquad hp = Biquad::highPass(rate, 7000, 0.8);
    for (long i = 0; i < n; ++i) {
        const double t = double(i) / rate;
        const double env =
            std::min(1.0, t / 0.001) * std::exp(-t * 4.0 / length) * (1 - double(i) / n);
        out.add(first + i, static_cast<float>(hp.process(rng.noise()) * env * gain),
                static_cast<float>(pan));
    }
}

void Synth::shaker(LoopBuffer& out, double start, double gain, double pan, Prng& rng) {
    noiseBurst(out, start, 0.07, 6000, 5000, 1.2, gain, pan, 0.4, rng);
}

void Synth::woodblock(LoopBuffer& out, double start, double freq, double gain, double pan) {
    const int rate = out.sampleRate();
    const long first = std::lround(start * rate);
    const long n = std::lround(0.09 * rate);
    for (long i = 0; i < n; ++i) {
        const double t = double(i) / rate;
        const double v = std::sin(twoPi * freq * t) + 0.4 * std::sin(twoPi * freq * 2.7 * t);
        const double env = std::min(1.0, t / 0.0008) * std::exp(-t * 55) * (1 - double(i) / n);
        out.add(first + i, static_cast<float>(v * env * gain), static_cast<float>(pan));
    }
}

void Synth::noiseBurst(LoopBuffer& out, double start, double length, double freqFrom, double freqTo,
                       double q, double gain, double pan, double attackShare, Prng& rng) {
    const int rate = out.sampleRate();
    const long first = std::lround(start * rate);
    const long n = std::max(2L, std::lround(length * rate));
    const long attack = std::max(1L, std::lround(n * attackShare));
    Biquad bp = Biquad::bandPass(rate, freqFrom, q);
    for (long i = 0; i < n; ++i) {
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
        env *= env;
        out.add(first + i, static_cast<float>(bp.process(rng.noise()) * env * gain),
                static_cast<float>(pan));
    }
}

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
