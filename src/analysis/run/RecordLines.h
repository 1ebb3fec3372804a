#pragma once

#include "gedcom/RecordIndex.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <optional>

namespace kvr {

/// The record type of a record line: its first blank-separated field is "0" and its third
/// equals a record type's tag, both ignoring case. None for every other line.
std::optional<RecordType> recordLineType(QStringView line);

/// The record lines of a snapshot by type, each list in file order.
class RecordLines {
public:
    RecordLines() = default;
    /// Lists the record lines in one pass. stopped() is asked every few thousand lines; a
    /// listing cut short by it is incomplete.
    template <typename StopTest>
    static RecordLines list(const kvr::LineStore& lines, StopTest&& stopped);

    const QList<qint64>& of(RecordType type) const { return indexes[int(type)]; }

private:
    void add(qsizetype index, QStringView line);
    std::array<QList<qint64>, kRecordTypeCount> indexes;
};

template <typename StopTest>
RecordLines RecordLines::list(const kvr::LineStore& lines, StopTest&& stopped) {
    RecordLines result;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if ((i & 0xFFF) == 0 && stopped())
            break;
        result.add(i, lines.at(i));
    }
    return result;
}

} // namespace kvr
