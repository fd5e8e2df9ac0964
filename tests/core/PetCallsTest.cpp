#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/PetCall.h"
#include "fakes/SimulationFixture.h"

namespace zibbo {
namespace {

const char* kindName(PetCall::Kind kind) {
    switch (kind) {
        case PetCall::Kind::alarmStarted:
            return "alarmStarted";
        case PetCall::Kind::alarmNearEnd:
            return "alarmNearEnd";
        case PetCall::Kind::alarmOver:
            return "alarmOver";
        case PetCall::Kind::newHouse:
            return "newHouse";
        case PetCall::Kind::gameOver:
            return "gameOver";
    }
    return "?";
}

// Keeps each call as "tick 3: alarmStarted 1410s" (seconds left), or "newHouse 3 12600s more".
class RecordingCaller final : public PetCaller {
public:
    explicit RecordingCaller(const int& tick) : tick_(tick) {}
    void call(const PetCall& c) noexcept override {
        std::ostringstream text;
        text << "tick " << tick_ << ": " << kindName(c.kind);
        if (c.kind == PetCall::Kind::alarmStarted || c.kind == PetCall::Kind::alarmNearEnd)
            text << " " << c.secondsLeft << "s";
        if (c.kind == PetCall::Kind::newHouse)
            text << " " << c.house << " " << c.secondsLeft << "s" << (c.moreHouses ? " more" : "");
        calls.push_back(text.str());
    }
    std::vector<std::string> calls;

private:
    const int& tick_;
};

class PetCallsTest : public fakes::SimulationFixture {
protected:
    PetCallsTest() {
        needsAt(60);
        s.houseCountdown = 300;
        s.mapsOpen = s.mapIndex = 1;
        s.mapsTotal = 3;
        sim.calls.setCaller(&caller);
    }

    void needsAt(int32_t value) {
        for (int i = 0; i < GameState::needCount; ++i) s.need(i) = value;
    }
    // Runs house clock ticks as the script says: "a40 g2" is forty alarm ticks, then two good.
    void play(const std::string& script) {
        std::istringstream steps(script);
        std::string step;
        while (steps >> step) {
            // "w": one of the game's windows becomes the active one; "l": the player leaves it.
            if (step == "w" || step == "l") {
                sim.calls.setWindowActive(step == "w");
                continue;
            }
            const int count = step.size() > 1 ? std::stoi(step.substr(1)) : 1;
            for (int i = 0; i < count; ++i) {
                needsAt(step[0] == 'a' ? 5 : 60);
                if (step[0] == 'n') sim.newgame1Click();
                ++tick;
                sim.timeTimer();
            }
        }
    }

    int tick = 0;
    RecordingCaller caller{tick};
};

struct Episode {
    const char* name;
    const char* script;
    std::vector<std::string> calls;
};

class PetCallEpisodes : public PetCallsTest, public ::testing::WithParamInterface<Episode> {};

TEST_P(PetCallEpisodes, CallEachMomentOncePerAlarm) {
    play(GetParam().script);
    EXPECT_EQ(caller.calls, GetParam().calls);
}

// 49 alarm ticks of 30 s lie between the first alarm tick and the one that ends the game.
INSTANTIATE_TEST_SUITE_P(
    HouseClockTicks, PetCallEpisodes,
    ::testing::Values(
        Episode{"GoodTicksCallNobody", "g20", {}},
        Episode{"OneAlarmTickIsCalledAndWithdrawn",
                "g a g3",
                {"tick 2: alarmStarted 1470s", "tick 3: alarmOver"}},
        Episode{"ThirtyNineAlarmTicksAreNotYetNearTheEnd",
                "a39 g",
                {"tick 1: alarmStarted 1470s", "tick 40: alarmOver"}},
        Episode{"TheFortiethAlarmTickLeavesTenAndCallsAgain",
                "a45",
                {"tick 1: alarmStarted 1470s", "tick 40: alarmNearEnd 300s"}},
        Episode{"GameOverIsCalledOnceThoughEveryLaterTickRepeatsIt",
                "a80",
                {"tick 1: alarmStarted 1470s", "tick 40: alarmNearEnd 300s", "tick 50: gameOver"}},
        Episode{"EachAlarmIsItsOwnEpisode",
                "a3 g a41 g",
                {"tick 1: alarmStarted 1470s", "tick 4: alarmOver", "tick 5: alarmStarted 1470s",
                 "tick 44: alarmNearEnd 300s", "tick 46: alarmOver"}},
        Episode{"ANewGameAfterGameOverEndsTheAlarmAndANewOneCallsAgain",
                "a52 n a",
                {"tick 1: alarmStarted 1470s", "tick 40: alarmNearEnd 300s", "tick 50: gameOver",
                 "tick 53: alarmOver", "tick 54: alarmStarted 1470s"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PetCallsTest, AnAlarmFoundAlreadyNearItsEndCallsOnceWithTheTimeLeft) {
    s.alarmTicks = 44;  // as after a load in the middle of an alarm
    play("a10");
    EXPECT_EQ(caller.calls,
              (std::vector<std::string>{"tick 1: alarmStarted 150s", "tick 6: gameOver"}));
}

TEST_F(PetCallsTest, NothingIsCalledWhileTheWindowIsActiveNorWithdrawnAfter) {
    sim.calls.setWindowActive(true);
    play("a60 g");
    EXPECT_TRUE(caller.calls.empty());
    EXPECT_EQ(window.gameOverShown(), 11);  // the game itself went on as ever
}

TEST_F(PetCallsTest, AnAlarmMissedWhileActiveIsCalledAsThePlayerLeavesAndTheNextMomentToo) {
    sim.calls.setWindowActive(true);
    play("a5");
    sim.calls.setWindowActive(false);
    play("a40");
    sim.calls.setWindowActive(true);
    play("g");  // the player came back: the call that is out there is withdrawn all the same
    EXPECT_EQ(caller.calls,
              (std::vector<std::string>{"tick 5: alarmStarted 1350s", "tick 40: alarmNearEnd 300s",
                                        "tick 46: alarmOver"}));
}

// Leaving the game's windows: "w" makes one of them active, "l" leaves it.
INSTANTIATE_TEST_SUITE_P(
    LeavingTheGame, PetCallEpisodes,
    ::testing::Values(
        Episode{"LeavingDuringAnAlarmCallsItThen",
                "w a5 l a g",
                {"tick 5: alarmStarted 1350s", "tick 7: alarmOver"}},
        Episode{"LeavingNearTheEndCallsWithTheTimeLeft", "w a42 l", {"tick 42: alarmNearEnd 240s"}},
        Episode{
            "LeavingAgainAfterACallSaysNothingNew", "a3 w l w l a", {"tick 1: alarmStarted 1470s"}},
        Episode{"LeavingWithoutAnAlarmCallsNobody", "w a2 g3 l g", {}},
        Episode{"LeavingAfterTheGameEndedCallsNobody", "w a55 l a", {}},
        Episode{"StayingCallsNobody", "w a45 g", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PetCallsTest, TheTickThatOpensTheNextHouseCallsWithItsNumberAndTime) {
    s.houseCountdown = 1;
    s.mapsOpen = s.mapIndex = 2;
    play("g");
    EXPECT_EQ(caller.calls, (std::vector<std::string>{"tick 1: newHouse 3 12600s more"}));
}

TEST_F(PetCallsTest, TheLastHouseSaysNoOtherComes) {
    s.houseCountdown = 1;
    s.mapsOpen = s.mapIndex = 3;
    play("g g5");
    EXPECT_EQ(caller.calls, (std::vector<std::string>{"tick 1: newHouse 4 12600s"}));
    EXPECT_EQ(houses.opened.size(), 1u);
}

TEST_F(PetCallsTest, AHouseThatFailsToOpenCallsNobody) {
    houses.failing = true;
    s.houseCountdown = 1;
    play("g");
    EXPECT_EQ(houses.opened.size(), 1u);
    EXPECT_TRUE(caller.calls.empty());
}

TEST_F(PetCallsTest, ANewHouseIsNotCalledWhileTheWindowIsActive) {
    s.houseCountdown = 1;
    sim.calls.setWindowActive(true);
    play("g");
    EXPECT_EQ(houses.opened.size(), 1u);
    EXPECT_TRUE(caller.calls.empty());
}

// The moments on the virtual clock with the house clock's own timer: the first tick comes 30 s
// after start, and the needs keep falling on their own, so the pet stays in alarm.
TEST_F(PetCallsTest, OnTheVirtualClockTheMomentsComeAtTheirTicksAndOnlyOnce) {
    struct Timed final : PetCaller {
        Timed(const VirtualClock& c) : clock(c), start(c.nowMs()) {}
        void call(const PetCall& c) noexcept override {
            calls.push_back(std::string(kindName(c.kind)) + " at " +
                            std::to_string((clock.nowMs() - start) / 1000) + "s");
        }
        const VirtualClock& clock;
        const int64_t start;
        std::vector<std::string> calls;
    } timed{clock};
    sim.calls.setCaller(&timed);
    onlyRunning({TimerId::time});
    needsAt(30);
    s.hongri = 12;  // critical after the first fall
    runFor(2 * 60 * 60 * 1000);
    EXPECT_EQ(timed.calls, (std::vector<std::string>{"alarmStarted at 60s", "alarmNearEnd at 1230s",
                                                     "gameOver at 1530s"}));
}

}  // namespace
}  // namespace zibbo
