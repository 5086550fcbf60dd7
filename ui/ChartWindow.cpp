/*
 * Shows a chart window for rolled dice, either how often each face came up or how the set totals
 * spread, with a line for fair dice, a statistics text and a way to save the picture. The kind
 * fixed at construction decides which widgets are built and which path Show takes. Each path has
 * the dice code work out bins, counts, expectations and a verdict, draws the bars through DrawBars
 * and fills the label. Bin order ties everything together: bar, category, line point, table row
 * and hover tip share one index.
 */
#include "ui/ChartWindow.h"

#include "dice/FaceChartStatistics.h"
#include "dice/SetChartStatistics.h"
#include "ui/ErrorDisplay.h"
#include "ui/ResultListModels.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCursor>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QShortcut>
#include <QSvgGenerator>
#include <QTableWidget>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <stdexcept>
#include <vector>

namespace ui {
namespace {

// Bars, with the line of what fair dice would give over them where there is one.
QChart* BarChart(const QString& title, const QStringList& categories,
                 const std::vector<double>& counts, const std::vector<double>& fair) {
    // The chart is returned without a parent, so the caller must hand it to a view or delete it.
    // Series and axes belong to the chart once added, and each must be added before attachAxis can
    // link them.
    auto* chart = new QChart;
    chart->setTitle(title);
    chart->legend()->setAlignment(Qt::AlignBottom);
    auto* bars = new QBarSet(QObject::tr("Rolled"));
    for (const double count : counts)
        *bars << count;
    auto* series = new QBarSeries;
    series->setBarWidth(0.9);
    series->append(bars);
    chart->addSeries(series);

    auto* xAxis = new QBarCategoryAxis;
    xAxis->append(categories);
    auto* yAxis = new QValueAxis;
    yAxis->setLabelFormat(QStringLiteral("%.0f"));
    chart->addAxis(xAxis, Qt::AlignBottom);
    chart->addAxis(yAxis, Qt::AlignLeft);
    series->attachAxis(xAxis);
    series->attachAxis(yAxis);

    double top = counts.empty() ? 1 : *std::max_element(counts.begin(), counts.end());
    if (!fair.empty()) {
        auto* line = new QLineSeries;
        line->setName(QObject::tr("Fair dice"));
        // A category axis centres category i on the value i, so using the index as x puts each
        // point over the middle of its bar. This needs fair to hold one value per category, in the
        // same order.
        for (std::size_t i = 0; i < fair.size(); ++i)
            line->append(static_cast<double>(i), fair[i]);
        chart->addSeries(line);
        line->attachAxis(xAxis);
        line->attachAxis(yAxis);
        top = std::max(top, *std::max_element(fair.begin(), fair.end()));
    }
    // The 5 % of headroom keeps the tallest bar or point off the upper edge: counts 3 and 7 with
    // fair values 5 and 5 give a top of 7, so the range ends at 7.35 before rounding to nice
    // numbers. With all counts zero the range is 0 to 1, as an axis needs some height.
    yAxis->setRange(0, top > 0 ? top * 1.05 : 1);
    yAxis->applyNiceNumbers();
    return chart;
}

// A bin of one value reads as that value, so 7 to 7 gives "7", while 7 to 9 gives "7–9".
QString Range(std::int64_t first, std::int64_t last) {
    return first == last ? QString::number(first) : QStringLiteral("%1–%2").arg(first).arg(last);
}

// A chance as a percentage, to three figures; one too small for them says so.
QString Percent(double chance) {
    // Zero is kept apart from a chance that is merely tiny. A chance of 0.12345 becomes "12.3 %";
    // below 0.0001 % the 'g' format turns to an exponent, and below 0.000001 % only the bound is
    // shown.
    if (chance <= 0)
        return QStringLiteral("0 %");
    if (chance < 1e-8)
        return QStringLiteral("< 0.000001 %");
    return QString::number(chance * 100, 'g', 3) + QStringLiteral(" %");
}

// Expected counts are seldom whole, hence one decimal: 100 dice with six faces give 16.7 for each.
QString FairCount(double count) {
    return QString::number(count, 'f', 1);
}

} // namespace

// Create it with new, since closing deletes it and any pointer kept elsewhere then dangles.
// Qt::Window makes it a window of its own although it has a parent, and the owner still deletes it
// if it is open when the owner goes.
ChartWindow::ChartWindow(Kind kind, QWidget* owner)
    : QWidget(owner, Qt::Window), kind_(kind), view_(new QChartView(this)),
      statistics_(new QLabel(this)) {
    setAttribute(Qt::WA_DeleteOnClose); // nothing is kept once it is closed
    setWindowTitle(kind == Kind::Faces ? tr("Dice Frequency — Chart") : tr("Dice sets — Chart"));
    resize(640, 480);

    view_->setRenderHint(QPainter::Antialiasing);
    view_->setAccessibleName(kind == Kind::Faces ? tr("Chart of the face counts")
                                                 : tr("Chart of the set totals"));
    statistics_->setTextFormat(Qt::PlainText);
    statistics_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Set after the interaction flags, because QLabel picks a focus policy of its own when they
    // change. StrongFocus lets Tab reach the text.
    statistics_->setFocusPolicy(Qt::StrongFocus);
    statistics_->setAccessibleName(tr("Statistics"));
    statistics_->setObjectName(QStringLiteral("statistics"));

    auto* save = new QPushButton(tr("&Save Image…"), this);
    auto* close = new QPushButton(tr("&Close"), this);
    // SaveImage reports failure by throwing, and Qt does not support exceptions leaving a slot, so
    // this connection goes through ConnectGuarded instead of plain connect.
    ConnectGuarded(save, &QPushButton::clicked, this, &ChartWindow::SaveImage);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(statistics_, 1);
    buttons->addWidget(save, 0, Qt::AlignBottom);
    buttons->addWidget(close, 0, Qt::AlignBottom);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view_, 1);
    // The last widget before the buttons in Tab order: the statistics, or the table where there is
    // one. The table exists for set totals alone, so code for faces must not touch chances_.
    QWidget* beforeSave = statistics_;
    if (kind == Kind::SetTotals) {
        // Each bar's numbers, for the keyboard and screen readers as well as the pointer.
        chances_ = new QTableWidget(0, 5, this);
        chances_->setObjectName(QStringLiteral("chances"));
        chances_->setAccessibleName(tr("Chance of each total"));
        chances_->setHorizontalHeaderLabels(
            {tr("Totals"), tr("Rolled"), tr("Fair dice"), tr("Exactly"), tr("At least")});
        chances_->verticalHeader()->hide();
        chances_->verticalHeader()->setDefaultSectionSize(chances_->fontMetrics().height() + 6);
        chances_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        chances_->setSelectionBehavior(QAbstractItemView::SelectRows);
        chances_->setSelectionMode(QAbstractItemView::SingleSelection);
        chances_->setTabKeyNavigation(false); // Tab goes on to the buttons
        chances_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        chances_->setFixedHeight(150);
        layout->addWidget(chances_);
        setTabOrder(statistics_, chances_);
        beforeSave = chances_;
        // 160 pixels taller than the size set above, which makes up for the table's fixed 150 and
        // leaves the chart about as high as in the other kind.
        resize(640, 640);
    }
    layout->addLayout(buttons);
    setTabOrder(beforeSave, save);
    setTabOrder(save, close);
}

QString ChartWindow::StatisticsText() const {
    return statistics_->text();
}

// May be called again to refresh an open window, as chart, table and text are all replaced. The
// source must carry faces or sets to match the kind, because the pointer is followed without a
// check.
void ChartWindow::Show(const ChartSource& source) {
    if (kind_ == Kind::Faces)
        ShowFaces(source);
    else
        ShowSetTotals(source);
}

void ChartWindow::ShowFaces(const ChartSource& source) {
    const dice::FaceChartStatistics chart = dice::WorkOutFaceChart(source.faces->Counts());
    const dice::FaceBins& binned = chart.binned;
    QStringList tips;
    for (std::size_t bin = 0; bin < binned.bins.Count(); ++bin)
        tips << tr("Face %1: %2 rolled, %3 from fair dice")
                    .arg(Range(binned.bins.First(bin), binned.bins.Last(bin)))
                    .arg(binned.dice[bin])
                    .arg(FairCount(binned.expected[bin]));
    DrawBars(tr("How often each face came up"), binned.bins, binned.dice, binned.expected, tips);

    QString text = tr("Dice: %1").arg(chart.test.counted);
    if (binned.bins.Width() > 1)
        text += tr(", faces in groups of %1").arg(binned.bins.Width());
    // Without degrees of freedom there is no test to quote, so the figures are left out and the
    // verdict alone explains the outcome.
    if (chart.test.degreesOfFreedom > 0)
        text += PearsonText(chart.test);
    text += QLatin1Char('\n') + VerdictText(chart.verdict, ChartWindow::Kind::Faces);
    statistics_->setText(text);
}

void ChartWindow::ShowSetTotals(const ChartSource& source) {
    const SetListModel& sets = *source.sets;
    // The pass pairs the number of pieces with a function that feeds their totals to a visitor. It
    // captures sets and source by reference, so it must not outlive this call.
    const dice::TotalsPass pass{sets.Pieces(), [&](const dice::SetSequence::Visit& visit) {
                                    sets.ForEachTotals(visit, source.lookUp);
                                }};
    const dice::SetChartStatistics chart = dice::WorkOutSetChart(pass, source.roll);
    const dice::TotalsSummary& summary = chart.summary;
    const dice::Bins& bins = chart.histogram.TotalBins();

    QStringList tips;
    // An empty fair means no exact distribution was worked out. The chances are then not read at
    // all, and dashes fill their columns.
    const bool fairKnown = !chart.fair.empty();
    // Rows must exist before setItem can fill them. The table owns its cells and deletes the old
    // ones when a later call replaces them.
    chances_->setRowCount(static_cast<int>(bins.Count()));
    for (std::size_t bin = 0; bin < bins.Count(); ++bin) {
        const QString totals = Range(bins.First(bin), bins.Last(bin));
        const QString rolled = QString::number(chart.histogram.Sets()[bin]);
        const QStringList row = {
            totals, rolled, fairKnown ? FairCount(chart.fair[bin]) : QStringLiteral("–"),
            fairKnown ? Percent(chart.chances[bin].exactly) : QStringLiteral("–"),
            fairKnown ? Percent(chart.chances[bin].atLeast) : QStringLiteral("–")};
        for (int column = 0; column < row.size(); ++column) {
            auto* cell = new QTableWidgetItem(row[column]);
            cell->setTextAlignment(column == 0 ? Qt::AlignLeft | Qt::AlignVCenter
                                               : Qt::AlignRight | Qt::AlignVCenter);
            chances_->setItem(static_cast<int>(bin), column, cell);
        }
        // Giving arg several strings at once fills all places in one pass, so a percent sign
        // inside an inserted chance cannot be taken for a place marker.
        tips << (fairKnown ? tr("Total %1: %2 rolled, %3 from fair dice\n"
                                "Chance of exactly this: %4, of at least this: %5")
                                 .arg(totals, rolled, row[2], row[3], row[4])
                           : tr("Total %1: %2 rolled").arg(totals, rolled));
    }
    DrawBars(tr("The set totals"), bins, chart.histogram.Sets(), chart.fair, tips);

    QString text = tr("Sets: %1").arg(summary.count);
    if (summary.count > 0)
        text += tr("\nMean %1, standard deviation %2\nSmallest %3, largest %4")
                    .arg(summary.mean, 0, 'f', 2)
                    .arg(summary.standardDeviation, 0, 'f', 2)
                    .arg(summary.smallest)
                    .arg(summary.largest);
    // Three outcomes: a line with its test and verdict, a note that the distribution would take
    // too long, or, when neither holds, no remark.
    if (fairKnown) {
        text += tr("\nThe line: the exact distribution for fair dice");
        if (chart.test.degreesOfFreedom > 0)
            text += PearsonText(chart.test);
        text += QLatin1Char('\n') + VerdictText(chart.verdict, ChartWindow::Kind::SetTotals);
    } else if (chart.distributionTooSlow) {
        text += tr("\nNo line: the exact distribution would take too long to work out");
    }
    statistics_->setText(text);
}

void ChartWindow::DrawBars(const QString& title, const dice::Bins& bins,
                           const std::vector<std::int64_t>& counts, const std::vector<double>& fair,
                           const QStringList& tips) {
    QStringList categories;
    for (std::size_t bin = 0; bin < bins.Count(); ++bin)
        categories << Range(bins.First(bin), bins.Last(bin));
    QChart* old = view_->chart();
    QChart* chart =
        BarChart(title, categories, std::vector<double>(counts.begin(), counts.end()), fair);
    // Hovering over a bar tells its numbers.
    for (QAbstractSeries* series : chart->series())
        if (auto* bars = qobject_cast<QBarSeries*>(series))
            connect(bars, &QBarSeries::hovered, this, [this, tips](bool over, int bar) {
                if (over && bar >= 0 && bar < tips.size())
                    QToolTip::showText(QCursor::pos(), tips[bar], view_);
                else
                    QToolTip::hideText();
            });
    view_->setChart(chart);
    // setChart gives the view the new chart and hands the previous one back to the caller, so it
    // is deleted here, and only after the view has let go of it.
    delete old;
}

// Starts with a line break, as it is appended to text already there. A statistic of 12.3456 reads
// "12.35" and a p of 0.0316 reads "0.032".
QString ChartWindow::PearsonText(const dice::FairnessTest& test) {
    return tr("\nPearson's chi-square: %1 with %2 degrees of freedom, p = %3")
        .arg(test.statistic, 0, 'g', 4)
        .arg(test.degreesOfFreedom)
        .arg(test.pValue, 0, 'g', 2);
}

void ChartWindow::SaveImage() {
    const QString name = QFileDialog::getSaveFileName(this, tr("Save Image"), QString(),
                                                      tr("PNG image (*.png);;SVG image (*.svg)"));
    if (name.isEmpty())
        return;
    bool saved = false;
    // The ending of the name decides the format, not the filter picked in the dialog: "roll.SVG"
    // is written as SVG, any other name as PNG.
    if (name.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        QSvgGenerator svg;
        svg.setFileName(name);
        svg.setSize(view_->size());
        svg.setViewBox(view_->rect());
        QPainter painter;
        // begin fails when the file cannot be opened, and rendering needs an active painter. The
        // result of end counts too, so saved is true only if both succeed.
        saved = painter.begin(&svg);
        if (saved) {
            view_->render(&painter);
            saved = painter.end();
        }
    } else {
        saved = view_->grab().save(name, "PNG");
    }
    if (!saved)
        throw std::runtime_error(tr("The image could not be saved to %1").arg(name).toStdString());
}

// A free function that borrows ChartWindow::tr, so its texts share that class's translation
// context. The p-value is formatted up front but appears only in the last two verdicts.
QString VerdictText(const dice::Verdict& verdict, ChartWindow::Kind kind) {
    const bool faces = kind == ChartWindow::Kind::Faces;
    const QString least = QString::number(dice::kLeastExpectedPerBin, 'g');
    const QString p = QString::number(verdict.pValue, 'g', 2);
    switch (verdict.kind) {
    case dice::VerdictKind::NothingCounted:
        return faces ? ChartWindow::tr("No dice rolled") : ChartWindow::tr("No sets rolled");
    case dice::VerdictKind::OneOutcome:
        return faces ? ChartWindow::tr("One face only: nothing to test")
                     : ChartWindow::tr("One total only: nothing to test");
    // Faces can quote what each would get, to three figures: 20 dice with six faces give 3.33. For
    // totals only the required minimum is named.
    case dice::VerdictKind::TooFew:
        return faces ? ChartWindow::tr("Too few dice for a verdict: fair dice would give each "
                                       "face %1, and the test wants at least %2")
                           .arg(QString::number(verdict.leastExpected, 'g', 3), least)
                     : ChartWindow::tr("Too few sets for a verdict: the test wants fair dice to "
                                       "give at least %1 sets to each of two groups of totals")
                           .arg(least);
    case dice::VerdictKind::Consistent:
        return ChartWindow::tr("Consistent with fair dice (p = %1)").arg(p);
    case dice::VerdictKind::Unlikely:
        // Leaves the switch for the final return, so every path returns a text without a default
        // case that would hide a kind added later from compiler warnings.
        break;
    }
    return ChartWindow::tr("Unlikely from fair dice (p = %1)").arg(p);
}

} // namespace ui
