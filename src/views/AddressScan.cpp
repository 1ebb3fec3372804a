#include "views/AddressScan.h"

#include "core/TextHelpers.h"
#include "gedcom/BrokenLineHeads.h"
#include "gedcom/Document.h"

#include <limits>

namespace kvr {

namespace {

/// A line read once for the tags it is tested against.
struct AddressLine {
    QStringView text;
    LineFields fields;
};

/// The value of line when it is a line of level with tag (LineFields::is): the text after the
/// tag and one blank; empty when the line ends with its tag.
bool take(const AddressLine& line, qint64 level, QStringView tag, QString& value) {
    if (!line.fields.is(level, tag))
        return false;
    const qsizetype start = line.fields.valueStart();
    value = start < 0 ? QString() : line.text.sliced(start).toString();
    return true;
}

/// Puts line's value into the first empty one of fields; a full set drops it.
bool takeIntoFirstEmpty(const AddressLine& line, qint64 level, QStringView tag,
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
    const qsizetype count = document.lineCount();
    if (first <= 0 || first >= count)
        return fields;
    const qint64 level = lineLevel(document.line(first));
    // Past the largest level no line lies below the address.
    const qint64 below = level < std::numeric_limits<qint64>::max() ? level + 1 : -1;
    BrokenLineHeads heads;
    for (qsizetype index = first; index < count; ++index) {
        const AddressLine line{document.line(index), LineFields(document.line(index))};
        // A line without a level number is a text among the address's lines, passed over with
        // the lines it heads.
        if (heads.passesOver(line.text))
            continue;
        if (line.fields.level() < level)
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
