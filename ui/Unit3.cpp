#include "ui/Unit3.h"

#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <QShowEvent>
#include <QSignalBlocker>

#include "core/Simulation.h"
#include "files/GameFiles.h"
#include "ui/WindowFont.h"

namespace zibbo {

namespace {

constexpr QPoint windowPlace{360, 124};
// The window measures 132 x 141 with its border; these leave room for a tool window's frame.
constexpr QSize clientSize{124, 114};
constexpr int currentFontPixels = 19;
constexpr QPoint currentPlace{16, 16};
constexpr QPoint label1Place{16, 43};
constexpr QRect scrolPlace{0, 64, 121, 17};
constexpr QPoint label2Place{16, 88};
constexpr int firstHouse = 1;
// A click in the trough moves one house, as an arrow does; it also keeps the thumb small.
constexpr int housesPerPageStep = 1;

QLabel* makeLabel(QWidget* parent, const QPoint& place, const QString& text, const char* name) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromUtf8(name));
    label->move(place);
    label->adjustSize();
    return label;
}

}  // namespace

Tmenu::Tmenu(Simulation& sim, GameFiles& files, QWidget* parent)
    : QWidget(parent, Qt::Tool), sim_(sim), files_(files) {
    setObjectName(QStringLiteral("menu"));
    setWindowTitle(QStringLiteral("menu"));
    setAccessibleName(QString::fromUtf8("выбор карты"));
    setFont(WindowFont::ofPixels());
    move(windowPlace);
    resize(clientSize);

    current_ = makeLabel(this, currentPlace, QStringLiteral("current"), "current");
    current_->setFont(WindowFont::ofPixels(currentFontPixels));
    current_->adjustSize();
    makeLabel(this, label1Place, QString::fromUtf8("карт доступно"), "Label1");
    makeLabel(this, label2Place, QString::fromUtf8("выберите карту"), "Label2");

    scrol_ = new QScrollBar(Qt::Horizontal, this);
    scrol_->setObjectName(QStringLiteral("scrol"));
    scrol_->setGeometry(scrolPlace);
    scrol_->setRange(firstHouse, firstHouse);
    scrol_->setValue(firstHouse);
    scrol_->setPageStep(housesPerPageStep);
    scrol_->setFocusPolicy(Qt::StrongFocus);
    scrol_->installEventFilter(this);
    scrol_->setAccessibleName(QString::fromUtf8("выберите карту"));
    connect(scrol_, &QScrollBar::valueChanged, this, &Tmenu::scrolChange);
}

void Tmenu::FormShow() {
    const int32_t open = sim_.state.mapsOpen;
    current_->setText(QString::number(open));
    current_->adjustSize();
    if (open < firstHouse) {
        // No house is open, so there is none to move to: the bar rests at the first house.
        const QSignalBlocker quiet(scrol_);
        scrol_->setRange(firstHouse, firstHouse);
        scrol_->setEnabled(false);
        return;
    }
    scrol_->setEnabled(true);
    scrol_->setMaximum(open);               // a position above it moves down: a change
    scrol_->setValue(sim_.state.mapIndex);  // read after that change; kept in range by the bar
}

void Tmenu::scrolChange() {
    // An input event of the game: the schedule must look again at what it sleeps past.
    sim_.schedule.runGuarded([this] { files_.chooseHouse(scrol_->value()); });
}

void Tmenu::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

// Qt's horizontal scroll bar steps the wrong way on the arrow keys; the right arrow goes to the
// next house here.
bool Tmenu::eventFilter(QObject* watched, QEvent* event) {
    if (watched == scrol_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Right || key == Qt::Key_Left) {
            scrol_->triggerAction(key == Qt::Key_Right ? QAbstractSlider::SliderSingleStepAdd
                                                       : QAbstractSlider::SliderSingleStepSub);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace zibbo
