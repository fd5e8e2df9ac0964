#pragma once

#include <QDBusConnection>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QString>
#include <array>
#include <optional>

#include "core/PetCall.h"

namespace zibbo {

// Delivers the pet's calls as desktop notifications over the session bus (the freedesktop
// Notifications interface). Every bus call is asynchronous and every failure is dropped: without
// a bus or a notification service the game runs as without this.
class DesktopNotifier final : public QObject, public PetCaller {
    Q_OBJECT
public:
    static constexpr const char* service = "org.freedesktop.Notifications";
    static constexpr const char* path = "/org/freedesktop/Notifications";
    static constexpr const char* interface = "org.freedesktop.Notifications";
    static constexpr const char* iconName = "zibbo-nuffi";  // the icon the package installs
    static constexpr const char* showAction = "default";    // a click on the notification
    static constexpr const char* showActionLabel = "показать";

    struct Text {
        QString summary;
        QString body;
    };
    static Text textOf(const PetCall& call);
    // "24 мин 30 с", "5 мин", "30 с"
    static QString timeText(int64_t seconds);

    // desktopEntry names the game's desktop file without ".desktop"; empty leaves it out.
    DesktopNotifier(QDBusConnection bus, const QImage& icon, const QString& desktopEntry,
                    QObject* parent = nullptr);
    // The game is ending: its notifications go with it, as their click could show nothing.
    ~DesktopNotifier() override;

    void call(const PetCall& call) noexcept override;
    // The game's saves: they fail (failed true), or work again. Each replaces the last.
    void tellSaving(bool failed);
    static Text savingText(bool failed);

signals:
    // The player clicked one of our notifications: the main window should come to the front.
    void raiseRequested();

private slots:
    void onActionInvoked(uint id, const QString& action);
    void onNotificationClosed(uint id, uint reason);
    void onActivationToken(uint id, const QString& token);

private:
    // Each slot holds one notification; a new one replaces the last of its slot.
    enum Slot { alarmSlot, houseSlot, saveSlot, slotCount };
    struct Note {
        Text text;
        uchar urgency;
    };
    struct Held {
        uint id = 0;               // the service's id; 0 while none is known
        bool pending = false;      // a Notify call is not answered yet
        bool closeWanted = false;  // withdrawn before the service answered
        std::optional<Note> next;  // to replace the pending one once its id is known
    };

    void notify(Slot slot, const Note& note);
    void send(Slot slot, const Note& note);
    void withdraw(Slot slot);
    void close(uint id);
    bool isOurs(uint id) const;

    QDBusConnection bus_;
    QVariant image_;
    QString desktopEntry_;
    std::array<Held, slotCount> held_;
    QHash<uint, QString> activationTokens_;
};

}  // namespace zibbo
