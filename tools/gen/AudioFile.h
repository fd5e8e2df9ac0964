#pragma once

#include "LoopBuffer.h"

#include <QString>

// Saves sounds through libsndfile: 16-bit PCM WAV for the effects, Ogg Vorbis for the music.
class AudioFile {
public:
    // libsndfile's 0..1 scale. Chosen by bench/music: at 0.3 the ten-minute tunes take about
    // 106 kbps and the decoded music stays within 0.01 LU and 0.5 dB per third-octave band of the
    // render, with the whole game folder under 40 MB; 0.45 would pass that size.
    static constexpr double vorbisQuality = 0.3;
    static constexpr unsigned oggSerial = 0x5A1BB0u;

    static bool writeWav16(const QString& path, const LoopBuffer& sound);
    static bool writeOgg(const QString& path, const LoopBuffer& sound);
};
