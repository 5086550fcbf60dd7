#include "ui/Announcer.h"

namespace ui {

Announcer::Announcer(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    hide(); // until the first message
}

void Announcer::Say(const QString& message) {
    setAccessibleName(message);
    // Appearing is what a screen reader speaks: hidden and shown again, the same message twice
    // in a row is a new roll worth hearing too.
    hide();
    show();
}

} // namespace ui
