#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include "core/ErrorReporter.h"

class QMessageBox;
class QWidget;

namespace zibbo {

// Shows an error that escaped a handler in a message box that does not stop the game. While
// a box with the same text is open no second one opens: the 1 ms generator would otherwise
// stack hundreds of them.
class QtErrorReporter final : public QObject, public ErrorReporter {
    Q_OBJECT
public:
    explicit QtErrorReporter(QWidget* parent = nullptr) : parent_(parent) {}

    void reportError(const std::string& text) override;
    int openBoxes() const;

private:
    QWidget* parent_;
    QHash<QString, QPointer<QMessageBox>> open_;
};

}  // namespace zibbo
