#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>

namespace kvr::test {

/// Counts the raises of a window while it lives: each raise sends the window a change of its
/// stacking order.
class RaiseCount : public QObject {
public:
    explicit RaiseCount(QWidget* window) { window->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::ZOrderChange)
            ++count;
        return false;
    }
};

} // namespace kvr::test
