#pragma once

#include "LoopBuffer.h"

#include <QString>

// Saves sounds through libsndfile: 16-bit PCM WAV for the effects, Ogg Vorbis for the music.
class AudioFile {
public:
    static constexpr double vorbisQuality = 0.45;  // libsndfile's 0..1 scale
    static constexpr unsigned oggSerial = 0x5A1BB0u;

    static bool writeWav16(const QString& path, const LoopBuffer& sound);
    static bool writeOgg(const QString& path, const LoopBuffer& sound);
};
