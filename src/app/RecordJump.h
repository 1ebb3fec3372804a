#pragma once

#include "gedcom/RecordDictionary.h"

#include <QList>

namespace kvr {

/// The jump of a record-type button over one line dictionary: the first entry, by position,
/// whose line lies after a start line. Entries are in file order, but a repeated key keeps its
/// first place with a later line, so the values need not rise; a running maximum of them does,
/// and a bisection over it finds the same entry as a walk from the first one.
class RecordJump {
public:
    RecordJump() = default;
    explicit RecordJump(const RecordDictionary& lineIndexes);

    /// The line of the first entry whose line is greater than start, or -1 when there is none.
    qint64 nextAfter(qint64 start) const;

private:
    QList<qint64> values_;
    QList<qint64> runningMaximum_;
};

} // namespace kvr
