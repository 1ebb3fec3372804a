/*
 * Recognises an attribute line of a person, tests the value where a rule exists and hands the
 * lines below to CheckIndividualEventDetail. AttributeRecognised tells the caller whether the line
 * was an attribute, since an unknown tag and a line without children can both give back index.
 */
#include "checks/GEDCOMStrukturen.h"

#include "core/TextEntries.h"
#include "core/TextHelpers.h"

#include <array>

using kvr::EqualsNoCase;

namespace {

/// The attribute tags in the order they are tried; FACT belongs to GEDCOM 5.5.1 only.
constexpr std::array<QStringView, 14> kAttributes{u"CAST", u"DSCR", u"EDUC", u"IDNO", u"NATI",
                                                  u"NCHI", u"NMR",  u"OCCU", u"PROP", u"RELI",
                                                  u"RESI", u"SSN",  u"TITL", u"FACT"};

} // namespace

qint64 GEDCOMStrukturen::CheckIndividualAttributeStructure(qint64 level, qint64 index,
                                                           const QString& context) try {
    if (!isLine(index))
        return index;
    if (!kvr::isChildLevel(levelAt(index), level))
        return index - 1;
    const QStringView tag = tagAt(index);
    QStringView attribute;
    for (const QStringView candidate : kAttributes)
        if (EqualsNoCase(tag, candidate)) {
            attribute = candidate;
            break;
        }
    // FACT under GEDCOM 5.5 is treated like an unknown tag: no message here, and
    // AttributeRecognised stays as it was.
    if (attribute.isEmpty() || (attribute == u"FACT" && !GEDCOM551))
        return index;
    AttributeRecognised = true;

    if (attribute == u"RESI" && GEDCOM_L_Release == 0 && !valueAt(index).isEmpty())
        addMessage(context, kError, index, kvr::entry::kNoTextAfterResi);

    if (attribute == u"DSCR") {
        // Continuation lines first; the first other line hands the rest to the detail check.
        const auto end = walkChildren(level + 1, index, context, [&](qint64 j, QStringView sub) {
            // The detail check walks the lines after the index it gets, so j - 1 makes it start at
            // line j itself. With CONT at 11 and SOUR at 12, it gets 11 and reads 12 first.
            return EqualsNoCase(sub, u"CONT") || EqualsNoCase(sub, u"CONC")
                       ? CheckNoSubStructure(context, level + 2, sub.toString(), j)
                       : CheckIndividualEventDetail(level + 1, j - 1, context, QString());
        });
        return end ? *end : 0;
    }

    // Only these two pass their tag on; for the others the detail check works with an empty event
    // tag.
    const QString eventTag =
        attribute == u"IDNO" || attribute == u"FACT" ? attribute.toString() : QString();
    return CheckIndividualEventDetail(level + 1, index, context, eventTag);
} catch (...) {
    reportFailure(QStringLiteral("GEDCOMStrukturen/CheckIndividualAttributeStructure"));
    return 0;
}
