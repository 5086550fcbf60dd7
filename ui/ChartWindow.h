#pragma once
// A chart of one result list, in a small window of its own beside the main window: the face
// list as bars of how often each face came up against what fair dice would give, with Pearson's
// chi-square test in plain words; or the set list as a histogram of the set totals, with the
// exact distribution of fair dice over it where that can be had quickly, the same test of the
// totals against it, and a table of each bar's chances. It follows every roll while open, says
// its statistics as text too, closes with Esc and keeps nothing.

#include "dice/Bins.h"
#include "dice/FairnessTest.h"
#include "dice/RollRequest.h"

#include <QWidget>
#include <functional>
#include <vector>

class QChartView;
class QLabel;
class QTableWidget;

namespace ui {

class FaceListModel;
class SetListModel;

// What the charts are drawn from after a roll: the window's lists, and what the request that
// filled them read.
struct ChartSource {
    const FaceListModel* faces = nullptr;
    const SetListModel* sets = nullptr;
    dice::RollReport roll;
    // Called now and then on the window's thread while a chart reads every set total, which
    // for billions of sets takes seconds: the window looks up meanwhile.
    std::function<void()> lookUp;
};

class ChartWindow : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Faces, SetTotals };

    ChartWindow(Kind kind, QWidget* owner);

    // Draws the chart and its statistics anew.
    void Show(const ChartSource& source);
    QString StatisticsText() const;

Q_SIGNALS:
    // The window is closing: where its frame stood, and the size it had.
    void Closing(QPoint framePosition, QSize size);

protected:
    // Inline: the Windows build has no charts, yet its form holds ChartSource from this header,
    // and moc reads the class.
    void closeEvent(QCloseEvent* event) override {
        Q_EMIT Closing(pos(), size());
        QWidget::closeEvent(event);
    }

private:
    void ShowFaces(const ChartSource& source);
    void ShowSetTotals(const ChartSource& source);
    // Puts a chart of counts in bins, with the line of fair dice where there is one, in place
    // of the one shown.
    void DrawBars(const QString& title, const dice::Bins& bins,
                  const std::vector<std::int64_t>& counts, const std::vector<double>& fair,
                  const QStringList& tips);
    static QString PearsonText(const dice::FairnessTest& test);
    void SaveImage();

    Kind kind_;
    QChartView* view_;
    QLabel* statistics_;
    QTableWidget* chances_ = nullptr; // the set chart's bars, in numbers
};

// A test's verdict in plain words, of the face counts or of the set totals.
QString VerdictText(const dice::Verdict& verdict, ChartWindow::Kind kind);

} // namespace ui
