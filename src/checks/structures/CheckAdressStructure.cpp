/*
 * Checks the lines below an address line: it counts CONT lines, limits the address parts to one
 * each and leaves unmatched tags to the fallback. Which parts and limits apply depends on the
 * GEDCOM version and the addendum release. The caller gets back the last line consumed, or 0 when
 * the walk failed.
 */
#include "checks/GEDCOMStrukturen.h"

#include "checks/AtMostOnce.h"
#include "core/TextEntries.h"
#include "core/TextHelpers.h"

#include <array>

namespace {

/// The address parts allowed once, in the order they are tested.
enum AddressPart { Name, Adr1, Adr2, Adr3, City, State, Post, Country, PartCount };
// Indexed by AddressPart, so a new part needs its entry at the same position in both lists.
constexpr std::array<QStringView, PartCount> kPartTags{u"_NAME", u"ADR1", u"ADR2", u"ADR3",
                                                       u"CITY",  u"STAE", u"POST", u"CTRY"};

} // namespace

qint64 GEDCOMStrukturen::CheckAdressStructure(qint64 level, qint64 index,
                                              const QString& context) try {
    if (!isLine(index))
        return index;
    int continuations = 0;
    std::array<kvr::AtMostOnce, PartCount> parts{};
    const auto allowed = [&](int part) {
        if (part == Name)
            return GEDCOM_L_Release >= 1;
        if (part == Adr3)
            return GEDCOM551;
        return true;
    };
    const auto end =
        walkChildren(level, index, context, [&](qint64 next, QStringView tag) -> qint64 {
            if (kvr::EqualsNoCase(tag, u"CONT")) {
                // The increment stands first so that each CONT counts even where the limit does
                // not apply; with GEDCOM551 set and release 0, the fourth is the first one
                // reported.
                if (++continuations > 3 && GEDCOM551 && GEDCOM_L_Release == 0)
                    addMessage(context, kError, next, kvr::entry::kAddressTagMoreThanThrice,
                               tag.toString());
                return CheckNoSubStructure(context, level + 1, kvr::tagText(tag), next);
            }
            for (int part = 0; part < PartCount; ++part) {
                // A part that is not allowed is skipped, not reported here: ADR3 without GEDCOM551
                // matches nothing and ends at the fallback below.
                if (!allowed(part) || !kvr::EqualsNoCase(tag, kPartTags[part]))
                    continue;
                if (parts[part].repeats())
                    addMessage(context, kError, next, kvr::entry::kAddressTagRepeated,
                               tag.toString());
                return next;
            }
            return CheckForIndividualTag(level + 1, next, context);
        });
    return end ? *end : 0;
} catch (...) {
    reportFailure(QStringLiteral("GEDCOMStrukturen/CheckAdressStructure"));
    return 0;
}
