#pragma once

#include "app/mainlist/TreeRows.h"
#include "core/RoomHold.h"

#include <QAbstractTableModel>

#include <functional>

namespace kvr {
class Document;
} // namespace kvr

/// The rows of the main list as a two-column model: column 0 the text of the document's line
/// (for display cut to a bounded length, for editing whole), column 1 the line's index in
/// decimal digits. The model's rows are the rows of a kvr::TreeRows; their lines are read when
/// shown. The model follows the document's edits: the rows of the replaced lines, and those
/// whose type follows from them, are announced changed in one range per edit. An edit that
/// changes the number of lines announces every row from its first line on, whose lines stay
/// as they are until the next reset.
class TreeListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    /// ShownLengthRole: how much of the edited line the row shows and its editor offers (the
    /// last line stops before its end-of-file mark, which is never shown as a character).
    enum Role {
        IndentRole = Qt::UserRole + 1,
        FolderRole,
        ExpandedRole,
        TypeRole,
        ShownLengthRole,
        LevelRole
    };

    using EditHandler = std::function<bool(int row, const QString& text)>;

    explicit TreeListModel(const kvr::Document& document, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    /// An edit of column 0 goes to the edit handler, which writes the line.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    void setEditHandler(EditHandler handler) { editHandler_ = std::move(handler); }

    const kvr::TreeRows& rows() const { return rows_; }
    /// The line of row, or -1 outside the rows.
    qint64 lineOf(int row) const;

    /// Replaces all rows by the top-level rows of an index pass; a failure leaves them as they
    /// were.
    void reset(const QList<kvr::TopRow>& top);
    /// Replaces all rows by rows made beforehand (of lines that are about to be shown), with the
    /// room the views take for them (rowHeaderRoom), given back just before they are told.
    void install(kvr::TreeRows rows, kvr::RoomHold room);
    /// Replaces all rows by rows of fixed texts that stand for no line (shown while a file
    /// loads); the next reset removes them. The rows they replace are kept until then.
    void showPlaceholders(const QStringList& texts);
    bool showsPlaceholders() const { return !placeholders_.isEmpty(); }
    /// Puts the rows that the placeholders replaced back as they were, opened rows with them.
    void restoreRows();
    /// Marks row expanded or collapsed; collapsing removes its child rows.
    void setExpanded(int row, bool expanded);
    /// Inserts block right below row in one step; where the views' room for the rows cannot be
    /// had, throws std::bad_alloc and leaves the rows as they were.
    void insertBlock(int row, const QList<kvr::TreeRow>& block);

private:
    void followEdit(qsizetype first, qsizetype removed, qsizetype inserted);

    const kvr::Document& document_;
    kvr::TreeRows rows_;
    QStringList placeholders_;
    /// The rows while placeholders stand in their place.
    kvr::TreeRows shelved_;
    EditHandler editHandler_;
};
