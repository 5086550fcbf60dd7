#pragma once
// The view of one result list: a list box of uniform 13-pixel rows in the order appended, with
// single selection, keyboard navigation and a vertical scroll bar when the lines do not fit.
//
// Every geometry follows from the row number and nothing is kept per row, so a list of a
// billion lines costs the view no more than a list of ten, and only the rows on screen are
// ever asked for their text.
//
// Ctrl+C copies the selected line; the context menu offers Copy and Copy All, then the view's
// own actions (addAction). A line's clipboard text is the line as shown; Copy All puts every
// line in order, one per line.

#include <QAbstractItemView>

namespace ui {

class ResultListView : public QAbstractItemView {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 13;
    // Copy All refuses longer lists: their text would take hundreds of megabytes.
    static constexpr int kMaxCopyLines = 10'000'000;

    explicit ResultListView(QWidget* parent = nullptr);

    // Copies the selected line, when there is one.
    void CopySelected() const;
    // Copies every line; throws std::runtime_error when there are more than kMaxCopyLines.
    void CopyAll() const;
    // Paints lines as its rows would, and its scroll bar as a long list's, into an image of its
    // own: what the list's first paint of results would otherwise do on the click that rolled
    // them (the glyphs rasterised, the style's pixmaps cached) is done there.
    void PaintStandIn(const QStringList& lines) const;

    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;
    // Type-ahead search would read every line of a long list; the lines hold no names to find.
    void keyboardSearch(const QString& /*search*/) override {}

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override { return 0; }
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex& /*index*/) const override { return false; }
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;

    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void rowsInserted(const QModelIndex& parent, int start, int end) override;
    void reset() override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    // Tells screen readers that the lines changed.
    void TellScreenReaders();
    int Rows() const;
    int TopRow() const;
    // Rows that fit whole in the viewport, at least one.
    int PageRows() const;
    // The row at height y of the viewport, and the viewport height of row's top (held to
    // a safe range far off screen).
    qint64 RowAt(int y) const;
    int RowTop(qint64 row) const;
    QModelIndex Row(qint64 row) const;
    QModelIndex Selected() const;
};

} // namespace ui
