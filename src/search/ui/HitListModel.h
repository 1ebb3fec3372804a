#pragma once

#include "gedcom/LineStore.h"
#include "gedcom/LoadedText.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>

/// The rows of the hit list: the matching lines as they were when the list was filled (a
/// shared copy of the document's lines, drawn cut to a bounded length), each with its line
/// index (LineRole) and the line of the loaded text it stands on (TextLineRole); or the single
/// no-hits row, whose line index is -1. Rows alternate between two background colours.
class HitListModel : public QAbstractListModel {
public:
    enum Role { LineRole = Qt::UserRole + 1, TextLineRole };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    /// One row per line of hits among lines, which text holds as loaded, in one reset.
    void setHits(const kvr::LineStore& lines, const kvr::LoadedText& text, QList<qint64> hits);
    /// The single row that says nothing matched.
    void setNoHits(const QString& text);
    void clear();

private:
    kvr::LineStore lines_;
    kvr::LoadedText text_;
    QList<qint64> hits_;
    QString noHits_;
};
