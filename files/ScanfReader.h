#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zibbo {

// The text after a leading UTF-8 byte-order mark, which an editor may put before the numbers
// and words of the game's files; the text itself when there is none.
std::string_view withoutByteOrderMark(std::string_view text);

// Reads text the way C's scanf reads it with "%d", "%s" and a blank: white space first, then
// a number or a word taken as far as it goes. Any bytes are safe; nothing is read past the end.
class ScanfReader {
public:
    explicit ScanfReader(std::string_view text) : text_(text) {}

    // "%d": an optional sign and decimal digits. None at the end of the text or when no digit
    // follows; a sign before a non-digit is consumed all the same, as C's own reader does.
    // A number beyond the 32-bit range is clamped to it: a hand-edited 99999999999 stays the
    // largest value instead of wrapping to some unrelated one.
    std::optional<int32_t> readInt();
    // "%s": a run of characters that are not white space, whole, however long it is.
    std::optional<std::string> readWord();
    // " ": skips white space.
    void skipSpace();

    size_t position() const { return pos_; }

private:
    std::string_view text_;
    size_t pos_ = 0;
};

}  // namespace zibbo
