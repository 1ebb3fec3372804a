/*
 * Swallows mouse presses in an event filter that is a child of its control and so is deleted with
 * it.
 */
#include "core/ui/PressFilter.h"

#include <QEvent>
#include <QWidget>

namespace kvr::ui {

void PressFilter::install(QWidget* control) {
    control->installEventFilter(new PressFilter(control));
}

bool PressFilter::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // The second press of a double click arrives as its own event type, so both must be tested.
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick)
        return true;
    return QObject::eventFilter(watched, event);
}

} // namespace kvr::ui
