#include "ui/ErrorDisplay.h"

#include "rolllog/Failure.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <exception>

namespace ui {
namespace {

ErrorPresenter& Presenter() {
    static ErrorPresenter presenter;
    return presenter;
}

// What step threw, or nothing. Nothing may cross Qt's event delivery, so everything is caught.
std::exception_ptr FailureOf(const std::function<void()>& step) {
    try {
        step();
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

// A failure's message in the user's language: the engine's and the log's by their text
// (rolllog/FailureTexts.h, where lupdate reads them) and argument, others (the window's own) as
// they come, already translated.
QString MessageOf(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const rolllog::Failure& known) {
        QString text = QCoreApplication::translate("Failure", known.Text());
        if (text.contains(QLatin1String("%1")))
            text = text.arg(QString::fromStdString(known.Argument()));
        return text;
    } catch (const std::exception& error) {
        return QString::fromStdString(error.what());
    } catch (...) {
        // Nothing of ours throws anything else.
        return QCoreApplication::translate("Failure", kUnknownFailure);
    }
}

} // namespace

QString ErrorBoxText(const QString& message) {
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

void SetErrorPresenter(ErrorPresenter presenter) {
    Presenter() = std::move(presenter);
}

void ShowError(const QString& message) {
    const QString caption = QGuiApplication::applicationDisplayName();
    const QString text = ErrorBoxText(message);
    if (Presenter()) {
        Presenter()(caption, text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText); // a message may quote a field holding markup
    box.setTextInteractionFlags(Qt::TextSelectableByMouse); // so it can be copied
    box.exec();
}

void RunGuarded(const std::function<void()>& handler, const std::function<void()>& settle) {
    std::exception_ptr failure = FailureOf(handler);
    if (settle) {
        std::exception_ptr settling = FailureOf(settle);
        if (!failure)
            failure = std::move(settling);
    }
    if (failure)
        ShowError(MessageOf(failure));
}

} // namespace ui
