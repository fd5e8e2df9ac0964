/*
 * Writes a LoopBuffer to disk through libsndfile in two ways. WAV goes straight to the path as
 * 16-bit integers made by toPcm16. Ogg Vorbis is encoded into a MemoryFile through the mem
 * callbacks, patched by OggStreamFixer and only then copied to the path, so a failed encode leaves
 * a file already there untouched. Both writers report failure by returning false.
 */
#include "AudioFile.h"

#include "OggStreamFixer.h"

#include <QByteArray>
#include <QFile>

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Clips before scaling, as a sample beyond full scale would not fit a short. The range is
// symmetric: 1.7 gives 32767, -1.0 gives -32767, and 0.5 gives 16383.5, which lround takes to
// 16384.
std::vector<short> toPcm16(const LoopBuffer& sound) {
    std::vector<short> pcm;
    pcm.reserve(sound.samples().size());
    for (float v : sound.samples()) {
        const double clipped = std::max(-1.0, std::min(1.0, double(v)));
        pcm.push_back(static_cast<short>(std::lround(clipped * 32767.0)));
    }
    return pcm;
}

// libsndfile writes the Ogg stream into memory so its serial can be fixed before it is saved.
struct MemoryFile {
    QByteArray bytes;
    // May stand past the end of bytes after a seek; memWrite then grows the array, while memRead
    // returns 0.
    sf_count_t pos = 0;
};

sf_count_t memLength(void* user) { return static_cast<MemoryFile*>(user)->bytes.size(); }
sf_count_t memSeek(sf_count_t offset, int whence, void* user) {
    auto* m = static_cast<MemoryFile*>(user);
    const sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? m->pos : m->bytes.size();
    m->pos = base + offset;
    return m->pos;
}
sf_count_t memRead(void* ptr, sf_count_t count, void* user) {
    auto* m = static_cast<MemoryFile*>(user);
    const sf_count_t n =
        std::max<sf_count_t>(0, std::min<sf_count_t>(count, m->bytes.size() - m->pos));
    std::memcpy(ptr, m->bytes.constData() + m->pos, static_cast<size_t>(n));
    m->pos += n;
    return n;
}
sf_count_t memWrite(const void* ptr, sf_count_t count, void* user) {
    auto* m = static_cast<MemoryFile*>(user);
    // Grows only when the write passes the end: size 100, pos 90 and count 20 give 110, while
    // rewriting earlier bytes keeps the size.
    if (m->pos + count > m->bytes.size()) m->bytes.resize(static_cast<qsizetype>(m->pos + count));
    std::memcpy(m->bytes.data() + m->pos, ptr, static_cast<size_t>(count));
    m->pos += count;
    return count;
}
sf_count_t memTell(void* user) { return static_cast<MemoryFile*>(user)->pos; }

constexpr sf_count_t oggBlockFrames = 4096;

}  // namespace

bool AudioFile::writeWav16(const QString& path, const LoopBuffer& sound) {
    SF_INFO info{};
    info.samplerate = sound.sampleRate();
    info.channels = sound.channels();
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.toLocal8Bit().constData(), SFM_WRITE, &info);
    if (!file) return false;
    const std::vector<short> pcm = toPcm16(sound);
    const sf_count_t written = sf_writef_short(file, pcm.data(), sound.frames());
    // sf_close stands first in the condition so that the file is closed even after a short write.
    return sf_close(file) == 0 && written == sound.frames();
}

bool AudioFile::writeOgg(const QString& path, const LoopBuffer& sound) {
    SF_VIRTUAL_IO io{memLength, memSeek, memRead, memWrite, memTell};
    MemoryFile memory;
    SF_INFO info{};
    info.samplerate = sound.sampleRate();
    info.channels = sound.channels();
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* file = sf_open_virtual(&io, SFM_WRITE, &info, &memory);
    if (!file) return false;
    double quality = vorbisQuality;
    // Has to precede the first write, after which the quality is fixed.
    sf_command(file, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof(quality));
    // the encoder takes the float samples as they are, clipped to full scale; it is fed in
    // small blocks: one huge write overruns it
    std::vector<float> samples = sound.samples();
    for (float& v : samples) v = std::max(-1.0f, std::min(1.0f, v));
    sf_count_t written = 0;
    while (written < sound.frames()) {
        // 10000 frames go out as 4096, 4096 and 1808.
        const sf_count_t block = std::min<sf_count_t>(oggBlockFrames, sound.frames() - written);
        const sf_count_t done =
            sf_writef_float(file, samples.data() + written * sound.channels(), block);
        if (done != block) break;
        written += done;
    }
    // Closing flushes the encoder's last pages into memory.bytes, so the serial can only be set
    // afterwards.
    if (sf_close(file) != 0 || written != sound.frames()) return false;
    if (!OggStreamFixer::setSerial(memory.bytes, oggSerial)) return false;
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return out.write(memory.bytes) == memory.bytes.size();
}
