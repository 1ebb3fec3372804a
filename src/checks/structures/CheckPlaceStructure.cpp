#include "checks/GEDCOMStrukturen.h"

#include "checks/AtMostOnce.h"
#include "core/TextHelpers.h"

using kvr::EqualsNoCase;

namespace {

constexpr qsizetype kMapRepeated = 238;
constexpr qsizetype kPhoneticTypeRepeated = 250;
constexpr qsizetype kRomanizedTypeRepeated = 251;
constexpr qsizetype kPhoneticTypeMissing = 278;
constexpr qsizetype kRomanizedTypeMissing = 279;
constexpr qsizetype kDateInvalid = 512;
constexpr qsizetype kPostalDateRepeated = 542;
constexpr qsizetype kMaidenheadRepeated = 543;
constexpr qsizetype kGovRepeated = 544;
constexpr qsizetype kLocRepeated = 545;

} // namespace

qint64 GEDCOMStrukturen::CheckPlaceStructure(qint64 level, qint64 index,
                                             const QString& context) try {
    if (!isLine(index))
        return index;
    kvr::AtMostOnce maps;
    kvr::AtMostOnce maidenheads;
    kvr::AtMostOnce govs;
    kvr::AtMostOnce locs;
    kvr::AtMostOnce latiCount;
    kvr::AtMostOnce longCount;

    // Entry 238 names the tag as written; the others name their tag in their text.
    const auto once = [&](kvr::AtMostOnce& count, qint64 at, qsizetype entry,
                          const QString& tag = {}) {
        if (count.repeats())
            addMessage(context, kError, at, entry, tag);
    };
    // The lines below a FONE or ROMN line: TYPE once and required, every other tag to the
    // fallback. A missing TYPE is numbered with the PLAC line.
    const auto variant = [&](qint64 at, qsizetype repeated, qsizetype missing) -> qint64 {
        kvr::AtMostOnce types;
        const auto end = walkChildren(level + 1, at, context, [&](qint64 next, QStringView tag) {
            if (!EqualsNoCase(tag, u"TYPE"))
                return CheckForIndividualTag(level + 2, next, context);
            if (types.repeats())
                addMessage(context, kError, next, repeated);
            return next;
        });
        if (!end)
            return kWalkFailed;
        if (types.count() == 0)
            addMessage(context, kError, index, missing);
        return *end;
    };
    // The lines below a _POST line: DATE once, every other tag to the fallback.
    const auto postalCode = [&](qint64 at) -> qint64 {
        kvr::AtMostOnce dates;
        const auto end = walkChildren(level + 1, at, context, [&](qint64 next, QStringView tag) {
            if (!EqualsNoCase(tag, u"DATE"))
                return CheckForIndividualTag(level + 2, next, context);
            if (!CheckDateValue(kvr::NthField(lineAt(next), u" DATE ", 2)))
                addRepairable(context, next, kDateInvalid, kvr::Repair::DateValue);
            if (dates.repeats())
                addMessage(context, kError, next, kPostalDateRepeated);
            return next;
        });
        return end ? *end : kWalkFailed;
    };

    const auto end = walkChildren(level, index, context, [&](qint64 at, QStringView tag) -> qint64 {
        if (EqualsNoCase(tag, u"FORM"))
            return at;
        if (GEDCOM551 && EqualsNoCase(tag, u"FONE"))
            return variant(at, kPhoneticTypeRepeated, kPhoneticTypeMissing);
        if (GEDCOM551 && EqualsNoCase(tag, u"ROMN"))
            return variant(at, kRomanizedTypeRepeated, kRomanizedTypeMissing);
        if (GEDCOM551 && EqualsNoCase(tag, u"MAP")) {
            once(maps, at, kMapRepeated, tag.toString());
            return CheckMapStructure(level, at, index, context, latiCount, longCount,
                                     MapMessages::Place);
        }
        if (GEDCOM_L_Release >= 1) {
            if (EqualsNoCase(tag, u"_POST"))
                return postalCode(at);
            if (EqualsNoCase(tag, u"_MAIDENHEAD")) {
                once(maidenheads, at, kMaidenheadRepeated);
                return at;
            }
            if (EqualsNoCase(tag, u"_GOV")) {
                once(govs, at, kGovRepeated);
                return at;
            }
            if (EqualsNoCase(tag, u"_LOC")) {
                once(locs, at, kLocRepeated);
                return at;
            }
        }
        if (!GEDCOM551 && EqualsNoCase(tag, u"SOUR"))
            return CheckSourceCitationStructure(level + 1, at, context, true);
        if (EqualsNoCase(tag, u"NOTE"))
            return CheckNoteStructure(level + 1, at, context);
        return CheckForIndividualTag(level + 1, at, context);
    });
    return end ? *end : 0;
} catch (...) {
    reportFailure(QStringLiteral("GEDCOMStrukturen/CheckPlaceStructure"));
    return 0;
}
