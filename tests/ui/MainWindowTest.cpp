/*
 * Runs the real main window, simulation, game files and schedule waker together on a small house
 * written to a temporary folder, with headless media players in place of sound. The fixture writes
 * the files and attaches the window; startGame() then creates and shows it and waits for the first
 * load, which comes from the event loop. From there the tests set sim.state by hand, send mouse
 * events or spoil a file, and read the result from the state, the widgets, the drawn scene or the
 * save on disk. Time is the system clock, so waits poll for a condition with generous limits. The
 * last part covers the message boxes and notices for files that cannot be read or written.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "core/Clock.h"
#include "core/ErrorReporter.h"
#include "core/Simulation.h"
#include "files/GameFiles.h"
#include "files/GameFolder.h"
#include "headless/HeadlessMediaPlayer.h"
#include "ui/ClientArea.h"
#include "ui/FileStopMessage.h"
#include "ui/QtErrorReporter.h"
#include "ui/SaveNotices.h"
#include "ui/ScheduleWaker.h"
#include "ui/Unit1.h"

namespace zibbo {
namespace {

namespace fs = std::filesystem;

// The three colours differ, so a single pixel of the scene tells which layer was drawn there.
constexpr QRgb houseColour = qRgb(20, 40, 200);
constexpr QRgb petColour = qRgb(250, 10, 10);
constexpr QRgb cloudColour = qRgb(255, 255, 255);

void writeFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    // The stream is a temporary, so the file is flushed and closed when this statement ends and
    // can be read straight away. Binary mode keeps the bytes exactly as given.
    std::ofstream(path, std::ios::binary) << text;
}

// A picture with a see-through background (its bottom-left pixel) and a filled square inside.
void writeSprite(const fs::path& path, int w, int h, QRgb background, QRgb body) {
    fs::create_directories(path.parent_path());
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(background);
    // The body covers 10 to 19 both ways: (15, 15) is body, while (2, 2) and (30, 30) are
    // background. The scene test samples these offsets.
    for (int y = 10; y < 20; ++y) {
        for (int x = 10; x < 20; ++x) image.setPixel(x, y, body);
    }
    // A fatal assertion returns only from this helper. It is allowed here because the function
    // returns void; the fixture's constructor could not hold one itself.
    ASSERT_TRUE(image.save(QString::fromStdString(path.string()), "BMP"));
}

// A small house: one level, a plain blue picture 660 wide, the default zones, a save file.
class MainWindowTest : public ::testing::Test {
protected:
    MainWindowTest() {
        const fs::path root = dir.path().toStdString();
        // The picture is 660 wide while the window starts at 727, so a load shows in the client
        // area's width.
        QImage house(660, 417, QImage::Format_RGB32);
        house.fill(houseColour);
        fs::create_directories(root / "maps");
        house.save(QString::fromStdString((root / "maps/house1.bmp").string()), "BMP");
        // The list uses backslashes while the files are written with the platform's separator, so
        // each load also depends on the game translating its paths. The music track is named but
        // never written.
        writeFile(root / "config.cfg", "0\nmaps\\house1.map maps\\house1.bmp music\\house1.ogg\n");
        writeFile(root / "maps/house1.map",
                  "95 8 120 95 290 330 95 175 215 215 370 385 215 5 144 215 230 330 330 4 170 "
                  "330 225 290 330 327 337 330 450 595");
        // A complete save: 26 numbers, the count the notice for a partly read save quotes. The
        // third is komp, which the closing test finds there after setting it to 77.
        writeFile(root / "MCI32.dll",
                  "50 50 50 50 50 50 50 50 50 50 1 1 1 1 1 1 1 1 1 1 330 335 1 1 420 3");
        // Every picture the pet may ask for, so no error box comes up while the test runs.
        for (const char* cycle : {"walkr", "walkl", "walku", "walkd", "standf", "standr", "swim"}) {
            for (int frame = 0; frame < 4; ++frame) {
                // Gives walkr0.bmp to walkr3.bmp and so on, four frames for each cycle.
                const std::string name = cycle + std::to_string(frame) + ".bmp";
                writeSprite(root / "anim" / name, 40, 41, qRgb(0, 0, 0), petColour);
            }
        }
        for (const char* pose : {"son", "seet1", "seetf"}) {
            writeSprite(root / "anim" / (std::string(pose) + ".bmp"), 40, 41, qRgb(0, 0, 0),
                        petColour);
        }
        for (const char* bubble : {"mindkomp", "mindsleep", "mindtv", "mindeat", "mindtoilet",
                                   "mindread", "mindbath", "mindfun", "mindpower"}) {
            // Bubbles are 53 wide and the pet's pictures 40, so a width of 53 in mind() shows that
            // a bubble was loaded.
            writeSprite(root / "anim" / (std::string(bubble) + ".bmp"), 53, 40, qRgb(64, 64, 64),
                        cloudColour);
        }
        // The simulation takes the window in its constructor, so the window can be given the
        // simulation, the files and the waker only once all of them exist.
        window.attach(sim, files, waker);
    }

    // Runs the game's schedule on the real clock while Qt delivers events.
    void runFor(int ms) {
        // The wait only processes Qt events; the game's timers reach it through the waker, which
        // is therefore armed first.
        waker.rearm();
        QTest::qWait(ms);
    }

    // Runs the game's schedule on the real clock until the first load has run (the load timer
    // switches itself off), however loaded the machine.
    bool runUntilLoaded() {
        waker.rearm();
        // Returns as soon as the load timer is off, or false after ten seconds. If that timer were
        // not yet on, this would return true at once with nothing loaded, so FormCreate() comes
        // first.
        return QTest::qWaitFor([this] { return !sim.schedule.isEnabled(TimerId::load); }, 10'000);
    }

    void startGame() {
        window.FormCreate();
        window.show();
        // On failure this leaves startGame() only; the calling test goes on to its next line.
        ASSERT_TRUE(runUntilLoaded());
    }

    // Members are built in this order and destroyed in reverse, and the order matters: the folder
    // needs the directory's path, the players need folder and clock, the window needs the players,
    // the simulation needs the window, and files and waker need the simulation. The directory,
    // being first, is removed last, after everything that may use its files.
    QTemporaryDir dir;
    GameFolder folder{dir.path().toStdString()};
    SystemClock clock;
    HeadlessMediaPlayer sound{folder, clock};
    HeadlessMediaPlayer music{folder, clock};
    QtErrorReporter errors;
    std::ostringstream diagnostics;
    Tgamepole window{folder, sound, music};
    Simulation sim{window, clock, errors, diagnostics};
    GameFiles files{sim, folder, diagnostics};
    ScheduleWaker waker{sim.schedule, clock};
};

// Checks the window as constructed, with neither FormCreate() nor a load, so the client area still
// has its starting width of 727.
TEST_F(MainWindowTest, HasItsCaptionMenuAndFixedSingleBorder) {
    EXPECT_EQ(window.windowTitle(), "ZIBBO NUFFI");
    EXPECT_EQ(window.clientArea().size(), QSize(727, 443));
    // Equal minimum and maximum sizes are what keep the player from resizing the window.
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    const auto flags = window.windowFlags();
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);

    QStringList captions;
    for (QAction* action : window.menuBar()->actions()) captions << action->text();
    EXPECT_EQ(captions, (QStringList{"files", "help", "статистика", "меню"}));
    // Looks the menu up by its action's object name, which differs from the caption shown:
    // "files1" is the one captioned "files".
    const auto items = [&](const char* menu) {
        QStringList texts;
        for (QAction* a : window.menuBar()->findChild<QAction*>(menu)->menu()->actions())
            texts << a->text();
        return texts;
    };
    EXPECT_EQ(items("files1"), (QStringList{"new game", "save", "load"}));
    EXPECT_EQ(items("help1"), (QStringList{"about", "help"}));

    EXPECT_EQ(window.goodButton().text(), "похвалить");
    EXPECT_EQ(window.goodButton().geometry(), QRect(0, 0, 145, 25));
    // The first button covers columns 0 to 144 and this one starts at 144, so the two share one
    // column.
    EXPECT_EQ(window.badButton().geometry(), QRect(144, 0, 145, 25));
    // isHidden() is used because the window has not been shown: isVisible() would be false for
    // every child, hidden on purpose or not.
    EXPECT_TRUE(window.goodButton().isHidden());
    EXPECT_EQ(window.timesLabel().pos(), QPoint(432, 0));
    EXPECT_TRUE(window.alarmLabel().isHidden());
}

TEST_F(MainWindowTest, TheFirstLoadRunsFromTheEventLoopAndTheHouseSetsTheWidth) {
    window.FormCreate();
    EXPECT_EQ(sim.state.mapIndex, 0);  // not inside the creation
    window.show();
    ASSERT_TRUE(runUntilLoaded());
    EXPECT_EQ(sim.state.mapIndex, 1);
    EXPECT_EQ(errors.openBoxes(), 0);
    // The width follows the house picture, down from 727 to 660.
    EXPECT_EQ(window.clientArea().width(), 660);
    EXPECT_EQ(window.timesLabel().text(), "210");
}

TEST_F(MainWindowTest, TheSceneIsHouseThenPetThenBubbleWithTheirBackgroundsSeeThrough) {
    startGame();
    // State is set by hand and animeTimer() called directly, so the frame is drawn at once, with
    // no event loop in between to move the pet.
    sim.state.pose = Pose::standFront;
    sim.state.petX = 100;
    sim.state.petY = 200;
    window.mind().load("anim\\mindeat.bmp");
    sim.animeTimer();
    const QImage& scene = window.offscreen();
    ASSERT_EQ(scene.size(), QSize(660, 417));
    // The pet's picture starts at petX and petY - 24, here (100, 176), and the bubble's at petX +
    // 40 and petY - 64, here (140, 136). The pet fills columns 100 to 139 and the bubble 140 to
    // 192, so neither covers a pixel sampled on the other. The samples are a body and a background
    // pixel of each.
    EXPECT_EQ(scene.pixel(100 + 15, 200 - 24 + 15), petColour);    // the pet's body
    EXPECT_EQ(scene.pixel(100 + 2, 200 - 24 + 2), houseColour);    // its black background
    EXPECT_EQ(scene.pixel(140 + 15, 200 - 64 + 15), cloudColour);  // the bubble's cloud
    EXPECT_EQ(scene.pixel(140 + 30, 200 - 64 + 30), houseColour);  // its grey background
    EXPECT_EQ(window.zibbo().left(), 100);
}

TEST_F(MainWindowTest, ClickingThePetCarriesItWithTheBubblePreviewAndHidesThePointer) {
    startGame();
    ClientArea& client = window.clientArea();
    // The save puts the pet under this point; the move comes first so the game knows where the
    // pointer is when the click arrives.
    QTest::mouseMove(&client, QPoint(345, 345));
    QTest::mouseClick(&client, Qt::LeftButton, {}, QPoint(345, 345));
    EXPECT_EQ(sim.state.carried, 1);
    EXPECT_EQ(client.cursor().shape(), Qt::BlankCursor);

    QTest::mouseMove(&client, QPoint(60, 200));
    // While carried, the pet's position is the pointer's own, with no offset.
    EXPECT_EQ(sim.state.petX, 60);
    EXPECT_EQ(sim.state.petY, 200);
    EXPECT_EQ(window.mind().width(), 53);

    QTest::mouseClick(&client, Qt::LeftButton, {}, QPoint(60, 200));
    EXPECT_EQ(sim.state.carried, 0);
    EXPECT_NE(client.cursor().shape(), Qt::BlankCursor);
    // The drop point lies in the zone that starts the son timer, so an enabled timer shows the
    // drop was taken as an activity and not just as letting go.
    EXPECT_TRUE(sim.schedule.isEnabled(TimerId::son));
}

// Mouse events as Qt hands them to a widget: a double-click comes as press, release,
// double-click, release.
struct ClickSequence {
    // Becomes part of the test's name, so it may hold only letters and digits.
    const char* name;
    bool carriedBefore;
    std::vector<QEvent::Type> events;
    // Compared with sim.state.carried: 1 while the pet is carried, 0 once it is dropped.
    int32_t carriedAfter;
};

// MainWindowTest is not parameterised itself, so the parameter comes from the second base and the
// house and helpers from the first.
class MainWindowClicks : public MainWindowTest, public testing::WithParamInterface<ClickSequence> {
protected:
    // Sent straight to the client area: QTest's moves go through the cursor, which stays where
    // an earlier test left it and then sends no move at all.
    void send(QEvent::Type type, QPoint at) {
        const bool move = type == QEvent::MouseMove;
        const bool down = type != QEvent::MouseButtonRelease && !move;
        // Qt wants two button values: the one that caused the event, which is none for a move, and
        // those held after it, which is left for a press or double-click and none for a release.
        QMouseEvent event(type, at, window.clientArea().mapToGlobal(at),
                          move ? Qt::NoButton : Qt::LeftButton,
                          down ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        // sendEvent() delivers before it returns and does not take ownership, so the event can
        // live on the stack and the state can be checked straight after.
        QApplication::sendEvent(&window.clientArea(), &event);
    }
};

constexpr QEvent::Type press = QEvent::MouseButtonPress;
constexpr QEvent::Type release = QEvent::MouseButtonRelease;
constexpr QEvent::Type doubleClick = QEvent::MouseButtonDblClick;

TEST_P(MainWindowClicks, ADoubleClickIsOneClick) {
    startGame();
    const QPoint onThePet(345, 345);
    const QPoint onTheBed(60, 200);  // the pet dropped here still lies under the pointer
    send(QEvent::MouseMove, onThePet);
    // Brings the pet to the bed already carried, using one ordinary click, so that the sequence
    // under test starts from carried = 1.
    if (GetParam().carriedBefore) {
        send(press, onThePet);
        send(release, onThePet);
        send(QEvent::MouseMove, onTheBed);
        ASSERT_EQ(sim.state.carried, 1);
    }
    // The sequence is played where the pet is, so a click that wrongly counted twice would undo
    // the first and show in carried.
    const QPoint at = GetParam().carriedBefore ? onTheBed : onThePet;
    for (const QEvent::Type type : GetParam().events) send(type, at);

    EXPECT_EQ(sim.state.carried, GetParam().carriedAfter);
    // Only a pet carried to the bed beforehand is dropped in that zone; in the other cases it is
    // dropped where it was picked up, so the timer says nothing about them.
    if (GetParam().carriedBefore && GetParam().carriedAfter == 0) {
        EXPECT_TRUE(sim.schedule.isEnabled(TimerId::son));
    }
}

// Each press counts as a click and a double-click event as none. Press, release, double-click,
// release is thus one click, taking carried from 0 to 1 or from 1 to 0. The triple click adds one
// more press, making two clicks: 0 to 1 and back to 0.
INSTANTIATE_TEST_SUITE_P(
    Sequences, MainWindowClicks,
    testing::Values(
        ClickSequence{
            "DoubleClickOnThePetPicksItUp", false, {press, release, doubleClick, release}, 1},
        ClickSequence{
            "DoubleClickWhileCarryingDropsIt", true, {press, release, doubleClick, release}, 0},
        ClickSequence{"TwoSeparateClicksPickUpAndDrop", false, {press, release, press, release}, 0},
        ClickSequence{"TripleClickIsTwoClicks",
                      false,
                      {press, release, doubleClick, release, press, release},
                      0}),
    [](const testing::TestParamInfo<ClickSequence>& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, MovesOverTheTopRowLabelsDoNotReachTheHouse) {
    startGame();
    QTest::mouseMove(&window.clientArea(), QPoint(200, 300));
    ASSERT_EQ(sim.mouseX(), 200);
    // The point is in the label's own coordinates. Were the move passed on to the house, mouseX()
    // would no longer be 200.
    QTest::mouseMove(&window.timesLabel(), QPoint(2, 2));
    EXPECT_EQ(sim.mouseX(), 200);
}

TEST_F(MainWindowTest, PraiseButtonClickReachesTheGame) {
    startGame();
    // No activity has run in this test, so the one being praised is set by hand and the button,
    // normally brought up by an activity, is shown by hand.
    sim.state.lastActivity = zone::eat;
    window.goodButton().show();
    QTest::mouseClick(&window.goodButton(), Qt::LeftButton);
    EXPECT_EQ(sim.state.hongrul, 6);
    EXPECT_TRUE(window.goodButton().isHidden());
}

TEST_F(MainWindowTest, ClosingRunsTheCloseTimeSave) {
    startGame();
    sim.state.komp = 77;
    bool closed = false;
    QObject::connect(&window, &Tgamepole::closed, [&closed] { closed = true; });
    // close() is handled before it returns, so both the signal and the save file can be checked
    // right after it.
    window.close();
    EXPECT_TRUE(closed);
    std::ifstream save(dir.path().toStdString() + "/MCI32.dll");
    std::string text((std::istreambuf_iterator<char>(save)), {});
    // Nine characters are the first three numbers with their spaces; the third is the komp value
    // set above.
    EXPECT_EQ(text.substr(0, 9), "50 50 77 ");
}

// A file that closes the game is named in a box while the window is still up; the window
// closes once the player has read it.
TEST_F(MainWindowTest, AFileThatClosesTheGameIsNamedInABoxBeforeTheWindowGoes) {
    const fs::path root = dir.path().toStdString();
    // The level list still names the map, so the load fails on a file it expects to find.
    fs::remove(root / "maps/house1.map");
    bool closed = false;
    QObject::connect(&window, &Tgamepole::closed, [&closed] { closed = true; });
    QString told;
    // Both start at the value that fails the test, so a box that never appears cannot pass
    // unnoticed.
    bool windowUpWhileTold = false, closedWhileTold = true;
    QTimer poll;
    // The box waits for an answer inside the event loop, so it has to be read and accepted from a
    // timer that runs there. The values are taken before accept(), since accepting lets the window
    // close.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        told = box->text();
        windowUpWhileTold = window.isVisible();
        closedWhileTold = closed;
        box->accept();
    });
    poll.start(10);
    // The steps of startGame() without its wait for the load, which cannot succeed here; the wait
    // is for the window to close instead.
    window.FormCreate();
    window.show();
    waker.rearm();
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed; }, 20000));

    EXPECT_TRUE(told.contains(QStringLiteral("«house1.map»"))) << told.toStdString();
    EXPECT_TRUE(told.contains(QString::fromStdString((root / "maps").string())))
        << told.toStdString();
    EXPECT_TRUE(windowUpWhileTold);
    EXPECT_FALSE(closedWhileTold);
}

// What the box says: the file, its folder, what went wrong and what to do, and what else
// could not be written.
struct StopTextCase {
    const char* name;
    GameFiles::FileStop stop;
    bool saveFailed;
    bool logFailed;
    // Fragments the text must hold, followed by those it must not, so a case also fails when the
    // box gives the wrong advice.
    std::vector<QString> said;
    std::vector<QString> notSaid;
};

class FileStopText : public testing::TestWithParam<StopTextCase> {};

TEST_P(FileStopText, NamesTheFileItsFolderAndWhatToDo) {
    const StopTextCase& c = GetParam();
    const QString text = FileStopMessage::text(c.stop, c.saveFailed, c.logFailed);
    for (const QString& part : c.said) EXPECT_TRUE(text.contains(part)) << text.toStdString();
    for (const QString& part : c.notSaid) EXPECT_FALSE(text.contains(part)) << text.toStdString();
}

using Problem = GameFiles::FileStop::Problem;
// A stop gives one of the first two pieces of advice, by whether the file could not be read or
// could not be written; the last two fragments depend on what else failed.
const QString readAdvice = QStringLiteral("Проверьте, что файл на месте и его можно читать");
const QString writeAdvice = QStringLiteral("Проверьте, что на диске есть место");
const QString saveToo = QStringLiteral("Сохранить игру тоже не удалось");
const QString logToo = QStringLiteral("в журнал «errorlog.log» не удалось");

// The flags are not simply echoed. In the last case saveFailed is true, yet the "save failed too"
// sentence must be absent, because the save is already the file the box is about.
INSTANTIATE_TEST_SUITE_P(
    Stops, FileStopText,
    testing::Values(
        StopTextCase{"LevelListMissing",
                     {"/games/zibbo/config.cfg", Problem::cannotRead},
                     false,
                     false,
                     {QStringLiteral("Не удалось открыть файл «config.cfg» в папке «/games/zibbo»"),
                      readAdvice},
                     {writeAdvice, saveToo, logToo}},
        StopTextCase{"MapMissingAndNothingWritable",
                     {"/games/zibbo/maps/house2.map", Problem::cannotRead},
                     true,
                     true,
                     {QStringLiteral("«house2.map» в папке «/games/zibbo/maps»"), readAdvice,
                      saveToo, logToo},
                     {writeAdvice}},
        StopTextCase{
            "SaveUnwritable",
            {"/home/p/zibbo/MCI32.dll", Problem::cannotWrite},
            true,
            false,
            {QStringLiteral("Не удалось записать файл «MCI32.dll» в папке «/home/p/zibbo»"),
             writeAdvice},
            {readAdvice, saveToo, logToo}}),
    [](const testing::TestParamInfo<StopTextCase>& info) { return std::string(info.param.name); });

// A save read in part is told in a box that leaves the game running: how much was read, where
// the player's file will be kept, and how to start afresh.
TEST_F(MainWindowTest, ASaveReadInPartIsToldInABoxThatDoesNotStopTheGame) {
    const fs::path root = dir.path().toStdString();
    // Replaces the fixture's full save. Reading stops at the x after five numbers, hence "5 of 26"
    // in the text expected below.
    writeFile(root / "MCI32.dll", "50 50 50 50 50 x");
    SaveNotices notices(&window);
    // Set before the game starts, because the save is read during the first load.
    files.setNotices(&notices);
    startGame();
    ASSERT_TRUE(QTest::qWaitFor([&] { return notices.readInPartBox() != nullptr; }, 10000));

    QMessageBox* box = notices.readInPartBox();
    EXPECT_TRUE(box->isVisible());
    // A non-modal box leaves the main window usable while it is up.
    EXPECT_EQ(box->windowModality(), Qt::NonModal);
    const QString text = box->text();
    for (const QString& part :
         {QStringLiteral("«MCI32.dll» в папке «%1»").arg(QString::fromStdString(root.string())),
          QStringLiteral("из 26 чисел прочитано 5"), QStringLiteral("«MCI32.dll.unreadable»"),
          QStringLiteral("«new game»")})
        EXPECT_TRUE(text.contains(part)) << text.toStdString();
    EXPECT_FALSE(sim.schedule.isHalted());
    EXPECT_FALSE(sim.schedule.isEnabled(TimerId::load));
    // The notices are a local and end before the fixture's files, so the pointer is cleared first.
    files.setNotices(nullptr);
}

// Each window the menu shows comes to the front with the focus: hidden, minimised, or behind
// the main window the player was using.
enum class Before { hidden, minimised, covered };
// Supplies the second half of the test names, such as N1Hidden. The return after the switch is not
// reached for the three listed values.
const char* beforeName(Before before) {
    switch (before) {
        case Before::hidden:
            return "Hidden";
        case Before::minimised:
            return "Minimised";
        case Before::covered:
            return "Covered";
    }
    return "";
}
struct MenuShowCase {
    const char* item;
    Before before;
};

class MenuShowsWindow : public MainWindowTest, public testing::WithParamInterface<MenuShowCase> {};

TEST_P(MenuShowsWindow, ComesToTheFrontActive) {
    QWidget statistic, menu, about, help;
    // The slots are positional, and the third, for which this test has no menu item, is left null.
    window.setSecondaryWindows({&statistic, &menu, nullptr, &about, &help});
    const std::string item = GetParam().item;
    // The item is the object name of a menu action; a name other than the first three selects the
    // help window.
    QWidget& shown = item == "N1"       ? statistic
                     : item == "N2"     ? menu
                     : item == "about1" ? about
                                        : help;
    startGame();
    // A hidden window needs no preparation. A covered one is shown and then loses the front when
    // the main window is activated below.
    if (GetParam().before != Before::hidden) {
        shown.show();
        if (GetParam().before == Before::minimised) {
            shown.showMinimized();
            // The window system may carry this out later, so the state is awaited before going on.
            QTRY_VERIFY(shown.isMinimized());
        }
    }
    window.activateWindow();
    // The main window must be active first; otherwise a window that was already in front would
    // pass without the menu doing anything.
    QTRY_VERIFY(window.isActiveWindow());

    window.findChild<QAction*>(QString::fromStdString(item))->trigger();
    QTRY_VERIFY(shown.isActiveWindow());
    EXPECT_TRUE(shown.isVisible());
    EXPECT_FALSE(shown.isMinimized());
    EXPECT_FALSE(window.isActiveWindow());
}

// Four items in three starting states give twelve cases, each named after its item and state.
INSTANTIATE_TEST_SUITE_P(
    Items, MenuShowsWindow, testing::ValuesIn([] {
        std::vector<MenuShowCase> cases;
        for (const char* item : {"N1", "N2", "about1", "help2"})
            for (Before before : {Before::hidden, Before::minimised, Before::covered})
                cases.push_back({item, before});
        return cases;
    }()),
    [](const testing::TestParamInfo<MenuShowCase>& info) {
        return std::string(info.param.item) + beforeName(info.param.before);
    });

// Presses the button with this caption on the next modal box that comes up; what the box said
// goes to the text.
void answerNextBox(const QString& caption, QString& text) {
    // Allocated on the heap because it has to outlive this function: the box comes up only later,
    // while the caller is inside close(). The text is held by reference, so the caller's string
    // must still exist then.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, caption, &text] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        // Copied before the click, which may end the box.
        text = box->text();
        for (QAbstractButton* button : box->buttons())
            if (button->text() == caption) button->click();
        // The timer goes after the first visible box, whether or not a caption matched, so each
        // call answers one box and the caption has to match exactly. deleteLater() is used because
        // the timer is still running its own handler.
        poll->deleteLater();
    });
    poll->start(10);
}

// A save that cannot be written while the game runs is told in the window and the game goes
// on; once a save goes through again, that is told too.
TEST_F(MainWindowTest, AFailedSaveOnItsOwnIsToldInTheWindowAndSoIsItsReturn) {
    const fs::path root = dir.path().toStdString();
    SaveNotices notices(&window);
    files.setNotices(&notices);
    startGame();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sim.schedule.isEnabled(TimerId::load); }, 10000));
    // A directory under that name blocks the temporary file whatever the user's rights are, where
    // removed write permission would not stop root.
    fs::create_directory(root / "MCI32.dll.tmp");  // nowhere to write the new save first

    EXPECT_FALSE(files.autosave());
    EXPECT_TRUE(notices.notice().isVisible());
    EXPECT_TRUE(notices.notice().text().contains(QStringLiteral("Игра не может сохраниться")));
    EXPECT_TRUE(notices.notice().text().contains(
        QStringLiteral("«MCI32.dll» в папке «%1»").arg(QString::fromStdString(root.string()))));
    EXPECT_FALSE(sim.schedule.isHalted());
    EXPECT_TRUE(window.isVisible());

    // Frees the temporary name, so the next autosave goes through and the notice changes to its
    // "works again" text.
    fs::remove(root / "MCI32.dll.tmp");
    EXPECT_TRUE(files.autosave());
    EXPECT_EQ(notices.notice().text(), SaveNotices::worksAgainText());
    // This notice goes away by itself after worksAgainShownMs; three times that leaves room for a
    // slow machine.
    QTRY_VERIFY_WITH_TIMEOUT(!notices.notice().isVisible(), SaveNotices::worksAgainShownMs * 3);
    files.setNotices(nullptr);
}

// The player closes the game while its save cannot be written: asked, they may play on, or
// close without saving. The session ending asks nothing.
TEST_F(MainWindowTest, ClosingWithASaveThatCannotBeWrittenAsksTheFirstTime) {
    const fs::path root = dir.path().toStdString();
    startGame();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sim.schedule.isEnabled(TimerId::load); }, 10000));
    // The save as it stands after loading, read in a lambda so the stream is closed before
    // anything tries to write.
    const std::string before = [&] {
        std::ifstream in(root / "MCI32.dll");
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }();
    fs::create_directory(root / "MCI32.dll.tmp");
    bool closed = false;
    QObject::connect(&window, &Tgamepole::closed, [&closed] { closed = true; });

    QString asked;
    // Must be set up before close(), which does not return until the box is answered.
    answerNextBox(QString::fromUtf8(FileStopMessage::keepPlayingCaption), asked);
    window.close();
    EXPECT_TRUE(asked.contains(QStringLiteral("Не удалось сохранить игру"))) << asked.toStdString();
    EXPECT_FALSE(closed);
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(sim.schedule.isHalted());

    // Cleared so that a non-empty text afterwards proves the second close asked again.
    asked.clear();
    answerNextBox(QString::fromUtf8(FileStopMessage::closeAnywayCaption), asked);
    window.close();
    EXPECT_FALSE(asked.isEmpty());
    EXPECT_TRUE(closed);
    EXPECT_TRUE(files.closeSaveFailed());
    std::ifstream in(root / "MCI32.dll");
    // The old save keeps its bytes, because the new one is written under the temporary name first
    // and that step failed.
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), before);
}

TEST_F(MainWindowTest, TheSessionEndingWithASaveThatCannotBeWrittenAsksNothing) {
    const fs::path root = dir.path().toStdString();
    startGame();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sim.schedule.isEnabled(TimerId::load); }, 10000));
    fs::create_directory(root / "MCI32.dll.tmp");
    bool closed = false;
    QObject::connect(&window, &Tgamepole::closed, [&closed] { closed = true; });
    // Nobody is set up to answer a box here, so the closing has to finish without one.
    window.endSession();
    EXPECT_TRUE(closed);
    EXPECT_TRUE(files.closeSaveFailed());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(MainWindowTest, APetLeftAloneWakesTheGameAFewTimesASecondNotAThousand) {
    startGame();
    int64_t wakes = 0, lastWakeMs = -1;
    sim.schedule.setTickObserver([&](TimerId) {
        // Ticks within the same millisecond count as one wake: ticks at 100, 100 and 150 ms make
        // two. The start value of -1 makes the first tick count.
        if (clock.nowMs() != lastWakeMs) ++wakes;
        lastWakeMs = clock.nowMs();
    });
    const int64_t from = clock.nowMs();
    runFor(2'000);
    // Divides by the time that really passed, since the wait can overrun its two seconds.
    const double seconds = static_cast<double>(clock.nowMs() - from) / 1000.0;
    // Without this, a schedule that never ran would satisfy the upper limit.
    EXPECT_GT(wakes, 0);
    EXPECT_LE(static_cast<double>(wakes) / seconds, 40.0);
}

TEST_F(MainWindowTest, APictureIsAskedForAnewOnEveryLoad) {
    const fs::path bubble = dir.path().toStdString() + "/anim/mindeat.bmp";
    window.mind().load("anim\\mindeat.bmp");
    EXPECT_EQ(window.mind().width(), 53);

    writeSprite(bubble, 60, 40, qRgb(64, 64, 64), cloudColour);  // a changed file shows at once
    // Other case and another slash, but the same file. The load by the first spelling must then
    // give the new width too, so no picture kept under either name may be reused.
    window.mind().load("ANIM/MindEat.bmp");
    window.mind().load("anim\\mindeat.bmp");
    EXPECT_EQ(window.mind().width(), 60);

    fs::remove(bubble);  // a missing file fails as a fresh load would, keeping the old picture
    EXPECT_THROW(window.mind().load("anim\\mindeat.bmp"), PictureError);
    EXPECT_EQ(window.mind().width(), 60);
}

TEST(ErrorReporter, RepeatedErrorsOpenOneBoxAtATime) {
    QtErrorReporter errors;
    // Nobody closes the boxes, so the loop gets through 200 reports only because reporting does
    // not wait for an answer. The same text adds no box while its first is open; a different text
    // opens its own.
    for (int i = 0; i < 200; ++i) errors.reportError("Cannot open picture \"anim\\son.bmp\"");
    EXPECT_EQ(errors.openBoxes(), 1);
    errors.reportError("another error");
    EXPECT_EQ(errors.openBoxes(), 2);
}

}  // namespace
}  // namespace zibbo
