#pragma once

#include <QWidget>

namespace zibbo {

// The about window `about`: the title, the version and the credits on a panel.
class Tabout : public QWidget {
    Q_OBJECT

public:
    explicit Tabout(QWidget* parent = nullptr);
};

}  // namespace zibbo
