/*
 * Hands paint, wheel, pointer and mouse events to the callbacks its window sets; while a callback
 * is empty, its event calls nothing.
 */
#include "views/ui/ListCanvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

ListCanvas::ListCanvas(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
}

void ListCanvas::paintEvent(QPaintEvent*) {
    if (!paint)
        return;
    QPainter painter(this);
    paint(painter);
}

void ListCanvas::wheelEvent(QWheelEvent* event) {
    // Ignored before the callback runs, so that without one, or with one that does not accept it,
    // the wheel goes on to the parent.
    event->ignore();
    if (wheel)
        wheel(*event);
}

void ListCanvas::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    if (entered)
        entered();
}

void ListCanvas::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    if (left)
        left();
}

void ListCanvas::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (pressed)
        pressed(*event);
}

void ListCanvas::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    if (moved)
        moved(*event);
}

void ListCanvas::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (released)
        released(*event);
}
