#include "files/HelpText.h"

#include <array>
#include <cstdint>
#include <optional>

namespace zibbo {

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

// Windows-1251 bytes 0x80..0xFF. 0x98 has no character; it stays the control character of
// that number, as other readers of the encoding keep it.
// clang-format off
constexpr std::array<char16_t, 128> windows1251High{
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F};
// clang-format on

void appendUtf8(std::string& text, char16_t c) {
    if (c < 0x80) {
        text += static_cast<char>(c);
    } else if (c < 0x800) {
        text += static_cast<char>(0xC0 | (c >> 6));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        text += static_cast<char>(0xE0 | (c >> 12));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    }
}

uint8_t byteAt(std::string_view bytes, size_t i) { return static_cast<uint8_t>(bytes[i]); }

// The length of the well-formed UTF-8 character at the start of the bytes (no overlong forms,
// no surrogates, nothing past U+10FFFF), or none when it is not one or is cut short.
std::optional<size_t> characterLength(std::string_view bytes) {
    const uint8_t lead = byteAt(bytes, 0);
    if (lead < 0x80) return 1;
    size_t length = 0;
    uint8_t secondLow = 0x80;
    uint8_t secondHigh = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) secondLow = 0xA0;
        if (lead == 0xED) secondHigh = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) secondLow = 0x90;
        if (lead == 0xF4) secondHigh = 0x8F;
    } else {
        return std::nullopt;
    }
    if (bytes.size() < length) return std::nullopt;
    if (byteAt(bytes, 1) < secondLow || byteAt(bytes, 1) > secondHigh) return std::nullopt;
    for (size_t i = 2; i < length; ++i)
        if ((byteAt(bytes, i) & 0xC0) != 0x80) return std::nullopt;
    return length;
}

// How many of the line's bytes the window shows when the line is UTF-8: whole characters
// within the buffer. None when a character that starts within the buffer is not well formed.
std::optional<size_t> wholeUtf8Characters(std::string_view line) {
    size_t at = 0;
    while (at < line.size() && at < HelpText::maxLineBytes) {
        const auto length = characterLength(line.substr(at));
        if (!length) return std::nullopt;
        if (at + *length > HelpText::maxLineBytes) break;
        at += *length;
    }
    return at;
}

}  // namespace

std::string HelpText::fromWindows1251(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const char byte : bytes) {
        const auto b = static_cast<uint8_t>(byte);
        appendUtf8(text, b < 0x80 ? char16_t{b} : windows1251High[b - 0x80]);
    }
    return text;
}

std::string HelpText::firstLine(std::string_view bytes) {
    // The line as far as it goes, so that a character the cut goes through can be checked whole.
    const size_t lineFeed = bytes.find('\n');
    const std::string_view line =
        lineFeed == std::string_view::npos ? bytes : bytes.substr(0, lineFeed + 1);

    if (const auto shown = wholeUtf8Characters(line)) {
        std::string_view text = line.substr(0, *shown);
        if (text.starts_with(byteOrderMark)) text.remove_prefix(byteOrderMark.size());
        return std::string(text);
    }
    return fromWindows1251(line.substr(0, maxLineBytes));
}

}  // namespace zibbo
