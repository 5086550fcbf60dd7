/*
 * Presents the rows of an item view to screen readers, one child interface per row. Hit tests and
 * focus queries are turned into row numbers and all pass through child, which makes an interface
 * on first request, registers it with Qt and keeps its id in items_. Each interface holds just the
 * view and its row, and reads text, place and state from them when asked.
 */
#include "ui/ResultListAccessible.h"

#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace ui {
namespace {

// One line of a result list, by its row.
class LineAccessible : public QAccessibleInterface {
public:
    LineAccessible(QAbstractItemView* view, int row) : view_(view), row_(row) {}

    int Row() const { return row_; }

    // False once the view is gone, or while the model has too few rows. The members that read the
    // row's index check this first.
    bool isValid() const override {
        return view_ && view_->model() && row_ < view_->model()->rowCount();
    }
    // A line has no QObject of its own, so Qt knows it by the id registered in child.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(view_.data());
    }
    QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }
    QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override { return nullptr; }

    QString text(QAccessible::Text type) const override {
        if (type != QAccessible::Name || !isValid())
            return {};
        return Index().data(Qt::DisplayRole).toString();
    }
    void setText(QAccessible::Text /*type*/, const QString& /*text*/) override {}
    // visualRect answers in viewport coordinates, while accessibility clients expect screen
    // coordinates.
    QRect rect() const override {
        if (!isValid())
            return {};
        const QRect area = view_->visualRect(Index());
        return {view_->viewport()->mapToGlobal(area.topLeft()), area.size()};
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid())
            return state;
        const QModelIndex index = Index();
        state.selectable = true;
        state.focusable = true;
        state.selected = view_->selectionModel()->isSelected(index);
        // The current line stays current when the view loses the keyboard, so both are checked.
        state.focused = view_->hasFocus() && view_->currentIndex() == index;
        // In a viewport 100 pixels high, a line starting at y 100 is invisible, while one starting
        // at y 99 still counts as shown.
        state.invisible = !view_->viewport()->rect().intersects(view_->visualRect(index));
        state.offscreen = state.invisible;
        return state;
    }

private:
    QModelIndex Index() const { return view_->model()->index(row_, 0, view_->rootIndex()); }

    // Becomes null when the view is destroyed, so an interface asked later finds no dangling
    // pointer.
    QPointer<QAbstractItemView> view_;
    int row_;
};

} // namespace

ResultListAccessible::ResultListAccessible(QAbstractItemView* view)
    : QAccessibleWidget(view, QAccessible::List) {}

// Registered interfaces belong to Qt's accessibility cache, so they are deleted through their ids,
// not directly.
ResultListAccessible::~ResultListAccessible() {
    for (const auto& [row, id] : items_)
        QAccessible::deleteAccessibleInterface(id);
}

// Walks the interfaces already made, not the range, so the cost follows what was read: with rows 2
// and 7000 read and rows 0 to 9 shown, one event is sent.
void ResultListAccessible::LinesShown(int first, int last) {
    // Rows past the end read as nothing until the list grows again.
    for (const auto& [row, id] : items_) {
        QAccessibleInterface* item = QAccessible::accessibleInterface(id);
        if (row >= first && row <= last && item && item->isValid()) {
            QAccessibleEvent renamed(item, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&renamed);
        }
    }
}

QAbstractItemView* ResultListAccessible::View() const {
    return static_cast<QAbstractItemView*>(widget());
}

int ResultListAccessible::childCount() const {
    return View()->model() ? View()->model()->rowCount(View()->rootIndex()) : 0;
}

QAccessibleInterface* ResultListAccessible::child(int index) const {
    if (index < 0 || index >= childCount())
        return nullptr;
    // Looked up before making one, so that a row never gets two interfaces.
    const auto known = items_.find(index);
    if (known != items_.end())
        return QAccessible::accessibleInterface(known->second);
    auto* item = new LineAccessible(View(), index);
    items_.emplace(index, QAccessible::registerAccessibleInterface(item));
    return item;
}

// A null or foreign interface fails the cast, and a line of another list fails the parent check;
// both give -1.
int ResultListAccessible::indexOfChild(const QAccessibleInterface* child) const {
    const auto* line = dynamic_cast<const LineAccessible*>(child);
    return line && line->parent() == this ? line->Row() : -1;
}

QAccessibleInterface* ResultListAccessible::childAt(int x, int y) const {
    const QPoint inViewport = View()->viewport()->mapFromGlobal(QPoint(x, y));
    const QModelIndex index = View()->indexAt(inViewport);
    return index.isValid() ? child(index.row()) : nullptr;
}

QAccessibleInterface* ResultListAccessible::focusChild() const {
    const QModelIndex current = View()->currentIndex();
    return View()->hasFocus() && current.isValid() ? child(current.row()) : nullptr;
}

} // namespace ui
