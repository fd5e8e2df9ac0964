#pragma once

#include "LoopBuffer.h"
#include "Prng.h"

#include <vector>

// The building blocks of the activity sounds: oscillators, envelopes, filters and shaped noise,
// all writing into a LoopBuffer.
class Synth {
public:
    struct Envelope {
        double attack = 0.005;  // seconds
        double decay = 0.2;     // seconds
        double sustain = 0.6;   // level 0..1
        double release = 0.15;  // seconds
    };

    enum class Wave { triangle, square };

    struct Instrument {
        Wave wave = Wave::triangle;
        Envelope env;
        double cutoff = 8000;     // Hz, one-pole low-pass after the oscillator; 0 = off
        double vibratoRate = 0;   // Hz
        double vibratoDepth = 0;  // cents
    };

    // Two-pole resonant filter (RBJ cookbook) used to colour noise.
    struct Biquad {
        double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        static Biquad bandPass(double rate, double freq, double q);
        static Biquad lowPass(double rate, double freq, double q);
        static Biquad highPass(double rate, double freq, double q);
        float process(float x);
    };

    static double midiToHz(double note);
    static double envelopeAt(const Envelope& env, double t, double held);

    // A note of `instrument`, starting at `start` seconds and held for `held` seconds.
    static void note(LoopBuffer& out, const Instrument& instrument, double start, double held,
                     double freq, double gain, double pan);
    // Filtered noise with a rise-and-fall shape: splashes, breaths, page swishes.
    static void noiseBurst(LoopBuffer& out, double start, double length, double freqFrom,
                           double freqTo, double q, double gain, double pan, double attackShare,
                           Prng& rng);
    // A sine whose pitch glides: beeps, bubbles, whistles.
    static void chirp(LoopBuffer& out, double start, double length, double freqFrom, double freqTo,
                      double gain, double pan, double attack = 0.004, double release = 0.01);
};
