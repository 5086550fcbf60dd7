// The real main window on Qt's offscreen platform: the form as data, defaults, keyboard, the
// log name field, typed combo text and the error box.

#include "ErrorDisplay.h"
#include "ResultListModels.h"
#include "frmMain.h"

#include "dice/RollError.h"
#include "dice/RollRequest.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include "ResultListView.h"
#include <QMessageBox>
#include <QProcess>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "ChildProcess.h"

#include <csignal>
#include <fstream>
#include <memory>
#include <sys/resource.h>

namespace {

// Reads the model's display text row by row, so it sees just what the view would show. It builds a
// string per row, which suits short lists; the tests with huge roll lists ask rowCount() instead.
QStringList Lines(const QAbstractItemView* list) {
    QStringList lines;
    const QAbstractItemModel* model = list->model();
    for (int row = 0; row < model->rowCount(); ++row)
        lines << model->index(row, 0).data().toString();
    return lines;
}

// Runs the message loop until the window ends it, or reports -1 after a few seconds.
int RunUntilQuit(const std::function<void()>& action) {
    // Queued rather than called, because QCoreApplication::exit() does nothing until exec() is
    // running: an action that quit the program straight away would otherwise be lost and the loop
    // would run on to the watchdog.
    QTimer::singleShot(0, action);
    // A local timer, destroyed on return, so a watchdog from one call can't end a later call's
    // loop. Its exit code of -1 can't be mistaken for the 0 of a normal quit.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, qApp, [] { QCoreApplication::exit(-1); });
    watchdog.start(5000);
    return QCoreApplication::exec();
}

// Opens list's context menu, triggers its item named item, and returns every item as
// "text|enabled" or "text|disabled".
QStringList UseContextMenu(QAbstractItemView* list, const QString& item) {
    QStringList items;
    // Queued before the event is sent, because the menu is expected to hold up sendEvent() in a
    // loop of its own. The callback runs inside that loop and fills items, captured by reference,
    // before the function returns them.
    QTimer::singleShot(0, [&items, item] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // Without an open menu the result stays empty, so a caller comparing the items fails on
        // that instead of on a null pointer.
        if (!menu)
            return;
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions()) {
            items << action->text() + (action->isEnabled() ? "|enabled" : "|disabled");
            if (action->text() == item)
                chosen = action;
        }
        // Triggering an action from code does not dismiss the popup the way a click does, so the
        // menu is closed by hand; left open, it would keep sendEvent() from returning. A null item
        // matches neither copy entry, which lets a caller read the states without copying.
        menu->close();
        if (chosen && chosen->isEnabled())
            chosen->trigger();
    });
    const QPoint at(5, 5);
    // The viewport is the receiver because a scroll area handles context menu events that reach
    // its viewport. The position is therefore in viewport coordinates, with the matching screen
    // point beside it.
    QContextMenuEvent event(QContextMenuEvent::Keyboard, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &event);
    return items;
}

QString Clipboard() { return QGuiApplication::clipboard()->text(); }

} // namespace

// Qt Test runs the private slots in the order they are declared, once per row where a slot has a
// _data partner, with init() and cleanup() around each run. The window and the errors are thus new
// for each run, but the random generator belongs to the process and carries on from one test to
// the next.
class WindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TfrmRollsack> window_;
    QStringList errors_; // "caption|text" of every error shown

    // Looks a control up by object name and type together, so a control of the wrong type counts
    // as missing. It ends the whole run through qFatal() because QVERIFY only returns from the
    // function it stands in, and this one has to return a pointer.
    template <class T> T* Control(const char* name) const {
        T* control = window_->findChild<T*>(QString::fromLatin1(name));
        if (!control)
            qFatal("no control %s", name);
        return control;
    }
    QLineEdit* Edit(const char* name) const { return Control<QLineEdit>(name); }
    ResultListView* List(const char* name) const { return Control<ResultListView>(name); }
    // The click is delivered before this returns, so a test can check the lists, the total and
    // errors_ on its next line without waiting.
    void Click(const char* name) { QTest::mouseClick(Control<QPushButton>(name), Qt::LeftButton); }

private Q_SLOTS:
    void initTestCase() {
        // QTEST_MAIN creates the application object, so the display name is set here, once, before
        // init() builds the first window. The window title and error captions the tests expect
        // read the same.
        QGuiApplication::setApplicationDisplayName(QStringLiteral("Brimlo Rollsack"));
    }

    // Builds a new form before each test and each data row. A QVERIFY that fails here makes Qt
    // Test skip the test body, so the tests can rely on an exposed, active window.
    void init() {
        window_ = std::make_unique<TfrmRollsack>();
        window_->show();
        // On an X server without a window manager nothing activates a new window but itself.
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        window_->activateWindow();
        // QApplication::focusWidget() and the keyboard tests need an active window: setFocus() in
        // an inactive one only notes which widget gets the focus later.
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        errors_.clear();
        // Replaces the message box, which would be modal and hold up the click that caused it.
        // Tests of the real box put it back with an empty presenter. The lambda captures this, so
        // cleanup() must take it away again.
        ui::SetErrorPresenter([this](const QString& caption, const QString& text) {
            errors_ << caption + QLatin1Char('|') + text;
        });
        // Keeps rolls away from the log name the form starts with. As missingLogFileIsShown
        // checks, logging to a file that isn't there ends in an error, which would upset the tests
        // that expect errors_ to be empty.
        Control<QCheckBox>("cbLogToFile")->setChecked(false);
    }

    // The presenter goes before the window, so an error raised while the form is torn down no
    // longer lands in errors_.
    void cleanup() {
        ui::SetErrorPresenter({});
        window_.reset();
    }

    // First, while the process's generator is fresh.
    void freshStartRollsTheFirstDice() {
        // With the starting fields (one set, 3d6, bonus 0) the first three dice are 1, 1 and 6:
        // they add up to 8 and give two ones, one six and zeros between. A test placed above this
        // one that rolled would use up these dice and change the result.
        Click("cmdRollDice");
        QCOMPARE(Lines(List("lstRollList")),
                 QStringList({"Set 1: 1d6=1", "Set 1: 1d6=1", "Set 1: 1d6=6"}));
        QCOMPARE(Lines(List("lstSets")), QStringList{"Set 1: 8"});
        QCOMPARE(Lines(List("lstFreq")),
                 QStringList({"Roll of 1: 2", "Roll of 2: 0", "Roll of 3: 0", "Roll of 4: 0",
                              "Roll of 5: 0", "Roll of 6: 1"}));
        QCOMPARE(Edit("txtTotal")->text(), QStringLiteral("8"));

        // Accumulate adds to the total only. The second roll is 2 + 2 + 5 = 9, so the total
        // becomes 8 + 9 = 17, while the sets list is replaced and shows just the 9.
        Control<QCheckBox>("cbAccumulate")->setChecked(true);
        Click("cmdRollDice"); // 2 2 5
        QCOMPARE(Lines(List("lstSets")), QStringList{"Set 1: 9"});
        QCOMPARE(Edit("txtTotal")->text(), QStringLiteral("17"));
    }

    void windowProperties() {
        QCOMPARE(window_->objectName(), QStringLiteral("frmRollsack"));
        QCOMPARE(window_->windowTitle(), QStringLiteral("Brimlo Rollsack"));
        QCOMPARE(window_->pos(), QPoint(242, 128));
        QCOMPARE(window_->size(), QSize(582, 342));
        const Qt::WindowFlags flags = window_->windowFlags();
        QVERIFY(flags & Qt::WindowMinimizeButtonHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        // QFont::family() returns the family that was asked for, not the one the system found for
        // it, so this holds on machines without that font.
        QCOMPARE(window_->font().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(window_->font().pointSize(), 8);
        QVERIFY(!window_->windowIcon().isNull());
    }

    // One row per named control. Positions are relative to the parent: txtSets at 8, 8 inside
    // pnlDice, itself at 8, 8, sits at 16, 16 in the window. Moving a panel therefore changes one
    // row, while moving a control to another panel changes its parent and position.
    void controlTable_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("text");
        const auto row = [](const char* name, const char* kind, const char* parent, int left,
                            int top, int width, int height, const char* text) {
            // Streaming a const char* into test data stores a QString, which matches the QString
            // columns above. The control's name doubles as the row's tag, so a failure names the
            // control.
            QTest::newRow(name) << name << kind << parent << QRect(left, top, width, height)
                                << text;
        };
        row("pnlDice", "QFrame", "frmRollsack", 8, 8, 561, 41, "");
        row("txtSets", "QLineEdit", "pnlDice", 8, 8, 33, 21, "1");
        row("lblSets", "QLabel", "pnlDice", 48, 10, 54, 20, "Sets Of");
        row("cboNumDice", "QComboBox", "pnlDice", 112, 8, 49, 21, "3");
        row("Label2", "QLabel", "pnlDice", 168, 10, 12, 20, "D");
        row("cboType", "QComboBox", "pnlDice", 184, 8, 57, 21, "6");
        row("Label3", "QLabel", "pnlDice", 248, 10, 9, 20, "+");
        row("txtBonus", "QLineEdit", "pnlDice", 264, 8, 49, 21, "0");
        row("Label4", "QLabel", "pnlDice", 320, 10, 9, 20, "=");
        row("txtTotal", "QLineEdit", "pnlDice", 336, 8, 121, 21, "0");
        row("cmdRollDice", "QPushButton", "pnlDice", 472, 8, 75, 25, "&Roll Dice");
        row("pnlOptions", "QFrame", "frmRollsack", 8, 56, 449, 57, "");
        row("cbDropWorst", "QCheckBox", "pnlOptions", 16, 8, 97, 17, "Drop Worst");
        row("cbAccumulate", "QCheckBox", "pnlOptions", 172, 8, 97, 17, "Accumulate");
        row("cbBonusOnAll", "QCheckBox", "pnlOptions", 344, 8, 97, 17, "Bonus On All");
        row("cbLogToFile", "QCheckBox", "pnlOptions", 16, 32, 97, 17, "Log To File");
        row("txtLogFile", "QLineEdit", "pnlOptions", 96, 30, 329, 21, "c:\\dice.log");
        row("Label1", "QLabel", "frmRollsack", 8, 120, 73, 13, "Dice Results");
        row("Label5", "QLabel", "frmRollsack", 200, 120, 90, 13, "Dice Frequency");
        row("Label6", "QLabel", "frmRollsack", 392, 120, 54, 13, "Dice sets");
        // inherits() compares with the class name in the meta-object, which includes the
        // namespace, so the kind has to be written with ui:: in front.
        row("lstRollList", "ui::ResultListView", "frmRollsack", 8, 136, 177, 193, "");
        row("lstFreq", "ui::ResultListView", "frmRollsack", 200, 136, 177, 193, "");
        row("lstSets", "ui::ResultListView", "frmRollsack", 392, 136, 177, 193, "");
        row("cmdExit", "QPushButton", "frmRollsack", 478, 72, 83, 25, "E&xit");
    }

    void controlTable() {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(QString, parent);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        auto* control = window_->findChild<QWidget*>(name);
        QVERIFY(control);
        QVERIFY(control->inherits(kind.toLatin1()));
        QCOMPARE(control->parentWidget()->objectName(), parent);
        QCOMPARE(control->geometry(), geometry);
        // Panels and lists match none of the casts below and leave this null. A null QString
        // compares equal to the empty text in their rows.
        QString shown;
        if (auto* edit = qobject_cast<QLineEdit*>(control))
            shown = edit->text();
        else if (auto* combo = qobject_cast<QComboBox*>(control))
            shown = combo->currentText();
        else if (auto* button = qobject_cast<QAbstractButton*>(control))
            shown = button->text();
        else if (auto* label = qobject_cast<QLabel*>(control))
            shown = label->text();
        QCOMPARE(shown, text);
        // QLabel and the lists are QFrames too, the lists through QAbstractScrollArea, so this
        // check covers the edits, combos, check boxes and buttons. The lists' names are checked in
        // accessibleNamesAndTheTotalsAnnouncement.
        if (!qobject_cast<QLabel*>(control) && !qobject_cast<QFrame*>(control))
            QVERIFY2(!control->accessibleName().isEmpty(), "every control has an accessible name");
        // Panels are picked by name prefix and not by a QFrame cast, because the lists are also
        // QFrames and must accept the focus.
        if (qobject_cast<QLabel*>(control) || name.startsWith(QLatin1String("pnl")))
            QCOMPARE(control->focusPolicy(), Qt::NoFocus);
        // Every label's caption fits its width.
        if (auto* label = qobject_cast<QLabel*>(control))
            QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= geometry.width(),
                     qPrintable(label->text()));
    }

    void comboItemsAndSettings() {
        auto* dice = Control<QComboBox>("cboNumDice");
        auto* sides = Control<QComboBox>("cboType");
        QStringList items;
        for (int i = 0; i < sides->count(); ++i)
            items << sides->itemText(i);
        QCOMPARE(items, QStringList({"2", "3", "4", "6", "8", "10", "12", "20", "100"}));
        QCOMPARE(dice->count(), 10);
        QCOMPARE(dice->itemText(9), QStringLiteral("10"));
        QVERIFY(dice->isEditable() && sides->isEditable());
        // Being disabled, the total can't be edited and Tab passes over it, which tabOrder relies
        // on.
        QVERIFY(!Edit("txtTotal")->isEnabled());
        QVERIFY(Control<QPushButton>("cmdRollDice")->isDefault());
        for (const char* name : {"cbDropWorst", "cbAccumulate", "cbBonusOnAll"})
            QVERIFY(!Control<QCheckBox>(name)->isChecked());
        for (const char* name : {"lstRollList", "lstFreq", "lstSets"}) {
            QCOMPARE(List(name)->model()->rowCount(), 0);
            QCOMPARE(List(name)->selectionMode(), QAbstractItemView::SingleSelection);
        }
    }

    // There are 13 stops with logging off, so 14 Tabs give 15 names counting the start. The last
    // two repeat txtSets and cboNumDice, which shows that the order closes into a ring after
    // cmdExit.
    void tabOrder() {
        Edit("txtSets")->setFocus();
        QStringList order{QApplication::focusWidget()->objectName()};
        for (int i = 0; i < 14; ++i) {
            // Each key goes to whichever widget holds the focus now. For an editable combo that is
            // the combo itself, the focus proxy of its line edit, so the list has cboNumDice and
            // not an unnamed line edit.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            order << QApplication::focusWidget()->objectName();
        }
        // With Log To File off, its name field is hidden and skipped; txtTotal always is.
        QCOMPARE(order, QStringList({"txtSets", "cboNumDice", "cboType", "txtBonus",
                                     "cmdRollDice", "cbDropWorst", "cbAccumulate",
                                     "cbBonusOnAll", "cbLogToFile", "lstRollList", "lstFreq",
                                     "lstSets", "cmdExit", "txtSets", "cboNumDice"}));
        // Once visible, the name field has to come straight after its check box, ahead of the roll
        // list that followed it before.
        Control<QCheckBox>("cbLogToFile")->setChecked(true);
        Control<QCheckBox>("cbLogToFile")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("txtLogFile"));
    }

    void logToFileShowsAndHidesTheName() {
        auto* box = Control<QCheckBox>("cbLogToFile");
        auto* name = Edit("txtLogFile");
        box->setChecked(true);
        QVERIFY(name->isVisible());
        name->setText(QStringLiteral("/tmp/rolls.txt"));
        // Aims near the left edge, half way down, where a left-to-right layout draws the check
        // square, so the mouse toggles the box. Space then does the same from the keyboard.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        QVERIFY(!box->isChecked());
        QVERIFY(!name->isVisible());
        QTest::keyClick(box, Qt::Key_Space);
        QVERIFY(name->isVisible());
        // Hiding the field must not reset it: the name typed before is still there when the box is
        // checked again.
        QCOMPARE(name->text(), QStringLiteral("/tmp/rolls.txt"));
    }

    void enterRollsFromEveryControlButAnotherButton_data() {
        QTest::addColumn<QString>("control");
        // cmdExit is left out because Enter there ends the program, which ends() covers.
        for (const char* name : {"txtSets", "cboNumDice", "cboType", "txtBonus", "cmdRollDice",
                                 "cbDropWorst", "cbLogToFile", "lstFreq"})
            QTest::newRow(name) << name;
    }

    void enterRollsFromEveryControlButAnotherButton() {
        QFETCH(QString, control);
        auto* widget = window_->findChild<QWidget*>(control);
        widget->setFocus();
        QTest::keyClick(widget, Qt::Key_Return);
        // One set line and three roll lines are what the starting fields give, so Enter must have
        // rolled without changing a field first.
        QCOMPARE(List("lstSets")->model()->rowCount(), 1);
        QCOMPARE(List("lstRollList")->model()->rowCount(), 3);
        QVERIFY(errors_.isEmpty());
    }

    void altRRolls() {
        Edit("txtBonus")->setFocus();
        // The ampersand in "&Roll Dice" makes Alt+R its shortcut. It is pressed while the bonus
        // field has the focus, to show that it works from elsewhere in the window and isn't taken
        // as typing.
        QTest::keyClick(Edit("txtBonus"), Qt::Key_R, Qt::AltModifier);
        QTRY_COMPARE(List("lstSets")->model()->rowCount(), 1); // a mnemonic clicks a moment later
    }

    void typedComboTextIsUsedAndItemsStay() {
        auto* sides = Control<QComboBox>("cboType");
        sides->lineEdit()->selectAll();
        QTest::keyClicks(sides->lineEdit(), QStringLiteral("7"));
        QTest::keyClick(sides->lineEdit(), Qt::Key_Return);
        // An editable QComboBox adds text entered with Return to its items unless told otherwise.
        // The count must stay at 9, with the 7 living only in the edit field.
        QCOMPARE(sides->count(), 9);
        QCOMPARE(sides->currentText(), QStringLiteral("7"));
        const QStringList lines = Lines(List("lstRollList"));
        QCOMPARE(lines.size(), 3);
        for (const QString& line : lines)
            QVERIFY(line.startsWith(QStringLiteral("Set 1: 1d7=")));
        // Seven lines for seven sides: faces that weren't rolled are listed too, with a count of
        // 0.
        QCOMPARE(List("lstFreq")->model()->rowCount(), 7);
    }

    // Typed with real keys, a text that begins an item's text ("1" of "10", "10" of "100")
    // stays as typed however the roll is asked for; nothing completes it.
    void typedComboTextStaysAsTyped_data() {
        QTest::addColumn<QString>("combo");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("then"); // "enter", "tab and click" or "click"
        QTest::addColumn<QString>("firstLine");
        QTest::addColumn<int>("lines");
        // A one-sided die can only give 1, so this row knows its whole line. The others stop at
        // the equals sign because the die is random, and the sign matters: "1d10" alone would also
        // match a line for 1d100.
        QTest::newRow("1 sides, Enter") << "cboType" << "1" << "enter" << "Set 1: 1d1=1" << 3;
        QTest::newRow("10 sides, Enter") << "cboType" << "10" << "enter" << "Set 1: 1d10=" << 3;
        QTest::newRow("1 sides, Tab, click")
            << "cboType" << "1" << "tab and click" << "Set 1: 1d1=1" << 3;
        QTest::newRow("2 sides, click") << "cboType" << "2" << "click" << "Set 1: 1d2=" << 3;
        QTest::newRow("1 die, Enter") << "cboNumDice" << "1" << "enter" << "Set 1: 1d6=" << 1;
        QTest::newRow("1 die, Tab, click")
            << "cboNumDice" << "1" << "tab and click" << "Set 1: 1d6=" << 1;
    }

    void typedComboTextStaysAsTyped() {
        QFETCH(QString, combo);
        QFETCH(QString, typed);
        QFETCH(QString, then);
        QFETCH(QString, firstLine);
        QFETCH(int, lines);
        auto* box = Control<QComboBox>(combo.toLatin1());
        QWidget* edit = box->lineEdit();
        edit->setFocus();
        // Selects the old text with a key, as a user would, so that the typed text replaces it.
        // Setting the text from code would pass by the key handling in which completion takes
        // place.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, typed);
        if (then == QLatin1String("enter")) {
            QTest::keyClick(edit, Qt::Key_Return);
        } else {
            if (then == QLatin1String("tab and click"))
                QTest::keyClick(edit, Qt::Key_Tab);
            Click("cmdRollDice");
        }
        QCOMPARE(box->currentText(), typed);
        // The item counts are the ones the form starts with, 9 for sides and 10 for dice, so the
        // typed text wasn't added as a new item by Enter, Tab or the click.
        QCOMPARE(box->count(), combo == QLatin1String("cboType") ? 9 : 10);
        const QStringList rolled = Lines(List("lstRollList"));
        QCOMPARE(rolled.size(), lines); // one Enter rolled once
        QVERIFY2(rolled.first().startsWith(firstLine), qPrintable(rolled.first()));
        QCOMPARE(List("lstSets")->model()->rowCount(), 1);
    }

    void ends_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Esc in txtSets") << "txtSets" << int(Qt::Key_Escape) << 0;
        QTest::newRow("Esc in cboType") << "cboType" << int(Qt::Key_Escape) << 0;
        QTest::newRow("Esc in txtLogFile") << "txtLogFile" << int(Qt::Key_Escape) << 0;
        QTest::newRow("Esc in lstSets") << "lstSets" << int(Qt::Key_Escape) << 0;
        QTest::newRow("Enter on Exit") << "cmdExit" << int(Qt::Key_Return) << 0;
        QTest::newRow("Alt+X") << "txtBonus" << int(Qt::Key_X) << int(Qt::AltModifier);
        // A key of 0 stands for closing the window directly; ends() then doesn't look for a
        // control, so the empty name is never used.
        QTest::newRow("close") << "" << 0 << 0;
    }

    void ends() {
        QFETCH(QString, control);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        // The log name field is hidden while this is off, and a hidden widget can't take the
        // focus, so the Esc in txtLogFile row needs it on.
        Control<QCheckBox>("cbLogToFile")->setChecked(true);
        const int code = RunUntilQuit([&] {
            if (key == 0) {
                window_->close();
                return;
            }
            auto* widget = window_->findChild<QWidget*>(control);
            widget->setFocus();
            QTest::keyClick(widget, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        });
        // 0 means the form ended the loop by itself; -1 would mean that the watchdog gave up after
        // five seconds.
        QCOMPARE(code, 0);
        // The lists are read after the window has closed, so closing must only hide the form:
        // window_ owns it, and a form that deleted itself would be freed twice. For the Enter on
        // Exit row, this also shows that Enter pressed Exit and not the default button.
        QCOMPARE(List("lstSets")->model()->rowCount(), 0); // nothing rolled
    }

    void fieldErrorIsShownAndTheWindowStaysUsable() {
        Click("cmdRollDice");
        const QString total = Edit("txtTotal")->text();
        Edit("txtSets")->setText(QStringLiteral("a"));
        QTest::keyClick(Edit("txtSets"), Qt::Key_Return);
        QCOMPARE(errors_, QStringList{"Brimlo Rollsack|'a' is not a valid integer value."});
        // Still the line from the first roll. A request that cleared the lists before it had read
        // its fields would leave 0 here, so a field that can't be read has to stop the request
        // before anything on screen changes.
        QCOMPARE(List("lstSets")->model()->rowCount(), 1);
        QCOMPARE(Edit("txtTotal")->text(), total);
        Edit("txtSets")->setText(QStringLiteral("2"));
        Click("cmdRollDice");
        QCOMPARE(List("lstSets")->model()->rowCount(), 2);
    }

    void missingLogFileIsShown() {
        // A new temporary folder is certain not to hold the file, and it is removed when the test
        // returns. The last check shows that a missing log is reported and not created.
        QTemporaryDir folder;
        Control<QCheckBox>("cbLogToFile")->setChecked(true);
        Edit("txtLogFile")->setText(folder.filePath(QStringLiteral("dice.log")));
        Click("cmdRollDice");
        QCOMPARE(errors_, QStringList{"Brimlo Rollsack|File not found."});
        QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("dice.log"))));
    }

    void logFileReceivesTheSets() {
        QTemporaryDir folder;
        const QString name = folder.filePath(QStringLiteral("dice.log"));
        // The file is created empty beforehand because the program doesn't create a missing log.
        // It is closed again so that the same QFile can be reopened for reading after the roll.
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        Control<QCheckBox>("cbLogToFile")->setChecked(true);
        Edit("txtLogFile")->setText(name);
        Edit("txtSets")->setText(QStringLiteral("2"));
        Click("cmdRollDice");
        QVERIFY(errors_.isEmpty());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        // Two lines that each end in a line feed split into three parts, the last one empty. The
        // file is opened without QIODevice::Text, which would turn CR LF into LF and hide the
        // carriage return checked below.
        QCOMPARE(lines.size(), 3);
        QVERIFY(lines[0].contains(" Set 1: 1d6="));
        QVERIFY(lines[1].endsWith('\r'));
    }

    // The real box: captioned with the title, the stop icon, one OK button.
    void errorBoxIsACriticalMessageBox() {
        ui::SetErrorPresenter({});
        Edit("txtBonus")->setText(QStringLiteral(" "));
        QString caption, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        int buttons = 0;
        // Queued before the click, because the box is modal and Click() doesn't return until it is
        // closed. The callback runs in the box's own loop, copies what it shows into the locals
        // and then presses OK; without that press the test would hang.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            caption = box->windowTitle();
            text = box->text();
            icon = box->icon();
            buttons = int(box->buttons().size());
            box->button(QMessageBox::Ok)->click();
        });
        Click("cmdRollDice");
        QCOMPARE(caption, QStringLiteral("Brimlo Rollsack"));
        QCOMPARE(text, QStringLiteral("' ' is not a valid integer value."));
        QCOMPARE(icon, QMessageBox::Critical);
        QCOMPARE(buttons, 1);
    }

    // A field holding what looks like markup is quoted as typed, not rendered.
    void errorBoxShowsMarkupAsTyped_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("bold") << "<b>5</b>";
        QTest::newRow("line break") << "1<br>2";
        QTest::newRow("entity") << "&amp;";
    }

    void errorBoxShowsMarkupAsTyped() {
        QFETCH(QString, typed);
        ui::SetErrorPresenter({});
        QLineEdit* sets = Edit("txtSets");
        sets->setFocus();
        QTest::keyClick(sets, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(sets, typed);
        QString shown;
        Qt::TextFormat format = Qt::AutoText;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            // This is the object name Qt gives the label that holds a message box's text. Asking
            // the label, and not the box, gives the format the text is really drawn with.
            auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            QVERIFY(label);
            shown = label->text();
            format = label->textFormat();
            box->button(QMessageBox::Ok)->click();
        });
        QTest::keyClick(sets, Qt::Key_Return);
        QCOMPARE(shown, QStringLiteral("'%1' is not a valid integer value.").arg(typed));
        // The text alone proves little, since a label returns its source text in either format.
        // With Qt::AutoText, "<b>5</b>" would be drawn as a bold 5, so the format is what decides.
        QCOMPARE(format, Qt::PlainText);
    }

    // Whatever a handler throws reaches the box, and the window goes on.
    void guardShowsAFailureWithoutAMessage() {
        // An int is not a std::exception and carries no message, so the guard has to fall back on
        // a fixed sentence. The roll afterwards shows that the exception went no further.
        ui::RunGuarded([] { throw 42; });
        QCOMPARE(errors_, QStringList{"Brimlo Rollsack|The action failed for an unknown reason."});
        Click("cmdRollDice");
        QCOMPARE(List("lstSets")->model()->rowCount(), 1);
    }

    // The last character's code decides. A full stop is 46: "d" (100) and "8" (56) are above it
    // and get one added, while ")" (41), "'" (39) and the full stop itself don't. An empty text
    // stays empty.
    void errorBoxTextAddsAFullStopAfterCodesAboveIt() {
        QCOMPARE(ui::ErrorBoxText(QStringLiteral("File not found")), "File not found.");
        QCOMPARE(ui::ErrorBoxText(QStringLiteral("I/O error 28")), "I/O error 28.");
        QCOMPARE(ui::ErrorBoxText(QStringLiteral("Done.")), "Done.");
        QCOMPARE(ui::ErrorBoxText(QStringLiteral("(see above)")), "(see above)");
        QCOMPARE(ui::ErrorBoxText(QStringLiteral("'x' is not")), "'x' is not.");
        QCOMPARE(ui::ErrorBoxText(QStringLiteral("quoted '")), "quoted '");
        QCOMPARE(ui::ErrorBoxText(QString()), QString());
    }

    // The list view works out every row's place from its number: keys, clicks and scrolling.
    void listNavigatesByKeyMouseAndScrollBar() {
        Edit("txtSets")->setText(QStringLiteral("1000"));
        Control<QComboBox>("cboNumDice")->setEditText(QStringLiteral("1"));
        Click("cmdRollDice");
        ResultListView* list = List("lstRollList");
        QCOMPARE(list->model()->rowCount(), 1000);
        const int page = list->viewport()->height() / ResultListView::kRowHeight;
        QCOMPARE(list->verticalScrollBar()->maximum(), 1000 - page);
        QTRY_VERIFY(list->verticalScrollBar()->isVisible()); // shown once the loop runs

        list->setFocus();
        const auto row = [list] { return list->currentIndex().row(); };
        QTest::keyClick(list, Qt::Key_End);
        QCOMPARE(row(), 999);
        QVERIFY(list->viewport()->rect().contains(list->visualRect(list->currentIndex())));
        QCOMPARE(list->selectionModel()->selectedRows().size(), 1);
        QTest::keyClick(list, Qt::Key_Home);
        QCOMPARE(row(), 0);
        QCOMPARE(list->verticalScrollBar()->value(), 0);
        QTest::keyClick(list, Qt::Key_PageDown);
        // A page down moves by exactly the number of whole rows, from row 0 to row page, so Up
        // then lands on page - 1.
        QCOMPARE(row(), page);
        QTest::keyClick(list, Qt::Key_Up);
        QCOMPARE(row(), page - 1);

        list->verticalScrollBar()->setValue(500);
        // Two full rows and four pixels down is inside the third visible row. With the scroll bar
        // at 500 that is row 500 + 2 = 502, and the row's top edge is at twice the row height.
        const QPoint third(10, 2 * ResultListView::kRowHeight + 4);
        QCOMPARE(list->indexAt(third).row(), 502);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, third);
        QCOMPARE(row(), 502);
        QCOMPARE(list->visualRect(list->currentIndex()).top(), 2 * ResultListView::kRowHeight);
        QCOMPARE(list->selectionModel()->selectedRows().value(0).row(), 502);
        // A point above the viewport has to be refused explicitly: -1 divided by the row height
        // truncates to 0 in C++, which would give the top visible row.
        QVERIFY(!list->indexAt(QPoint(10, -1)).isValid());
    }

    void copyPutsLinesOnTheClipboard_data() {
        QTest::addColumn<QString>("list");
        for (const char* name : {"lstRollList", "lstFreq", "lstSets"})
            QTest::newRow(name) << name;
    }

    void copyPutsLinesOnTheClipboard() {
        QFETCH(QString, list);
        // Two sets, because the test uses rows 0 and 1 and the sets list has only one line per
        // set.
        Edit("txtSets")->setText(QStringLiteral("2"));
        Click("cmdRollDice");
        auto* view = List(list.toLatin1());
        const QStringList lines = Lines(view);
        // A marker text, so that a copy which does nothing is noticed instead of passing on what
        // an earlier row left on the clipboard.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        QCOMPARE(UseContextMenu(view, QString()),
                 QStringList({"Copy|disabled", "Copy All|enabled"})); // nothing selected yet

        view->setFocus();
        // In single selection mode, making a row current also selects it, which is what enables
        // Copy.
        view->setCurrentIndex(view->model()->index(1, 0));
        QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(Clipboard(), lines[1]);
        view->setCurrentIndex(view->model()->index(0, 0));
        QCOMPARE(UseContextMenu(view, QStringLiteral("Copy")),
                 QStringList({"Copy|enabled", "Copy All|enabled"}));
        QCOMPARE(Clipboard(), lines[0]);
        UseContextMenu(view, QStringLiteral("Copy All"));
        // Lines are joined by a line feed with none after the last one.
        QCOMPARE(Clipboard(), lines.join(QLatin1Char('\n')));
        QVERIFY(errors_.isEmpty());
    }

    void copyAllRefusesAListPastItsBound() {
        // One line more than the limit, 10000000 + 1 = 10000001, all in a single set, so the
        // smallest list that must be refused is the one tested.
        const QString pastTheBound = QString::number(ResultListView::kMaxCopyLines + 1);
        Control<QComboBox>("cboNumDice")->setEditText(pastTheBound);
        Click("cmdRollDice");
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        UseContextMenu(List("lstRollList"), QStringLiteral("Copy All"));
        QCOMPARE(errors_, QStringList{"Brimlo Rollsack|Copy All takes at most 10000000 lines; this "
                                      "list has 10000001."});
        // The marker is still there, so the refusal comes before the clipboard is touched and
        // leaves no partial copy.
        QCOMPARE(Clipboard(), QStringLiteral("before"));
        QCOMPARE(List("lstRollList")->model()->rowCount(), ResultListView::kMaxCopyLines + 1);
    }

    // Screen readers find every control by name and hear each new total.
    void accessibleNamesAndTheTotalsAnnouncement() {
        for (QWidget* control : window_->findChildren<QWidget*>()) {
            // Skips widgets Qt makes for itself, such as viewports and the line edits inside
            // combos, which have no object name or one starting with qt_. Panels need an
            // accessible interface but no name, as they only group controls.
            if (control->objectName().isEmpty() || control->objectName().startsWith("qt_"))
                continue;
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
            QVERIFY(accessible);
            if (!control->objectName().startsWith(QLatin1String("pnl")))
                QVERIFY2(!accessible->text(QAccessible::Name).isEmpty(),
                         qPrintable(control->objectName()));
        }
        for (const char* name : {"lstRollList", "lstFreq", "lstSets"}) {
            QAccessibleInterface* list = QAccessible::queryAccessibleInterface(List(name));
            QVERIFY(!list->text(QAccessible::Description).isEmpty());
            QCOMPARE(list->role(), QAccessible::List);
        }

        // The offscreen platform has no accessibility bridge to carry the name-changed event,
        // so this reads the name the event announces.
        QAccessibleInterface* total = QAccessible::queryAccessibleInterface(Edit("txtTotal"));
        // Rolls twice so that the name has to follow the total: one fixed when the form was built
        // would fail. For a total of 8 the name is "Total 8" and the value "8".
        for (const char* sets : {"1", "2"}) {
            Edit("txtSets")->setText(QString::fromLatin1(sets));
            Click("cmdRollDice");
            const QString shown = Edit("txtTotal")->text();
            QCOMPARE(total->text(QAccessible::Name), QStringLiteral("Total ") + shown);
            QCOMPARE(total->text(QAccessible::Value), shown);
        }

        // Each list's items are its lines, and the focus follows the current line.
        ResultListView* rolls = List("lstRollList");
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
        // Both rect() and childAt() use screen coordinates, so the centre of an item's rectangle
        // has to lead back to the same item.
        QCOMPARE(list->childAt(second->rect().center().x(), second->rect().center().y()), second);
        // Valid children run from 0 to the line count less one, so asking for the count itself has
        // to give null.
        QVERIFY(!list->child(lines.size()));
    }

    // The largest counts step 2 takes run through the real window.
    void largestAcceptedSizesRun_data() {
        QTest::addColumn<QString>("dice");
        QTest::addColumn<QString>("sides");
        QTest::addColumn<int>("rollLines");
        QTest::addColumn<int>("faceLines");
        // The two rows load different lists: one die with the most sides fills the frequency list
        // with a line per face, and the most dice with six sides fill the roll list. Both counts
        // must also fit an int, as that is what rowCount() returns.
        const QString largest = QString::number(dice::kLargestCount);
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
        QCOMPARE(List("lstSets")->model()->rowCount(), 1);
    }

    // Past the roll list's 1 GiB of one-byte dice, the list refuses; the lines before stay, and
    // the next request starts afresh.
    void listPastItsBoundRefusesAndTheNextRequestWorks() {
        // Two sets of this size fit within the bound and the third does not, hence two lines in
        // the sets list. The roll list is filled right up to 2 to the power 30, or 1073741824
        // lines, while the frequencies and the total, which come after the sets, are not reached.
        Control<QComboBox>("cboNumDice")->setEditText(QString::number(dice::kLargestCount));
        Edit("txtSets")->setText(QStringLiteral("3"));
        Click("cmdRollDice");
        QCOMPARE(errors_, QStringList{"Brimlo Rollsack|Unable to insert a line."});
        QCOMPARE(List("lstRollList")->model()->rowCount(), 1 << 30);
        QCOMPARE(Lines(List("lstSets")).size(), 2);
        QCOMPARE(List("lstFreq")->model()->rowCount(), 0);
        QCOMPARE(Edit("txtTotal")->text(), QStringLiteral("0"));

        Control<QComboBox>("cboNumDice")->setEditText(QStringLiteral("3"));
        Edit("txtSets")->setText(QStringLiteral("1"));
        Click("cmdRollDice");
        // errors_ is not cleared between the two requests, so a count of 1 means that the second
        // one added no error.
        QCOMPARE(errors_.size(), 1);
        QCOMPARE(List("lstRollList")->model()->rowCount(), 3);
        // Three dice of at least 1 each with a bonus of 0 can't add up to 0, so the total was
        // written again.
        QVERIFY(Edit("txtTotal")->text() != QStringLiteral("0"));
    }

    // The models keep numbers and derive each line's set and text when it is shown.
    void listModelsMakeTheirLines() {
        using Dice = std::vector<std::int32_t>;
        ui::RollListModel rolls(3); // three one-byte dice at most
        QCOMPARE(rolls.Append(1, 6, Dice{4}), std::size_t{1});
        QCOMPARE(rolls.Append(2, 6, Dice{5}), std::size_t{1});
        QCOMPARE(rolls.Append(3, 6, Dice{1, 2}), std::size_t{1}); // the bound takes one of two
        QCOMPARE(rolls.Lines(), std::size_t{3});
        QCOMPARE(rolls.rowCount(), 0); // nothing shown until published
        rolls.Publish();
        QCOMPARE(rolls.index(1).data().toString(), QStringLiteral("Set 2: 1d6=5"));
        QCOMPARE(rolls.index(2).data().toString(), QStringLiteral("Set 3: 1d6=1"));
        rolls.Clear();
        // A value up to 300 doesn't fit one byte, so a die takes two. Of the three bytes allowed,
        // the first die uses two and the second would need a fourth, so one is taken and the next
        // set gets none. Clear() has to drop the one-byte width along with the dice for this to
        // work.
        QCOMPARE(rolls.Append(1, 300, Dice{299, 1}), std::size_t{1}); // two bytes a die now
        QCOMPARE(rolls.Append(2, 300, Dice{1}), std::size_t{0});
        ui::RollListModel wide;
        for (int set = 1; set <= 3; ++set)
            wide.Append(set, 100000, Dice{70000, 1});
        wide.Publish();
        // With two dice per set, rows 0 and 1 are set 1, rows 2 and 3 set 2, and row 4 is the
        // first die of set 3.
        QCOMPARE(wide.index(4).data().toString(), QStringLiteral("Set 3: 1d100000=70000"));

        ui::SetListModel sets(4);
        sets.Append(1, -7);
        // A bound of 4 leaves room for one total. Unlike the roll list, which returns how many
        // dice it took, this list throws, since a single line can't be taken in part.
        QVERIFY_THROWS_EXCEPTION(dice::RollError, sets.Append(2, 1));
        sets.Publish();
        QCOMPARE(sets.index(0).data().toString(), QStringLiteral("Set 1: -7"));

        ui::FaceListModel faces;
        // Index 0 is not a face, so the three counts stand for two faces: face 1 came up 3 times
        // and face 2 never. Row 1 is therefore face 2.
        faces.Show(dice::FaceCounts({0, 3, 0}));
        faces.Publish();
        QCOMPARE(faces.rowCount(), 2);
        QCOMPARE(faces.index(1).data().toString(), QStringLiteral("Roll of 2: 0"));
    }

    // Appending runs on into a new block where the last one fills up.
    void blockArrayAppendsAcrossBlocks() {
        ui::BlockArray<std::uint8_t> dice;
        const std::size_t perBlock = ui::BlockArray<std::uint8_t>::kPerBlock;
        // One less than a block plus the 6 makes the first append fill block one exactly, so the
        // second has to start in a new block.
        std::vector<std::int32_t> values(perBlock - 1, 3);
        values.push_back(6);
        dice.append(std::span<const std::int32_t>(values));
        // A full block and two more: this append fills block two and puts two values in block
        // three. The 5 is the last of them, at index 2 * perBlock + 1.
        values.assign(perBlock + 2, 4);
        values.back() = 5;
        dice.append(std::span<const std::int32_t>(values));
        QCOMPARE(dice.size(), 2 * perBlock + 2);
        QCOMPARE(dice[perBlock - 1], std::uint8_t{6});
        QCOMPARE(dice[perBlock], std::uint8_t{4});
        QCOMPARE(dice[2 * perBlock + 1], std::uint8_t{5});
    }

    // Memory running out while a set is stored: the list takes the dice before the block it
    // could not have, and says how many. In a child whose address space is cut off a little
    // above what it uses (memory the process already holds may serve the first sets).
    void listTakesWhatMemoryAllows() {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("AddressSanitizer reserves more address space");
#endif
        const std::vector<std::int32_t> dice(std::size_t{16} << 20, 5); // 16 blocks a set
        // The address space limit can't be raised again by an ordinary process once the hard limit
        // is down, so it is set in a child. The child reports by exit code, where 1, 2 and 3 tell
        // which check failed.
        const int code = RunInChild([&] {
            std::ifstream statm("/proc/self/statm");
            std::size_t pages = 0;
            statm >> pages;
            // The first number in statm is the process's whole address space in pages. Times the
            // page size, plus 8 MiB, it gives a limit with less new room than the 16 MiB of dice
            // in one set.
            const rlim_t room = pages * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + (8u << 20);
            const rlimit limit{room, room};
            ::setrlimit(RLIMIT_AS, &limit);
            ui::RollListModel rolls;
            std::size_t held = 0, taken = 0;
            // 60 sets of 16 MiB come to 960 MiB, under the roll list's bound of 1 GiB, so a set
            // that is cut short was stopped by memory and not by the bound. The loop ends at the
            // first such set.
            for (int set = 1; set <= 60 && taken == held; ++set) {
                held += dice.size();
                taken += rolls.Append(set, 6, dice);
            }
            // Equal counts mean that memory never ran out and nothing was tested, which counts as
            // a failure. The model's own line count must also match the sum of what Append()
            // returned.
            if (taken == held || rolls.Lines() != taken)
                return 1;
            if (taken % ui::BlockArray<std::uint8_t>::kPerBlock != 0)
                return 2; // whole blocks, then the one that could not be had
            rolls.Publish();
            const QString last = rolls.index(static_cast<int>(taken - 1)).data().toString();
            return last.endsWith(QStringLiteral(": 1d6=5")) ? 0 : 3;
        });
        QCOMPARE(code, 0);
    }

    // The built program starts with its window and ends with code 0 when asked to.
    void programStartsAndEndsWithCodeZero() {
        QProcess program;
        // Starts from the test's own environment, so the program keeps its search paths, and
        // changes only the platform, so no display is needed.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        program.setProcessEnvironment(environment);
        // QStringLiteral needs a string literal, so the build has to define ROLLSACK_PROGRAM with
        // its quotes included.
        program.start(QStringLiteral(ROLLSACK_PROGRAM), {});
        QVERIFY(program.waitForStarted());
        QVERIFY(!program.waitForFinished(1500)); // still running with its window
        ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
        QVERIFY(program.waitForFinished(10000));
        // SIGTERM by default kills a process, which QProcess reports as CrashExit. NormalExit with
        // code 0 therefore requires the program to catch the signal and leave through its normal
        // end.
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
    }
};

// Supplies main() with a QApplication, since the test links Qt Widgets. The class with Q_OBJECT is
// defined in a .cpp file, so its moc file has to be included after it.
QTEST_MAIN(WindowTest)
#include "WindowTest.moc"
