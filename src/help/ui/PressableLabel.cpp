/*
 * Accepts the press, so that it does not pass to the parent, and emits pressed().
 */
#include "help/ui/PressableLabel.h"

#include <QMouseEvent>

namespace kvr::help {

PressableLabel::PressableLabel(QWidget* parent) : QLabel(parent) {}

void PressableLabel::mousePressEvent(QMouseEvent* event) {
    event->accept();
    Q_EMIT pressed();
}

} // namespace kvr::help
