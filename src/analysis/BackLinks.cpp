/*
 * Answers whether a record points back at another by scanning the record's lines once and looking
 * the link up in a hash set afterwards. has() calls read() on the first question about a record,
 * and read() stores one Link for each level-1 line whose tag backTag() knows. LinkHash and
 * LinkEqual must agree that references differing only in case are equal.
 */
#include "analysis/BackLinks.h"

#include "core/TextHelpers.h"
#include "gedcom/RecordDictionary.h"

#include <optional>

namespace kvr {

namespace {

std::optional<BackLinks::Tag> backTag(QStringView tag) {
    if (EqualsNoCase(tag, u"CHIL"))
        return BackLinks::Tag::CHIL;
    // Both spouse tags fold into one value, so a question about a partner is answered by either
    // line.
    if (EqualsNoCase(tag, u"HUSB") || EqualsNoCase(tag, u"WIFE"))
        return BackLinks::Tag::HusbandOrWife;
    if (EqualsNoCase(tag, u"FAMC"))
        return BackLinks::Tag::FAMC;
    if (EqualsNoCase(tag, u"FAMS"))
        return BackLinks::Tag::FAMS;
    return std::nullopt;
}

} // namespace

size_t BackLinks::LinkHash::operator()(const Link& link) const {
    // The four tags take the values 0 to 3, so each pair of record and tag gets its own number:
    // record 5 with FAMC (2) gives 22.
    const quint64 where = quint64(link.record) * 4 + quint64(link.tag);
    return size_t(RecordDictionary::foldedHash(link.reference)) ^
           size_t(where * 0x9e3779b97f4a7c15ull);
}

bool BackLinks::LinkEqual::operator()(const Link& a, const Link& b) const {
    return a.record == b.record && a.tag == b.tag &&
           a.reference.compare(b.reference, Qt::CaseInsensitive) == 0;
}

BackLinks::BackLinks(const QStringList& lines) : lines(lines), readRecords(lines.size(), false) {}

bool BackLinks::has(qint64 record, Tag tag, QStringView reference) {
    // Keeps the index into readRecords within its size.
    if (record < 0 || record >= lines.size())
        return false;
    if (!readRecords[record]) {
        readRecords[record] = true;
        read(record);
    }
    return links.contains(Link{record, tag, reference});
}

void BackLinks::read(qint64 record) {
    for (qint64 z = record + 1; z < lines.size(); ++z) {
        const QStringView line = lines.at(z);
        const double level = Val(line);
        if (level < 1)
            return;
        if (level != 1)
            continue;
        if (const std::optional<Tag> tag = backTag(NthFieldView(line, u" ", 2)))
            links.insert(Link{record, *tag, NthFieldView(line, u" ", 3)});
    }
}

} // namespace kvr
