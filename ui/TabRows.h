#pragma once

#include <QRect>
#include <QStringList>
#include <QWidget>
#include <vector>

namespace zibbo {

// A row of tabs that wraps into several rows of at most tabsPerRow tabs, the row holding the
// current tab lying next to the page as in the classic multi-row notebook. Qt's own tab bar
// only scrolls a single row.
//
// A press on a tab makes it current; releasing the button over the rows is a click, whatever
// tab it is on, the current one included.
class TabRows : public QWidget {
    Q_OBJECT

public:
    explicit TabRows(int tabsPerRow, QWidget* parent = nullptr);

    void addTab(const QString& caption);
    int count() const { return static_cast<int>(captions_.size()); }
    QString tabText(int index) const { return captions_.value(index); }
    int currentIndex() const { return current_; }
    void setCurrentIndex(int index);
    int rowCount() const;
    // Where the tab lies now; rows move when the current tab changes row.
    QRect tabRect(int index) const;
    int tabAt(const QPoint& pos) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void currentChanged(int index);
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int rowHeight() const;
    int naturalWidth(int index) const;
    void layoutTabs();

    int tabsPerRow_;
    QStringList captions_;
    std::vector<QRect> rects_;
    int current_ = -1;
};

}  // namespace zibbo
