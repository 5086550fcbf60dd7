#pragma once
// The main window: the request fields, the options, the three result lists and the buttons. Its
// form (geometry, texts, fonts, items, tab order) is frmMain.ui; this class holds the handlers,
// the running total and the operations the roll request needs of a window.

#include "dice/RollWindow.h"
#include "dice/WorkerPool.h"
#include "ui/ChartWindow.h"
#include "ui/ResultListModels.h"
#include "ui/RollProgress.h"

#include <QDialog>
#include <QPointer>
#include <cstdint>
#include <memory>
#include <optional>

namespace Ui {
class TfrmRollsack;
}

namespace ui {

class Announcer;
class ChartWindow;

// A dialog gives the form its default button (Enter) and cancel key (Esc).
class TfrmRollsack : public QDialog, private dice::RollWindow {
    Q_OBJECT
public:
    // Requests are rolled with pool's threads helping.
    explicit TfrmRollsack(QWidget* parent = nullptr,
                          dice::WorkerPool& pool = dice::ProcessWorkerPool());
    ~TfrmRollsack() override;

    // Esc and the title bar's close button both end up here: they act as the Exit button.
    void reject() override;

    // When a long roll shows its progress (tests and the benchmark change it).
    void SetProgressTiming(RollProgress::Timing timing) { progress_.SetTiming(timing); }

protected:
    // Once the window has first been painted, it prepares the first roll while idle.
    void paintEvent(QPaintEvent* event) override;

private:
    // The form's controls made on window, once the fonts and resources they use are in place.
    static std::unique_ptr<Ui::TfrmRollsack> SetUpForm(TfrmRollsack* window);

    void FormCreate();
    void cmdRollDiceClick();
    void cmdExitClick();
    void cbLogToFileClick();

    // Shows the lists and charts as the last request left them, whether it ended or failed.
    void ShowRollResults();
    // Does once what the first roll would otherwise do on the user's click: the busy cursor is
    // made, and each list paints a stand-in of its results into an image of its own, so that
    // the first roll's paint finds the glyphs and the style's pixmaps made.
    void PrepareFirstRoll();

    void SetRunningTotal(std::int32_t value) override;
    std::int32_t RunningTotal() const override { return FRunningTotal; }

    // What the roll request reads and fills.
    std::string FieldText(dice::Field field) const override;
    bool IsChecked(dice::Option option) const override;
    void ClearList(dice::ResultList list) override;
    void StartRollLines(const dice::DieSequence& dice) override;
    void StartSetLines(const dice::SetSequence& sets) override;
    std::size_t Room(dice::ResultList list, std::size_t wanted) override;
    void AppendRollLines(std::size_t count) override;
    bool KeepsSetTotals() const override;
    void AppendSetLines(std::size_t count, std::span<const std::int32_t> totals) override;
    void AppendFaceLines(dice::FaceCounts counts) override;
    bool Progress(std::int32_t setsDone, std::int32_t sets) override;
    void SetTotalText(const std::string& text, bool stopped) override;

    void AnnounceTotal(const QString& total);
    void AnnounceStop(const QString& total);
#if ROLLSACK_CHARTS
    // The charts of the face and set lists, opened from their context menus.
    void AddChartAction(QWidget* list, int kind);
    void ShowChart(int kind);
    // Puts a new chart where it was when last closed, or else beside the form and the charts
    // open.
    void PlaceChart(ChartWindow& chart, int kind);
#endif
    ResultListModel& Model(dice::ResultList list);

    std::unique_ptr<Ui::TfrmRollsack> ui; // the controls, by their names
    dice::WorkerPool& pool_;
    Announcer* announcer_ = nullptr; // says each new total to screen readers
    RollProgress progress_;          // what a long roll shows
#if ROLLSACK_CHARTS
    QPointer<ChartWindow> charts_[2]; // by ChartWindow::Kind, while open
    struct ChartPlace {
        QPoint frame; // where the frame's top left stood
        QSize size;
    };
    std::optional<ChartPlace> chartsLeft_[2]; // where each was closed, for the rest of the run
#endif
    ChartSource chartSource_; // the lists, and what the last request read
    RollListModel rollModel_;
    FaceListModel faceModel_;
    SetListModel setModel_;
    std::int32_t FRunningTotal = 0;
    bool firstRollPrepared_ = false;
};

} // namespace ui
