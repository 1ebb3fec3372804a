/*
 * Draws a ring of fading spokes and moves the bright one on by timer. Showing the widget starts
 * the timer and hiding it stops it, so a hidden wheel causes no ticks. Each tick runs advance(),
 * which changes the position and asks for a repaint; paintEvent() derives each spoke's opacity
 * from that position.
 */
#include "core/ui/BusyWheel.h"

#include <QPainter>
#include <QTimer>

#include <algorithm>

namespace kvr::ui {

BusyWheel::BusyWheel(QWidget* parent) : QWidget(parent), timer(new QTimer(this)) {
    timer->setInterval(kStepMilliseconds);
    connect(timer, &QTimer::timeout, this, &BusyWheel::advance);
}

bool BusyWheel::isSpinning() const {
    return timer->isActive();
}

void BusyWheel::advance() {
    position = (position + 1) % kSpokes;
    update();
}

void BusyWheel::paintEvent(QPaintEvent*) {
    const qreal radius = std::min(width(), height()) / 2.0;
    if (radius < 2)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(width() / 2.0, height() / 2.0);
    QColor colour = palette().color(QPalette::WindowText);
    QPen pen(colour, std::max<qreal>(1.5, radius / 6), Qt::SolidLine, Qt::RoundCap);
    for (int spoke = 0; spoke < kSpokes; ++spoke) {
        // The bright spoke is the current one; the others fade behind it.
        const int behind = (position - spoke + kSpokes) % kSpokes;
        // Opacity falls from 1.0 to 0.2. At position 0, spoke 11 is 1 behind and gets about 0.93,
        // while spoke 1 is 11 behind and gets 0.2.
        colour.setAlphaF(1.0 - 0.8 * behind / (kSpokes - 1));
        pen.setColor(colour);
        painter.setPen(pen);
        // Saved and restored for each spoke, so that the rotations do not add up.
        painter.save();
        painter.rotate(360.0 * spoke / kSpokes);
        painter.drawLine(QPointF(0, -radius * 0.45), QPointF(0, -radius * 0.9));
        painter.restore();
    }
}

void BusyWheel::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    timer->start();
}

void BusyWheel::hideEvent(QHideEvent* event) {
    timer->stop();
    QWidget::hideEvent(event);
}

} // namespace kvr::ui
