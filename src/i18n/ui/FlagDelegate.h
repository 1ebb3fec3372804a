#pragma once

#include "core/ui/GridLinesDelegate.h"

namespace kvr::i18n {

/// Paints the language chooser's cells: each cell as usual with a thin dotted line along its
/// bottom and a thin solid one along its right edge; over them in column 0 the flag of the row
/// whose text (column 1) it equals, ignoring case, as a square of the list's row height centred
/// by the cell's height. A row text of no language draws no flag.
class FlagDelegate : public kvr::ui::GridLinesDelegate {
    Q_OBJECT
public:
    FlagDelegate(int rowHeight, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    void paintFlag(QPainter* painter, const QStyleOptionViewItem& option,
                   const QModelIndex& index) const;

    int rowHeight_;
};

} // namespace kvr::i18n
