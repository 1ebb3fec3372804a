/*
 * Draws a filled rounded rectangle with a border over the whole widget.
 */
#include "search/ui/RegExBadge.h"

#include <QPainter>

namespace {

constexpr int kBorder = 3;
constexpr qreal kRadius = 8;

} // namespace

RegExBadge::RegExBadge(QWidget* parent) : QWidget(parent) {}

void RegExBadge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(220, 220, 0), kBorder));
    painter.setBrush(QColor(255, 255, 0));
    // The pen is centred on the outline, so half its width, 1.5, stays inside each edge.
    const qreal inset = kBorder / 2.0;
    painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), kRadius,
                            kRadius);
}
