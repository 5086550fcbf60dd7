// The charts beside the main window: opened from the face and set lists' context menus, they
// follow every roll and close with Esc; the main window stays as it was.

#include "tests/window/WindowSuite.h"
#include "ui/ChartWindow.h"

#include <QComboBox>

class ChartsTest : public WindowSuite {
    Q_OBJECT

    ui::ChartWindow* OpenChart(const char* list) {
        UseContextMenu(List(list), QStringLiteral("Show Chart…"));
        auto* chart = window_->findChild<ui::ChartWindow*>();
        if (chart && !QTest::qWaitForWindowExposed(chart))
            return nullptr;
        return chart;
    }
    void Roll(const char* sets) {
        Edit("txtSets")->setText(QString::fromLatin1(sets));
        Click("cmdRollDice");
    }

private Q_SLOTS:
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
        chart->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(chart));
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
        QVERIFY(text.endsWith(QStringLiteral("the exact distribution for fair dice")));

        Control<QCheckBox>("cbDropWorst")->setChecked(true); // no exact line with Drop Worst
        Roll("100");
        QVERIFY(!chart->StatisticsText().contains(QStringLiteral("exact distribution")));
        chart->close();
    }
};

ROLLSACK_WINDOW_SUITE(ChartsTest, "charts");

#include "ChartsTest.moc"
