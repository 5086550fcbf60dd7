#include "ui/ColourScheme.h"

#include <QApplication>
#include <QEvent>
#include <QMetaObject>
#include <QPalette>
#include <QString>
#include <QStyle>

namespace ui {
namespace {

bool DrawsInFixedColours(const QString& style) {
    return style.compare(QStringLiteral("windowsvista"), Qt::CaseInsensitive) == 0;
}

class Follower : public QObject {
public:
    void Follow() {
        const QString current = QApplication::style()->name();
        const bool dark = QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
        if (dark && DrawsInFixedColours(current)) {
            left_ = current;
            QApplication::setStyle(QStringLiteral("Fusion"));
        } else if (!dark && !left_.isEmpty()) {
            QApplication::setStyle(left_);
            left_.clear();
        }
    }

protected:
    // The style follows once the change of palette has been handled everywhere.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange)
            QMetaObject::invokeMethod(this, &Follower::Follow, Qt::QueuedConnection);
        return false;
    }

private:
    QString left_; // the style Fusion stands in for, while it does
};

} // namespace

void FollowColourScheme(QApplication& application) {
    static Follower follower;
    application.installEventFilter(&follower);
    follower.Follow();
}

} // namespace ui
