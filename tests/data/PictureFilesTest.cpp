/*
 * Checks the bitmaps in anim/, the built-in pictures and the two posters by reading them from
 * disk. Two tables, one of pets and one of bubbles, are made from the media names and feed the
 * parameterized suites, so a picture added to those names is tested without a new case here. The
 * pixel checks share one convention: the colour of the bottom left pixel is the see-through
 * colour, and whatever differs from it belongs to the figure. Header bytes are read apart from the
 * decoded image, because the image alone does not show how the file stores its colour table.
 */
#include "GameFolder.h"

#include <gtest/gtest.h>

#include <QFile>

#include <string>
#include <vector>

#include "core/MainWindowLayout.h"
#include "core/MediaNames.h"

namespace {

struct SpriteCase {
    std::string name;  // the file stem in anim/
    int width;
    int height;
    // Chooses the cases for PetOnFloor; the other suites do not read it.
    bool standsOnFloor;  // feet on the picture's bottom row
};

// GoogleTest accepts only letters, digits and underscores in a case name and wants each name once
// per instantiation, so the stems have to keep to that.
std::string caseName(const ::testing::TestParamInfo<SpriteCase>& info) { return info.param.name; }

using zibbo::MainWindowLayout;
using zibbo::media::Bubble;
using zibbo::media::Pet;

// Every picture of the pet keeps the built-in picture's size; in bed and in the bath its feet
// are off the floor.
const std::vector<SpriteCase> pets = [] {
    std::vector<SpriteCase> cases;
    for (const Pet pet : zibbo::media::all<Pet>()) {
        const bool lying = pet == Pet::son || pet == Pet::swim0 || pet == Pet::swim1 ||
                           pet == Pet::swim2 || pet == Pet::swim3;
        cases.push_back({std::string(zibbo::media::stem(pet)), MainWindowLayout::petPicture.width,
                         MainWindowLayout::petPicture.height, !lying});
    }
    return cases;
}();

const std::vector<SpriteCase> bubbles = [] {
    std::vector<SpriteCase> cases;
    for (const Bubble bubble : zibbo::media::all<Bubble>())
        cases.push_back({std::string(zibbo::media::stem(bubble)),
                         MainWindowLayout::bubblePicture.width,
                         MainWindowLayout::bubblePicture.height, false});
    return cases;
}();

// An unreadable file gives a null image rather than an error, so a test asserts isNull() before it
// relies on the pixels.
QImage loadSprite(const std::string& name) {
    return QImage(GameFolder::path(QString("anim\\%1.bmp").arg(QString::fromStdString(name))));
}

// The file itself must say 8 bits per pixel and carry a full colour table.
void expectFull256ColourBitmap(const QString& path) {
    const QByteArray bytes = GameFolder::readAll(path);
    // 54 bytes are the 14-byte file header and the 40-byte info header, enough for each offset
    // read below. A failed ASSERT returns from this helper only; the calling test goes on.
    ASSERT_GE(bytes.size(), 54);
    // Little-endian, as BMP stores its numbers. The quint8 casts stop a byte of 0x80 or more from
    // being sign-extended over the higher bytes. The bytes 36 04 00 00 give 0x36 + (0x04 << 8) =
    // 54 + 1024 = 1078.
    auto u32 = [&bytes](int at) {
        return quint32(quint8(bytes[at])) | quint32(quint8(bytes[at + 1])) << 8 |
               quint32(quint8(bytes[at + 2])) << 16 | quint32(quint8(bytes[at + 3])) << 24;
    };
    EXPECT_EQ(bytes.left(2), "BM");
    EXPECT_EQ(quint8(bytes[28]), 8) << "bits per pixel";
    // In an 8-bit BMP a count of 0 stands for the full 256 colours, so both values pass.
    const quint32 used = u32(46);
    EXPECT_TRUE(used == 0 || used == 256) << "colours in the table: " << used;
    // 14 + 40 + 1024 = 1078: four bytes for each entry, with no gap before the pixels.
    EXPECT_EQ(u32(10), 14u + 40u + 256u * 4u) << "pixel data follows a 256-entry table";
}

// Counts the pixels of the area that differ from the bottom left pixel of the whole image. The
// area must lie inside the image. QRect's bottom() and right() are the last row and column inside
// it, hence the <= in the loops.
int countOpaque(const QImage& image, const QRect& area) {
    const QRgb key = image.pixel(0, image.height() - 1);
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) n += image.pixel(x, y) != key;
    return n;
}

class SpritePicture : public ::testing::TestWithParam<SpriteCase> {};

TEST_P(SpritePicture, IsAnIndexedBitmapOfItsSize) {
    const QImage image = loadSprite(GetParam().name);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), GetParam().width);
    EXPECT_EQ(image.height(), GetParam().height);
    EXPECT_EQ(image.format(), QImage::Format_Indexed8);
    expectFull256ColourBitmap(
        GameFolder::path(QString("anim\\%1.bmp").arg(QString::fromStdString(GetParam().name))));
}

TEST_P(SpritePicture, SeeThroughColourIsOnlyTheOutsideBackground) {
    const QImage image = loadSprite(GetParam().name);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(GameFolder::enclosedSeeThroughPixels(image), 0);
    // and there is a figure, well clear of the see-through colour
    const int opaque = countOpaque(image, image.rect());
    // In a 40 by 41 picture, 1640 pixels, more than 410 must belong to the figure.
    EXPECT_GT(opaque, image.width() * image.height() / 4);
    EXPECT_LT(opaque, image.width() * image.height());
}

INSTANTIATE_TEST_SUITE_P(Pet, SpritePicture, ::testing::ValuesIn(pets), caseName);
INSTANTIATE_TEST_SUITE_P(Bubble, SpritePicture, ::testing::ValuesIn(bubbles), caseName);

class PetOnFloor : public ::testing::TestWithParam<SpriteCase> {};

// A pet standing on a floor line has its feet at the bottom of a 41-pixel picture.
TEST_P(PetOnFloor, FeetReachTheBottomRow) {
    const QImage image = loadSprite(GetParam().name);
    ASSERT_FALSE(image.isNull());
    const int bottom = image.height() - 1;
    // This row also supplies the see-through colour from its column 0, so a foot must not cover
    // that corner, or the foot's colour would be taken for the background.
    EXPECT_GE(countOpaque(image, QRect(0, bottom, image.width(), 1)), 6) << "feet on the ground";
    EXPECT_GT(countOpaque(image, QRect(0, 0, image.width(), 12)), 0)
        << "the figure fills the picture's height";
}

// Filters the table so that the lying and swimming poses make no PetOnFloor cases at all, instead
// of cases that are skipped.
std::vector<SpriteCase> standingPets() {
    std::vector<SpriteCase> out;
    for (const SpriteCase& c : pets)
        if (c.standsOnFloor) out.push_back(c);
    return out;
}

INSTANTIATE_TEST_SUITE_P(Standing, PetOnFloor, ::testing::ValuesIn(standingPets()), caseName);

TEST(PetPictures, ShareOneSeeThroughColour) {
    // Row 40 is the last of 41, so this is the same corner that countOpaque takes its colour from.
    for (const SpriteCase& c : pets)
        EXPECT_EQ(loadSprite(c.name).pixel(0, 40), qRgb(0, 0, 0)) << c.name;
}

class BubbleTail : public ::testing::TestWithParam<SpriteCase> {};

// The bubble sits right of the pet with its bottom at the pet's top, so its tail must point to
// the lower left and the lower right must stay clear.
TEST_P(BubbleTail, PointsToTheLowerLeft) {
    const QImage image = loadSprite(GetParam().name);
    ASSERT_FALSE(image.isNull());
    // Columns 0 to 9 of rows 32 to 39, the lower left corner of a 53 by 40 bubble. The corner
    // pixel itself has to stay background.
    EXPECT_GT(countOpaque(image, QRect(0, 32, 10, 8)), 4);
    // Columns 40 to 52 of rows 34 to 39, up to the lower right corner.
    EXPECT_EQ(countOpaque(image, QRect(40, 34, 13, 6)), 0);
}

INSTANTIATE_TEST_SUITE_P(Bubble, BubbleTail, ::testing::ValuesIn(bubbles), caseName);

TEST(BubbleContents, EveryThoughtLooksDifferent) {
    // Starting j at i + 1 compares each pair once and no picture with itself.
    for (size_t i = 0; i < bubbles.size(); ++i)
        for (size_t j = i + 1; j < bubbles.size(); ++j)
            EXPECT_NE(loadSprite(bubbles[i].name), loadSprite(bubbles[j].name))
                << bubbles[i].name << " " << bubbles[j].name;
}

TEST(BuiltinPictures, PetFacesTheViewerOnBlack) {
    const QImage pet(GameFolder::builtinPath("zibbo.bmp"));
    ASSERT_FALSE(pet.isNull());
    EXPECT_EQ(pet.size(), QSize(40, 41));
    EXPECT_EQ(pet.format(), QImage::Format_Indexed8);
    EXPECT_EQ(pet.pixel(0, 40), qRgb(0, 0, 0));
    EXPECT_EQ(GameFolder::enclosedSeeThroughPixels(pet), 0);
    expectFull256ColourBitmap(GameFolder::builtinPath("zibbo.bmp"));
    // Compares the image contents, so a redrawn standf0 needs the same change in the built-in
    // picture.
    EXPECT_EQ(pet, loadSprite("standf0")) << "the built-in pet is the front standing pose";
}

TEST(BuiltinPictures, BurgerThoughtOnDarkGrey) {
    const QImage mind(GameFolder::builtinPath("mind.bmp"));
    ASSERT_FALSE(mind.isNull());
    EXPECT_EQ(mind.size(), QSize(53, 40));
    EXPECT_EQ(mind.format(), QImage::Format_Indexed8);
    EXPECT_EQ(mind.pixel(0, 39), qRgb(64, 64, 64));
    EXPECT_EQ(GameFolder::enclosedSeeThroughPixels(mind), 0);
    expectFull256ColourBitmap(GameFolder::builtinPath("mind.bmp"));
}

TEST(BuiltinPictures, ResourceFileListsBoth) {
    // A plain text search: an entry written with an alias attribute would not match.
    const QByteArray qrc = GameFolder::readAll(GameFolder::builtinPath("builtin.qrc"));
    EXPECT_TRUE(qrc.contains("<file>zibbo.bmp</file>"));
    EXPECT_TRUE(qrc.contains("<file>mind.bmp</file>"));
}

class Poster : public ::testing::TestWithParam<const char*> {};

TEST_P(Poster, IsAJpegPicture) {
    const QString path = GameFolder::path(QString("anim/%1").arg(GetParam()));
    EXPECT_TRUE(GameFolder::readAll(path).startsWith("\xFF\xD8\xFF"));
    const QImage image(path, "JPG");
    ASSERT_FALSE(image.isNull());
    EXPECT_GE(image.width(), 200);
    EXPECT_GE(image.height(), 150);
}

INSTANTIATE_TEST_SUITE_P(
    TitleAndEnd, Poster, ::testing::Values("title.jpg", "end.jpg"), [](const auto& info) {
        // The part before the dot, "title" or "end", since a dot is not allowed in a case name.
        return std::string(info.param).substr(0, std::string(info.param).find('.'));
    });

}  // namespace
