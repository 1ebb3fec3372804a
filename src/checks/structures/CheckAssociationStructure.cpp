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
            if (!GEDCOM551 && kvr::EqualsNoCase(tag, u"TYPE")) {
                if (types.repeats())
                    addMessage(context, kError, next, kvr::entry::kAssociationTypeRepeated);
                return next;
            }
            if (kvr::EqualsNoCase(tag, u"RELA")) {
                if (relation)
                    addMessage(context, kError, next, kvr::entry::kAssociationRelationRepeated);
                relation = true;
                // The lines below RELA go to the fallback at the level of the RELA line.
                const qint64 below = next + 1;
                if (below > lastIndex() || !kvr::isChildLevel(levelAt(below), level + 1))
                    return next;
                const qint64 passed = CheckForIndividualTag(level + 1, below, context);
                return passed < below ? kWalkFailed : passed;
            }
            if (kvr::EqualsNoCase(tag, u"NOTE"))
                return CheckNoteStructure(level + 1, next, context);
            if (kvr::EqualsNoCase(tag, u"SOUR"))
                return CheckSourceCitationStructure(level + 1, next, context, true);
            return CheckForIndividualTag(level + 1, next, context);
        });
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
