/*
 * Puts the state of the game into Russian words for a screen reader. Control runs one way:
 * sceneMoment reads the simulation into a plain SceneMoment, sceneName and sceneDescription turn
 * that into text without looking at the game again, and tellScene writes the texts to the widget
 * where they differ. The word tables are indexed by zone or need number, so their entries must
 * stay in the order of those numbers.
 */
#include "ui/SceneAccessibility.h"

#include <QStringList>
#include <QWidget>
#include <array>

#include "core/HouseClock.h"
#include "core/Simulation.h"

namespace zibbo {

namespace {

// Where the pet is, by zone.
constexpr std::array<const char*, zone::count> places{"у компьютера",    "в спортивном уголке",
                                                      "у книжной полки", "на лестнице",
                                                      "в спальне",       "у телевизора",
                                                      "на кухне",        "в ванной",
                                                      "в туалете",       "в саду"};
// Which zone the carried pet is over.
constexpr std::array<const char*, zone::count> overPlaces{
    "над компьютером",    "над спортивным уголком",
    "над книжной полкой", "над лестницей",
    "над спальней",       "над телевизором",
    "над кухней",         "над ванной",
    "над туалетом",       "над садом"};
// What it does there.
constexpr std::array<const char*, zone::count> doings{"играет на компьютере",
                                                      "тренируется",
                                                      "читает",
                                                      "",
                                                      "спит",
                                                      "смотрит телевизор",
                                                      "ест",
                                                      "купается",
                                                      "сидит на горшке",
                                                      "гуляет"};
// The needs, by GameState::needFields, as the statistics window's tabs call them.
constexpr std::array<const char*, GameState::needCount> needs{
    "сон",  "тв",    "комп",       "голод",       "чистота",
    "сила", "нужда", "настроение", "обученность", "усталость"};

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

// Without an activity, a pose that is not one of these four is told as standing.
bool isWalk(Pose pose) {
    return pose == Pose::walkRight || pose == Pose::walkLeft || pose == Pose::walkUp ||
           pose == Pose::walkDown;
}

}  // namespace

// An index outside the table throws std::out_of_range; a negative one does too, as the cast makes
// it a huge number.
QString needName(int need) { return text(needs.at(static_cast<size_t>(need))); }

SceneMoment sceneMoment(const Simulation& sim, bool alarmShown) {
    const GameState& s = sim.state;
    SceneMoment m;
    m.gameOver = s.isGameOver();
    m.house = s.mapIndex;
    m.alarm = alarmShown;
    // Needs are looked at only while the alarm shows, and one exactly at the critical value counts
    // as low.
    if (alarmShown) {
        for (int i = 0; i < GameState::needCount; ++i) {
            if (s.need(i) <= HouseClock::criticalNeed) m.needsInAlarm.push_back(i);
        }
    }
    m.carried = s.carried == 1;
    if (m.carried) {
        // A carried pet is told only by the zone beneath it: the early return leaves place,
        // activity and walking at their defaults.
        m.over = sim.zones.zoneAtHover(s.petX, s.petY);
        return m;
    }
    // An activity is recognised by its enabled timer. The stairs are left out and have an empty
    // entry in doings. The loop has no break, so with several timers enabled the highest zone
    // number wins.
    for (int32_t z = 0; z < zone::count; ++z) {
        if (z != zone::stairs && sim.schedule.isEnabled(activityTimer(z))) m.activity = z;
    }
    // A running activity decides the place by itself; the pet's coordinates count only without
    // one.
    m.place = m.activity ? m.activity : sim.zones.zoneAtClick(s.petX, s.petY);
    m.walking = !m.activity && isWalk(s.pose);
    return m;
}

QString sceneName(const SceneMoment& m) {
    QString name;
    if (m.gameOver) {
        name = QStringLiteral("Зиббо: игра окончена");
    } else if (m.carried) {
        name = QStringLiteral("Зиббо на руках");
        // Index 9, for example, gives "Зиббо на руках над садом"; over no zone the name ends after
        // "на руках".
        if (m.over) name += ' ' + text(overPlaces.at(static_cast<size_t>(*m.over)));
    } else {
        const QString where =
            m.place ? text(places.at(static_cast<size_t>(*m.place))) : QStringLiteral("в доме");
        QString doing = m.walking ? QStringLiteral("идёт") : QStringLiteral("стоит");
        if (m.activity) doing = text(doings.at(static_cast<size_t>(*m.activity)));
        name = QStringLiteral("Зиббо ") + where + QStringLiteral(": ") + doing;
    }
    if (m.alarm && !m.gameOver) name += QStringLiteral(". Тревога!");
    return name;
}

QString sceneDescription(const SceneMoment& m) {
    QStringList parts;
    if (m.alarm) {
        QStringList low;
        for (int need : m.needsInAlarm) low << needName(need);
        // Needs 0 and 3 give "Тревога: сон, голод."; with no need in the list the word stands
        // alone.
        parts << (low.isEmpty()
                      ? QStringLiteral("Тревога.")
                      : QStringLiteral("Тревога: ") + low.join(QStringLiteral(", ")) + '.');
    }
    parts << QStringLiteral("Дом %1.").arg(m.house);
    parts << QStringLiteral(
        "Пробел: взять или опустить. Цифры и стрелки: нести. Escape: опустить у сада. "
        "Плюс: похвалить. Минус: отругать.");
    return parts.join(' ');
}

void tellScene(QWidget& scene, const SceneMoment& moment,
               const std::function<void(QAccessible::Event)>& told) {
    const QString name = sceneName(moment);
    const QString description = sceneDescription(moment);
    // Qt sends the change events itself, while assistive technology listens.
    if (scene.accessibleName() != name) {
        // The comparison keeps repeated calls with an unchanged moment silent. The text is set
        // before told runs, so the callback finds the new one on the widget; an empty told is
        // skipped, since calling it would throw.
        scene.setAccessibleName(name);
        if (told) told(QAccessible::NameChanged);
    }
    if (scene.accessibleDescription() != description) {
        scene.setAccessibleDescription(description);
        if (told) told(QAccessible::DescriptionChanged);
    }
}

}  // namespace zibbo
