/*
 * Paints the date box in layers, each over the one before: fill, dark edges, light edges.
 */
#include "views/ui/DateBox.h"

#include <QPainter>

DateBox::DateBox(QWidget* parent) : QFrame(parent) {}

void DateBox::paintEvent(QPaintEvent*) {
    constexpr int kBorder = 2;
    QPainter painter(this);
    const int w = width();
    const int h = height();
    painter.fillRect(rect(), fillColour());
    painter.fillRect(0, h - kBorder, w, kBorder, darkEdge());
    painter.fillRect(w - kBorder, 0, kBorder, h, darkEdge());
    // Drawn last, the light edges win the two corners they share with the dark ones.
    painter.fillRect(0, 0, w, kBorder, lightEdge());
    painter.fillRect(0, 0, kBorder, h, lightEdge());
}
