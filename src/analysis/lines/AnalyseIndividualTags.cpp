/*
 * Checks the tags that begin with an underscore, reporting unknown ones as notes and a misplaced
 * _UID as an error. checkPart walks its share of the line table and hands each line to checkLine,
 * which depends on no earlier line, so a part needs no look back before its begin.
 */
#include "analysis/lines/LineCheckThreads.h"
#include "analysis/run/AnalysisRun.h"
#include "analysis/run/FoldedList.h"
#include "analysis/run/ThreadRows.h"
#include "checks/CheckLine.h"
#include "core/QuotedText.h"
#include "core/TextEntries.h"
#include "core/TextHelpers.h"

namespace kvr {

namespace {

const FoldedList kGedcomLTags(
    u"_GODP_UID_WITN_SCHEMA_LOC_POST_GOVTYPE_GOV_MAIDENHEAD_DMGD_AIDN_NAME_ASSO_PRIM_RUFNAME_STAT_"
    u"ADDENDUM");

} // namespace

AnalyseIndividualTags::AnalyseIndividualTags()
    : PartedLinePassThread(kRowIndividualTags, QStringLiteral("AnalyseIndividualTags/Run")) {}

// goOn is asked before each line and can end the part early.
void AnalyseIndividualTags::checkPart(AnalysisRun& run, WorkPart& part) const {
    const LineOutline& table = *run.lineTable();
    for (qint64 i = part.begin; i < part.end && part.goOn(i); ++i)
        checkLine(run, table, i);
}

void AnalyseIndividualTags::checkLine(AnalysisRun& run, const LineOutline& table,
                                      qint64 index) const {
    // A line without a level number is a text among the lines: it has no tag.
    const QStringView tag = table.tag(index);
    // A null tag fails startsWith as well, so lines without a tag also leave here.
    if (!tag.startsWith(u'_') || !table.hasLevel(index))
        return;
    // With a release of 0 or less the list is not consulted, and even _UID is noted as a custom
    // tag.
    const bool known = run.GEDCOM_L_Release > 0 && kGedcomLTags.contains(tag);
    if (!known) {
        // The line quoted as the file reads mended: its level written right, its texts joined on.
        run.Meldung().MeldungHinzu(run.text(entry::kCustomTag), Severity::Note, index + 1,
                                   table.isMended(index) ? quoteFileText(table.mendedText(index))
                                                         : quoteFileText(table.line(index)));
        return;
    }
    // Reached for listed tags alone, so a line gets at most one message from this check.
    if (EqualsNoCase(tag, u"_UID") && table.level(index) != 1)
        run.Meldung().MeldungHinzu(QStringLiteral("_UID"), Severity::Error, index + 1,
                                   run.text(entry::kUidOnlyLevelOne), MessageKind::Finding,
                                   Repair::None, entry::kUidOnlyLevelOne);
}

} // namespace kvr
