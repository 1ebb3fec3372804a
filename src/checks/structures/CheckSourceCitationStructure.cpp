/*
 * Checks a source citation in its two forms and gives back the index the walk ended on, or 0 on
 * failure. A value starting with "@" points to a source record and may have PAGE, EVEN, DATA,
 * OBJE, NOTE and QUAY below it; any other value is the citation's own text, with CONT, CONC, TEXT
 * and NOTE, and with GEDCOM551 also OBJE and QUAY. Both forms share one set of counts and the same
 * handling of unknown tags. Notes and citations can call each other, each call one level deeper.
 */
#include "checks/GEDCOMStrukturen.h"

#include "checks/AtMostOnce.h"
#include "core/TextEntries.h"
#include "core/TextHelpers.h"

using kvr::EqualsNoCase;

namespace {

bool isContinuation(QStringView tag) {
    return EqualsNoCase(tag, u"CONT") || EqualsNoCase(tag, u"CONC");
}

/// The counts of the tags allowed once in one citation, kept over the whole citation.
struct CitationCounts {
    kvr::AtMostOnce pages;
    kvr::AtMostOnce events;
    kvr::AtMostOnce roles;
    kvr::AtMostOnce data;
    kvr::AtMostOnce dates;
    kvr::AtMostOnce qualities;
};

} // namespace

qint64 GEDCOMStrukturen::CheckSourceCitationStructure(qint64 level, qint64 index,
                                                      const QString& context,
                                                      bool reportUnknownTags) try {
    if (!isLine(index))
        return index;
    const QStringView value = valueAt(index);
    const bool pointer = value.startsWith(u'@');
    CitationCounts n;

    const auto once = [&](kvr::AtMostOnce& count, qint64 at, QStringView tag) {
        if (count.repeats())
            addMessage(context, kError, at, kvr::entry::kCitationTagRepeated, tag.toString());
    };
    // Decides for the lines directly below the citation only. With reportUnknownTags false, such a
    // line is passed over together with the deeper lines under it; unknown tags below EVEN, DATA
    // or TEXT still go to CheckForIndividualTag.
    const auto unknown = [&](qint64 at) {
        return reportUnknownTags ? CheckForIndividualTag(level + 1, at, context)
                                 : passOverDeeper(level + 1, at);
    };
    // The continuation lines below a TEXT line at textLevel.
    const auto textLines = [&](qint64 at, qint64 textLevel) -> qint64 {
        const auto end = walkChildren(textLevel, at, context, [&](qint64 next, QStringView tag) {
            if (isContinuation(tag))
                return CheckNoSubStructure(context, textLevel + 1, kvr::tagText(tag), next);
            return CheckForIndividualTag(textLevel + 1, next, context);
        });
        // Inside a walk a failure is handed on as kWalkFailed, because the lambda must return an
        // index; only the outermost walk turns it into 0.
        return end ? *end : kWalkFailed;
    };

    std::optional<qint64> end;
    if (pointer) {
        // The end is tested on the trimmed value, so "@S1@ " is closed and "@S1" is reported.
        if (!kvr::TrimView(value).endsWith(u'@'))
            addMessage(context, kError, index, kvr::entry::kSourceReferenceUnclosed);
        const auto eventLines = [&](qint64 at) -> qint64 {
            const auto walked =
                walkChildren(level + 1, at, context, [&](qint64 next, QStringView tag) {
                    if (!EqualsNoCase(tag, u"ROLE"))
                        return CheckForIndividualTag(level + 2, next, context);
                    once(n.roles, next, tag);
                    return next;
                });
            return walked ? *walked : kWalkFailed;
        };
        const auto dataLines = [&](qint64 at) -> qint64 {
            const auto walked =
                walkChildren(level + 1, at, context, [&](qint64 next, QStringView tag) {
                    if (EqualsNoCase(tag, u"DATE")) {
                        // A bad date is recorded as repairable, and the line is counted all the
                        // same, so a DATE can be both invalid and repeated.
                        if (!CheckDateValue(restAt(next).toString()))
                            addRepairable(context, next, kvr::entry::kDateValueInvalid,
                                          kvr::Repair::DateValue);
                        once(n.dates, next, tag);
                        return next;
                    }
                    // TEXT has no count, so it may occur several times below one DATA line.
                    if (EqualsNoCase(tag, u"TEXT"))
                        return textLines(next, level + 2);
                    return CheckForIndividualTag(level + 2, next, context);
                });
            return walked ? *walked : kWalkFailed;
        };
        end = walkChildren(level, index, context, [&](qint64 next, QStringView tag) -> qint64 {
            if (EqualsNoCase(tag, u"PAGE")) {
                once(n.pages, next, tag);
                return next;
            }
            if (EqualsNoCase(tag, u"EVEN")) {
                once(n.events, next, tag);
                return eventLines(next);
            }
            if (EqualsNoCase(tag, u"DATA")) {
                once(n.data, next, tag);
                return dataLines(next);
            }
            if (EqualsNoCase(tag, u"OBJE"))
                return CheckMultimediaLink(level + 1, next, context);
            if (EqualsNoCase(tag, u"NOTE"))
                return CheckNoteStructure(level + 1, next, context);
            if (EqualsNoCase(tag, u"QUAY")) {
                once(n.qualities, next, tag);
                return next;
            }
            return unknown(next);
        });
    } else {
        // PAGE, EVEN and DATA have no branch in this form and reach unknown, so their fate depends
        // on reportUnknownTags.
        end = walkChildren(level, index, context, [&](qint64 next, QStringView tag) -> qint64 {
            if (isContinuation(tag))
                return CheckNoSubStructure(context, level + 1, kvr::tagText(tag), next);
            if (EqualsNoCase(tag, u"TEXT"))
                return textLines(next, level + 1);
            if (GEDCOM551 && EqualsNoCase(tag, u"OBJE"))
                return CheckMultimediaLink(level + 1, next, context);
            if (EqualsNoCase(tag, u"NOTE"))
                return CheckNoteStructure(level + 1, next, context);
            if (GEDCOM551 && EqualsNoCase(tag, u"QUAY")) {
                // Uses the count of the pointer form but a message of its own, which is why it
                // does not go through once.
                if (n.qualities.repeats())
                    addMessage(context, kError, next, kvr::entry::kQualityRepeated);
                return next;
            }
            return unknown(next);
        });
    }
    return end ? *end : 0;
} catch (...) {
    reportFailure(QStringLiteral("GEDCOMStrukturen/CheckSourceCitationStructure"));
    return 0;
}
