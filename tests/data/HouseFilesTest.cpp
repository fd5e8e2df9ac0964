/*
 * Checks each house's map, picture and level-list entry against its description in HouseCatalog. A
 * zone is a floor line y and two ends x1 and x2 for the pet's left edge; surface() turns y into a
 * picture row, and the picture tests probe pixel colours there. The parameterised tests run once
 * per catalogued house, while the first and last tests pin the default map and compare the houses
 * with each other.
 */
#include "GameFolder.h"

#include "HouseCatalog.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <set>

namespace {

// Zone ends give the pet's left edge, so anything it covers reaches this much further right.
constexpr int petWidth = 40;
constexpr int bubbleWidth = 53;
constexpr int pictureTop = 24;  // client y of the house picture's first row

std::vector<int> readMap(const QString& stem) {
    const QString text =
        QString::fromLatin1(GameFolder::readAll(GameFolder::path("maps\\" + stem + ".map")));
    std::vector<int> numbers;
    for (const QString& word : text.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts)) {
        bool ok = false;
        numbers.push_back(word.toInt(&ok));
        // One word that is not a whole number voids the entire map. Callers then see an empty
        // list, just as for a missing file, and fail on its size or contents.
        if (!ok) return {};
    }
    return numbers;
}

// Gives a null image when the file cannot be loaded, so tests check isNull() before reading
// pixels.
QImage housePicture(const HouseDescription& h) {
    return QImage(GameFolder::path("maps\\" + h.stem + ".bmp"));
}

// Surface row (picture coordinates) under a pet standing on floor line y.
int surface(int y) { return y - pictureTop + 41; }

bool hasColourIn(const QImage& image, const QRect& area, const QColor& colour) {
    // Clipping keeps pixel() inside the image; an area wholly outside becomes empty and finds
    // nothing. QRect's bottom() and right() are the last row and column inside, hence the <=
    // below.
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (image.pixel(x, y) == colour.rgb()) return true;
    return false;
}

std::string houseName(const ::testing::TestParamInfo<HouseDescription>& info) {
    return info.param.stem.toStdString();
}

const Zone& zoneOf(const HouseDescription& h, int32_t z) { return h.zones[size_t(z)]; }

}  // namespace

TEST(FirstHouse, MapIsTheDefaultZoneTable) {
    const std::vector<int> expected = {95,  8,   120, 95,  290, 330, 95,  175, 215, 215,
                                       370, 385, 215, 5,   144, 215, 230, 330, 330, 4,
                                       170, 330, 225, 290, 330, 327, 337, 330, 450, 595};
    EXPECT_EQ(readMap("house1"), expected);
}

class House : public ::testing::TestWithParam<HouseDescription> {};

TEST_P(House, MapFileHoldsTheThirtyNumbersOfItsDescription) {
    const HouseDescription& h = GetParam();
    const std::vector<int> numbers = readMap(h.stem);
    // Stops here on a wrong size, because the loop indexes without further checks. Zone 3, for
    // instance, is read from numbers 9, 10 and 11.
    ASSERT_EQ(numbers.size(), 30u);
    for (size_t i = 0; i < size_t(zone::count); ++i) {
        EXPECT_EQ(numbers[3 * i], h.zones[i].y) << "zone " << i;
        EXPECT_EQ(numbers[3 * i + 1], h.zones[i].x1) << "zone " << i;
        EXPECT_EQ(numbers[3 * i + 2], h.zones[i].x2) << "zone " << i;
    }
}

TEST_P(House, PictureIsFullHeightAndWideEnough) {
    const HouseDescription& h = GetParam();
    const QImage picture = housePicture(h);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.height(), zibbo::MainWindowLayout::housePicture.height);
    EXPECT_EQ(picture.width(), h.width);
    EXPECT_GE(picture.width(), 660);
}

// Every walk target can be stepped into (7-pixel steps), and everything the pet does there,
// bubble included, stays inside the picture.
TEST_P(House, EveryZoneIsReachableAndFitsThePicture) {
    const HouseDescription& h = GetParam();
    for (int i = 0; i < zone::count; ++i) {
        const Zone& z = h.zones[size_t(i)];
        // Ends 8 apart leave seven positions strictly between them, one for each remainder of a
        // 7-pixel step, so no walk can jump over the zone. Ends 6 apart give seven positions only
        // when both ends count.
        EXPECT_GE(z.x2 - z.x1, i == zone::stairs ? 6 : 8) << "zone " << i;
        EXPECT_GE(z.x1, 0) << "zone " << i;
        EXPECT_LE(z.x2 + petWidth, h.width) << "zone " << i;
        EXPECT_GE(surface(z.y), 41) << "zone " << i;
        EXPECT_LE(surface(z.y), HouseCatalog::pictureHeight - HouseCatalog::slabThickness)
            << "zone " << i;
    }
    const Zone& garden = zoneOf(h, zone::sadoogorod);
    // The gardening pet stands 30 left of the zone's right end, with the bubble to its right. A
    // garden ending at 595 needs 595 - 30 + 40 + 53 = 658 columns.
    EXPECT_LE(garden.x2 - 30 + petWidth + bubbleWidth, h.width)
        << "the gardening pet's bubble is cut off";
    const Zone& toilet = zoneOf(h, zone::pispis);
    EXPECT_LE(toilet.x2 - 2 + petWidth, h.width);
}

// The pet climbs only inside the stairs column, so that column must lie on every floor, and
// every zone of a floor must be on the same floor as the column.
TEST_P(House, StairsColumnLiesInsideEveryFloor) {
    const HouseDescription& h = GetParam();
    const Zone& s = zoneOf(h, zone::stairs);
    EXPECT_GE(s.x1, h.buildingLeft);
    EXPECT_LE(s.x2 + petWidth, h.buildingRight);
    // The set is sorted and y grows downwards, so begin() is the top floor and rbegin() the bottom
    // one.
    std::set<int> floors;
    for (int i = 0; i < zone::count; ++i)
        if (i != zone::stairs) floors.insert(h.zones[size_t(i)].y);
    // one ladder joins all of them, top to bottom
    const QImage picture = housePicture(h);
    ASSERT_FALSE(picture.isNull());
    // A strip one row high, covering every column the pet can occupy on the stairs. With ends 370
    // and 385 it is 15 + 40 = 55 wide.
    const QRect column(s.x1, 0, s.x2 - s.x1 + petWidth, 1);
    for (int row = surface(*floors.begin()) - 41; row < surface(*floors.rbegin()); ++row)
        ASSERT_TRUE(hasColourIn(picture, column.translated(0, row), h.style.ladder))
            << "no ladder at row " << row;
}

// Each floor is drawn where the pet stands: the floor's top edge lies under both ends of every
// indoor zone, and the garden's ground under the gardening pet.
TEST_P(House, FloorsRunUnderEveryZone) {
    const HouseDescription& h = GetParam();
    const QImage picture = housePicture(h);
    ASSERT_FALSE(picture.isNull());
    for (int i = 0; i < zone::count; ++i) {
        const int32_t kind = i;
        // The garden lies outdoors and is checked below against the ground's colour instead of a
        // floor's.
        if (kind == zone::stairs || kind == zone::sadoogorod) continue;
        const Zone& z = h.zones[size_t(i)];
        // Probes the left end itself and the middle of a pet standing at the right end. Furniture
        // drawn over either point at the surface row would fail this.
        for (int x : {z.x1, z.x2 + petWidth / 2})
            EXPECT_EQ(picture.pixel(x, surface(z.y)), h.style.floorEdge.rgb())
                << "zone " << i << " at x " << x;
    }
    const Zone& g = zoneOf(h, zone::sadoogorod);
    EXPECT_EQ(picture.pixel(g.x2 - 30 + petWidth / 2, surface(g.y)), h.style.groundEdge.rgb());
}

// The furniture is drawn where the game puts the pet for each activity: probes just below or
// beside the pet's picture at its spot must find that piece's colour.
TEST_P(House, FurnitureStandsAtEveryActivitySpot) {
    const HouseDescription& h = GetParam();
    const HouseStyle& st = h.style;
    const QImage picture = housePicture(h);
    ASSERT_FALSE(picture.isNull());
    auto at = [&](int x, int y) { return QColor(picture.pixel(x, y)); };

    const Zone& bed = zoneOf(h, zone::son);
    EXPECT_EQ(at(bed.x1 + 35 + 20, surface(bed.y) - 25 + 3), st.mattress)
        << "bed under the sleeper";

    const Zone& tv = zoneOf(h, zone::tel);
    EXPECT_EQ(at(tv.x1 + 20, surface(tv.y) - 25 + 4), st.seat) << "seat under the viewer";
    // Screens and the book are searched for in a rectangle, so they may shift a little; the other
    // pieces must match at exact pixels.
    EXPECT_TRUE(
        hasColourIn(picture, QRect(tv.x1 + petWidth, surface(tv.y) - 60, 60, 35), st.tvScreen))
        << "screen right of the viewer";

    const Zone& bath = zoneOf(h, zone::swim);
    EXPECT_EQ(at(bath.x1 + 25 + 20, surface(bath.y) - 48 + 8), st.porcelain)
        << "tub under the bather";

    const Zone& toilet = zoneOf(h, zone::pispis);
    // The sitter's place is measured from the right end of the zone, unlike the other spots probed
    // here.
    EXPECT_EQ(at(toilet.x2 - 2 + 20, surface(toilet.y) - 35 + 6), st.porcelain)
        << "bowl under the sitter";

    const Zone& run = zoneOf(h, zone::run);
    EXPECT_EQ(at(run.x1 + 5 + 20, surface(run.y) - 5 + 1), st.treadBelt) << "belt under the runner";

    const Zone& comp = zoneOf(h, zone::kompa);
    EXPECT_TRUE(
        hasColourIn(picture, QRect(comp.x1 + 42 + 30, surface(comp.y) - 55, 45, 30), st.monitor))
        << "screen in front of the pet";

    const Zone& book = zoneOf(h, zone::read);
    EXPECT_TRUE(
        hasColourIn(picture, QRect(book.x1 + 10 + 28, surface(book.y) - 35, 26, 20), st.page))
        << "open book in front of the reader";

    const Zone& table = zoneOf(h, zone::eat);
    // Checks near both ends and in the middle, all on one row, so the top must be level and span
    // the zone. Ends 4 and 170 give x = 14, 87 and 200.
    for (int x : {table.x1 + 10, (table.x1 + table.x2) / 2, table.x2 + 30})
        EXPECT_EQ(at(x, surface(table.y) - 21), st.tableTop) << "table top at x " << x;
}

TEST_P(House, LevelListNamesItsThreeFiles) {
    const HouseDescription& h = GetParam();
    const QStringList words = GameFolder::levelListWords();
    // The stem must end in the house's number, counted from 1. House 2 owns words 4, 5 and 6,
    // after the sound flag and the first house's three.
    const int index = h.stem.back().digitValue();
    ASSERT_GE(words.size(), 1 + 3 * index);
    EXPECT_EQ(words[1 + 3 * (index - 1)], "maps\\" + h.stem + ".map");
    EXPECT_EQ(words[2 + 3 * (index - 1)], "maps\\" + h.stem + ".bmp");
    EXPECT_EQ(words[3 + 3 * (index - 1)], "music\\" + h.stem + ".ogg");
}

// Each stem doubles as the test name, so stems must be unique and free of punctuation.
INSTANTIATE_TEST_SUITE_P(Catalog, House, ::testing::ValuesIn(HouseCatalog::houses()), houseName);

TEST(Houses, AreFourDifferentLayouts) {
    const auto& houses = HouseCatalog::houses();
    ASSERT_EQ(houses.size(), 4u);
    // Compares each pair once, six for four houses. Two maps that both fail to load are equally
    // empty, so they fail here as well.
    for (size_t i = 0; i < houses.size(); ++i)
        for (size_t j = i + 1; j < houses.size(); ++j) {
            EXPECT_NE(readMap(houses[i].stem), readMap(houses[j].stem));
            EXPECT_NE(housePicture(houses[i]), housePicture(houses[j]));
        }
}
