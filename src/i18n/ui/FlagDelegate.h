#pragma once

#include <QStyledItemDelegate>

namespace kvr::i18n {

/// Paints column 0 of the language chooser's rows: the cell's background and selection, then
/// the flag of the row whose text (column 1) it equals, ignoring case, as a square of the
/// list's row height centred by the cell's height. A row text of no language draws no flag.
class FlagDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    FlagDelegate(int rowHeight, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    int rowHeight_;
};

} // namespace kvr::i18n
