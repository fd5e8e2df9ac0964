/*
 * Feeds strings held in memory to the code that reads and writes the game's text files, from
 * single numbers and words up to whole records. ScanfReader is tried first, against the C library
 * where C defines the result. Saves and maps then go through format, parse and apply: parse gives
 * the list of leading good numbers, and apply puts them into an object, leaving the fields past
 * the list as they were. The level list is parsed in one step into a flag and houses. Tables of
 * malformed or oddly laid out input drive several tests, each row naming its own test.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "core/ZoneTable.h"
#include "files/LevelList.h"
#include "files/MapFile.h"
#include "files/SaveFile.h"
#include "files/ScanfReader.h"

namespace zibbo {
namespace {

// ---- "%d" and "%s" as C reads them

struct ScanfCase {
    const char* name;
    const char* text;
};
class ReadIntLikeScanf : public testing::TestWithParam<ScanfCase> {};

// Works for a case struct with a `name` member. googletest needs these names to be non-empty and
// unique within a suite, made of letters, digits and underscores, so a new row cannot have a name
// with blanks.
template <typename Case>
std::string caseName(const testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

TEST_P(ReadIntLikeScanf, AgreesWithTheCLibrary) {
    const std::string text = GetParam().text;
    int expected = 0;
    // sscanf gives 0 when the text does not match and EOF when it ends before a number, as for ""
    // or "   ". Comparing with 1 folds both into "no number", which is an empty optional on our
    // side.
    const bool cRead = std::sscanf(text.c_str(), "%d", &expected) == 1;
    const auto ours = ScanfReader(text).readInt();
    // An ASSERT, not an EXPECT: it ends the test on a mismatch, so the optional is never
    // dereferenced while empty.
    ASSERT_EQ(ours.has_value(), cRead) << '"' << text << '"';
    if (cRead) {
        EXPECT_EQ(*ours, expected);
    }
}

// Both ends of the int range are here but nothing beyond them, since C leaves %d undefined for a
// number that does not fit. "0x1F" gives 0, as %d stops at the x, and "12-3" gives 12. The literal
// after \xff is split because a hex escape would take the 7 as one more digit.
INSTANTIATE_TEST_SUITE_P(
    Inputs, ReadIntLikeScanf,
    testing::Values(ScanfCase{"Plain", "42"}, ScanfCase{"BlanksAndMinus", "  -17"},
                    ScanfCase{"Plus", "+8"}, ScanfCase{"EveryBlankThenALetter", "\t\n\v\f\r 5x"},
                    ScanfCase{"LetterFirst", "x5"}, ScanfCase{"MinusAlone", "-"},
                    ScanfCase{"PlusAlone", "+"}, ScanfCase{"Empty", ""},
                    ScanfCase{"BlanksOnly", "   "}, ScanfCase{"LeadingZeros", "007"},
                    ScanfCase{"MinusZero", "-0"}, ScanfCase{"Largest", "2147483647"},
                    ScanfCase{"Smallest", "-2147483648"}, ScanfCase{"BlankAfterTheSign", "- 5"},
                    ScanfCase{"TwoMinuses", "--5"}, ScanfCase{"MinusInside", "12-3"},
                    ScanfCase{"Decimal", "3.9"}, ScanfCase{"Hexadecimal", "0x1F"},
                    ScanfCase{"HighByteFirst",
                              "\xff"
                              "7"}),
    caseName<ScanfCase>);

struct ClampCase {
    const char* name;
    const char* text;
    int32_t value;
};
// The C library cannot serve as the measure here, so each row carries the value expected.
class ReadIntOutOfRange : public testing::TestWithParam<ClampCase> {};

TEST_P(ReadIntOutOfRange, ClampsToTheIntRange) {
    EXPECT_EQ(ScanfReader(GetParam().text).readInt(), GetParam().value);
}

// The clamp must go by value and not by length: the last row has more digits than INT32_MAX and
// still reads as 12. FarBelow does not fit in 64 bits either, so adding up digits in a wider type
// without a check would not pass.
INSTANTIATE_TEST_SUITE_P(
    Inputs, ReadIntOutOfRange,
    testing::Values(ClampCase{"OneAboveTheLargest", "2147483648", INT32_MAX},
                    ClampCase{"OneBelowTheSmallest", "-2147483649", INT32_MIN},
                    ClampCase{"ElevenDigits", "99999999999", INT32_MAX},
                    ClampCase{"FarBelow", "-99999999999999999999999999", INT32_MIN},
                    ClampCase{"ManyLeadingZeros", "000000000000000000000000000012", 12}),
    caseName<ClampCase>);

// A reader that stopped at the digit where the value overflows would give the remaining nines as
// the second number. Reading 7 shows that all 5000 digits were passed over.
TEST(ScanfReader, HugeNumberIsConsumedWholeSoTheNextOneReadsOn) {
    const std::string text = std::string(5000, '9') + " 7";
    ScanfReader reader(text);
    EXPECT_EQ(reader.readInt(), INT32_MAX);
    EXPECT_EQ(reader.readInt(), 7);
}

// The failed read still uses up the minus, so the word that follows is "abc" and not "-abc". Code
// that tries a number first and then a word depends on this.
TEST(ScanfReader, SignBeforeANonDigitIsConsumedLikeC) {
    ScanfReader reader("-abc");
    EXPECT_EQ(reader.readInt(), std::nullopt);
    EXPECT_EQ(reader.readWord(), "abc");
}

// The word ends before the \r, so a Windows line end does not stick to it. At the end of the text
// the result is an empty optional, not an empty word.
TEST(ScanfReader, WordsAreReadWholeWhateverTheirLength) {
    const std::string longWord(100000, 'w');
    const std::string text = "  " + longWord + "\r\nnext";
    ScanfReader reader(text);
    EXPECT_EQ(reader.readWord(), longWord);
    EXPECT_EQ(reader.readWord(), "next");
    EXPECT_EQ(reader.readWord(), std::nullopt);
}

// ---- the save record

GameState exampleState() {
    GameState s;
    for (int i = 0; i < GameState::needCount; ++i) {
        s.need(i) = 50;
        s.habit(i) = 1;
    }
    // The record holds petY before petX; the assignments from here on follow the file's order.
    s.petY = 330;
    s.petX = 335;
    s.mapsOpen = 1;
    s.mapIndex = 1;
    s.houseCountdown = 420;
    s.mapsTotal = 3;
    return s;
}

// Pins the exact bytes: 26 numbers with one blank between them and nothing after the last.
TEST(SaveFile, ExampleStateIsWrittenByteForByte) {
    EXPECT_EQ(SaveFile::format(exampleState()),
              "50 50 50 50 50 50 50 50 50 50 1 1 1 1 1 1 1 1 1 1 330 335 1 1 420 3");
}

// Ten needs take numbers 1 to 10 and ten habits 11 to 20, which puts petY at 21. A field that is
// not saved, such as lastActivity, has no number and throws.
TEST(SaveFile, NumbersFieldsFromOneInFileOrder) {
    EXPECT_EQ(SaveFile::numberOf(&GameState::slip), 1);
    EXPECT_EQ(SaveFile::numberOf(&GameState::petY), 21);
    EXPECT_EQ(SaveFile::numberOf(&GameState::mapIndex), 24);
    EXPECT_EQ(SaveFile::numberOf(&GameState::mapsTotal), 26);
    EXPECT_THROW(SaveFile::numberOf(&GameState::lastActivity), std::invalid_argument);
}

// mapsTotal counts the houses besides the first: 4 houses give 3, and a single house gives 0.
TEST(SaveFile, ANewPlayerStartsTheFirstHouseWithTheOthersToOpen) {
    EXPECT_EQ(SaveFile::format(SaveFile::newPlayer(4)),
              "50 50 50 50 50 50 50 50 50 50 1 1 1 1 1 1 1 1 1 1 330 335 1 1 420 3");
    EXPECT_EQ(SaveFile::newPlayer(1).mapsTotal, 0);
}

TEST(SaveFile, RoundTripRestoresEveryFieldNegativesIncludedAndNothingElse) {
    GameState written;
    int32_t value = -13;
    for (auto field : SaveFile::fields) {
        value += 7;
        // Even values stay and odd ones change sign: -6, -1, 8, -15, 22 and so on. No two are
        // equal, so two fields swapped on the way would show.
        written.*field = value % 2 == 0 ? value : -value;
    }
    // The ends of the 32-bit range must come back exactly.
    written.petX = INT32_MIN;
    written.houseCountdown = INT32_MAX;
    written.mapsTotal = -1;

    GameState read;
    // These three are not part of the record. They get values of their own so that an apply that
    // reset the whole state would be caught.
    read.lastActivity = 4;
    read.alarmTicks = 17;
    read.soundOn = 2;
    SaveFile::apply(SaveFile::parse(SaveFile::format(written)), read);

    for (size_t i = 0; i < SaveFile::fields.size(); ++i) {
        EXPECT_EQ(read.*SaveFile::fields[i], written.*SaveFile::fields[i]) << "field " << i + 1;
    }
    EXPECT_EQ(read.lastActivity, 4);
    EXPECT_EQ(read.alarmTicks, 17);
    EXPECT_EQ(read.soundOn, 2);
}

// A round trip passes with whatever order format and parse share, so it cannot notice a changed
// file order. Here each of the last six numbers equals its place in the file, which ties place to
// field.
TEST(SaveFile, FieldsFollowTheFileOrderOfPositionAndCounters) {
    GameState s;
    SaveFile::apply(SaveFile::parse("0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 21 22 23 24 25 26"),
                    s);
    EXPECT_EQ(s.petY, 21);
    EXPECT_EQ(s.petX, 22);
    EXPECT_EQ(s.mapsOpen, 23);
    EXPECT_EQ(s.mapIndex, 24);
    EXPECT_EQ(s.houseCountdown, 25);
    EXPECT_EQ(s.mapsTotal, 26);
}

struct ShortSaveCase {
    const char* name;
    const char* text;
    // What parse should return: the numbers before the first bad one, 26 at most.
    std::vector<int32_t> numbers;
};
class ShortSave : public testing::TestWithParam<ShortSaveCase> {};

TEST_P(ShortSave, FillsFieldsUpToTheFirstMissingOrMalformedNumber) {
    const auto numbers = SaveFile::parse(GetParam().text);
    EXPECT_EQ(numbers, GetParam().numbers);

    GameState s;
    // -500 occurs in no row, so a field still holding it was not written. For "5 .6" only the
    // first field is filled, and fields 2 to 5 must keep -500. Rows with five numbers or more skip
    // the loop.
    s.slip = s.tv = s.komp = s.hongri = s.cleen = -500;
    SaveFile::apply(numbers, s);
    for (size_t i = numbers.size(); i < 5; ++i)
        EXPECT_EQ(s.*SaveFile::fields[i], -500) << "field " << i + 1;
}

// A number ends where its digits do, so "7 8-9" is three numbers with no blank before the minus.
// Literals are split after \xBF or \xBB where a digit follows, which the hex escape would
// otherwise swallow.
INSTANTIATE_TEST_SUITE_P(
    Inputs, ShortSave,
    testing::Values(ShortSaveCase{"Empty", "", {}},
                    ShortSaveCase{"ThreeNumbers", "1 2 3", {1, 2, 3}},
                    ShortSaveCase{"WordThird", "1 2 x 4", {1, 2}},
                    ShortSaveCase{"AnyBlanks", "1\n\t2\r\n  -3", {1, 2, -3}},
                    ShortSaveCase{"MinusRightAfterANumber", "7 8-9", {7, 8, -9}},
                    ShortSaveCase{"PointBeforeADigit", "5 .6", {5}},
                    // An editor's byte-order mark is skipped at the start only.
                    ShortSaveCase{"ByteOrderMarkFirst", "\xEF\xBB\xBF-1 2 3", {-1, 2, 3}},
                    ShortSaveCase{"ByteOrderMarkTwice",
                                  "\xEF\xBB\xBF\xEF\xBB\xBF"
                                  "1 2",
                                  {}},
                    ShortSaveCase{"ByteOrderMarkAfterABlank",
                                  " \xEF\xBB\xBF"
                                  "1 2",
                                  {}},
                    ShortSaveCase{"ByteOrderMarkInside",
                                  "1 \xEF\xBB\xBF"
                                  "2",
                                  {1}},
                    ShortSaveCase{"HalfAByteOrderMark",
                                  "\xEF\xBB"
                                  "1 2",
                                  {}},
                    ShortSaveCase{
                        "TwentySevenNumbers",
                        "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27",
                        {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                         14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26}}),
    caseName<ShortSaveCase>);

// ---- map files

TEST(MapFile, FullMapFillsEveryZoneInOrderYX1X2) {
    std::string text;
    for (int i = 0; i < MapFile::numberCount; ++i)
        text += std::to_string(100 + i) + (i % 3 == 2 ? "\n" : "  ");
    ZoneTable zones;
    MapFile::apply(MapFile::parse(text), zones);
    for (int32_t z = 0; z < zone::count; ++z) {
        // Zone z takes numbers 3z to 3z + 2 as y, x1, x2: zone 2 gets 106, 107 and 108.
        EXPECT_EQ(zones[z], (Zone{100 + 3 * z, 101 + 3 * z, 102 + 3 * z})) << "zone " << z;
    }
}

// Filling goes number by number, not zone by zone. Seven good numbers leave zone 2 mixed, with y
// from the file and x1 and x2 from the table's starting values.
TEST(MapFile, ShortMapFillsUpToTheFirstBadNumberAndKeepsTheRest) {
    const ZoneTable before;
    ZoneTable zones;
    MapFile::apply(MapFile::parse("1 2 3 4 5 6 7 eight 9"), zones);
    EXPECT_EQ(zones[0], (Zone{1, 2, 3}));
    EXPECT_EQ(zones[1], (Zone{4, 5, 6}));
    EXPECT_EQ(zones[2].y, 7);
    EXPECT_EQ(zones[2].x1, before[2].x1);
    EXPECT_EQ(zones[2].x2, before[2].x2);
    for (int32_t z = 3; z < zone::count; ++z) EXPECT_EQ(zones[z], before[z]) << "zone " << z;
}

// A default-built ZoneTable is the first house, so this pins both the built-in zones and the
// written form.
TEST(MapFile, TheFirstHouseIsWrittenAsThirtyNumbersWithoutLineEnd) {
    EXPECT_EQ(MapFile::format(ZoneTable()),
              "95 8 120 95 290 330 95 175 215 215 370 385 215 5 144 215 230 330 330 4 170 330 225 "
              "290 330 327 337 330 450 595");
}

TEST(MapFile, WrittenZonesReadBackTheSameNegativesIncluded) {
    ZoneTable written;
    // The last zone, z = 9, is {-9000, -2, 2147483638}: large values of both signs, and the
    // subtraction cannot overflow because z is never negative.
    for (int32_t z = 0; z < zone::count; ++z) written[z] = Zone{-1000 * z, 7 - z, 2147483647 - z};
    ZoneTable read;
    MapFile::apply(MapFile::parse(MapFile::format(written)), read);
    EXPECT_EQ(read, written);
}

TEST(MapFile, AByteOrderMarkBeforeTheNumbersIsSkipped) {
    ZoneTable zones;
    const std::string text = MapFile::format(zones);
    EXPECT_EQ(MapFile::parse("\xEF\xBB\xBF" + text), MapFile::parse(text));
    // Two empty lists would also be equal, so the count makes sure that numbers were really read.
    EXPECT_EQ(MapFile::parse("\xEF\xBB\xBF" + text).size(), 30u);
}

TEST(MapFile, NumbersBeyondThirtyAreIgnored) {
    std::string text;
    for (int i = 0; i < 40; ++i) text += std::to_string(i) + ' ';
    EXPECT_EQ(MapFile::parse(text).size(), 30u);
}

// ---- the level list

const HouseFiles house1{"m1.txt", "p1.bmp", "music1.mid"};
const HouseFiles house2{"m2.txt", "p2.bmp", "music2.mid"};
const HouseFiles house3{"m3.txt", "p3.bmp", "music3.mid"};

struct LayoutCase {
    const char* name;
    const char* text;
};
class LevelListLayout : public testing::TestWithParam<LayoutCase> {};

// Blanks, tabs and line breaks only separate words, so a house need not have a line of its own.
// The \r of a Windows line end must not become part of a music name.
TEST_P(LevelListLayout, ReadsTheSameHousesWhateverTheLineBreaks) {
    const LevelList list = LevelList::parse(GetParam().text, 3);
    EXPECT_EQ(list.soundFlag, 1);
    EXPECT_EQ(list.houses, (std::vector<HouseFiles>{house1, house2, house3}));
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, LevelListLayout,
    testing::Values(
        LayoutCase{"HouseALine",
                   "1\nm1.txt p1.bmp music1.mid\nm2.txt p2.bmp music2.mid\nm3.txt p3.bmp "
                   "music3.mid\n"},
        LayoutCase{"AllOnOneLine",
                   "1 m1.txt p1.bmp music1.mid m2.txt p2.bmp music2.mid m3.txt p3.bmp music3.mid"},
        LayoutCase{"ByteOrderMarkFirst",
                   "\xEF\xBB\xBF"
                   "1\r\nm1.txt p1.bmp music1.mid\r\nm2.txt p2.bmp music2.mid\r\n"
                   "m3.txt p3.bmp music3.mid\r\n"},
        LayoutCase{"MixedBreaksAndTabs",
                   "1\r\n\tm1.txt\r\np1.bmp   music1.mid m2.txt\np2.bmp\tmusic2.mid\r\n\r\nm3.txt "
                   "p3.bmp\nmusic3.mid"}),
    caseName<LayoutCase>);

// The text goes on with a third house, but the count passed to parse ends the reading after two.
// Houses are numbered from 1, so house(2) is the second entry.
TEST(LevelList, ReadsNoFurtherThanTheHousesWanted) {
    const LevelList list =
        LevelList::parse("0 m1.txt p1.bmp music1.mid m2.txt p2.bmp music2.mid m3.txt", 2);
    EXPECT_EQ(list.houses, (std::vector<HouseFiles>{house1, house2}));
    EXPECT_EQ(list.house(2), house2);
}

// Asking for five houses when the text has two is no error: the list is just shorter, and house()
// falls back to its last entry.
TEST(LevelList, HousePastTheEndIsTheLastHouse) {
    const LevelList list =
        LevelList::parse("1 m1.txt p1.bmp music1.mid m2.txt p2.bmp music2.mid", 5);
    EXPECT_EQ(list.houses.size(), 2u);
    EXPECT_EQ(list.house(5), house2);
}

// The words of a house are read over those of the house before, so the missing music of the second
// house stays music1.mid. The third has no words at all and is not added.
TEST(LevelList, FinalHouseWithFewerWordsKeepsTheEarlierOnes) {
    const LevelList list = LevelList::parse("1 m1.txt p1.bmp music1.mid m2.txt p2.bmp", 3);
    EXPECT_EQ(list.houses,
              (std::vector<HouseFiles>{house1, HouseFiles{"m2.txt", "p2.bmp", "music1.mid"}}));
}

// The first house has no earlier one to take missing words from, so it is dropped, and the list
// can be empty although a house was asked for.
TEST(LevelList, IncompleteFirstHouseNamesNoHouse) {
    EXPECT_TRUE(LevelList::parse("1 m1.txt p1.bmp", 1).houses.empty());
    EXPECT_TRUE(LevelList::parse("1", 1).houses.empty());
    EXPECT_TRUE(LevelList::parse("", 1).houses.empty());
}

// Trying to read "on" as a number uses up nothing, so it becomes the map file and the other words
// move along one place, leaving music1.mid unread.
TEST(LevelList, FlagThatIsNotANumberIsReadAsTheFirstWord) {
    const LevelList list = LevelList::parse("on m1.txt p1.bmp music1.mid", 1);
    EXPECT_EQ(list.soundFlag, std::nullopt);
    EXPECT_EQ(list.house(1), (HouseFiles{"on", "m1.txt", "p1.bmp"}));
}

// The number stops at the m, and the next word starts right there: "2m1.txt" is flag 2 and map
// file m1.txt.
TEST(LevelList, FlagRunsStraightIntoAWordWithoutABlank) {
    const LevelList list = LevelList::parse("2m1.txt p1.bmp music1.mid", 1);
    EXPECT_EQ(list.soundFlag, 2);
    EXPECT_EQ(list.house(1), (HouseFiles{"m1.txt", "p1.bmp", "music1.mid"}));
}

// The map name is 309 characters long, so a fixed buffer of 256 would cut it.
TEST(LevelList, LongWordsAreKeptWhole) {
    const std::string longName = "maps\\" + std::string(300, 'x') + ".txt";
    const LevelList list = LevelList::parse("1 " + longName + " p.bmp " + std::string(200, 'm'), 1);
    EXPECT_EQ(list.house(1).mapFile, longName);
    EXPECT_EQ(list.house(1).music, std::string(200, 'm'));
}

}  // namespace
}  // namespace zibbo
