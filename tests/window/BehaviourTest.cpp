// Keys and behaviour: the first dice of a fresh start, Enter, Alt+R, Esc and Alt+X, typed combo
// texts, the log name field shown and hidden, and the log a roll appends to.

#include "tests/window/WindowSuite.h"

#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>

// Drives the dice window as a user would, with clicks and key presses on controls looked up by
// name, then reads the outcome back from the list boxes and text fields. Qt Test runs the private
// slots as tests, and a slot ending in _data fills the table whose rows the slot of the same name
// fetches one by one. The expected line counts rest on the form's starting values: one set of
// three six-sided dice. The window and the list of reported errors come from the base suite.
class BehaviourTest : public WindowSuite {
    Q_OBJECT

private Q_SLOTS:
    // First in the process (suites run one to a process, this one first of all when all run),
    // while the generator is fresh.
    void freshStartRollsTheFirstDice() {
        // Nothing is typed first, so this also pins the starting fields. The exact faces 1, 1 and
        // 6 hold only while no earlier roll has drawn from the generator.
        Click("cmdRollDice");
        QCOMPARE(Lines(List("lstRollList")),
                 QStringList({"Set 1: 1d6=1", "Set 1: 1d6=1", "Set 1: 1d6=6"}));
        QCOMPARE(Lines(List("lstSets")), QStringList{"Set 1: 8"});
        QCOMPARE(Lines(List("lstFreq")),
                 QStringList({"Roll of 1: 2", "Roll of 2: 0", "Roll of 3: 0", "Roll of 4: 0",
                              "Roll of 5: 0", "Roll of 6: 1"}));
        QCOMPARE(Edit("txtTotal")->text(), QStringLiteral("8"));

        // With the box ticked the set list is still replaced by the new roll, but the total grows:
        // 8 from the first roll and 9 from this one make 17.
        Control<QCheckBox>("cbAccumulate")->setChecked(true);
        Click("cmdRollDice"); // 2 2 5
        QCOMPARE(Lines(List("lstSets")), QStringList{"Set 1: 9"});
        QCOMPARE(Edit("txtTotal")->text(), QStringLiteral("17"));
    }

    void logToFileShowsAndHidesTheName() {
        auto* box = Control<QCheckBox>("cbLogToFile");
        auto* name = Edit("txtLogFile");
        box->setChecked(true);
        QVERIFY(name->isVisible());
        name->setText(QStringLiteral("/tmp/rolls.txt"));
        // A point near the left edge, at half height, lands on the tick box itself; the widget's
        // centre may lie outside the part that reacts to a click.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        QVERIFY(!box->isChecked());
        QVERIFY(!name->isVisible());
        QTest::keyClick(box, Qt::Key_Space);
        QVERIFY(name->isVisible());
        // Hiding the field must not clear it: the name typed before comes back when the box is
        // ticked again.
        QCOMPARE(name->text(), QStringLiteral("/tmp/rolls.txt"));
    }

    // cmdExit is left out because Enter on it ends the program, which ends() covers.
    void enterRollsFromEveryControlButAnotherButton_data() {
        QTest::addColumn<QString>("control");
        for (const char* name : {"txtSets", "cboNumDice", "cboType", "txtBonus", "cmdRollDice",
                                 "cbDropWorst", "cbLogToFile", "lstFreq"})
            QTest::newRow(name) << name;
    }

    void enterRollsFromEveryControlButAnotherButton() {
        QFETCH(QString, control);
        auto* widget = window_->findChild<QWidget*>(control);
        widget->setFocus();
        QTest::keyClick(widget, Qt::Key_Return);
        QCOMPARE(List("lstSets")->model()->rowCount(), 1);
        QCOMPARE(List("lstRollList")->model()->rowCount(), 3);
        QVERIFY(errors_.isEmpty());
    }

    void altRRolls() {
        // Focus is put on another control so that the key has to reach the roll button as a
        // shortcut.
        Edit("txtBonus")->setFocus();
        QTest::keyClick(Edit("txtBonus"), Qt::Key_R, Qt::AltModifier);
        QTRY_COMPARE(List("lstSets")->model()->rowCount(), 1); // a mnemonic clicks a moment later
    }

    void typedComboTextIsUsedAndItemsStay() {
        auto* sides = Control<QComboBox>("cboType");
        // Selected first so that the 7 replaces the present text instead of being added to it.
        sides->lineEdit()->selectAll();
        QTest::keyClicks(sides->lineEdit(), QStringLiteral("7"));
        QTest::keyClick(sides->lineEdit(), Qt::Key_Return);
        // An editable combo box by default adds the typed text as an item on Enter; the count
        // staying at 9 shows that this one doesn't.
        QCOMPARE(sides->count(), 9);
        QCOMPARE(sides->currentText(), QStringLiteral("7"));
        const QStringList lines = Lines(List("lstRollList"));
        QCOMPARE(lines.size(), 3);
        for (const QString& line : lines)
            QVERIFY(line.startsWith(QStringLiteral("Set 1: 1d7=")));
        // One row per face, so seven sides give seven rows even where a face never came up.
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
        // The values must be streamed in the order of the columns above, with matching types.
        const auto row = [](const char* name, const char* combo, const char* typed,
                            const char* then, const char* firstLine, int lines) {
            QTest::newRow(name) << combo << typed << then << firstLine << lines;
        };
        // A one-sided die can only give 1, so the whole line is known; for the other rows the text
        // stops before the face.
        row("1 sides, Enter", "cboType", "1", "enter", "Set 1: 1d1=1", 3);
        row("10 sides, Enter", "cboType", "10", "enter", "Set 1: 1d10=", 3);
        row("1 sides, Tab, click", "cboType", "1", "tab and click", "Set 1: 1d1=1", 3);
        row("2 sides, click", "cboType", "2", "click", "Set 1: 1d2=", 3);
        row("1 die, Enter", "cboNumDice", "1", "enter", "Set 1: 1d6=", 1);
        row("1 die, Tab, click", "cboNumDice", "1", "tab and click", "Set 1: 1d6=", 1);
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
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, typed);
        if (then == QLatin1String("enter")) {
            QTest::keyClick(edit, Qt::Key_Return);
        } else {
            // Tab moves the focus out of the combo box before the click, so whatever leaving the
            // field sets off has already happened when the roll reads it.
            if (then == QLatin1String("tab and click"))
                QTest::keyClick(edit, Qt::Key_Tab);
            Click("cmdRollDice");
        }
        QCOMPARE(box->currentText(), typed);
        // The side list holds 9 items and the dice list 10, before and after typing.
        QCOMPARE(box->count(), combo == QLatin1String("cboType") ? 9 : 10);
        const QStringList rolled = Lines(List("lstRollList"));
        QCOMPARE(rolled.size(), lines); // one Enter rolled once
        QVERIFY2(rolled.first().startsWith(firstLine), qPrintable(rolled.first()));
        QCOMPARE(List("lstSets")->model()->rowCount(), 1);
    }

    void ends_data() {
        // Key and modifiers travel as plain numbers and are cast back to Qt's types in ends(); key
        // 0 marks the row that closes the window instead of pressing a key.
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Esc in txtSets") << "txtSets" << int(Qt::Key_Escape) << 0;
        QTest::newRow("Esc in cboType") << "cboType" << int(Qt::Key_Escape) << 0;
        QTest::newRow("Esc in txtLogFile") << "txtLogFile" << int(Qt::Key_Escape) << 0;
        QTest::newRow("Esc in lstSets") << "lstSets" << int(Qt::Key_Escape) << 0;
        QTest::newRow("Enter on Exit") << "cmdExit" << int(Qt::Key_Return) << 0;
        QTest::newRow("Alt+X") << "txtBonus" << int(Qt::Key_X) << int(Qt::AltModifier);
        QTest::newRow("close") << "" << 0 << 0;
    }

    void ends() {
        QFETCH(QString, control);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        // The log name field is hidden until this box is ticked, and the row that presses Esc in
        // it needs it visible to take the focus.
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
        QCOMPARE(code, 0);
        // Enter rolls from other controls, so this makes sure that on Exit it ends the program
        // without rolling as well.
        QCOMPARE(List("lstSets")->model()->rowCount(), 0); // nothing rolled
    }

    void logFileReceivesTheSets() {
        QTemporaryDir folder;
        const QString name = folder.filePath(QStringLiteral("dice.log"));
        QFile file(name);
        // Creates the log empty, so that what is read later came from the roll alone. It has to be
        // closed again because the same QFile is reopened for reading below.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        Control<QCheckBox>("cbLogToFile")->setChecked(true);
        Edit("txtLogFile")->setText(name);
        Edit("txtSets")->setText(QStringLiteral("2"));
        Click("cmdRollDice");
        QVERIFY(errors_.isEmpty());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        // Two sets write one line each, and splitting after the last line end leaves an empty
        // third piece.
        QCOMPARE(lines.size(), 3);
        QVERIFY(lines[0].contains(" Set 1: 1d6="));
        // The file is read without text translation, so the carriage return before each line feed
        // is still there to check.
        QVERIFY(lines[1].endsWith('\r'));
    }
};

// Q_OBJECT is used in a source file here, so moc's output must be included after the class, as the
// last line does; otherwise its meta-object would be undefined when linking.
ROLLSACK_WINDOW_SUITE(BehaviourTest, "behaviour");

#include "BehaviourTest.moc"
