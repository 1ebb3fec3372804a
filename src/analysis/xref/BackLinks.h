#pragma once

#include "gedcom/LineOutline.h"

#include <QStringView>

#include <functional>
#include <vector>

namespace kvr {

/// The links that records hold back to the records pointing at them, read once for the records
/// given, in parts in parallel, and kept for the run. A record's lines are those of the outline
/// after its level-0 line up to the end of the lines or the first line whose level is below 1, a
/// text passed over; only lines of level exactly 1 count, by their tag and their third field,
/// which is compared as written, ignoring case. Reading ends early, leaving the links incomplete,
/// once stopped() is true.
class BackLinks {
public:
    enum class Tag : quint8 { CHIL, HusbandOrWife, FAMC, FAMS };

    /// The outline stays owned by the caller and must outlive this object. records are the
    /// level-0 lines that will be asked about, in any order; stopped is asked now and then.
    BackLinks(const LineOutline& outline, std::vector<qint64> records,
              const std::function<bool()>& stopped);
    BackLinks(LineOutline&& outline, std::vector<qint64> records,
              const std::function<bool()>& stopped) = delete;

    /// Whether the record whose level-0 line is at record has a level-1 line of the tag whose
    /// third field is reference. A record not given to the constructor is read for the answer.
    bool has(qint64 record, Tag tag, QStringView reference) const;

private:
    /// One link: its tag and its third field as a view into the lines.
    struct Link {
        const QChar* reference = nullptr;
        qsizetype size = 0;
        Tag tag = Tag::CHIL;

        QStringView view() const { return QStringView(reference, size); }
    };
    /// A record that was read: its level-0 line and the first of its links (sorted by tag, then
    /// by the field ignoring case), which end where the next record's begin.
    struct Record {
        qint64 line = 0;
        qsizetype firstLink = 0;
    };

    /// Appends the links of the record at record to links, sorted.
    void read(qint64 record, std::vector<Link>& links) const;
    static bool before(const Link& a, const Link& b);

    const LineOutline& outline;
    std::vector<Record> records;
    std::vector<Link> links;
};

} // namespace kvr
