/*
 * Builds a repeated-tag message for a given kind of record by filling a placeholder in a
 * family-record text, and uses it to report a second TYPE line below a reference.
 */
#include "checks/GEDCOMStrukturen.h"

#include "checks/AtMostOnce.h"
#include "core/TextEntries.h"
#include "core/TextHelpers.h"
#include "i18n/GermanTexts.h"

QString GEDCOMStrukturen::recordOnceText(qsizetype entry, QStringView record) const {
    static constexpr QStringView familyRecord = u"<FAM_RECORD>";
    QString once = text(entry);
    qsizetype at = once.indexOf(familyRecord);
    if (at < 0) {
        // A text without the placeholder could not name the record, so the German one is used
        // instead; if that lacks it too, it is returned unchanged.
        once = kvr::i18n::germanText(int(entry));
        at = once.indexOf(familyRecord);
    }
    if (at >= 0)
        once.replace(at, familyRecord.size(), record.toString());
    return once;
}

qint64 GEDCOMStrukturen::checkReferenceTypes(qint64 level, qint64 index, const QString& context,
                                             QStringView record) {
    // The reference line at index stands at level + 1, so the lines walked here are at level + 2.
    kvr::AtMostOnce types;
    const auto end = walkChildren(level + 1, index, context, [&](qint64 next, QStringView tag) {
        if (!kvr::EqualsNoCase(tag, u"TYPE"))
            return CheckForIndividualTag(level + 2, next, context);
        if (types.repeats())
            addMessageText(context, kError, next, kvr::entry::kFamReferenceTypeRepeated,
                           recordOnceText(kvr::entry::kFamReferenceTypeRepeated, record));
        return next;
    });
    return end ? *end : kWalkFailed;
}
