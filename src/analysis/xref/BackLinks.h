#pragma once

#include "gedcom/LineStore.h"

#include <QStringList>
#include <QStringView>

#include <vector>

namespace kvr {

/// The links that records hold back to the records pointing at them, read from each record's
/// lines on the first question about it and kept for the run. A record's lines are those after
/// its level-0 line up to the end of the lines or the first line whose level is below 1; only
/// lines of level exactly 1 count, by their tag and their third field, which is compared as
/// written, ignoring case.
class BackLinks {
public:
    enum class Tag { CHIL, HusbandOrWife, FAMC, FAMS };

    /// The lines stay owned by the caller and must outlive this object unchanged.
    explicit BackLinks(const kvr::LineStore& lines);

    /// Whether the record whose level-0 line is at record has a level-1 line of the tag whose
    /// third field is reference.
    bool has(qint64 record, Tag tag, QStringView reference);

private:
    /// One link in an open-addressing table: the record and tag in one number (-1: empty
    /// slot) and the third field as a view into the lines.
    struct Slot {
        qint64 where = -1;
        const QChar* reference = nullptr;
        qsizetype size = 0;
        quint32 hash = 0;
    };

    void read(qint64 record);
    void insert(qint64 where, QStringView reference);
    /// The slot that holds the link or the empty slot where it would go.
    qsizetype slotOf(qint64 where, QStringView reference, quint32 hash) const;
    void grow();

    const kvr::LineStore& lines;
    std::vector<bool> readRecords;
    std::vector<Slot> table;
    qsizetype used = 0;
};

} // namespace kvr
