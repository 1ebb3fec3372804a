/*
 * Builds the flat list of main-list rows and keeps it in step as folders open and close. reset
 * makes the top-level rows; to open one, walkBelow collects its block and insertBelow places it,
 * while removeChildren takes it out again by depth. Rows that are not at level 0 inherit their
 * type from the row above, so inserting or removing rows re-reads the types further down until
 * they agree again. ordered_ records whether lines still rise strictly, and so whether the lookups
 * may bisect or must scan.
 */
#include "app/mainlist/TreeRows.h"

#include "core/MemoryTuning.h"
#include "core/ParallelTasks.h"
#include "core/TextHelpers.h"

#include <QVarLengthArray>

#include <algorithm>
#include <limits>
#include <vector>

namespace kvr {

namespace {

/// Orders rows that show ascending lines against a line index.
bool showsLineBefore(const TreeRow& row, qint64 line) {
    return row.line < line;
}

/// Below this many rows per part the rows' types are read on the calling thread alone.
constexpr qsizetype kMinRowsPerPart = qsizetype(1) << 14;
/// The rows between two looks at the stop: a fraction of a millisecond's work.
constexpr qsizetype kRowsPerLook = qsizetype(1) << 14;

bool looksAtStop(qsizetype row) {
    return row % kRowsPerLook == 0;
}

qint64 levelBelow(qint64 level) {
    // A line without a level already stands at the largest qint64, where adding one would
    // overflow.
    return level == std::numeric_limits<qint64>::max() ? level : level + 1;
}

} // namespace

qint64 rowLevel(const LineOutline& outline, qint64 line) {
    // A text is a text below the line above it.
    return outline.hasLevel(line) ? outline.level(line) : std::numeric_limits<qint64>::max();
}

RowType recordRowType(const LineOutline& outline, qint64 line) {
    if (const std::optional<RecordType> type = recordTypeAt(outline, line))
        return rowTypeOf(*type);
    if (outline.isRecordLine(line) && EqualsNoCase(outline.tag(line), u"HEAD"))
        return RowType::HEAD;
    return RowType::Other;
}

RowType rowTypeBelow(const LineOutline& outline, qint64 line, std::optional<RowType> above) {
    if (line >= 0 && line < outline.size() && rowLevel(outline, line) == 0)
        return recordRowType(outline, line);
    return above.value_or(RowType::NoRecordRow);
}

QStringView lineText(const kvr::LineStore& lines, qint64 line) {
    if (line < 0 || line >= lines.size())
        return {};
    return lines.at(line);
}

qint64 WalkBlock(const kvr::LineOutline& outline, qint64 firstLine, qint64 childLevel, qint32 depth,
                 RowType above, const ModifierProbe& probe, QList<TreeRow>& out) {
    // One open block: the lowest level it still accepts and the depth its rows get.
    struct Frame {
        qint64 childLevel;
        qint32 depth;
    };
    const qint64 last = outline.size() - 1;
    // A stack of open blocks in place of recursion, so deeply nested lines do not use up the call
    // stack. The bottom frame is the block asked for; the walk ends when it is removed.
    QVarLengthArray<Frame, 16> frames;
    frames.append(Frame{childLevel, depth});
    RowType type = above;
    qint64 i = std::max<qint64>(firstLine, 0);
    // Example with childLevel 1 and lines at levels 1, 2, 2, 1, 0: without the modifier the two
    // level-1 lines become rows; with it held all four lines before level 0 do. The level-0 line
    // ends the walk in both cases and is not part of the block.
    while (i <= last) {
        const qint64 level = rowLevel(outline, i);
        const Frame frame = frames.back();
        if (level < frame.childLevel) {
            // This block ends here; the enclosing one goes on at the same line.
            frames.removeLast();
            if (frames.isEmpty())
                break;
            continue;
        }
        const bool folder = i + 1 <= last && rowLevel(outline, i + 1) > level;
        // The indent is the block's childLevel, not the line's own level: a level-3 line directly
        // below an opened level-1 line is indented as level 2.
        TreeRow row{
            i, frame.childLevel, frame.depth, folder, false, rowTypeBelow(outline, i, type)};
        type = row.type;
        if (folder && probe && probe()) {
            row.expanded = true;
            out.append(row);
            frames.append(Frame{levelBelow(level), frame.depth + 1});
            ++i;
            continue;
        }
        out.append(row);
        if (folder) {
            while (i + 1 <= last && rowLevel(outline, i + 1) > level)
                ++i;
        }
        ++i;
    }
    // i is the first line not taken, so an empty block gives the line before the one where the
    // walk began.
    return i - 1;
}

void TreeRows::reset(const kvr::LineOutline& outline, const QList<TopRow>& top,
                     const kvr::StopFlags& stop) {
    rows_.clear();
    // Taken as true until fill meets a line that does not rise.
    ordered_ = true;
    try {
        fill(outline, top, stop);
    } catch (...) {
        // No row of a build that failed part-way is shown.
        rows_ = {};
        throw;
    }
}

void TreeRows::fill(const kvr::LineOutline& outline, const QList<TopRow>& top,
                    const kvr::StopFlags& stop) {
    rows_.reserve(top.size());
    // The advice has to come before resize writes to the reserved memory.
    adviseLargePages(rows_.data(), std::size_t(top.size()) * sizeof(TreeRow));
    rows_.resize(top.size());
    // Taken once, before the workers start: they write through the plain pointer, as non-const
    // access to the list itself could detach it.
    TreeRow* const out = rows_.data();
    // One byte per row, not std::vector<bool>, whose packed bits several threads could not write
    // independently.
    std::vector<quint8> ownType(std::size_t(top.size()));
    // Each row's own type is read in parts on several threads; a row of another level than 0
    // takes the type of the row above it, filled in after.
    const qsizetype parts = std::min<qsizetype>(coreCount(), top.size() / kMinRowsPerPart);
    // With 8 cores, 40000 rows give 40000 / 16384 = 2 parts of 20000 rows. 10000 rows give 0
    // parts, which is raised to one part covering everything. perPart is rounded up, so the end of
    // the last part is clipped to the row count.
    const qsizetype perPart = parts > 0 ? (top.size() + parts - 1) / parts : top.size();
    runOnWorkers(std::max<qsizetype>(parts, 1), [&](qsizetype part) {
        const qsizetype end = std::min(top.size(), (part + 1) * perPart);
        for (qsizetype i = part * perPart; i < end; ++i) {
            if (looksAtStop(i))
                endIfStopped(stop);
            const TopRow& entry = top.at(i);
            const bool own = entry.line >= 0 && entry.line < outline.size() &&
                             rowLevel(outline, entry.line) == 0;
            ownType[std::size_t(i)] = own;
            out[i] = TreeRow{
                entry.line, 0,
                0,          entry.folder,
                false,      own ? recordRowType(outline, entry.line) : RowType::NoRecordRow};
        }
    });
    // Has to run after the workers and from top to bottom, since each inherited type is copied
    // from a row that is already settled. A first row without a type of its own keeps NoRecordRow.
    for (qsizetype i = 0; i < rows_.size(); ++i) {
        if (looksAtStop(i))
            endIfStopped(stop);
        if (i > 0 && rows_.at(i - 1).line >= rows_.at(i).line)
            ordered_ = false;
        if (!ownType[std::size_t(i)] && i > 0)
            rows_[i].type = rows_.at(i - 1).type;
    }
}

qint64 TreeRows::walkBelow(const kvr::LineOutline& outline, qsizetype row,
                           const ModifierProbe& probe, QList<TreeRow>& out) const {
    const TreeRow& parent = rows_.at(row);
    const qint64 childLevel = levelBelow(rowLevel(outline, parent.line));
    return WalkBlock(outline, parent.line + 1, childLevel, parent.depth + 1, parent.type, probe,
                     out);
}

qsizetype TreeRows::insertBelow(const kvr::LineOutline& outline, qsizetype row,
                                const QList<TreeRow>& block) {
    const qsizetype at = row + 1;
    if (block.isEmpty())
        return row;
    // Only the two seams are compared; the lines inside block must rise already, as those from
    // WalkBlock do. Once false, the flag stays so until the next reset.
    if (block.first().line <= rows_.at(row).line ||
        (at < rows_.size() && block.last().line >= rows_.at(at).line))
        ordered_ = false;
    // Opens the gap in one step and then overwrites it, so the rows behind it move only once.
    rows_.insert(at, block.size(), TreeRow{});
    std::copy(block.begin(), block.end(), rows_.begin() + at);
    const qsizetype after = at + block.size();
    return after < rows_.size() ? refreshTypes(outline, after) : after - 1;
}

qsizetype TreeRows::childEnd(qsizetype row) const {
    const qint32 depth = rows_.at(row).depth;
    qsizetype end = row + 1;
    // For depths 0, 1, 2, 1, 0 the end is 4 for row 0 and 3 for row 1.
    while (end < rows_.size() && rows_.at(end).depth > depth)
        ++end;
    return end;
}

qsizetype TreeRows::removeChildren(const kvr::LineOutline& outline, qsizetype row) {
    const qsizetype end = childEnd(row);
    // Taking rows out cannot break a strict rise, so ordered_ needs no update.
    rows_.remove(row + 1, end - row - 1);
    return row + 1 < rows_.size() ? refreshTypes(outline, row + 1) : row;
}

qsizetype TreeRows::refreshTypes(const kvr::LineOutline& outline, qsizetype row,
                                 qsizetype through) {
    qsizetype r = row;
    for (; r < rows_.size(); ++r) {
        const std::optional<RowType> above =
            r > 0 ? std::optional<RowType>(rows_.at(r - 1).type) : std::nullopt;
        const RowType type = rowTypeBelow(outline, rows_.at(r).line, above);
        // Up to through every row is rewritten, as its text may have changed. Past it, the first
        // row that keeps its type ends the loop, because the rows below it depend on nothing
        // further up.
        if (r > through && type == rows_.at(r).type)
            break;
        rows_[r].type = type;
    }
    // The row that ended the loop kept its type and is not counted.
    return r - 1;
}

qsizetype TreeRows::rowOfLine(qint64 line) const {
    if (ordered_) {
        const auto found = std::lower_bound(rows_.begin(), rows_.end(), line, showsLineBefore);
        if (found != rows_.end() && found->line == line)
            return found - rows_.begin();
        return -1;
    }
    for (qsizetype r = 0; r < rows_.size(); ++r) {
        if (rows_.at(r).line == line)
            return r;
    }
    return -1;
}

std::optional<std::pair<qsizetype, qsizetype>> TreeRows::rowsShowing(qint64 first,
                                                                     qint64 end) const {
    const auto shows = [first, end](const TreeRow& row) {
        return row.line >= first && row.line < end;
    };
    if (ordered_) {
        const auto from = std::lower_bound(rows_.begin(), rows_.end(), first, showsLineBefore);
        // Starting at from is correct as long as end is not less than first.
        const auto to = std::lower_bound(from, rows_.end(), end, showsLineBefore);
        if (from == to)
            return std::nullopt;
        return std::pair(from - rows_.begin(), to - rows_.begin() - 1);
    }
    // Without order the result spans the first to the last match, and rows in between may show
    // other lines.
    const auto from = std::find_if(rows_.begin(), rows_.end(), shows);
    if (from == rows_.end())
        return std::nullopt;
    const auto last = std::find_if(rows_.rbegin(), rows_.rend(), shows);
    // Converts the reverse iterator to an index: for a match at row 2 of 5, rend() - last is 3,
    // and one less is 2.
    return std::pair(from - rows_.begin(), rows_.rend() - last - 1);
}

} // namespace kvr
