/*
 * Keeps a tray icon in step with the main window. Changes of the window's title or countdown text
 * lead to follow, which reads both afresh from the window; clicks and menu entries go the other
 * way, as calls on the window.
 */
#include "ui/PetTrayIcon.h"

#include <QLabel>

#include "core/HouseClock.h"
#include "ui/PetFace.h"
#include "ui/Unit1.h"

namespace zibbo {

PetTrayIcon::PetTrayIcon(Tgamepole& window, QObject* parent)
    : QObject(parent),
      window_(window),
      plain_(PetFace::icon(false)),
      alarmFace_(PetFace::icon(true)) {
    QAction* show = menu_.addAction(QStringLiteral("показать"));
    show->setObjectName(QStringLiteral("show"));
    connect(show, &QAction::triggered, &window_, &Tgamepole::bringToFront);
    QAction* quit = menu_.addAction(QStringLiteral("выйти"));
    quit->setObjectName(QStringLiteral("quit"));
    connect(quit, &QAction::triggered, &window_, [this] { window_.close(); });
    tray_.setContextMenu(&menu_);

    connect(&tray_, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason why) {
                // A right click arrives as Context and is left out, so opening the menu does not
                // also raise the window.
                if (why == QSystemTrayIcon::Trigger || why == QSystemTrayIcon::DoubleClick ||
                    why == QSystemTrayIcon::MiddleClick)
                    window_.bringToFront();
            });
    connect(&window_, &QWidget::windowTitleChanged, this, &PetTrayIcon::follow);
    connect(&window_, &Tgamepole::timesTextChanged, this, &PetTrayIcon::follow);
    // Sets the face and tooltip before the icon is first shown.
    follow();
    tray_.show();
}

void PetTrayIcon::follow() {
    const QString caption = window_.windowTitle();
    const bool alarm = caption == QString::fromUtf8(HouseClock::alarmCaption);
    // The face is set only when the alarm state changes, not at each countdown tick. The null
    // check covers the first call, when alarm_ is already false but no icon has been set.
    if (alarm != alarm_ || tray_.icon().isNull()) tray_.setIcon(alarm ? alarmFace_ : plain_);
    alarm_ = alarm;
    tray_.setToolTip(caption + '\n' + window_.countdownCaption() + ' ' +
                     window_.timesLabel().text());
}

}  // namespace zibbo
