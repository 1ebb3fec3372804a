/*
 * Draws the colour list in layers: stripe, shade squares, then the standard item text. The
 * squares' colours come from the settings through the type name in column 0, so the items hold no
 * colours.
 */
#include "settings/ui/ColourListDelegate.h"

#include "core/ui/Colour.h"
#include "preferences/RecordTypeColours.h"
#include "preferences/Settings.h"

#include <QPainter>

namespace {

QColor stripeOf(int row) {
    return row % 2 == 0 ? QColor(0xD2, 0xFF, 0xF3) : QColor(0xD2, 0xED, 0xF5);
}

} // namespace

void ColourListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    painter->fillRect(option.rect, stripeOf(index.row()));
    if (index.column() == 1) {
        const kvr::LevelColours* colours =
            kvr::coloursOfType(index.siblingAtColumn(0).data().toString(), kvr::settings());
        if (colours) {
            const QRectF cell(option.rect);
            const qreal side = cell.height();
            // The clip cuts squares that reach past the cell; restore lifts it again before the
            // text is drawn. In a row 20 high, level 2 starts 40 pixels from the left edge.
            painter->save();
            painter->setClipRect(cell, Qt::IntersectClip);
            for (std::size_t level = 0; level < colours->size(); ++level)
                painter->fillRect(QRectF(cell.left() + qreal(level) * side, cell.top(), side, side),
                                  kvr::ui::colourOf((*colours)[level]));
            painter->restore();
        }
    }
    // A click opens the colour dialog and the list keeps no current cell: no focus frame.
    QStyleOptionViewItem textOption(option);
    textOption.state &= ~QStyle::State_HasFocus;
    QStyledItemDelegate::paint(painter, textOption, index);
}
