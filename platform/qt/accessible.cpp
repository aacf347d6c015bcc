#include "accessible.h"

#include "platform/qt/label.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

namespace platform {

// A control's widget carries its role as a property, and a label's widget
// the label; one factory makes their interfaces, the role's, with the press
// action for a label.

namespace {

const char* const kRoleProperty = "platformAccessibleRole";
const char* const kLabelProperty = "platformLabel";
const char* const kFactoryProperty = "platformAccessibleFactory";

class AccessibleControl final : public QAccessibleWidget {
public:
    AccessibleControl(QWidget* widget, QAccessible::Role role, Label* label)
        : QAccessibleWidget(widget, role), m_label(label)
    {
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (m_label)
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString& name) override
    {
        if (m_label && name == pressAction())
            emit m_label->click(m_label->Index());
        else
            QAccessibleWidget::doAction(name);
    }

private:
    QPointer<Label> m_label;
};

QAccessibleInterface* accessibleControl(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    const QVariant role = widget ? widget->property(kRoleProperty) : QVariant();
    if (!role.isValid())
        return nullptr;
    auto* label = qobject_cast<Label*>(widget->property(kLabelProperty).value<QObject*>());
    return new AccessibleControl(widget, QAccessible::Role(role.toInt()), label);
}

} // namespace

void setAccessible(QWidget* widget, QAccessible::Role role, const QString& name)
{
    // Once for the program, noted on the application object; interfaces
    // are made when first asked for.
    if (!qApp->property(kFactoryProperty).toBool()) {
        QAccessible::installFactory(&accessibleControl);
        qApp->setProperty(kFactoryProperty, true);
    }
    widget->setProperty(kRoleProperty, int(role));
    widget->setAccessibleName(name);
}

void setAccessibleButton(QWidget* widget, Label* label, const QString& name)
{
    widget->setProperty(kLabelProperty, QVariant::fromValue<QObject*>(label));
    setAccessible(widget, QAccessible::Button, name);
}

} // namespace platform
