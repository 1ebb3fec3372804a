/*
 * Checks the link from a source to its repository: the value must be a closed pointer or blank,
 * and any other text is reported. The walk then takes CALN lines with their MEDI, and NOTE lines,
 * and leaves other tags to CheckForIndividualTag. The result is the index the walk ended on, or 0
 * on failure.
 */
#include "checks/GEDCOMStrukturen.h"

#include "checks/AtMostOnce.h"
#include "checks/structures/MediaTypes.h"
#include "core/TextEntries.h"
#include "core/TextHelpers.h"

using kvr::EqualsNoCase;

qint64 GEDCOMStrukturen::CheckSourceRepositoryCitation(qint64 level, qint64 index,
                                                       const QString& context) try {
    if (!isLine(index))
        return index;
    const QStringView value = valueAt(index);
    if (value.startsWith(u'@')) {
        if (!kvr::TrimView(value).endsWith(u'@'))
            addMessage(context, kError, index, kvr::entry::kRepositoryReferenceUnclosed);
    } else if (!kvr::TrimView(value).isEmpty()) {
        addMessage(context, kError, index, kvr::entry::kNoTextAfterRepo);
    }

    const auto callNumberLines = [&](qint64 at) -> qint64 {
        // Counted per CALN line: two CALN lines with one MEDI each pass, a second MEDI below the
        // same CALN is reported.
        kvr::AtMostOnce media;
        const auto end = walkChildren(level + 1, at, context, [&](qint64 next, QStringView tag) {
            if (!EqualsNoCase(tag, u"MEDI"))
                return CheckForIndividualTag(level + 2, next, context);
            const QStringView medium = kvr::TrimView(restAt(next));
            // The list of media types binds only at GEDCOM_L_Release 0; otherwise the medium is
            // not compared with it.
            if (GEDCOM_L_Release == 0 && !kvr::inList(kvr::kMediaTypes, medium))
                addMessage(context, kError, next, kvr::entry::kMediumInvalid, medium.toString());
            if (media.repeats())
                addMessage(context, kError, next, kvr::entry::kMediumRepeated);
            return next;
        });
        return end ? *end : kWalkFailed;
    };
    const auto end = walkChildren(level, index, context, [&](qint64 next, QStringView tag) {
        if (EqualsNoCase(tag, u"CALN"))
            return callNumberLines(next);
        if (EqualsNoCase(tag, u"NOTE"))
            return CheckNoteStructure(level + 1, next, context);
        return CheckForIndividualTag(level + 1, next, context);
    });
    return end ? *end : 0;
} catch (...) {
    reportFailure(QStringLiteral("GEDCOMStrukturen/CheckSourceRepositoryCitation"));
    return 0;
}
