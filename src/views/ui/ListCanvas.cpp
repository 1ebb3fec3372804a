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
    event->ignore();
    if (wheel)
        wheel(*event);
}

void ListCanvas::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    if (entered)
        entered();
}

void ListCanvas::mousePressEvent(QMouseEvent* event) {
    event->accept();
}
