#include "ui/ErrorDisplay.h"

#include <QApplication>
#include <QMessageBox>
#include <exception>

namespace ui {
namespace {

ErrorPresenter& Presenter() {
    static ErrorPresenter presenter;
    return presenter;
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

void RunGuarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        ShowError(QString::fromStdString(error.what()));
    } catch (...) {
        // Nothing of ours throws anything else, but nothing may cross Qt's event delivery.
        ShowError(QString::fromLatin1(kUnknownFailure));
    }
}

} // namespace ui
