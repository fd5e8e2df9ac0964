/*
 * Builds the Russian messages for a file problem that closes the game and for a save that fails as
 * the player closes it, and shows them in boxes that wait for an answer. tell turns the stop
 * recorded in the game files into text and reports whether there was one; askCloseWithoutSaving
 * returns the player's choice. The text builders work without a window or a box.
 */
#include "ui/FileStopMessage.h"

#include <QMessageBox>
#include <QPushButton>

#include "core/GameTitle.h"

namespace zibbo {

namespace {
QString pathText(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}
}  // namespace

QString FileStopMessage::text(const GameFiles::FileStop& stop, bool saveFailed,
                              bool errorLogFailed) {
    const QString file = pathText(stop.file.filename());
    const QString folder = pathText(stop.file.parent_path());
    const bool reading = stop.problem == GameFiles::FileStop::Problem::cannotRead;
    // Both names go in through one arg call, so a file name that itself contains %1 or %2 is not
    // filled in a second time.
    QString text = reading ? QStringLiteral(
                                 "Не удалось открыть файл «%1» в папке «%2». "
                                 "Игра закрывается.")
                                 .arg(file, folder)
                           : QStringLiteral(
                                 "Не удалось записать файл «%1» в папке «%2». "
                                 "Игра закрывается.")
                                 .arg(file, folder);
    // Only the file name is compared, without regard to case; the folder plays no part.
    const bool saveIsTheFile = QString::compare(file, QString::fromLatin1(GameFiles::saveFileName),
                                                Qt::CaseInsensitive) == 0;
    // Left out when the stop was itself a failed write of the save, since the first sentence has
    // already said so. A save that could not be read, or another file that could not be written,
    // still gets this sentence.
    if (saveFailed && !(saveIsTheFile && !reading))
        text += QStringLiteral(" Сохранить игру тоже не удалось.");
    if (errorLogFailed)
        text += QStringLiteral(" Записать это в журнал «%1» не удалось.")
                    .arg(QString::fromLatin1(GameFiles::errorLogName));
    text += QStringLiteral("\n\n");
    text += reading ? QStringLiteral(
                          "Проверьте, что файл на месте и его можно читать, "
                          "и запустите игру снова.")
                    : QStringLiteral(
                          "Проверьте, что на диске есть место и в эту папку можно "
                          "писать, и запустите игру снова.");
    return text;
}

bool FileStopMessage::tell(const GameFiles& files, QWidget* window) {
    const auto& stop = files.fileStop();
    if (!stop) return false;
    QMessageBox box(QMessageBox::Critical, QString::fromUtf8(gameTitle),
                    text(*stop, files.closeSaveFailed(), files.errorLogFailed()), QMessageBox::Ok,
                    window);
    box.setObjectName(QStringLiteral("fileStop"));
    // Holds up the caller but not the event loop: timers and other events are still delivered
    // while the box is open.
    box.exec();
    return true;
}

QString FileStopMessage::unsavedCloseText(const std::filesystem::path& save) {
    return QStringLiteral(
               "Не удалось сохранить игру: файл «%1» в папке «%2» не записывается "
               "(может быть, на диске нет места).\n\n"
               "Если закрыть игру сейчас, всё, что было после последнего сохранения, "
               "пропадёт.")
        .arg(pathText(save.filename()), pathText(save.parent_path()));
}

bool FileStopMessage::askCloseWithoutSaving(const GameFiles& files, QWidget* window) {
    QMessageBox box(QMessageBox::Warning, QString::fromUtf8(gameTitle),
                    unsavedCloseText(files.savePath()), QMessageBox::NoButton, window);
    box.setObjectName(QStringLiteral("unsavedClose"));
    QPushButton* keep =
        box.addButton(QString::fromUtf8(keepPlayingCaption), QMessageBox::RejectRole);
    QPushButton* close =
        box.addButton(QString::fromUtf8(closeAnywayCaption), QMessageBox::DestructiveRole);
    // Enter starts on keeping the game, and Escape or closing the box counts as the same button,
    // so progress is given up only by choosing the other one.
    box.setDefaultButton(keep);
    box.setEscapeButton(keep);
    box.exec();
    return box.clickedButton() == close;
}

}  // namespace zibbo
