#include <gtest/gtest.h>

#include <string>

#include "files/HelpText.h"

namespace zibbo {
namespace {

struct HelpTextCase {
    const char* name;
    std::string bytes;
    std::string shown;
};

const std::string zhe = "\xD0\xB6";            // two bytes
const std::string euro = "\xE2\x82\xAC";       // three bytes
const std::string smile = "\xF0\x9F\x98\x80";  // four bytes
const std::string full(HelpText::maxLineBytes, 'a');

class HelpTextFirstLine : public testing::TestWithParam<HelpTextCase> {};

TEST_P(HelpTextFirstLine, KeepsTheFirstLineWithinTheBufferInWholeCharacters) {
    EXPECT_EQ(HelpText::firstLine(GetParam().bytes), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, HelpTextFirstLine,
    testing::Values(
        HelpTextCase{"LineFeedEndsTheLine", "one\r\ntwo\n", "one\r\n"},
        HelpTextCase{"NoLineFeed", "only", "only"}, HelpTextCase{"Empty", "", ""},
        HelpTextCase{"LineFeedPastTheBufferIsNotSeen", full + "\n", full},
        HelpTextCase{"CutTwoByteCharacterDropped", std::string(2998, 'a') + zhe,
                     std::string(2998, 'a')},
        HelpTextCase{"CutThreeByteCharacterDropped", std::string(2997, 'a') + euro,
                     std::string(2997, 'a')},
        HelpTextCase{"CutFourByteCharacterDropped", std::string(2996, 'a') + smile,
                     std::string(2996, 'a')},
        HelpTextCase{"WholeFourByteCharacterAtTheEndKept", std::string(2995, 'a') + smile + "b",
                     std::string(2995, 'a') + smile},
        HelpTextCase{"StrayContinuationBytesKept", "a\x80\x80", "a\x80\x80"},
        HelpTextCase{"LoneLeadByteAtTheEndDropped", "a\xE2", "a"},
        HelpTextCase{"ZeroBytesKept", std::string("a\0b\n", 4), std::string("a\0b\n", 4)}),
    [](const testing::TestParamInfo<HelpTextCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zibbo
