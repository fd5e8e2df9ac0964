/*
 * Walks an Ogg file page by page, sets the serial number in each header and renews the page's
 * checksum to match.
 */
#include "OggStreamFixer.h"

#include <array>

namespace {

constexpr int headerBytes = 27;
constexpr int serialOffset = 14;
constexpr int checksumOffset = 22;
constexpr int segmentCountOffset = 26;

// Built once, on first use: entry i is the remainder of byte i under Ogg's CRC polynomial, highest
// bit first, so pageChecksum can take a byte per step.
const std::array<std::uint32_t, 256>& crcTable() {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t r = i << 24;
            for (int k = 0; k < 8; ++k) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : (r << 1);
            t[i] = r;
        }
        return t;
    }();
    return table;
}

// Ogg stores its numbers lowest byte first, whatever the machine does.
void putU32(char* at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

}  // namespace

// The four checksum bytes count as zero, as Ogg requires, so a page can be summed with its old
// checksum still in place.
std::uint32_t OggStreamFixer::pageChecksum(const char* page, int length) {
    std::uint32_t crc = 0;
    for (int i = 0; i < length; ++i) {
        const auto byte =
            static_cast<unsigned char>(i >= checksumOffset && i < checksumOffset + 4 ? 0 : page[i]);
        crc = (crc << 8) ^ crcTable()[((crc >> 24) & 0xFF) ^ byte];
    }
    return crc;
}

bool OggStreamFixer::setSerial(QByteArray& ogg, std::uint32_t serial) {
    int pos = 0;
    while (pos < ogg.size()) {
        // A false here can come after earlier pages were already changed.
        if (ogg.size() - pos < headerBytes || ogg.mid(pos, 4) != "OggS") return false;
        char* page = ogg.data() + pos;
        const int segments = static_cast<unsigned char>(page[segmentCountOffset]);
        if (ogg.size() - pos < headerBytes + segments) return false;
        int body = 0;
        // The segment table adds up to the body length: 255, 255 and 10 make 520 bytes.
        for (int i = 0; i < segments; ++i)
            body += static_cast<unsigned char>(page[headerBytes + i]);
        const int length = headerBytes + segments + body;
        if (ogg.size() - pos < length) return false;
        // The serial goes in first, because the checksum covers it.
        putU32(page + serialOffset, serial);
        putU32(page + checksumOffset, pageChecksum(page, length));
        pos += length;
    }
    return true;
}
