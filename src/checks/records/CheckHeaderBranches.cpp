/*
 * Handles the header's CHAR, GEDC and DATE lines and the rule that joins the first two. Each
 * branch keeps its own line in a local, since index moves on as subLines reads the lines below,
 * and tests its value before that. charBranch and gedcBranch leave utf8Marker, firstCharLine and
 * version behind for utf8Rule, which runs after the walk.
 */
#include "checks/records/HeaderWalk.h"

#include "checks/values/CharacterSetValue.h"
#include "core/TextEntries.h"
#include "core/TextHelpers.h"

namespace {

bool is(QStringView tag, QStringView name) {
    return kvr::EqualsNoCase(tag, name);
}

} // namespace

bool GEDCOMStrukturen::HeaderWalk::charBranch() {
    const qint64 charLine = index;
    // Must come before countOnce, which raises the count and would leave firstCharLine unset.
    if (once[CHAR].count() == 0)
        firstCharLine = charLine;
    countOnce(CHAR);
    if (!checker.stopRequested())
        charValueTest();
    return subLines(2, false, [this, charLine](QStringView tag) {
        if (!is(tag, u"VERS"))
            return fallback(2);
        if (charVers.repeats())
            report(kvr::entry::kHeaderSubTagRepeated, index, checker.tagAt(charLine).toString(),
                   tag.toString());
        return leaf(2);
    });
}

// UTF-8 is only noted, because whether it is allowed depends on a version that may not have been
// read yet. The marker is never cleared here, so a later CHAR line with another value doesn't lift
// it.
void GEDCOMStrukturen::HeaderWalk::charValueTest() {
    switch (kvr::characterSetOfValue(checker.restAt(index))) {
    case kvr::CharacterSet::Utf8:
        utf8Marker = true;
        return;
    case kvr::CharacterSet::Ansi:
        checker.addMessage(charsetContext, kError, index, kvr::entry::kEncodingAnsiNotAllowed);
        return;
    case kvr::CharacterSet::Other:
        checker.addMessage(charsetContext, kError, index, kvr::entry::kEncodingInvalid,
                           checker.restAt(index).toString());
        return;
    default:
        return;
    }
}

bool GEDCOMStrukturen::HeaderWalk::gedcBranch() {
    const qint64 gedc = index;
    countOnce(GEDC);
    const bool whole = subLines(2, true, [this, gedc](QStringView tag) {
        if (is(tag, u"VERS")) {
            if (gedcVers.repeats())
                report(kvr::entry::kHeaderSubTagRepeated, index, checker.tagAt(gedc).toString(),
                       tag.toString());
            else
                version = checker.restAt(index).toString();
            return true;
        }
        if (is(tag, u"FORM")) {
            if (gedcForms.repeats())
                report(kvr::entry::kHeaderSubTagRepeated, index, checker.tagAt(gedc).toString(),
                       tag.toString());
            return true;
        }
        return fallback(2);
    });
    // VERS and FORM can be called missing only once the lines below GEDC have been read whole.
    if (!whole)
        return false;
    if (gedcVers.count() == 0)
        report(kvr::entry::kGedcomVersionMissing, gedc);
    if (gedcForms.count() == 0)
        report(kvr::entry::kGedcomFormMissing, gedc);
    return true;
}

bool GEDCOMStrukturen::HeaderWalk::dateBranch() {
    const qint64 date = index;
    // Reads the value at index and so must stand before subLines.
    if (!checker.CheckDateExact(checker.restAt(index).toString()))
        checker.addRepairable(context, date, kvr::entry::kRecordingDateInvalid,
                              kvr::Repair::DateValue);
    countOnce(DATE);
    return subLines(2, false, [this, date](QStringView tag) {
        if (!is(tag, u"TIME"))
            return fallback(2);
        if (dateTimes.repeats())
            report(kvr::entry::kHeaderSubTagRepeated, index, checker.tagAt(date).toString(),
                   tag.toString());
        return leaf(2);
    });
}

void GEDCOMStrukturen::HeaderWalk::utf8Rule() {
    // UTF-8 passes with 5.5.1 or 5.5.5; with 5.5, or with no version read, it is reported at the
    // first CHAR line.
    if (!utf8Marker || is(version, u"5.5.1") || is(version, u"5.5.5"))
        return;
    checker.addMessage(charsetContext, kError, firstCharLine, kvr::entry::kUtf8Before551);
}
