#include "ui/ChartWindow.h"

#include "dice/Statistics.h"
#include "ui/ErrorDisplay.h"
#include "ui/ResultListModels.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QShortcut>
#include <QSvgGenerator>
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
        for (std::size_t i = 0; i < fair.size(); ++i)
            line->append(static_cast<double>(i), fair[i]);
        chart->addSeries(line);
        line->attachAxis(xAxis);
        line->attachAxis(yAxis);
        top = std::max(top, *std::max_element(fair.begin(), fair.end()));
    }
    yAxis->setRange(0, top > 0 ? top * 1.05 : 1);
    yAxis->applyNiceNumbers();
    return chart;
}

QString Range(std::int64_t first, std::int64_t last) {
    return first == last ? QString::number(first) : QStringLiteral("%1–%2").arg(first).arg(last);
}

} // namespace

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
    statistics_->setFocusPolicy(Qt::StrongFocus);
    statistics_->setAccessibleName(tr("Statistics"));
    statistics_->setObjectName(QStringLiteral("statistics"));

    auto* save = new QPushButton(tr("&Save Image…"), this);
    auto* close = new QPushButton(tr("&Close"), this);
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
    layout->addLayout(buttons);
    setTabOrder(statistics_, save);
    setTabOrder(save, close);
}

QString ChartWindow::StatisticsText() const {
    return statistics_->text();
}

void ChartWindow::Show(const ChartSource& source) {
    if (kind_ == Kind::Faces)
        ShowFaces(source);
    else
        ShowSetTotals(source);
}

void ChartWindow::ShowFaces(const ChartSource& source) {
    const dice::FaceBins bins = dice::BinFaces(source.faces->Counts());
    const dice::FairnessTest test = dice::TestFairness(bins);
    QStringList categories;
    std::vector<double> counts;
    const std::int64_t faces = source.faces->Counts().Faces();
    for (std::size_t bin = 0; bin < bins.dice.size(); ++bin) {
        const std::int64_t first = static_cast<std::int64_t>(bin) * bins.width + 1;
        categories << Range(first, std::min(first + bins.width - 1, faces));
        counts.push_back(static_cast<double>(bins.dice[bin]));
    }
    QChart* old = view_->chart();
    view_->setChart(BarChart(tr("How often each face came up"), categories, counts, bins.expected));
    delete old;

    QString text = tr("Dice: %1").arg(test.dice);
    if (bins.width > 1)
        text += tr(", faces in groups of %1").arg(bins.width);
    if (test.degreesOfFreedom > 0)
        text += tr("\nPearson's chi-square: %1 with %2 degrees of freedom, p = %3")
                    .arg(test.statistic, 0, 'g', 4)
                    .arg(test.degreesOfFreedom)
                    .arg(test.pValue, 0, 'g', 2);
    text += QLatin1Char('\n') + QString::fromStdString(dice::FairnessVerdict(test));
    statistics_->setText(text);
}

void ChartWindow::ShowSetTotals(const ChartSource& source) {
    const SetListModel& sets = *source.sets;
    const auto count = static_cast<std::int64_t>(sets.Lines());
    dice::TotalsSummariser summariser;
    sets.ForEachTotals([&](std::span<const std::int32_t> totals) { summariser.Add(totals); });
    const dice::TotalsSummary summary = summariser.Summary();

    // Bins of equal width from the smallest total to the largest, at most kMaxBins of them.
    const std::int64_t span = count == 0 ? 1 : std::int64_t{summary.largest} - summary.smallest + 1;
    const std::int64_t width = (span + dice::kMaxBins - 1) / dice::kMaxBins;
    const auto binCount = static_cast<std::size_t>((span + width - 1) / width);
    std::vector<std::int64_t> tally(binCount, 0);
    sets.ForEachTotals([&](std::span<const std::int32_t> totals) {
        for (const std::int32_t total : totals) {
            const auto offset = static_cast<std::uint64_t>(std::int64_t{total} - summary.smallest);
            // Most requests' totals span few values: one bin each, and no division.
            ++tally[static_cast<std::size_t>(
                width == 1 ? offset : offset / static_cast<std::uint64_t>(width))];
        }
    });
    const std::vector<double> counts(tally.begin(), tally.end());
    QStringList categories;
    for (std::size_t bin = 0; bin < binCount; ++bin) {
        const std::int64_t first = summary.smallest + static_cast<std::int64_t>(bin) * width;
        categories << Range(first, std::min(first + width - 1, std::int64_t{summary.largest}));
    }

    // Fair dice: each set's total is the sum of its dice plus the bonus part, exactly.
    std::vector<double> fair;
    const bool exact = count > 0 && source.requestKnown && !source.dropWorst &&
                       dice::SumDistributionIsQuick(source.dice, source.sides);
    if (exact) {
        const std::vector<double> chance = dice::SumDistribution(source.dice, source.sides);
        const std::int64_t bonusPart =
            source.bonusOnAll ? std::int64_t{source.bonus} * source.dice : source.bonus;
        fair.assign(binCount, 0.0);
        for (std::size_t i = 0; i < chance.size(); ++i) {
            const std::int64_t total = source.dice + static_cast<std::int64_t>(i) + bonusPart;
            if (total >= summary.smallest && total <= summary.largest)
                fair[static_cast<std::size_t>((total - summary.smallest) / width)] +=
                    chance[i] * static_cast<double>(count);
        }
    }
    QChart* old = view_->chart();
    view_->setChart(BarChart(tr("The set totals"), categories, counts, fair));
    delete old;

    QString text = tr("Sets: %1").arg(summary.count);
    if (count > 0)
        text += tr("\nMean %1, standard deviation %2\nSmallest %3, largest %4")
                    .arg(summary.mean, 0, 'f', 2)
                    .arg(summary.standardDeviation, 0, 'f', 2)
                    .arg(summary.smallest)
                    .arg(summary.largest);
    if (exact)
        text += tr("\nThe line: the exact distribution for fair dice");
    statistics_->setText(text);
}

void ChartWindow::SaveImage() {
    const QString name = QFileDialog::getSaveFileName(this, tr("Save Image"), QString(),
                                                      tr("PNG image (*.png);;SVG image (*.svg)"));
    if (name.isEmpty())
        return;
    bool saved = false;
    if (name.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        QSvgGenerator svg;
        svg.setFileName(name);
        svg.setSize(view_->size());
        svg.setViewBox(view_->rect());
        QPainter painter;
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

} // namespace ui
