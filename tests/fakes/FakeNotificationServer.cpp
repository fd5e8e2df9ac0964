/*
 * Answers the desktop notification calls on the bus connection it is given and keeps what it
 * receives for a test to look at. Nothing arrives until start() has succeeded. Each Notify is
 * stored and announced through a Qt signal before its reply leaves, and that reply goes out at
 * once or waits in a list until released. Closes and clicks go back to clients as D-Bus signals.
 */
#include "fakes/FakeNotificationServer.h"

#include <QDBusMetaType>

#include "ui/NotificationImage.h"

namespace zibbo::fakes {

namespace {
constexpr const char* path = "/org/freedesktop/Notifications";
constexpr const char* interface = "org.freedesktop.Notifications";
}  // namespace

FakeNotificationServer::FakeNotificationServer(QDBusConnection bus, QObject* parent)
    : QObject(parent), bus_(std::move(bus)) {
    qDBusRegisterMetaType<NotificationImage>();
}

bool FakeNotificationServer::start() {
    // The object goes up before the name is taken, so a client that sees the name finds the object
    // already there.
    return bus_.registerObject(path, this, QDBusConnection::ExportAllSlots) &&
           bus_.registerService(interface);
}

void FakeNotificationServer::holdReplies(bool hold) {
    hold_ = hold;
    // Releasing sends the waiting replies in the order of their calls, then empties the list so
    // that a later release does not send them twice.
    if (hold) return;
    for (const QDBusMessage& reply : held_) bus_.send(reply);
    held_.clear();
}

uint FakeNotificationServer::Notify(const QString& app, uint replaces, const QString& icon,
                                    const QString& summary, const QString& body,
                                    const QStringList& actions, const QVariantMap& hints,
                                    int timeout, const QDBusMessage& message) {
    Note note;
    // A replacement keeps the id it names and uses up no new one: a first note gets 1, one
    // replacing 1 gets 1 again, and the next new one gets 2. The replaced entry stays in notes.
    note.id = replaces != 0 ? replaces : nextId_++;
    note.app = app;
    note.replaces = replaces;
    note.icon = icon;
    note.summary = summary;
    note.body = body;
    note.actions = actions;
    note.hintNames = hints.keys();
    note.timeout = timeout;
    if (hints.contains("urgency")) note.urgency = hints.value("urgency").value<uchar>();
    note.desktopEntry = hints.value("desktop-entry").toString();
    const QVariant image = hints.value("image-data");
    // Qt delivers a structure inside a variant as a still packed QDBusArgument. A missing hint
    // fails this test and leaves the image null.
    if (image.canConvert<QDBusArgument>())
        note.image = qdbus_cast<NotificationImage>(image.value<QDBusArgument>()).toImage();
    notes.push_back(note);
    emit noted(note);
    if (hold_) {
        // Once the reply is marked as delayed, Qt ignores the return value below, so the reply is
        // built here with its id.
        message.setDelayedReply(true);
        held_.push_back(message.createReply(QVariant::fromValue(note.id)));
    }
    return note.id;
}

void FakeNotificationServer::CloseNotification(uint id, const QDBusMessage&) {
    closed.push_back(id);
    emit closedNote(id);
    bus_.send(QDBusMessage::createSignal(path, interface, "NotificationClosed")
              << id << uint{3});  // closed by a call to CloseNotification
}

QStringList FakeNotificationServer::GetCapabilities() { return {"actions", "body", "persistence"}; }

QString FakeNotificationServer::GetServerInformation(QString& vendor, QString& version,
                                                     QString& specVersion) {
    vendor = "zibbo tests";
    version = "1";
    specVersion = "1.2";
    return "fake-notifications";
}

void FakeNotificationServer::invokeAction(uint id, const QString& action) {
    bus_.send(QDBusMessage::createSignal(path, interface, "ActionInvoked") << id << action);
}

}  // namespace zibbo::fakes
