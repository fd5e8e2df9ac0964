/*
 * Checks the windows that are mostly one picture, game over and title, and the about box. The
 * picture windows load their JPEG when they go from hidden to shown and take its size; a failed
 * load goes to the error reporter and the window appears all the same. The tests write pictures of
 * different sizes and read the size back to learn which one is shown.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QTest>
#include <string>

#include "WindowsTestGame.h"
#include "platform/jpeg/JpegEncoder.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"
#include "ui/Unit6.h"

namespace zibbo {
namespace {

// One flat colour is enough, because the tests tell pictures apart by size alone.
std::string jpegOfSize(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(90, 140, 200));
    return JpegEncoder::encode(image);
}

class PictureWindowsTest : public testing::Test {
protected:
    void writeEnd(int width, int height) {
        world.fixture.write("anim/end.jpg", jpegOfSize(width, height));
    }
    // A reference to the reporter's own list, so it also shows errors reported after the call.
    const std::vector<std::string>& errors() { return world.game->errors.errors(); }
    QSize pictureSize(const PictureWindow& w) { return w.Image1().pixmap().size(); }

    test::WindowsTestGame world;
    // Built before any test has written end.jpg, which works because the picture is loaded on
    // show.
    Tgameover gameover{world.game->folder, world.game->errors};
};

TEST_F(PictureWindowsTest, GameOverLoadsItsPictureOnShowAndTakesItsSize) {
    writeEnd(120, 80);
    EXPECT_FALSE(gameover.isVisible());
    gameover.show();
    EXPECT_TRUE(gameover.isVisible());
    EXPECT_EQ(pictureSize(gameover), QSize(120, 80));
    EXPECT_EQ(gameover.Image1().geometry(), QRect(0, 0, 120, 80));
    EXPECT_EQ(gameover.size(), QSize(120, 80));
    EXPECT_EQ(gameover.windowTitle().toStdString(), "game over");
    EXPECT_TRUE(errors().empty());
}

TEST_F(PictureWindowsTest, GameOverReloadsOnlyAfterItWasClosed) {
    writeEnd(120, 80);
    gameover.show();
    writeEnd(64, 48);
    // The window is still visible, so this show does not read the smaller file; the 64 by 48
    // picture appears only after a close.
    gameover.show();
    EXPECT_EQ(pictureSize(gameover), QSize(120, 80));

    gameover.close();
    EXPECT_FALSE(gameover.isVisible());
    gameover.show();
    EXPECT_EQ(pictureSize(gameover), QSize(64, 48));
    EXPECT_EQ(gameover.size(), QSize(64, 48));
}

struct BadPicture {
    const char* name;
    std::string bytes;  // empty: no file
};

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class BadGameOverPicture : public PictureWindowsTest,
                           public testing::WithParamInterface<BadPicture> {};

TEST_P(BadGameOverPicture, IsReportedAndTheWindowStillShowsItsLastPicture) {
    // A good picture comes first, so that there is a last one to keep. Hiding the window is what
    // makes the next show load again.
    writeEnd(50, 40);
    gameover.show();
    gameover.hide();
    if (GetParam().bytes.empty()) {
        world.fixture.remove("anim/end.jpg");
    } else {
        world.fixture.write("anim/end.jpg", GetParam().bytes);
    }
    gameover.show();
    EXPECT_TRUE(gameover.isVisible());
    // Exactly one error: the good load reported nothing and the bad one is reported once.
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_NE(errors()[0].find("end.jpg"), std::string::npos) << errors()[0];
    EXPECT_EQ(pictureSize(gameover), QSize(50, 40));
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadGameOverPicture,
    testing::Values(BadPicture{"Missing", ""},
                    BadPicture{"Truncated", jpegOfSize(200, 200).substr(0, 400)},
                    BadPicture{"NotAJpeg", "BM this is a bitmap, not a JPEG picture"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PictureWindowsTest, TitleStaysHiddenUntilShownThenAClickLeadsToTheMainWindow) {
    world.fixture.write("anim/title.jpg", jpegOfSize(90, 70));
    // A plain widget takes the place of the main window. It starts hidden, so its being visible
    // after the click shows that the title opened it. It is declared before the title, which holds
    // its address, and so outlives it.
    QWidget mainWindow;
    Tnewgame title(world.game->folder, world.game->errors, &mainWindow);
    EXPECT_FALSE(title.isVisible());
    title.show();
    EXPECT_EQ(title.size(), QSize(90, 70));
    EXPECT_EQ(title.windowTitle().toStdString(), "start game");

    // The middle of the 90 by 70 picture.
    QTest::mouseClick(&title.Image1(), Qt::LeftButton, {}, QPoint(45, 35));
    EXPECT_FALSE(title.isVisible());
    EXPECT_TRUE(mainWindow.isVisible());
    EXPECT_TRUE(errors().empty());
}

// This test writes no title.jpg, so the load on show fails and the reported error must name the
// file.
TEST_F(PictureWindowsTest, TitlePictureThatCannotBeLoadedIsReportedAndTheTitleShows) {
    QWidget mainWindow;
    Tnewgame title(world.game->folder, world.game->errors, &mainWindow);
    title.show();
    EXPECT_TRUE(title.isVisible());
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_NE(errors()[0].find("title.jpg"), std::string::npos) << errors()[0];
}

TEST_F(PictureWindowsTest, AboutShowsTitleVersionAndSixCredits) {
    Tabout about;
    EXPECT_FALSE(about.isVisible());
    about.show();
    const auto labels = about.findChildren<QLabel*>();
    // The title, the version and six credits make eight; a label added to the box changes this
    // count.
    ASSERT_EQ(labels.size(), 8);
    EXPECT_EQ(about.findChild<QLabel*>(QStringLiteral("HI"))->text().toStdString(), "ZIBBO NUFFI");
    EXPECT_EQ(about.findChild<QLabel*>(QStringLiteral("Label1"))->text().toStdString(), "v 1.0.0");
    const QWidget* panel = about.findChild<QWidget*>(QStringLiteral("Panel1"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->geometry(), QRect(0, 0, 185, 193));
    for (const QLabel* label : labels) {
        EXPECT_TRUE(panel->rect().contains(label->geometry())) << label->text().toStdString();
        // Measured with the label's own font, so a text too long for its label fails here instead
        // of being clipped on screen.
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()))
            << label->text().toStdString();
    }
    about.close();
    EXPECT_FALSE(about.isVisible());
}

}  // namespace
}  // namespace zibbo
