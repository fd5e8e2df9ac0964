/*
 * Opens a box for an error and returns at once, remembering it by its text in open_ so that a
 * repeat can be dropped while that box is visible. Closing a box deletes it, and its destruction
 * removes the entry.
 */
#include "ui/QtErrorReporter.h"

#include <QMessageBox>

#include "core/GameTitle.h"

namespace zibbo {

void QtErrorReporter::reportError(const std::string& text) {
    const QString message = QString::fromStdString(text);
    if (auto box = open_.value(message); box && box->isVisible()) return;

    auto* box = new QMessageBox(QMessageBox::Critical, QString::fromUtf8(gameTitle), message,
                                QMessageBox::Ok, parent_);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->setWindowModality(Qt::NonModal);
    open_.insert(message, box);
    connect(box, &QObject::destroyed, this, [this, message] { open_.remove(message); });
    box->show();
}

int QtErrorReporter::openBoxes() const {
    int n = 0;
    for (const auto& box : open_) n += box && box->isVisible();
    return n;
}

}  // namespace zibbo
