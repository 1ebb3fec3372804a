#pragma once

#include "gedcom/LineOutline.h"
#include "gedcom/RecordIndex.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <functional>
#include <optional>

namespace kvr {

/// The record type of the outline's line at index: a record line whose third field (after its
/// cross-reference) equals a record type's tag as a whole, ignoring case. None for every other
/// line.
std::optional<RecordType> recordLineType(const LineOutline& outline, qsizetype index);

/// The record lines of a snapshot by type, each list in file order.
class RecordLines {
public:
    RecordLines() = default;
    /// Lists the record lines of the table's lines, in parts in parallel. stopped() is asked
    /// every few thousand lines, on several threads at once; a listing cut short by it is
    /// incomplete.
    static RecordLines list(const LineOutline& table, const std::function<bool()>& stopped);

    const QList<qint64>& of(RecordType type) const { return indexes[int(type)]; }

private:
    std::array<QList<qint64>, kRecordTypeCount> indexes;
};

} // namespace kvr
