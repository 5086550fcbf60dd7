#pragma once
// Says a short message to screen readers without moving the focus, as the result of a roll.
// From Qt 6.8 on it is an announcement, which screen readers speak as it stands, wherever the
// focus is. Before, it is a notification that appears anew with every message: screen readers
// speak a notification when it appears; a change of some other control's name or text they
// only speak when the focus is on it.
//
// It takes no room and no focus, and shows nothing on screen.

#include <QWidget>

namespace ui {

class Announcer : public QWidget {
    Q_OBJECT
public:
    explicit Announcer(QWidget* parent);

    void Say(const QString& message);
    // The last message said ("" before the first).
    QString Message() const { return accessibleName(); }
};

} // namespace ui
