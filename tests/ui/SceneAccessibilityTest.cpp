/*
 * Checks the Russian words that the main and statistics windows give assistive technology. The
 * first test puts hand-made moments through the functions that form the words; the others run a
 * game and look at its widgets. The fixture listens to the window's signal and, at each change,
 * reads the name or description from the scene itself, so its event list keeps the wording of that
 * instant in order. The list is cleared before a new phase, so what is found afterwards was told
 * during it.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStringList>
#include <vector>

#include "core/HouseClock.h"
#include "ui/SceneAccessibility.h"
#include "ui/TabRows.h"
#include "ui/VirtualClockGame.h"
#include "ui/unit2.h"

namespace zibbo {
namespace {

using test::Game;

TEST(SceneWords, SayWhereThePetIsAndWhatItDoes) {
    struct Case {
        SceneMoment moment;
        const char* name;
    };
    // Each moment sets just the fields its words depend on; the rest keep their defaults, which
    // nowhere shows to mean standing in the house.
    SceneMoment eating;
    eating.place = zone::eat;
    eating.activity = zone::eat;
    SceneMoment carried;
    carried.carried = true;
    carried.over = zone::swim;
    SceneMoment carriedOverNothing;
    carriedOverNothing.carried = true;
    SceneMoment walking;
    walking.place = zone::sadoogorod;
    walking.walking = true;
    SceneMoment nowhere;
    // alarmed copies eating and over copies alarmed, so the last case still has a place, an
    // activity and an alarm, and shows that the end of the game silences all three.
    SceneMoment alarmed = eating;
    alarmed.alarm = true;
    SceneMoment over = alarmed;
    over.gameOver = true;
    const std::vector<Case> cases{
        {eating, "Зиббо на кухне: ест"},        {carried, "Зиббо на руках над ванной"},
        {carriedOverNothing, "Зиббо на руках"}, {walking, "Зиббо в саду: идёт"},
        {nowhere, "Зиббо в доме: стоит"},       {alarmed, "Зиббо на кухне: ест. Тревога!"},
        {over, "Зиббо: игра окончена"},
    };
    for (const Case& c : cases) EXPECT_EQ(sceneName(c.moment), QString::fromUtf8(c.name));

    SceneMoment low;
    low.alarm = true;
    low.house = 2;
    // Needs are given by index and named in this order: 3 is голод, 9 is усталость. The check with
    // startsWith leaves the rest of the description free.
    low.needsInAlarm = {3, 9};
    EXPECT_TRUE(
        sceneDescription(low).startsWith(QStringLiteral("Тревога: голод, усталость. Дом 2.")))
        << sceneDescription(low).toStdString();
    EXPECT_TRUE(sceneDescription(eating).startsWith(QStringLiteral("Дом 0.")));
}

class SceneAnnouncements : public ::testing::Test {
protected:
    // What the scene told assistive technology, in order; a description is marked with ~.
    SceneAnnouncements() {
        // The text is read while the signal is being handled, so the scene must already carry its
        // new name or description when the window emits it.
        QObject::connect(&game.window, &Tgamepole::sceneTold, [this](QAccessible::Event change) {
            QWidget& scene = game.window.clientArea();
            events.push_back(change == QAccessible::NameChanged
                                 ? scene.accessibleName()
                                 : QStringLiteral("~") + scene.accessibleDescription());
        });
    }
    QStringList names() const {
        QStringList list;
        for (const QString& e : events) {
            if (!e.startsWith('~')) list << e;
        }
        return list;
    }

    Game game;
    std::vector<QString> events;
};

TEST_F(SceneAnnouncements, PickUpCarryDropActivityAndAlarmAreEachToldOnce) {
    QWidget& area = game.window.clientArea();
    EXPECT_TRUE(area.accessibleName().startsWith(QStringLiteral("Зиббо ")));
    events.clear();

    // Space picks the pet up, 6 carries it over the kitchen and Return puts it down there.
    game.key(Qt::Key_Space);
    game.key(Qt::Key_6);
    game.key(Qt::Key_6);  // the same place again: nothing new to tell
    game.key(Qt::Key_Return);
    EXPECT_EQ(names(), (QStringList{QStringLiteral("Зиббо на руках"),
                                    QStringLiteral("Зиббо на руках над кухней"),
                                    QStringLiteral("Зиббо на кухне: ест")}));

    // The activity ends on its own.
    events.clear();
    // The count bounds the wait, here to 600 steps of 100, so an activity that never ends fails
    // the assertion below and does not hang the test.
    for (int i = 0; i < 600 && game.sim.schedule.isEnabled(activityTimer(zone::eat)); ++i)
        game.runFor(100);
    ASSERT_FALSE(game.sim.schedule.isEnabled(activityTimer(zone::eat)));
    // The next drawing of the scene tells it.
    for (int i = 0; i < 50 && names().isEmpty(); ++i) game.runFor(100);
    ASSERT_FALSE(names().isEmpty());
    EXPECT_FALSE(names().first().contains(QStringLiteral("ест")));

    // A need at the edge: the next house-clock tick raises the alarm, and the scene says so.
    events.clear();
    // 3 is low enough for the alarm, and slip is the need that the description then names сон.
    game.sim.state.slip = 3;
    for (int i = 0; i < 400 && game.window.alarmLabel().isHidden(); ++i) game.runFor(100);
    ASSERT_FALSE(game.window.alarmLabel().isHidden());
    EXPECT_TRUE(area.accessibleName().endsWith(QStringLiteral("Тревога!")));
    EXPECT_TRUE(area.accessibleDescription().startsWith(QStringLiteral("Тревога: сон")))
        << area.accessibleDescription().toStdString();
    // The checks above read the widget; this one needs the alarm to have been announced as well.
    ASSERT_FALSE(names().isEmpty());
    EXPECT_TRUE(names().last().endsWith(QStringLiteral("Тревога!")));
    EXPECT_TRUE(
        game.window.timesLabel().accessibleName().startsWith(QStringLiteral("до нового дома ")));
}

TEST_F(SceneAnnouncements, TheMainWindowsPartsHaveRussianNames) {
    EXPECT_EQ(game.window.accessibleName(), QStringLiteral("Зиббо Нуффи"));
    EXPECT_EQ(game.window.goodButton().accessibleName(), QStringLiteral("похвалить"));
    EXPECT_EQ(game.window.badButton().accessibleName(), QStringLiteral("отругать"));
    EXPECT_EQ(game.window.alarmLabel().accessibleName(), QStringLiteral("тревога"));
    EXPECT_EQ(game.window.timesLabel().accessibleName(),
              QStringLiteral("до нового дома %1 мин.").arg(game.window.timesLabel().text()));
    // Qt's interface reads them as assistive technology does.
    QAccessibleInterface* good = QAccessible::queryAccessibleInterface(&game.window.goodButton());
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->text(QAccessible::Name), QStringLiteral("похвалить"));
    EXPECT_EQ(good->role(), QAccessible::Button);
}

TEST_F(SceneAnnouncements, StatisticsBarsAndTabsAreNamed) {
    Tstatistic statistic(game.sim);
    statistic.show();
    // Called by hand, so the bars can be read without waiting for a timer.
    statistic.Timer1Timer();
    QStringList bars;
    for (QProgressBar* bar : statistic.findChildren<QProgressBar*>()) {
        EXPECT_FALSE(bar->accessibleName().isEmpty()) << bar->objectName().toStdString();
        bars << bar->accessibleName();
    }
    EXPECT_TRUE(bars.contains(QStringLiteral("голод")));
    EXPECT_TRUE(bars.contains(QStringLiteral("голод: желание")));
    QProgressBar* hunger = statistic.findChild<QProgressBar*>(QStringLiteral("hongri"));
    ASSERT_NE(hunger, nullptr);
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(hunger);
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->valueInterface(), nullptr);
    EXPECT_EQ(bar->valueInterface()->currentValue().toInt(), game.sim.state.hongri);

    TabRows* rows = statistic.findChild<TabRows*>();
    ASSERT_NE(rows, nullptr);
    QAccessibleInterface* tabs = QAccessible::queryAccessibleInterface(rows);
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->role(), QAccessible::PageTabList);
    // A mismatch stops the test here, before the children below are dereferenced.
    ASSERT_EQ(tabs->childCount(), rows->count());
    EXPECT_EQ(tabs->child(0)->text(QAccessible::Name), QStringLiteral("голод"));
    EXPECT_EQ(tabs->child(0)->role(), QAccessible::PageTab);
    EXPECT_EQ(tabs->indexOfChild(tabs->child(3)), 3);
    // The two checks together need the statistics window to open on a tab other than the first.
    EXPECT_TRUE(tabs->child(rows->currentIndex())->state().selected);
    EXPECT_FALSE(tabs->child(0)->state().selected);
}

}  // namespace
}  // namespace zibbo
