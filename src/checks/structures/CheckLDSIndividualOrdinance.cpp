#include "checks/GEDCOMStrukturen.h"

#include "checks/AtMostOnce.h"
#include "core/TextEntries.h"
#include "core/TextHelpers.h"

#include <algorithm>

using kvr::EqualsNoCase;

namespace {

/// The entries that differ between the three kinds of ordinance: the DATE below STAT may occur
/// once and is required.
struct OrdinanceKind {
    qsizetype statusDateRepeated;
    qsizetype statusDateRequired;
    /// Whether the entries name the ordinance tag as well as the current tag.
    bool namesOrdinance;
    /// Whether the ordinance is a sealing to parents with its one FAMC line.
    bool sealing;
};

constexpr OrdinanceKind kBaptismOrConfirmation{218, 219, true, false};
constexpr OrdinanceKind kEndowment{225, 226, false, false};
constexpr OrdinanceKind kSealing{234, 235, false, true};

} // namespace

qint64 GEDCOMStrukturen::CheckLDSIndividualOrdinance(qint64 level, qint64 index,
                                                     const QString& context) try {
    if (!isLine(index))
        return index;
    if (levelAt(index) <= level)
        return index - 1;
    const QString ordinanceTag = tagAt(index).toString();
    const OrdinanceKind* kind = nullptr;
    if (kvr::inList(u"BAPL|CONL", ordinanceTag))
        kind = &kBaptismOrConfirmation;
    else if (EqualsNoCase(ordinanceTag, u"ENDL"))
        kind = &kEndowment;
    else if (EqualsNoCase(ordinanceTag, u"SLGC"))
        kind = &kSealing;
    else
        return index;
    OrdinanceRecognised = true;

    if (!valueAt(index).isEmpty())
        addMessage(context, kError, index, kvr::entry::kNoTextAfterOrdinanceTag, ordinanceTag);

    kvr::AtMostOnce dates;
    kvr::AtMostOnce temples;
    kvr::AtMostOnce places;
    kvr::AtMostOnce statuses;
    kvr::AtMostOnce statusDates;
    kvr::AtMostOnce families;
    // The tag of the line read last; a view into the checker's lines, which outlive the call.
    QStringView currentTag = ordinanceTag;
    const auto once = [&](kvr::AtMostOnce& count, qint64 at, qsizetype entry) {
        if (count.repeats())
            addMessage(context, kError, at, entry, ordinanceTag);
    };
    const auto statusEntry = [&](qint64 at, qsizetype entry) {
        if (kind->namesOrdinance)
            addMessage(context, kError, at, entry, ordinanceTag, currentTag.toString());
        else
            addMessage(context, kError, at, entry, currentTag.toString());
    };
    // The lines below the STAT line at at. Returns the last of them, the index after the last
    // line when the lines run out, or kWalkFailed.
    const auto statusWalk = [&](qint64 at) -> qint64 {
        const auto end = walkChildren(level + 2, at, context, [&](qint64 i, QStringView tag) {
            currentTag = tag;
            qint64 consumed = i;
            if (GEDCOM551 && EqualsNoCase(tag, u"DATE")) {
                if (!CheckDateExact(restAt(i).toString()))
                    addRepairable(context, i, kvr::entry::kChangeDateInvalid,
                                  kvr::Repair::DateExact);
                if (statusDates.repeats())
                    statusEntry(i, kind->statusDateRepeated);
            } else {
                consumed = CheckForIndividualTag(level + 3, i, context);
                if (consumed < i)
                    return consumed;
            }
            // The DATE below STAT belongs to GEDCOM 5.5.1; GEDCOM 5.5 requires none.
            if (GEDCOM551 && statusDates.count() != 1)
                statusEntry(clampedLine(consumed), kind->statusDateRequired);
            return consumed;
        });
        return end ? *end : kWalkFailed;
    };

    const auto end = walkChildren(level + 1, index, context, [&](qint64 i, QStringView tag) {
        currentTag = tag;
        if (EqualsNoCase(tag, u"DATE")) {
            if (!CheckDateValue(restAt(i).toString()))
                addRepairable(context, i, kvr::entry::kOrdinanceDateInvalid,
                              kvr::Repair::DateValue);
            once(dates, i, kvr::entry::kOrdinanceDateRepeated);
        } else if (EqualsNoCase(tag, u"TEMP")) {
            once(temples, i, kvr::entry::kOrdinanceTempleRepeated);
        } else if (EqualsNoCase(tag, u"PLAC")) {
            once(places, i, kvr::entry::kOrdinancePlaceRepeated);
        } else if (kind->sealing && EqualsNoCase(tag, u"FAMC")) {
            if (families.repeats())
                addMessage(context, kError, i, kvr::entry::kOrdinanceFamilyRepeated);
            const QStringView reference = valueAt(i);
            if (reference.startsWith(u'@') && !kvr::TrimView(reference).endsWith(u'@'))
                addMessage(context, kError, i, kvr::entry::kOrdinanceFamilyUnclosed);
        } else if (EqualsNoCase(tag, u"STAT")) {
            once(statuses, i, kvr::entry::kOrdinanceStatusRepeated);
            return statusWalk(i);
        } else if (EqualsNoCase(tag, u"NOTE")) {
            return CheckNoteStructure(level + 2, i, context);
        } else if (EqualsNoCase(tag, u"SOUR")) {
            return CheckSourceCitationStructure(level + 2, i, context, true);
        } else {
            return CheckForIndividualTag(level + 2, i, context);
        }
        return i;
    });
    if (!end)
        return 0;
    const qint64 i = std::min(*end, pastEnd());
    if (kind->sealing && families.count() != 1)
        addMessage(context, kError, clampedLine(i), kvr::entry::kOrdinanceFamilyRequired,
                   currentTag.toString());
    return i;
} catch (...) {
    reportFailure(QStringLiteral("GEDCOMStrukturen/CheckLDSIndividualOrdinance"));
    return 0;
}
