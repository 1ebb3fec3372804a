#include "analysis/xref/BackLinks.h"

#include "analysis/run/TagField.h"
#include "core/TextHelpers.h"
#include "gedcom/RecordDictionary.h"

#include <optional>

namespace kvr {

namespace {

std::optional<BackLinks::Tag> backTag(QStringView tag) {
    if (tag.size() != 4)
        return std::nullopt;
    if (EqualsNoCase(tag, u"CHIL"))
        return BackLinks::Tag::CHIL;
    if (EqualsNoCase(tag, u"HUSB") || EqualsNoCase(tag, u"WIFE"))
        return BackLinks::Tag::HusbandOrWife;
    if (EqualsNoCase(tag, u"FAMC"))
        return BackLinks::Tag::FAMC;
    if (EqualsNoCase(tag, u"FAMS"))
        return BackLinks::Tag::FAMS;
    return std::nullopt;
}

qint64 placeOf(qint64 record, BackLinks::Tag tag) {
    return record * 4 + qint64(tag);
}

quint32 linkHash(qint64 where, QStringView reference) {
    const quint64 mixed = quint64(where) * 0x9e3779b97f4a7c15ull;
    return RecordDictionary::foldedHash(reference) ^ quint32(mixed >> 32);
}

} // namespace

BackLinks::BackLinks(const kvr::LineStore& lines)
    : lines(lines), readRecords(lines.size(), false) {}

bool BackLinks::has(qint64 record, Tag tag, QStringView reference) {
    if (record < 0 || record >= lines.size())
        return false;
    if (!readRecords[record]) {
        readRecords[record] = true;
        read(record);
    }
    if (used == 0)
        return false;
    const qint64 where = placeOf(record, tag);
    return table[slotOf(where, reference, linkHash(where, reference))].where >= 0;
}

void BackLinks::read(qint64 record) {
    for (qint64 z = record + 1; z < lines.size(); ++z) {
        const QStringView line = lines.at(z);
        const double level = Val(line);
        if (level < 1)
            return;
        if (level != 1)
            continue;
        if (const std::optional<Tag> tag = backTag(blankField(line, 2)))
            insert(placeOf(record, *tag), blankField(line, 3));
    }
}

qsizetype BackLinks::slotOf(qint64 where, QStringView reference, quint32 hash) const {
    const qsizetype mask = qsizetype(table.size()) - 1;
    for (qsizetype slot = qsizetype(hash) & mask;; slot = (slot + 1) & mask) {
        const Slot& stored = table[slot];
        if (stored.where < 0)
            return slot;
        if (stored.where == where && stored.hash == hash &&
            QStringView(stored.reference, stored.size).compare(reference, Qt::CaseInsensitive) == 0)
            return slot;
    }
}

void BackLinks::insert(qint64 where, QStringView reference) {
    if (2 * (used + 1) > qsizetype(table.size()))
        grow();
    const quint32 hash = linkHash(where, reference);
    Slot& slot = table[slotOf(where, reference, hash)];
    if (slot.where >= 0)
        return;
    slot = Slot{where, reference.data(), reference.size(), hash};
    ++used;
}

void BackLinks::grow() {
    std::vector<Slot> old = std::move(table);
    table.assign(old.empty() ? 64 : 2 * old.size(), Slot{});
    const qsizetype mask = qsizetype(table.size()) - 1;
    for (const Slot& stored : old) {
        if (stored.where < 0)
            continue;
        qsizetype slot = qsizetype(stored.hash) & mask;
        while (table[slot].where >= 0)
            slot = (slot + 1) & mask;
        table[slot] = stored;
    }
}

} // namespace kvr
