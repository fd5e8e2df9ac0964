/*
 * Checks how the help text is read and when the help window shows it. A table of file contents
 * tests the static reader alone: it stops after the first line feed or at 2999 bytes, never splits
 * a character and converts text in Windows-1251. The window tests then cover the same reader
 * through show(), which fills the box when a hidden window appears and leaves the box's own text
 * when the file cannot be read.
 */
#include <gtest/gtest.h>

#include <QTextEdit>
#include <string>

#include "WindowsTestGame.h"
#include "ui/Unit7.h"

namespace zibbo {
namespace {

struct HelpCase {
    const char* name;
    std::string file;
    std::string firstLine;
};

// Exactly as long as the limit, so whatever follows it, even the line feed, is cut off.
const std::string longLine(2999, 'a');
const std::string zhe = "\xD0\xB6";            // "ж", two bytes
const std::string euro = "\xE2\x82\xAC";       // "€", three bytes
const std::string smile = "\xF0\x9F\x98\x80";  // four bytes

class HelpFirstLine : public testing::TestWithParam<HelpCase> {};

// The reader returns an optional, so the empty file must give a present but empty string, which
// differs from the missing file's nullopt.
TEST_P(HelpFirstLine, ReadsUpToTheFirstLineFeedAtMost2999BytesWholeCharacters) {
    test::FixtureFolder fixture;
    fixture.write("help.txt", GetParam().file);
    EXPECT_EQ(Thelp::readFirstLine(GameFolder(fixture.path())), GetParam().firstLine);
}

// The cases around the cut come in pairs. With 2997 letters the two-byte character ends at byte
// 2999 and is kept; with 2998 it would end at 3000, so it is dropped whole and 2998 bytes remain.
// The four-byte character likewise fits after 2995 letters but not after 2996. A line feed that is
// itself byte 2999 is kept.
INSTANTIATE_TEST_SUITE_P(
    Files, HelpFirstLine,
    testing::Values(
        HelpCase{"TwoLinesWithCarriageReturn", "first line\r\nsecond line\r\n", "first line\r\n"},
        HelpCase{"BareLineFeed", "\nsecond", "\n"},
        HelpCase{"NoLineFeed", "only line", "only line"}, HelpCase{"Empty", "", ""},
        HelpCase{"Cyrillic", "помощь\r\nещё", "помощь\r\n"},
        HelpCase{"LineFeedJustPastTheCut", longLine + "\n", longLine},
        HelpCase{"LineFeedAtTheCut", std::string(2998, 'a') + "\nb", std::string(2998, 'a') + "\n"},
        HelpCase{"LongLineCut", longLine + "bbb\n", longLine},
        HelpCase{"TwoByteCharacterEndsAtTheCut", std::string(2997, 'a') + zhe + "b",
                 std::string(2997, 'a') + zhe},
        HelpCase{"TwoByteCharacterAcrossTheCut", std::string(2998, 'a') + zhe,
                 std::string(2998, 'a')},
        HelpCase{"ThreeByteCharacterAcrossTheCut", std::string(2997, 'a') + euro,
                 std::string(2997, 'a')},
        HelpCase{"FourByteCharacterAcrossTheCut", std::string(2996, 'a') + smile + "\n",
                 std::string(2996, 'a')},
        HelpCase{"FourByteCharacterEndsAtTheCut", std::string(2995, 'a') + smile + "\n",
                 std::string(2995, 'a') + smile},
        HelpCase{"Windows1251FromAnOlderFolder",
                 "\xCA\xE0\xEA \xE8\xE3\xF0\xE0\xF2\xFC\r\n\xC2\xF2\xEE\xF0\xE0\xFF",
                 "Как играть\r\n"},
        HelpCase{"Windows1251LongLineCutAt2999Letters", std::string(3500, '\xFF'),
                 [] {
                     // The limit counts the bytes of the file, not of the converted text: 3500
                     // one-byte letters are cut to 2999, which take 5998 bytes in UTF-8.
                     std::string ya;
                     for (int i = 0; i < 2999; ++i) ya += "я";
                     return ya;
                 }()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HelpFirstLine, MissingFileGivesNothing) {
    test::FixtureFolder fixture;
    EXPECT_EQ(Thelp::readFirstLine(GameFolder(fixture.path())), std::nullopt);
}

// The window is built before a test writes its help file, so the text has to be read on show, not
// in the constructor.
class HelpWindowTest : public testing::Test {
protected:
    test::FixtureFolder fixture;
    GameFolder folder{fixture.path()};
    Thelp help{folder};
};

TEST_F(HelpWindowTest, ShowsOnlyTheFirstLineOfTheFile) {
    // The spelling differs from the "help.txt" of the other tests, so this also requires a lookup
    // that ignores case.
    fixture.write("Help.TXT", "как играть\r\nвторая строка\r\n");
    help.show();
    const std::string shown = help.text().toPlainText().toStdString();
    EXPECT_EQ(shown.rfind("как играть", 0), 0u) << shown;
    EXPECT_EQ(shown.find("вторая"), std::string::npos) << shown;
    EXPECT_EQ(help.windowTitle().toStdString(), "help");
    EXPECT_EQ(help.text().geometry(), QRect(0, 0, 257, 369));
    EXPECT_EQ(help.text().verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

TEST_F(HelpWindowTest, MissingFileKeepsTheBoxText) {
    help.show();
    EXPECT_EQ(help.text().toPlainText().toStdString(), "text");
}

// Here the name exists but cannot be read as a file, and the outcome must match that of a missing
// one.
TEST_F(HelpWindowTest, HelpFileThatIsAFolderKeepsTheBoxText) {
    fixture.makeFolder("help.txt");
    help.show();
    EXPECT_EQ(help.text().toPlainText().toStdString(), "text");
}

TEST_F(HelpWindowTest, Windows1251HelpShowsItsLettersNotReplacementCharacters) {
    // These bytes are not valid UTF-8; decoding them as such would fill the box with replacement
    // characters. The CR LF at the end reads back from the box as one line break.
    fixture.write("help.txt", "\xCF\xEE\xEC\xEE\xF9\xFC: \xEA\xEB\xE8\xEA\xED\xE8\r\n");
    help.show();
    EXPECT_EQ(help.text().toPlainText().toStdString(), "Помощь: кликни\n");
}

TEST_F(HelpWindowTest, EditedTextIsReplacedOnTheNextShow) {
    fixture.write("help.txt", "help\n");
    help.show();
    help.text().setPlainText(QStringLiteral("scribbled"));
    help.show();  // already visible: nothing happens
    EXPECT_EQ(help.text().toPlainText().toStdString(), "scribbled");
    // Closing hides the window, so the next show is a real one and reads the file again,
    // discarding the edit.
    help.close();
    EXPECT_FALSE(help.isVisible());
    help.show();
    EXPECT_EQ(help.text().toPlainText().toStdString().rfind("help", 0), 0u);
    EXPECT_EQ(help.text().toPlainText().toStdString().find("scribbled"), std::string::npos);
}

}  // namespace
}  // namespace zibbo
