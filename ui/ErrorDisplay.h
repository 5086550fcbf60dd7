#pragma once
// The application's single error display, and the guard that brings every failure of an event
// handler to it. An exception must never cross Qt's event delivery, so each handler is connected
// through ConnectGuarded: the handler runs, and whatever it throws is shown here, after which the
// event loop goes on with the window as the handler left it.

#include <QCoreApplication>
#include <QObject>
#include <QString>
#include <functional>
#include <utility>

namespace ui {

// The error box's text: the message, with a full stop added when its last character's code is
// above that of ".".
QString ErrorBoxText(const QString& message);

// Shows a modal critical box captioned with the application's title, with one OK button, owned
// by the active window.
void ShowError(const QString& message);

// Where ShowError sends its caption and text instead of a box, while set (tests read it there).
using ErrorPresenter = std::function<void(const QString& caption, const QString& text)>;
void SetErrorPresenter(ErrorPresenter presenter);

// What the box says of a failure that carries no message.
inline constexpr const char* kUnknownFailure =
    QT_TRANSLATE_NOOP("Failure", "The action failed for an unknown reason");

// Runs handler, then settle whether handler failed or not, then shows the first failure of the
// two with ShowError. settle runs once handler has ended, not while what it threw unwinds, so it
// may fail too; the box is shown outside any catch.
void RunGuarded(const std::function<void()>& handler, const std::function<void()>& settle = {});

// A receiver's member as a slot that runs guarded, with the signal's arguments (as many as the
// member takes).
template <class Receiver, class Owner, class... Args>
auto Guarded(Receiver* receiver, void (Owner::*handler)(Args...)) {
    return [receiver, handler](Args... args) {
        RunGuarded([&] { (receiver->*handler)(std::forward<Args>(args)...); });
    };
}
template <class Receiver, class Owner, class... Args>
auto Guarded(Receiver* receiver, void (Owner::*handler)(Args...) const) {
    return [receiver, handler](Args... args) {
        RunGuarded([&] { (receiver->*handler)(std::forward<Args>(args)...); });
    };
}

template <class Sender, class Signal, class Receiver, class Handler>
QMetaObject::Connection ConnectGuarded(Sender* sender, Signal signal, Receiver* receiver,
                                       Handler handler) {
    return QObject::connect(sender, signal, receiver, Guarded(receiver, handler));
}

} // namespace ui
