/*
 * Paints the cells of the language chooser: the standard cell first, then the grid lines, and in
 * column 0 the flag on top. The flag's language is found through the text of column 1 in the same
 * row, so that text must match a rowText of kLanguages, or no flag is drawn.
 */
#include "i18n/ui/FlagDelegate.h"

#include "core/ErrorReport.h"
#include "core/TextHelpers.h"
#include "i18n/Languages.h"
#include "i18n/ui/LanguageServices.h"

#include <QPainter>

namespace kvr::i18n {

namespace {

/// The language whose chooser row has that text (no two rows have the same).
const Language* rowOfText(QStringView text) {
    for (const Language& row : kLanguages) {
        if (EqualsNoCase(text, row.rowText))
            return &row;
    }
    return nullptr;
}

} // namespace

FlagDelegate::FlagDelegate(int rowHeight, QObject* parent)
    : GridLinesDelegate(Qt::DotLine, Qt::SolidLine, parent), rowHeight_(rowHeight) {}

void FlagDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
    QStyledItemDelegate::paint(painter, option, index);
    paintGridLines(painter, option);
    if (index.column() == 0)
        paintFlag(painter, option, index);
}

void FlagDelegate::paintFlag(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    kvr::guarded(QStringLiteral("Sprachwahl/Listbox1/CellTextPaint"), [&] {
        const Language* row = rowOfText(index.siblingAtColumn(1).data().toString());
        if (!row)
            return;
        const QImage flag = flagImage(row->flagCode);
        if (flag.isNull())
            return;
        const QRectF cell(option.rect);
        const double side = double(rowHeight_);
        // Centres a square as wide as the cell is high: a cell 60 wide and 20 high with its left
        // edge at 0 puts the flag at 20. This holds while rowHeight_ equals the cell's height.
        const QRectF target(cell.left() + (cell.width() - cell.height()) / 2.0, cell.top(), side,
                            side);
        // The painter is shared with the cells painted next, so the scaling hint must not outlast
        // this flag.
        painter->save();
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawImage(target, flag, QRectF(flag.rect()));
        painter->restore();
    });
}

} // namespace kvr::i18n
