#include "analysis/run/AnalysisOptions.h"

#include "core/TextHelpers.h"
#include "gedcom/GedcomLine.h"

namespace kvr {

namespace {
/// The index of the first line after index that has a level number (isGedcomLine); a line
/// without one is a text among the header's lines. The count of lines when none follows.
qsizetype nextGedcomLine(const kvr::LineStore& lines, qsizetype index) {
    qsizetype next = index + 1;
    while (next < lines.size() && !isGedcomLine(lines.at(next)))
        ++next;
    return next;
}
} // namespace

AnalysisOptions ReadAnalysisOptions(const kvr::LineStore& lines) {
    AnalysisOptions options;
    const qsizetype count = lines.size();
    // The header is the first record; what stands before it is text among the lines.
    const qsizetype header = findHeaderLine(lines);
    if (header < 0)
        return options;
    qsizetype gedc = -1;
    for (qsizetype i = header + 1; i < count; ++i) {
        const QStringView line = lines.at(i);
        if (isLevelZeroLine(line))
            return options;
        if (isLine(line, 1, u"GEDC")) {
            gedc = i;
            break;
        }
    }
    if (gedc < 0)
        return options;

    const qsizetype versionAt = nextGedcomLine(lines, gedc);
    if (versionAt >= count)
        return options;
    const QStringView version = lines.at(versionAt);
    if (!isLine(version, 2, u"VERS"))
        return options;
    if (InStr(restAfterTag(version), u"5.5.1") == 0) {
        options.gedcom55 = version.endsWith(u" 5.5");
        return options;
    }

    const qsizetype addendumAt = nextGedcomLine(lines, versionAt);
    if (addendumAt >= count)
        return options;
    const QStringView addendum = lines.at(addendumAt);
    if (!isLine(addendum, 3, u"_ADDENDUM"))
        return options;
    options.addendum = true;
    options.release = 1;

    const qsizetype releaseAt = nextGedcomLine(lines, addendumAt);
    if (releaseAt >= count)
        return options;
    const QStringView releaseLine = lines.at(releaseAt);
    if (!isLine(releaseLine, 4, u"VERS"))
        return options;
    const QStringView word = NthFieldView(restAfterTag(releaseLine), u" ", 1);
    if (StartsWithNoCase(word, u"R1")) {
        options.releaseRow = 1;
    } else if (StartsWithNoCase(word, u"R2")) {
        options.releaseRow = 2;
        options.release = 2;
    }
    return options;
}

} // namespace kvr
