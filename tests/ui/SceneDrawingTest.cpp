/*
 * Gives the main window generated pictures, has it draw scenes, and compares the results with
 * references the tests make themselves. The long test loads the window's picture holders and the
 * fixture's own from the same files in step, so that wholeScene can compose the expected bitmap
 * without the window's drawing code. The repaint tests record paint events after a first scene has
 * settled. Painting is left to the event loop, so settle comes between drawing a scene and looking
 * at the screen or the recorder.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/Clock.h"
#include "core/MainWindowLayout.h"
#include "core/Wrapping.h"
#include "files/GameFolder.h"
#include "headless/HeadlessMediaPlayer.h"
#include "ui/ClientArea.h"
#include "ui/QtPictureHolder.h"
#include "ui/Unit1.h"

// The main window redraws only what the pet and its bubble touched since the last scene. These
// tests draw scenes one after another and hold every bitmap, and what reached the screen, to a
// drawing of the whole scene from nothing.

namespace zibbo {
namespace {

namespace fs = std::filesystem;
using Layout = MainWindowLayout;
constexpr int sceneTop = Layout::sceneTop;

// A house whose neighbouring pixels all differ, so a pixel left from another scene shows.
QImage housePicture(int w, int h, int seed) {
    // A step right adds 3 to red and a step down adds 5 to green, modulo 256. Another seed shifts
    // the colours: the top-left pixel is (40, 90, 20) with seed 1 and (80, 180, 40) with seed 2.
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y,
                           qRgb((x * 3 + seed * 40) % 256, (y * 5 + seed * 90) % 256,
                                ((x ^ y) + seed * 20) % 256));
    }
    return image;
}

// A pet or bubble picture, half to wholly opaque and different at every pixel right up to its
// edges, with see-through holes: black, the colour of its bottom-left pixel.
QImage spritePicture(int w, int h, int seed) {
    // Colours run from 40 to 239, so no pixel but a hole is black. Alpha runs from 96 to 255, so
    // the picture blends with what is under it and drawing it twice over the same place would
    // show.
    QImage image(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            image.setPixel(
                x, y,
                qRgba(40 + (x * 7 + seed * 50) % 200, 40 + (y * 11 + seed * 30) % 200,
                      40 + ((x + y) * 5 + seed * 70) % 200, 96 + (x * 13 + y * 3) % 160));
            if ((x + 2 * y) % 9 == 0) image.setPixel(x, y, qRgb(0, 0, 0));
        }
    }
    // Set apart from the pattern, which can miss the corner: at height 41 it gives 2 * 40 % 9 = 8,
    // no hole, and this corner decides which colour is see-through.
    image.setPixel(0, h - 1, qRgb(0, 0, 0));
    return image;
}

// A bubble picture that is all see-through: the bubble is gone.
QImage emptyPicture(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(qRgb(0, 0, 0));
    return image;
}

// Returns the first differing pixel, row by row, or (-1, -1) when the sizes differ. The mask drops
// the alpha byte, which carries no colour. Two null images have equal sizes and so count as the
// same.
std::optional<QPoint> firstDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return QPoint(-1, -1);
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if ((a.pixel(x, y) & RGB_MASK) != (b.pixel(x, y) & RGB_MASK)) return QPoint(x, y);
        }
    }
    return std::nullopt;
}

std::string describe(const std::optional<QPoint>& at) {
    if (!at) return "the same";
    return "first differ at (" + std::to_string(at->x()) + ", " + std::to_string(at->y()) + ")";
}

class SceneDrawingTest : public ::testing::Test {
protected:
    SceneDrawingTest() {
        save(housePicture(200, 150, 1), "house_a.bmp", "BMP");
        save(housePicture(200, 150, 2), "house_b.bmp", "BMP");  // another, of the same size
        save(housePicture(120, 90, 3), "house_c.bmp", "BMP");
        save(housePicture(200, 150, 4), "house_d.png", "PNG");  // no bitmap: not drawn
        save(spritePicture(40, 41, 1), "pet_1.png", "PNG");
        save(spritePicture(40, 41, 2), "pet_2.png", "PNG");
        save(spritePicture(60, 50, 3), "pet_3.png", "PNG");
        save(spritePicture(53, 40, 4), "cloud.png", "PNG");
        save(spritePicture(90, 40, 5), "wide_cloud.png", "PNG");
        save(emptyPicture(53, 40), "no_cloud.bmp", "BMP");
    }

    void save(const QImage& image, const std::string& name, const char* format) {
        const fs::path path = fs::path(dir.path().toStdString()) / name;
        ASSERT_TRUE(image.save(QString::fromStdString(path.string()), format));
    }

    // Writes another picture over a house file, a second later, as a player editing it would.
    void rewrite(const std::string& name, const QImage& image) {
        const fs::path path = fs::path(dir.path().toStdString()) / name;
        // Read before the save, which sets a new time. Adding a whole second makes the times
        // differ even if both writes fall within one tick of the file system's clock.
        const auto before = fs::last_write_time(path);
        save(image, name, "BMP");
        fs::last_write_time(path, before + std::chrono::seconds(1));
    }

    void showWindow() {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        settle();
    }

    // Lets Qt paint whatever the scenes asked for.
    static void settle() {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }

    // The scene as it would be drawn whole, from the same files through pictures of our own.
    QImage wholeScene(int32_t petX, int32_t petY) const {
        // With no house there is no scene: the null image matches the window's own null bitmap in
        // the first step.
        if (house.image().isNull()) return {};
        QImage scene(house.image().size(), QImage::Format_RGB32);
        QPainter painter(&scene);
        if (house.isBitmap()) {
            painter.drawImage(0, 0, house.image());
        } else {
            painter.fillRect(scene.rect(), window.palette().window());
        }
        // The steps go to the ends of the 32-bit range, where plain int arithmetic would overflow.
        // A pet at INT32_MAX - 10 has its bubble 40 further on, which wraps to INT32_MIN + 29.
        const int32_t petTop = wrappingAdd(petY, -sceneTop);
        painter.drawImage(petX, petTop, pet.image());
        painter.drawImage(wrappingAdd(petX, Layout::bubbleRight),
                          wrappingAdd(petTop, -Layout::bubbleRise), bubble.image());
        return scene;
    }

    // What the screen shows below the top row: the scene on the window's colour.
    QImage expectedScreen(const QImage& scene) {
        // The window's colour remains where the scene does not reach, as beside the 120 by 90
        // house, and everywhere when the scene is null.
        ClientArea& client = window.clientArea();
        QImage screen(client.width(), client.height() - sceneTop, QImage::Format_RGB32);
        screen.fill(client.palette().window().color());
        QPainter(&screen).drawImage(0, 0, scene);
        return screen;
    }

    QImage shownScreen() {
        ClientArea& client = window.clientArea();
        // The grab is made from the top-level window, so the client area's corner is given in that
        // window's coordinates. It takes what is already on the screen; rendering the widget again
        // would repaint it whole and hide a stale pixel.
        const QPoint at = client.mapTo(&window, QPoint(0, sceneTop));
        return window.screen()
            ->grabWindow(window.winId(), at.x(), at.y(), client.width(), client.height() - sceneTop)
            .toImage();
    }

    QTemporaryDir dir;
    GameFolder folder{dir.path().toStdString()};
    SystemClock clock;
    HeadlessMediaPlayer sound{folder, clock};
    HeadlessMediaPlayer music{folder, clock};
    Tgamepole window{folder, sound, music};
    QtPictureHolder house{folder, QtPictureHolder::Kind::opaque, 0, 0};
    QtPictureHolder pet{folder, QtPictureHolder::Kind::seeThrough, 0, 0};
    QtPictureHolder bubble{folder, QtPictureHolder::Kind::seeThrough, 0, 0};
};

struct SceneStep {
    const char* what;
    const char* house;   // loaded before the drawing; none: the house stays
    const char* pet;     // likewise
    const char* bubble;  // likewise
    int32_t petX;
    int32_t petY;
    bool rewriteHouse = false;  // the house file changes on disk before it is loaded
};

// The order matters: each drawing must clear what the one before it left, so an inserted step
// changes what the next one tests. At x = -20 the 40-wide pet still shows 20 columns, at -35 just
// 5.
const std::vector<SceneStep> sceneSteps = {
    {"no house yet", nullptr, "pet_1.png", "cloud.png", 50, 80},
    {"the first house", "house_a.bmp", nullptr, nullptr, 50, 80},
    {"the pet moves", nullptr, nullptr, nullptr, 53, 82},
    {"the same scene again", nullptr, nullptr, nullptr, 53, 82},
    {"another pet picture of the same size", nullptr, "pet_2.png", nullptr, 53, 82},
    {"a bigger pet picture", nullptr, "pet_3.png", nullptr, 53, 82},
    {"a smaller one again, moving", nullptr, "pet_1.png", nullptr, 58, 84},
    {"the bubble goes", nullptr, nullptr, "no_cloud.bmp", 58, 84},
    {"a wider bubble comes", nullptr, nullptr, "wide_cloud.png", 58, 84},
    {"the bubble narrows as the pet moves", nullptr, nullptr, "cloud.png", 70, 90},
    {"partly off the left", nullptr, nullptr, nullptr, -20, 100},
    {"further off the left", nullptr, nullptr, nullptr, -35, 100},
    {"partly off the top", nullptr, nullptr, nullptr, 100, 10},
    {"partly off the right", nullptr, nullptr, nullptr, 185, 60},
    {"partly off the bottom", nullptr, nullptr, nullptr, 100, 160},
    {"wholly outside", nullptr, nullptr, nullptr, -500, -500},
    {"wholly outside, another picture", nullptr, "pet_2.png", nullptr, -400, -500},
    {"back inside", nullptr, nullptr, nullptr, 30, 120},
    {"at the far right of the numbers, the bubble wrapping", nullptr, nullptr, nullptr,
     INT32_MAX - 10, INT32_MIN + 5},
    {"at the far left of the numbers", nullptr, nullptr, nullptr, INT32_MIN, 200},
    {"back inside again", nullptr, nullptr, nullptr, 60, 70},
    {"another house of the same size", "house_b.bmp", nullptr, nullptr, 60, 70},
    {"moving over it", nullptr, nullptr, nullptr, 64, 70},
    {"the first house, edited on disk", "house_a.bmp", nullptr, nullptr, 64, 70, true},
    {"a smaller house, the pet partly off it", "house_c.bmp", nullptr, nullptr, 100, 70},
    {"moving over it", nullptr, nullptr, nullptr, 96, 70},
    {"a house that is no bitmap", "house_d.png", nullptr, nullptr, 96, 70},
    {"moving over it", nullptr, nullptr, nullptr, 90, 75},
    {"a bitmap house again, nothing else changed", "house_b.bmp", nullptr, nullptr, 90, 75},
    {"moving over it", nullptr, "pet_3.png", nullptr, 92, 75},
};

TEST_F(SceneDrawingTest, EveryBitmapAndEveryScreenIsTheWholeSceneDrawnAnew) {
    showWindow();
    for (const SceneStep& step : sceneSteps) {
        SCOPED_TRACE(step.what);
        if (step.rewriteHouse) rewrite(step.house, housePicture(200, 150, 9));
        const auto load = [](const char* name, PictureHolder& shown, QtPictureHolder& ours) {
            if (!name) return;
            shown.load(name);
            ours.load(name);
        };
        load(step.house, window.Image1(), house);
        load(step.pet, window.zibbo(), pet);
        load(step.bubble, window.mind(), bubble);

        window.drawScene(step.petX, step.petY);
        const QImage expected = wholeScene(step.petX, step.petY);
        ASSERT_EQ(window.offscreen().isNull(), expected.isNull());
        // Stops the test at the first difference, because later steps build on this bitmap and
        // would fail along with it.
        ASSERT_EQ(describe(firstDifference(window.offscreen(), expected)), "the same")
            << "in the off-screen bitmap";

        settle();
        ASSERT_EQ(describe(firstDifference(shownScreen(), expectedScreen(expected))), "the same")
            << "on the screen";
    }
}

// Records the areas the client area paints.
class PaintRecorder final : public QObject {
public:
    explicit PaintRecorder(QWidget& widget) { widget.installEventFilter(this); }
    QRegion painted;
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
            painted += static_cast<QPaintEvent*>(event)->region();
        }
        // False passes the event on, so the widget still paints as usual.
        return false;
    }
};

struct RepaintCase {
    const char* name;
    const char* pet;     // loaded before the second drawing; none: the pet stays
    const char* bubble;  // likewise
    const char* house;   // likewise
    int32_t petX;        // the second drawing's place; the first is at (50, 90)
    int32_t petY;
    // What is painted again, in client coordinates; the pet picture is 40 by 41 and the bubble
    // 53 by 40.
    QRect expected;
};

void PrintTo(const RepaintCase& c, std::ostream* out) { *out << c.name; }

// Empty rectangles all read as nothing, so they compare equal whatever their coordinates. The
// bubble's first place reads as 53x40 at (90, 50).
std::string text(const QRect& r) {
    if (r.isEmpty()) return "nothing";
    return std::to_string(r.width()) + "x" + std::to_string(r.height()) + " at (" +
           std::to_string(r.x()) + ", " + std::to_string(r.y()) + ")";
}

// Here the pet and its bubble lie wholly inside the scene; the table below relies on this where it
// gives their rectangles uncut.
constexpr int32_t firstX = 50;
constexpr int32_t firstY = 90;

// The pet drawn at (x, y) and its bubble, in client coordinates, cut to the 200 by 150 scene.
QRect petAndBubble(int32_t x, int32_t y) {
    // The union is the rectangle around both: at (50, 90) it is 93 by 81 at (50, 50). A part
    // wholly outside becomes a null rectangle, which the union ignores.
    const QRect scene(0, sceneTop, 200, 150);
    return QRect(x, y, 40, 41).intersected(scene) |
           QRect(x + 40, y - 40, 53, 40).intersected(scene);
}

// A move repaints the old place and the new, so ThePetMoves expects 96 by 83 at (50, 50); a pet
// that leaves repaints just its old place. An empty rectangle means no paint, even after the same
// files are loaded again.
const RepaintCase repaintCases[] = {
    {"NothingChanged", nullptr, nullptr, nullptr, firstX, firstY, {}},
    {"TheSamePicturesLoadedAgain", "pet_1.png", "cloud.png", "house_a.bmp", firstX, firstY, {}},
    {"ThePetMoves", nullptr, nullptr, nullptr, firstX + 3, firstY + 2,
     petAndBubble(firstX, firstY) | petAndBubble(firstX + 3, firstY + 2)},
    {"OnlyTheBubbleChanges", nullptr, "no_cloud.bmp", nullptr, firstX, firstY,
     QRect(firstX + 40, firstY - 40, 53, 40)},
    {"OnlyThePetPictureChanges", "pet_2.png", nullptr, nullptr, firstX, firstY,
     QRect(firstX, firstY, 40, 41)},
    {"ThePetLeavesTheScene", nullptr, nullptr, nullptr, -300, firstY, petAndBubble(firstX, firstY)},
    {"AnotherHouseOfTheSameSize", nullptr, nullptr, "house_b.bmp", firstX, firstY,
     QRect(0, sceneTop, 200, 150)},
};

// WithParamInterface and not TestWithParam, as the fixture already derives from testing::Test and
// a second such base would be ambiguous.
class SceneRepaints : public SceneDrawingTest, public testing::WithParamInterface<RepaintCase> {};

TEST_P(SceneRepaints, OnlyWhatChangedIsPaintedAgain) {
    const RepaintCase& c = GetParam();
    window.Image1().load("house_a.bmp");
    window.zibbo().load("pet_1.png");
    window.mind().load("cloud.png");
    showWindow();
    // The first drawing is painted before the recorder is installed, so its paints are not
    // counted.
    window.drawScene(firstX, firstY);
    settle();

    PaintRecorder recorder(window.clientArea());
    int scenesPainted = 0;
    QObject::connect(&window.clientArea(), &ClientArea::scenePainted, [&] { ++scenesPainted; });
    if (c.pet) window.zibbo().load(c.pet);
    if (c.bubble) window.mind().load(c.bubble);
    if (c.house) window.Image1().load(c.house);
    window.drawScene(c.petX, c.petY);
    settle();

    EXPECT_EQ(text(recorder.painted.boundingRect()), text(c.expected));
    // Qt may deliver a change in one paint event or several, so the scenes painted are compared
    // with the events recorded and not with a fixed number.
    EXPECT_EQ(scenesPainted, c.expected.isEmpty() ? 0 : recorder.paints);
}

INSTANTIATE_TEST_SUITE_P(Changes, SceneRepaints, testing::ValuesIn(repaintCases),
                         [](const testing::TestParamInfo<RepaintCase>& info) {
                             // GoogleTest builds test names from these, so they must be unique and
                             // hold no spaces.
                             return std::string(info.param.name);
                         });

TEST_F(SceneDrawingTest, APetMovingOutsideTheSceneRepaintsNothing) {
    window.Image1().load("house_a.bmp");
    showWindow();
    window.drawScene(-300, -300);
    settle();
    PaintRecorder recorder(window.clientArea());
    // The place changes first; then a 60 by 50 picture is loaded and drawn at (-260, 900), where
    // it reaches no further right than x = -200. Events are counted, not areas, so even one
    // needless paint fails.
    window.drawScene(-280, -300);
    window.zibbo().load("pet_3.png");
    window.drawScene(-260, 900);
    settle();
    EXPECT_EQ(recorder.paints, 0);
}

}  // namespace
}  // namespace zibbo
