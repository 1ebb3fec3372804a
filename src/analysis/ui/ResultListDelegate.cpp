/*
 * Paints list cells in two layers: an optional background callback, then either a text callback
 * that draws the cell itself or the style's normal item drawing. drawItemWithoutText has the style
 * draw an item with its text blanked, leaving the text to the caller.
 */
#include "analysis/ui/ResultListDelegate.h"

#include <QApplication>
#include <QPainter>

namespace {

QStyle* styleOf(const QStyleOptionViewItem& cell) {
    return cell.widget ? cell.widget->style() : QApplication::style();
}

} // namespace

ResultListDelegate::ResultListDelegate(QObject* parent, BackgroundPaint background, TextPaint text)
    : QStyledItemDelegate(parent), background(std::move(background)), text(std::move(text)) {}

void ResultListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    if (background) {
        painter->save();
        background(*painter, cell.rect, index.row(), index.column());
        painter->restore();
    }
    bool drawn = false;
    if (text) {
        // The save and restore pair keeps the callback's pen, font or clip changes out of the
        // style's drawing below, which runs when the callback returns false.
        painter->save();
        drawn = text(*painter, cell, index.row(), index.column());
        painter->restore();
    }
    if (!drawn)
        styleOf(cell)->drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget);
}

void ResultListDelegate::drawItemWithoutText(QPainter& g, const QStyleOptionViewItem& cell) {
    QStyleOptionViewItem textless = cell;
    textless.text.clear();
    styleOf(cell)->drawControl(QStyle::CE_ItemViewItem, &textless, &g, cell.widget);
}
