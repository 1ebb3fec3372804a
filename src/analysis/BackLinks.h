#pragma once

#include <QStringList>
#include <QStringView>

#include <unordered_set>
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
    explicit BackLinks(const QStringList& lines);

    /// Whether the record whose level-0 line is at record has a level-1 line of the tag whose
    /// third field is reference.
    bool has(qint64 record, Tag tag, QStringView reference);

private:
    struct Link {
        qint64 record;
        Tag tag;
        QStringView reference;
    };
    struct LinkHash {
        size_t operator()(const Link& link) const;
    };
    struct LinkEqual {
        bool operator()(const Link& a, const Link& b) const;
    };

    void read(qint64 record);

    const QStringList& lines;
    std::vector<bool> readRecords;
    std::unordered_set<Link, LinkHash, LinkEqual> links;
};

} // namespace kvr
