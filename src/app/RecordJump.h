#pragma once

#include "gedcom/RecordDictionary.h"

#include <QList>

namespace kvr {

/// The jump of a record-type button over one line dictionary: the first entry, by position,
/// whose line lies after a start line. Entries are in file order, but a repeated key keeps its
/// first place with a later line, so the values need not rise; a running maximum of them does,
/// and a bisection over it finds the same entry as a walk from the first one. The maximum is
/// made by prepare, or by the first jump.
class RecordJump {
public:
    RecordJump() = default;
    explicit RecordJump(const RecordDictionary& lineIndexes) : lineIndexes_(lineIndexes) {}

    /// Makes the running maximum now (a jump after it costs a bisection).
    void prepare() const;
    /// The line of the first entry whose line is greater than start, or -1 when there is none.
    qint64 nextAfter(qint64 start) const;
    /// Whether the jump is over lineIndexes as they are (the same values, not changed since).
    bool isOver(const RecordDictionary& lineIndexes) const {
        return lineIndexes_.sharesValuesWith(lineIndexes);
    }

private:
    RecordDictionary lineIndexes_;
    mutable QList<qint64> runningMaximum_;
    mutable bool prepared_ = false;
};

} // namespace kvr
