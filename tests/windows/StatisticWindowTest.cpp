/*
 * Runs the statistics window against a headless game and checks two links: the bars follow the
 * game state, and the memo's remarks follow the bars. Each test writes needs and habits straight
 * into the state, then lets the bars catch up, either by calling Timer1Timer itself or by running
 * game time until the scheduled tick comes. Remarks are a separate step, built by tabClick or by a
 * mouse click on the tab row, so a test that expects a remark refreshes the bars first and clicks
 * afterwards. Widgets are found by object name, so renaming one in the window breaks the lookups
 * here.
 */
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTest>
#include <array>
#include <string>

#include "WindowsTestGame.h"
#include "ui/TabRows.h"
#include "ui/TabbedNotebook.h"
#include "ui/unit2.h"

namespace zibbo {
namespace {

// The bars' names, which are their fields' names, in index order.
constexpr std::array<const char*, GameState::needCount> needNames{
    "slip", "tv", "komp", "hongri", "cleen", "power", "pis", "fun", "know", "tier"};
// Entry i belongs to the same index as needNames[i]. The names are written out because "hongrul"
// is not simply "hongri" with an l added.
constexpr std::array<const char*, GameState::needCount> habitNames{
    "slipl", "tvl", "kompl", "hongrul", "cleenl", "powerl", "pisl", "funl", "knowl", "tierl"};

constexpr int captionMarginPixels = 6;  // the least room beside a caption in its tab

// Serves both as a line of the expected memo text and as the parameter of the one-habit tests.
struct RemarkRow {
    int habit;  // index of the habit
    // Compared character for character, so the blank at the end, which only the row of habit 0
    // lacks, is part of what is expected.
    const char* remark;
};
// In the order the memo lists them.
constexpr std::array<RemarkRow, GameState::needCount> remarkTable{{
    {3, "очень любит есть "},
    {4, "ну очень любит мыться "},
    {5, "слишком много качается "},
    {1, "очень любит смотреть телевизор "},
    {9, "да он у вас лентяй "},
    {7, "любит повеселится "},
    {6, "слишком много засиживается в туалете "},
    {2, "да он у вас геймер "},
    {8, "он у вас заучка "},
    {0, "он очень любит поспать"},
}};

// GoogleTest builds a new fixture for each test, so no test sees state, bars or memo text left by
// another.
class StatisticWindowTest : public testing::Test {
protected:
    GameState& state() { return world.game->sim.state; }
    QProgressBar& bar(const char* name) {
        auto* found = window.findChild<QProgressBar*>(QString::fromUtf8(name));
        // A misspelt name then fails with that name in the message instead of dereferencing null.
        if (!found) throw std::runtime_error(std::string("no bar ") + name);
        return *found;
    }
    QPlainTextEdit& memo() {
        return *window.findChild<QPlainTextEdit*>(QStringLiteral("privichki"));
    }
    TabbedNotebook& notebook() { return *window.findChild<TabbedNotebook*>(QStringLiteral("tab")); }
    TabRows& tabs() { return notebook().tabRows(); }
    // Changes the state only; the bars keep their old values until the next refresh.
    void setAllHabits(int32_t value) {
        for (int i = 0; i < GameState::needCount; ++i) state().habit(i) = value;
    }
    void clickTab(int index) {
        // The rectangle is asked for at the moment of the click, because choosing a tab can move
        // the rows.
        QTest::mouseClick(&tabs(), Qt::LeftButton, {}, tabs().tabRect(index).center());
    }

    // Must stay above the window: members are built in this order and destroyed in reverse, so the
    // game exists for as long as the window refers to it.
    test::WindowsTestGame world;
    Tstatistic window{world.game->sim};
};

TEST_F(StatisticWindowTest, EveryBarShowsTheFieldOfItsNameOnTheMainWindowsTimer) {
    for (int i = 0; i < GameState::needCount; ++i) {
        // Every field gets a value of its own, 10 to 19 and 30 to 39, so a bar tied to the wrong
        // field shows up.
        state().need(i) = 10 + i;
        state().habit(i) = 30 + i;
    }
    world.game->runFor(100);  // one Timer1 tick
    for (int i = 0; i < GameState::needCount; ++i) {
        EXPECT_EQ(bar(needNames[i]).value(), 10 + i) << needNames[i];
        EXPECT_EQ(bar(habitNames[i]).value(), 30 + i) << habitNames[i];
    }
}

struct BarCase {
    const char* name;
    bool habit;
    int32_t value;
    int shown;
};

// One case sets all ten values of its kind alike, so every bar of that kind is tested at the same
// point of its range.
class BarRange : public StatisticWindowTest, public testing::WithParamInterface<BarCase> {};

TEST_P(BarRange, ValueOutsideTheRangeShowsAtTheNearestEnd) {
    const BarCase c = GetParam();
    for (int i = 0; i < GameState::needCount; ++i)
        (c.habit ? state().habit(i) : state().need(i)) = c.value;
    window.Timer1Timer();
    for (int i = 0; i < GameState::needCount; ++i) {
        const char* name = c.habit ? habitNames[i] : needNames[i];
        EXPECT_EQ(bar(name).value(), c.shown) << name;
        // The two kinds end differently: a habit of 121 is shown in full and 125 stops at 121,
        // while a need of 102 stops at 100.
        EXPECT_EQ(bar(name).maximum(), c.habit ? 121 : 100) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Values, BarRange,
    testing::Values(BarCase{"NeedBelowZero", false, -2, 0}, BarCase{"NeedZero", false, 0, 0},
                    BarCase{"NeedHundred", false, 100, 100},
                    BarCase{"NeedAboveHundred", false, 102, 100},
                    BarCase{"HabitBelowZero", true, -1, 0}, BarCase{"Habit120", true, 120, 120},
                    BarCase{"Habit121", true, 121, 121}, BarCase{"HabitAbove121", true, 125, 121}),
    [](const testing::TestParamInfo<BarCase>& info) { return std::string(info.param.name); });

class OneStrongHabit : public StatisticWindowTest, public testing::WithParamInterface<RemarkRow> {};

TEST_P(OneStrongHabit, HabitOf101EarnsItsRemarkAnd100DoesNot) {
    const RemarkRow row = GetParam();
    // With all ten at exactly 100 the memo must come out empty, which fixes the limit as above 100
    // and not from 100 on.
    setAllHabits(100);
    window.Timer1Timer();
    window.tabClick();
    EXPECT_EQ(memo().toPlainText().toStdString(), "");

    // The other nine stay at 100, so the whole memo must equal this single remark.
    state().habit(row.habit) = 101;
    window.Timer1Timer();
    window.tabClick();
    EXPECT_EQ(memo().toPlainText().toStdString(), row.remark);
}

INSTANTIATE_TEST_SUITE_P(Remarks, OneStrongHabit, testing::ValuesIn(remarkTable),
                         [](const testing::TestParamInfo<RemarkRow>& info) {
                             // The habit's field name is used because test names may hold only
                             // letters, digits and underscores, which rules out the remark itself.
                             return std::string(habitNames[static_cast<size_t>(info.param.habit)]);
                         });

TEST_F(StatisticWindowTest, EveryHabitStrongListsTenRemarksInTableOrder) {
    setAllHabits(120);
    window.Timer1Timer();
    window.tabClick();
    std::string expected;
    for (const RemarkRow& row : remarkTable)
        expected += std::string(expected.empty() ? "" : "\n") + row.remark;
    EXPECT_EQ(memo().toPlainText().toStdString(), expected);
    // A line break after the last remark would open an eleventh, empty block.
    EXPECT_EQ(memo().document()->blockCount(), 10);
}

TEST_F(StatisticWindowTest, RemarksComeFromTheBarsAsLastShownNotFromTheState) {
    state().cleenl = 110;
    window.Timer1Timer();
    // State and bars now disagree on purpose: the bar of cleenl still shows 110 while the state
    // says 1, and the 110 in slipl has not reached its bar. The remark of habit 4 must appear and
    // that of habit 0 must not.
    state().cleenl = 1;
    state().slipl = 110;
    window.tabClick();
    EXPECT_EQ(memo().toPlainText().toStdString(), "ну очень любит мыться ");
}

TEST_F(StatisticWindowTest, StartsOnTheCleanlinessPageWithTheMemoSayingPrivichki) {
    EXPECT_EQ(notebook().count(), 11);
    EXPECT_EQ(notebook().currentIndex(), 4);
    EXPECT_EQ(memo().toPlainText().toStdString(), "privichki");
    EXPECT_EQ(window.windowTitle().toStdString(), "statistic");
    EXPECT_EQ(window.size(), QSize(595, 200));
    // Equal limits mean that the user cannot resize the window.
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(bar("slip").toolTip().toStdString(), "нужда в сне");
    EXPECT_TRUE(bar("hongri").toolTip().isEmpty());
}

TEST_F(StatisticWindowTest, ElevenTabsLieInTwoRowsWithNoCaptionCut) {
    window.show();
    ASSERT_EQ(tabs().rowCount(), 2);
    // Tabs 0 to 9 share one row, which leaves tab 10 alone in the other.
    for (int i = 1; i < 10; ++i) EXPECT_EQ(tabs().tabRect(i).top(), tabs().tabRect(0).top()) << i;
    EXPECT_NE(tabs().tabRect(10).top(), tabs().tabRect(0).top());
    for (int i = 0; i < 11; ++i) {
        const QRect r = tabs().tabRect(i);
        EXPECT_TRUE(tabs().rect().contains(r)) << i;
        EXPECT_GE(r.width(),
                  tabs().fontMetrics().horizontalAdvance(tabs().tabText(i)) + captionMarginPixels)
            << i;
    }
}

TEST_F(StatisticWindowTest, ClickOnTheCurrentTabRebuildsTheRemarks) {
    window.show();
    state().knowl = 101;
    window.Timer1Timer();
    // Tab 4 is already current, so the page does not change; the click alone has to cause the
    // rebuild.
    clickTab(4);
    EXPECT_EQ(notebook().currentIndex(), 4);
    EXPECT_EQ(memo().toPlainText().toStdString(), "он у вас заучка ");
}

TEST_F(StatisticWindowTest, ClickOnAnotherTabShowsItsPageAndRebuildsTheRemarks) {
    window.show();
    state().pisl = 101;
    window.Timer1Timer();
    clickTab(10);
    EXPECT_EQ(notebook().currentIndex(), 10);
    // Qt calls a widget visible only when its parents are shown too, so this needs the show()
    // above as well as the right page.
    EXPECT_TRUE(memo().isVisible());
    EXPECT_EQ(memo().toPlainText().toStdString(), "слишком много засиживается в туалете ");
    // The rows have moved: the tab of the first row is found where it lies now.
    clickTab(0);
    EXPECT_EQ(notebook().currentIndex(), 0);
    EXPECT_TRUE(bar("hongri").isVisible());
}

TEST_F(StatisticWindowTest, ClicksInsideAPageOrReleasedOffTheTabsRebuildNothing) {
    window.show();
    state().funl = 101;
    window.Timer1Timer();
    QTest::mouseClick(&bar("cleen"), Qt::LeftButton);
    QTest::mouseClick(notebook().page(4), Qt::LeftButton, {}, QPoint(300, 70));
    EXPECT_EQ(memo().toPlainText().toStdString(), "privichki");

    // The press alone already selects tab 2, but the release lands 40 pixels below the tab row, so
    // the remark for funl must not be written.
    QTest::mousePress(&tabs(), Qt::LeftButton, {}, tabs().tabRect(2).center());
    QTest::mouseRelease(&tabs(), Qt::LeftButton, {}, QPoint(5, tabs().height() + 40));
    EXPECT_EQ(notebook().currentIndex(), 2);
    EXPECT_EQ(memo().toPlainText().toStdString(), "privichki");
}

TEST_F(StatisticWindowTest, TypedTextStaysUntilTheNextClickOnTheTabs) {
    window.show();
    memo().setPlainText(QStringLiteral("my notes"));
    // Spans five ticks of Timer1, none of which may touch the memo.
    world.game->runFor(500);
    EXPECT_EQ(memo().toPlainText().toStdString(), "my notes");
    clickTab(4);
    // No habit of this game is above 100, so the rebuild leaves the memo empty and the typed text
    // is gone.
    EXPECT_EQ(memo().toPlainText().toStdString(), "");
}

TEST_F(StatisticWindowTest, TheBarsAreRefreshedOnlyWhenAValueHasChanged) {
    int64_t refreshes = 0;
    // Counts the Timer1 ticks that really run; those the schedule leaves out do not reach the
    // observer.
    world.game->sim.schedule.setTickObserver([&refreshes](TimerId id) {
        if (id == TimerId::Timer1) ++refreshes;
    });
    world.game->runFor(2'000);
    EXPECT_EQ(refreshes, 1);  // the first tick; the others would show the same values
    state().tv = 77;          // changed outside any event: still seen at the next tick
    world.game->runFor(100);
    EXPECT_EQ(refreshes, 2);
    EXPECT_EQ(bar("tv").value(), 77);
    // The same rule holds for a change made through an input event: ten tick times pass, but only
    // one refresh is added.
    world.game->input([this] { state().tierl = 101; });
    world.game->runFor(1'000);
    EXPECT_EQ(refreshes, 3);
    EXPECT_EQ(bar("tierl").value(), 101);

    world.game->sim.schedule.setStepping(Stepping::everyTick);
    world.game->runFor(1'000);
    // Stepping through every tick runs all ten of the second, changed values or not: 3 + 10 = 13.
    EXPECT_EQ(refreshes, 13);
}

TEST_F(StatisticWindowTest, ClosingHidesTheWindowAndTheBarsGoOnFollowing) {
    window.show();
    window.close();
    EXPECT_FALSE(window.isVisible());
    state().tv = 77;
    // Closing only hides the window; the object lives on in the fixture and its bars still take
    // the tick.
    world.game->runFor(100);
    EXPECT_EQ(bar("tv").value(), 77);
    window.show();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(bar("tv").value(), 77);
}

}  // namespace
}  // namespace zibbo
