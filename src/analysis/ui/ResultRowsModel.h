#pragma once

#include "analysis/ResultRow.h"

#include <QAbstractTableModel>
#include <QStringList>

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

    /// Appends rows after the last one (nothing for an empty batch).
    void appendRows(std::vector<kvr::ResultRow> rows);
    /// Removes every row.
    void clear();

    const kvr::ResultRow& row(int index) const { return rows.at(std::size_t(index)); }
    /// Sets one cell of a row.
    void setCell(int index, int column, const QString& text);
    void setHeadings(const QStringList& headings);

    /// Every row in list order.
    const std::vector<kvr::ResultRow>& allRows() const { return rows; }
    /// Removes count rows from row on.
    bool removeRows(int row, int count, const QModelIndex& parent = {}) override;
    /// Keeps the rows whose flag is set (one flag per row, in order) and drops the others in
    /// one pass; returns the number dropped.
    qsizetype keepRows(const std::vector<bool>& keep);

private:
    std::vector<kvr::ResultRow> rows;
    QStringList headings;
};
