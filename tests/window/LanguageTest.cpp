// The window in the user's language: run once under the test's own locale (English) and again
// under LANG=de_DE.UTF-8 and fr_FR.UTF-8. The captions are the language's, each fits its control
// at the form's geometry, an error box speaks the language, and the log is the same file format
// in every language.

#include "rolllog/FailureTexts.h"
#include "tests/window/WindowSuite.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <iterator>
#include <map>

namespace {

// "de", "fr", or "en" for any locale without a translation.
QString Language() {
    const QString language = QLocale().name().left(2);
    return language == QLatin1String("de") || language == QLatin1String("fr")
               ? language
               : QStringLiteral("en");
}

// The room a control gives its caption, by the style's own rectangles.
int CaptionRoom(const QWidget* control) {
    if (const auto* check = qobject_cast<const QCheckBox*>(control)) {
        QStyleOptionButton option;
        option.initFrom(check);
        option.text = check->text();
        return check->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, check).width();
    }
    if (const auto* button = qobject_cast<const QPushButton*>(control)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        return button->style()
            ->subElementRect(QStyle::SE_PushButtonContents, &option, button)
            .width();
    }
    return qobject_cast<const QLabel*>(control)->contentsRect().width();
}

QString CaptionOf(const QWidget* control) {
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text();
    return qobject_cast<const QLabel*>(control)->text();
}

} // namespace

class LanguageTest : public WindowSuite {
    Q_OBJECT

private Q_SLOTS:
    void captionsAreInTheUsersLanguage() {
        const std::map<QString, std::map<std::string, QString>> captions = {
            {"en",
             {{"lblSets", "Sets Of"},
              {"Label2", "D"},
              {"cmdRollDice", "&Roll Dice"},
              {"cbDropWorst", "Drop Worst"},
              {"cbLogToFile", "Log To File"},
              {"Label5", "Dice Frequency"},
              {"cmdExit", "E&xit"}}},
            {"de",
             {{"lblSets", "Sätze à"},
              {"Label2", "w"},
              {"cmdRollDice", "&Würfeln"},
              {"cbDropWorst", "Ohne Tiefsten"},
              {"cbLogToFile", "Protokollieren"},
              {"Label5", "Häufigkeiten"},
              {"cmdExit", "&Beenden"}}},
            {"fr",
             {{"lblSets", "fois"},
              {"Label2", "D"},
              {"cmdRollDice", "&Lancer"},
              {"cbDropWorst", "Sans le pire"},
              {"cbLogToFile", "Journaliser"},
              {"Label5", "Fréquences"},
              {"cmdExit", "&Quitter"}}},
        };
        for (const auto& [name, caption] : captions.at(Language()))
            QCOMPARE(CaptionOf(Control<QWidget>(name.c_str())), caption);
        // Qt's own words too, the standard buttons' among them.
        const std::map<QString, QString> cancel = {
            {"en", "Cancel"}, {"de", "Abbrechen"}, {"fr", "Annuler"}};
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), cancel.at(Language()));
        // The fields' numbers and the log's name are not words.
        QCOMPARE(Edit("txtLogFile")->text(), QStringLiteral("c:\\dice.log"));
        QCOMPARE(Control<QComboBox>("cboType")->currentText(), QStringLiteral("6"));
    }

    // Measured with each control's own font against the room its style leaves the caption.
    void everyCaptionFitsItsControl() {
        int checked = 0;
        for (QWidget* control : window_->findChildren<QWidget*>()) {
            if (!qobject_cast<QLabel*>(control) && !qobject_cast<QAbstractButton*>(control))
                continue;
            QString caption = CaptionOf(control);
            caption.remove(QLatin1Char('&'));
            const int needed = control->fontMetrics().horizontalAdvance(caption);
            QVERIFY2(needed <= CaptionRoom(control),
                     qPrintable(QStringLiteral("%1: \"%2\" needs %3 px, has %4")
                                    .arg(control->objectName(), caption)
                                    .arg(needed)
                                    .arg(CaptionRoom(control))));
            ++checked;
        }
        QVERIFY(checked >= 13); // every label, check box and button of the form
    }

    void errorBoxIsInTheUsersLanguage() {
        QLineEdit* sets = Edit("txtSets");
        sets->setFocus();
        QTest::keyClick(sets, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(sets, QStringLiteral("a"));
        QTest::keyClick(sets, Qt::Key_Return);
        const std::map<QString, QString> messages = {
            {"en", "'a' is not a valid integer value."},
            {"de", "'a' ist keine gültige ganze Zahl."},
            {"fr", "'a' n'est pas un entier valide."},
        };
        QCOMPARE(errors_, QStringList{"Brimlo Rollsack|" + messages.at(Language())});
    }

    // The engine's and the log's messages reach the box through their texts: each has its own.
    void everyFailureHasItsTranslation() {
        if (Language() == QLatin1String("en"))
            QSKIP("the texts are the English");
        std::vector<const char*> texts(std::begin(rolllog::kEveryFailureText),
                                       std::end(rolllog::kEveryFailureText));
        texts.push_back(ui::kUnknownFailure);
        for (const char* text : texts)
            QVERIFY2(QCoreApplication::translate("Failure", text) != QLatin1String(text), text);
    }

    // After its timestamp, a log line is "Set j: 1ds=total" in every language, as the set list
    // shows the totals.
    void logIsTheSameFileFormatInEveryLanguage() {
        QTemporaryDir folder;
        const QString name = folder.filePath(QStringLiteral("dice.log"));
        QFile(name).open(QIODevice::WriteOnly);
        Control<QCheckBox>("cbLogToFile")->setChecked(true);
        Edit("txtLogFile")->setText(name);
        Edit("txtSets")->setText(QStringLiteral("3"));
        Click("cmdRollDice");
        QVERIFY2(errors_.isEmpty(), qPrintable(errors_.join(QLatin1Char('\n'))));
        QFile log(name);
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = log.readAll().split('\n');
        QCOMPARE(lines.size(), 4); // three lines and what follows the last
        const QStringList sets = Lines(List("lstSets"));
        for (int set = 0; set < 3; ++set) {
            const QByteArray& line = lines[set];
            const QByteArray expected = QStringLiteral(" Set %1: 1d6=%2\r")
                                            .arg(set + 1)
                                            .arg(sets[set].section(QStringLiteral(": "), 1))
                                            .toLatin1();
            QVERIFY2(line.endsWith(expected), line.constData());
        }
    }
};

ROLLSACK_WINDOW_SUITE(LanguageTest, "language");

#include "LanguageTest.moc"
