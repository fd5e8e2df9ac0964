#pragma once

#include "LoopBuffer.h"
#include "Score.h"

#include <string>

// Plays a Score through FluidSynth with a General MIDI SoundFont, as a loop: the piece is
// rendered to its end and on for `tailSeconds`, and that tail (releases and reverb) is laid over
// the start, so the joint sounds as if the piece had been playing before.
//
// Every setting is fixed and the output is float, with no dither, so the same score gives the
// same samples on every run.
class SoundFontRenderer {
public:
    static constexpr double tailSeconds = 6.0;
    static constexpr double synthGain = 0.3;  // FluidSynth's master gain; levels are set later
    static constexpr int polyphony = 256;

    explicit SoundFontRenderer(std::string soundFontPath);

    const std::string& soundFont() const { return path_; }
    // An empty buffer of the score's length and an error text when the synthesiser or the
    // SoundFont cannot be had, or an instrument is missing from the SoundFont.
    LoopBuffer render(const Score& score, int sampleRate, int channels, std::string& error) const;

private:
    std::string path_;
};
