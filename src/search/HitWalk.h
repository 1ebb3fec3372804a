#pragma once

#include <QtGlobal>

#include <functional>

namespace kvr {

/// The rows of a tree list as the walk to a line sees them: the row count (read anew in each
/// pass, since an expansion inserts rows), the line index of a row, and the expansion of a row
/// (nothing for a row that is open already or no folder).
struct WalkRows {
    std::function<qint64()> rowCount;
    std::function<qint64(qint64 row)> lineOf;
    std::function<void(qint64 row)> expand;
};

/// Walks from row start to the row of line, expanding the closed folders on the way: up and
/// open the row above while the row holds a later line; open the row when the next row holds a
/// line after line + 1 (or there is no next row), then go down. Returns the line's row, or -1
/// when it has none: the walk left the rows, or came back to a row while the row count stayed
/// as at its last visit there.
qint64 walkToLine(const WalkRows& rows, qint64 start, qint64 line);

} // namespace kvr
