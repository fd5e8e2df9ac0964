#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QImage>
#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <vector>

namespace zibbo::fakes {

// A desktop notification service for tests: keeps every notification it is sent, answers
// with ids from 1 on, and clicks a notification's action when told to.
class FakeNotificationServer final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct Note {
        uint id = 0;
        QString app;
        uint replaces = 0;
        QString icon;
        QString summary;
        QString body;
        QStringList actions;
        QStringList hintNames;
        int urgency = -1;  // -1 when not given
        QString desktopEntry;
        QImage image;  // the hint "image-data"; null when not given or malformed
        int timeout = 0;
    };

    explicit FakeNotificationServer(QDBusConnection bus, QObject* parent = nullptr);
    // Takes the service's name on the bus; false when it could not.
    bool start();

    // Answers Notify only when released, as a slow service would.
    void holdReplies(bool hold);
    void invokeAction(uint id, const QString& action);

    std::vector<Note> notes;
    std::vector<uint> closed;

public slots:
    uint Notify(const QString& app, uint replaces, const QString& icon, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap& hints,
                int timeout, const QDBusMessage& message);
    void CloseNotification(uint id, const QDBusMessage& message);
    QStringList GetCapabilities();
    QString GetServerInformation(QString& vendor, QString& version, QString& specVersion);

signals:
    void noted(const zibbo::fakes::FakeNotificationServer::Note& note);
    void closedNote(uint id);

private:
    QDBusConnection bus_;
    uint nextId_ = 1;
    bool hold_ = false;
    std::vector<QDBusMessage> held_;
};

}  // namespace zibbo::fakes
