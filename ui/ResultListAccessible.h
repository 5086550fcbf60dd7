#pragma once
// What a screen reader sees of a result list: a list whose items are its lines, read live from
// the model. An item's interface is made only when a screen reader asks for that row, so a list
// of a billion lines costs nothing until then.

#include <QAccessibleWidget>
#include <unordered_map>

namespace ui {

class ResultListView;

class ResultListAccessible : public QAccessibleWidget {
public:
    explicit ResultListAccessible(ResultListView* view);
    ~ResultListAccessible() override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    // Drops the interfaces of the lines read so far, when the lines are replaced.
    void ForgetLines();

private:
    ResultListView* View() const;
    mutable std::unordered_map<int, QAccessible::Id> items_; // by row, made on demand
};

} // namespace ui
