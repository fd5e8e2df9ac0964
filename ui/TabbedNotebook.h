#pragma once

#include <QWidget>

class QStackedWidget;

namespace zibbo {

class TabRows;

// A notebook of pages under rows of tabs (see TabRows). Clicks inside a page stay in the page;
// only a click on the rows of tabs is reported as clicked().
class TabbedNotebook : public QWidget {
    Q_OBJECT

public:
    explicit TabbedNotebook(int tabsPerRow, QWidget* parent = nullptr);

    // The notebook takes the page.
    void addPage(const QString& caption, QWidget* page);
    int count() const;
    int currentIndex() const;
    void setCurrentIndex(int index);
    QWidget* page(int index) const;
    TabRows& tabRows() const { return *tabs_; }

signals:
    void clicked();
    void currentChanged(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    QRect pageFrame() const;
    void layoutParts();

    TabRows* tabs_;
    QStackedWidget* pages_;
};

}  // namespace zibbo
