#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>

namespace kvr::test {

/// Counts the events of one type that a widget receives while the count lives: a paint, or a
/// raise, which sends the window a change of its stacking order.
class EventCount : public QObject {
public:
    EventCount(QWidget* widget, QEvent::Type type) : type_(type) {
        widget->installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == type_)
            ++count;
        return false;
    }

private:
    QEvent::Type type_;
};

} // namespace kvr::test
