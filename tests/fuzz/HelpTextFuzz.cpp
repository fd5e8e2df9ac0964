// Any bytes as the help file: the text shown is a prefix of the file, within the buffer, with
// a line feed only at its end, and a character cut short at its end dropped, nothing more.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "files/HelpText.h"

using namespace zibbo;

namespace {

size_t sequenceLength(unsigned char lead) {
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;
}

// A lead byte with fewer continuation bytes after it than its sequence needs.
bool isCutCharacter(std::string_view tail) {
    if (tail.empty() || (static_cast<unsigned char>(tail[0]) & 0xC0) != 0xC0) return false;
    for (const char c : tail.substr(1))
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) return false;
    return tail.size() < sequenceLength(static_cast<unsigned char>(tail[0]));
}

// The text's end is a character cut short: a lead byte among the final three, only continuation
// bytes after it, too few of them.
bool endsInsideCharacter(std::string_view text) {
    for (size_t back = 1; back <= std::min<size_t>(3, text.size()); ++back) {
        const auto byte = static_cast<unsigned char>(text[text.size() - back]);
        if ((byte & 0xC0) == 0x80) continue;
        return isCutCharacter(text.substr(text.size() - back));
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string shown = HelpText::firstLine(bytes);
    const std::string_view view(shown);

    fuzzCheck(shown.size() <= HelpText::maxLineBytes, "within the buffer");
    fuzzCheck(bytes.substr(0, shown.size()) == view, "a prefix of the file");
    const size_t lineFeed = view.find('\n');
    fuzzCheck(lineFeed == std::string_view::npos || lineFeed + 1 == shown.size(),
              "line feed only at the end");

    const size_t window = std::min(size, HelpText::maxLineBytes);
    const size_t firstFeed = bytes.substr(0, window).find('\n');
    if (firstFeed != std::string_view::npos) {
        fuzzCheck(shown.size() == firstFeed + 1, "stops at the first line feed");
    } else {
        // One character cut short is dropped; bytes that are not UTF-8 before it stay as they are.
        const std::string_view dropped = bytes.substr(shown.size(), window - shown.size());
        if (dropped.empty())
            fuzzCheck(!endsInsideCharacter(view), "a cut character is dropped");
        else
            fuzzCheck(isCutCharacter(dropped), "only a cut character is dropped");
    }
    return 0;
}
