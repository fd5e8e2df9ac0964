#include "HouseCatalog.h"
#include "MusicComposer.h"
#include "TvShowTune.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

const std::array<HouseTheme, 4> themes = {HouseTheme::cottage, HouseTheme::modernFlat,
                                          HouseTheme::treehouse, HouseTheme::spaceStation};

std::string themeName(HouseTheme t) {
    switch (t) {
        case HouseTheme::cottage:
            return "Cottage";
        case HouseTheme::modernFlat:
            return "CityFlat";
        case HouseTheme::treehouse:
            return "HollowTree";
        case HouseTheme::spaceStation:
            break;
    }
    return "SpaceStation";
}

// Beats from `from` to `to` bars.
std::pair<double, double> sectionBeats(const Score& s, size_t section) {
    const auto& sections = s.sections();
    const int first = sections[section].bar;
    const int end = section + 1 < sections.size() ? sections[section + 1].bar : s.bars();
    return {double(first) * s.beatsPerBar(), double(end) * s.beatsPerBar()};
}

// The key a listener would hear: the pitch classes weighted by how long they sound, matched
// against the Krumhansl-Kessler profiles of all 24 keys.
std::pair<int, bool> heardKey(const Score& s) {
    static const std::array<double, 12> major = {6.35, 2.23, 3.48, 2.33, 4.38, 4.09,
                                                 2.52, 5.19, 2.39, 3.66, 2.29, 2.88};
    static const std::array<double, 12> minor = {6.33, 2.68, 3.52, 5.38, 2.60, 3.53,
                                                 2.54, 4.75, 3.98, 2.69, 3.34, 3.17};
    std::array<double, 12> weight{};
    for (const Score::Note& n : s.notes())
        if (n.channel != Score::drumChannel) weight[size_t(n.key % 12)] += n.length;
    const auto correlation = [&](const std::array<double, 12>& profile, int tonic) {
        double mw = 0, mp = 0;
        for (int i = 0; i < 12; ++i) {
            mw += weight[size_t(i)] / 12;
            mp += profile[size_t(i)] / 12;
        }
        double sxy = 0, sxx = 0, syy = 0;
        for (int i = 0; i < 12; ++i) {
            const double x = weight[size_t((tonic + i) % 12)] - mw, y = profile[size_t(i)] - mp;
            sxy += x * y;
            sxx += x * x;
            syy += y * y;
        }
        return sxy / std::sqrt(sxx * syy);
    };
    std::pair<int, bool> best{0, false};
    double bestR = -2;
    for (int tonic = 0; tonic < 12; ++tonic)
        for (bool isMinor : {false, true}) {
            const double r = correlation(isMinor ? minor : major, tonic);
            if (r > bestR) {
                bestR = r;
                best = {tonic, isMinor};
            }
        }
    return best;
}

// The instrument carrying most of the tune in a section, or -1 if none does.
int leadChannel(const Score& s, size_t section) {
    const auto [from, to] = sectionBeats(s, section);
    std::map<int, double> beats;
    for (const Score::Note& n : s.notes())
        if (n.role == Score::Role::melody && n.beat >= from - 0.5 && n.beat < to - 0.5)
            beats[n.channel] += n.length;
    int best = -1;
    double most = 0;
    for (const auto& [channel, b] : beats)
        if (b > most) {
            most = b;
            best = channel;
        }
    return best;
}

// Every note of a section, placed from the section's start and rounded to a sixteenth, so two
// sections written the same way compare equal whatever the hand's unevenness.
std::multiset<std::tuple<int, int, long>> sectionNotes(const Score& s, size_t section) {
    const auto [from, to] = sectionBeats(s, section);
    std::multiset<std::tuple<int, int, long>> notes;
    for (const Score::Note& n : s.notes())
        if (n.beat >= from - 0.1 && n.beat < to - 0.1)
            notes.insert({n.channel, n.key, std::lround((n.beat - from) * 4)});
    return notes;
}

}  // namespace

class HouseTune : public ::testing::TestWithParam<HouseTheme> {
protected:
    const Score tune = MusicComposer::score(GetParam());
};

// A house takes hours of care: its music plays ten minutes before it comes round again.
TEST_P(HouseTune, LastsTenMinutesBeforeItRepeats) {
    EXPECT_GE(tune.seconds(), MusicComposer::minSeconds);
    EXPECT_GE(MusicComposer::minSeconds, 600.0);
}

// The main theme is what wears thin first: it is heard whole at most five times a loop, and at
// least twice, so the piece is still recognisably its own (and the count sees the theme at all).
TEST_P(HouseTune, StatesItsMainThemeAtMostFiveTimes) {
    ASSERT_GE(tune.mainTheme().size(), 8u);
    EXPECT_LE(tune.mainThemeStatements(), 5);
    EXPECT_GE(tune.mainThemeStatements(), 2);
}

// Somewhere the band plays on with no one carrying a tune: eight bars or more with no melody.
TEST_P(HouseTune, HasASectionWithNoLead) {
    bool found = false;
    for (size_t i = 0; i < tune.sections().size(); ++i) {
        const auto [from, to] = sectionBeats(tune, i);
        if (to - from >= 8.0 * tune.beatsPerBar() && leadChannel(tune, i) < 0) found = true;
    }
    EXPECT_TRUE(found);
}

// A piece long enough to live with goes through several sections, and none repeats another
// note for note: even the return of the tune is dressed differently.
TEST_P(HouseTune, GoesThroughSectionsThatAreNeverCopies) {
    const size_t count = tune.sections().size();
    ASSERT_GE(count, 7u);
    EXPECT_EQ(tune.sections().front().bar, 0);
    for (size_t i = 0; i < count; ++i) {
        EXPECT_FALSE(sectionNotes(tune, i).empty()) << tune.sections()[i].name;
        for (size_t j = 0; j < i; ++j)
            EXPECT_NE(sectionNotes(tune, i), sectionNotes(tune, j))
                << tune.sections()[i].name << " copies " << tune.sections()[j].name;
    }
}

TEST_P(HouseTune, HandsTheTuneBetweenInstruments) {
    std::set<int> leads;
    int handovers = 0, previous = -1;
    for (size_t i = 0; i < tune.sections().size(); ++i) {
        const int lead = leadChannel(tune, i);
        if (lead < 0) continue;
        leads.insert(lead);
        if (previous >= 0 && lead != previous) ++handovers;
        previous = lead;
    }
    EXPECT_GE(leads.size(), 3u);
    EXPECT_GE(handovers, 4);
}

TEST_P(HouseTune, SoundsInTheKeyItIsWrittenIn) {
    const auto [tonic, isMinor] = heardKey(tune);
    EXPECT_EQ(tonic, tune.tonic());
    EXPECT_EQ(isMinor, tune.minor());
}

INSTANTIATE_TEST_SUITE_P(Houses, HouseTune, ::testing::ValuesIn(themes),
                         [](const auto& info) { return themeName(info.param); });

// The beat a listener taps: a dotted quarter in six-eight, the written beat otherwise.
double pulsePerMinute(const Score& s) {
    return s.beatsPerBar() == 6 ? s.beatsPerMinute() / 3 : s.beatsPerMinute();
}

TEST(HouseTunes, EachHouseHasItsOwnKeyTempoAndBand) {
    std::vector<Score> tunes;
    for (HouseTheme t : themes) tunes.push_back(MusicComposer::score(t));
    for (size_t i = 0; i < tunes.size(); ++i) {
        for (size_t j = 0; j < i; ++j) {
            const std::string pair = themeName(themes[i]) + " and " + themeName(themes[j]);
            EXPECT_NE(tunes[i].tonic(), tunes[j].tonic()) << pair;
            EXPECT_GE(std::fabs(pulsePerMinute(tunes[i]) - pulsePerMinute(tunes[j])), 6.0) << pair;
            std::set<std::pair<int, int>> a, b, shared;
            for (const Score::Voice& v : tunes[i].voices())
                if (v.channel != Score::drumChannel) a.insert({v.bank, v.program});
            for (const Score::Voice& v : tunes[j].voices())
                if (v.channel != Score::drumChannel) b.insert({v.bank, v.program});
            std::set_intersection(a.begin(), a.end(), b.begin(), b.end(),
                                  std::inserter(shared, shared.begin()));
            EXPECT_LE(shared.size() * 4, std::min(a.size(), b.size())) << pair;
        }
    }
}

TEST(TvShowTune, LastsExactlyTheTvSoundsLength) {
    for (double seconds : {34.0, 40.0})
        EXPECT_NEAR(TvShowTune::write(seconds).seconds(), seconds, 1e-9);
}
