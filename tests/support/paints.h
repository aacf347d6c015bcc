// Counts the paint events of one widget.
#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>

namespace testing_support {

class Paints final : public QObject {
public:
    explicit Paints(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == QEvent::Paint;
        return false;
    }
};

} // namespace testing_support
