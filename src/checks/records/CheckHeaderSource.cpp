/*
 * Checks the lines below the SOUR line of a GEDCOM header. sourceStep walks the direct sub-lines
 * and hands CORP, DATA and, below DATA, COPR to loops that work one level deeper. The steps share
 * the walk's current line, index, and its counters, which the loops raise and later rules read. A
 * false result from an inner loop is passed upward and becomes the result of the step that called
 * it. The address rule depends on the counts of the CORP loop, so it has to run after it.
 */
#include "checks/records/HeaderWalk.h"

#include "core/TextEntries.h"
#include "core/TextHelpers.h"

#include <algorithm>

namespace {

bool is(QStringView tag, QStringView name) {
    return kvr::EqualsNoCase(tag, name);
}

} // namespace

bool GEDCOMStrukturen::HeaderWalk::sourceStep() {
    // index moves on while the sub-lines are walked, so the SOUR line is kept here for the
    // messages that name the parent tag.
    const qint64 sour = index;
    if (checker.restAt(index).contains(u' '))
        report(kvr::entry::kSystemIdWithBlanks, sour);
    return subLines(2, false, [this, sour](QStringView tag) {
        const auto onceBelowSour = [&](kvr::AtMostOnce& count) {
            if (count.repeats())
                report(kvr::entry::kHeaderSubTagRepeated, index, checker.tagAt(sour).toString(),
                       tag.toString());
        };
        if (is(tag, u"VERS")) {
            onceBelowSour(sourVers);
            return leaf(2);
        }
        if (is(tag, u"NAME")) {
            onceBelowSour(sourNames);
            return leaf(2);
        }
        if (is(tag, u"CORP")) {
            onceBelowSour(sourCorps);
            // A CORP walk that returns false may have left lines uncounted, so the address rule is
            // not applied then.
            if (!corpLoop())
                return false;
            addressRule();
            return true;
        }
        if (is(tag, u"DATA")) {
            if (sourData.repeats())
                report(kvr::entry::kHeaderTagRepeated, index, tag.toString());
            return dataLoop();
        }
        return fallback(2);
    });
}

bool GEDCOMStrukturen::HeaderWalk::corpLoop() {
    return subLines(3, false, [this](QStringView tag) {
        const auto thrice = [&](qint64& count) {
            // The count goes up before the test: lines one to three pass, the fourth and each
            // later one are reported.
            if (++count > 3)
                report(kvr::entry::kAddressTagMoreThanThrice, index, tag.toString());
            return leaf(3);
        };
        if (is(tag, u"ADDR")) {
            // Only the text on the ADDR line itself is kept; addressRule reads it once the loop is
            // over and index has moved on.
            addressValue = kvr::Trim(checker.restAt(index));
            if (corpAddr.repeats())
                report(kvr::entry::kAddressTagRepeated, index, tag.toString());
            return take(index, checker.CheckAdressStructure(3, index, context));
        }
        if (is(tag, u"PHON"))
            return thrice(corpPhon);
        if (checker.GEDCOM551) {
            if (is(tag, u"EMAIL"))
                return thrice(corpEmail);
            if (is(tag, u"FAX"))
                return thrice(corpFax);
            if (is(tag, u"WWW"))
                return thrice(corpWww);
        }
        return fallback(3);
    });
}

void GEDCOMStrukturen::HeaderWalk::addressRule() {
    if (checker.GEDCOM_L_Release != 0)
        return;
    // Two or more ADDR lines meet the rule whatever they hold, a single one only with text. One
    // blank ADDR and two PHON lines go on from here and give one message for PHON.
    if (corpAddr.count() > 1 || (corpAddr.count() == 1 && !addressValue.isEmpty()))
        return;
    // The CORP structure may run to the end of the lines; the report stays on its last line.
    const qint64 at = std::min(index, checker.lastIndex());
    const auto needsAddress = [&](qint64 count, const QString& tag) {
        if (count > 0)
            report(kvr::entry::kContactWithoutAddress, at, tag);
    };
    needsAddress(corpPhon, QStringLiteral("PHON"));
    if (checker.GEDCOM551) {
        needsAddress(corpEmail, QStringLiteral("EMAIL"));
        needsAddress(corpFax, QStringLiteral("FAX"));
        needsAddress(corpWww, QStringLiteral("WWW"));
    }
}

bool GEDCOMStrukturen::HeaderWalk::dataLoop() {
    const qint64 data = index;
    return subLines(3, false, [this, data](QStringView tag) {
        const auto thrice = [&](qint64& count) {
            if (++count > 3)
                report(kvr::entry::kHeaderSubTagMoreThanThrice, index,
                       checker.tagAt(data).toString(), tag.toString());
        };
        if (is(tag, u"DATE")) {
            // The date is tested before the count, so a fourth DATE with a bad value gets both
            // messages.
            if (!checker.CheckDateExact(checker.restAt(index).toString()))
                checker.addRepairable(context, index, kvr::entry::kPublicationDateInvalid,
                                      kvr::Repair::DateExact);
            thrice(dataDates);
            return leaf(3);
        }
        if (is(tag, u"COPR")) {
            thrice(dataCopr);
            return coprLoop();
        }
        return fallback(3);
    });
}

bool GEDCOMStrukturen::HeaderWalk::coprLoop() {
    return subLines(4, false, [this](QStringView tag) {
        if (!is(tag, u"CONT") && !is(tag, u"CONC"))
            return fallback(4);
        if (!checker.GEDCOM551)
            report(kvr::entry::kCopyrightNoSubstructure, index);
        return take(index, checker.CheckNoSubStructure(context, 4, tag.toString(), index));
    });
}
