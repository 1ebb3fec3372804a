#include "views/AddressScan.h"

#include "gedcom/Document.h"
#include "views/MendedLine.h"

namespace kvr {

namespace {

/// The value of line when it is a line of level with tag (MendedLine::is): the text after the
/// tag and one blank; empty when the line ends with its tag.
bool take(const MendedLine& line, qint64 level, QStringView tag, QString& value) {
    if (!line.is(level, tag))
        return false;
    value = line.value().toString();
    return true;
}

/// Puts line's value into the first empty one of fields; a full set drops it.
bool takeIntoFirstEmpty(const MendedLine& line, qint64 level, QStringView tag,
                        std::array<QString, 3>& fields) {
    QString value;
    if (!take(line, level, tag, value))
        return false;
    for (QString& field : fields) {
        if (field.isEmpty()) {
            field = value;
            break;
        }
    }
    return true;
}

} // namespace

AddressFields readAddress(const Document& document, qsizetype first) {
    AddressFields fields;
    const std::shared_ptr<const LineOutline> outline = document.outline();
    const qsizetype count = outline->size();
    if (first <= 0 || first >= count || !outline->hasLevel(first))
        return fields;
    const qint64 level = outline->level(first);
    // Past the largest level no line lies below the address.
    const qint64 below = level < kMaxLineLevel ? level + 1 : -1;
    for (qsizetype index = first; index < count; ++index) {
        // A text is a part of the line above it, joined on to that line's value.
        if (!outline->hasLevel(index))
            continue;
        const MendedLine line(*outline, index);
        if (line.level() < level)
            break;
        QString value;
        if (take(line, level, u"ADDR", fields.addr))
            continue;
        if (take(line, below, u"CONT", value)) {
            fields.cont += value + u'\n';
            continue;
        }
        if (take(line, below, u"ADR1", fields.adr1) || take(line, below, u"ADR2", fields.adr2) ||
            take(line, below, u"ADR3", fields.adr3) || take(line, below, u"CITY", fields.city) ||
            take(line, below, u"STAE", fields.stae) || take(line, below, u"POST", fields.post) ||
            take(line, below, u"CTRY", fields.ctry))
            continue;
        if (takeIntoFirstEmpty(line, level, u"PHON", fields.phon) ||
            takeIntoFirstEmpty(line, level, u"EMAIL", fields.email) ||
            takeIntoFirstEmpty(line, level, u"FAX", fields.fax))
            continue;
        takeIntoFirstEmpty(line, level, u"WWW", fields.www);
    }
    return fields;
}

} // namespace kvr
