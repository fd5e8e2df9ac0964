#include "WalkProbe.h"

#include <array>
#include <sstream>

#include "core/Clock.h"
#include "core/ErrorReporter.h"
#include "core/GameWindow.h"
#include "core/MainWindowLayout.h"
#include "core/Simulation.h"

namespace zibbo::check {

namespace {

using Layout = MainWindowLayout;
constexpr int64_t silentLengthMs = 1000;

class FixedPicture final : public PictureHolder {
public:
    FixedPicture(int32_t width, int32_t height)
        : PictureHolder(0, 0), width_(width), height_(height) {}
    void load(const std::string&) override {}
    int32_t width() const override { return width_; }
    int32_t height() const override { return height_; }

private:
    int32_t width_;
    int32_t height_;
};

class PlainControl final : public Control {
public:
    void setVisible(bool visible) override { visible_ = visible; }
    bool isVisible() const override { return visible_; }

private:
    bool visible_ = false;
};

// Opens everything and plays nothing: the walk's sounds must not matter to where it goes.
class SilentPlayer final : public MediaPlayer {
public:
    bool open() override { return open_ = true; }
    void close() override { open_ = false; }
    bool isOpen() const override { return open_; }
    std::string errorText() const override { return {}; }
    void play() override {}
    void stop() override {}
    void seek(int64_t ms) override { position_ = ms; }
    int64_t lengthMs() const override { return open_ ? silentLengthMs : 0; }
    int64_t positionMs() const override { return position_; }

private:
    bool open_ = false;
    int64_t position_ = 0;
};

class ProbeWindow final : public GameWindow {
public:
    PictureHolder& Image1() override { return house_; }
    PictureHolder& zibbo() override { return pet_; }
    PictureHolder& mind() override { return bubble_; }
    Control& good() override { return good_; }
    Control& bad() override { return bad_; }
    Control& alarm() override { return alarm_; }
    void setTimesText(const std::string&) override {}
    void setCaption(const std::string&) override {}
    void setWidth(int32_t) override {}
    void close() override {}
    void showGameOver() override {}
    void setPointerHidden(bool) override {}
    void drawScene(int32_t, int32_t) override {}
    MediaPlayer& sound() override { return sound_; }
    MediaPlayer& music() override { return music_; }

private:
    FixedPicture house_{0, 0};  // walking never looks at the house
    FixedPicture pet_{Layout::petPicture.width, Layout::petPicture.height};
    FixedPicture bubble_{Layout::bubblePicture.width, Layout::bubblePicture.height};
    PlainControl good_, bad_, alarm_;
    SilentPlayer sound_, music_;
};

class IgnoredErrors final : public ErrorReporter {
public:
    void reportError(const std::string&) override {}
};

// A fresh simulation over the zones with the pet standing in the middle of `from`.
struct Probe {
    explicit Probe(const ZoneTable& table, int32_t from) {
        sim.zones = table;
        const Zone& z = table[from];
        sim.state.petX = z.x1 + (z.x2 - z.x1) / 2;
        sim.state.petY = z.y;
        window.zibbo().place(sim.state.petX, sim.state.petY);
    }

    bool walkTo(int32_t to) {
        for (int32_t i = 0; i < timerCount; ++i) sim.schedule.disable(static_cast<TimerId>(i));
        sim.state.targetZone = to;
        sim.schedule.enable(TimerId::walk);
        for (int tick = 0; tick < WalkProbe::walkTickLimit; ++tick) {
            sim.walkTimer();
            if (!sim.schedule.isEnabled(TimerId::walk)) return true;
        }
        return false;
    }

    ProbeWindow window;
    VirtualClock clock;
    IgnoredErrors errors;
    std::ostringstream diagnostics;
    Simulation sim{window, clock, errors, diagnostics};
};

bool isWalkTarget(int32_t z) { return z != zone::stairs; }

using ActivityTick = void (Simulation::*)();
constexpr std::array<ActivityTick, zone::count> activityTicks{
    &Simulation::kompaTimer,  &Simulation::runTimer,
    &Simulation::readTimer,   nullptr,
    &Simulation::sonTimer,    &Simulation::telTimer,
    &Simulation::eatTimer,    &Simulation::swimTimer,
    &Simulation::pispisTimer, &Simulation::sadoogorodTimer};

}  // namespace

bool WalkProbe::arrives(const ZoneTable& zones, int32_t from, int32_t to) {
    Probe probe(zones, from);
    return probe.walkTo(to);
}

std::vector<std::pair<int32_t, int32_t>> WalkProbe::unreachablePairs(const ZoneTable& zones) {
    std::vector<std::pair<int32_t, int32_t>> pairs;
    for (int32_t from = 0; from < zone::count; ++from) {
        for (int32_t to = 0; to < zone::count; ++to) {
            if (from == to || !isWalkTarget(from) || !isWalkTarget(to)) continue;
            if (!arrives(zones, from, to)) pairs.emplace_back(from, to);
        }
    }
    return pairs;
}

ZoneSpots WalkProbe::spotsOf(const ZoneTable& zones, int32_t zone) {
    Probe probe(zones, zone);
    ZoneSpots spots;
    if (!isWalkTarget(zone) || !probe.walkTo(zone)) return spots;
    spots.arrival = {probe.sim.state.petX, probe.sim.state.petY};
    (probe.sim.*activityTicks[static_cast<size_t>(zone)])();
    probe.sim.animeTimer();
    spots.activity = {probe.sim.state.petX, probe.sim.state.petY};
    return spots;
}

}  // namespace zibbo::check
