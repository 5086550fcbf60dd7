// The error display: what the box says and how it looks, the guard around every handler, and the
// window staying usable after each failure.

#include "tests/window/WindowSuite.h"

#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <exception>
#include <stdexcept>

// Makes handlers fail, through the window's own controls and by calling ui::RunGuarded and
// ui::ConnectGuarded directly, and checks what the user would be told. Tests that read errors_
// find each failure there as the title, a bar and the text. The two tests of the real box first
// hand ui::SetErrorPresenter an empty presenter and then inspect the QMessageBox that comes up.
// That box is modal, so its checks are queued before the action that fails and run while the box
// is open.
class ErrorDisplayTest : public WindowSuite {
    Q_OBJECT

private Q_SLOTS:
    void fieldErrorIsShownAndTheWindowStaysUsable() {
        // A good roll first, so that the failed one has a set and a total it must leave alone.
        Click("cmdRollDice");
        const QString total = Edit("txtTotal")->text();
        Edit("txtSets")->setText(QStringLiteral("a"));
        QTest::keyClick(Edit("txtSets"), Qt::Key_Return);
        QCOMPARE(errors_, QStringList{"Brimlo Rollsack|'a' is not a valid integer value."});
        QCOMPARE(List("lstSets")->model()->rowCount(), 1);
        QCOMPARE(Edit("txtTotal")->text(), total);
        Edit("txtSets")->setText(QStringLiteral("2"));
        Click("cmdRollDice");
        // Two rows, not three: with Accumulate off the new sets replace the one from the first
        // roll.
        QCOMPARE(List("lstSets")->model()->rowCount(), 2);
    }

    void missingLogFileIsShown() {
        // The folder exists but the file in it does not, so the file alone is missing; the last
        // check shows that the failed roll did not create it.
        QTemporaryDir folder;
        Control<QCheckBox>("cbLogToFile")->setChecked(true);
        Edit("txtLogFile")->setText(folder.filePath(QStringLiteral("dice.log")));
        Click("cmdRollDice");
        QCOMPARE(errors_, QStringList{"Brimlo Rollsack|File not found."});
        QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("dice.log"))));
    }

    // The real box: captioned with the title, the stop icon, one OK button.
    void errorBoxIsACriticalMessageBox() {
        ui::SetErrorPresenter({});
        // A lone space must come back inside the quotes as typed, neither trimmed nor taken for an
        // empty field.
        Edit("txtBonus")->setText(QStringLiteral(" "));
        QString caption, text;
        // The starting values differ from the expected ones, so the comparisons at the end fail if
        // the lambda never reaches the box.
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        int buttons = 0;
        // Click does not return while the box is open, so the lambda has to be queued beforehand.
        // It runs in the box's event loop, where the locals it captures by reference are still
        // alive, and pressing OK there is what lets Click return.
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
        // Select everything first, so that the typed text replaces the field's content instead of
        // joining it.
        QTest::keyClick(sets, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(sets, typed);
        QString shown;
        Qt::TextFormat format = Qt::AutoText;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            // Qt's own name for the label that draws the message. The box's text() would return
            // the same string whether or not it was rendered as markup, so the label's format is
            // what tells.
            auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            QVERIFY(label);
            shown = label->text();
            format = label->textFormat();
            box->button(QMessageBox::Ok)->click();
        });
        QTest::keyClick(sets, Qt::Key_Return);
        QCOMPARE(shown, QStringLiteral("'%1' is not a valid integer value.").arg(typed));
        QCOMPARE(format, Qt::PlainText);
    }

    // Whatever a handler throws reaches the box, and the window goes on.
    void guardShowsAFailureWithoutAMessage() {
        // An int has no what() to quote, so the fixed sentence stands in for the message.
        ui::RunGuarded([] { throw 42; });
        QCOMPARE(errors_, QStringList{"Brimlo Rollsack|The action failed for an unknown reason."});
        Click("cmdRollDice");
        QCOMPARE(List("lstSets")->model()->rowCount(), 1);
    }

    // A guarded handler gets the signal's arguments, as a connected one does: typed text here.
    void guardHandsTheSignalsArgumentsOn() {
        // Refuse is passed as a member function pointer, so this local struct needs no Q_OBJECT,
        // which a local class could not have.
        struct Refuser : QObject {
            void Refuse(const QString& text) {
                throw std::runtime_error("Refused " + text.toStdString());
            }
        } refuser;
        QLineEdit field;
        ui::ConnectGuarded(&field, &QLineEdit::textEdited, &refuser, &Refuser::Refuse);
        // A key press is needed here: textEdited is emitted for typing, not for setText.
        QTest::keyClick(&field, Qt::Key_7);
        QCOMPARE(errors_, QStringList{"Brimlo Rollsack|Refused 7."});
    }

    // What settles a handler runs after it, failed or not, and never while its failure unwinds;
    // the first failure of the two is the one shown.
    void guardSettlesOnceTheHandlerHasEnded() {
        int settled = 0;
        // -1 means settle has not run. Afterwards 0 shows that the handler's exception was already
        // caught; run from a destructor during unwinding, settle would have seen 1.
        int unwinding = -1;
        const auto settle = [&] {
            ++settled;
            unwinding = std::uncaught_exceptions();
        };
        ui::RunGuarded([] { throw std::runtime_error("Handler failed"); }, settle);
        QCOMPARE(settled, 1);
        QCOMPARE(unwinding, 0);
        ui::RunGuarded([] {}, settle);
        QCOMPARE(settled, 2);
        ui::RunGuarded([] { throw std::runtime_error("Handler failed"); },
                       [] { throw std::runtime_error("Settling failed"); });
        ui::RunGuarded([] {}, [] { throw std::runtime_error("Settling failed"); });
        // Three entries from four calls: the first failure, nothing for the call that succeeds,
        // only the handler's message where both fail, and the settling failure where the handler
        // succeeds.
        QCOMPARE(errors_,
                 QStringList({"Brimlo Rollsack|Handler failed.", "Brimlo Rollsack|Handler failed.",
                              "Brimlo Rollsack|Settling failed."}));
    }

    void errorBoxTextAddsAFullStopAfterCodesAboveIt() {
        // The last character decides. A full stop has code 46, so one is added after t (116) or 8
        // (56), but not after another full stop, a closing bracket (41) or a quote (39). An empty
        // text stays empty.
        QCOMPARE(ui::ErrorBoxText(QStringLiteral("File not found")), "File not found.");
        QCOMPARE(ui::ErrorBoxText(QStringLiteral("I/O error 28")), "I/O error 28.");
        QCOMPARE(ui::ErrorBoxText(QStringLiteral("Done.")), "Done.");
        QCOMPARE(ui::ErrorBoxText(QStringLiteral("(see above)")), "(see above)");
        QCOMPARE(ui::ErrorBoxText(QStringLiteral("'x' is not")), "'x' is not.");
        QCOMPARE(ui::ErrorBoxText(QStringLiteral("quoted '")), "quoted '");
        QCOMPARE(ui::ErrorBoxText(QString()), QString());
    }
};

ROLLSACK_WINDOW_SUITE(ErrorDisplayTest, "errors");

#include "ErrorDisplayTest.moc"
