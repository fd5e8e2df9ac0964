#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zibbo {

// The text the help window shows, taken from the help file's bytes.
class HelpText {
public:
    static constexpr size_t maxLineBytes = 2999;  // a 3000-byte buffer with its terminating zero

    // The bytes up to and including the first line feed, at most maxLineBytes of them,
    // never ending inside a UTF-8 character cut short.
    static std::string firstLine(std::string_view bytes);
};

}  // namespace zibbo
