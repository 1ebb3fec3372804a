/*
 * Serves the flat rows of a TreeRows to Qt views and announces their changes. Texts are read from
 * the document on demand, so the model stores no copy of them; the document's linesReplaced signal
 * leads to followEdit, which refreshes the types and emits one changed range. While placeholders_
 * is not empty it stands in for the rows, which wait in shelved_ until restoreRows brings them
 * back or install drops them.
 */
#include "app/mainlist/ui/TreeListModel.h"

#include "core/ShownLine.h"
#include "core/TextHelpers.h"
#include "core/ui/RowHeaderRoom.h"
#include "gedcom/Document.h"
#include "gedcom/EndOfFileMark.h"

#include <algorithm>
#include <limits>
#include <utility>

TreeListModel::TreeListModel(const kvr::Document& document, QObject* parent)
    : QAbstractTableModel(parent), document_(document) {
    connect(&document, &kvr::Document::linesReplaced, this, &TreeListModel::followEdit);
}

int TreeListModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid())
        return 0;
    return int(placeholders_.isEmpty() ? rows_.count() : placeholders_.size());
}

int TreeListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 2;
}

QVariant TreeListModel::data(const QModelIndex& index, int role) const {
    if (!placeholders_.isEmpty()) {
        if (index.isValid() && index.column() == 0 && role == Qt::DisplayRole)
            return placeholders_.value(index.row());
        return {};
    }
    if (!index.isValid() || index.row() >= rows_.count())
        return {};
    const kvr::TreeRow& row = rows_.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        if (index.column() == 1)
            return kvr::Str(row.line);
        if (role == Qt::DisplayRole)
            return kvr::shownLine(kvr::lineText(document_.lines(), row.line)
                                      .left(kvr::shownLineLength(document_.lines(), row.line)));
        return kvr::lineText(document_.lines(), row.line).toString();
    case ShownLengthRole:
        return qint64(kvr::shownLineLength(document_.lines(), row.line));
    case IndentRole:
        return row.indent;
    case FolderRole:
        return row.folder;
    case ExpandedRole:
        return row.expanded;
    case TypeRole:
        return int(row.type);
    case LevelRole: {
        const std::shared_ptr<const kvr::LineOutline> outline = document_.outline();
        // After an edit that removed lines, a row can point past the outline until the next reset;
        // it then reads as level 0.
        return row.line < outline->size() ? kvr::rowLevel(*outline, row.line) : qint64(0);
    }
    default:
        return {};
    }
}

Qt::ItemFlags TreeListModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == 0 && placeholders_.isEmpty())
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool TreeListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || index.column() != 0 || !editHandler_ ||
        !placeholders_.isEmpty())
        return false;
    // No dataChanged is emitted here; followEdit does that when the document reports the replaced
    // line.
    return editHandler_(index.row(), value.toString());
}

qint64 TreeListModel::lineOf(int row) const {
    if (row < 0 || row >= rows_.count())
        return -1;
    return rows_.at(row).line;
}

void TreeListModel::reset(const QList<kvr::TopRow>& top) {
    kvr::TreeRows rows;
    rows.reset(*document_.outline(), top);
    // Building the rows and taking the room can both throw, so they come before install changes
    // the model.
    kvr::RoomHold room = kvr::ui::rowHeaderRoom(rows.count());
    install(std::move(rows), std::move(room));
}

void TreeListModel::install(kvr::TreeRows rows, kvr::RoomHold room) {
    beginResetModel();
    placeholders_.clear();
    // The shelved rows belong to the lines shown earlier, so they are dropped and cannot be
    // restored.
    shelved_ = kvr::TreeRows();
    rows_ = std::move(rows);
    room.release();
    endResetModel();
}

void TreeListModel::showPlaceholders(const QStringList& texts) {
    beginResetModel();
    // Only the first call shelves the rows; a further one would overwrite them with the empty list
    // left in rows_.
    if (placeholders_.isEmpty())
        shelved_ = std::exchange(rows_, kvr::TreeRows());
    placeholders_ = texts;
    endResetModel();
}

void TreeListModel::restoreRows() {
    if (placeholders_.isEmpty())
        return;
    beginResetModel();
    placeholders_.clear();
    rows_ = std::exchange(shelved_, kvr::TreeRows());
    endResetModel();
}

void TreeListModel::setExpanded(int row, bool expanded) {
    if (row < 0 || row >= rows_.count() || rows_.at(row).expanded == expanded)
        return;
    int refreshed = row;
    if (!expanded) {
        const int end = int(rows_.childEnd(row));
        // Qt takes an inclusive range that must not be empty: for row 3 with childEnd 6, rows 4 to
        // 5 go.
        if (end > row + 1) {
            beginRemoveRows({}, row + 1, end - 1);
            refreshed = int(rows_.removeChildren(*document_.outline(), row));
            endRemoveRows();
        }
    }
    rows_.setExpanded(row, expanded);
    // One range covers the row itself and the rows below that took a new type once the children
    // were gone.
    Q_EMIT dataChanged(index(row, 0), index(std::max(row, refreshed), 0));
}

void TreeListModel::insertBlock(int row, const QList<kvr::TreeRow>& block) {
    if (block.isEmpty())
        return;
    // The row that will follow the block: 3 rows below row 4 fill rows 5 to 7, and after is 8.
    const int after = row + int(block.size()) + 1;
    // Taken before beginInsertRows, so that a failure throws before the views have been told of an
    // insertion.
    kvr::RoomHold room = kvr::ui::rowHeaderRoom(rows_.count() + block.size());
    beginInsertRows({}, row + 1, after - 1);
    const int refreshed = int(rows_.insertBelow(*document_.outline(), row, block));
    room.release();
    endInsertRows();
    // The insertion already announces the block's own rows, so only rows past it with a re-read
    // type are told, and only for TypeRole.
    if (refreshed >= after)
        Q_EMIT dataChanged(index(after, 0), index(refreshed, 0), {TypeRole});
}

void TreeListModel::followEdit(qsizetype first, qsizetype removed, qsizetype inserted) {
    if (!placeholders_.isEmpty())
        return;
    // After a change of the number of lines every row from first on may show another line.
    const qint64 end = removed == inserted ? first + removed : std::numeric_limits<qint64>::max();
    const auto shown = rows_.rowsShowing(first, end);
    if (!shown)
        return;
    const auto [from, through] = *shown;
    const qsizetype last = rows_.refreshTypes(*document_.outline(), from, through);
    // The range can reach past the edited rows: when a level-0 line gets another record type, the
    // rows that inherit from it change as well.
    Q_EMIT dataChanged(index(int(from), 0), index(int(std::max(through, last)), 1));
}
