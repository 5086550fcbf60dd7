#include "ui/WindowAccessibility.h"

#include "ui/Announcer.h"
#include "ui/ResultListAccessible.h"
#include "ui/ResultListView.h"

#include <QAccessibleWidget>
#include <QComboBox>
#include <QFrame>

namespace ui {
namespace {

// A combo box's text as its "valuetext" object attribute, as on the web: a screen reader that
// finds no entry it knows inside the box reads the value there (Orca 48 under Qt 6.8). Qt hands
// object attributes to screen readers from 6.8 on; before, this adds nothing.
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
class ValueTextAttribute : public QAccessibleAttributesInterface {
public:
    explicit ValueTextAttribute(const QComboBox* box) : box_(box) {}

    void* Cast(QAccessible::InterfaceType type) {
        return type == QAccessible::AttributesInterface
                   ? static_cast<QAccessibleAttributesInterface*>(this)
                   : nullptr;
    }
    QList<QAccessible::Attribute> attributeKeys() const override {
        return {QAccessible::Attribute::Custom};
    }
    QVariant attributeValue(QAccessible::Attribute key) const override {
        QHash<QString, QString> custom;
        if (key == QAccessible::Attribute::Custom)
            custom.insert(QStringLiteral("valuetext"), box_->currentText());
        return QVariant::fromValue(custom);
    }

private:
    const QComboBox* box_;
};
#else
class ValueTextAttribute {
public:
    explicit ValueTextAttribute(const QComboBox* /*box*/) {}
    void* Cast(QAccessible::InterfaceType /*type*/) { return nullptr; }
};
#endif

// An editable combo box named by its accessible name; its text is its value, and the line
// edit inside it, a child, carries that text for reading and editing.
class ComboAccessible : public QAccessibleWidget, public ValueTextAttribute {
public:
    explicit ComboAccessible(QComboBox* box)
        : QAccessibleWidget(box, QAccessible::ComboBox), ValueTextAttribute(box) {}

    QString text(QAccessible::Text type) const override {
        return type == QAccessible::Value ? Box()->currentText() : QAccessibleWidget::text(type);
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (void* attributes = Cast(type))
            return attributes;
        return QAccessibleWidget::interface_cast(type);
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
