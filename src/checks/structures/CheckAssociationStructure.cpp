/*
 * Checks the lines below an association: RELA is required once in either version, TYPE once only
 * without GEDCOM551, and notes and source citations go to their own checks. Repeats are reported
 * on their line during the walk, missing tags afterwards on the association line itself.
 */
#include "checks/GEDCOMStrukturen.h"

#include "checks/AtMostOnce.h"
#include "core/TextEntries.h"
#include "core/TextHelpers.h"

qint64 GEDCOMStrukturen::CheckAssociationStructure(qint64 level, qint64 index,
                                                   const QString& context) try {
    if (!isLine(index))
        return index;
    kvr::AtMostOnce types;
    bool relation = false;
    const auto end =
        walkChildren(level, index, context, [&](qint64 next, QStringView tag) -> qint64 {
            // With GEDCOM551 set, TYPE is not matched here and falls through to the fallback; the
            // closing rule below uses the same condition, so the two must change together.
            if (!GEDCOM551 && kvr::EqualsNoCase(tag, u"TYPE")) {
                if (types.repeats())
                    addMessage(context, kError, next, kvr::entry::kAssociationTypeRepeated);
                return next;
            }
            if (kvr::EqualsNoCase(tag, u"RELA")) {
                if (relation)
                    addMessage(context, kError, next, kvr::entry::kAssociationRelationRepeated);
                relation = true;
                // RELA takes no lines: each below it goes to the fallback.
                const auto walked =
                    walkChildren(level + 1, next, context, [&](qint64 below, QStringView) {
                        return CheckForIndividualTag(level + 2, below, context);
                    });
                return walked ? *walked : kWalkFailed;
            }
            if (kvr::EqualsNoCase(tag, u"NOTE"))
                return CheckNoteStructure(level + 1, next, context);
            if (kvr::EqualsNoCase(tag, u"SOUR"))
                return CheckSourceCitationStructure(level + 1, next, context, true);
            return CheckForIndividualTag(level + 1, next, context);
        });
    // No closing messages after a broken walk, since RELA or TYPE might stand in the lines not
    // reached.
    if (!end)
        return 0;
    if (!relation)
        addMessage(context, kError, index, kvr::entry::kAssociationRelationMissing);
    if (!GEDCOM551 && types.count() == 0)
        addMessage(context, kError, index, kvr::entry::kAssociationTypeMissing);
    return *end;
} catch (...) {
    reportFailure(QStringLiteral("GEDCOMStrukturen/CheckAssociationStructure"));
    return 0;
}
