#pragma once

#include <QStyledItemDelegate>

namespace kvr::help {

/// Draws each cell as usual and then its grid lines: a thin line along its bottom edge and one
/// along its right edge, each in its own pen style (Qt::NoPen leaves it out). The table's own
/// grid is to be turned off.
class GridLinesDelegate : public QStyledItemDelegate {
public:
    GridLinesDelegate(Qt::PenStyle horizontal, Qt::PenStyle vertical, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    Qt::PenStyle horizontal_;
    Qt::PenStyle vertical_;
};

} // namespace kvr::help
