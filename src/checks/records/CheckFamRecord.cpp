/*
 * Walks the lines below one family record and reports those that break its rules. walkChildren
 * hands each line one level deeper to the handle lambda, which picks a branch by tag. A branch
 * adds its messages, deals with the lines below and returns the last line it consumed, from which
 * the walk goes on. The SLGS, STAT and REFN branches run nested walks of the same kind. A result
 * before the line handed in means a failed sub-check and ends the enclosing walks too.
 */
#include "checks/GEDCOMStrukturen.h"

#include "checks/AtMostOnce.h"
#include "checks/DerivedText.h"
#include "core/TextEntries.h"
#include "core/TextHelpers.h"

#include <algorithm>

using kvr::EqualsNoCase;

namespace {

constexpr QStringView kRestrictions = u"confidential#locked#privacy";

} // namespace

void GEDCOMStrukturen::CheckFamRecord(qint64 level, qint64 index, const QString& context) try {
    if (!isLine(index))
        return;
    // The counters live for one call, so each record starts counting afresh.
    kvr::AtMostOnce restrictions;
    kvr::AtMostOnce husbands;
    kvr::AtMostOnce wives;
    kvr::AtMostOnce childCounts;
    kvr::AtMostOnce rins;
    kvr::AtMostOnce statuses;
    kvr::AtMostOnce changes;

    // repeats() also counts the line, so it must be called exactly once for each line of a tag.
    const auto once = [&](kvr::AtMostOnce& count, qint64 at, qsizetype entry) {
        if (count.repeats())
            addMessage(context, kError, at, entry);
    };
    const auto leaf = [&](qint64 at, QStringView tag) {
        return CheckNoSubStructure(context, level + 1, kvr::tagText(tag), at);
    };
    // Only an opened pointer that isn't closed is reported here: "@F1" gets the message, while
    // "@F1@" and a value without a leading "@" pass. Blanks around the value don't matter.
    const auto spouse = [&](qint64 at, QStringView tag, qsizetype unclosed) {
        const QStringView value = kvr::TrimView(valueAt(at));
        if (value.startsWith(u'@') && !value.endsWith(u'@'))
            addMessage(context, kError, at, unclosed);
        return leaf(at, tag);
    };
    // pointerFault answers with the number of the text entry to report, or 0 for no fault. The
    // message stands under the invalid reference title instead of the record's context.
    const auto pointer = [&](qint64 at, QStringView tag) {
        const QStringView value = kvr::TrimView(thirdFieldAt(at));
        if (const qsizetype fault = kvr::pointerFault(value))
            addMessage(text(kvr::entry::kInvalidReference), kError, at, fault);
        return leaf(at, tag);
    };
    // Made only when a repeat is found. The text is derived from the HUSB entry, so the message is
    // also added under that entry's number.
    const auto repeatedStatusText = [&]() {
        return kvr::derivedText(
            text(kvr::entry::kHusbandRepeated), u"HUSB", u"_STAT",
            QStringLiteral("Im <FAM_RECORD> ist die Angabe _STAT nur einmal zulässig."));
    };

    // The lines below a STAT line below an SLGS line (STAT at level + 2): a line other than a
    // DATE goes to the fallback.
    const auto sealingStatus = [&](qint64 at, kvr::AtMostOnce& statusDates) -> qint64 {
        const auto end = walkChildren(level + 2, at, context, [&](qint64 next, QStringView tag) {
            qint64 consumed = next;
            // When GEDCOM551 is off, a DATE takes the fallback like any other tag.
            if (GEDCOM551 && EqualsNoCase(tag, u"DATE")) {
                if (!CheckDateExact(restAt(next).toString()))
                    addRepairable(context, next, kvr::entry::kChangeDateInvalid,
                                  kvr::Repair::DateExact);
                if (statusDates.repeats())
                    addMessage(context, kError, next, kvr::entry::kSealingStatusDateRepeated,
                               kvr::tagText(tag));
            } else {
                consumed = CheckForIndividualTag(level + 3, next, context);
                // A failed fallback leaves before the DATE test below, so no message follows the
                // failure and walkChildren sees the result that ends the walk.
                if (consumed < next)
                    return consumed;
            }
            // The DATE below STAT belongs to GEDCOM 5.5.1; GEDCOM 5.5 requires none.
            if (GEDCOM551 && statusDates.count() != 1)
                addMessage(context, kError, std::min(consumed, lastIndex()),
                           kvr::entry::kSealingStatusDateRequired, kvr::tagText(tag));
            return consumed;
        });
        // kWalkFailed is -1 and so lies before any line index: the walk that called this branch
        // takes it as a failure and ends in turn.
        return end ? *end : kWalkFailed;
    };
    // The lines below an SLGS line at level + 2.
    const auto sealing = [&](qint64 at, QStringView sealingTag) -> qint64 {
        // Inside the walk below, tag is that of the lower line; this copy lets the messages name
        // the SLGS tag as the file writes it.
        const QString tagWritten = kvr::tagText(sealingTag);
        kvr::AtMostOnce dates;
        kvr::AtMostOnce temples;
        kvr::AtMostOnce places;
        kvr::AtMostOnce statusLines;
        // Kept here and handed to sealingStatus, so the DATE lines below all STAT lines of one
        // SLGS line are counted together.
        kvr::AtMostOnce statusDates;
        const auto end = walkChildren(level + 1, at, context, [&](qint64 next, QStringView tag) {
            // Stays at next for a tag taken alone. walkChildren then treats the line as a leaf and
            // gives deeper lines to CheckBelowLeaf.
            qint64 consumed = next;
            if (EqualsNoCase(tag, u"DATE")) {
                if (!CheckDateValue(restAt(next).toString()))
                    addRepairable(context, next, kvr::entry::kOrdinanceDateInvalid,
                                  kvr::Repair::DateValue);
                if (dates.repeats())
                    addMessage(context, kError, next, kvr::entry::kSealingDateRepeated, tagWritten);
            } else if (EqualsNoCase(tag, u"TEMP")) {
                if (temples.repeats())
                    addMessage(context, kError, next, kvr::entry::kSealingTempleRepeated,
                               tagWritten);
            } else if (EqualsNoCase(tag, u"PLAC")) {
                if (places.repeats())
                    addMessage(context, kError, next, kvr::entry::kSealingPlaceRepeated,
                               tagWritten);
            } else if (EqualsNoCase(tag, u"STAT")) {
                if (statusLines.repeats())
                    addMessage(context, kError, next, kvr::entry::kSealingStatusRepeated,
                               tagWritten);
                consumed = sealingStatus(next, statusDates);
            } else if (EqualsNoCase(tag, u"NOTE")) {
                consumed = CheckNoteStructure(level + 2, next, context);
            } else if (EqualsNoCase(tag, u"SOUR")) {
                consumed = CheckSourceCitationStructure(level + 2, next, context, true);
            } else {
                consumed = CheckForIndividualTag(level + 2, next, context);
            }
            return consumed;
        });
        return end ? *end : kWalkFailed;
    };
    // The lines below a REFN line: TYPE once at level + 2, other tags there to the fallback,
    // deeper lines passed over.
    const auto reference = [&](qint64 at) -> qint64 {
        // Counted for each REFN line by itself. REFN has no counter of its own, so a record may
        // hold several, each with one TYPE.
        kvr::AtMostOnce types;
        const auto end = walkChildren(level + 1, at, context, [&](qint64 next, QStringView tag) {
            if (!EqualsNoCase(tag, u"TYPE"))
                return CheckForIndividualTag(level + 2, next, context);
            once(types, next, kvr::entry::kFamReferenceTypeRepeated);
            return next;
        });
        return end ? *end : kWalkFailed;
    };

    const auto handle = [&](qint64 at, QStringView tag) -> qint64 {
        if (EqualsNoCase(tag, u"RESN")) {
            once(restrictions, at, kvr::entry::kFamRestrictionRepeated);
            const QStringView value = valueAt(at);
            // "#" separates the words of kRestrictions and is no restriction itself, so a value of
            // "#" alone is refused whatever inList answers.
            if (!kvr::inList(kRestrictions, value) || value == u"#")
                addMessage(context, kError, at, kvr::entry::kRestrictionInvalid);
            return leaf(at, tag);
        }
        if (EqualsNoCase(tag, u"HUSB")) {
            once(husbands, at, kvr::entry::kHusbandRepeated);
            return spouse(at, tag, kvr::entry::kHusbandUnclosed);
        }
        if (EqualsNoCase(tag, u"WIFE")) {
            once(wives, at, kvr::entry::kWifeRepeated);
            return spouse(at, tag, kvr::entry::kWifeUnclosed);
        }
        // CHIL has no counter, as a family may have several children; each line only has its
        // pointer tested.
        if (EqualsNoCase(tag, u"CHIL"))
            return pointer(at, tag);
        // Only a repeat is reported here; the number itself is not looked at.
        if (EqualsNoCase(tag, u"NCHI")) {
            once(childCounts, at, kvr::entry::kChildCountRepeated);
            return leaf(at, tag);
        }
        if (EqualsNoCase(tag, u"SUBM"))
            return pointer(at, tag);
        if (EqualsNoCase(tag, u"SLGS")) {
            // Text after the tag is an error of its own and doesn't keep the lines below from
            // being checked.
            if (!valueAt(at).isEmpty())
                addMessage(context, kError, at, kvr::entry::kSealingNoTextAfterTag,
                           kvr::tagText(tag));
            return sealing(at, tag);
        }
        if (EqualsNoCase(tag, u"REFN"))
            return reference(at);
        if (EqualsNoCase(tag, u"RIN")) {
            once(rins, at, kvr::entry::kFamRinRepeated);
            return leaf(at, tag);
        }
        // With GEDCOM_L_Release at 0 these tags are not recognised here and run on to the last two
        // checks like any unknown tag.
        if (GEDCOM_L_Release > 0) {
            if (EqualsNoCase(tag, u"_ASSO"))
                return CheckAssociationStructure(level + 1, at, context);
            if (EqualsNoCase(tag, u"_STAT")) {
                if (statuses.repeats())
                    addMessageText(context, kError, at, kvr::entry::kHusbandRepeated,
                                   repeatedStatusText());
                return CheckStatusStrukture(level + 1, at, context);
            }
            if (EqualsNoCase(tag, u"_UID")) {
                UIDCheck(kvr::Trim(restAt(at)), at);
                // Returning the line itself marks it as a leaf, so lines below _UID go to
                // CheckBelowLeaf.
                return at;
            }
        }
        if (EqualsNoCase(tag, u"CHAN")) {
            once(changes, at, kvr::entry::kFamChangeRepeated);
            return CheckChangeDateStructure(level + 1, at, context);
        }
        // An empty answer means the tag is none of these and the search goes on. Any other answer
        // is passed on as it is, a failed one included.
        if (const std::optional<qint64> cited = CheckNoteSourceOrMedia(level + 1, at, context, tag))
            return *cited;
        // The last resort for each tag not taken above. It gets the level of the record, whereas
        // the calls above get the level of the line.
        return CheckFamilyEventStructure(level, at, context);
    };

    // The result isn't needed: a sub-check that failed has already reported, and nothing follows
    // the walk.
    walkChildren(level, index, context, handle);
} catch (...) {
    reportFailure(QStringLiteral("GEDCOMStrukturen/CheckFamRecord"));
}
