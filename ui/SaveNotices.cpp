/*
 * Tells the player about trouble with the save. Failed and recovered saving appear in a label laid
 * over the bottom of the window, and go to the desktop notifier too when no game window is active;
 * a save read only in part gets a message box that does not block the game. toldDesktop_ links a
 * failure to its recovery, so the desktop hears the end of what it was told.
 */
#include "ui/SaveNotices.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

#include "core/GameTitle.h"
#include "files/SaveFile.h"

namespace zibbo {

namespace {
QString pathText(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}
}  // namespace

SaveNotices::SaveNotices(QWidget* window, QObject* parent)
    : QObject(parent), window_(window), notice_(new QLabel(window)), hideNotice_(new QTimer(this)) {
    notice_->setObjectName(QStringLiteral("saveNotice"));
    notice_->setWordWrap(true);
    notice_->setMargin(4);
    notice_->setAutoFillBackground(true);
    QPalette colours = notice_->palette();
    colours.setColor(QPalette::Window, QColor(255, 244, 180));
    colours.setColor(QPalette::WindowText, Qt::black);
    notice_->setPalette(colours);
    // A notice, not a control: clicks and moves reach the house under it.
    notice_->setAttribute(Qt::WA_TransparentForMouseEvents);
    notice_->hide();
    hideNotice_->setSingleShot(true);
    connect(hideNotice_, &QTimer::timeout, notice_, &QWidget::hide);
}

QString SaveNotices::failedText(const std::filesystem::path& save) {
    return QStringLiteral(
               "Игра не может сохраниться: файл «%1» в папке «%2» не записывается. "
               "Освободите место на диске — игра попробует снова через полминуты.")
        .arg(pathText(save.filename()), pathText(save.parent_path()));
}

QString SaveNotices::worksAgainText() { return QStringLiteral("Игра снова сохраняется."); }

void SaveNotices::savingFailed(const std::filesystem::path& save) {
    // A timer left running from an earlier recovery would otherwise hide this notice; a failure
    // stays up until saving works again.
    hideNotice_->stop();
    showNotice(failedText(save));
    // Without a notifier this is false, which also guards the call below.
    toldDesktop_ = notifier_ && !QApplication::activeWindow();
    if (toldDesktop_) notifier_->tellSaving(true);
}

void SaveNotices::savingWorksAgain() {
    showNotice(worksAgainText());
    hideNotice_->start(worksAgainShownMs);
    // If the desktop was told of the failure, it is told of the recovery even when the player is
    // back in the game. Otherwise it is told only when no game window is active.
    if (notifier_ && (toldDesktop_ || !QApplication::activeWindow())) notifier_->tellSaving(false);
    toldDesktop_ = false;
}

void SaveNotices::showNotice(const QString& text) {
    notice_->setText(text);
    // Along the bottom of the scene, as wide as the window.
    const int width = window_->width();
    // The width must be fixed before adjustSize, which then finds the height the wrapped text
    // needs; the move below uses that height to set the label on the bottom edge. A window 300
    // high and a label 40 high put it at y 260.
    notice_->setFixedWidth(width);
    notice_->adjustSize();
    notice_->move(0, window_->height() - notice_->height());
    notice_->raise();
    notice_->show();
}

QString SaveNotices::readInPartText(const std::filesystem::path& save, size_t numbersRead,
                                    const std::filesystem::path& copy) {
    // Each arg call fills the lowest numbered markers still left, so the calls must follow the
    // order %1 to %5.
    return QStringLiteral(
               "Сохранение «%1» в папке «%2» прочитано не целиком: из %3 чисел прочитано %4. "
               "Зиббо живёт дальше с тем, что удалось прочитать.\n\n"
               "Прежде чем игра запишет поверх него, файл как он есть будет сохранён рядом, "
               "в «%5».\n\n"
               "Чтобы начать заново, выберите в меню «files» пункт «new game».")
        .arg(pathText(save.filename()), pathText(save.parent_path()))
        .arg(SaveFile::fieldCount)
        .arg(numbersRead)
        .arg(pathText(copy.filename()));
}

void SaveNotices::saveReadInPart(const std::filesystem::path& save, size_t numbersRead,
                                 const std::filesystem::path& copy) {
    // One box at a time: a second load of the same file says the same.
    if (readInPart_) readInPart_->close();
    auto* box = new QMessageBox(QMessageBox::Warning, QString::fromUtf8(gameTitle),
                                readInPartText(save, numbersRead, copy), QMessageBox::Ok, window_);
    box->setObjectName(QStringLiteral("saveReadInPart"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    // Kept so that the next call can close this box before opening its own.
    readInPart_ = box;
    box->show();
}

}  // namespace zibbo
