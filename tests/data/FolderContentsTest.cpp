/*
 * Checks the generated game folder against what the game expects of it: the files it opens, the
 * level list, the starting save, the help text and the total size. GameFolder supplies the names
 * and bytes, and each test holds them to a limit or an exact form. The tests only read, so their
 * order does not matter, but the folder must have been generated first.
 */
#include "GameFolder.h"

#include "GameFolderWriter.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

#include "files/HelpText.h"

namespace {

// The names come from fixed lists rather than from the disk, so a missing file gives a failing
// test instead of no test. Both iterators must come from the same list, hence the local copy.
std::vector<QString> namedFileList() {
    const QStringList names = GameFolder::namedFiles();
    return {names.begin(), names.end()};
}

}  // namespace

class NamedFile : public ::testing::TestWithParam<QString> {};

TEST_P(NamedFile, ExistsAndIsNotEmpty) {
    const QFileInfo info(GameFolder::path(GetParam()));
    EXPECT_TRUE(info.isFile()) << qPrintable(GetParam());
    EXPECT_GT(info.size(), 0) << qPrintable(GetParam());
}

INSTANTIATE_TEST_SUITE_P(GameOpensIt, NamedFile, ::testing::ValuesIn(namedFileList()),
                         [](const auto& info) {
                             QString n = info.param;
                             // GoogleTest accepts only letters, digits and underscores in a test
                             // name: "anim/end.jpg" becomes "anim_end_jpg". Names differing only
                             // in punctuation would collide.
                             n.replace(QRegularExpression("[^A-Za-z0-9]"), "_");
                             return n.toStdString();
                         });

TEST(LevelList, StartsWithSoundOnAndNamesFourHousesOfThreeExistingFiles) {
    const QStringList words = GameFolder::levelListWords();
    ASSERT_EQ(words.size(), 1 + 4 * 3);
    EXPECT_EQ(words[0], "1");
    // Word 0 is the sound flag, so houses start at word 1: words 1, 2 and 3 are the first map,
    // picture and music, and (3 - 1) % 3 == 2 picks the longer limit for the music.
    for (int i = 1; i < words.size(); ++i) {
        // the game reads the names into fixed buffers: 19, 19 and 38 characters
        const int limit = (i - 1) % 3 == 2 ? 38 : 19;
        EXPECT_LE(words[i].size(), limit) << qPrintable(words[i]);
        EXPECT_TRUE(words[i].contains('\\'))
            << "data names use backslashes: " << qPrintable(words[i]);
        EXPECT_TRUE(QFileInfo(GameFolder::path(words[i])).isFile()) << qPrintable(words[i]);
    }
}

TEST(LevelList, EveryHousePictureIsABitmap) {
    const QStringList words = GameFolder::levelListWords();
    // Pictures are words 2, 5, 8 and 11. An unreadable file comes back empty and fails the "BM"
    // check too.
    for (int i = 2; i < words.size(); i += 3)
        EXPECT_TRUE(GameFolder::readAll(GameFolder::path(words[i])).startsWith("BM"))
            << qPrintable(words[i]);
}

TEST(StartingSave, IsExactlyTheNewGameRecordWithoutLineEnd) {
    EXPECT_EQ(GameFolder::readAll(GameFolder::path("MCI32.dll")),
              QByteArray("50 50 50 50 50 50 50 50 50 50 1 1 1 1 1 1 1 1 1 1 330 335 1 1 420 3"));
}

TEST(HelpFile, IsOneLineTheHelpWindowCanHoldInValidUtf8) {
    const QByteArray bytes = GameFolder::readAll(GameFolder::path("help.txt"));
    const qsizetype lineEnd = bytes.indexOf('\n');
    ASSERT_GE(lineEnd, 0);
    // The first newline must also be the last byte. The limit below counts bytes including that
    // newline, and a Cyrillic letter takes two bytes in UTF-8.
    EXPECT_EQ(lineEnd + 1, bytes.size()) << "nothing after the first line is ever shown";
    EXPECT_LE(lineEnd + 1, static_cast<qsizetype>(zibbo::HelpText::maxLineBytes));
    EXPECT_FALSE(bytes.contains('\r'));
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(bytes);
    EXPECT_FALSE(decoder.hasError());
    // A replacement character already stored in the file is valid UTF-8, so the decoder reports no
    // error for it and it needs its own check.
    EXPECT_FALSE(text.contains(QChar::ReplacementCharacter));
}

struct ScreenWord {
    const char* name;
    const char* word;
};

class HelpNames : public ::testing::TestWithParam<ScreenWord> {};

// The help must use the words the player actually sees on the buttons, labels and menus.
TEST_P(HelpNames, TheScreenWordAppearsInTheHelp) {
    const QString text = QString::fromUtf8(GameFolder::readAll(GameFolder::path("help.txt")));
    EXPECT_TRUE(text.contains(QString::fromUtf8(GetParam().word))) << GetParam().word;
}

INSTANTIATE_TEST_SUITE_P(
    ScreenWords, HelpNames,
    ::testing::Values(ScreenWord{"PraiseButton", "похвалить"},
                      ScreenWord{"ScoldButton", "отругать"}, ScreenWord{"AlarmLabel", "ТРЕВОГА"},
                      ScreenWord{"CountdownLabel", "осталось до нового дома"},
                      ScreenWord{"MenuItem", "меню"}, ScreenWord{"StatisticsItem", "статистика"},
                      ScreenWord{"TimeToGameOver", "25 минут"}, ScreenWord{"AlarmThreshold", "10"},
                      ScreenWord{"NewGameItem", "new game"}, ScreenWord{"SaveItem", "save"},
                      ScreenWord{"LoadItem", "load"}),
    [](const ::testing::TestParamInfo<ScreenWord>& info) { return std::string(info.param.name); });

// Ten minutes of music per house make most of it; a player downloads and keeps all of it.
TEST(GameFolderSize, StaysUnderFortyMegabytes) {
    constexpr qint64 limitBytes = 40'000'000;
    qint64 total = 0;
    QDirIterator it(ZIBBO_GAME_DIR, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        total += it.fileInfo().size();
    }
    // An empty or missing folder adds up to 0, which would otherwise pass the upper limit.
    EXPECT_GT(total, 0);
    EXPECT_LT(total, limitBytes);
}
