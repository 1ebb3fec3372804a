/*
 * Checks the lines of one individual record in a GEDCOM file. The walk gives each line directly
 * below the record to dispatch, which compares the tag with the known ones and either settles the
 * line itself or calls the check for that structure. Each handler returns the last line it
 * consumed, and a result before its own line means that the walk failed. Tags that dispatch does
 * not know go to offer, which tries the event, attribute and ordinance checks in that order. Those
 * checks answer through member flags, and the name check reads members as well, so both reset them
 * before each call.
 */
#include "checks/GEDCOMStrukturen.h"

#include "checks/AtMostOnce.h"
#include "core/TextEntries.h"
#include "core/TextHelpers.h"

using kvr::EqualsNoCase;

namespace {

// Value lists are single strings with "#" between the entries.
constexpr QStringView kRestrictions = u"confidential#locked#privacy";
constexpr QStringView kSexes = u"M#F#U";

/// The level-1 tags that may occur once in a record.
enum Once { RESN, SEX, RFN, AFN, RIN, CHAN, OnceCount };

/// Whether a pointer value opens with "@" but, trimmed, does not close with one.
bool unclosedPointer(QStringView value) {
    // "@S1" is unclosed, while "@S1@" and "S1" are not. The opening test works on the untrimmed
    // value, so a value with a leading blank is not taken for a pointer here.
    return value.startsWith(u'@') && !kvr::TrimView(value).endsWith(u'@');
}

/// Whether the name text holds nothing but "/" and blanks in its first three parts.
bool emptyName(QStringView name) {
    // "/ /" gives three blank parts and counts as empty; "John /Smith/" fails at its first part.
    // Text after a third slash is not looked at.
    for (qsizetype part = 1; part <= 3; ++part)
        if (!kvr::TrimView(kvr::NthFieldView(name, u"/", part)).isEmpty())
            return false;
    return true;
}

} // namespace

void GEDCOMStrukturen::CheckIndividualRecord(qint64 level, qint64 index,
                                             const QString& context) try {
    // The counters are local, so each record starts from zero. The enumerators are the array
    // indexes, which is why OnceCount must stay last.
    std::array<kvr::AtMostOnce, OnceCount> once{};
    const auto countOnce = [&](Once which, qint64 at, QStringView tag) {
        if (once[which].repeats())
            addMessage(context, kError, at, kvr::entry::kIndiTagRepeated, tag.toString());
    };

    // The lines below the REFN line at at: TYPE once at level + 2, other tags there to the
    // fallback, deeper lines passed over. Returns the last of them, or kWalkFailed.
    const auto referenceWalk = [&](qint64 at) -> qint64 {
        // A new counter for each REFN line: two REFN lines may have one TYPE each.
        kvr::AtMostOnce types;
        const auto end = walkChildren(level + 1, at, context, [&](qint64 i, QStringView tag) {
            if (!EqualsNoCase(tag, u"TYPE"))
                return CheckForIndividualTag(level + 2, i, context);
            if (types.repeats())
                addMessage(context, kError, i, kvr::entry::kIndiReferenceTypeRepeated);
            return i;
        });
        return end ? *end : kWalkFailed;
    };

    const auto name = [&](qint64 at) -> qint64 {
        // Both members are read after the name structure has been checked. Without the reset,
        // values from an earlier NAME line could take part in the test for this one.
        LastRufname.clear();
        LastGivn.clear();
        const QStringView nameText = kvr::TrimView(restAt(at));
        // Two slashes make three fields, as in "John /Smith/ Jr"; a third slash makes a fourth
        // field and is reported.
        if (kvr::CountFields(nameText, u"/") > 3)
            addMessage(context, kError, at, kvr::entry::kNameTooManySlashes);
        if (emptyName(nameText))
            addMessage(context, kError, at, kvr::entry::kNameTextEmpty);
        const qint64 end = CheckPersonalNameStructure(level + 1, at, context);
        if (end < at)
            return kWalkFailed;
        if (GEDCOM_L_Release > 0 && !LastRufname.isEmpty()) {
            const QStringView given = kvr::TrimView(kvr::NthFieldView(nameText, u"/", 1));
            // The call name may stand in the part before the first slash or in LastGivn; it is
            // reported only when it is in neither. "Maria" passes for "Anna Maria /Muster/" by the
            // first test alone.
            if (kvr::InStr(given, LastRufname) == 0 && kvr::InStr(LastGivn, LastRufname) == 0)
                addMessage(context, kError, clampedLine(end), kvr::entry::kCallNameNotInName);
        }
        return end;
    };

    // A level-1 line that the record does not take itself: offered to the event, attribute
    // and ordinance checks in turn, then to the fallback.
    const auto offer = [&](qint64 at) -> qint64 {
        // Each flag is cleared just before its check, because a value left from an earlier line
        // would end the search too soon. The search also ends when a check returns a line before
        // at, and that result is passed on as the failure.
        EventRecognised = false;
        qint64 i = CheckIndividualEventStructure(level, at, context);
        if (EventRecognised || i < at)
            return i;
        AttributeRecognised = false;
        i = CheckIndividualAttributeStructure(level, i, context);
        if (AttributeRecognised || i < at)
            return i;
        OrdinanceRecognised = false;
        i = CheckLDSIndividualOrdinance(level, i, context);
        if (OrdinanceRecognised || i < at)
            return i;
        return CheckForIndividualTag(level + 1, i, context);
    };

    const auto dispatch = [&](qint64 at) -> qint64 {
        const QStringView tag = tagAt(at);
        if (EqualsNoCase(tag, u"RESN")) {
            countOnce(RESN, at, tag);
            if (!kvr::inValueList(kRestrictions, valueAt(at)))
                addMessage(context, kError, at, kvr::entry::kRestrictionInvalid);
            return at;
        }
        if (EqualsNoCase(tag, u"NAME"))
            return name(at);
        if (EqualsNoCase(tag, u"SEX")) {
            countOnce(SEX, at, tag);
            const QStringView value = valueAt(at);
            // X is accepted only with a GEDCOM-L release above 0, and in either case of the
            // letter.
            if (!kvr::inValueList(kSexes, value) &&
                !(GEDCOM_L_Release > 0 && EqualsNoCase(value, u"X")))
                addMessage(context, kError, at, kvr::entry::kSexInvalid);
            return at;
        }
        if (EqualsNoCase(tag, u"FAMC"))
            return CheckChildToFamilyLinkStructure(level + 1, at, context);
        if (EqualsNoCase(tag, u"FAMS"))
            return CheckSouseToFamilyLinkStructure(level + 1, at, context);
        if (EqualsNoCase(tag, u"SUBM")) {
            if (unclosedPointer(valueAt(at)))
                addMessage(context, kError, at, kvr::entry::kSubmissionUnclosed);
            return at;
        }
        if (EqualsNoCase(tag, u"ASSO"))
            return CheckAssociationStructure(level + 1, at, context);
        if (EqualsNoCase(tag, u"ALIA") || EqualsNoCase(tag, u"ANCI") ||
            EqualsNoCase(tag, u"DESI")) {
            if (unclosedPointer(valueAt(at)))
                addMessage(context, kError, at, kvr::entry::kReferenceUnclosed, tag.toString());
            return at;
        }
        if (EqualsNoCase(tag, u"RFN")) {
            countOnce(RFN, at, tag);
            return at;
        }
        if (EqualsNoCase(tag, u"AFN")) {
            countOnce(AFN, at, tag);
            return at;
        }
        if (EqualsNoCase(tag, u"REFN"))
            return referenceWalk(at);
        if (EqualsNoCase(tag, u"RIN")) {
            countOnce(RIN, at, tag);
            return at;
        }
        if (EqualsNoCase(tag, u"CHAN")) {
            countOnce(CHAN, at, tag);
            return CheckChangeDateStructure(level + 1, at, context);
        }
        // Without a GEDCOM-L release this tag is not taken here and goes on to the later checks
        // like an unknown one.
        if (GEDCOM_L_Release >= 1 && EqualsNoCase(tag, u"_UID")) {
            UIDCheck(kvr::Trim(restAt(at)), at);
            return at;
        }
        // An empty result means that the tag was not taken there, so the line is still open for
        // offer.
        if (const std::optional<qint64> cited = CheckNoteSourceOrMedia(level + 1, at, context, tag))
            return *cited;
        return offer(at);
    };

    // The result is not needed: no rule of this record waits for the end of the walk.
    walkChildren(level, index, context, [&](qint64 at, QStringView) { return dispatch(at); });
} catch (...) {
    reportFailure(QStringLiteral("GEDCOMStrukturen/CheckIndividualRecord"));
}
