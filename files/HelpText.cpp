#include "files/HelpText.h"

namespace zibbo {

namespace {

bool isContinuationByte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }
bool startsMultiByteSequence(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0xC0;
}

// The length of a full sequence begun by this lead byte.
size_t sequenceLength(char lead) {
    const auto byte = static_cast<unsigned char>(lead);
    if ((byte & 0xE0) == 0xC0) return 2;
    if ((byte & 0xF0) == 0xE0) return 3;
    if ((byte & 0xF8) == 0xF0) return 4;
    return 1;
}

// Drops a character cut short at the end of the bytes.
void dropCutCharacter(std::string& bytes) {
    size_t start = bytes.size();
    while (start > 0 && isContinuationByte(bytes[start - 1]) && bytes.size() - start < 3) --start;
    if (start == 0 || !startsMultiByteSequence(bytes[start - 1])) return;
    --start;
    if (bytes.size() - start < sequenceLength(bytes[start])) bytes.resize(start);
}

}  // namespace

std::string HelpText::firstLine(std::string_view bytes) {
    const std::string_view window = bytes.substr(0, maxLineBytes);
    const size_t lineFeed = window.find('\n');
    if (lineFeed != std::string_view::npos) return std::string(window.substr(0, lineFeed + 1));
    std::string line(window);
    dropCutCharacter(line);
    return line;
}

}  // namespace zibbo
