// Any bytes as the help file: the text shown is valid UTF-8 and comes from the first line within
// the buffer. A line that is UTF-8 shows as a prefix of the file (less a byte-order mark), with a
// line feed only at its end and only a character the cut goes through dropped; any other line
// shows every one of its bytes as one Windows-1251 character.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "files/HelpText.h"

using namespace zibbo;

namespace {

// Decodes one character by its value rather than by byte ranges, so that it checks the reader
// another way: 0 when the bytes do not start with a well-formed character.
size_t wellFormedLength(std::string_view bytes) {
    const auto lead = static_cast<unsigned char>(bytes[0]);
    if (lead < 0x80) return 1;
    size_t length = 0;
    uint32_t value = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
    } else {
        return 0;
    }
    if (bytes.size() < length) return 0;
    for (size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if ((byte & 0xC0) != 0x80) return 0;
        value = value << 6 | (byte & 0x3F);
    }
    constexpr uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < smallest[length] || value > 0x10FFFF) return 0;
    if (value >= 0xD800 && value <= 0xDFFF) return 0;
    return length;
}

bool isUtf8(std::string_view text) {
    for (size_t at = 0; at < text.size();) {
        const size_t length = wellFormedLength(text.substr(at));
        if (length == 0) return false;
        at += length;
    }
    return true;
}

size_t characterCount(std::string_view utf8) {
    size_t count = 0;
    for (const char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string shown = HelpText::firstLine(bytes);
    const std::string_view view(shown);

    fuzzCheck(isUtf8(view), "shows valid UTF-8");
    const size_t lineFeed = view.find('\n');
    fuzzCheck(lineFeed == std::string_view::npos || lineFeed + 1 == shown.size(),
              "line feed only at the end");

    const size_t firstFeed = bytes.find('\n');
    const std::string_view line =
        firstFeed == std::string_view::npos ? bytes : bytes.substr(0, firstFeed + 1);
    const std::string_view window = line.substr(0, HelpText::maxLineBytes);

    // The line is UTF-8 when every character that starts within the buffer is whole in it.
    bool utf8 = true;
    size_t whole = 0;
    while (whole < window.size()) {
        const size_t length = wellFormedLength(line.substr(whole));
        if (length == 0) {
            utf8 = false;
            break;
        }
        if (whole + length > window.size()) break;
        whole += length;
    }

    if (utf8) {
        const std::string_view mark = "\xEF\xBB\xBF";
        const size_t skipped = bytes.starts_with(mark) && whole >= mark.size() ? mark.size() : 0;
        fuzzCheck(skipped + shown.size() == whole, "whole characters within the buffer");
        fuzzCheck(bytes.substr(skipped, shown.size()) == view, "a prefix of the file");
        fuzzCheck(window.size() - whole < 4, "only a character the cut goes through is dropped");
    } else {
        fuzzCheck(characterCount(view) == window.size(), "one character a byte");
        // Character by character: ASCII as it is, every other byte a letter or sign beyond it.
        size_t at = 0;
        for (const char byte : window) {
            const size_t length = wellFormedLength(view.substr(at));
            if (static_cast<unsigned char>(byte) < 0x80)
                fuzzCheck(length == 1 && view[at] == byte, "ASCII stays as it is");
            else
                fuzzCheck(length > 1, "a high byte is a character beyond ASCII");
            at += length;
        }
    }
    return 0;
}
