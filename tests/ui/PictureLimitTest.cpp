// A picture whose header claims more than the game shows on any screen fails to load as a
// picture that cannot be loaded, in the game's window and in the headless game alike.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/ErrorReporter.h"
#include "files/FixtureFolder.h"
#include "files/GameFolder.h"
#include "headless/PictureSizes.h"
#include "ui/QtPictureHolder.h"

namespace zibbo {
namespace {

// A bitmap's headers and no pixels: a picture refused for its size is never read further.
std::string bitmapHeader(int32_t width, int32_t height) {
    std::string bmp = "BM";
    const auto put = [&](uint32_t value, int count) {
        for (int i = 0; i < count; ++i) bmp += static_cast<char>((value >> (8 * i)) & 0xff);
    };
    put(54, 4);
    put(0, 4);
    put(54, 4);
    put(40, 4);
    put(static_cast<uint32_t>(width), 4);
    put(static_cast<uint32_t>(height), 4);  // negative: stored top-down
    put(1, 2);
    put(24, 2);
    for (int i = 0; i < 6; ++i) put(0, 4);
    return bmp;
}

struct PictureSide {
    const char* name;
    int32_t width;
    int32_t height;
    bool loads;
    const char* reason = "larger than 16384 pixels on a side";  // when it does not load
};

void PrintTo(const PictureSide& p, std::ostream* os) { *os << p.name; }

class PictureLimit : public testing::TestWithParam<PictureSide> {};

TEST_P(PictureLimit, PictureBeyondTheLimitFailsToLoadWithAReason) {
    const PictureSide& side = GetParam();
    test::FixtureFolder fixture;
    if (side.loads) {
        fixture.writeBitmap("house.bmp", side.width, side.height);
    } else {
        fixture.write("house.bmp", bitmapHeader(side.width, side.height));
    }
    const GameFolder folder(fixture.path());
    QtPictureHolder house(folder, QtPictureHolder::Kind::opaque, 0, 0);
    QtPictureHolder pet(folder, QtPictureHolder::Kind::seeThrough, 0, 0);
    BitmapFileSizes sizes(folder);

    const std::string reason = side.reason;
    for (PictureHolder* holder :
         {static_cast<PictureHolder*>(&house), static_cast<PictureHolder*>(&pet)}) {
        if (side.loads) {
            ASSERT_NO_THROW(holder->load("house.bmp"));
            EXPECT_EQ(holder->width(), side.width);
            EXPECT_EQ(holder->height(), std::abs(side.height));
        } else {
            try {
                holder->load("house.bmp");
                ADD_FAILURE() << "the picture loaded";
            } catch (const PictureError& e) {
                EXPECT_NE(std::string(e.what()).find(reason), std::string::npos) << e.what();
            }
            EXPECT_EQ(holder->width(), 0);
        }
    }
    if (side.loads) {
        EXPECT_EQ(sizes.sizeOf("house.bmp").width, side.width);
    } else if (side.width > PictureHolder::maxSidePixels ||
               std::abs(side.height) > PictureHolder::maxSidePixels) {
        try {
            sizes.sizeOf("house.bmp");
            ADD_FAILURE() << "the headless game took the picture";
        } catch (const PictureError& e) {
            EXPECT_NE(std::string(e.what()).find(reason), std::string::npos) << e.what();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sides, PictureLimit,
                         testing::Values(PictureSide{"WidestThatLoads", 16384, 1, true},
                                         PictureSide{"TooWide", 16385, 1, false},
                                         PictureSide{"TallestThatLoads", 1, 16384, true},
                                         PictureSide{"TooTall", 1, 16385, false},
                                         // Found by fuzzing: Qt's reader gives a top-down
                                         // bitmap's height as negative; 66 bytes claiming
                                         // half a million rows took 40 s to be read.
                                         PictureSide{"TooTallTopDown", 48, -524260, false},
                                         // Found by fuzzing: Qt's reader takes a file cut
                                         // short for a whole picture; 55 bytes asked for
                                         // 385 MB and 8 s of work.
                                         PictureSide{"CutShort", 12288, 2561, false,
                                                     "the file is cut short"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zibbo
