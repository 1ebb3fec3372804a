/*
 * Rows are painted from a copy of the style option with the selection, hover and focus bits
 * cleared, the given one being const.
 */
#include "core/ui/UnmarkedRowDelegate.h"

namespace kvr::ui {

void UnmarkedRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    QStyleOptionViewItem plain(option);
    plain.state &= ~(QStyle::State_Selected | QStyle::State_MouseOver | QStyle::State_HasFocus);
    QStyledItemDelegate::paint(painter, plain, index);
}

} // namespace kvr::ui
