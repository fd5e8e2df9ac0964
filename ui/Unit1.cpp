#include "ui/Unit1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QWindow>
#include <algorithm>
#include <memory>
#include <utility>

#include "core/GameTitle.h"
#include "core/HouseClock.h"
#include "core/MainWindowLayout.h"
#include "core/Simulation.h"
#include "core/Wrapping.h"
#include "files/GameFiles.h"
#include "ui/ClientArea.h"
#include "ui/FileStopMessage.h"
#include "ui/KeyboardPlay.h"
#include "ui/SceneAccessibility.h"
#include "ui/ScheduleWaker.h"
#include "ui/WindowFont.h"

namespace zibbo {

namespace {

using Layout = MainWindowLayout;
constexpr int fontPixels = 11;
constexpr int alarmFontPixels = 19;

QImage builtIn(const char* resource) {
    QImage image(QString::fromLatin1(resource));
    return image;
}

// The countdown stands at a fixed place after its caption. Our fonts run wider than the classic
// one, so the caption is narrowed until it ends before the countdown begins.
void fitBefore(QLabel* label, int right) {
    constexpr int gap = 3;
    constexpr int narrowest = 70;  // per cent of the normal width
    QFont font = label->font();
    for (int stretch = 100;
         label->sizeHint().width() > right - gap - label->x() && stretch > narrowest;) {
        stretch -= 5;
        font.setStretch(stretch);
        label->setFont(font);
    }
    label->adjustSize();
}

QLabel* makeLabel(QWidget* parent, const QString& text, Layout::Place place) {
    auto* label = new QLabel(text, parent);
    label->move(place.left, place.top);
    // Moves and clicks over a label are the label's, not the house's.
    label->setAttribute(Qt::WA_NoMousePropagation);
    return label;
}

// The part of a bitmap of the given size that a picture drawn there covers. The sum of a place
// and a size may pass the 32-bit range, so a picture far beyond an edge covers nothing.
QRect inBitmap(QSize bitmap, int32_t left, int32_t top, QSize size) {
    const int64_t l = std::max<int64_t>(left, 0);
    const int64_t t = std::max<int64_t>(top, 0);
    const int64_t r = std::min<int64_t>(int64_t{left} + size.width(), bitmap.width());
    const int64_t b = std::min<int64_t>(int64_t{top} + size.height(), bitmap.height());
    if (l >= r || t >= b) return {};
    return {static_cast<int>(l), static_cast<int>(t), static_cast<int>(r - l),
            static_cast<int>(b - t)};
}

QPushButton* makeButton(QWidget* parent, const QString& text, Layout::Place place) {
    auto* button = new QPushButton(text, parent);
    button->setGeometry(place.left, place.top, Layout::button.width, Layout::button.height);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAttribute(Qt::WA_NoMousePropagation);
    button->hide();
    return button;
}

}  // namespace

Tgamepole::Tgamepole(const GameFolder& folder, MediaPlayer& sound, MediaPlayer& music,
                     QWidget* parent)
    : QMainWindow(parent),
      folder_(folder),
      sound_(sound),
      music_(music),
      client_(new ClientArea(*this, this)),
      good_(makeButton(client_, QStringLiteral("похвалить"), Layout::good)),
      bad_(makeButton(client_, QStringLiteral("отругать"), Layout::bad)),
      label1_(
          makeLabel(client_, QStringLiteral("осталось до нового дома"), Layout::countdownCaption)),
      times_(makeLabel(client_, QStringLiteral("0"), Layout::times)),
      alarm_(makeLabel(client_, QString::fromUtf8(HouseClock::alarmCaption), Layout::alarm)),
      goodControl_(*good_),
      badControl_(*bad_),
      alarmControl_(*alarm_),
      house_(folder, QtPictureHolder::Kind::opaque, Layout::house.left, Layout::house.top),
      pet_(folder, QtPictureHolder::Kind::seeThrough, Layout::pet.left, Layout::pet.top,
           builtIn(":/builtin/zibbo.bmp")),
      bubble_(folder, QtPictureHolder::Kind::seeThrough, Layout::bubble.left, Layout::bubble.top,
              builtIn(":/builtin/mind.bmp")) {
    setWindowTitle(QString::fromUtf8(gameTitle));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFont(WindowFont::ofPixels(fontPixels));
    setCentralWidget(client_);

    QPalette alarmColours = alarm_->palette();
    alarmColours.setColor(QPalette::Window, Qt::red);
    alarmColours.setColor(QPalette::WindowText, Qt::white);
    alarm_->setPalette(alarmColours);
    alarm_->setAutoFillBackground(true);
    alarm_->setFont(WindowFont::ofPixels(alarmFontPixels));
    alarm_->hide();

    connect(good_, &QPushButton::clicked, this, [this] { handle([this] { sim_->goodClick(); }); });
    connect(bad_, &QPushButton::clicked, this, [this] { handle([this] { sim_->badClick(); }); });

    buildMenu();
    move(Layout::window.left, Layout::window.top);
    client_->setFixedSize(Layout::client.width, Layout::client.height);
    // The keys play over the house whenever the window has the focus.
    client_->setFocusPolicy(Qt::StrongFocus);
    client_->setFocus();

    // What a screen reader says of the window's parts.
    setAccessibleName(QStringLiteral("Зиббо Нуффи"));
    menuBar()->setAccessibleName(QStringLiteral("меню игры"));
    good_->setAccessibleName(QStringLiteral("похвалить"));
    good_->setAccessibleDescription(QStringLiteral("клавиша плюс"));
    bad_->setAccessibleName(QStringLiteral("отругать"));
    bad_->setAccessibleDescription(QStringLiteral("клавиша минус"));
    label1_->setAccessibleName(label1_->text());
    alarm_->setAccessibleName(QStringLiteral("тревога"));
    client_->setAccessibleName(QStringLiteral("Зиббо"));
}

Tgamepole::~Tgamepole() = default;

void Tgamepole::attach(Simulation& sim, GameFiles& files, ScheduleWaker& waker) {
    sim_ = &sim;
    files_ = &files;
    waker_ = &waker;
    fitToText();
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &Tgamepole::followActivation,
            Qt::UniqueConnection);
}

// The first text measured starts the font system, which takes a good part of the start-up.
// The game's timers start when the window has been made, so this is left until the game is
// attached: the font system then loads while the first animation tick is awaited.
void Tgamepole::fitToText() {
    for (QLabel* label : {label1_, times_, alarm_}) label->adjustSize();
    fitBefore(label1_, times_->x());
    setWidth(client_->width());
}

void Tgamepole::buildMenu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    auto action = [this](QMenu* menu, const char* name, const QString& caption, auto handler) {
        QAction* item = menu->addAction(caption);
        item->setObjectName(QString::fromLatin1(name));
        connect(item, &QAction::triggered, this, handler);
    };

    QMenu* files = bar->addMenu(QStringLiteral("files"));
    files->menuAction()->setObjectName(QStringLiteral("files1"));
    action(files, "newgame1", QStringLiteral("new game"),
           [this] { handle([this] { sim_->newgame1Click(); }); });
    action(files, "save1", QStringLiteral("save"),
           [this] { handle([this] { sim_->save1Click(); }); });
    action(files, "load1", QStringLiteral("load"),
           [this] { handle([this] { sim_->load1Click(); }); });

    QMenu* help = bar->addMenu(QStringLiteral("help"));
    help->menuAction()->setObjectName(QStringLiteral("help1"));
    action(help, "about1", QStringLiteral("about"), [this] { showWindow(windows_.about); });
    action(help, "help2", QStringLiteral("help"), [this] { showWindow(windows_.help); });

    QAction* statistics = bar->addAction(QStringLiteral("статистика"));
    statistics->setObjectName(QStringLiteral("N1"));
    connect(statistics, &QAction::triggered, this, [this] { showWindow(windows_.statistic); });
    QAction* maps = bar->addAction(QStringLiteral("меню"));
    maps->setObjectName(QStringLiteral("N2"));
    connect(maps, &QAction::triggered, this, [this] { showWindow(windows_.menu); });

    // F10 opens the first menu; the arrows then walk the bar and Escape leaves it.
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(f10, &QShortcut::activated, this,
            [bar] { bar->setActiveAction(bar->actions().first()); });
}

void Tgamepole::setSecondaryWindows(const SecondaryWindows& windows) {
    windows_ = windows;
    for (QWidget* window :
         {windows.statistic, windows.menu, windows.gameover, windows.about, windows.help}) {
        if (!window) continue;
        auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
        connect(escape, &QShortcut::activated, window, &QWidget::close);
    }
}

void Tgamepole::FormCreate() {
    offscreen_ = QImage();
    drawn_.reset();
    handle([this] { sim_->FormCreate(); });
}

void Tgamepole::handle(const std::function<void()>& handler) {
    if (!sim_ || closing_) return;
    sim_->schedule.runGuarded(handler);
    if (waker_) waker_->rearm();
    tellAssistiveTechnology();
}

void Tgamepole::tellAssistiveTechnology() {
    if (!sim_) return;
    tellScene(*client_, sceneMoment(*sim_, !alarm_->isHidden()),
              [this](QAccessible::Event change) { emit sceneTold(change); });
}

// A window the menu asks for comes to the front with the focus, wherever it was: hidden,
// minimised, or covered by the main window the player clicked last.
void Tgamepole::showWindow(QWidget* window) {
    if (!window) return;
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

void Tgamepole::setTimesText(const std::string& text) {
    times_->setText(QString::fromStdString(text));
    times_->adjustSize();
    times_->setAccessibleName(QStringLiteral("до нового дома %1 мин.").arg(times_->text()));
    tellAssistiveTechnology();
    emit timesTextChanged();
}

QString Tgamepole::countdownCaption() const { return label1_->text(); }

void Tgamepole::bringToFront() {
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void Tgamepole::setCaption(const std::string& caption) {
    setWindowTitle(QString::fromStdString(caption));
}

void Tgamepole::setWidth(int32_t width) {
    const int clamped = std::max(1, width);
    client_->setFixedSize(clamped, Layout::client.height);
    setFixedSize(clamped, Layout::client.height + menuBar()->sizeHint().height());
}

// Shown by the game, not asked for: it does not take the focus from what the player is doing.
void Tgamepole::showGameOver() {
    if (windows_.gameover) windows_.gameover->show();
    tellAssistiveTechnology();
}

void Tgamepole::setPointerHidden(bool hidden) {
    if (hidden) {
        client_->setCursor(Qt::BlankCursor);
    } else {
        client_->unsetCursor();
    }
}

void Tgamepole::drawScene(int32_t petX, int32_t petY) {
    tellAssistiveTechnology();
    const QImage& house = house_.image();
    if (house.isNull()) {
        drawn_.reset();
        offscreen_ = QImage();
        client_->showScene(offscreen_);
        return;
    }
    // Client coordinates to the bitmap's, whose first row is the scene's top.
    const int32_t petTop = wrappingAdd(petY, -Layout::sceneTop);
    const QImage& petImage = pet_.image();
    const QImage& bubbleImage = bubble_.image();
    const DrawnPicture pet{petImage.cacheKey(), petX, petTop, petImage.size()};
    const DrawnPicture bubble{bubbleImage.cacheKey(), wrappingAdd(petX, Layout::bubbleRight),
                              wrappingAdd(petTop, -Layout::bubbleRise), bubbleImage.size()};

    // Over the same house picture only the pixels under a picture that moved or changed, where
    // it was and where it is, can differ from the last drawing; the rest of the bitmap stands.
    const bool sameHouse = drawn_ && house_.isBitmap() && drawn_->houseKey == house.cacheKey() &&
                           offscreen_.size() == house.size();
    QRect changed;
    if (sameHouse) {
        for (const auto& [before, now] :
             {std::pair(drawn_->pet, pet), std::pair(drawn_->bubble, bubble)}) {
            if (before == now) continue;
            changed |= inBitmap(offscreen_.size(), before.left, before.top, before.size);
            changed |= inBitmap(offscreen_.size(), now.left, now.top, now.size);
        }
    } else {
        if (offscreen_.size() != house.size())
            offscreen_ = QImage(house.size(), QImage::Format_RGB32);
        changed = offscreen_.rect();
    }
    if (house_.isBitmap()) {
        drawn_ = DrawnScene{house.cacheKey(), pet, bubble};
    } else {
        drawn_.reset();  // the window's colour is no picture to compare
    }
    if (changed.isEmpty()) return;

    // The house under the whole changed area first, then the pet and the bubble over it as the
    // whole scene would have them: each pixel comes out as a drawing of the whole bitmap makes it.
    QPainter painter(&offscreen_);
    if (changed != offscreen_.rect()) painter.setClipRect(changed);
    if (house_.isBitmap()) {
        painter.drawImage(changed.topLeft(), house, changed);
    } else {
        painter.fillRect(changed, palette().window());
    }
    painter.drawImage(pet.left, pet.top, petImage);
    painter.drawImage(bubble.left, bubble.top, bubbleImage);
    painter.end();
    client_->showScene(offscreen_, changed);
}

void Tgamepole::clientMouseMove(int x, int y) {
    handle([this, x, y] { sim_->FormMouseMove(x, y); });
}

void Tgamepole::clientClick() {
    handle([this] { sim_->FormClick(); });
}

bool Tgamepole::clientKey(const QKeyEvent& event) {
    // An item of the menu bar is lit (the arrows left a menu for "статистика" or "меню"): the
    // keys walk the bar and choose from it, as they would in a menu, and play nothing.
    if (QMenuBar* bar = menuBar(); bar->activeAction()) {
        const std::unique_ptr<QKeyEvent> forBar(event.clone());
        QCoreApplication::sendEvent(bar, forBar.get());
        return true;
    }
    const PlayKey key = playKey(event);
    if (key.kind == PlayKey::Kind::none || !sim_ || closing_) return false;
    const GameState& s = sim_->state;
    const KeyZones zones(sim_->zones, {client_->width(), Layout::sceneTop, client_->height()});
    const bool carried = s.carried == 1;
    const auto moveTo = [this](Point p) { clientMouseMove(p.x, p.y); };
    switch (key.kind) {
        case PlayKey::Kind::pickUpOrDrop:
            if (!carried) {
                // The pointer goes onto the pet, wherever it is, and clicks.
                const auto onPet = zones.onPet({s.petX, s.petY});
                if (!onPet) return true;
                moveTo(*onPet);
            }
            clientClick();
            return true;
        case PlayKey::Kind::zone:
            if (!carried) return true;
            if (const auto at = zones.dropPoint(key.zone)) moveTo(*at);
            return true;
        case PlayKey::Kind::step:
            if (!carried) return true;
            if (const auto next = zones.step({s.petX, s.petY}, key.direction))
                moveTo(*zones.dropPoint(*next));
            return true;
        case PlayKey::Kind::dropOutside:
            if (!carried) return false;
            if (const auto at = zones.outside({s.petX, s.petY})) {
                moveTo(*at);
                clientClick();
            }
            return true;
        case PlayKey::Kind::praise:
            if (!good_->isHidden()) good_->click();
            return true;
        case PlayKey::Kind::scold:
            if (!bad_->isHidden()) bad_->click();
            return true;
        case PlayKey::Kind::none:
            break;
    }
    return false;
}

void Tgamepole::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange) followActivation();
}

// The pet calls the player only while none of the game's windows is the one in use: the
// statistics or the map window in use is the game in use.
void Tgamepole::followActivation() {
    if (sim_) sim_->calls.setWindowActive(isActiveWindow() || QApplication::activeWindow());
}

void Tgamepole::endSession() {
    sessionEnding_ = true;
    close();
}

void Tgamepole::closeEvent(QCloseEvent* event) {
    if (!closing_) {
        // The player closing the game while its save cannot be written chooses: keep playing,
        // or lose what was not saved. A file that closed the game, or the session ending,
        // leaves no one to ask.
        if (!sessionEnding_ && files_ && !files_->fileStop() && !files_->trySave() &&
            !FileStopMessage::askCloseWithoutSaving(*files_, this)) {
            event->ignore();
            return;
        }
        closing_ = true;
        if (waker_) waker_->stop();
        if (sim_) sim_->schedule.halt();
        if (sim_ && files_) sim_->schedule.runGuarded([this] { files_->FormClose(); });
        // A file that closed the game is named to the player before the window goes.
        if (files_) FileStopMessage::tell(*files_, this);
        emit closed();
    }
    event->accept();
}

}  // namespace zibbo
