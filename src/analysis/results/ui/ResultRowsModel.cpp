/*
 * Holds the rows of a result list for its views and announces each change to them through the
 * signals of Qt's model classes. Rows arrive in batches at the end, are changed in place, dropped
 * by a mask or put in a new order by a function the owner sets. Arguments are checked before a
 * reset or layout change is begun, because views rely on each begin being followed by its end.
 * Sorting carries persistent indexes along, whereas dropping rows resets the model.
 */
#include "analysis/results/ui/ResultRowsModel.h"

#include "core/ui/RowHeaderRoom.h"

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
    return parent.isValid() ? 0 : int(rows.size());
}

int ResultRowsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

// Only upper bounds are tested, since a valid index has no negative row or column.
bool ResultRowsModel::holds(const QModelIndex& index) const {
    return index.isValid() && index.row() < int(rows.size()) && index.column() < kColumns;
}

QVariant ResultRowsModel::data(const QModelIndex& index, int role) const {
    if (!holds(index))
        return {};
    if (role == Qt::TextAlignmentRole) {
        const Qt::Alignment alignment = alignments[std::size_t(index.column())];
        // Without an alignment set, an empty value leaves the choice to the view.
        return alignment ? QVariant(int(alignment | Qt::AlignVCenter)) : QVariant();
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    return rows[std::size_t(index.row())][std::size_t(index.column())];
}

Qt::ItemFlags ResultRowsModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (holds(index) && index.column() == editableColumn)
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool ResultRowsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !holds(index) || index.column() != editableColumn)
        return false;
    setCell(index.row(), index.column(), value.toString());
    return true;
}

QVariant ResultRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Row headers and sections without a heading get the base class's answer, which for display is
    // the section's number.
    if (orientation != Qt::Horizontal || section < 0 || section >= headings.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::InitialSortOrderRole)
        return int(Qt::AscendingOrder);
    if (role == Qt::TextAlignmentRole && std::size_t(section) < headingAlignments.size()) {
        const Qt::Alignment alignment = headingAlignments[std::size_t(section)];
        return alignment ? QVariant(int(alignment | Qt::AlignVCenter)) : QVariant();
    }
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    return headings.at(section);
}

void ResultRowsModel::appendRows(std::vector<kvr::ResultRow> batch) {
    if (batch.empty())
        return;
    const int first = int(rows.size());
    // Obtained before beginInsertRows, so that an exception from it leaves no insertion begun.
    kvr::RoomHold room = kvr::ui::rowHeaderRoom(qsizetype(rows.size() + batch.size()));
    beginInsertRows({}, first, first + int(batch.size()) - 1);
    // A batch at least as large as the rows held takes them in front, within its own room when
    // it has it; a smaller one goes after them.
    if (rows.size() <= batch.size()) {
        // Either way the held rows come first and the new ones after them, as announced. With 100
        // rows held and 500 arriving, the 100 move into the batch, whose storage then becomes the
        // model's.
        batch.insert(batch.begin(), std::make_move_iterator(rows.begin()),
                     std::make_move_iterator(rows.end()));
        rows = std::move(batch);
    } else {
        rows.insert(rows.end(), std::make_move_iterator(batch.begin()),
                    std::make_move_iterator(batch.end()));
    }
    // Let go before endInsertRows, which makes the views take in the new rows.
    room.release();
    endInsertRows();
}

void ResultRowsModel::clear() {
    // An empty model sends no reset, which would make its views start over for nothing.
    if (rows.empty())
        return;
    beginResetModel();
    rows.clear();
    endResetModel();
}

void ResultRowsModel::setCell(int index, int column, const QString& text) {
    // at throws for an index out of range, a negative one included, before any signal is sent.
    rows.at(std::size_t(index)).cells.at(std::size_t(column)) = text;
    const QModelIndex cell = this->index(index, column);
    Q_EMIT dataChanged(cell, cell, {Qt::DisplayRole, Qt::EditRole});
}

void ResultRowsModel::setRow(int index, kvr::ResultRow row) {
    rows.at(std::size_t(index)) = std::move(row);
    Q_EMIT dataChanged(this->index(index, 0), this->index(index, kColumns - 1),
                       {Qt::DisplayRole, Qt::EditRole});
}

void ResultRowsModel::setHeadings(const QStringList& next) {
    headings = next;
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, kColumns - 1);
}

qsizetype ResultRowsModel::keepRows(const std::vector<bool>& keep) {
    // Thrown before any row is touched, so the model stays as it was.
    if (keep.size() != rows.size())
        throw std::invalid_argument("keep-mask of " + std::to_string(keep.size()) + " flags for " +
                                    std::to_string(rows.size()) + " rows");
    const auto dropped = std::size_t(std::count(keep.begin(), keep.end(), false));
    // Keeping everything sends no reset, so views hold on to their selection and scroll position.
    if (dropped == 0)
        return 0;
    beginResetModel();
    std::size_t kept = 0;
    // Moves the kept rows forward in place and in order: for the mask true, false, true, row 2
    // goes to place 1 and kept ends at 2.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (keep[i]) {
            // A row in its old place is skipped, as moving it onto itself could empty it.
            if (kept != i)
                rows[kept] = std::move(rows[i]);
            ++kept;
        }
    }
    rows.resize(kept);
    endResetModel();
    return qsizetype(dropped);
}

void ResultRowsModel::setEditableColumn(int column) {
    // Sends no signal; flags and setData read the column anew on each call.
    editableColumn = column;
}

void ResultRowsModel::setHeadingAlignment(int column, Qt::Alignment alignment) {
    headingAlignments.at(std::size_t(column)) = alignment;
    Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
}

void ResultRowsModel::setAlignment(int column, Qt::Alignment alignment) {
    alignments.at(std::size_t(column)) = alignment;
    // Without rows there is no valid index to announce.
    if (!rows.empty())
        Q_EMIT dataChanged(index(0, column), index(rowCount() - 1, column),
                           {Qt::TextAlignmentRole});
}

void ResultRowsModel::setOrdering(Ordering next) {
    // Takes effect with the next sort; the rows keep their order until then.
    ordering = std::move(next);
}

void ResultRowsModel::sort(int column, Qt::SortOrder order) {
    if (!ordering || column < 0 || column >= kColumns || rows.size() < 2)
        return;
    // The ordering names, for each new position, the row that goes there now.
    const std::vector<int> sorted = ordering(rows, column, order);
    // Where each row goes; a wrong size, an index outside or a repeated one changes nothing.
    if (sorted.size() != rows.size())
        return;
    // The inverse of sorted, with -1 for a row not placed yet: sorted 2, 0, 1 gives 1, 2, 0. As
    // the sizes match and no row repeats, each row has a place once the loop is through.
    std::vector<int> newRowOf(rows.size(), -1);
    for (std::size_t position = 0; position < sorted.size(); ++position) {
        const int from = sorted[position];
        if (from < 0 || std::size_t(from) >= rows.size() || newRowOf[std::size_t(from)] >= 0)
            return;
        newRowOf[std::size_t(from)] = int(position);
    }

    // Sent only after all checks, as no early return may come between this signal and
    // layoutChanged.
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<kvr::ResultRow> next;
    next.reserve(rows.size());
    for (const int from : sorted)
        next.push_back(std::move(rows[std::size_t(from)]));
    rows = std::move(next);
    // These indexes, which views use for the selection and the current cell, still carry the old
    // row numbers; newRowOf turns them into the new ones, so the selection stays with its rows.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& index : before)
        after.append(this->index(newRowOf[std::size_t(index.row())], index.column()));
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
