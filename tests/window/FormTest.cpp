// The form as data: the window's properties, every control's kind, parent, place, text and
// accessible name, the combo items and settings, and the tab order; and its style in a dark
// palette.

#include "tests/window/WindowSuite.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QStyleOptionButton>

// Compares the form, as it stands before any roll, with fixed expected values. One data-driven
// test finds each control by its object name and checks it against its row of the table; the
// others check the window itself, the combo boxes and starting settings, the path Tab takes, and
// the room for captions under another style. Names matter throughout: they are the keys of the
// table, the parents in it and the stops of the Tab walk. The last test changes the style of the
// whole application and puts it back at its end.
class FormTest : public WindowSuite {
    Q_OBJECT

private Q_SLOTS:
    void windowProperties() {
        QCOMPARE(window_->objectName(), QStringLiteral("frmRollsack"));
        QCOMPARE(window_->windowTitle(), QStringLiteral("Brimlo Rollsack"));
        // pos() counts from the corner of the window's frame, while size() leaves the frame out.
        QCOMPARE(window_->pos(), QPoint(242, 128));
        QCOMPARE(window_->size(), QSize(582, 342));
        const Qt::WindowFlags flags = window_->windowFlags();
        QVERIFY(flags & Qt::WindowMinimizeButtonHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        // family() returns the name that was asked for, not the font found for it, so this holds
        // on a system without that font too.
        QCOMPARE(window_->font().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(window_->font().pointSize(), 8);
        QVERIFY(!window_->windowIcon().isNull());
    }

    void controlTable_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("text");
        // The control's name serves twice, as the row's tag in the test output and as the key for
        // the lookup.
        const auto row = [](const char* name, const char* kind, const char* parent, int left,
                            int top, int width, int height, const char* text) {
            QTest::newRow(name) << name << kind << parent << QRect(left, top, width, height)
                                << text;
        };
        // Places are relative to the parent: txtSets at 8,8 in a panel at 8,8 stands at 16,16 in
        // the window. Panels and lists have no caption to compare, so their text is empty.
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
        // The ampersand marks the shortcut letter and is part of what text() returns.
        row("cmdRollDice", "QPushButton", "pnlDice", 472, 8, 75, 25, "&Roll Dice");
        row("pnlOptions", "QFrame", "frmRollsack", 8, 56, 449, 57, "");
        row("cbDropWorst", "QCheckBox", "pnlOptions", 16, 8, 97, 17, "Drop Worst");
        row("cbAccumulate", "QCheckBox", "pnlOptions", 172, 8, 97, 17, "Accumulate");
        row("cbBonusOnAll", "QCheckBox", "pnlOptions", 344, 8, 97, 17, "Bonus On All");
        row("cbLogToFile", "QCheckBox", "pnlOptions", 16, 32, 97, 17, "Log To File");
        // This field is hidden while Log To File is off, yet it can still be found and its
        // geometry compared.
        row("txtLogFile", "QLineEdit", "pnlOptions", 96, 30, 329, 21, "c:\\dice.log");
        row("Label1", "QLabel", "frmRollsack", 8, 120, 73, 13, "Dice Results");
        row("Label5", "QLabel", "frmRollsack", 200, 120, 90, 13, "Dice Frequency");
        row("Label6", "QLabel", "frmRollsack", 392, 120, 54, 13, "Dice sets");
        // The class name needs its namespace, since inherits() compares it with the full name in
        // the meta-object.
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
        // inherits() also accepts a class derived from the one named.
        QVERIFY(control->inherits(kind.toLatin1()));
        QCOMPARE(control->parentWidget()->objectName(), parent);
        QCOMPARE(control->geometry(), geometry);
        QString shown;
        if (auto* edit = qobject_cast<QLineEdit*>(control))
            shown = edit->text();
        else if (auto* combo = qobject_cast<QComboBox*>(control))
            shown = combo->currentText();
        else if (auto* button = qobject_cast<QAbstractButton*>(control))
            shown = button->text();
        else if (auto* label = qobject_cast<QLabel*>(control))
            shown = label->text();
        // A control that matches none of the casts leaves shown empty, as the rows for panels and
        // lists expect.
        QCOMPARE(shown, text);
        if (!qobject_cast<QLabel*>(control) && !qobject_cast<QFrame*>(control))
            QVERIFY2(!control->accessibleName().isEmpty(), "every control has an accessible name");
        // Panels are told by their name because the list views are QFrames as well, and those do
        // take the focus.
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
        // Ten entries, so index 9 is the last one.
        QCOMPARE(dice->itemText(9), QStringLiteral("10"));
        // Editable, so that values outside the lists can be entered, such as a die of 200 sides.
        QVERIFY(dice->isEditable() && sides->isEditable());
        // Being disabled is also what keeps txtTotal out of the Tab order.
        QVERIFY(!Edit("txtTotal")->isEnabled());
        QVERIFY(Control<QPushButton>("cmdRollDice")->isDefault());
        for (const char* name : {"cbDropWorst", "cbAccumulate", "cbBonusOnAll"})
            QVERIFY(!Control<QCheckBox>(name)->isChecked());
        for (const char* name : {"lstRollList", "lstFreq", "lstSets"}) {
            QCOMPARE(List(name)->model()->rowCount(), 0);
            QCOMPARE(List(name)->selectionMode(), QAbstractItemView::SingleSelection);
        }
    }

    void tabOrder() {
        Edit("txtSets")->setFocus();
        QStringList order{QApplication::focusWidget()->objectName()};
        // Fourteen Tabs after the starting field give 15 names: the 13 stops, then txtSets and
        // cboNumDice again, which shows that the chain closes and repeats in the same order.
        for (int i = 0; i < 14; ++i) {
            // The focus widget is asked for anew at each step, as the key has to go to the control
            // the last Tab reached.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            order << QApplication::focusWidget()->objectName();
        }
        // With Log To File off, its name field is hidden and skipped; txtTotal always is.
        QCOMPARE(order, QStringList({"txtSets", "cboNumDice", "cboType", "txtBonus", "cmdRollDice",
                                     "cbDropWorst", "cbAccumulate", "cbBonusOnAll", "cbLogToFile",
                                     "lstRollList", "lstFreq", "lstSets", "cmdExit", "txtSets",
                                     "cboNumDice"}));
        // Ticking the box brings the name field into view and so into the chain. The walk above
        // ended on cboNumDice, so the focus is set on the box before the next Tab.
        Control<QCheckBox>("cbLogToFile")->setChecked(true);
        Control<QCheckBox>("cbLogToFile")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("txtLogFile"));
    }

    // Fusion draws the form where Windows' own style cannot draw the dark scheme
    // (ui/ColourScheme.h; the switch itself is seen on the windows platform, which the offscreen
    // one cannot stand in for: tests/program/dark-under-wine.sh): every caption still fits.
    void captionsFitUnderFusion() {
        // The name is kept rather than the style object, because QApplication owns its style and
        // deletes the old one when a new one is set.
        const QString style = QApplication::style()->name();
        QApplication::setStyle(QStringLiteral("Fusion"));
        for (auto* button : window_->findChildren<QAbstractButton*>()) {
            QStyleOptionButton option;
            // Takes the button's size, state and font metrics, from which the style works out the
            // area asked for below.
            option.initFrom(button);
            const bool checkBox = qobject_cast<QCheckBox*>(button) != nullptr;
            // The width left for the caption once the style has taken its share: the tick box and
            // its gap, or the push button's border. The controls keep their fixed sizes, so a
            // style that takes more leaves less for the text.
            const QRect room = button->style()->subElementRect(
                checkBox ? QStyle::SE_CheckBoxContents : QStyle::SE_PushButtonContents, &option,
                button);
            // The ampersand is not drawn, so "&Roll Dice" is measured as "Roll Dice". The removal
            // works on a copy and leaves the button's text alone.
            const QString caption = QString(button->text()).remove(QLatin1Char('&'));
            QVERIFY2(button->fontMetrics().horizontalAdvance(caption) <= room.width(),
                     qPrintable(caption));
        }
        // The style belongs to the application, not to this window, so without this whatever runs
        // next would be drawn with Fusion.
        QApplication::setStyle(style);
    }
};

ROLLSACK_WINDOW_SUITE(FormTest, "form");

#include "FormTest.moc"
