#pragma once

#include <QStyledItemDelegate>

/// Paints a cell of the settings window's colour list: the row's stripe, in column 1 the six
/// shades of the record type named in column 0 as squares of the row height from the cell's left
/// edge (cut at its right edge), then the cell's text without a focus frame. The colours are read
/// at every paint.
class ColourListDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};
