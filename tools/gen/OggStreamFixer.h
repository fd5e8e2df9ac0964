#pragma once

#include <QByteArray>

#include <cstdint>

// libsndfile gives every Ogg stream it writes a serial number drawn from the clock. The music
// must be the same bytes on every run, so the serial of every page is set to a fixed number and
// the page checksums are computed again.
class OggStreamFixer {
public:
    // Returns false if the bytes are not a well-formed sequence of Ogg pages.
    static bool setSerial(QByteArray& ogg, std::uint32_t serial);
    static std::uint32_t pageChecksum(const char* page, int length);
};
