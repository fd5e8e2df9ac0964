/*
 * Joins rows of tabs to a stack of pages and draws the frame around the page. The tabs hold the
 * current index: setCurrentIndex goes to them, and their currentChanged switches the page. No Qt
 * layout is used, so layoutParts places both children after a page is added, a resize, or a font
 * or style change.
 */
#include "ui/TabbedNotebook.h"

#include <QEvent>
#include <QStackedWidget>
#include <QStyleOptionTabWidgetFrame>
#include <QStylePainter>

#include "ui/TabRows.h"

namespace zibbo {

namespace {
constexpr int frameInsetPixels = 2;  // between the page frame and the page
}

TabbedNotebook::TabbedNotebook(int tabsPerRow, QWidget* parent)
    : QWidget(parent), tabs_(new TabRows(tabsPerRow, this)), pages_(new QStackedWidget(this)) {
    tabs_->setObjectName(QStringLiteral("tabRows"));
    connect(tabs_, &TabRows::currentChanged, this, [this](int index) {
        // The page is switched first, so listeners to the notebook's own signal find it in place.
        pages_->setCurrentIndex(index);
        emit currentChanged(index);
    });
    connect(tabs_, &TabRows::clicked, this, &TabbedNotebook::clicked);
}

void TabbedNotebook::addPage(const QString& caption, QWidget* page) {
    // Both lists must grow together, as one index serves both. The stack shows its first page by
    // itself, matching the first tab, which becomes current without a signal.
    pages_->addWidget(page);
    tabs_->addTab(caption);
    layoutParts();
}

int TabbedNotebook::count() const { return tabs_->count(); }
int TabbedNotebook::currentIndex() const { return tabs_->currentIndex(); }
void TabbedNotebook::setCurrentIndex(int index) { tabs_->setCurrentIndex(index); }
QWidget* TabbedNotebook::page(int index) const { return pages_->widget(index); }

QRect TabbedNotebook::pageFrame() const {
    const int top = tabs_->sizeHint().height();
    // With rows 60 pixels high in a notebook of height 400, the frame starts at 60 and is 340
    // high.
    return QRect(0, top, width(), height() - top);
}

void TabbedNotebook::layoutParts() {
    tabs_->setGeometry(0, 0, width(), tabs_->sizeHint().height());
    pages_->setGeometry(pageFrame().adjusted(frameInsetPixels, frameInsetPixels, -frameInsetPixels,
                                             -frameInsetPixels));
    // The current tab is drawn over the frame's top edge, joining it to its page.
    tabs_->raise();
}

void TabbedNotebook::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    frame.rect = pageFrame();
    frame.shape = QTabBar::RoundedNorth;
    frame.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    // The rows lie at (0, 0), so the tab's rectangle needs no translation into the notebook's
    // coordinates.
    frame.selectedTabRect = tabs_->tabRect(tabs_->currentIndex());
    painter.drawPrimitive(QStyle::PE_FrameTabWidget, frame);
}

void TabbedNotebook::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutParts();
}

bool TabbedNotebook::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) layoutParts();
    return handled;
}

}  // namespace zibbo
