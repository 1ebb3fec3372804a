/*
 * Follows the header down a chain of lines, GEDC, VERS, _ADDENDUM and VERS, and returns at the
 * first missing link with the options settled so far. The defaults therefore stand for a file
 * without a header or version.
 */
#include "analysis/run/AnalysisOptions.h"

#include "checks/CheckLine.h"
#include "core/TextHelpers.h"

namespace kvr {

AnalysisOptions ReadAnalysisOptions(const LineOutline& outline) {
    AnalysisOptions options;
    const qsizetype count = outline.size();
    // A text among the header's lines belongs to the line above it and is passed over.
    const auto next = [&](qsizetype index) { return outline.gedcomLineFrom(index + 1); };
    const qsizetype header = outline.headerLine();
    if (header < 0)
        return options;
    qsizetype gedc = -1;
    for (qsizetype i = next(header); i < count; i = next(i)) {
        if (outline.isRecordLine(i))
            return options;
        if (isLineOf(outline, i, 1, u"GEDC")) {
            gedc = i;
            break;
        }
    }
    if (gedc < 0)
        return options;

    const qsizetype versionAt = next(gedc);
    if (versionAt >= count || !isLineOf(outline, versionAt, 2, u"VERS"))
        return options;
    const QStringView version = outline.rest(versionAt);
    if (InStr(version, u"5.5.1") == 0) {
        // The blank is part of the comparison: "2 VERS 5.5" matches, "2 VERS 5.5.5" does not and
        // leaves the default grammar.
        options.gedcom55 = outline.line(versionAt).endsWith(u" 5.5");
        return options;
    }

    const qsizetype addendumAt = next(versionAt);
    if (addendumAt >= count || !isLineOf(outline, addendumAt, 3, u"_ADDENDUM"))
        return options;
    options.addendum = true;
    // Stays 1, with releaseRow 0, when the release line is missing or names neither R1 nor R2.
    options.release = 1;

    const qsizetype releaseAt = next(addendumAt);
    if (releaseAt >= count || !isLineOf(outline, releaseAt, 4, u"VERS"))
        return options;
    const QStringView release = outline.rest(releaseAt);
    const qsizetype blank = release.indexOf(u' ');
    // Only the first word counts: "R2 final" gives "R2", hence row 2 and release 2.
    const QStringView word = blank < 0 ? release : release.first(blank);
    if (StartsWithNoCase(word, u"R1")) {
        options.releaseRow = 1;
    } else if (StartsWithNoCase(word, u"R2")) {
        options.releaseRow = 2;
        options.release = 2;
    }
    return options;
}

} // namespace kvr
