// What assistive technology (a screen reader) is told of a control's widget.
#pragma once

#include <QAccessible>
#include <QString>

class QWidget;

namespace platform {

class Label;

// Its role and its name.
void setAccessible(QWidget* widget, QAccessible::Role role, const QString& name);
// A label's widget: a button of that name, whose press action fires the
// label's click as a click does.
void setAccessibleButton(QWidget* widget, Label* label, const QString& name);

} // namespace platform
