#pragma once
// The main window: the request fields, the options, the three result lists and the buttons. Its
// form (geometry, texts, fonts, items, tab order) is frmMain.ui; this class holds the handlers,
// the running total and the operations the roll request needs of a window.

#include "dice/RollWindow.h"
#include "dice/WorkerPool.h"
#include "ui/ChartWindow.h"
#include "ui/ResultListModels.h"

#include <QDialog>
#include <QPointer>
#include <cstdint>
#include <memory>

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

private:
    void FormCreate();
    void cmdRollDiceClick();
    void cmdExitClick();
    void cbLogToFileClick();

    // Shows the lists and charts as the last request left them, whether it ended or failed.
    void ShowRollResults();

    void SetRunningTotal(std::int32_t value) override;
    std::int32_t RunningTotal() const override { return FRunningTotal; }

    // What the roll request reads and fills.
    std::string FieldText(dice::Field field) const override;
    bool IsChecked(dice::Option option) const override;
    void ClearList(dice::ResultList list) override;
    void StartRollLines(const dice::DieSequence& dice) override;
    std::size_t AppendRollLines(std::size_t count) override;
    void AppendSetLine(std::int32_t set, std::int32_t total) override;
    void AppendFaceLines(dice::FaceCounts counts) override;
    void SetTotalText(const std::string& text) override;

    void AnnounceTotal(const QString& total);
    // The charts of the face and set lists, opened from their context menus.
    void AddChartAction(QWidget* list, int kind);
    void ShowChart(int kind);
    ResultListModel& Model(dice::ResultList list);

    std::unique_ptr<Ui::TfrmRollsack> ui; // the controls, by their names
    dice::WorkerPool& pool_;
    Announcer* announcer_ = nullptr;  // says each new total to screen readers
    QPointer<ChartWindow> charts_[2]; // by ChartWindow::Kind, while open
    ChartSource chartSource_;         // the lists, and what the last request read
    RollListModel rollModel_;
    FaceListModel faceModel_;
    SetListModel setModel_;
    std::int32_t FRunningTotal = 0;
};

} // namespace ui
