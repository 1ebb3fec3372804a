/*
 * Paints a cell in the usual way and then lays its grid lines on top, so that the cell's
 * background does not cover them. The line drawing is a step of its own, which a subclass with its
 * own cell painting can call.
 */
#include "core/ui/GridLinesDelegate.h"

#include <QPainter>

namespace kvr::ui {

GridLinesDelegate::GridLinesDelegate(Qt::PenStyle horizontal, Qt::PenStyle vertical,
                                     QObject* parent)
    : QStyledItemDelegate(parent), horizontal_(horizontal), vertical_(vertical) {}

void GridLinesDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    QStyledItemDelegate::paint(painter, option, index);
    paintGridLines(painter, option);
}

void GridLinesDelegate::paintGridLines(QPainter* painter,
                                       const QStyleOptionViewItem& option) const {
    const QRect cell = option.rect;
    const QColor colour = option.palette.color(QPalette::Mid);
    painter->save();
    if (horizontal_ != Qt::NoPen) {
        // A pen of width 0 is cosmetic: it stays one pixel wide however the painter is scaled.
        painter->setPen(QPen(colour, 0, horizontal_));
        // A QRect's bottom and right are its last row and column inside, so both lines lie within
        // the cell.
        painter->drawLine(cell.bottomLeft(), cell.bottomRight());
    }
    if (vertical_ != Qt::NoPen) {
        painter->setPen(QPen(colour, 0, vertical_));
        painter->drawLine(cell.topRight(), cell.bottomRight());
    }
    painter->restore();
}

} // namespace kvr::ui
