/*
 * Lets the table scroll to a cell, then puts the sideways position back if part of the cell was
 * already in sight.
 */
#include "analysis/results/ui/ResultListView.h"

#include <QScrollBar>

void ResultListView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    // Taken before the scroll, which moves the cell.
    const QRect cell = visualRect(index);
    const bool partlyInSight =
        cell.right() >= 0 && cell.left() < viewport()->width() && cell.width() > 0;
    QScrollBar* sideways = horizontalScrollBar();
    const int position = sideways->value();
    QTableView::scrollTo(index, hint);
    if (partlyInSight)
        sideways->setValue(position);
}
