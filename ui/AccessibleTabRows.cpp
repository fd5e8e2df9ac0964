/*
 * Gives assistive technology a tree for TabRows: one interface for the widget and one child
 * interface for each tab. A factory registered with Qt builds the parent when the widget is first
 * asked about, and the parent creates its children on demand and keeps their ids by index. The
 * children store no caption or state, but read both from the widget at each query, so they follow
 * its changes without being told.
 */
#include "ui/AccessibleTabRows.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <map>

#include "ui/TabRows.h"

namespace zibbo {

namespace {

// One tab: it has no widget of its own, so it is an interface of its own over its rows.
class AccessibleTab final : public QAccessibleInterface {
public:
    AccessibleTab(TabRows* rows, int index) : rows_(rows), index_(index) {}

    // Qt or a client may still hold this interface after the widget is gone or has fewer tabs. The
    // QPointer then reads as null, or the index is out of range (index 3 of 3 tabs), and the
    // queries below return empty values.
    bool isValid() const override { return rows_ && index_ < rows_->count(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return rows_ ? rows_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return rows_ ? QAccessible::queryAccessibleInterface(rows_.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        if (!isValid() || t != QAccessible::Name) return {};
        return rows_->tabText(index_);
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid()) return {};
        const QRect r = rows_->tabRect(index_);
        // tabRect is in the widget's coordinates, while accessibility clients expect screen
        // coordinates.
        return {rows_->mapToGlobal(r.topLeft()), r.size()};
    }
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid()) return s;
        s.selectable = true;
        s.selected = rows_->currentIndex() == index_;
        s.invisible = !rows_->isVisible();
        return s;
    }

private:
    QPointer<TabRows> rows_;
    int index_;
};

// Registration hands the child interfaces to Qt's accessibility cache, so this class holds ids
// rather than pointers and deletes the children through those ids when it goes.
class AccessibleRows final : public QAccessibleWidget {
public:
    explicit AccessibleRows(TabRows* rows) : QAccessibleWidget(rows, QAccessible::PageTabList) {}
    ~AccessibleRows() override {
        for (const auto& [index, id] : tabs_) QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return rows()->count(); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= rows()->count()) return nullptr;
        // An index keeps its interface once made, even if the tab count drops and grows again.
        // indexOfChild depends on this, because it compares pointers.
        auto found = tabs_.find(index);
        if (found == tabs_.end()) {
            const auto id =
                QAccessible::registerAccessibleInterface(new AccessibleTab(rows(), index));
            found = tabs_.emplace(index, id).first;
        }
        return QAccessible::accessibleInterface(found->second);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (int i = 0; i < childCount(); ++i) {
            if (this->child(i) == child) return i;
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        // A point off the tabs needs no check here, as child() turns an index out of range into
        // null.
        return child(rows()->tabAt(rows()->mapFromGlobal(QPoint(x, y))));
    }

private:
    TabRows* rows() const { return static_cast<TabRows*>(widget()); }

    mutable std::map<int, QAccessible::Id> tabs_;
};

QAccessibleInterface* tabRowsFactory(const QString& className, QObject* object) {
    // Qt passes the class name from the meta-object, namespace included, so renaming the class or
    // its namespace means changing this string too. The cast below relies on the match; null
    // leaves the object to other factories.
    if (className == QLatin1String("zibbo::TabRows") && object && object->isWidgetType())
        return new AccessibleRows(static_cast<TabRows*>(object));
    return nullptr;
}

}  // namespace

void installAccessibleTabRows() {
    // The static's initialiser runs once, so repeated calls register the factory a single time.
    static const bool installed = [] {
        QAccessible::installFactory(tabRowsFactory);
        return true;
    }();
    (void)installed;
}

}  // namespace zibbo
