/*
 * Checks how HelpText turns raw bytes into the first line to show. A table feeds it bytes and
 * expects UTF-8 back: a line that is valid UTF-8 stays in UTF-8, without a character that the
 * length limit would split, and other bytes are read as Windows-1251. A separate test takes the
 * 256 byte values one by one and compares the Windows-1251 reading with that of iconv.
 */
#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

#include "files/HelpText.h"

namespace zibbo {
namespace {

struct HelpTextCase {
    const char* name;
    // A std::string built with a length can hold zero bytes, which a C string could not carry.
    std::string bytes;
    std::string shown;
};

const std::string zhe = "\xD0\xB6";            // two bytes
const std::string euro = "\xE2\x82\xAC";       // three bytes
const std::string smile = "\xF0\x9F\x98\x80";  // four bytes
// Fills the buffer exactly, so one more byte falls outside it. Other cases spell the limit out as
// 2999, so changing maxLineBytes means changing their numbers too.
const std::string full(HelpText::maxLineBytes, 'a');
const std::string privetIn1251 = "\xCF\xF0\xE8\xE2\xE5\xF2";  // "Привет" as older folders hold it
const std::string ruA1251(1, '\xE0');                         // "а"

// Repeats a whole string because a Cyrillic letter is two bytes in UTF-8, which the fill
// constructor of std::string cannot repeat.
std::string repeated(const std::string& piece, size_t times) {
    std::string text;
    for (size_t i = 0; i < times; ++i) text += piece;
    return text;
}

class HelpTextFirstLine : public testing::TestWithParam<HelpTextCase> {};

TEST_P(HelpTextFirstLine, KeepsTheFirstLineWithinTheBufferInWholeCharacters) {
    EXPECT_EQ(HelpText::firstLine(GetParam().bytes), GetParam().shown);
}

// Cuts at 2999 bytes: 2998 letters and a two-byte character make 3000, so that character goes
// whole; 2995 letters and a four-byte one make 2999, so it stays and the b goes. The limit counts
// bytes before conversion: 3100 one-byte letters give 2999 letters, 5998 bytes in UTF-8. A
// character split by the limit is still judged by the byte after it: D0 followed by A is not
// UTF-8, so the line is read as Windows-1251.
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
        HelpTextCase{"ZeroBytesKept", std::string("a\0b\n", 4), std::string("a\0b\n", 4)},
        HelpTextCase{"ByteOrderMarkDropped",
                     "\xEF\xBB\xBF"
                     "помощь\r\nещё",
                     "помощь\r\n"},
        HelpTextCase{"InvalidBytesInALaterLineDoNotMatter", "помощь\n\xFF\xFE", "помощь\n"},
        HelpTextCase{"InvalidBytesPastTheBufferDoNotMatter", zhe + std::string(2997, 'a') + "\xFF",
                     zhe + std::string(2997, 'a')},
        HelpTextCase{"Windows1251Cyrillic", privetIn1251 + "\r\n" + privetIn1251, "Привет\r\n"},
        HelpTextCase{"Windows1251SignsAndUkrainianLetters", "\xB9 \xAB\xA8\xB2\xBF\xBB \x88\x96",
                     "№ «ЁІї» €–"},
        HelpTextCase{"Windows1251LineCutAt2999Characters", repeated(ruA1251, 3100),
                     repeated("а", 2999)},
        HelpTextCase{"Windows1251LineFeedJustPastTheCut", repeated(ruA1251, 2999) + "\n",
                     repeated("а", 2999)},
        HelpTextCase{"StrayContinuationBytesAreWindows1251", "a\x80\x80", "aЂЂ"},
        HelpTextCase{"LeadByteAtTheEndOfTheFileIsWindows1251", "a\xE2", "aв"},
        HelpTextCase{"LeadByteBeforeTheLineFeedIsWindows1251", "\xC2\r\nx", "В\r\n"},
        HelpTextCase{"OverlongSlashIsWindows1251", "\xC0\xAF", "АЇ"},
        HelpTextCase{"SurrogateIsWindows1251", "\xED\xA0\x80", "н\u00A0Ђ"},
        HelpTextCase{"BeyondTheLastCharacterIsWindows1251", "\xF4\x90\x80\x80", "фђЂЂ"},
        HelpTextCase{"MalformedCharacterAcrossTheCutIsWindows1251",
                     std::string(2998, 'a') + "\xD0"
                                              "A",
                     std::string(2998, 'a') + "Р"}),
    [](const testing::TestParamInfo<HelpTextCase>& info) { return std::string(info.param.name); });

// Every byte against the system's own converter; 0x98, which names no character there, keeps
// its number as a control character.
TEST(HelpTextWindows1251, EveryByteReadsAsTheSystemConverterReadsIt) {
    const iconv_t converter = ::iconv_open("UTF-8", "WINDOWS-1251");
    if (converter == reinterpret_cast<iconv_t>(-1)) GTEST_SKIP() << "no Windows-1251 converter";
    for (int byte = 0; byte < 256; ++byte) {
        std::string in(1, static_cast<char>(byte));
        // Room to spare: a Windows-1251 character takes at most three bytes in UTF-8.
        char out[8] = {};
        // iconv moves these pointers and lowers the counts, so they are set afresh for each byte.
        char* inAt = in.data();
        char* outAt = out;
        size_t inLeft = 1;
        size_t outLeft = sizeof out;
        ::iconv(converter, nullptr, nullptr, nullptr, nullptr);
        if (::iconv(converter, &inAt, &inLeft, &outAt, &outLeft) == static_cast<size_t>(-1)) {
            EXPECT_EQ(byte, 0x98) << "the converter refuses byte " << byte;
            EXPECT_EQ(HelpText::fromWindows1251(in), "\u0098");
            continue;
        }
        // Takes the output up to where iconv stopped, not up to a zero, because byte 0 converts to
        // a zero byte.
        EXPECT_EQ(HelpText::fromWindows1251(in), std::string(out, outAt)) << "byte " << byte;
    }
    ::iconv_close(converter);
}

}  // namespace
}  // namespace zibbo
