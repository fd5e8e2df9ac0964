#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zibbo {

// The text the help window shows, taken from the help file's bytes.
class HelpText {
public:
    static constexpr size_t maxLineBytes = 2999;  // a 3000-byte buffer with its terminating zero
    // Enough of the file to see the whole of a character that the cut goes through.
    static constexpr size_t bytesToRead = maxLineBytes + 3;

    // The first line as the window shows it, in UTF-8: the file's bytes up to and including the
    // first line feed, at most maxLineBytes of them. A line that is valid UTF-8 is taken as it
    // is, less a byte-order mark at its start and a character the cut goes through; any other
    // line is Windows-1251, as help files of older game folders are, one byte a character.
    // bytes is the file's start, at least bytesToRead of them when the file is that long.
    static std::string firstLine(std::string_view bytes);

    // Windows-1251 text in UTF-8.
    static std::string fromWindows1251(std::string_view bytes);
};

}  // namespace zibbo
