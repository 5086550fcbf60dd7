// Long rolls: the progress dialog with its sets done, Cancel by Esc and by a click part-way
// through a logged request (the lists, the log's whole lines, the total and the next roll's
// dice), the window repainting meanwhile, and small rolls that show nothing.

#include "dice/Dice.h"
#include "dice/RandomSource.h"
#include "dice/WorkerPool.h"
#include "tests/window/WindowSuite.h"
#include "ui/Announcer.h"
#include "ui/ChartWindow.h"

#include <QAccessible>
#include <QComboBox>
#include <QFile>
#include <QProgressBar>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <chrono>
#include <fstream>

using namespace std::chrono_literals;

namespace {

// Calls act with the progress dialog once it is up and some sets are done, from inside the roll
// (its events are handled then).
class WhenDialogShows : public QObject {
public:
    WhenDialogShows(QWidget* window, std::function<void(QProgressDialog*)> act)
        : window_(window), act_(std::move(act)) {
        connect(&timer_, &QTimer::timeout, this, [this] {
            auto* dialog = window_->findChild<QProgressDialog*>();
            if (!dialog || !dialog->isVisible() || dialog->value() == 0)
                return;
            timer_.stop();
            act_(dialog);
        });
        timer_.start(5);
    }

private:
    QWidget* window_;
    std::function<void(QProgressDialog*)> act_;
    QTimer timer_;
};

// Counts the paint events a widget gets.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

class ProgressTest : public WindowSuite {
    Q_OBJECT

public:
    // Its long rolls must last until they are stopped, on any machine. The largest request the
    // fields take, 2,147,483,647 sets of one die, takes about 20 ms on 13 threads of a fast
    // machine, and a busy one let it end before an Alt+X could stop it. On one thread it takes
    // 145 ms there, all of it on the window's own thread, which answers the keys and clicks
    // between runs of sets: what delays them delays the roll as much.
    ProgressTest() : WindowSuite(OneThread()) {}

private:
    static dice::WorkerPool& OneThread() {
        static dice::WorkerPool pool(1);
        return pool;
    }

    void Type(QWidget* field, const QString& text) {
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, text);
    }
    void Request(const QString& sets, const QString& dice) {
        Type(Edit("txtSets"), sets);
        Type(Control<QComboBox>("cboNumDice"), dice);
    }
    QString Announced() const { return window_->findChild<ui::Announcer*>()->Message(); }

private Q_SLOTS:
    // A roll that ends within half a second shows nothing: no dialog is even made.
    void smallRollsShowNothing() {
        Request(QStringLiteral("300000"), QStringLiteral("3"));
        Click("cmdRollDice");
        QCOMPARE(List("lstSets")->model()->rowCount(), 300000);
        QVERIFY(!window_->findChild<QProgressDialog*>());
        QVERIFY(Announced().startsWith(QStringLiteral("Total ")));
        QVERIFY(errors_.isEmpty());
    }

    void cancelPartWayThroughALoggedRoll_data() {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("Esc") << true;
        QTest::newRow("a click on Cancel") << false;
    }

    // Cancel stops at a set boundary: the lists, the log and the total hold the sets done, and
    // the generator stands where they leave it, so the next roll goes on from there.
    void cancelPartWayThroughALoggedRoll() {
        QFETCH(bool, byEscape);
        QTemporaryDir folder;
        const QString log = folder.filePath(QStringLiteral("dice.log"));
        QFile(log).open(QIODevice::WriteOnly);
        QTest::mouseClick(Control<QCheckBox>("cbLogToFile"), Qt::LeftButton, {}, QPoint(6, 8));
        Type(Edit("txtLogFile"), log);
        const QString asked = QStringLiteral("20000000");
        Request(asked, QStringLiteral("1"));
        window_->SetProgressTiming({100ms, 20ms});
        const dice::RandomSource before = dice::ProcessRandomSource();

        WhenDialogShows cancel(window_.get(), [byEscape](QProgressDialog* dialog) {
            if (byEscape)
                QTest::keyClick(dialog, Qt::Key_Escape);
            else
                QTest::mouseClick(dialog->findChild<QPushButton*>(), Qt::LeftButton);
        });
        Edit("txtSets")->setFocus();
        QTest::keyClick(Edit("txtSets"), Qt::Key_Return);

        QVERIFY(errors_.isEmpty());
        QVERIFY(!window_->findChild<QProgressDialog*>() ||
                !window_->findChild<QProgressDialog*>()->isVisible());
        const int done = List("lstSets")->model()->rowCount();
        QVERIFY2(done > 0 && done < asked.toInt(), qPrintable(QString::number(done)));
        QCOMPARE(List("lstRollList")->model()->rowCount(), done);

        // Every set done, in the lists and the log, and nothing after.
        dice::RandomSource random = before;
        std::vector<int> faces(7);
        std::uint32_t total = 0;
        std::ifstream file(log.toStdString(), std::ios::binary);
        std::string line;
        const QAbstractItemModel* sets = List("lstSets")->model();
        const QAbstractItemModel* rolls = List("lstRollList")->model();
        for (int set = 1; set <= done; ++set) {
            const std::int32_t die = dice::RollDice(random, 1, 6, 0);
            ++faces[static_cast<std::size_t>(die)];
            total += static_cast<std::uint32_t>(die);
            const std::string text = "Set " + std::to_string(set) + ": 1d6=" + std::to_string(die);
            QVERIFY(std::getline(file, line));
            if (line.size() < text.size() + 2 ||
                line.compare(line.size() - text.size() - 2, text.size() + 2, " " + text + "\r"))
                QFAIL(qPrintable("log line " + QString::number(set) + ": " +
                                 QString::fromStdString(line)));
            if (set % 9973 == 1 || set == done) {
                QCOMPARE(rolls->index(set - 1, 0).data().toString(), QString::fromStdString(text));
                QCOMPARE(sets->index(set - 1, 0).data().toString(),
                         QStringLiteral("Set %1: %2").arg(set).arg(die));
            }
        }
        QVERIFY2(!std::getline(file, line), "no line past the sets done");
        QStringList faceLines;
        for (int face = 1; face <= 6; ++face)
            faceLines << QStringLiteral("Roll of %1: %2").arg(face).arg(faces[face]);
        QCOMPARE(Lines(List("lstFreq")), faceLines);
        const QString shown = QString::number(static_cast<std::int32_t>(total));
        QCOMPARE(Edit("txtTotal")->text(), shown);
        QCOMPARE(Announced(), QStringLiteral("Roll stopped after %1 of %2 sets. Total %3")
                                  .arg(done)
                                  .arg(asked, shown));
        QCOMPARE(dice::ProcessRandomSource().Seed(), random.Seed());

        // The next roll works as after any failure, from where the sets done left the dice.
        Request(QStringLiteral("1"), QStringLiteral("3"));
        QTest::keyClick(Edit("txtSets"), Qt::Key_Return);
        QStringList next;
        for (int die = 0; die < 3; ++die)
            next << QStringLiteral("Set 1: 1d6=%1").arg(dice::RollDice(random, 1, 6, 0));
        QCOMPARE(Lines(List("lstRollList")), next);
        QVERIFY(Announced().startsWith(QStringLiteral("Total ")));
        QVERIFY(errors_.isEmpty());
    }

    void exitDuringALongRollStopsItAndEnds_data() {
        QTest::addColumn<QString>("way");
        for (const char* way :
             {"a click on Exit", "Esc on the window", "Alt+X", "close", "close before the dialog"})
            QTest::newRow(way) << way;
    }

    // While the dialog is up the window takes nothing but what ends the program; that, or a
    // close before the dialog (the window system's, or a signal's), stops the roll after its run
    // of sets, and the loop ends with code 0.
    void exitDuringALongRollStopsItAndEnds() {
        QFETCH(QString, way);
        const bool beforeTheDialog = way == QLatin1String("close before the dialog");
        Request(QStringLiteral("2147483647"), QStringLiteral("1"));
        window_->SetProgressTiming({beforeTheDialog ? 1h : 0ms, 10ms});
        QSignalSpy exits(Control<QPushButton>("cmdExit"), &QPushButton::clicked);
        QString typed = Edit("txtSets")->text();
        bool dropWorst = false;
        WhenDialogShows leave(window_.get(), [&](QProgressDialog*) {
            // Held back: a click on an option, typing, Enter.
            QTest::mouseClick(Control<QCheckBox>("cbDropWorst"), Qt::LeftButton, {}, QPoint(6, 8));
            QTest::keyClicks(Edit("txtSets"), QStringLiteral("9"));
            QTest::keyClick(Edit("txtSets"), Qt::Key_Return);
            dropWorst = Control<QCheckBox>("cbDropWorst")->isChecked();
            typed = Edit("txtSets")->text();
            if (way == QLatin1String("a click on Exit"))
                Click("cmdExit");
            else if (way == QLatin1String("Esc on the window"))
                QTest::keyClick(Edit("txtSets"), Qt::Key_Escape);
            else if (way == QLatin1String("Alt+X"))
                QTest::keyClick(window_.get(), Qt::Key_X, Qt::AltModifier);
            else
                window_->close();
        });
        const int code = RunUntilQuit([&] {
            if (beforeTheDialog)
                QTimer::singleShot(30ms, window_.get(), [this] { window_->close(); });
            Click("cmdRollDice");
        });
        QCOMPARE(code, 0);
        QVERIFY(!exits.isEmpty());
        QVERIFY(!dropWorst);
        QCOMPARE(typed, QStringLiteral("2147483647"));
        const int done = List("lstSets")->model()->rowCount();
        QVERIFY2(done > 0 && done < 2147483647, qPrintable(QString::number(done)));
        QVERIFY(Announced().startsWith(QStringLiteral("Roll stopped after %1 of").arg(done)));
        QVERIFY(errors_.isEmpty());
    }

#if ROLLSACK_CHARTS
    // An open set chart reads every set after the roll, which for many sets takes long: the
    // dialog stays up meanwhile, saying so, with nothing to cancel, and the chart follows.
    void chartsOfALongRollKeepTheDialogUp() {
        UseContextMenu(List("lstSets"), QStringLiteral("Show Chart…"));
        auto* chart = window_->findChild<ui::ChartWindow*>();
        QVERIFY(chart && QTest::qWaitForWindowExposed(chart));
        QVERIFY(MakeActive(window_.get()));
        Request(QStringLiteral("50000000"), QStringLiteral("1"));
        window_->SetProgressTiming({0ms, 10ms});
        QString drawing;
        bool cancelOffered = true;
        QTimer look;
        connect(&look, &QTimer::timeout, this, [&] {
            auto* dialog = window_->findChild<QProgressDialog*>();
            if (!dialog || !dialog->isVisible() ||
                !dialog->labelText().startsWith(QStringLiteral("Drawing")))
                return;
            look.stop();
            drawing = dialog->labelText();
            cancelOffered = dialog->findChild<QPushButton*>() != nullptr;
        });
        look.start(5);
        Click("cmdRollDice");
        QCOMPARE(drawing, QStringLiteral("Drawing the charts…"));
        QVERIFY(!cancelOffered);
        QVERIFY2(chart->StatisticsText().startsWith(QStringLiteral("Sets: 50000000\n")),
                 qPrintable(chart->StatisticsText()));
        QVERIFY(!window_->findChild<QProgressDialog*>() ||
                !window_->findChild<QProgressDialog*>()->isVisible());
        QVERIFY(errors_.isEmpty());
    }
#endif

    // While a long roll runs the window repaints and the dialog tells the sets done, to screen
    // readers too.
    void theWindowRepaintsAndTellsTheSetsDone() {
        Request(QStringLiteral("2147483647"), QStringLiteral("1"));
        window_->SetProgressTiming({0ms, 20ms});
        PaintCounter painted(List("lstSets")->viewport());
        int paintsInTheRoll = 0;
        QString label, title, barName;
        int value = 0;
        QTimer repaint;
        connect(&repaint, &QTimer::timeout, this, [&] {
            List("lstSets")->viewport()->update();
            auto* dialog = window_->findChild<QProgressDialog*>();
            if (!dialog || !dialog->isVisible() || dialog->value() == 0 || painted.paints < 3)
                return;
            repaint.stop();
            paintsInTheRoll = painted.paints;
            label = dialog->labelText();
            title = dialog->windowTitle();
            auto* bar = dialog->findChild<QProgressBar*>();
            barName = QAccessible::queryAccessibleInterface(bar)->text(QAccessible::Name);
            value = QAccessible::queryAccessibleInterface(bar)
                        ->valueInterface()
                        ->currentValue()
                        .toInt();
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        repaint.start(10);
        Click("cmdRollDice");

        QVERIFY2(paintsInTheRoll >= 3, "repainted while the roll ran");
        QCOMPARE(title, QStringLiteral("Rolling Dice"));
        QVERIFY2(QRegularExpression(
                     QStringLiteral("^Rolling the dice: [\\d,]+ of 2,147,483,647 sets done$"))
                     .match(label)
                     .hasMatch(),
                 qPrintable(label));
        QCOMPARE(barName, QStringLiteral("Sets rolled"));
        QVERIFY(value > 0);
        QVERIFY(List("lstSets")->model()->rowCount() >= value);
        QVERIFY(errors_.isEmpty());
    }
};

ROLLSACK_WINDOW_SUITE(ProgressTest, "progress");

#include "ProgressTest.moc"
