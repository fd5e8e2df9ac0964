/*
 * Drives the tray icon through a real main window and simulation and checks what the player would
 * see. The tests act at one end, by a house-clock tick, a tray signal or a menu action, and read
 * the result at the other, in the tray, the window, the simulation or the save file. Window
 * activation arrives later through the event loop, so those checks wait with QTRY_VERIFY. The
 * PetFaces tests need no window: they compare the face pictures pixel by pixel and against the
 * files on disk.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <sstream>

#include "core/Clock.h"
#include "core/MediaNames.h"
#include "core/Simulation.h"
#include "files/GameFiles.h"
#include "files/GameFolder.h"
#include "headless/HeadlessMediaPlayer.h"
#include "ui/PetFace.h"
#include "ui/PetTrayIcon.h"
#include "ui/QtErrorReporter.h"
#include "ui/ScheduleWaker.h"
#include "ui/Unit1.h"

namespace zibbo {
namespace {

// QIcon has no equality operator, so icons are compared through the picture each gives when asked
// for 32 by 32.
QImage shown(const QIcon& icon) { return icon.pixmap(32, 32).toImage(); }

// The main window over a simulation on an empty folder: no load runs, so the game's values are
// the test's.
class PetTrayIconTest : public ::testing::Test {
protected:
    // The window is built before the simulation that takes it, so it gets the simulation, files
    // and waker here, afterwards. Needs of 60 are clear of the alarm; the alarm test lowers them
    // to 4 to raise it.
    PetTrayIconTest() {
        window.attach(sim, files, waker);
        for (int i = 0; i < GameState::needCount; ++i) sim.state.need(i) = 60;
        sim.state.houseCountdown = 300;
        sim.state.mapsOpen = sim.state.mapIndex = sim.state.mapsTotal = 1;
    }
    void needsAt(int32_t value) {
        for (int i = 0; i < GameState::needCount; ++i) sim.state.need(i) = value;
    }
    QString saveFile() const { return dir.filePath("MCI32.dll"); }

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
    // Built last because it takes the window, and so destroyed first, while the window still
    // exists.
    PetTrayIcon tray{window};
};

TEST_F(PetTrayIconTest, FollowsTheHouseClockIntoTheAlarmAndOut) {
    sim.timeTimer();
    EXPECT_FALSE(tray.showsAlarm());
    EXPECT_EQ(tray.tray().toolTip(), "ZIBBO NUFFI\nосталось до нового дома 149");
    EXPECT_EQ(shown(tray.tray().icon()), shown(PetFace::icon(false)));

    // The tick under alarm lengthens the wait: the caption goes from 149 up to 152, and the calm
    // tick after it brings it down to 151.
    needsAt(4);
    sim.timeTimer();
    EXPECT_TRUE(tray.showsAlarm());
    EXPECT_EQ(tray.tray().toolTip(), "ТРЕВОГА\nосталось до нового дома 152");
    EXPECT_EQ(shown(tray.tray().icon()), shown(PetFace::icon(true)));

    needsAt(60);
    sim.timeTimer();
    EXPECT_FALSE(tray.showsAlarm());
    EXPECT_EQ(tray.tray().toolTip(), "ZIBBO NUFFI\nосталось до нового дома 151");
    EXPECT_EQ(shown(tray.tray().icon()), shown(PetFace::icon(false)));
}

TEST(PetFaces, TheAlarmFaceIsTheSameFaceInGreyAndRed) {
    for (int size : media::trayFaceSizes) {
        const QImage plain = PetFace::image(size, false).convertToFormat(QImage::Format_ARGB32);
        const QImage alarm = PetFace::image(size, true).convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(plain.size(), QSize(size, size));
        ASSERT_EQ(alarm.size(), QSize(size, size));
        int64_t red = 0, green = 0, blue = 0, covered = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const QRgb p = plain.pixel(x, y), a = alarm.pixel(x, y);
                ASSERT_EQ(qAlpha(p), qAlpha(a)) << size << ": the same outline";
                if (qAlpha(a) < 255) continue;
                EXPECT_EQ(qGreen(a), qBlue(a)) << size << ": no colour but red";
                red += qRed(a), green += qGreen(a), blue += qBlue(a), ++covered;
            }
        }
        // Whole-number division: at 16 by 16, say, more than 85 pixels must be opaque. It also
        // keeps the averages below from dividing by zero.
        ASSERT_GT(covered, size * size / 3);
        // With a mean red of 150, a mean green of 74 passes and 75 fails. Blue needs no check
        // here, as it must equal green at each counted pixel.
        EXPECT_GT(red / covered, 2 * (green / covered)) << size << ": reads as red";
    }
}

TEST_F(PetTrayIconTest, AClickOnTheTrayBringsBackTheMinimisedWindowActive) {
    window.show();
    window.showMinimized();
    QTRY_VERIFY(window.isMinimized());
    emit tray.tray().activated(QSystemTrayIcon::Trigger);
    EXPECT_FALSE(window.isMinimized());
    EXPECT_TRUE(window.isVisible());
    QTRY_VERIFY(window.isActiveWindow());
    EXPECT_TRUE(sim.calls.windowActive());
}

TEST_F(PetTrayIconTest, ShowInTheMenuShowsTheHiddenWindow) {
    ASSERT_FALSE(window.isVisible());
    tray.menu().findChild<QAction*>("show")->trigger();
    EXPECT_TRUE(window.isVisible());
    QTRY_VERIFY(window.isActiveWindow());
}

TEST_F(PetTrayIconTest, QuitInTheMenuClosesTheWindowWhichSavesThePet) {
    window.show();
    // A value unlike the fixture's 300, so finding it in the save shows that the current state was
    // written.
    sim.state.houseCountdown = 321;
    QSignalSpy closed(&window, &Tgamepole::closed);
    ASSERT_FALSE(QFile::exists(saveFile()));
    const QStringList captions{tray.menu().actions()[0]->text(), tray.menu().actions()[1]->text()};
    EXPECT_EQ(captions, (QStringList{"показать", "выйти"}));
    tray.menu().findChild<QAction*>("quit")->trigger();
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(window.isVisible());
    QFile save(saveFile());
    ASSERT_TRUE(save.open(QIODevice::ReadOnly));
    const QString numbers = QString::fromLatin1(save.readAll());
    EXPECT_TRUE(QRegularExpression("^-?\\d+( -?\\d+){25}$").match(numbers).hasMatch())
        << numbers.toStdString();
    // Counting from 0, the house countdown is the 25th of the 26 numbers.
    EXPECT_EQ(numbers.split(' ')[24], "321");
}

// Any of the game's windows in use is the game in use: the statistics window active keeps the
// pet from calling; only when none of them is active does it call.
TEST_F(PetTrayIconTest, TheWindowTellsThePetWhenOneOfTheGamesWindowsIsActive) {
    QWidget statistics;
    window.show();
    statistics.show();
    window.activateWindow();
    QTRY_VERIFY(sim.calls.windowActive());
    statistics.activateWindow();
    // Waits until the activation has really moved; before that the next check would pass on the
    // main window's account alone.
    QTRY_VERIFY(QApplication::activeWindow() == &statistics);
    EXPECT_TRUE(sim.calls.windowActive());
    window.activateWindow();
    QTRY_VERIFY(window.isActiveWindow());
    QApplication::setActiveWindow(nullptr);  // the player went to another program
    QTRY_VERIFY(!sim.calls.windowActive());
}

// The faces come from the generator; the resource list in the build must name every one.
TEST(PetFaces, EveryFaceTheGeneratorDrawsIsBuiltIn) {
    QFile qrc(ZIBBO_BUILTIN_DIR "/builtin.qrc");
    ASSERT_TRUE(qrc.open(QIODevice::ReadOnly));
    const QString list = QString::fromUtf8(qrc.readAll());
    int faces = 0;
    for (const auto& match : QRegularExpression("<file>(face-[^<]+)</file>").globalMatch(list)) {
        // The same name is opened twice: compiled into the program under :/builtin/, and on disk
        // beside the list.
        QFile built(":/builtin/" + match.captured(1));
        QFile drawn(ZIBBO_BUILTIN_DIR "/" + match.captured(1));
        ASSERT_TRUE(built.open(QIODevice::ReadOnly)) << match.captured(1).toStdString();
        ASSERT_TRUE(drawn.open(QIODevice::ReadOnly));
        EXPECT_EQ(built.readAll(), drawn.readAll());
        ++faces;
    }
    // A plain and an alarm face for each size. The count also fails the test if the pattern
    // matches nothing in the list, when the loop would check nothing.
    EXPECT_EQ(faces, 2 * int(media::trayFaceSizes.size()));
}

}  // namespace
}  // namespace zibbo
