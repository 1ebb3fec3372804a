#include "analysis/run/AnalysisOptions.h"

#include "core/TextHelpers.h"
#include "gedcom/GedcomLine.h"

namespace kvr {

AnalysisOptions ReadAnalysisOptions(const kvr::LineStore& lines) {
    AnalysisOptions options;
    const qsizetype count = lines.size();
    qsizetype gedc = -1;
    for (qsizetype i = 1; i < count; ++i) {
        const QStringView line = lines.at(i);
        if (isLevelZeroLine(line))
            return options;
        if (isLine(line, 1, u"GEDC")) {
            gedc = i;
            break;
        }
    }
    if (gedc < 0 || gedc + 1 >= count)
        return options;

    const QStringView version = lines.at(gedc + 1);
    if (!isLine(version, 2, u"VERS"))
        return options;
    if (InStr(restAfterTag(version), u"5.5.1") == 0) {
        options.gedcom55 = version.endsWith(u" 5.5");
        return options;
    }

    if (gedc + 2 >= count)
        return options;
    const QStringView addendum = lines.at(gedc + 2);
    if (!isLine(addendum, 3, u"_ADDENDUM"))
        return options;
    options.addendum = true;
    options.release = 1;

    if (gedc + 3 >= count)
        return options;
    const QStringView releaseLine = lines.at(gedc + 3);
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
