// The three result lists: navigation, copying, what a screen reader reads, and the largest
// requests and the list bound through the real window.

#include "dice/RollRequest.h"
#include "tests/window/WindowSuite.h"
#include "ui/Announcer.h"

#include <QAccessible>
#include <QComboBox>
#include <QScrollBar>
#include <tuple>

// Drives the real window the way a user would: a test fills the request fields, clicks
// cmdRollDice, then reads the outcome back from the three list views, the clipboard, the total
// field, the accessibility interfaces and the collected error boxes in errors_. The lists are read
// straight after the click, so a roll has to be finished when Click returns. Qt Test runs a slot
// ending in _data before its namesake and then calls the namesake once per row. Tests rely on
// starting values they don't set, such as empty lists, 3 dice and 6 sides, so a window carried
// over from an earlier test would break them.
class ListsTest : public WindowSuite {
    Q_OBJECT

private Q_SLOTS:
    // The list view works out every row's place from its number: keys, clicks and scrolling.
    void listNavigatesByKeyMouseAndScrollBar() {
        // The roll list has one line per die, so 1000 sets of one die give exactly 1000 rows,
        // numbered 0 to 999.
        Edit("txtSets")->setText(QStringLiteral("1000"));
        Control<QComboBox>("cboNumDice")->setEditText(QStringLiteral("1"));
        Click("cmdRollDice");
        ui::ResultListView* list = List("lstRollList");
        QCOMPARE(list->model()->rowCount(), 1000);
        // Integer division counts only the rows that fit whole. The scroll bar moves in rows, not
        // pixels: if 10 rows fit, its maximum is 990, which puts row 990 at the top and row 999 at
        // the bottom.
        const int page = list->viewport()->height() / ui::ResultListView::kRowHeight;
        QCOMPARE(list->verticalScrollBar()->maximum(), 1000 - page);
        QTRY_VERIFY(list->verticalScrollBar()->isVisible()); // shown once the loop runs

        list->setFocus();
        // A lambda rather than a stored value, because the current row has to be read again after
        // each key or click.
        const auto row = [list] { return list->currentIndex().row(); };
        QTest::keyClick(list, Qt::Key_End);
        QCOMPARE(row(), 999);
        // Moving the current row is not enough: the view must also have scrolled so that the whole
        // row lies inside the viewport.
        QVERIFY(list->viewport()->rect().contains(list->visualRect(list->currentIndex())));
        QCOMPARE(list->selectionModel()->selectedRows().size(), 1);
        QTest::keyClick(list, Qt::Key_Home);
        QCOMPARE(row(), 0);
        QCOMPARE(list->verticalScrollBar()->value(), 0);
        // From row 0 a page down moves by the full page, to row number page, and not to the last
        // row that was visible, page - 1.
        QTest::keyClick(list, Qt::Key_PageDown);
        QCOMPARE(row(), page);
        QTest::keyClick(list, Qt::Key_Up);
        QCOMPARE(row(), page - 1);

        // With row 500 at the top, a point two row heights and 4 pixels down lies in the third
        // visible row: 500 + 2 = 502. The click must select that row without scrolling, so its top
        // edge stays at two row heights.
        list->verticalScrollBar()->setValue(500);
        const QPoint third(10, 2 * ui::ResultListView::kRowHeight + 4);
        QCOMPARE(list->indexAt(third).row(), 502);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, third);
        QCOMPARE(row(), 502);
        QCOMPARE(list->visualRect(list->currentIndex()).top(), 2 * ui::ResultListView::kRowHeight);
        QCOMPARE(list->selectionModel()->selectedRows().value(0).row(), 502);
        // A point just above the viewport belongs to no row. Dividing -1 by the row height would
        // truncate to 0 and wrongly give row 500, so negative positions need their own check.
        QVERIFY(!list->indexAt(QPoint(10, -1)).isValid());
    }

    // A list's stand-in is painted into an image of its own: the list shows and holds what it
    // did before.
    void standInChangesNothingShown() {
        ui::ResultListView* list = List("lstRollList");
        QCOMPARE(list->model()->rowCount(), 0);
        const QImage before = list->grab().toImage();
        list->PaintStandIn({QStringLiteral("Set 1234567890: 1d6=5")});
        QCoreApplication::processEvents();
        QCOMPARE(list->grab().toImage(), before);
        QCOMPARE(list->model()->rowCount(), 0);
        QVERIFY(!list->verticalScrollBar()->isVisible());
    }

    // One run per list, each row named after the list's object name, which the test then uses to
    // find the view.
    void copyPutsLinesOnTheClipboard_data() {
        QTest::addColumn<QString>("list");
        for (const char* name : {"lstRollList", "lstFreq", "lstSets"})
            QTest::newRow(name) << name;
    }

    // Copies by key and by context menu. Two sets are rolled so that even the set list, with one
    // line per set, has a row 1 to copy.
    void copyPutsLinesOnTheClipboard() {
        QFETCH(QString, list);
        Edit("txtSets")->setText(QStringLiteral("2"));
        Click("cmdRollDice");
        auto* view = List(list.toLatin1());
        const QStringList lines = Lines(view);
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        // The face and set lists add Show Chart... after a separator, where there are charts.
        const QStringList charted = list == QLatin1String("lstRollList") || !ROLLSACK_CHARTS
                                        ? QStringList()
                                        : QStringList({"|enabled", "Show Chart…|enabled"});
        // UseContextMenu reports each entry as its text, a bar and its state; a separator has no
        // text and so appears as "|enabled". Copy depends on a selected row, while Copy All needs
        // none.
        QCOMPARE(UseContextMenu(view, QString()),
                 QStringList({"Copy|disabled", "Copy All|enabled"}) + charted); // none selected

        // The key copies row 1 and the menu then copies row 0. Using different rows keeps the
        // second comparison from passing on text the first copy left behind.
        view->setFocus();
        view->setCurrentIndex(view->model()->index(1, 0));
        QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(Clipboard(), lines[1]);
        view->setCurrentIndex(view->model()->index(0, 0));
        QCOMPARE(UseContextMenu(view, QStringLiteral("Copy")),
                 QStringList({"Copy|enabled", "Copy All|enabled"}) + charted);
        QCOMPARE(Clipboard(), lines[0]);
        UseContextMenu(view, QStringLiteral("Copy All"));
        // Line breaks stand between lines only, with none after the last.
        QCOMPARE(Clipboard(), lines.join(QLatin1Char('\n')));
        QVERIFY(errors_.isEmpty());
    }

    // The two sizes sit on either side of the limit. The error text spells out 10000000 and
    // 10000001, so a change to kMaxCopyLines has to be made here as well.
    void copyAllTakesListsUpToItsBound_data() {
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("error");
        QTest::newRow("at the bound") << ui::ResultListView::kMaxCopyLines << QString();
        QTest::newRow("past the bound")
            << ui::ResultListView::kMaxCopyLines + 1
            << QStringLiteral("Brimlo Rollsack|Copy All takes at most 10000000 lines; this list "
                              "has 10000001.");
    }

    // One set is rolled with as many dice as lines are wanted, since each die adds one line to the
    // roll list.
    void copyAllTakesListsUpToItsBound() {
        QFETCH(int, lines);
        QFETCH(QString, error);
        Control<QComboBox>("cboNumDice")->setEditText(QString::number(lines));
        Click("cmdRollDice");
        auto* view = List("lstRollList");
        QCOMPARE(view->model()->rowCount(), lines);
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        UseContextMenu(view, QStringLiteral("Copy All"));
        // A refused copy shows one error and leaves the earlier clipboard text in place, rather
        // than clearing it or copying a part.
        if (!error.isEmpty()) {
            QCOMPARE(errors_, QStringList{error});
            QCOMPARE(Clipboard(), QStringLiteral("before"));
            return;
        }
        QVERIFY(errors_.isEmpty());
        const QString copied = Clipboard();
        // A text of n lines holds n - 1 line breaks. The count and both ends are checked instead
        // of building a second text of ten million lines to compare with.
        QCOMPARE(copied.count(QLatin1Char('\n')), lines - 1);
        const QAbstractItemModel* model = view->model();
        QVERIFY(copied.startsWith(model->index(0, 0).data().toString() + QLatin1Char('\n')));
        QVERIFY(copied.endsWith(QLatin1Char('\n') + model->index(lines - 1, 0).data().toString()));
    }

    // Screen readers find every control by name and hear each new total.
    void accessibleNamesAndTheTotalsAnnouncement() {
        for (QWidget* control : window_->findChildren<QWidget*>()) {
            // Unnamed widgets and those whose names start with "qt_" are Qt's own inner parts, not
            // controls of the form.
            if (control->objectName().isEmpty() || control->objectName().startsWith("qt_"))
                continue;
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
            QVERIFY(accessible);
            // Widgets with the pnl prefix need only an interface here; the names of pnlDice and
            // pnlOptions are compared further down.
            if (!control->objectName().startsWith(QLatin1String("pnl")))
                QVERIFY2(!accessible->text(QAccessible::Name).isEmpty(),
                         qPrintable(control->objectName()));
        }
        for (const char* name : {"lstRollList", "lstFreq", "lstSets"}) {
            QAccessibleInterface* list = QAccessible::queryAccessibleInterface(List(name));
            QVERIFY(!list->text(QAccessible::Description).isEmpty());
            QCOMPARE(list->role(), QAccessible::List);
        }

        // The combo boxes are named by what they are, their text their value; the panels are
        // named groupings.
        for (const auto& [name, spoken, value] :
             {std::tuple{"cboNumDice", "Dice per set", "3"}, std::tuple{"cboType", "Sides", "6"}}) {
            QAccessibleInterface* box = QAccessible::queryAccessibleInterface(
                window_->findChild<QWidget*>(QString::fromLatin1(name)));
            QCOMPARE(box->role(), QAccessible::ComboBox);
            QCOMPARE(box->text(QAccessible::Name), QString::fromLatin1(spoken));
            QCOMPARE(box->text(QAccessible::Value), QString::fromLatin1(value));
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
            // Qt has the attributes interface from 6.8 on, hence the guard. The custom "valuetext"
            // entry must agree with the Value text, so a reader gets the same number from either.
            const auto attributes = box->attributesInterface()
                                        ->attributeValue(QAccessible::Attribute::Custom)
                                        .value<QHash<QString, QString>>();
            QCOMPARE(attributes.value(QStringLiteral("valuetext")), QString::fromLatin1(value));
#endif
        }
        for (const auto& [name, spoken] :
             {std::pair{"pnlDice", "Roll"}, std::pair{"pnlOptions", "Options"}}) {
            QAccessibleInterface* panel = QAccessible::queryAccessibleInterface(
                window_->findChild<QWidget*>(QString::fromLatin1(name)));
            QCOMPARE(panel->role(), QAccessible::Grouping);
            QCOMPARE(panel->text(QAccessible::Name), QString::fromLatin1(spoken));
        }

        // Each roll's total is said, the same total again too: announced, or before Qt 6.8 by a
        // notification that appears anew. The total field keeps its name, its text is its
        // value. (The offscreen platform has no bridge to carry the events: the bus tests hear
        // them.)
        QAccessibleInterface* total = QAccessible::queryAccessibleInterface(Edit("txtTotal"));
        auto* announcer = window_->findChild<ui::Announcer*>();
        QVERIFY(announcer);
        QCOMPARE(QAccessible::queryAccessibleInterface(announcer)->role(),
                 QAccessible::Notification);
        for (const char* sets : {"1", "2", "2"}) {
            Edit("txtSets")->setText(QString::fromLatin1(sets));
            Click("cmdRollDice");
            // The dice are random, so the expected total is taken from the field after each roll.
            // For a shown 11 the message must be "Total 11".
            const QString shown = Edit("txtTotal")->text();
            QCOMPARE(total->text(QAccessible::Name), QStringLiteral("Total"));
            QCOMPARE(total->text(QAccessible::Value), shown);
            QCOMPARE(announcer->Message(), QStringLiteral("Total ") + shown);
            if constexpr (QT_VERSION < QT_VERSION_CHECK(6, 8, 0))
                QVERIFY(announcer->isVisible()); // a notification that appeared
            // The announcer exists for screen readers alone and must take up no room in the
            // window, even where it has to be visible.
            QCOMPARE(announcer->size(), QSize(0, 0));
        }

        // Each list's items are its lines, and the focus follows the current line.
        ui::ResultListView* rolls = List("lstRollList");
        // The last roll above was two sets of three dice, so the list holds six lines and child 1
        // exists.
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(rolls);
        const QStringList lines = Lines(rolls);
        QCOMPARE(list->childCount(), lines.size());
        QAccessibleInterface* second = list->child(1);
        QCOMPARE(second->role(), QAccessible::ListItem);
        QCOMPARE(second->text(QAccessible::Name), lines[1]);
        QCOMPARE(list->indexOfChild(second), 1);
        QCOMPARE(list->child(1), second); // made once
        rolls->setFocus();
        rolls->setCurrentIndex(rolls->model()->index(1, 0));
        QCOMPARE(list->focusChild(), second);
        QVERIFY(second->state().selected && second->state().focused);
        // Accessible rectangles and childAt both use screen coordinates, so the centre of an
        // item's rectangle must lead back to that same item.
        QCOMPARE(list->childAt(second->rect().center().x(), second->rect().center().y()), second);
        // Children are numbered from 0, so the line count is the first index past the end and must
        // give null.
        QVERIFY(!list->child(lines.size()));
    }

    // The largest counts step 2 takes run through the real window.
    void largestAcceptedSizesRun_data() {
        QTest::addColumn<QString>("dice");
        QTest::addColumn<QString>("sides");
        QTest::addColumn<int>("rollLines");
        QTest::addColumn<int>("faceLines");
        const QString largest = QString::number(dice::kLargestCount);
        // The face list has a line for every side, rolled or not, so one die with the most sides
        // fills that list, and the most dice with 6 sides fill the roll list. The casts to int are
        // needed because a data row's value must have exactly the type of its column.
        QTest::newRow("sides") << "1" << largest << 1 << int(dice::kLargestCount);
        QTest::newRow("dice") << largest << "6" << int(dice::kLargestCount) << 6;
    }

    void largestAcceptedSizesRun() {
        QFETCH(QString, dice);
        QFETCH(QString, sides);
        QFETCH(int, rollLines);
        QFETCH(int, faceLines);
        Control<QComboBox>("cboNumDice")->setEditText(dice);
        Control<QComboBox>("cboType")->setEditText(sides);
        Click("cmdRollDice");
        QVERIFY(errors_.isEmpty());
        QCOMPARE(List("lstRollList")->model()->rowCount(), rollLines);
        QCOMPARE(List("lstFreq")->model()->rowCount(), faceLines);
        // Both requests are a single set, so the set list has one line however large the other
        // lists grow.
        QCOMPARE(List("lstSets")->model()->rowCount(), 1);
    }

    // Past the roll list's 2147483647 rows, as many as a view has, the list refuses; the lines
    // before stay, the last of them shows its die, and the next request starts afresh.
    void listPastItsBoundRefusesAndTheNextRequestWorks() {
        Control<QComboBox>("cboNumDice")->setEditText(QString::number(dice::kLargestCount));
        // If four whole sets and 7 dice fit, a set has (2147483647 - 7) / 4 = 536870910 dice.
        Edit("txtSets")->setText(QStringLiteral("5")); // four sets fit, and 7 dice of the fifth
        Click("cmdRollDice");
        QCOMPARE(errors_, QStringList{"Brimlo Rollsack|Unable to insert a line."});
        const QAbstractItemModel* rolls = List("lstRollList")->model();
        QCOMPARE(rolls->rowCount(), 2147483647);
        // Rows count from 0, so 2147483646 is the last one. Its "Set 5" prefix shows that the dice
        // of the unfinished set stay in the list.
        QVERIFY(rolls->index(2147483646, 0)
                    .data()
                    .toString()
                    .startsWith(QStringLiteral("Set 5: 1d6=")));
        // A set gets its line only once all its dice are rolled, so the fifth is absent. The face
        // list and the total are not filled in for a request that fails.
        QCOMPARE(Lines(List("lstSets")).size(), 4);
        QCOMPARE(List("lstFreq")->model()->rowCount(), 0);
        QCOMPARE(Edit("txtTotal")->text(), QStringLiteral("0"));

        Control<QComboBox>("cboNumDice")->setEditText(QStringLiteral("3"));
        Edit("txtSets")->setText(QStringLiteral("1"));
        Click("cmdRollDice");
        // errors_ still holds the refusal from the first request, so a size of 1 means the second
        // one added no error.
        QCOMPARE(errors_.size(), 1);
        QCOMPARE(List("lstRollList")->model()->rowCount(), 3);
        // Three six-sided dice total at least 3, so anything but 0 shows that the field was
        // written again.
        QVERIFY(Edit("txtTotal")->text() != QStringLiteral("0"));
    }
};

// The .moc file is included at the end because the class is declared in this source file: the code
// generated for Q_OBJECT needs to see the full class first.
ROLLSACK_WINDOW_SUITE(ListsTest, "lists");

#include "ListsTest.moc"
