#include "ui/ResultListView.h"

#include "ui/BusyCursor.h"
#include "ui/ErrorDisplay.h"
#include "ui/ResultListAccessible.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QImage>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStringListModel>
#include <QStyleOptionSlider>
#include <QStyledItemDelegate>
#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

namespace ui {
namespace {

// Pixel positions of rows far off screen are held to this, so that sums of positions in the
// item-view framework cannot overflow an int.
constexpr qint64 kFarPixels = std::numeric_limits<int>::max() / 4;

int ClampPixels(qint64 pixels) {
    return static_cast<int>(std::clamp(pixels, -kFarPixels, kFarPixels));
}

// Paints a line as the style's item panel (selection, hover) with the text in the palette's
// colours. Lines are short plain text with no icon or check box, so it skips the text layout a
// general delegate does for every item, which is most of the cost of a long list's paint.
class LineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem item = option;
        item.text = index.data(Qt::DisplayRole).toString();
        item.features |= QStyleOptionViewItem::HasDisplay;
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &item, painter, widget);

        QPalette::ColorGroup group = QPalette::Normal;
        if (!(item.state & QStyle::State_Enabled))
            group = QPalette::Disabled;
        else if (!(item.state & QStyle::State_Active))
            group = QPalette::Inactive;
        const bool selected = item.state & QStyle::State_Selected;
        painter->setPen(
            item.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, &item, widget) + 1;
        // A line wider than the list is cut off at the list's edge.
        const QFontMetrics& metrics = item.fontMetrics;
        const int baseline =
            item.rect.top() + (item.rect.height() - metrics.height()) / 2 + metrics.ascent();
        painter->drawText(QPoint(item.rect.left() + margin, baseline), item.text);

        if (item.state & QStyle::State_HasFocus) {
            QStyleOptionFocusRect focus;
            focus.QStyleOption::operator=(item);
            focus.backgroundColor =
                item.palette.color(group, selected ? QPalette::Highlight : QPalette::Window);
            style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
        }
    }
};

} // namespace

ResultListView::ResultListView(QWidget* parent) : QAbstractItemView(parent) {
    setItemDelegate(new LineDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabKeyNavigation(false);
}

int ResultListView::Rows() const {
    return model() ? model()->rowCount(rootIndex()) : 0;
}

int ResultListView::TopRow() const {
    return verticalScrollBar()->value();
}

int ResultListView::PageRows() const {
    return std::max(1, viewport()->height() / kRowHeight);
}

qint64 ResultListView::RowAt(int y) const {
    return qint64{TopRow()} + y / kRowHeight;
}

int ResultListView::RowTop(qint64 row) const {
    return ClampPixels((row - TopRow()) * kRowHeight);
}

QModelIndex ResultListView::Row(qint64 row) const {
    if (row < 0 || row >= Rows())
        return {};
    return model()->index(static_cast<int>(row), 0, rootIndex());
}

QRect ResultListView::visualRect(const QModelIndex& index) const {
    if (!index.isValid() || index.parent() != rootIndex())
        return {};
    return {0, RowTop(index.row()), viewport()->width(), kRowHeight};
}

void ResultListView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (!index.isValid())
        return;
    const int row = index.row();
    const int page = PageRows();
    const int top = TopRow();
    QScrollBar* bar = verticalScrollBar();
    switch (hint) {
    case PositionAtTop:
        bar->setValue(row);
        break;
    case PositionAtBottom:
        bar->setValue(row - page + 1);
        break;
    case PositionAtCenter:
        bar->setValue(row - page / 2);
        break;
    case EnsureVisible:
        if (row < top)
            bar->setValue(row);
        else if (qint64{row} >= qint64{top} + page)
            bar->setValue(row - page + 1);
        break;
    }
}

QModelIndex ResultListView::indexAt(const QPoint& point) const {
    if (point.y() < 0 || point.x() < 0 || point.x() >= viewport()->width())
        return {};
    return Row(RowAt(point.y()));
}

QModelIndex ResultListView::moveCursor(CursorAction action, Qt::KeyboardModifiers /*modifiers*/) {
    const int rows = Rows();
    if (rows == 0)
        return {};
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return Row(0);
    qint64 row = current.row();
    switch (action) {
    case MoveUp:
    case MovePrevious:
        --row;
        break;
    case MoveDown:
    case MoveNext:
        ++row;
        break;
    case MovePageUp:
        row -= PageRows();
        break;
    case MovePageDown:
        row += PageRows();
        break;
    case MoveHome:
        row = 0;
        break;
    case MoveEnd:
        row = rows - 1;
        break;
    case MoveLeft:
    case MoveRight:
        break;
    }
    return Row(std::clamp<qint64>(row, 0, rows - 1));
}

int ResultListView::verticalOffset() const {
    return ClampPixels(qint64{TopRow()} * kRowHeight);
}

void ResultListView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) {
    const QRect area = rect.normalized();
    const qint64 first = RowAt(std::max(0, area.top()));
    const qint64 last = std::min<qint64>(Rows() - 1, RowAt(std::max(0, area.bottom())));
    if (first > last) {
        selectionModel()->select(QItemSelection(), command);
        return;
    }
    selectionModel()->select(QItemSelection(Row(first), Row(last)), command);
}

QRegion ResultListView::visualRegionForSelection(const QItemSelection& selection) const {
    // Only the rows on screen matter, however many a range covers.
    const qint64 top = TopRow();
    const qint64 bottom = RowAt(viewport()->height());
    QRegion region;
    for (const QItemSelectionRange& range : selection) {
        const qint64 first = std::max<qint64>(range.top(), top);
        const qint64 last = std::min<qint64>(range.bottom(), bottom);
        if (first <= last)
            region += QRect(0, RowTop(first), viewport()->width(),
                            static_cast<int>((last - first + 1) * kRowHeight));
    }
    return region;
}

QModelIndex ResultListView::Selected() const {
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? QModelIndex() : selected.first();
}

void ResultListView::CopySelected() const {
    const QModelIndex line = Selected();
    if (line.isValid())
        QGuiApplication::clipboard()->setText(line.data(Qt::DisplayRole).toString());
}

void ResultListView::CopyAll() const {
    const int rows = Rows();
    if (rows > kMaxCopyLines)
        throw std::runtime_error(tr("Copy All takes at most %1 lines; this list has %2")
                                     .arg(kMaxCopyLines)
                                     .arg(rows)
                                     .toStdString());
    const BusyCursor busy;
    QString text;
    text.reserve(qsizetype{rows} * 16);
    for (int row = 0; row < rows; ++row) {
        if (row > 0)
            text += QLatin1Char('\n');
        text += Row(row).data(Qt::DisplayRole).toString();
    }
    QGuiApplication::clipboard()->setText(text);
}

void ResultListView::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        CopySelected();
        event->accept();
        return;
    }
    QAbstractItemView::keyPressEvent(event);
}

void ResultListView::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    QAction* copy = menu.addAction(tr("Copy"));
    copy->setShortcut(QKeySequence::Copy); // shown beside the item; the key is handled above
    copy->setEnabled(Selected().isValid());
    QAction* copyAll = menu.addAction(tr("Copy All"));
    copyAll->setEnabled(Rows() > 0);
    ConnectGuarded(copy, &QAction::triggered, this, &ResultListView::CopySelected);
    ConnectGuarded(copyAll, &QAction::triggered, this, &ResultListView::CopyAll);
    // What the window adds for this list (Show Chart...) follows.
    if (!actions().isEmpty()) {
        menu.addSeparator();
        menu.addActions(actions());
    }
    menu.exec(event->globalPos());
}

void ResultListView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QStyle::State baseState = option.state;
    const QModelIndex current = currentIndex();
    const qint64 first = RowAt(event->rect().top());
    const qint64 last = std::min<qint64>(Rows() - 1, RowAt(event->rect().bottom()));
    for (qint64 row = first; row <= last; ++row) {
        const QModelIndex index = Row(row);
        option.rect = QRect(0, RowTop(row), viewport()->width(), kRowHeight);
        option.state = baseState;
        if (selectionModel()->isSelected(index))
            option.state |= QStyle::State_Selected;
        if (index == current && hasFocus())
            option.state |= QStyle::State_HasFocus;
        itemDelegate()->paint(&painter, option, index);
    }
}

void ResultListView::PaintStandIn(const QStringList& lines) const {
    // The image is opaque, as a window's backing store is, and at the screen's pixel ratio, so
    // that the text is drawn by the same font engine into the same glyph cache.
    const qreal ratio = devicePixelRatio();
    QImage image(size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    QPainter painter(&image);
    painter.setFont(viewport()->font());
    const QStringListModel model(lines);
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // A glyph is kept for each quarter pixel it may start at, as a line may put it at any.
    for (int quarter = 0; quarter < 4; ++quarter) {
        painter.setTransform(QTransform::fromTranslate(quarter / 4.0, 0));
        for (int row = 0; row < model.rowCount(); ++row) {
            option.rect = QRect(0, row * kRowHeight, viewport()->width(), kRowHeight);
            itemDelegate()->paint(&painter, option, model.index(row));
        }
    }
    painter.resetTransform();
    const QScrollBar* bar = verticalScrollBar();
    QStyleOptionSlider barOption;
    barOption.initFrom(bar);
    barOption.orientation = Qt::Vertical;
    barOption.subControls = QStyle::SC_All;
    barOption.maximum = 1000;
    barOption.pageStep = PageRows();
    barOption.rect = QRect(0, 0, style()->pixelMetric(QStyle::PM_ScrollBarExtent, &barOption, bar),
                           viewport()->height());
    style()->drawComplexControl(QStyle::CC_ScrollBar, &barOption, &painter, bar);
}

void ResultListView::updateGeometries() {
    QScrollBar* bar = verticalScrollBar();
    bar->setSingleStep(1);
    bar->setPageStep(PageRows());
    bar->setRange(0, std::max(0, Rows() - PageRows()));
    // Setting the policy the list has lays its scroll bar out at once, so that a bar that comes
    // or goes with the rows is painted with them, not a pass of the loop after (the scroll area
    // would otherwise do it in a queued call).
    if (isVisible() && bar->isVisible() != (bar->maximum() > 0))
        setVerticalScrollBarPolicy(verticalScrollBarPolicy());
    QAbstractItemView::updateGeometries();
}

void ResultListView::scrollContentsBy(int /*dx*/, int dy) {
    // The scroll bar counts rows.
    const qint64 pixels = qint64{dy} * kRowHeight;
    if (pixels < viewport()->height() && -pixels < viewport()->height())
        viewport()->scroll(0, dy * kRowHeight);
    else
        viewport()->update();
}

void ResultListView::rowsInserted(const QModelIndex& parent, int start, int end) {
    QAbstractItemView::rowsInserted(parent, start, end);
    // Laid out now (the range, one paint of the rows), which also ends the layout a reset
    // before scheduled: it would paint the same rows again once the loop next turns.
    doItemsLayout();
    // A row read before holds another line now.
    if (QAccessible::isActive())
        if (auto* list =
                dynamic_cast<ResultListAccessible*>(QAccessible::queryAccessibleInterface(this)))
            list->LinesShown(start, end);
    TellScreenReaders();
}

void ResultListView::reset() {
    QAbstractItemView::reset();
    TellScreenReaders();
}

void ResultListView::TellScreenReaders() {
    // One event for a change of the lines, however many: the first line is announced as new,
    // so a client that keeps what it read reads the list's children again.
    if (!QAccessible::isActive() || Rows() == 0)
        return;
    QAccessibleEvent added(this, QAccessible::ObjectCreated);
    added.setChild(0);
    QAccessible::updateAccessibility(&added);
}

void ResultListView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QAbstractItemView::currentChanged(current, previous);
    // A screen reader follows the focus from line to line.
    if (QAccessible::isActive() && current.isValid() && hasFocus()) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(current.row());
        QAccessible::updateAccessibility(&focus);
    }
}

} // namespace ui
