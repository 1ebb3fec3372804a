#include "core/ui/CloseKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace kvr::ui {

bool isCloseKey(const QKeyEvent& event) {
    if (event.key() == Qt::Key_Escape)
        return true;
    return event.key() == Qt::Key_W && event.modifiers().testFlag(Qt::ControlModifier);
}

CloseKeys::CloseKeys(QWidget* window) : QObject(window), window_(window) {
    window->installEventFilter(this);
    for (QWidget* control : window->findChildren<QWidget*>())
        control->installEventFilter(this);
}

bool CloseKeys::eventFilter(QObject* watched, QEvent* event) {
    // A key the focused control leaves alone comes up to the window as well; the window closes
    // at the first sight of it only. A key while a popup menu is open belongs to the menu: Esc
    // closes the menu only.
    if (event->type() == QEvent::KeyPress && window_ && window_->isVisible() &&
        !QApplication::activePopupWidget() && isCloseKey(*static_cast<QKeyEvent*>(event)))
        window_->close();
    return QObject::eventFilter(watched, event);
}

} // namespace kvr::ui
