/*
 * Checks the lines of one repository record in a GEDCOM file. The walk gives each direct sub-line
 * to handle, which counts the tags, remembers whether the address had text and calls the check for
 * a deeper structure. The rules that concern the record as a whole, contacts without an address
 * and a missing name, use those counts and so come after the walk. They are left out when the walk
 * failed or was stopped, because the counts may be incomplete then.
 */
#include "checks/GEDCOMStrukturen.h"

#include "checks/AtMostOnce.h"
#include "checks/structures/ContactTags.h"

#include "core/TextEntries.h"
#include "core/TextHelpers.h"

#include <algorithm>
#include <array>

using kvr::EqualsNoCase;

void GEDCOMStrukturen::CheckRepositoryRecord(qint64 level, qint64 index,
                                             const QString& context) try {
    if (!isLine(index))
        return;
    kvr::AtMostOnce names;
    kvr::AtMostOnce addresses;
    kvr::AtMostOnce rins;
    kvr::AtMostOnce changes;
    kvr::ContactCounts contacts{};
    bool addressEmpty = true;

    const auto once = [&](kvr::AtMostOnce& count, qint64 at, QStringView tag) {
        if (count.repeats())
            addMessage(context, kError, at, kvr::entry::kRepositoryTagRepeated, tag.toString());
    };
    const auto referenceLines = [&](qint64 at) -> qint64 {
        // A new counter for each REFN line, so every reference may have its own TYPE.
        kvr::AtMostOnce types;
        const auto end = walkChildren(level + 1, at, context, [&](qint64 next, QStringView tag) {
            if (!EqualsNoCase(tag, u"TYPE"))
                return CheckForIndividualTag(level + 2, next, context);
            once(types, next, tag);
            return next;
        });
        return end ? *end : kWalkFailed;
    };
    const auto handle = [&](qint64 at, QStringView tag) -> qint64 {
        if (EqualsNoCase(tag, u"NAME")) {
            once(names, at, tag);
            return at;
        }
        if (EqualsNoCase(tag, u"ADDR")) {
            // Each ADDR overwrites this value, but it is read only when there was exactly one.
            // Only the text on the ADDR line counts, not the lines below it.
            addressEmpty = kvr::TrimView(restAt(at)).isEmpty();
            once(addresses, at, tag);
            return CheckAdressStructure(level + 1, at, context);
        }
        // The GEDCOM version is passed along because it decides which tags count as contacts; a
        // negative result means that the tag is none of them.
        if (const int c = kvr::contactIndex(tag, GEDCOM551); c >= 0) {
            // The fourth line of the same tag is the first to be reported, since the count goes up
            // before the test.
            if (++contacts[c] > 3)
                addMessage(context, kError, at, kvr::entry::kAddressTagMoreThanThrice,
                           tag.toString());
            return at;
        }
        if (EqualsNoCase(tag, u"NOTE"))
            return CheckNoteStructure(level + 1, at, context);
        if (EqualsNoCase(tag, u"REFN"))
            return referenceLines(at);
        if (EqualsNoCase(tag, u"RIN")) {
            once(rins, at, tag);
            return at;
        }
        if (EqualsNoCase(tag, u"CHAN")) {
            once(changes, at, tag);
            return CheckChangeDateStructure(level + 1, at, context);
        }
        if (GEDCOM_L_Release > 0 && EqualsNoCase(tag, u"_UID")) {
            UIDCheck(kvr::Trim(restAt(at)), at);
            return at;
        }
        return CheckForIndividualTag(level + 1, at, context);
    };

    const auto end = walkChildren(level, index, context, handle);
    if (!end || stopRequested())
        return;

    // The contact messages go to the line that ended the record: the index after the last line
    // when the lines ran out, inside a sub-structure too.
    const qint64 ended = std::min(*end + 1, pastEnd());
    // One blank ADDR with two PHON lines breaks the rule; two ADDR lines meet it even when both
    // are blank. With a GEDCOM-L release the rule does not apply.
    const bool withoutAddress = GEDCOM_L_Release == 0 && (addresses.count() == 0 ||
                                                          (addresses.count() == 1 && addressEmpty));
    if (withoutAddress)
        for (const QString& contact : kvr::countedContactTags(contacts))
            addMessage(context, kError, ended, kvr::entry::kContactWithoutAddress, contact);
    // This message goes to the head line of the record, unlike the contact messages.
    if (GEDCOM551 && names.count() == 0)
        addMessage(context, kError, index, kvr::entry::kRepositoryNameMissing);
} catch (...) {
    reportFailure(QStringLiteral("GEDCOMStrukturen/CheckRepositoryRecord"));
}
