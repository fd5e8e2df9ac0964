#pragma once

#include <QObject>

class QSocketNotifier;

namespace zibbo {

// Turns SIGTERM, SIGINT and SIGHUP into a Qt signal on the event loop, so logging out or
// Ctrl+C in a terminal closes the game the way the player's close does, save included.
class TerminationSignals final : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

signals:
    void requested();

private:
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace zibbo
