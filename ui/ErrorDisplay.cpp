#include "ErrorDisplay.h"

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

void SetErrorPresenter(ErrorPresenter presenter) { Presenter() = std::move(presenter); }

void ShowError(const QString& message) {
    const QString caption = QGuiApplication::applicationDisplayName();
    const QString text = ErrorBoxText(message);
    if (Presenter()) {
        Presenter()(caption, text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

void RunGuarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        ShowError(QString::fromStdString(error.what()));
    }
}

} // namespace ui
