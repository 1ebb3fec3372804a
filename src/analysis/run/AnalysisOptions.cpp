#include "analysis/run/AnalysisOptions.h"

#include "core/TextHelpers.h"

namespace kvr {

namespace {

qint64 levelOf(QStringView line) {
    return ValInt(line);
}

/// The second field of the line split at single blanks.
QStringView tagOf(QStringView line) {
    return NthFieldView(line, u" ", 2);
}

/// The first word of the text after " VERS ", empty when the line holds no such text.
QStringView releaseWord(QStringView line) {
    const qsizetype at = InStr(line, u" VERS ");
    if (at == 0)
        return {};
    return NthFieldView(line.mid(at - 1 + 6), u" ", 1);
}

} // namespace

AnalysisOptions ReadAnalysisOptions(const kvr::LineStore& lines) {
    AnalysisOptions options;
    const qsizetype count = lines.size();
    qsizetype gedc = -1;
    for (qsizetype i = 1; i < count; ++i) {
        const QStringView line = lines.at(i);
        if (levelOf(line) == 0)
            return options;
        if (EqualsNoCase(tagOf(line), u"GEDC")) {
            gedc = i;
            break;
        }
    }
    if (gedc < 0 || gedc + 1 >= count)
        return options;

    const QStringView version = lines.at(gedc + 1);
    if (InStr(version, u"VERS") == 0)
        return options;
    if (InStr(version, u"5.5.1") == 0) {
        options.gedcom55 = version.endsWith(u" 5.5");
        return options;
    }

    if (gedc + 2 >= count)
        return options;
    const QStringView addendum = lines.at(gedc + 2);
    if (!EqualsNoCase(tagOf(addendum), u"_ADDENDUM") || levelOf(addendum) != levelOf(version) + 1)
        return options;
    options.addendum = true;
    options.release = 1;

    if (gedc + 3 >= count)
        return options;
    const QStringView releaseLine = lines.at(gedc + 3);
    if (!EqualsNoCase(tagOf(releaseLine), u"VERS") || levelOf(releaseLine) != levelOf(addendum) + 1)
        return options;
    const QStringView word = releaseWord(releaseLine);
    if (StartsWithNoCase(word, u"R1")) {
        options.releaseRow = 1;
    } else if (StartsWithNoCase(word, u"R2")) {
        options.releaseRow = 2;
        options.release = 2;
    }
    return options;
}

} // namespace kvr
