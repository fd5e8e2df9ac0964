/*
 * Scans text from a single position that reads move forward and never back. A failed number
 * therefore leaves the next read to start where the failure happened, past any white space and
 * sign already taken.
 */
#include "files/ScanfReader.h"

#include <algorithm>
#include <limits>

namespace zibbo {

namespace {

// White space as C's isspace sees it in the "C" locale.
constexpr bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string_view withoutByteOrderMark(std::string_view text) {
    constexpr std::string_view mark = "\xEF\xBB\xBF";
    // substr stops at the end of the text, so text shorter than the mark compares unequal and is
    // left alone.
    if (text.substr(0, mark.size()) == mark) text.remove_prefix(mark.size());
    return text;
}

void ScanfReader::skipSpace() {
    while (pos_ < text_.size() && isSpace(text_[pos_])) ++pos_;
}

std::optional<int32_t> ScanfReader::readInt() {
    skipSpace();
    if (pos_ >= text_.size()) return std::nullopt;
    bool negative = false;
    if (text_[pos_] == '+' || text_[pos_] == '-') {
        negative = text_[pos_] == '-';
        ++pos_;
    }
    if (pos_ >= text_.size() || !isDigit(text_[pos_])) return std::nullopt;

    // Magnitude of the most negative value; the positive limit is one less.
    constexpr int64_t limit = -static_cast<int64_t>(std::numeric_limits<int32_t>::min());
    int64_t magnitude = 0;
    while (pos_ < text_.size() && isDigit(text_[pos_])) {
        // Digits past the limit are consumed but no longer added, which keeps the magnitude far
        // inside 64 bits. For 99999999999 it stops growing at 9999999999, and the clamp below
        // makes that 2147483647.
        if (magnitude <= limit) magnitude = magnitude * 10 + (text_[pos_] - '0');
        ++pos_;
    }
    // Negated in 64 bits, where 2147483648 still fits, and narrowed afterwards.
    if (negative) return static_cast<int32_t>(-std::min(magnitude, limit));
    return static_cast<int32_t>(std::min(magnitude, limit - 1));
}

std::optional<std::string> ScanfReader::readWord() {
    skipSpace();
    if (pos_ >= text_.size()) return std::nullopt;
    const size_t start = pos_;
    while (pos_ < text_.size() && !isSpace(text_[pos_])) ++pos_;
    return std::string(text_.substr(start, pos_ - start));
}

}  // namespace zibbo
