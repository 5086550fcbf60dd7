#pragma once
// Shows the busy cursor while it lives: a handler that may take long keeps one for its scope.

#include <QGuiApplication>
#include <QWindow>

namespace ui {

class BusyCursor {
public:
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

    // Has the platform make the busy cursor, which it keeps, on a window never shown: on X11 it
    // is read from the cursor theme's files, many milliseconds the first busy cursor would
    // otherwise cost the click that showed it.
    static void Prepare() {
        QWindow unseen;
        unseen.create();
        unseen.setCursor(Qt::WaitCursor);
    }
};

} // namespace ui
