/*
 * Serves a list view in one of two states, told apart by whether noHits_ is null: null gives one
 * row per entry of hits_, anything else a single message row. Each change of state runs inside a
 * model reset, so views drop their old indexes.
 */
#include "search/ui/HitListModel.h"

#include "core/ShownLine.h"

#include <QColor>

int HitListModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid())
        return 0;
    return noHits_.isNull() ? int(hits_.size()) : 1;
}

QVariant HitListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    // The -1 of the message row also keeps lines_ and text_, which setNoHits empties, from being
    // read.
    const qint64 line = noHits_.isNull() ? hits_.at(index.row()) : -1;
    switch (role) {
    case Qt::DisplayRole:
        return line < 0 ? noHits_ : kvr::shownLine(lines_.at(line));
    case Qt::BackgroundRole:
        return index.row() % 2 == 0 ? QColor(0xD2, 0xFF, 0xF3) : QColor(0xD2, 0xED, 0xF5);
    case LineRole:
        return line;
    case TextLineRole:
        return line < 0 ? qint64(0) : text_.textLineOf(line);
    default:
        return {};
    }
}

void HitListModel::setHits(const kvr::LineStore& lines, const kvr::LoadedText& text,
                           QList<qint64> hits) {
    beginResetModel();
    lines_ = lines;
    text_ = text;
    hits_ = std::move(hits);
    noHits_ = QString();
    endResetModel();
}

void HitListModel::setNoHits(const QString& text) {
    beginResetModel();
    hits_.clear();
    lines_ = {};
    text_ = {};
    // A null text would read as the hit state with no hits, giving no row, so a non-null literal
    // takes its place.
    noHits_ = text.isNull() ? QStringLiteral("") : text;
    endResetModel();
}

void HitListModel::clear() {
    beginResetModel();
    hits_.clear();
    lines_ = {};
    text_ = {};
    noHits_ = QString();
    endResetModel();
}
