/*
 * Checks the header record in one pass and then reports what it lacks. run() finds the header
 * line, walk() steps through the lines below it, dispatch() picks a branch for each line at level
 * 1, and closingReports() adds what can only be known at the end. The branches share index, the
 * line being read, and leave it on the last line they consumed. A false result, from a stop or a
 * failed sub-check, ends the run before the closing reports.
 */
#include "checks/records/HeaderWalk.h"

#include "core/TextEntries.h"
#include "core/TextHelpers.h"

namespace {

bool is(QStringView tag, QStringView name) {
    return kvr::EqualsNoCase(tag, name);
}

} // namespace

// The result of run() is dropped, since a failed sub-check has already reported; an exception that
// gets here marks the checker as failed.
void GEDCOMStrukturen::CheckHeader() try { HeaderWalk(*this).run(); } catch (...) {
    reportFailure(QStringLiteral("GEDCOMStrukturen/CheckHeader"));
}

GEDCOMStrukturen::HeaderWalk::HeaderWalk(GEDCOMStrukturen& checker)
    : checker(checker), context(checker.text(kvr::entry::kErrorInHeadRecord)),
      charsetContext(checker.text(kvr::entry::kCharacterEncodingTitle)) {}

bool GEDCOMStrukturen::HeaderWalk::run() {
    qint64 head = -1;
    if (!findHead(head))
        return false;
    // Without a header line there is nothing to walk, but the closing reports still follow and
    // name each required tag as missing.
    if (head >= 0) {
        index = head;
        if (!walk())
            return false;
    }
    closingReports();
    return true;
}

// False means only that the run was stopped. A missing header is told by a negative head.
bool GEDCOMStrukturen::HeaderWalk::findHead(qint64& head) const {
    if (checker.stopRequested())
        return false;
    head = checker.outline().headerLine();
    return true;
}

bool GEDCOMStrukturen::HeaderWalk::walk() {
    while (true) {
        // Stepping first relies on index being the last line consumed: a DATE at 5 with its TIME
        // at 6 leaves index at 6, and 7 is read next.
        ++index;
        if (checker.stopRequested())
            return false;
        if (index > checker.lastIndex())
            return true;
        const qint64 level = checker.levelAt(index);
        // A line at level 0 begins the next record, so the header has been read whole.
        if (level <= 0)
            return true;
        // Deeper lines that no branch consumed are passed over.
        if (level == 1 && !dispatch())
            return false;
    }
}

bool GEDCOMStrukturen::HeaderWalk::dispatch() {
    const QStringView tag = checker.tagAt(index);
    if (is(tag, u"SOUR")) {
        countOnce(SOUR);
        return sourceStep();
    }
    if (is(tag, u"DEST")) {
        countOnce(DEST);
        return leaf(1);
    }
    // DATE, GEDC and CHAR are counted inside their branches, the other counted tags here.
    if (is(tag, u"DATE"))
        return dateBranch();
    if (is(tag, u"SUBM")) {
        countOnce(SUBM);
        return leaf(1);
    }
    if (is(tag, u"SUBN")) {
        countOnce(SUBN);
        return leaf(1);
    }
    if (is(tag, u"FILE")) {
        countOnce(FILE);
        return leaf(1);
    }
    if (is(tag, u"COPR")) {
        countOnce(COPR);
        return leaf(1);
    }
    if (is(tag, u"GEDC"))
        return gedcBranch();
    if (is(tag, u"CHAR"))
        return charBranch();
    if (is(tag, u"LANG")) {
        countOnce(LANG);
        return leaf(1);
    }
    if (is(tag, u"PLAC")) {
        countOnce(PLAC);
        return placBranch();
    }
    if (is(tag, u"NOTE")) {
        countOnce(NOTE);
        return noteBranch();
    }
    if (checker.GEDCOM_L_Release > 0 && is(tag, u"_SCHEMA"))
        return take(index, checker.CheckSchemaStructure(2, index));
    return fallback(1);
}

// Reads the tag at index, so it must run before a branch moves on to the lines below.
void GEDCOMStrukturen::HeaderWalk::countOnce(Once tag) {
    if (once[tag].repeats())
        report(kvr::entry::kHeaderTagRepeated, index, tagText());
}

bool GEDCOMStrukturen::HeaderWalk::noteBranch() {
    return subLines(2, false, [this](QStringView tag) {
        if (is(tag, u"CONT") || is(tag, u"CONC"))
            return take(index, checker.CheckNoSubStructure(context, 2, tag.toString(), index));
        // With GEDCOM_L_Release above 0 another tag is reported at once instead of going to the
        // fallback, and the walk goes on.
        if (checker.GEDCOM_L_Release > 0) {
            checker.addMessage(checker.text(kvr::entry::kHeadRecord), kError, index,
                               kvr::entry::kHeaderNoteOnlyContinuations);
            return true;
        }
        return fallback(2);
    });
}

bool GEDCOMStrukturen::HeaderWalk::placBranch() {
    // Kept because index moves on while the lines below are read, and both messages refer back to
    // this line.
    const qint64 plac = index;
    const bool whole = subLines(2, false, [this, plac](QStringView tag) {
        if (!is(tag, u"FORM"))
            return fallback(2);
        if (placForms.repeats())
            report(kvr::entry::kHeaderSubTagRepeated, index, checker.tagAt(plac).toString(),
                   tag.toString());
        return leaf(2);
    });
    // After a walk cut short, a FORM may merely be unread, so none is reported as missing.
    if (!whole)
        return false;
    if (placForms.count() == 0)
        report(kvr::entry::kPlaceHierarchyMissing, plac);
    return true;
}

// Needs a walk that reached the header's end. The index -1 stands for no line: a message names
// index + 1, here 0.
void GEDCOMStrukturen::HeaderWalk::closingReports() {
    if (once[SUBM].count() == 0)
        report(kvr::entry::kHeaderSubmitterMissing, -1);
    if (once[CHAR].count() == 0)
        report(kvr::entry::kHeaderCharsetMissing, -1);
    if (once[GEDC].count() == 0)
        report(kvr::entry::kHeaderGedcMissing, -1);
    // Comes last because it needs both CHAR and GEDC, which may stand in either order.
    utf8Rule();
}

// Moves index to the result of a sub-check, or leaves it and answers false when the result lies
// before the line handed in. With 7 handed in, 9 moves index to 9 and -1 is a failure. A result
// past the last line is valid and ends walk() at its next step.
bool GEDCOMStrukturen::HeaderWalk::take(qint64 handed, qint64 result) {
    if (result < handed)
        return false;
    index = result;
    return true;
}

bool GEDCOMStrukturen::HeaderWalk::fallback(qint64 level) {
    return take(index, checker.CheckForIndividualTag(level, index, context));
}

bool GEDCOMStrukturen::HeaderWalk::leaf(qint64 level) {
    const qint64 next = index + 1;
    // CheckBelowLeaf is called only if a deeper line follows. For a leaf at level 1, a next line
    // at level 1 or 0 leaves index where it is.
    if (next > checker.lastIndex() || checker.levelAt(next) <= level)
        return true;
    return take(index, checker.CheckBelowLeaf(level, index, context));
}

void GEDCOMStrukturen::HeaderWalk::report(qsizetype entry, qint64 at, const QString& var1,
                                          const QString& var2) {
    checker.addMessage(context, kError, at, entry, var1, var2);
}
