#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/Clock.h"
#include "core/MainWindowLayout.h"
#include "core/Simulation.h"
#include "core/ZoneMedia.h"
#include "files/FixtureFolder.h"
#include "files/GameFiles.h"
#include "files/GameFolder.h"
#include "headless/HeadlessMediaPlayer.h"
#include "ui/ClientArea.h"
#include "ui/KeyboardPlay.h"
#include "ui/ScheduleWaker.h"
#include "ui/Unit1.h"
#include "ui/VirtualClockGame.h"

namespace zibbo {
namespace {

using test::Game;

std::vector<bool> timersOn(const Schedule& schedule) {
    std::vector<bool> on;
    for (int32_t i = 0; i < timerCount; ++i)
        on.push_back(schedule.isEnabled(static_cast<TimerId>(i)));
    return on;
}

// Everything the player sees and the game keeps.
void expectSame(Game& keys, Game& mouse, const char* after) {
    SCOPED_TRACE(after);
    EXPECT_EQ(keys.sim.state, mouse.sim.state);
    EXPECT_EQ(keys.sim.mouseX(), mouse.sim.mouseX());
    EXPECT_EQ(keys.sim.mouseY(), mouse.sim.mouseY());
    EXPECT_EQ(timersOn(keys.sim.schedule), timersOn(mouse.sim.schedule));
    EXPECT_EQ(keys.window.offscreen(), mouse.window.offscreen());
    EXPECT_EQ(keys.window.clientArea().cursor().shape(),
              mouse.window.clientArea().cursor().shape());
    EXPECT_EQ(keys.window.goodButton().isHidden(), mouse.window.goodButton().isHidden());
    EXPECT_TRUE(keys.errors.errors().empty());
    EXPECT_TRUE(mouse.errors.errors().empty());
}

class KeyboardPlay : public ::testing::Test {
protected:
    Game keys;
    Game mouse;
};

TEST_F(KeyboardPlay, KeysDoWhatTheMouseDoesOverTheSameRun) {
    ASSERT_EQ(keys.sim.state.mapIndex, 1);
    expectSame(keys, mouse, "the start");

    // Pick the pet up where it stands: a click on it.
    const GameState& s = mouse.sim.state;
    mouse.mouseMove(s.petX + 20, s.petY + 20);
    mouse.click();
    keys.key(Qt::Key_Space);
    ASSERT_EQ(keys.sim.state.carried, 1);
    expectSame(keys, mouse, "picking up");

    // Digit 6: the middle of the dining table, just above its floor, where its bubble shows.
    keys.key(Qt::Key_6);
    mouse.mouseMove(87, 329);
    expectSame(keys, mouse, "digit 6");
    EXPECT_EQ(keys.sim.state.petX, 87);

    // Right: the bath, along the floor. Up: the TV, the nearest on the floor above.
    keys.key(Qt::Key_Right);
    mouse.mouseMove(257, 329);
    expectSame(keys, mouse, "right");
    keys.key(Qt::Key_Up);
    mouse.mouseMove(280, 214);
    expectSame(keys, mouse, "up");

    // Digit 8 on a layout that writes no digit on the key: the toilet all the same.
    keys.key(Qt::Key_unknown, 17);
    mouse.mouseMove(332, 329);
    expectSame(keys, mouse, "the eighth key of the top row");

    // Enter drops: the activity starts as after a click.
    keys.key(Qt::Key_Return);
    mouse.click();
    ASSERT_EQ(keys.sim.state.carried, 0);
    ASSERT_TRUE(keys.sim.schedule.isEnabled(activityTimer(zone::pispis)));
    expectSame(keys, mouse, "dropping");

    // The activity runs until the praise button shows, then + praises as the button does.
    for (int i = 0; i < 600 && keys.window.goodButton().isHidden(); ++i) {
        keys.runFor(100);
        mouse.runFor(100);
    }
    ASSERT_FALSE(keys.window.goodButton().isHidden());
    expectSame(keys, mouse, "the activity");
    keys.key(Qt::Key_Plus);
    QTest::mouseClick(&mouse.window.goodButton(), Qt::LeftButton);
    EXPECT_TRUE(keys.window.goodButton().isHidden());
    expectSame(keys, mouse, "praising");

    // Escape while carried: a drop outside every zone, the pet goes to the garden's entry.
    mouse.mouseMove(mouse.sim.state.petX + 20, mouse.sim.state.petY + 20);
    mouse.click();
    keys.key(Qt::Key_Space);
    expectSame(keys, mouse, "picking up again");
    keys.key(Qt::Key_Escape);
    const Point outside = *KeyZones(mouse.sim.zones, {660, MainWindowLayout::sceneTop, 443})
                               .outside({mouse.sim.state.petX, mouse.sim.state.petY});
    EXPECT_EQ(mouse.sim.zones.zoneAtClick(outside.x, outside.y), std::nullopt);
    mouse.mouseMove(outside.x, outside.y);
    mouse.click();
    EXPECT_EQ(keys.sim.state.petX, 450);
    EXPECT_EQ(keys.sim.state.petY, 330);
    expectSame(keys, mouse, "escape");

    keys.runFor(3000);
    mouse.runFor(3000);
    expectSame(keys, mouse, "three seconds on");
}

TEST_F(KeyboardPlay, KeysThatStandForNothingChangeNothing) {
    const GameState before = keys.sim.state;
    // Not carried: digits, arrows and Escape move nothing; the buttons are hidden.
    for (int key :
         {Qt::Key_3, Qt::Key_Left, Qt::Key_Escape, Qt::Key_Plus, Qt::Key_Minus, Qt::Key_A}) {
        keys.key(key);
    }
    EXPECT_EQ(keys.sim.state, before);
    EXPECT_EQ(keys.sim.mouseX(), 0);
    // Carried to the end of a floor: a step past it stays.
    keys.key(Qt::Key_Space);
    keys.key(Qt::Key_9);
    keys.key(Qt::Key_Right);
    EXPECT_EQ(keys.sim.state.petX, 522);
    EXPECT_EQ(keys.sim.state.petY, 329);
}

TEST(PlayKeys, TellTheKeyByItsPlaceWhereTheLayoutWritesNoDigit) {
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        quint32 scanCode;
        PlayKey::Kind kind;
        int32_t zone;
    };
    using K = PlayKey::Kind;
    const std::vector<Case> cases{
        {Qt::Key_5, Qt::NoModifier, 14, K::zone, 5},
        {Qt::Key_0, Qt::KeypadModifier, 90, K::zone, 0},  // the keypad
        {Qt::Key_Exclam, Qt::ShiftModifier, 10, K::zone, 1},
        {Qt::Key_QuoteDbl, Qt::ShiftModifier, 11, K::zone, 2},  // Shift+2 on a Russian layout
        {Qt::Key_ParenRight, Qt::ShiftModifier, 19, K::zone, 0},
        {Qt::Key_Space, Qt::NoModifier, 65, K::pickUpOrDrop, 0},
        {Qt::Key_Enter, Qt::KeypadModifier, 104, K::pickUpOrDrop, 0},
        {Qt::Key_Escape, Qt::NoModifier, 9, K::dropOutside, 0},
        {Qt::Key_Equal, Qt::NoModifier, 21, K::praise, 0},
        {Qt::Key_Minus, Qt::KeypadModifier, 82, K::scold, 0},
        {0x0423, Qt::NoModifier, 26, K::none, 0},  // a Cyrillic letter
    };
    for (const Case& c : cases) {
        const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, c.scanCode, 0, 0);
        const PlayKey key = playKey(event);
        EXPECT_EQ(key.kind, c.kind) << c.key;
        if (c.kind == K::zone) EXPECT_EQ(key.zone, c.zone) << c.key;
    }
    // A held Space does not click again; a held arrow steps on.
    const QKeyEvent heldSpace(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, 65, 0, 0, {}, true);
    EXPECT_EQ(playKey(heldSpace).kind, K::none);
    const QKeyEvent heldLeft(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier, 113, 0, 0, {}, true);
    EXPECT_EQ(playKey(heldLeft).kind, K::step);
}

TEST_F(KeyboardPlay, EscapeClosesTheOtherWindowsAndF10OpensTheMenu) {
    QWidget other;
    keys.window.setSecondaryWindows({&other, nullptr, nullptr, nullptr, nullptr});
    other.show();
    other.activateWindow();
    QTRY_VERIFY(other.isActiveWindow());
    QTest::keyClick(&other, Qt::Key_Escape);
    QTRY_VERIFY(!other.isVisible());

    keys.window.activateWindow();
    QTRY_VERIFY(keys.window.isActiveWindow());
    QTest::keyClick(&keys.window.clientArea(), Qt::Key_F10);
    QMenuBar* bar = keys.window.menuBar();
    QTRY_VERIFY(bar->activeAction() == bar->actions().first());
}

}  // namespace
}  // namespace zibbo
