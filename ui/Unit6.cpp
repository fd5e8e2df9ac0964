/*
 * Builds a window of fixed text: a framed panel as large as the window, holding a heading, a
 * version line and a column of credits. The constructor makes all of it, placed in pixels. Qt's
 * parent links delete the labels with the panel and the panel with the window.
 */
#include "ui/Unit6.h"

#include <QFrame>
#include <QLabel>
#include <array>

#include "core/GameTitle.h"
#include "ui/WindowFont.h"

namespace zibbo {

namespace {

constexpr QPoint windowPlace{192, 114};
constexpr QRect panelPlace{0, 0, 185, 193};
constexpr int headingFontPixels = 16;
constexpr QPoint headingPlace{32, 8};
constexpr QPoint versionPlace{64, 32};
constexpr int creditLeft = 8;

// The top is in the panel's pixels: lines of a group stand 16 apart (64, 80, 96), and a wider
// step, as from 96 to 128, starts the next group.
struct Credit {
    int top;
    const char* text;
};
// Three lines for the programming, two for the sound, one for the production.
constexpr std::array<Credit, 6> credits{{
    {64, "программирование:"},
    {80, "студия «Тёплый носок»"},
    {96, "и отдел «Кривой ключ»"},
    {128, "звук: артель"},
    {144, "«Жестяной чайник»"},
    {168, "продюсер: «Лунный ящик»"},
}};

QLabel* makeLabel(QWidget* parent, const QPoint& place, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->move(place);
    label->adjustSize();
    return label;
}

}  // namespace

Tabout::Tabout(QWidget* parent) : QWidget(parent, Qt::Tool) {
    setObjectName(QStringLiteral("about"));
    setWindowTitle(QStringLiteral("about"));
    setAccessibleName(QString::fromUtf8("об игре"));
    // Set before the labels exist, so that they inherit this font and makeLabel measures them in
    // it.
    setFont(WindowFont::ofPixels());
    move(windowPlace);
    resize(panelPlace.size());

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setGeometry(panelPlace);
    panel->setFrameShape(QFrame::Box);
    panel->setLineWidth(1);

    QLabel* heading = makeLabel(panel, headingPlace, QString::fromUtf8(gameTitle));
    heading->setObjectName(QStringLiteral("HI"));
    heading->setFont(WindowFont::ofPixels(headingFontPixels));
    // makeLabel sized the heading in the window's font; the new font needs a new measure.
    heading->adjustSize();
    makeLabel(panel, versionPlace, QStringLiteral("v 1.0.0"))
        ->setObjectName(QStringLiteral("Label1"));
    for (const Credit& credit : credits)
        makeLabel(panel, {creditLeft, credit.top}, QString::fromUtf8(credit.text));
}

}  // namespace zibbo
