/*
 * Turns a left press and release on a control into a call of the stored action. The filter takes
 * both events, so the control does not handle them itself; other buttons and events pass through.
 */
#include "core/ui/ReleaseClick.h"

#include <QMouseEvent>
#include <QWidget>

namespace kvr::ui {

ReleaseClick::ReleaseClick(QWidget* control, std::function<void()> action)
    : QObject(control), action_(std::move(action)) {
    control->installEventFilter(this);
}

bool ReleaseClick::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease)
        return QObject::eventFilter(watched, event);
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton)
        return QObject::eventFilter(watched, event);
    auto* control = static_cast<QWidget*>(watched);
    // The widget that took the press also gets the release when the mouse has left it, so letting
    // go outside runs nothing.
    if (event->type() == QEvent::MouseButtonRelease &&
        control->rect().contains(mouse->position().toPoint()) && action_)
        action_();
    mouse->accept();
    return true;
}

} // namespace kvr::ui
