#include "ui/frmMain.h"

#include "ui/Announcer.h"
#include "ui/BusyCursor.h"
#include "ui/ChartPlacement.h"
#include "ui/ErrorDisplay.h"
#include "ui/WindowAccessibility.h"

// The generated form names its widget parameter after the form, as the single instance is.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
#include "ui_frmMain.h"
#pragma GCC diagnostic pop

#include "dice/ResultLines.h"
#include "dice/RollRequest.h"

#include <QAction>
#include <QCoreApplication>
#include <QFont>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <utility>
#include <vector>

// The form's icon lives in this static library's resources, which the linker would drop unless
// they are asked for (outside any namespace, as Qt's resource macro wants).
static void LoadFormResources() {
    Q_INIT_RESOURCE(rollsack);
}

namespace ui {

namespace {

// Where the form stands on screen, as designed (not centred).
constexpr QPoint kDesignedPosition{242, 128};

// The form's font is rarely installed outside Windows; these have close enough metrics for
// every caption to fit its control.
void SubstituteFormFont() {
    static const bool once = [] {
        QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                                   {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                    QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
        return true;
    }();
    (void)once;
}

} // namespace

std::unique_ptr<Ui::TfrmRollsack> TfrmRollsack::SetUpForm(TfrmRollsack* window) {
    SubstituteFormFont();
    LoadFormResources();
    InstallWindowAccessibility();
    auto form = std::make_unique<Ui::TfrmRollsack>();
    form->setupUi(window);
    return form;
}

TfrmRollsack::TfrmRollsack(QWidget* parent, dice::WorkerPool& pool)
    : QDialog(parent), ui(SetUpForm(this)), pool_(pool), progress_(this, ui->cmdExit),
      setModel_(kMaxRows, pool) {
    announcer_ = new Announcer(this);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    move(kDesignedPosition);
    // The dice and sides are taken as typed: a completer would turn a typed "1" into "10" on
    // Enter or when the focus leaves.
    ui->cboNumDice->setCompleter(nullptr);
    ui->cboType->setCompleter(nullptr);

    ui->lstRollList->setModel(&rollModel_);
    ui->lstFreq->setModel(&faceModel_);
    ui->lstSets->setModel(&setModel_);

    // The lists and charts show what a request reached, also when it failed half-way: they are
    // shown once it has ended, not while its failure unwinds.
    connect(ui->cmdRollDice, &QPushButton::clicked, this,
            [this] { RunGuarded([this] { cmdRollDiceClick(); }, [this] { ShowRollResults(); }); });
    ConnectGuarded(ui->cmdExit, &QPushButton::clicked, this, &TfrmRollsack::cmdExitClick);
    ConnectGuarded(ui->cbLogToFile, &QCheckBox::toggled, this, &TfrmRollsack::cbLogToFileClick);
    chartSource_.faces = &faceModel_;
    chartSource_.sets = &setModel_;
    chartSource_.lookUp = [this] { progress_.LookUp(); };
#if ROLLSACK_CHARTS
    AddChartAction(ui->lstFreq, static_cast<int>(ChartWindow::Kind::Faces));
    AddChartAction(ui->lstSets, static_cast<int>(ChartWindow::Kind::SetTotals));
#endif
    RunGuarded([this] { FormCreate(); });
}

TfrmRollsack::~TfrmRollsack() = default;

void TfrmRollsack::reject() {
    ui->cmdExit->click();
}

void TfrmRollsack::FormCreate() {
    SetRunningTotal(0);
    ui->cboNumDice->setCurrentIndex(2); // "3"
    ui->cboType->setCurrentIndex(3);    // "6"
}

void TfrmRollsack::cmdRollDiceClick() {
    const BusyCursor busy;
    progress_.Start();
    dice::RollDiceRequest(*this, dice::ProcessRandomSource(), chartSource_.roll,
                          rolllog::SystemClock, pool_);
}

void TfrmRollsack::ShowRollResults() {
    rollModel_.Publish();
    faceModel_.Publish();
    setModel_.Publish();
#if ROLLSACK_CHARTS
    // Nothing is worked out while no chart is open; an open one reads every set, the window
    // looking up meanwhile as during the roll.
    for (const QPointer<ChartWindow>& chart : charts_)
        if (chart)
            chart->Show(chartSource_);
#endif
    progress_.Finish();
}

void TfrmRollsack::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    // After the paint that shows the window, not before it.
    if (!std::exchange(firstRollPrepared_, true))
        QTimer::singleShot(0, this, [this] { RunGuarded([this] { PrepareFirstRoll(); }); });
}

void TfrmRollsack::PrepareFirstRoll() {
    BusyCursor::Prepare();
    // Stand-ins: lines of each list's kind, with every digit and a minus sign between them.
    const auto line = [](const std::string& text) { return QString::fromStdString(text); };
    ui->lstRollList->PaintStandIn({line(dice::RollLineText(1234567890, 6, 5))});
    ui->lstFreq->PaintStandIn({line(dice::FaceLineText(6, 1234567890))});
    ui->lstSets->PaintStandIn({line(dice::SetLineText(1234567890, -987654321))});
}

void TfrmRollsack::cmdExitClick() {
    // The window can be closed while a roll runs: the roll stops after its run of sets, and the
    // loop ends once it has.
    progress_.Cancel();
    QCoreApplication::quit();
}

void TfrmRollsack::cbLogToFileClick() {
    ui->txtLogFile->setVisible(ui->cbLogToFile->isChecked());
}

void TfrmRollsack::SetRunningTotal(std::int32_t value) {
    FRunningTotal = value;
}

std::string TfrmRollsack::FieldText(dice::Field field) const {
    switch (field) {
    case dice::Field::Dice:
        return ui->cboNumDice->currentText().toStdString();
    case dice::Field::Sides:
        return ui->cboType->currentText().toStdString();
    case dice::Field::Sets:
        return ui->txtSets->text().toStdString();
    case dice::Field::Bonus:
        return ui->txtBonus->text().toStdString();
    case dice::Field::LogFile:
        break;
    }
    return ui->txtLogFile->text().toStdString();
}

bool TfrmRollsack::IsChecked(dice::Option option) const {
    switch (option) {
    case dice::Option::DropWorst:
        return ui->cbDropWorst->isChecked();
    case dice::Option::Accumulate:
        return ui->cbAccumulate->isChecked();
    case dice::Option::BonusOnAll:
        return ui->cbBonusOnAll->isChecked();
    case dice::Option::LogToFile:
        break;
    }
    return ui->cbLogToFile->isChecked();
}

ResultListModel& TfrmRollsack::Model(dice::ResultList list) {
    return dice::OfList<ResultListModel>(list, rollModel_, faceModel_, setModel_);
}

void TfrmRollsack::ClearList(dice::ResultList list) {
    Model(list).Clear();
}

void TfrmRollsack::StartRollLines(const dice::DieSequence& dice) {
    rollModel_.Start(dice);
}

void TfrmRollsack::StartSetLines(const dice::SetSequence& sets) {
    setModel_.Start(sets);
}

std::size_t TfrmRollsack::Room(dice::ResultList list, std::size_t wanted) {
    if (list == dice::ResultList::Set)
        return setModel_.Reserve(wanted);
    return std::min(wanted, Model(list).Room());
}

void TfrmRollsack::AppendRollLines(std::size_t count) {
    rollModel_.Append(count);
}

bool TfrmRollsack::KeepsSetTotals() const {
    return setModel_.KeepsTotals();
}

void TfrmRollsack::AppendSetLines(std::size_t count, std::span<const std::int32_t> totals) {
    setModel_.Append(count, totals);
}

bool TfrmRollsack::Progress(std::int32_t setsDone, std::int32_t sets) {
    return progress_.Report(setsDone, sets);
}

void TfrmRollsack::AppendFaceLines(dice::FaceCounts counts) {
    faceModel_.Show(std::move(counts));
}

void TfrmRollsack::SetTotalText(const std::string& text, bool stopped) {
    const QString total = QString::fromStdString(text);
    ui->txtTotal->setText(total);
    if (stopped)
        AnnounceStop(total);
    else
        AnnounceTotal(total);
}

void TfrmRollsack::AnnounceTotal(const QString& total) {
    announcer_->Say(tr("Total %1").arg(total));
}

void TfrmRollsack::AnnounceStop(const QString& total) {
    const dice::RollReport& roll = chartSource_.roll;
    announcer_->Say(tr("Roll stopped after %1 of %2 sets. Total %3")
                        .arg(roll.setsDone)
                        .arg(roll.fields.sets)
                        .arg(total));
}

#if ROLLSACK_CHARTS
void TfrmRollsack::AddChartAction(QWidget* list, int kind) {
    auto* action = new QAction(tr("Show Chart…"), list);
    list->addAction(action);
    connect(action, &QAction::triggered, this,
            [this, kind] { RunGuarded([this, kind] { ShowChart(kind); }); });
}

void TfrmRollsack::ShowChart(int kind) {
    QPointer<ChartWindow>& chart = charts_[kind];
    if (!chart) {
        chart = new ChartWindow(static_cast<ChartWindow::Kind>(kind), this);
        connect(chart, &ChartWindow::Closing, this, [this, kind](QPoint frame, QSize size) {
            chartsLeft_[kind] = ChartPlace{frame, size};
        });
        PlaceChart(*chart, kind);
    }
    // A chart of billions of sets takes seconds to draw: the window stays alive as in a roll.
    progress_.Start();
    chart->Show(chartSource_);
    progress_.Finish();
    chart->show();
    chart->raise();
    chart->activateWindow();
}

void TfrmRollsack::PlaceChart(ChartWindow& chart, int kind) {
    // Where the user left it, unless no screen shows that place any more.
    if (const std::optional<ChartPlace>& left = chartsLeft_[kind];
        left && QGuiApplication::screenAt(QRect(left->frame, left->size).center())) {
        chart.resize(left->size);
        chart.move(left->frame);
        return;
    }
    // A chart not shown yet has no frame: it will have the form's, as a window of the same kind.
    // Where the compositor alone places windows (Wayland), it ignores the place, and places the
    // chart by its own rule as a window of the form's (its transient parent).
    const QRect form = frameGeometry();
    const QRect inside = geometry();
    const QMargins frame(inside.left() - form.left(), inside.top() - form.top(),
                         form.right() - inside.right(), form.bottom() - inside.bottom());
    std::vector<QRect> taken{form};
    for (const QPointer<ChartWindow>& open : charts_)
        if (open && open != &chart && open->isVisible())
            taken.push_back(open->frameGeometry());
    chart.move(PlaceBeside(screen()->availableGeometry(), taken, chart.size().grownBy(frame)));
}
#endif

} // namespace ui
