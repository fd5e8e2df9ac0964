/*
 * Lays out, paints and hit-tests tabs that wrap into rows. layoutTabs is the one place that
 * computes the rectangles; painting, tabAt and tabRect read the stored ones, so whatever changes
 * the captions, the current tab, the width, the font or the style has to call it again. current_
 * is -1 only while there are no tabs. A left press selects, which may move the rows under the
 * pointer, and the release reports the click.
 */
#include "ui/TabRows.h"

#include "ui/AccessibleTabRows.h"

#include <QEvent>
#include <QMouseEvent>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTabBar>
#include <algorithm>

namespace zibbo {

namespace {
constexpr int captionPaddingPixels = 6;  // each side of a caption
constexpr int rowPaddingPixels = 7;      // above and below a caption
}  // namespace

// At least one tab per row is enforced, since the number is used as a divisor throughout.
TabRows::TabRows(int tabsPerRow, QWidget* parent)
    : QWidget(parent), tabsPerRow_(std::max(1, tabsPerRow)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    installAccessibleTabRows();
}

void TabRows::addTab(const QString& caption) {
    captions_.append(caption);
    // The first tab becomes current without currentChanged being emitted.
    if (current_ < 0) current_ = 0;
    layoutTabs();
    updateGeometry();
    update();
}

void TabRows::setCurrentIndex(int index) {
    if (index < 0 || index >= count() || index == current_) return;
    current_ = index;
    // A new current row moves to the bottom, so the rectangles are redone before listeners hear of
    // the change.
    layoutTabs();
    update();
    emit currentChanged(index);
}

// Rounds up: 10 tabs at 4 per row give 13 / 4 = 3 rows, and no tabs give 0.
int TabRows::rowCount() const { return (count() + tabsPerRow_ - 1) / tabsPerRow_; }

QRect TabRows::tabRect(int index) const {
    if (index < 0 || index >= static_cast<int>(rects_.size())) return {};
    return rects_[static_cast<size_t>(index)];
}

int TabRows::tabAt(const QPoint& pos) const {
    for (int i = 0; i < static_cast<int>(rects_.size()); ++i) {
        if (rects_[static_cast<size_t>(i)].contains(pos)) return i;
    }
    return -1;
}

int TabRows::rowHeight() const { return fontMetrics().height() + 2 * rowPaddingPixels; }

int TabRows::naturalWidth(int index) const {
    return fontMetrics().horizontalAdvance(captions_[index]) + 2 * captionPaddingPixels;
}

QSize TabRows::sizeHint() const {
    int widest = 0;
    for (int row = 0; row < rowCount(); ++row) {
        int width = 0;
        for (int i = row * tabsPerRow_; i < std::min(count(), (row + 1) * tabsPerRow_); ++i)
            width += naturalWidth(i);
        widest = std::max(widest, width);
    }
    return {widest, rowCount() * rowHeight()};
}

// Full rows are stretched to the whole width, sharing the spare pixels; a short last row keeps
// tabs at least as wide as a full row's share, so a lone tab does not span the notebook.
void TabRows::layoutTabs() {
    rects_.assign(captions_.size(), QRect());
    const int rows = rowCount();
    if (rows == 0) return;
    const int currentRow = current_ / tabsPerRow_;
    const int share = width() / tabsPerRow_;
    for (int row = 0; row < rows; ++row) {
        // The current row lies at the bottom, next to the page; the others keep their order above
        // it.
        const int visualRow = (row - currentRow - 1 + 2 * rows) % rows;
        // With 3 rows and row 1 current, rows 2, 0 and 1 get the visual places 0, 1 and 2.
        const int top = visualRow * rowHeight();
        const int first = row * tabsPerRow_;
        const int last = std::min(count(), first + tabsPerRow_);
        const bool full = last - first == tabsPerRow_;
        int natural = 0;
        for (int i = first; i < last; ++i) natural += naturalWidth(i);
        const int spare = full ? std::max(0, width() - natural) : 0;
        int x = 0;
        for (int i = first; i < last; ++i) {
            int w = naturalWidth(i);
            if (full) {
                // With 10 spare pixels and 4 tabs, each gets 2 and the first two get 1 more, so
                // the row ends exactly at the right edge.
                w += spare / tabsPerRow_ + (i - first < spare % tabsPerRow_ ? 1 : 0);
            } else {
                // At width 300 with 4 tabs per row, a tab here is at least 75 pixels wide.
                w = std::max(w, share);
            }
            rects_[static_cast<size_t>(i)] = QRect(x, top, w, rowHeight());
            x += w;
        }
    }
}

void TabRows::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    const int currentRow = current_ / tabsPerRow_;
    auto paintTab = [&](int i) {
        QStyleOptionTab option;
        option.initFrom(this);
        option.shape = QTabBar::RoundedNorth;
        option.rect = rects_[static_cast<size_t>(i)];
        option.text = captions_[i];
        option.row = i / tabsPerRow_;
        const int inRow = i % tabsPerRow_;
        // The last row may be shorter: with 10 tabs at 4 per row, tab 9 is in a row of 10 - 8 = 2
        // and so is drawn as its end.
        const int rowLength = std::min(tabsPerRow_, count() - (i / tabsPerRow_) * tabsPerRow_);
        option.position = rowLength == 1           ? QStyleOptionTab::OnlyOneTab
                          : inRow == 0             ? QStyleOptionTab::Beginning
                          : inRow == rowLength - 1 ? QStyleOptionTab::End
                                                   : QStyleOptionTab::Middle;
        if (i == current_) {
            option.state |= QStyle::State_Selected;
        } else if (i / tabsPerRow_ == currentRow) {
            // Tabs in the other rows keep the option's default, since the selected tab is beside
            // none of them.
            option.selectedPosition = i + 1 == current_   ? QStyleOptionTab::NextIsSelected
                                      : i - 1 == current_ ? QStyleOptionTab::PreviousIsSelected
                                                          : QStyleOptionTab::NotAdjacent;
        }
        // The style's own label keeps a wide margin that would cut the longer captions.
        painter.drawControl(QStyle::CE_TabBarTabShape, option);
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                       QPalette::WindowText));
        painter.drawText(option.rect, Qt::AlignCenter | Qt::TextSingleLine, option.text);
    };
    // Back rows first; the current tab last, so its raised shape lies over its neighbours.
    for (int visual = 0; visual < rowCount(); ++visual) {
        for (int i = 0; i < count(); ++i) {
            // A tab's visual row is recovered from the top edge layoutTabs gave it, so both must
            // use the same rowHeight.
            if (i != current_ && rects_[static_cast<size_t>(i)].top() == visual * rowHeight())
                paintTab(i);
        }
    }
    if (current_ >= 0) paintTab(current_);
}

void TabRows::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    const int index = tabAt(event->position().toPoint());
    if (index >= 0) setCurrentIndex(index);
    // Accepted even where no tab lies, so the press does not pass on to the parent.
    event->accept();
}

void TabRows::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
    event->accept();
    // The whole widget is tested rather than the pressed tab, because the press may have moved
    // that tab's row away from the pointer.
    if (rect().contains(event->position().toPoint())) emit clicked();
}

void TabRows::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutTabs();
}

void TabRows::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Row height and caption widths come from the font, so both the rectangles and the size hint
    // are out of date here.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        layoutTabs();
        updateGeometry();
    }
}

}  // namespace zibbo
