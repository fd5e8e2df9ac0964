#include "ui/GameFolderLock.h"

#include <QMessageBox>

#include "core/GameTitle.h"
#include "ui/TerminationSignals.h"

namespace zibbo {

namespace {

QString lockPath(const std::filesystem::path& folder) {
    return QString::fromStdString((folder / GameFolderLock::fileName).string());
}

}  // namespace

GameFolderLock::GameFolderLock(const std::filesystem::path& folder) : lock_(lockPath(folder)) {
    // Never stale by age: a game that has run for hours still holds its folder, also where
    // the file system keeps no lock of its own on the file (some network folders). A lock whose
    // holder has died is stale all the same, which is what survives a crash.
    lock_.setStaleLockTime(0);
    if (lock_.tryLock(0)) {
        state_ = State::held;
    } else if (lock_.error() == QLockFile::LockFailedError) {
        state_ = State::heldElsewhere;
    } else {
        state_ = State::unavailable;
    }
}

std::filesystem::path GameFolderLock::path() const {
    return std::filesystem::path(lock_.fileName().toStdString());
}

QString GameFolderLock::heldElsewhereText() {
    return QStringLiteral(
        "Зиббо уже живёт в этой папке: игра открыта в другом окне.\n"
        "Закройте то окно, и тогда запустите игру снова.");
}

void GameFolderLock::tellHeldElsewhere(QWidget* parent) {
    QMessageBox box(QMessageBox::Warning, QString::fromUtf8(gameTitle), heldElsewhereText(),
                    QMessageBox::Ok, parent);
    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::requested, &box, &QMessageBox::reject);
    box.exec();
}

}  // namespace zibbo
