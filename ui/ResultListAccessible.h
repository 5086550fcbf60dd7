#pragma once
// What a screen reader sees of a result list: a list whose items are its lines, read live from
// the model through Qt's item-view interface, so it needs nothing of the view's own class. An
// item's interface is made only when a screen reader asks for that row, so a list of a billion
// lines costs nothing until then. An item stands for its row for as long as the list lives,
// whatever line the row holds, so that no item a screen reader keeps ever names another row's
// line.

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <unordered_map>

namespace ui {

class ResultListAccessible : public QAccessibleWidget {
public:
    explicit ResultListAccessible(QAbstractItemView* view);
    ~ResultListAccessible() override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    // Tells screen readers that rows first..last, those of them read before, hold new lines:
    // one that keeps what it read reads them again.
    void LinesShown(int first, int last);

private:
    QAbstractItemView* View() const;
    mutable std::unordered_map<int, QAccessible::Id> items_; // by row, made on demand
};

} // namespace ui
