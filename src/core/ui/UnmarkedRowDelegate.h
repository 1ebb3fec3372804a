#pragma once

#include <QStyledItemDelegate>

namespace kvr::ui {

/// Paints each row as the model gives it, with no mark of selection, hover or focus: a list
/// whose clicks lead elsewhere keeps no highlighted row and no focus frame.
class UnmarkedRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

} // namespace kvr::ui
