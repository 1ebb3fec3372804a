#include "search/ui/HitListModel.h"

#include "gedcom/Document.h"

#include <QColor>

int HitListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

QVariant HitListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_.size())
        return {};
    const Row& row = rows_.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return row.text;
    case Qt::BackgroundRole:
        return index.row() % 2 == 0 ? QColor(0xD2, 0xFF, 0xF3) : QColor(0xD2, 0xED, 0xF5);
    case LineRole:
        return row.line;
    case TextLineRole:
        return row.textLine;
    default:
        return {};
    }
}

void HitListModel::setHits(const kvr::Document& document, const QList<qint64>& hits) {
    beginResetModel();
    rows_.clear();
    rows_.reserve(hits.size());
    for (qint64 line : hits)
        rows_.append({document.line(line).toString(), line, document.textLineOf(line)});
    endResetModel();
}

void HitListModel::setNoHits(const QString& text) {
    beginResetModel();
    rows_ = {Row{text, -1, 0}};
    endResetModel();
}

void HitListModel::clear() {
    beginResetModel();
    rows_.clear();
    endResetModel();
}
