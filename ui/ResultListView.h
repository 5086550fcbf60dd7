#pragma once
// The view of one result list: a list box of uniform 13-pixel rows in the order appended, with
// single selection and a vertical scroll bar when the lines do not fit.

#include <QListView>

namespace ui {

class ResultListView : public QListView {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 13;

    explicit ResultListView(QWidget* parent = nullptr);
};

} // namespace ui

using ui::ResultListView; // the name the form refers to
