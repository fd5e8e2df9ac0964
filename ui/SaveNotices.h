#pragma once

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>

#include "files/GameFiles.h"
#include "ui/DesktopNotifier.h"

class QLabel;
class QTimer;
class QWidget;

namespace zibbo {

// Tells the player, over the main window and without stopping the game, what the game's files
// have to say: a save read only in part, a save that failed and saving that works again. A
// failed save is also a desktop notification while none of the game's windows is in use.
class SaveNotices final : public QObject, public FileNotices {
    Q_OBJECT
public:
    static constexpr int worksAgainShownMs = 8000;

    explicit SaveNotices(QWidget* window, QObject* parent = nullptr);
    void setNotifier(DesktopNotifier* notifier) { notifier_ = notifier; }

    static QString readInPartText(const std::filesystem::path& save, size_t numbersRead,
                                  const std::filesystem::path& copy);

    void saveReadInPart(const std::filesystem::path& save, size_t numbersRead,
                        const std::filesystem::path& copy) override;
    void savingFailed(const std::filesystem::path& save) override;
    void savingWorksAgain() override;

    static QString failedText(const std::filesystem::path& save);
    static QString worksAgainText();
    // The strip along the bottom of the main window's scene that says how saving goes.
    QLabel& notice() { return *notice_; }
    // The box about a save read in part, while it is open.
    QMessageBox* readInPartBox() const { return readInPart_; }

private:
    void showNotice(const QString& text);

    QWidget* window_;
    bool toldDesktop_ = false;  // the failure went out as a desktop notification
    QPointer<QMessageBox> readInPart_;
    DesktopNotifier* notifier_ = nullptr;
    QLabel* notice_;
    QTimer* hideNotice_;
};

}  // namespace zibbo
