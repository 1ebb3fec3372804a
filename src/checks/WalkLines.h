#pragma once

#include "gedcom/LineOutline.h"
#include "gedcom/LineStore.h"

#include <memory>
#include <vector>

namespace kvr {

/// The lines a structure walk reads: the lines of a snapshot as the file reads mended (the
/// outline's mendedText: a mistyped level written right, each text joined on to the line it belongs
/// to and left out), and the file index of each line it reads. A snapshot without texts and
/// mistyped lines is read as it stands, with no copy.
class WalkLines {
public:
    WalkLines() = default;
    /// The lines of a filled table; the table of the lines a walk reads, where they are not the
    /// table's, is taken from it (LineOutline::ofMended).
    static WalkLines of(std::shared_ptr<const LineOutline> table);
    /// The lines a walk reads of lines, with the outline made of them.
    static WalkLines of(LineStore lines);

    const LineStore& lines() const { return lines_; }
    /// The outline of lines().
    const std::shared_ptr<const LineOutline>& table() const { return table_; }

    /// The file index of the line a walk reads at index; an index past the last line is as far
    /// past the file's last line, and one before the first (a message of no line) stays.
    qint64 fileIndex(qint64 index) const {
        return !omitted_ || index < 0 ? index : index + omittedBefore(index);
    }
    /// The index a walk reads the line at fileIndex at: for a line without a level number, that
    /// of the next line that has one.
    qint64 walkIndex(qint64 fileIndex) const;

private:
    /// The lines of store except those at omitted (ascending).
    static WalkLines without(const LineStore& store, std::vector<qint64> omitted);
    /// The number of omitted lines before the line a walk reads at index.
    qint64 omittedBefore(qint64 index) const;

    LineStore lines_;
    std::shared_ptr<const LineOutline> table_;
    /// The file indexes of the lines left out, ascending; none when the lines are the file's.
    std::shared_ptr<const std::vector<qint64>> omitted_;
};

} // namespace kvr
