// The charts beside the main window: opened from the face and set lists' context menus, they
// follow every roll and close with Esc; the main window stays as it was.

#include "tests/window/WindowSuite.h"
#include "ui/ChartWindow.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QLabel>
#include <QLineSeries>
#include <QScreen>
#include <QTableWidget>
#include <QWindow>
#include <array>
#include <cmath>

namespace {

// What a chart draws: each bar's category and value, and the points of the line of fair dice.
struct Drawn {
    QStringList categories;
    QList<double> bars;
    QList<QPointF> fair;
};

Drawn DrawnOn(const ui::ChartWindow* window) {
    Drawn drawn;
    const QChart* chart = window->findChild<QChartView*>()->chart();
    for (QAbstractSeries* series : chart->series()) {
        if (const auto* bars = qobject_cast<QBarSeries*>(series)) {
            const QBarSet* rolled = bars->barSets().at(0);
            for (int bar = 0; bar < rolled->count(); ++bar)
                drawn.bars << rolled->at(bar);
        } else if (const auto* line = qobject_cast<QLineSeries*>(series)) {
            drawn.fair = line->points();
        }
    }
    for (QAbstractAxis* axis : chart->axes(Qt::Horizontal))
        if (auto* categories = qobject_cast<QBarCategoryAxis*>(axis))
            drawn.categories = categories->categories();
    return drawn;
}

// A bar's category, "7" or "1–10", as the totals it holds.
std::pair<int, int> RangeOf(const QString& category) {
    const QStringList ends = category.split(QChar(0x2013));
    return {ends.front().toInt(), ends.back().toInt()};
}

// The set totals the set list shows, "Set 1: 14" and so on.
QList<int> Totals(const QAbstractItemView* list) {
    QList<int> totals;
    for (const QString& line : Lines(list))
        totals << line.section(QStringLiteral(": "), 1).toInt();
    return totals;
}

// The display's screen of that size, where it has one: the offscreen platform is given one of
// each size the tests want (tests/window/screens.json), an X server has the one it has.
QScreen* ScreenOfSize(QSize size) {
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->availableGeometry().size() == size)
            return screen;
    return nullptr;
}

std::int64_t Area(const QRect& rect) {
    return rect.isEmpty() ? 0 : std::int64_t{rect.width()} * rect.height();
}

// The least of covered that a window of size frame can cover from any place within available,
// tried place by place.
std::int64_t LeastCover(const QRect& available, const QRect& covered, QSize frame) {
    std::int64_t least = Area(covered);
    for (int y = available.top(); y + frame.height() <= available.bottom() + 1; ++y)
        for (int x = available.left(); x + frame.width() <= available.right() + 1; ++x)
            least = std::min(least, Area(QRect({x, y}, frame).intersected(covered)));
    return least;
}

} // namespace

class ChartsTest : public WindowSuite {
    Q_OBJECT

    // The chart that list's menu opens, once it is on screen.
    ui::ChartWindow* OpenChart(const char* list) {
        const QList<ui::ChartWindow*> before = window_->findChildren<ui::ChartWindow*>();
        UseContextMenu(List(list), QStringLiteral("Show Chart…"));
        for (ui::ChartWindow* chart : window_->findChildren<ui::ChartWindow*>())
            if (!before.contains(chart))
                return QTest::qWaitForWindowExposed(chart) ? chart : nullptr;
        return nullptr;
    }
    // Moves the form's frame to at, and waits until the window system has it there.
    bool MoveForm(QPoint at) {
        window_->move(at);
        return QTest::qWaitFor([&] { return window_->frameGeometry().topLeft() == at; });
    }
    void Roll(const char* sets) {
        Edit("txtSets")->setText(QString::fromLatin1(sets));
        Click("cmdRollDice");
    }
    void Ask(const char* dice, const char* sides, const char* bonus) {
        Control<QComboBox>("cboNumDice")->setCurrentText(QString::fromLatin1(dice));
        Control<QComboBox>("cboType")->setCurrentText(QString::fromLatin1(sides));
        Edit("txtBonus")->setText(QString::fromLatin1(bonus));
    }
    // The set chart, open over requests of dice d sides + bonus.
    ui::ChartWindow* OpenSetChart(const char* dice, const char* sides, const char* bonus) {
        Ask(dice, sides, bonus);
        return OpenChart("lstSets");
    }
    void Roll(const char* sets, bool bonusOnAll) {
        Control<QCheckBox>("cbBonusOnAll")->setChecked(bonusOnAll);
        Roll(sets);
    }

private Q_SLOTS:
    // A chart opens to the right of the form, top edges level, where it fits on the form's
    // screen; else to its left; and where nothing fits, where it covers the least of the form.
    void chartOpensBesideTheForm_data() {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QPoint>("form"); // where the form's frame stands on that screen
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("side");
        QTest::newRow("room on either side") << QSize(2560, 1440) << QPoint(1000, 300) << "lstFreq"
                                             << "right";
        QTest::newRow("room on the left only") << QSize(1400, 900) << QPoint(700, 128) << "lstSets"
                                               << "left";
        QTest::newRow("no room beside it") << QSize(1024, 768) << QPoint(242, 128) << "lstFreq"
                                           << "least";
    }
    void chartOpensBesideTheForm() {
        QFETCH(QSize, screen);
        QFETCH(QPoint, form);
        QFETCH(QString, list);
        QFETCH(QString, side);
        const QScreen* shown = ScreenOfSize(screen);
        if (!shown)
            QSKIP("this display has no screen of that size");
        const QRect available = shown->availableGeometry();
        QVERIFY(MoveForm(available.topLeft() + form));
        QPointer<ui::ChartWindow> chart = OpenChart(qPrintable(list));
        QVERIFY(chart);
        QCOMPARE(chart->windowHandle()->transientParent(), window_->windowHandle());
        const QRect formFrame = window_->frameGeometry();
        const QRect chartFrame = chart->frameGeometry();
        QVERIFY2(available.contains(chartFrame), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                .arg(chartFrame.x())
                                                                .arg(chartFrame.y())
                                                                .arg(chartFrame.width())
                                                                .arg(chartFrame.height())));
        if (side == QLatin1String("least")) {
            QCOMPARE(Area(chartFrame.intersected(formFrame)),
                     LeastCover(available, formFrame, chartFrame.size()));
        } else {
            QCOMPARE(chartFrame.top(), formFrame.top());
            if (side == QLatin1String("right"))
                QCOMPARE(chartFrame.left(), formFrame.right() + 1);
            else
                QCOMPARE(chartFrame.right(), formFrame.left() - 1);
        }
        chart->close();
    }

    // The second chart goes beside the form where there is room, or else beside the first,
    // covering neither.
    void secondChartOpensBesideTheFirst() {
        const QScreen* shown = ScreenOfSize({2560, 1440});
        if (!shown)
            QSKIP("this display has no screen of 2560x1440");
        QVERIFY(MoveForm(shown->availableGeometry().topLeft() + QPoint(242, 128)));
        QPointer<ui::ChartWindow> faces = OpenChart("lstFreq");
        QPointer<ui::ChartWindow> sets = OpenChart("lstSets");
        QVERIFY(faces && sets);
        const QRect first = faces->frameGeometry();
        const QRect second = sets->frameGeometry();
        QVERIFY(!second.intersects(first));
        QVERIFY(!second.intersects(window_->frameGeometry()));
        QCOMPARE(second.topLeft(), QPoint(first.right() + 1, first.top()));
        faces->close();
        sets->close();
    }

    // A chart that was moved, resized and closed opens again where the user left it, however
    // the form has moved since.
    void chartOpensAgainWhereItWasLeft() {
        const QRect available = window_->screen()->availableGeometry();
        QPointer<ui::ChartWindow> chart = OpenChart("lstFreq");
        QVERIFY(chart);
        const QPoint left = available.topLeft() + QPoint(10, 20);
        chart->resize(500, 400);
        chart->move(left);
        QTRY_COMPARE(chart->frameGeometry().topLeft(), left);
        chart->close();
        QTRY_VERIFY(chart.isNull());

        QVERIFY(MoveForm(available.topLeft() + QPoint(300, 200)));
        chart = OpenChart("lstFreq");
        QVERIFY(chart);
        QCOMPARE(chart->frameGeometry().topLeft(), left);
        QCOMPARE(chart->size(), QSize(500, 400));
        chart->close();
    }

    void faceChartFollowsEveryRollAndClosesWithEsc() {
        Roll("1");
        QPointer<ui::ChartWindow> chart = OpenChart("lstFreq");
        QVERIFY(chart);
        QVERIFY(chart->isWindow() && chart->isVisible());
        QVERIFY2(chart->StatisticsText().startsWith(QStringLiteral("Dice: 3\n")),
                 qPrintable(chart->StatisticsText()));
        QVERIFY(chart->StatisticsText().contains(QStringLiteral("Too few dice for a verdict")));

        Roll("1000"); // 3000 dice: 500 a face for fair dice
        QVERIFY2(chart->StatisticsText().startsWith(QStringLiteral("Dice: 3000\nPearson's")),
                 qPrintable(chart->StatisticsText()));
        QVERIFY(chart->StatisticsText().contains(QStringLiteral("with 5 degrees of freedom")));
        QVERIFY(chart->StatisticsText().contains(QStringLiteral("fair dice (p = ")));

        // Esc is the chart window's own shortcut, so it must be the active window, as it is
        // for a user who presses it there; on a real X server activation takes a round trip.
        QVERIFY(MakeActive(chart));
        QTest::keyClick(chart, Qt::Key_Escape);
        QTRY_VERIFY(chart.isNull()); // closed and gone: nothing is kept
        QVERIFY(window_->isVisible());
        Roll("2"); // the window goes on without it
        QCOMPARE(List("lstSets")->model()->rowCount(), 2);
    }

    void setChartDrawsTheExactDistributionWhereItCan() {
        QPointer<ui::ChartWindow> chart = OpenChart("lstSets");
        QVERIFY(chart);
        QCOMPARE(chart->StatisticsText(), QStringLiteral("Sets: 0"));
        Roll("10000");
        const QString text = chart->StatisticsText();
        QVERIFY2(text.startsWith(QStringLiteral("Sets: 10000\nMean 10.")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Smallest 3, largest 18")));
        QVERIFY(text.contains(QStringLiteral("\nThe line: the exact distribution for fair dice\n"
                                             "Pearson's chi-square: ")));
        QVERIFY2(text.contains(QStringLiteral("with 15 degrees of freedom, p = ")),
                 qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("\nConsistent with fair dice (p = ")));

        Ask("100", "200", "0"); // with Drop Worst, too slow to work out: no line, and it says so
        Control<QCheckBox>("cbDropWorst")->setChecked(true);
        Roll("20");
        QVERIFY(chart->StatisticsText().endsWith(
            QStringLiteral("\nNo line: the exact distribution would take too long to work out")));
        QVERIFY(DrawnOn(chart).fair.isEmpty());
        chart->close();
    }

    // Totals from 1 to 1000 share 100 bars at most: every total is counted in the bar whose
    // range holds it, and the ranges follow each other from the smallest total to the largest.
    void setChartCountsEveryTotalInTheBarOfItsRange() {
        Ask("1", "1000", "0");
        Roll("3000");
        QPointer<ui::ChartWindow> chart = OpenChart("lstSets");
        QVERIFY(chart);
        const Drawn drawn = DrawnOn(chart);
        const QList<int> totals = Totals(List("lstSets"));
        QCOMPARE(totals.size(), 3000);
        QVERIFY(drawn.categories.size() <= 100);
        QCOMPARE(drawn.bars.size(), drawn.categories.size());
        QVERIFY2(RangeOf(drawn.categories.front()).second > RangeOf(drawn.categories.front()).first,
                 "several totals share a bar");
        QCOMPARE(RangeOf(drawn.categories.front()).first,
                 *std::min_element(totals.begin(), totals.end()));
        QCOMPARE(RangeOf(drawn.categories.back()).second,
                 *std::max_element(totals.begin(), totals.end()));
        QList<double> expected(drawn.categories.size(), 0);
        for (qsizetype bar = 0; bar < drawn.categories.size(); ++bar) {
            const auto [first, last] = RangeOf(drawn.categories[bar]);
            if (bar > 0)
                QCOMPARE(first, RangeOf(drawn.categories[bar - 1]).second + 1);
            for (const int total : totals)
                if (total >= first && total <= last)
                    ++expected[bar];
        }
        QCOMPARE(drawn.bars, expected);
        chart->close();
    }

    // The line of fair dice over 3d6 with a bonus of 5 lies at the totals the bonus part moves
    // the dice to: 5 once, or 5 for each die with Bonus On All. Fair 3d6 counted die by die.
    void setChartDrawsTheFairLineWhereTheBonusPutsTheTotals() {
        std::array<int, 19> ways{}; // of each sum of 3d6
        for (int a = 1; a <= 6; ++a)
            for (int b = 1; b <= 6; ++b)
                for (int c = 1; c <= 6; ++c)
                    ++ways[static_cast<std::size_t>(a + b + c)];
        QPointer<ui::ChartWindow> chart = OpenSetChart("3", "6", "5");
        QVERIFY(chart);
        for (const bool bonusOnAll : {false, true}) {
            Roll("6000", bonusOnAll);
            const int bonusPart = bonusOnAll ? 15 : 5;
            const Drawn drawn = DrawnOn(chart);
            QCOMPARE(drawn.fair.size(), drawn.categories.size());
            for (qsizetype bar = 0; bar < drawn.categories.size(); ++bar) {
                const auto [total, last] = RangeOf(drawn.categories[bar]);
                QCOMPARE(total, last); // a bar for each total
                const int sum = total - bonusPart;
                QVERIFY2(sum >= 3 && sum <= 18, qPrintable(drawn.categories[bar]));
                QCOMPARE(drawn.fair[bar].x(), double(bar));
                QVERIFY2(
                    std::abs(drawn.fair[bar].y() -
                             ways[static_cast<std::size_t>(sum)] * 6000.0 / 216) < 1e-6,
                    qPrintable(QStringLiteral("total %1: %2").arg(total).arg(drawn.fair[bar].y())));
            }
        }
        chart->close();
    }

    // 4d6, drop the lowest: the line is the exact distribution (21 of 1296 for 18, 1 for 3), the
    // totals pass the test, and each bar's chances are in the table, which Tab reaches.
    void setChartOfFourDiceDropLowest() {
        QPointer<ui::ChartWindow> chart = OpenSetChart("4", "6", "0");
        QVERIFY(chart);
        Control<QCheckBox>("cbDropWorst")->setChecked(true);
        Roll("12960");
        const Drawn drawn = DrawnOn(chart);
        QCOMPARE(drawn.categories.front(), QStringLiteral("3"));
        QCOMPARE(drawn.categories.back(), QStringLiteral("18"));
        QVERIFY(std::abs(drawn.fair.back().y() - 210) < 1e-6);
        QVERIFY(std::abs(drawn.fair.front().y() - 10) < 1e-6);
        const QString text = chart->StatisticsText();
        QVERIFY2(text.contains(QStringLiteral("The line: the exact distribution for fair dice")),
                 qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("\nConsistent with fair dice (p = ")),
                 qPrintable(text));

        auto* table = chart->findChild<QTableWidget*>(QStringLiteral("chances"));
        QVERIFY(table);
        QCOMPARE(table->rowCount(), 16);
        const auto cells = [&](int row) {
            QStringList texts;
            for (int column = 0; column < table->columnCount(); ++column)
                texts << table->item(row, column)->text();
            return texts;
        };
        QCOMPARE(cells(15).mid(2), QStringList({"210.0", "1.62 %", "1.62 %"}));
        QCOMPARE(cells(0)[4], QStringLiteral("100 %"));
        QCOMPARE(cells(0)[3], QStringLiteral("0.0772 %"));
        QCOMPARE(cells(15)[1].toInt(), static_cast<int>(drawn.bars.back()));

        QVERIFY(MakeActive(chart));
        auto* statistics = chart->findChild<QLabel*>(QStringLiteral("statistics"));
        statistics->setFocus();
        QTest::keyClick(statistics, Qt::Key_Tab);
        QTRY_COMPARE(chart->focusWidget(), table); // the chart's own focus, active or not
        chart->close();
    }

    // A bonus near the largest total: the totals wrap past it, as the set list shows them, or
    // with Bonus On All the bonus part wraps first. The chart counts the totals the list shows,
    // and the line of fair dice lies over those bars, all of its sets within the chart.
    void setChartAndListAgreeWhereTotalsWrap() {
        QPointer<ui::ChartWindow> chart = OpenSetChart("3", "6", "2147483640");
        QVERIFY(chart);
        for (const bool bonusOnAll : {false, true}) {
            Roll("2000", bonusOnAll);
            const QList<int> totals = Totals(List("lstSets"));
            QCOMPARE(totals.size(), 2000);
            const Drawn drawn = DrawnOn(chart);
            QCOMPARE(drawn.fair.size(), drawn.categories.size());
            double fairSets = 0;
            for (qsizetype bar = 0; bar < drawn.categories.size(); ++bar) {
                const auto [first, last] = RangeOf(drawn.categories[bar]);
                const auto listed = std::count_if(totals.begin(), totals.end(), [&](int total) {
                    return total >= first && total <= last;
                });
                QCOMPARE(drawn.bars[bar], double(listed));
                if (listed > 0)
                    QVERIFY2(drawn.fair[bar].y() > 0, qPrintable(drawn.categories[bar]));
                fairSets += drawn.fair[bar].y();
            }
            QVERIFY2(std::abs(fairSets - 2000) < 1e-6, qPrintable(QString::number(fairSets)));
        }
        chart->close();
    }
};

ROLLSACK_WINDOW_SUITE(ChartsTest, "charts");

#include "ChartsTest.moc"
