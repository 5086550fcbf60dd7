#include "ui/ColourScheme.h"

#include <QApplication>
#include <QString>
#include <QStyle>
#include <QStyleHints>

namespace ui {

#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
namespace {

bool DrawsInFixedColours(const QString& style) {
    return style.compare(QStringLiteral("windowsvista"), Qt::CaseInsensitive) == 0;
}

class Follower : public QObject {
public:
    void Follow() {
        const QString current = QApplication::style()->name();
        const bool dark = QGuiApplication::styleHints()->colorScheme() == Qt::ColorScheme::Dark;
        if (dark && DrawsInFixedColours(current)) {
            left_ = current;
            QApplication::setStyle(QStringLiteral("Fusion"));
        } else if (!dark && !left_.isEmpty()) {
            QApplication::setStyle(left_);
            left_.clear();
        }
    }

private:
    QString left_; // the style Fusion stands in for, while it does
};

} // namespace

void FollowColourScheme(QApplication& application) {
    static Follower follower;
    // Once the change has been handled everywhere, the platform's palette among it.
    QObject::connect(application.styleHints(), &QStyleHints::colorSchemeChanged, &follower,
                     &Follower::Follow, Qt::QueuedConnection);
    follower.Follow();
}
#else
void FollowColourScheme(QApplication&) {} // this Qt tells no colour scheme
#endif

} // namespace ui
