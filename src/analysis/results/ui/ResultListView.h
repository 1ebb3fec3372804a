#pragma once

#include <QTableView>

/// A result list. Bringing a cell into view scrolls sideways only when no part of the cell is
/// in sight, so selecting a row by its wide comment keeps the first columns where they are.
class ResultListView : public QTableView {
    Q_OBJECT
public:
    using QTableView::QTableView;

    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
};
