#pragma once

#include "analysis/results/ResultRow.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

/// The rows of a result list: four text columns, appended in batches, so a run with a million
/// messages costs one insertion per batch and no widget per row.
class ResultRowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ResultRowsModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    /// Stores an edited text in a cell of the editable column.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    /// Puts the rows in the order the ordering gives; a column outside the table does nothing.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    /// Appends rows after the last one (nothing for an empty batch). A batch with room for the
    /// rows already held takes them without a new allocation. Where the views' room for the rows
    /// cannot be had, throws std::bad_alloc and holds the rows as before.
    void appendRows(std::vector<kvr::ResultRow> rows);
    /// Removes every row.
    void clear();

    const kvr::ResultRow& row(int index) const { return rows.at(std::size_t(index)); }
    /// Sets one cell of a row.
    void setCell(int index, int column, const QString& text);
    /// Puts a changed row in the place of row index.
    void setRow(int index, kvr::ResultRow row);
    void setHeadings(const QStringList& headings);
    /// The one column whose cells the user can edit (-1: none).
    void setEditableColumn(int column);
    /// The alignment of a column's texts.
    void setAlignment(int column, Qt::Alignment alignment);
    /// The alignment of a column's heading (the header's own where none is set).
    void setHeadingAlignment(int column, Qt::Alignment alignment);

    /// The display order of rows sorted by a column: indexes into rows. Anything but a
    /// permutation of the rows leaves them as they stand.
    using Ordering = std::function<std::vector<int>(const std::vector<kvr::ResultRow>& rows,
                                                    int column, Qt::SortOrder order)>;
    void setOrdering(Ordering ordering);

    /// Every row in list order.
    const std::vector<kvr::ResultRow>& allRows() const { return rows; }
    /// Keeps the rows whose flag is set (one flag per row, in order) and drops the others in
    /// one pass; returns the number dropped.
    qsizetype keepRows(const std::vector<bool>& keep);

private:
    bool holds(const QModelIndex& index) const;

    std::vector<kvr::ResultRow> rows;
    QStringList headings;
    int editableColumn = -1;
    std::array<Qt::Alignment, kvr::kResultColumns> alignments{};
    std::array<Qt::Alignment, kvr::kResultColumns> headingAlignments{};
    Ordering ordering;
};
