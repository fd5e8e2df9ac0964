/*
 * Turns the pet's calls and the state of saving into desktop notifications, using one slot for
 * each subject so that a newer note replaces the older one. A note goes through notify() to
 * send(), and the service's answer brings the id needed to replace or close it. Until that answer
 * comes, the slot only remembers what to do next: show the latest note or close the pending one.
 * Signals from the service come back by id, and a click on one of the held notes ends in
 * raiseRequested().
 */
#include "ui/DesktopNotifier.h"

#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QGuiApplication>
#include <QVariantMap>

#include "core/GameTitle.h"
#include "core/HouseClock.h"
#include "core/Simulation.h"
#include "ui/NotificationImage.h"

namespace zibbo {

namespace {
// The type matters as much as the value: the notification interface expects urgency as a D-Bus
// byte, which is what uchar is sent as, while an int would go out as another type.
constexpr uchar normalUrgency = 1;
constexpr uchar criticalUrgency = 2;
constexpr int serverDefaultTimeout = -1;
}  // namespace

// Zero parts are dropped: 1470 gives 24 minutes 30 seconds, 300 gives just 5 minutes and 30 just
// the seconds. Zero itself still yields "0 с".
QString DesktopNotifier::timeText(int64_t seconds) {
    const int64_t minutes = seconds / 60, rest = seconds % 60;
    if (minutes == 0) return QStringLiteral("%1 с").arg(rest);
    if (rest == 0) return QStringLiteral("%1 мин").arg(minutes);
    return QStringLiteral("%1 мин %2 с").arg(minutes).arg(rest);
}

DesktopNotifier::Text DesktopNotifier::textOf(const PetCall& call) {
    const QString alarm = QString::fromUtf8(HouseClock::alarmCaption);
    const QString left = timeText(call.secondsLeft);
    switch (call.kind) {
        case PetCall::Kind::alarmStarted:
            return {alarm, QStringLiteral("Зиббо плохо, ему нужна ваша забота. "
                                          "Без неё через %1 игра закончится.")
                               .arg(left)};
        case PetCall::Kind::alarmNearEnd:
            // The two-argument arg() fills both places in one pass, so a percent sign inside the
            // caption could not be taken for a placeholder.
            return {QStringLiteral("%1: осталось %2").arg(alarm, left),
                    QStringLiteral("Зиббо совсем плохо. Через %1 игра закончится, "
                                   "если ему не помочь.")
                        .arg(left)};
        case PetCall::Kind::gameOver:
            return {QStringLiteral("Игра окончена"),
                    QStringLiteral("Зиббо слишком долго было плохо. "
                                   "Начните новую игру или загрузите сохранение.")};
        case PetCall::Kind::newHouse:
            return {QStringLiteral("Новый дом"),
                    call.moreHouses ? QStringLiteral("Зиббо переехал в дом %1. "
                                                     "До следующего дома %2 без тревоги.")
                                          .arg(call.house)
                                          .arg(left)
                                    : QStringLiteral("Зиббо переехал в дом %1. Это последний дом.")
                                          .arg(call.house)};
        // The end of an alarm has no text, because call() withdraws the note instead of showing
        // one.
        case PetCall::Kind::alarmOver:
            break;
    }
    return {};
}

DesktopNotifier::DesktopNotifier(QDBusConnection bus, const QImage& icon,
                                 const QString& desktopEntry, QObject* parent)
    : QObject(parent), bus_(std::move(bus)), desktopEntry_(desktopEntry) {
    // QtDBus can only marshal a custom type that has been registered, so this comes before any
    // note carries the image.
    qDBusRegisterMetaType<NotificationImage>();
    if (!icon.isNull()) image_ = QVariant::fromValue(NotificationImage::from(icon));
    if (!bus_.isConnected()) return;
    // These connections are made by name at run time. The slot signatures have to match the D-Bus
    // arguments, and a renamed slot would still compile but no longer be called. They select no
    // particular notification, which is why the slots check the id.
    bus_.connect(service, path, interface, QStringLiteral("ActionInvoked"), this,
                 SLOT(onActionInvoked(uint, QString)));
    bus_.connect(service, path, interface, QStringLiteral("NotificationClosed"), this,
                 SLOT(onNotificationClosed(uint, uint)));
    bus_.connect(service, path, interface, QStringLiteral("ActivationToken"), this,
                 SLOT(onActivationToken(uint, QString)));
}

DesktopNotifier::~DesktopNotifier() {
    for (const Held& held : held_)
        if (held.id != 0) close(held.id);
}

// The three alarm stages share a slot, so the warning replaces the first note and the end of the
// game replaces the warning. A new house has its own slot and leaves an alarm note standing.
void DesktopNotifier::call(const PetCall& call) noexcept {
    if (!bus_.isConnected()) return;
    switch (call.kind) {
        case PetCall::Kind::alarmStarted:
            notify(alarmSlot, {textOf(call), normalUrgency});
            break;
        case PetCall::Kind::alarmNearEnd:
        case PetCall::Kind::gameOver:
            notify(alarmSlot, {textOf(call), criticalUrgency});
            break;
        case PetCall::Kind::newHouse:
            notify(houseSlot, {textOf(call), normalUrgency});
            break;
        case PetCall::Kind::alarmOver:
            withdraw(alarmSlot);
            break;
    }
}

DesktopNotifier::Text DesktopNotifier::savingText(bool failed) {
    if (failed)
        return {QStringLiteral("Игра не сохраняется"),
                QStringLiteral("Не удалось записать сохранение. Освободите место на диске: "
                               "игра попробует снова через полминуты.")};
    return {QStringLiteral("Игра снова сохраняется"),
            QStringLiteral("Сохранение записано, Зиббо ничего не потерял.")};
}

void DesktopNotifier::tellSaving(bool failed) {
    if (!bus_.isConnected()) return;
    notify(saveSlot, {savingText(failed), failed ? criticalUrgency : normalUrgency});
}

void DesktopNotifier::notify(Slot slot, const Note& note) {
    Held& held = held_[slot];
    // A new note overrides a withdrawal that is still waiting for the answer.
    held.closeWanted = false;
    if (held.pending) {
        // Only the latest waiting note survives: if B and C arrive while A is unanswered, B is
        // overwritten and C follows A. Sending at once would lack A's id and open a second
        // notification.
        held.next = note;
        return;
    }
    send(slot, note);
}

void DesktopNotifier::send(Slot slot, const Note& note) {
    QVariantMap hints{{QStringLiteral("urgency"), QVariant::fromValue(note.urgency)}};
    if (!desktopEntry_.isEmpty()) hints.insert(QStringLiteral("desktop-entry"), desktopEntry_);
    if (image_.isValid()) hints.insert(QStringLiteral("image-data"), image_);

    Held& held = held_[slot];
    QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, "Notify");
    // The held id tells the service which notification to replace; 0 asks for a new one. The
    // action list alternates key and label.
    message << QString::fromUtf8(gameTitle) << held.id << QString::fromLatin1(iconName)
            << note.text.summary << note.text.body
            << QStringList{QString::fromLatin1(showAction), QString::fromUtf8(showActionLabel)}
            << hints << serverDefaultTimeout;
    held.pending = true;
    // As a child of the notifier, the watcher dies with it, so an answer arriving later cannot
    // reach a destroyed object.
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(message), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, slot](QDBusPendingCallWatcher* w) {
                w->deleteLater();
                Held& h = held_[slot];
                // This has to be cleared before withdraw() below, which would otherwise just set
                // closeWanted again and close nothing.
                h.pending = false;
                const QDBusPendingReply<uint> reply = *w;
                // No service, or it failed: nobody is told, and the next note starts afresh.
                h.id = reply.isError() ? 0 : reply.value();
                if (h.closeWanted) {
                    h.closeWanted = false;
                    withdraw(slot);
                } else if (h.next) {
                    // The note is copied out first, since send() takes a reference and reset()
                    // destroys the stored one.
                    const Note next = *h.next;
                    h.next.reset();
                    send(slot, next);
                }
            });
}

// Drops any waiting note, then closes the shown one or, if its id is still on the way, leaves the
// closing to the reply handler in send().
void DesktopNotifier::withdraw(Slot slot) {
    Held& held = held_[slot];
    held.next.reset();
    if (held.pending) {
        held.closeWanted = true;
        return;
    }
    if (held.id != 0) close(held.id);
    held.id = 0;
}

// Does not touch the slots, so a caller that goes on using the slot clears its id itself, as
// withdraw() does.
void DesktopNotifier::close(uint id) {
    activationTokens_.remove(id);
    QDBusMessage message =
        QDBusMessage::createMethodCall(service, path, interface, "CloseNotification");
    message << id;
    // A service that cannot close notifications answers with an error: it is left at that.
    bus_.call(message, QDBus::NoBlock);
}

// Empty slots hold 0, so 0 must be ruled out or it would match them. While a replacement is
// pending the slot still has its former id, and clicks on that note are recognised.
bool DesktopNotifier::isOurs(uint id) const {
    for (const Held& held : held_)
        if (id != 0 && held.id == id) return true;
    return false;
}

void DesktopNotifier::onActionInvoked(uint id, const QString& action) {
    if (!isOurs(id) || action != QLatin1String(showAction)) return;
    // On Wayland the service hands over the right to take the focus with a token first.
    const QString token = activationTokens_.take(id);
    // The token has to be in the environment before the signal is emitted, as the window is
    // activated in response to it. take() has already removed it from the table, so it serves one
    // click.
    if (!token.isEmpty() && QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        qputenv("XDG_ACTIVATION_TOKEN", token.toUtf8());
    emit raiseRequested();
}

void DesktopNotifier::onNotificationClosed(uint id, uint) {
    activationTokens_.remove(id);
    // Forgetting the id makes the next note of this slot a new notification instead of a
    // replacement for one that is gone.
    for (Held& held : held_)
        if (held.id == id) held.id = 0;
}

void DesktopNotifier::onActivationToken(uint id, const QString& token) {
    // The token waits here until the click it belongs to arrives or the notification closes;
    // tokens for other programs' notes are not kept.
    if (isOurs(id)) activationTokens_.insert(id, token);
}

}  // namespace zibbo
