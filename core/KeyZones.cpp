#include "core/KeyZones.h"

#include <algorithm>
#include <limits>
#include <tuple>
#include <vector>

#include "core/PlayerInput.h"

namespace zibbo {

namespace {

// A run of whole numbers first..last.
struct Run {
    int64_t first;
    int64_t last;
};

// Cuts first..last into runs over which no zone's click band or hover band begins or ends:
// every point of one run hits the same zones.
std::vector<Run> runs(int64_t first, int64_t last, std::vector<int64_t> cuts) {
    std::vector<Run> result;
    if (first > last) return result;
    cuts.push_back(first);
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    std::vector<int64_t> starts;
    for (int64_t c : cuts) {
        if (c >= first && c <= last) starts.push_back(c);
    }
    for (size_t i = 0; i < starts.size(); ++i) {
        const int64_t end = i + 1 < starts.size() ? starts[i + 1] - 1 : last;
        result.push_back({starts[i], end});
    }
    return result;
}

int64_t clampTo(int64_t v, const Run& r) { return std::clamp(v, r.first, r.last); }

int64_t squared(int64_t d) { return d * d; }

// A point of the area as the mouse would report it.
struct Candidate {
    Point at;
    std::optional<int32_t> click;
    std::optional<int32_t> hover;
};

// One point per run pair, the nearest to `want` in it, with the zones it hits.
std::vector<Candidate> candidates(const ZoneTable& zones, const KeyZones::Area& area, Point want) {
    std::vector<int64_t> xCuts;
    std::vector<int64_t> yCuts;
    for (int32_t i = 0; i < zone::count; ++i) {
        const Zone& z = zones[i];
        // Click bands are closed, hover bands open: each starts or ends at one of these.
        xCuts.insert(xCuts.end(),
                     {int64_t{z.x1}, int64_t{z.x1} + 1, int64_t{z.x2}, int64_t{z.x2} + 1});
        yCuts.insert(yCuts.end(), {int64_t{z.y} - ZoneTable::dropBandHeight,
                                   int64_t{z.y} - ZoneTable::hoverBandHeight + 1, int64_t{z.y},
                                   int64_t{z.y} + 1});
    }
    const auto xs = runs(0, int64_t{area.width} - 1, std::move(xCuts));
    const auto ys = runs(area.top, int64_t{area.bottom} - 1, std::move(yCuts));
    std::vector<Candidate> result;
    result.reserve(xs.size() * ys.size());
    for (const Run& xr : xs) {
        for (const Run& yr : ys) {
            const Point p{static_cast<int32_t>(clampTo(want.x, xr)),
                          static_cast<int32_t>(clampTo(want.y, yr))};
            result.push_back({p, zones.zoneAtClick(p.x, p.y), zones.zoneAtHover(p.x, p.y)});
        }
    }
    return result;
}

int64_t distance(Point a, Point b) {
    return squared(int64_t{a.x} - b.x) + squared(int64_t{a.y} - b.y);
}

// The best of the candidates `fits` takes, by `rank` (lower first), then nearest to `want`,
// then highest and leftmost.
template <typename Fits, typename Rank>
std::optional<Point> best(const std::vector<Candidate>& all, Point want, Fits fits, Rank rank) {
    std::optional<Point> found;
    std::tuple<int, int64_t, int32_t, int32_t> bestKey{};
    for (const Candidate& c : all) {
        if (!fits(c)) continue;
        const std::tuple<int, int64_t, int32_t, int32_t> key{rank(c), distance(c.at, want), c.at.y,
                                                             c.at.x};
        if (!found || key < bestKey) {
            found = c.at;
            bestKey = key;
        }
    }
    return found;
}

// The middle of a zone's floor, where a pet walking there stands.
Point middleOf(const Zone& z) { return {static_cast<int32_t>((int64_t{z.x1} + z.x2) / 2), z.y}; }

}  // namespace

std::optional<Point> KeyZones::dropPoint(int32_t zone) const {
    if (!zone::isZone(zone)) return std::nullopt;
    const Zone& z = zones_[zone];
    // Just above the floor line the bubble shows too.
    Point want = middleOf(z);
    if (zone != zone::stairs)
        want.y = static_cast<int32_t>(
            std::max<int64_t>(int64_t{z.y} - 1, std::numeric_limits<int32_t>::min()));
    const auto all = candidates(zones_, area_, want);
    if (zone == zone::stairs)
        return best(
            all, want, [](const Candidate&) { return true; }, [](const Candidate&) { return 0; });
    return best(
        all, want, [zone](const Candidate& c) { return c.click == zone; },
        [zone](const Candidate& c) { return c.hover == zone ? 0 : 1; });
}

std::optional<Point> KeyZones::outside(Point from) const {
    return best(
        candidates(zones_, area_, from), from, [](const Candidate& c) { return !c.click; },
        [](const Candidate& c) { return c.hover ? 1 : 0; });
}

std::optional<Point> KeyZones::onPet(Point pet) const {
    constexpr int32_t size = PlayerInput::petHitSize;
    const int64_t left = std::max<int64_t>(pet.x, 0);
    const int64_t right = std::min<int64_t>(int64_t{pet.x} + size, int64_t{area_.width} - 1);
    const int64_t top = std::max<int64_t>(pet.y, area_.top);
    const int64_t bottom = std::min<int64_t>(int64_t{pet.y} + size, int64_t{area_.bottom} - 1);
    if (left > right || top > bottom) return std::nullopt;
    return Point{static_cast<int32_t>(std::clamp(int64_t{pet.x} + size / 2, left, right)),
                 static_cast<int32_t>(std::clamp(int64_t{pet.y} + size / 2, top, bottom))};
}

std::optional<int32_t> KeyZones::step(Point from, Direction direction) const {
    struct Target {
        int32_t zone;
        Point at;
        int32_t floor;
    };
    std::vector<Target> targets;
    for (int32_t i = 0; i < zone::count; ++i) {
        if (i == zone::stairs) continue;
        if (const auto p = dropPoint(i)) targets.push_back({i, *p, zones_[i].y});
    }
    if (targets.empty()) return std::nullopt;

    // The floor the pet is on: the one of the zone whose point it stands at, else the nearest.
    std::optional<int32_t> here;
    std::optional<int32_t> floor;
    for (const Target& t : targets) {
        if (t.at == from) {
            here = t.zone;
            floor = t.floor;
            break;
        }
    }
    if (!floor) {
        for (const Target& t : targets) {
            const int64_t d = std::abs(int64_t{t.floor} - from.y);
            if (!floor || d < std::abs(int64_t{*floor} - from.y) ||
                (d == std::abs(int64_t{*floor} - from.y) && t.floor < *floor))
                floor = t.floor;
        }
    }

    if (direction == Direction::left || direction == Direction::right) {
        // Along the floor, left to right, as the zones' points stand.
        std::vector<Target> row;
        for (const Target& t : targets) {
            if (t.floor == *floor) row.push_back(t);
        }
        std::sort(row.begin(), row.end(), [](const Target& a, const Target& b) {
            return std::tie(a.at.x, a.zone) < std::tie(b.at.x, b.zone);
        });
        if (here) {
            const auto at = std::find_if(row.begin(), row.end(),
                                         [&](const Target& t) { return t.zone == *here; });
            const auto index = at - row.begin();
            if (direction == Direction::left)
                return index > 0 ? std::optional(row[index - 1].zone) : std::nullopt;
            return index + 1 < static_cast<ptrdiff_t>(row.size())
                       ? std::optional(row[index + 1].zone)
                       : std::nullopt;
        }
        if (direction == Direction::left) {
            for (auto it = row.rbegin(); it != row.rend(); ++it) {
                if (it->at.x < from.x) return it->zone;
            }
            return std::nullopt;
        }
        for (const Target& t : row) {
            if (t.at.x >= from.x) return t.zone;
        }
        return std::nullopt;
    }

    // To the next floor up or down, the zone there nearest along the floor.
    std::optional<int32_t> next;
    for (const Target& t : targets) {
        const bool ahead = direction == Direction::up ? t.floor < *floor : t.floor > *floor;
        if (!ahead) continue;
        if (!next || (direction == Direction::up ? t.floor > *next : t.floor < *next))
            next = t.floor;
    }
    if (!next) return std::nullopt;
    std::optional<Target> nearest;
    for (const Target& t : targets) {
        if (t.floor != *next) continue;
        const int64_t d = std::abs(int64_t{t.at.x} - from.x);
        if (!nearest || d < std::abs(int64_t{nearest->at.x} - from.x)) nearest = t;
    }
    return nearest->zone;
}

}  // namespace zibbo
