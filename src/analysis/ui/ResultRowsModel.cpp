/*
 * Serves a vector of rows to Qt's item views as a flat table of four text columns and announces
 * changes to it. Changes to the rows are wrapped in the begin and end calls that fit them, or
 * followed by dataChanged for a single cell, because views and persistent indexes can follow the
 * rows only through these notices.
 */
#include "analysis/ui/ResultRowsModel.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace {

constexpr int kColumns = 4;

} // namespace

ResultRowsModel::ResultRowsModel(QObject* parent)
    : QAbstractTableModel(parent),
      headings({QStringLiteral("Prüfung"), QStringLiteral("Ergebnis"), QStringLiteral("Zeile"),
                QStringLiteral("Kommentar")}) {}

int ResultRowsModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells have no children in a flat table.
    return parent.isValid() ? 0 : int(rows.size());
}

int ResultRowsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

QVariant ResultRowsModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= int(rows.size()) ||
        index.column() >= kColumns)
        return {};
    return rows[std::size_t(index.row())][std::size_t(index.column())];
}

QVariant ResultRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // With fewer headings than columns, the remaining columns get the base class's numbers.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= headings.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    return headings.at(section);
}

void ResultRowsModel::appendRows(std::vector<kvr::ResultRow> batch) {
    if (batch.empty())
        return;
    const int first = int(rows.size());
    // Both ends are inclusive: 3 rows and a batch of 2 give 3 to 4. An empty batch would put the
    // last before the first, hence the early return.
    beginInsertRows({}, first, first + int(batch.size()) - 1);
    if (rows.empty())
        rows = std::move(batch);
    else
        rows.insert(rows.end(), std::make_move_iterator(batch.begin()),
                    std::make_move_iterator(batch.end()));
    endInsertRows();
}

void ResultRowsModel::clear() {
    if (rows.empty())
        return;
    beginResetModel();
    rows.clear();
    endResetModel();
}

void ResultRowsModel::setCell(int index, int column, const QString& text) {
    // A bad row throws here, before a view is told anything.
    rows.at(std::size_t(index)).at(std::size_t(column)) = text;
    const QModelIndex cell = this->index(index, column);
    Q_EMIT dataChanged(cell, cell, {Qt::DisplayRole});
}

void ResultRowsModel::setHeadings(const QStringList& next) {
    headings = next;
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, kColumns - 1);
}

bool ResultRowsModel::removeRows(int row, int count, const QModelIndex& parent) {
    if (parent.isValid() || row < 0 || count <= 0 || row + count > int(rows.size()))
        return false;
    beginRemoveRows({}, row, row + count - 1);
    rows.erase(rows.begin() + row, rows.begin() + row + count);
    endRemoveRows();
    return true;
}

qsizetype ResultRowsModel::keepRows(const std::vector<bool>& keep) {
    // Checked before the reset begins, so a mask of the wrong length leaves the rows and the views
    // as they were.
    if (keep.size() != rows.size())
        throw std::invalid_argument("keep-mask of " + std::to_string(keep.size()) + " flags for " +
                                    std::to_string(rows.size()) + " rows");
    const auto dropped = std::size_t(std::count(keep.begin(), keep.end(), false));
    if (dropped == 0)
        return 0;
    // One reset covers drops scattered over the whole list, at the price that views lose their
    // selection and current cell.
    beginResetModel();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (keep[i]) {
            // Kept rows slide down over dropped ones: flags 1, 0, 1 move row 2 to place 1, and the
            // resize cuts the list to 2. A row already in place is skipped, as moving it onto
            // itself could empty it.
            if (kept != i)
                rows[kept] = std::move(rows[i]);
            ++kept;
        }
    }
    rows.resize(kept);
    endResetModel();
    return qsizetype(dropped);
}
