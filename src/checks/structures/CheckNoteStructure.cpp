#include "checks/GEDCOMStrukturen.h"

#include "core/TextEntries.h"
#include "core/TextHelpers.h"

namespace {

/// The value of a NOTE line: the text after the first "NOTE", trimmed, without any "@@".
QString noteValue(QStringView line) {
    const qsizetype at = line.indexOf(u"NOTE", 0, Qt::CaseInsensitive);
    if (at < 0)
        return {};
    return kvr::ReplaceAll(kvr::Trim(line.mid(at + 4)), u"@@", u"");
}

} // namespace

qint64 GEDCOMStrukturen::CheckNoteStructure(qint64 level, qint64 index,
                                            const QString& context) try {
    if (!isLine(index))
        return index;
    const QString value = noteValue(lineAt(index));
    const bool pointer = value.startsWith(u'@');
    if (pointer && !kvr::TrimView(value).endsWith(u'@'))
        addMessage(context, kError, index, kvr::entry::kNoteReferenceUnclosed);

    const auto end = walkChildren(level, index, context, [&](qint64 next, QStringView tag) {
        if (!pointer && (kvr::EqualsNoCase(tag, u"CONT") || kvr::EqualsNoCase(tag, u"CONC")))
            return CheckNoSubStructure(context, level + 1, kvr::tagText(tag), next);
        if (!GEDCOM551 && kvr::EqualsNoCase(tag, u"SOUR"))
            return CheckSourceCitationStructure(level + 1, next, context, true);
        return CheckForIndividualTag(level + 1, next, context);
    });
    return end ? *end : 0;
} catch (...) {
    reportFailure(QStringLiteral("GEDCOMStrukturen/CheckNoteStructure"));
    return 0;
}
