/*
 * Checks one submitter record in two phases. First walkChildren passes the lines below it to a
 * handler that reports repeated or too frequent tags on the spot, delegates tags with lines of
 * their own and sends unmatched ones to the fallback. Then the counts gathered on the way decide
 * what is missing, which is known only once the walk has completed.
 */
#include "checks/GEDCOMStrukturen.h"

#include "checks/AtMostOnce.h"
#include "checks/structures/ContactTags.h"

#include "core/TextEntries.h"
#include "core/TextHelpers.h"

#include <array>

using kvr::EqualsNoCase;

void GEDCOMStrukturen::CheckSubmitterRecord(qint64 level, qint64 index,
                                            const QString& context) try {
    if (!isLine(index))
        return;
    kvr::AtMostOnce names;
    kvr::AtMostOnce addresses;
    int languages = 0;
    kvr::AtMostOnce rfns;
    kvr::AtMostOnce rins;
    kvr::AtMostOnce changes;
    kvr::ContactCounts contacts{};
    QString address;

    const auto once = [&](kvr::AtMostOnce& count, qint64 at, QStringView tag) {
        if (count.repeats())
            addMessage(context, kError, at, kvr::entry::kSubmitterTagRepeated, kvr::tagText(tag));
    };
    const auto threeTimes = [&](int& count, qint64 at, QStringView tag) {
        // The count rises before the test, so three lines pass and the fourth and later ones are
        // reported.
        if (++count > 3)
            addMessage(context, kError, at, kvr::entry::kAddressTagMoreThanThrice,
                       kvr::tagText(tag));
    };
    const auto handle = [&](qint64 at, QStringView tag) -> qint64 {
        if (EqualsNoCase(tag, u"NAME")) {
            once(names, at, tag);
            return at;
        }
        if (EqualsNoCase(tag, u"ADDR")) {
            // Only the last ADDR value is kept; the closing rule reads it when there was exactly
            // one ADDR, so earlier values are not needed.
            address = kvr::Trim(restAt(at));
            once(addresses, at, tag);
            return CheckAdressStructure(level + 1, at, context);
        }
        if (const int c = kvr::contactIndex(tag, GEDCOM551); c >= 0) {
            threeTimes(contacts[c], at, tag);
            return at;
        }
        if (EqualsNoCase(tag, u"OBJE"))
            return CheckMultimediaLink(level + 1, at, context);
        if (EqualsNoCase(tag, u"LANG")) {
            threeTimes(languages, at, tag);
            return at;
        }
        if (EqualsNoCase(tag, u"RFN")) {
            once(rfns, at, tag);
            return at;
        }
        if (EqualsNoCase(tag, u"RIN")) {
            once(rins, at, tag);
            return at;
        }
        if (GEDCOM551 && EqualsNoCase(tag, u"NOTE"))
            return CheckNoteStructure(level + 1, at, context);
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

    // After a stop or a failed sub-check the counts are incomplete, and a missing-name message
    // could then be false.
    if (!walkChildren(level, index, context, handle) || stopRequested())
        return;

    // The closing messages go to the record line.
    const bool withoutAddress =
        GEDCOM_L_Release == 0 &&
        (addresses.count() == 0 || (addresses.count() == 1 && address.isEmpty()));
    // With a single blank ADDR, addresses.count() is 1 and address is empty, so the counted
    // contact tags get their message; a second ADDR line turns the rule off, whatever the values.
    if (withoutAddress)
        for (const QString& contact : kvr::countedContactTags(contacts))
            addMessage(context, kError, index, kvr::entry::kContactWithoutAddress, contact);
    if (names.count() == 0)
        addMessage(context, kError, index, kvr::entry::kSubmitterNameMissing);
} catch (...) {
    reportFailure(QStringLiteral("GEDCOMStrukturen/CheckSubmitterRecord"));
}
