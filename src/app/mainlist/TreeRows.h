#pragma once

#include "core/RecordTypes.h"
#include "core/StopFlags.h"
#include "gedcom/LineOutline.h"
#include "gedcom/RecordIndex.h"

#include <QList>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <optional>
#include <utility>

namespace kvr {

/// Level of the row of line, as the outline reads it; a text stands deeper than any, below the
/// line above it.
qint64 rowLevel(const LineOutline& outline, qint64 line);

/// The type a record row names: the type of its record (recordTypeAt), else HEAD for a record
/// line whose tag is HEAD, else Other.
RowType recordRowType(const LineOutline& outline, qint64 line);

/// The type of the row of line: a level-0 row names its own; any other row takes the type of the
/// row above it, or NoRecordRow when there is none.
RowType rowTypeBelow(const LineOutline& outline, qint64 line, std::optional<RowType> above);

/// One shown row of the main list.
struct TreeRow {
    /// Index of the row's line in the line array.
    qint64 line = 0;
    /// The indentation the walk gives it: the level below its parent row's text.
    qint64 indent = 0;
    /// Nesting below the top-level rows; the rows after a folder with a greater depth are its
    /// children.
    qint32 depth = 0;
    bool folder = false;
    bool expanded = false;
    RowType type = RowType::Other;
};

/// Answers whether a modifier key is held; asked once for every folder the walk inserts.
using ModifierProbe = std::function<bool()>;

/// The text of line, or an empty text outside the array.
QStringView lineText(const kvr::LineStore& lines, qint64 line);

/// The walk of an expansion: from firstLine, one row for every line of childLevel or deeper
/// until a line of a lower level or the end of the lines. A line followed by a deeper one is a
/// folder; while probe answers true a folder is inserted expanded with its own block below it,
/// otherwise its deeper lines are passed over. A last line with no next line is a plain row.
/// Rows are appended to out as they are made, so out keeps them if the walk fails. above is the
/// type of the row the block goes below. Returns the last line of the block.
qint64 WalkBlock(const kvr::LineOutline& outline, qint64 firstLine, qint64 childLevel, qint32 depth,
                 RowType above, const ModifierProbe& probe, QList<TreeRow>& out);

/// The rows of the main list, flat, in display order.
class TreeRows {
public:
    /// One row per top-level row of the index pass. A build that fails leaves no row and throws;
    /// so does one that sees stop raised (PassStopped), at its looks every few thousand rows.
    void reset(const kvr::LineOutline& outline, const QList<TopRow>& top,
               const kvr::StopFlags& stop = {});

    qsizetype count() const { return rows_.size(); }
    const TreeRow& at(qsizetype row) const { return rows_.at(row); }
    void setExpanded(qsizetype row, bool expanded) { rows_[row].expanded = expanded; }

    /// The walk below row (which must exist), appending to out; returns the walk's result.
    qint64 walkBelow(const kvr::LineOutline& outline, qsizetype row, const ModifierProbe& probe,
                     QList<TreeRow>& out) const;
    /// Puts block right below row and brings the types of the rows after it up to date;
    /// returns the last row whose type was examined (the block's last row when none was).
    qsizetype insertBelow(const kvr::LineOutline& outline, qsizetype row,
                          const QList<TreeRow>& block);
    /// One past the last child row of row (row + 1 when it has none shown).
    qsizetype childEnd(qsizetype row) const;
    /// Removes the child rows of row; returns the last row whose type was then examined (row
    /// when none was).
    qsizetype removeChildren(const kvr::LineOutline& outline, qsizetype row);
    /// After the texts of the rows from row to through changed: brings their types and those of
    /// the rows that follow them up to date; returns the last row whose type was examined.
    qsizetype refreshTypes(const kvr::LineOutline& outline, qsizetype row, qsizetype through);
    qsizetype refreshTypes(const kvr::LineOutline& outline, qsizetype row) {
        return refreshTypes(outline, row, row);
    }
    /// The first row showing line, or -1.
    qsizetype rowOfLine(qint64 line) const;
    /// The first and the last row that show a line from first to end - 1; nothing when no row
    /// does.
    std::optional<std::pair<qsizetype, qsizetype>> rowsShowing(qint64 first, qint64 end) const;

private:
    void fill(const kvr::LineOutline& outline, const QList<TopRow>& top,
              const kvr::StopFlags& stop);
    QList<TreeRow> rows_;
    /// Lines rise strictly down the rows, so a row can be found by bisection.
    bool ordered_ = true;
};

} // namespace kvr
