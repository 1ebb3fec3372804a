#include "views/AddressScan.h"

#include "core/TextHelpers.h"
#include "gedcom/Document.h"

#include <limits>

namespace kvr {

namespace {

/// The value of line when it starts with prefix (a level, a blank and a tag): the rest after
/// prefix and one more character; empty when the line ends with its tag.
bool take(QStringView line, const QString& prefix, QString& value) {
    if (!StartsWithNoCase(line, prefix))
        return false;
    value = line.size() > prefix.size() ? line.mid(prefix.size() + 1).toString() : QString();
    return true;
}

/// Puts line's value into the first empty one of fields; a full set drops it.
bool takeIntoFirstEmpty(QStringView line, const QString& prefix, std::array<QString, 3>& fields) {
    QString value;
    if (!take(line, prefix, value))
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
    const qint64 level = ValInt(document.line(first));
    const QString own = Str(level) + u' ';
    const QString below =
        (level < std::numeric_limits<qint64>::max() ? Str(level + 1) : QString()) + u' ';
    const auto ownTag = [&](QStringView tag) { return QString(own).append(tag); };
    const auto partTag = [&](QStringView tag) { return QString(below).append(tag); };
    const QString addr = ownTag(u"ADDR");
    const QString cont = partTag(u"CONT");
    const QString adr1 = partTag(u"ADR1");
    const QString adr2 = partTag(u"ADR2");
    const QString adr3 = partTag(u"ADR3");
    const QString city = partTag(u"CITY");
    const QString stae = partTag(u"STAE");
    const QString post = partTag(u"POST");
    const QString ctry = partTag(u"CTRY");
    const QString phon = ownTag(u"PHON");
    const QString email = ownTag(u"EMAIL");
    const QString fax = ownTag(u"FAX");
    const QString www = ownTag(u"WWW");

    for (qsizetype index = first; index < count; ++index) {
        const QStringView line = document.line(index);
        if (Val(line) < double(level))
            break;
        QString value;
        if (take(line, addr, fields.addr))
            continue;
        if (take(line, cont, value)) {
            fields.cont += value + u'\n';
            continue;
        }
        if (take(line, adr1, fields.adr1) || take(line, adr2, fields.adr2) ||
            take(line, adr3, fields.adr3) || take(line, city, fields.city) ||
            take(line, stae, fields.stae) || take(line, post, fields.post) ||
            take(line, ctry, fields.ctry))
            continue;
        if (takeIntoFirstEmpty(line, phon, fields.phon) ||
            takeIntoFirstEmpty(line, email, fields.email) ||
            takeIntoFirstEmpty(line, fax, fields.fax))
            continue;
        takeIntoFirstEmpty(line, www, fields.www);
    }
    return fields;
}

} // namespace kvr
