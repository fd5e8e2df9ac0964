// fake-notifications: a desktop notification service for the game's runs under Xvfb.
// Usage: fake-notifications LOG IMAGE_DIR
// Writes one JSON line per notification or close to LOG, each notification's picture to
// IMAGE_DIR/note-N.png (N counts from 1), and clicks an action when told on the bus:
//   dbus-send --session --dest=org.freedesktop.Notifications /control
//     net.zibbonuffi.FakeNotifications.InvokeAction uint32:ID string:default
#include <QCoreApplication>
#include <QDBusConnection>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

#include "fakes/FakeNotificationServer.h"

namespace {

// Puts a click on the bus: its one slot is exported as a D-Bus method under the interface named in
// the class info, and passes id and action on unchecked. It keeps only a reference, so the server
// has to outlive it.
class Control final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "net.zibbonuffi.FakeNotifications")
public:
    explicit Control(zibbo::fakes::FakeNotificationServer& server) : server_(server) {}
public slots:
    void InvokeAction(uint id, const QString& action) { server_.invokeAction(id, action); }

private:
    zibbo::fakes::FakeNotificationServer& server_;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: fake-notifications LOG IMAGE_DIR\n");
        return 2;
    }
    QFile log(QString::fromLocal8Bit(argv[1]));
    const QString images = QString::fromLocal8Bit(argv[2]);
    // Append keeps the lines of earlier runs, though count starts at 1 again in each run.
    // Unbuffered hands each line to the system at once, so another process can follow the log
    // while this one runs.
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) return 1;
    auto write = [&log](const QJsonObject& line) {
        log.write(QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n');
    };

    QDBusConnection bus = QDBusConnection::sessionBus();
    zibbo::fakes::FakeNotificationServer server(bus);
    Control control(server);
    int count = 0;
    QObject::connect(&server, &zibbo::fakes::FakeNotificationServer::noted, [&](const auto& note) {
        ++count;
        const QString image = QStringLiteral("%1/note-%2.png").arg(images).arg(count);
        // A null picture is not saved, and a failed save counts the same: the line then carries an
        // empty image name. The number is used up either way, so if the second notification has no
        // picture, the third still goes to note-3.png.
        const bool saved = !note.image.isNull() && note.image.save(image, "PNG");
        write({{"note", count},
               {"id", int(note.id)},
               {"app", note.app},
               {"replaces", int(note.replaces)},
               {"icon", note.icon},
               {"summary", note.summary},
               {"body", note.body},
               {"actions", QJsonArray::fromStringList(note.actions)},
               {"urgency", note.urgency},
               {"desktop-entry", note.desktopEntry},
               {"image", saved ? image : QString()}});
    });
    QObject::connect(&server, &zibbo::fakes::FakeNotificationServer::closedNote, [&](uint id) {
        write({{"closed", int(id)}});
    });
    // Both handlers are connected before the service takes its name, so the first notification is
    // logged too. If the server cannot start, the control object is not registered.
    if (!server.start() ||
        !bus.registerObject("/control", &control, QDBusConnection::ExportAllSlots)) {
        std::fprintf(stderr, "fake-notifications: cannot take the service on the bus\n");
        return 1;
    }
    // Written only once the service and the control object are both on the bus, so a script can
    // wait for this line before it sends anything.
    write({{"ready", true}});
    return app.exec();
}

#include "FakeNotificationsMain.moc"
