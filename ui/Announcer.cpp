#include "ui/Announcer.h"

#include <QAccessible>

namespace ui {

Announcer::Announcer(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    hide(); // until the first message
}

void Announcer::Say(const QString& message) {
    setAccessibleName(message);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // An announcement: said once, as it stands, and the same message again is said again.
    QAccessibleAnnouncementEvent announcement(this, message);
    QAccessible::updateAccessibility(&announcement);
#else
    // Appearing is what a screen reader speaks: hidden and shown again, the same message twice
    // in a row is a new roll worth hearing too.
    hide();
    show();
#endif
}

} // namespace ui
