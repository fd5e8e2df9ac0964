#pragma once

#include <QWidget>

#include "core/GameWindow.h"

namespace zibbo {

// A button or label of the main window, as the game shows and hides it.
class WidgetControl final : public Control {
public:
    explicit WidgetControl(QWidget& widget) : widget_(widget) {}
    void setVisible(bool visible) override { widget_.setVisible(visible); }
    // Shown as far as the window goes: true even while the window itself is minimised.
    bool isVisible() const override { return !widget_.isHidden(); }

private:
    QWidget& widget_;
};

}  // namespace zibbo
