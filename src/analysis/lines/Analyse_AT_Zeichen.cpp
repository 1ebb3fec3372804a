#include "analysis/lines/LineCheckThreads.h"
#include "analysis/run/AnalysisRun.h"
#include "analysis/run/TagField.h"
#include "analysis/run/ThreadRows.h"
#include "checks/CheckLine.h"
#include "core/TextEntries.h"
#include "core/TextHelpers.h"

#include <array>

namespace kvr {

namespace {

constexpr std::array<QStringView, 8> kRecordTypes{u"FAM",  u"INDI", u"OBJE", u"NOTE",
                                                  u"REPO", u"SOUR", u"SUBM", u"_LOC"};

/// Whether field is a record type (kRecordTypes) as a whole, ignoring case.
bool isRecordType(QStringView field) {
    for (QStringView type : kRecordTypes)
        if (EqualsNoCase(field, type))
            return true;
    return false;
}
constexpr std::array<QStringView, 25> kTextTags{
    u"NOTE", u"CONT",  u"CONC", u"AGNC", u"AUTH", u"CAUSE", u"COPR", u"CORP", u"EDUC",
    u"EMAI", u"EMAIL", u"EVEN", u"FACT", u"FAX",  u"FILE",  u"NAME", u"NATI", u"NICK",
    u"OCCU", u"PHONE", u"PLAC", u"ROLE", u"TEXT", u"TITL",  u"WILL"};

bool isTextTag(QStringView tag) {
    for (QStringView textTag : kTextTags)
        if (EqualsNoCase(tag, textTag))
            return true;
    return false;
}

/// The codes 0 to 31 that occur in line, one bit each.
quint32 controlCodes(QStringView line) {
    quint32 mask = 0;
    for (QChar c : line) {
        const char16_t u = c.unicode();
        if (u < 32)
            mask |= quint32(1) << u;
    }
    return mask;
}

/// Whether a run of consecutive "@" signs in text has odd length.
bool hasOddAtRun(QStringView text) {
    const qsizetype n = text.size();
    for (qsizetype at = text.indexOf(u'@'); at >= 0;) {
        qsizetype end = at + 1;
        while (end < n && text[end] == u'@')
            ++end;
        if ((end - at) % 2 != 0)
            return true;
        at = text.indexOf(u'@', end);
    }
    return false;
}

bool enclosedInAt(QStringView word) {
    return word.startsWith(u'@') && word.endsWith(u'@');
}

/// The message on an identifier's form, or 0: entry::kIdentifierEscapeForm for the "@#" escape
/// form, kIdentifierReservedSign for an enclosed identifier holding "!" or ":".
int identifierFault(QStringView word) {
    if (word.startsWith(u"@#") && word.endsWith(u'@'))
        return entry::kIdentifierEscapeForm;
    if (enclosedInAt(word) && (word.contains(u'!') || word.contains(u':')))
        return entry::kIdentifierReservedSign;
    return 0;
}

/// Fields 2 and 3 of a line split at single blanks.
struct SecondAndThird {
    QStringView second;
    QStringView third;
    bool hasThird = false;
};

SecondAndThird secondAndThird(const LineOutline& table, qint64 index) {
    SecondAndThird fields;
    fields.second = table.tag(index);
    if (!table.hasRest(index))
        return fields;
    fields.hasThird = true;
    fields.third = table.thirdField(index);
    return fields;
}

/// Reports text, made from entry, under the title entry source.
void reportError(AnalysisRun& run, int source, qint64 index, int entry, const QString& text) {
    run.Meldung().MeldungHinzu(run.text(source), Severity::Error, index + 1, text,
                               MessageKind::Finding, Repair::None, entry);
}
/// Reports entry as it stands under the title entry source.
void reportError(AnalysisRun& run, int source, qint64 index, int entry) {
    reportError(run, source, index, entry, run.text(entry));
}

} // namespace

Analyse_AT_Zeichen::Analyse_AT_Zeichen()
    : PartedLinePassThread(kRowAT_Zeichen, QStringLiteral("Analyse_At_Zeichen/Run")) {}

void Analyse_AT_Zeichen::checkPart(AnalysisRun& run, WorkPart& part) const {
    const LineOutline& table = *run.lineTable();
    qint64 previous = part.begin - 1;
    while (previous >= 0 && !table.hasLevel(previous))
        --previous;
    // Above the first line only a level 0 may follow: a line deeper than that before the header
    // or any record is a level jump.
    qint64 previousLevel = previous >= 0 ? table.level(previous) : -1;
    for (qint64 i = part.begin; i < part.end && part.goOn(i); ++i)
        checkLine(run, table, i, previousLevel);
}

void Analyse_AT_Zeichen::checkLine(AnalysisRun& run, const LineOutline& table, qint64 index,
                                   qint64& previousLevel) const {
    const QStringView line = table.line(index);

    // A text belongs to the line above it: the levels around it follow on each other as if it
    // were not there, and what it holds counts for that line.
    if (!table.hasLevel(index))
        return;
    const qint64 level = table.level(index);
    // level > previousLevel + 1, without overflow at the ends of the range.
    if (level > previousLevel && level - 1 > previousLevel)
        reportError(run, entry::kLevelError, index, entry::kLevelJump);
    previousLevel = level;

    quint32 codes = controlCodes(line);
    bool atSign = line.contains(u'@');
    for (qint64 text = index + 1; text < table.size() && table.isWrapped(text); ++text) {
        codes |= controlCodes(table.line(text));
        atSign = atSign || table.line(text).contains(u'@');
    }
    if (codes != 0) {
        for (int code = 0; code < 32; ++code) {
            if ((codes & (quint32(1) << code)) == 0)
                continue;
            if (code == 9)
                reportError(run, entry::kGeneralError, index, entry::kInvalidTabCharacter);
            else
                reportError(run, entry::kGeneralError, index, entry::kInvalidControlCharacter,
                            FillVars(run.text(entry::kInvalidControlCharacter), Str(code)));
        }
    }

    if (!atSign)
        return;
    if (!table.isRecordLine(index))
        checkPointerLine(run, table, index);
    else
        checkRecordLine(run, table, index);
}

void Analyse_AT_Zeichen::checkPointerLine(AnalysisRun& run, const LineOutline& table,
                                          qint64 index) const {
    // The rest after the tag field as the file reads mended, never cut at a tag's name in it.
    QString joined;
    const QStringView rest = withTexts(table, index, table.rest(index), joined);
    if (rest.isNull())
        return;
    const QStringView tag = table.tag(index);
    if (isRecordType(tag)) {
        const qsizetype blank = rest.indexOf(u' ');
        if (const int fault = identifierFault(blank < 0 ? rest : rest.first(blank)))
            reportError(run, entry::kAtError, index, fault);
    }
    if (!isTextTag(tag))
        return;
    QStringView text = rest;
    if (EqualsNoCase(tag, u"NOTE") && enclosedInAt(text))
        text = text.size() > 2 ? text.sliced(1, text.size() - 2) : QStringView();
    if (hasOddAtRun(text))
        reportError(run, entry::kAtError, index, entry::kAtNotDoubled);
}

void Analyse_AT_Zeichen::checkRecordLine(AnalysisRun& run, const LineOutline& table,
                                         qint64 index) const {
    const SecondAndThird fields = secondAndThird(table, index);
    if (!isRecordType(fields.third))
        return;
    const QStringView identifier = fields.second;
    int fault = identifierFault(identifier);
    if (fault == 0 && !enclosedInAt(identifier))
        fault = entry::kIdentifierNotEnclosed;
    if (fault != 0)
        reportError(run, entry::kAtError, index, fault);
}

} // namespace kvr
