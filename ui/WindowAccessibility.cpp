#include "ui/WindowAccessibility.h"

#include "ui/Announcer.h"
#include "ui/ResultListAccessible.h"
#include "ui/ResultListView.h"

#include <QAccessibleWidget>
#include <QComboBox>
#include <QFrame>

namespace ui {
namespace {

// An editable combo box named by its accessible name; its text is its value, and the line
// edit inside it, a child, carries that text for reading and editing.
class ComboAccessible : public QAccessibleWidget {
public:
    explicit ComboAccessible(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    QString text(QAccessible::Text type) const override {
        return type == QAccessible::Value ? Box()->currentText() : QAccessibleWidget::text(type);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        state.expandable = true;
        state.expanded = Box()->view()->isVisible();
        return state;
    }
    QStringList actionNames() const override { return {showMenuAction()}; }
    void doAction(const QString& action) override {
        if (action == showMenuAction())
            Box()->showPopup();
    }
    QStringList keyBindingsForAction(const QString& /*action*/) const override { return {}; }

private:
    QComboBox* Box() const { return static_cast<QComboBox*>(widget()); }
};

QAccessibleInterface* MakeInterface(const QString& className, QObject* object) {
    if (className == QLatin1String(ResultListView::staticMetaObject.className()))
        return new ResultListAccessible(static_cast<ResultListView*>(object));
    if (className == QLatin1String(Announcer::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
    // The program's combo boxes are the form's two editable ones. Their interface is asked for
    // while the form is still being set up (adding the items), before they have their names or
    // are editable, so every combo box gets it.
    if (className == QLatin1String("QComboBox"))
        return new ComboAccessible(static_cast<QComboBox*>(object));
    // The window's panels hold the roll and its options: named groupings, not bare frames.
    if (className == QLatin1String("QFrame") &&
        object->objectName().startsWith(QLatin1String("pnl")))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Grouping);
    return nullptr;
}

} // namespace

void InstallWindowAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(MakeInterface);
        return true;
    }();
    (void)installed;
}

} // namespace ui
