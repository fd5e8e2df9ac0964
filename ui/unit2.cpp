/*
 * Shows the simulation's needs and habits on pairs of bars and turns strong habits into remarks. A
 * table with one row per need drives page building, refreshing and change detection. Timer1Timer
 * copies the state to the bars and keeps the raw values in shown_, which repeatsBeforeMs later
 * compares with the state. tabClick works from the bars rather than the state, so its remarks
 * follow the last refresh. The constructor registers the window with the simulation and the
 * destructor unregisters it, so the simulation must outlive the window.
 */
#include "ui/unit2.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <algorithm>

#include "core/Simulation.h"
#include "ui/TabRows.h"
#include "ui/TabbedNotebook.h"
#include "ui/WindowFont.h"

namespace zibbo {

namespace {

constexpr QPoint windowPlace{214, 213};
constexpr QSize clientSize{595, 200};
constexpr QRect notebookPlace{0, 0, 593, 201};
constexpr QPoint titlePlace{8, 16};
constexpr QRect needBarPlace{8, 32, 489, 25};
constexpr QPoint desirePlace{8, 88};
constexpr QRect habitBarPlace{8, 104, 577, 25};

// The tab shows caption, and the label above the need bar shows title. The two fields are pointers
// to members, so one loop can read any pair from a GameState, and the two names become the bars'
// object names. A row's position is its page number, which slipPage, refreshOrder and remarks also
// use.
struct NeedPage {
    const char* caption;
    const char* title;
    GameState::Field need;
    GameState::Field habit;
    const char* needName;
    const char* habitName;
};

// Pages 0..9, one per need.
constexpr std::array<NeedPage, GameState::needCount> needPages{{
    {"голод", "голод", &GameState::hongri, &GameState::hongrul, "hongri", "hongrul"},
    {"усталость", "усталость", &GameState::tier, &GameState::tierl, "tier", "tierl"},
    {"настроение", "настроение", &GameState::fun, &GameState::funl, "fun", "funl"},
    {"нужда", "естественная нужда", &GameState::pis, &GameState::pisl, "pis", "pisl"},
    {"чистота", "чистота", &GameState::cleen, &GameState::cleenl, "cleen", "cleenl"},
    {"тв", "потребность в телевизоре", &GameState::tv, &GameState::tvl, "tv", "tvl"},
    {"комп", "потребность в компьютере", &GameState::komp, &GameState::kompl, "komp", "kompl"},
    {"обученность", "начитанность", &GameState::know, &GameState::knowl, "know", "knowl"},
    {"сила", "натренированность", &GameState::power, &GameState::powerl, "power", "powerl"},
    {"сон", "нужда в сне", &GameState::slip, &GameState::slipl, "slip", "slipl"},
}};
constexpr int slipPage = 9;
constexpr const char* slipHint = "нужда в сне";
constexpr const char* remarksCaption = "привычки";
constexpr const char* desireText = "желание";

// The refresh goes bar pair by bar pair in this order of pages.
constexpr std::array<int, GameState::needCount> refreshOrder{3, 0, 7, 8, 6, 5, 1, 2, 4, 9};

// The page picks the habit bar to test, so the remarks can be listed in another order than the
// pages.
struct Remark {
    int page;
    const char* text;
};
// In the order they are listed; each but the last ends with a blank.
constexpr std::array<Remark, GameState::needCount> remarks{{
    {0, "очень любит есть "},
    {4, "ну очень любит мыться "},
    {8, "слишком много качается "},
    {5, "очень любит смотреть телевизор "},
    {1, "да он у вас лентяй "},
    {2, "любит повеселится "},
    {3, "слишком много засиживается в туалете "},
    {6, "да он у вас геймер "},
    {7, "он у вас заучка "},
    {9, "он очень любит поспать"},
}};

// The values the bars show, in one order.
std::array<int32_t, 2 * GameState::needCount> barValues(const GameState& s) {
    std::array<int32_t, 2 * GameState::needCount> values{};
    for (size_t page = 0; page < needPages.size(); ++page) {
        // Each page takes two neighbouring slots: page 3 puts pis in slot 6 and pisl in slot 7.
        values[2 * page] = s.*needPages[page].need;
        values[2 * page + 1] = s.*needPages[page].habit;
    }
    return values;
}

// QProgressBar resets itself on a value outside its range; the bar shows it at the nearest end.
void showOnBar(QProgressBar& bar, int32_t value) {
    // A habit of 130 on the 0 to 121 bar shows as 121, and a negative one as 0.
    bar.setValue(std::clamp<int32_t>(value, bar.minimum(), bar.maximum()));
}

QProgressBar* makeBar(QWidget* page, const QRect& place, int maximum, const char* name) {
    auto* bar = new QProgressBar(page);
    bar->setObjectName(QString::fromUtf8(name));
    bar->setGeometry(place);
    bar->setRange(0, maximum);
    bar->setValue(0);
    bar->setFormat(QStringLiteral("%v"));
    bar->setAlignment(Qt::AlignCenter);
    return bar;
}

QLabel* makeLabel(QWidget* page, const QPoint& place, const char* text) {
    auto* label = new QLabel(QString::fromUtf8(text), page);
    label->move(place);
    label->adjustSize();
    return label;
}

}  // namespace

Tstatistic::Tstatistic(Simulation& sim, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      sim_(sim),
      tab_(new TabbedNotebook(tabsPerRow, this)),
      privichki_(new QPlainTextEdit(QStringLiteral("privichki"))) {
    setObjectName(QStringLiteral("statistic"));
    setWindowTitle(QStringLiteral("statistic"));
    setAccessibleName(QString::fromUtf8("статистика"));
    setFont(WindowFont::ofPixels());
    move(windowPlace);
    setFixedSize(clientSize);

    tab_->setObjectName(QStringLiteral("tab"));
    tab_->setGeometry(notebookPlace);
    for (int page = 0; page < GameState::needCount; ++page) {
        tab_->addPage(QString::fromUtf8(needPages[static_cast<size_t>(page)].caption),
                      makeNeedPage(page));
    }
    privichki_->setObjectName(QStringLiteral("privichki"));
    privichki_->setAccessibleName(QString::fromUtf8(remarksCaption));
    connect(privichki_, &QPlainTextEdit::textChanged, this, &Tstatistic::privichkiChange);
    tab_->addPage(QString::fromUtf8(remarksCaption), privichki_);
    // Selected before clicked is connected, so this first choice can't reach tabClick.
    tab_->setCurrentIndex(startPage);
    connect(tab_, &TabbedNotebook::clicked, this, &Tstatistic::tabClick);

    // Registered last because Timer1Timer dereferences every bar, so all need pages must exist by
    // now.
    sim_.setStatistics(this);
}

// Runs before the base class deletes the child bars, so the simulation lets go of the view while
// they still exist.
Tstatistic::~Tstatistic() { sim_.setStatistics(nullptr); }

// Besides building the page, fills its entry in bars_, which Timer1Timer and tabClick rely on. The
// returned widget has no parent yet; the constructor hands it to addPage.
QWidget* Tstatistic::makeNeedPage(int page) {
    const NeedPage& info = needPages[static_cast<size_t>(page)];
    auto* holder = new QWidget;
    makeLabel(holder, titlePlace, info.title);
    Bars& bars = bars_[static_cast<size_t>(page)];
    bars.need = makeBar(holder, needBarPlace, needBarMax, info.needName);
    makeLabel(holder, desirePlace, desireText);
    bars.habit = makeBar(holder, habitBarPlace, habitBarMax, info.habitName);
    if (page == slipPage) bars.need->setToolTip(QString::fromUtf8(slipHint));
    // A screen reader names each bar after the label above it.
    bars.need->setAccessibleName(QString::fromUtf8(info.title));
    bars.habit->setAccessibleName(QString::fromUtf8(info.title) + QStringLiteral(": ") +
                                  QString::fromUtf8(desireText));
    return holder;
}

void Tstatistic::Timer1Timer() {
    for (int page : refreshOrder) {
        const NeedPage& info = needPages[static_cast<size_t>(page)];
        const Bars& bars = bars_[static_cast<size_t>(page)];
        showOnBar(*bars.need, sim_.state.*info.need);
        showOnBar(*bars.habit, sim_.state.*info.habit);
    }
    // Stored unclamped, so a need going from 100 to 105 counts as a change though its bar stays at
    // 100.
    shown_ = barValues(sim_.state);
}

int64_t Tstatistic::afterRealTick(int64_t, int64_t) { return never; }

std::optional<int64_t> Tstatistic::repeatsBeforeMs(int64_t) const {
    // While the state equals shown_, another refresh would put the same values on the bars, so the
    // answer sets no time limit. One differing value is enough to return nullopt.
    if (barValues(sim_.state) != shown_) return std::nullopt;
    return never;
}

void Tstatistic::tabClick() {
    privichki_->clear();
    for (const Remark& remark : remarks) {
        // The test is strict: a bar at 100 adds nothing, one at 101 adds its remark. Clearing the
        // text first keeps repeated clicks from piling up remarks.
        if (bars_[static_cast<size_t>(remark.page)].habit->value() > remarkAbove) {
            privichki_->appendPlainText(QString::fromUtf8(remark.text));
        }
    }
}

}  // namespace zibbo
