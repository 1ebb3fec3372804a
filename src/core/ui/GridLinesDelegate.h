#pragma once

#include <QStyledItemDelegate>

namespace kvr::ui {

/// Draws each cell as usual and then its grid lines: a thin line along its bottom edge and one
/// along its right edge, each in its own pen style (Qt::NoPen leaves it out). The table's own
/// grid is to be turned off.
class GridLinesDelegate : public QStyledItemDelegate {
public:
    GridLinesDelegate(Qt::PenStyle horizontal, Qt::PenStyle vertical, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

protected:
    /// Draws the cell's two grid lines, in the colour of the palette's Mid role.
    void paintGridLines(QPainter* painter, const QStyleOptionViewItem& option) const;

private:
    Qt::PenStyle horizontal_;
    Qt::PenStyle vertical_;
};

} // namespace kvr::ui
