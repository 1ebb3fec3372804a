#include "analysis/xref/AnalyseGegenseitigeVerweise.h"

#include "analysis/run/AnalysisRun.h"
#include "analysis/run/ParallelParts.h"
#include "analysis/run/TagField.h"
#include "analysis/run/ThreadRows.h"
#include "core/ErrorReport.h"
#include "core/QuotedText.h"
#include "core/TextEntries.h"
#include "core/TextHelpers.h"
#include "gedcom/RecordDictionary.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace kvr {

namespace {

/// The tags whose values are looked up as pointers, and the record types of level-0 lines;
/// both are tested as substrings.
const TagList kPointerTags(u"FAM,FAMC,FAMS,INDI,OBJE,NOTE,REPO,SOUR,SUBM,SUBN,_LOC");
const TagList kRecordTypes(u"FAM,FAMC,FAMS,INDI,NOTE,OBJE,REPO,SOUR,SUBM,SUBN,_LOC");
constexpr qsizetype kMaxReferenceLength = 22;

constexpr bool isDigit(QChar c) {
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

bool startsWithBlanks(QStringView s) {
    return LTrimView(s).size() != s.size();
}

bool endsWithBlanks(QStringView s) {
    return RTrimView(s).size() != s.size();
}

/// Whether a text has more characters (code points) than a cross-reference may have.
bool tooLong(QStringView s) {
    if (s.size() <= kMaxReferenceLength)
        return false;
    qsizetype characters = s.size();
    for (qsizetype k = 0; k + 1 < s.size(); ++k)
        if (s[k].isHighSurrogate() && s[k + 1].isLowSurrogate()) {
            --characters;
            ++k;
        }
    return characters > kMaxReferenceLength;
}

/// A level field of one or two characters, beginning and ending with a digit.
bool isLevelField(QStringView field) {
    return !field.isEmpty() && field.size() <= 2 && isDigit(field.front()) && isDigit(field.back());
}

using Step = AnalyseGegenseitigeVerweise::Step;

/// Lines per part below which checking in parallel does not pay.
constexpr qint64 kLinesPerPart = 100000;
/// Lines read between two stop tests while the identifiers are gathered.
constexpr qint64 kStopTestInterval = 4096;

/// A level-0 line that declares an identifier, and whether an earlier line declared it already.
struct IdentifierLine {
    qint64 line = 0;
    QStringView identifier;
    bool individual = false;
    bool repeated = false;
};

/// The text after the first blank, tag and blank of the line at j, up to the next such
/// occurrence (fieldAfterTag of the line and its own tag).
QStringView ownTagField(const LineTable& table, qint64 j) {
    return table.hasRest(j) ? untilTagSeparator(table.rest(j), table.tag(j)) : QStringView();
}

/// Whether a line declares an identifier (it begins with "0"; the trailer and user tags
/// declare none), given its tag.
bool declaresIdentifier(QStringView line, QStringView tag) {
    return line.startsWith(u'0') && !EqualsNoCase(tag, u"TRLR") && !tag.startsWith(u'_');
}

/// The passes of one call: the identifier index and the values they share. The line passes run
/// in parts in parallel; their messages come in line order, as one pass would make them.
class ReferencePasses {
public:
    ReferencePasses(AnalysisRun& run, const AnalyseGegenseitigeVerweise& thread,
                    std::function<void(Step, qint64)> step)
        : run(run), thread(thread), table(*run.lineTable()), step(std::move(step)),
          referenceSource(run.text(entry::kInvalidReference)), last(table.size() - 1) {
        qsizetype records = 0;
        for (int type = 0; type < kRecordTypeCount; ++type)
            records += run.recordLines().of(RecordType(type)).size();
        DatensatzIDs.reserve(records);
    }

    /// Each pass returns false when the run has been stopped.
    bool identifiers();
    bool pointers();
    void unusedRecords();

private:
    /// The identifier lines in line order, gathered in parts in parallel.
    std::vector<IdentifierLine> identifierLines() const;
    /// Enters the identifiers in the index in line order, marking the repeated ones.
    void indexIdentifiers(std::vector<IdentifierLine>& declared);
    void identifierLine(qint64 j, bool continuationExempt, const IdentifierLine* declared);
    void pointerLine(qint64 j, QStringView tag);
    void levelZeroLine(qint64 j, QStringView field2);

    void add(const QString& source, Severity severity, qint64 line, const QString& text,
             Repair repair = Repair::None) {
        run.Meldung().MeldungHinzu(source, severity, line, text, MessageKind::Finding, repair);
    }
    void general(qint64 line, qsizetype text, Repair repair = Repair::None) {
        add(run.text(entry::kGeneralError), Severity::Error, line, run.text(text), repair);
    }
    void reference(qint64 line, Severity severity, const QString& text) {
        add(referenceSource, severity, line, text);
    }

    AnalysisRun& run;
    const AnalyseGegenseitigeVerweise& thread;
    const LineTable& table;
    const std::function<void(Step, qint64)> step;
    const QString referenceSource;
    const qint64 last;
    /// Identifier → 0 for an individual, else its line number; the first line of each.
    RecordDictionary DatensatzIDs;
    /// Per identifier of the index: whether a pointer reached it.
    std::unique_ptr<std::atomic<bool>[]> reached;
};

std::vector<IdentifierLine> ReferencePasses::identifierLines() const {
    const std::vector<Part> parts = splitIntoParts(last, partCountFor(last, kLinesPerPart));
    std::vector<std::vector<IdentifierLine>> found(parts.size());
    runParts(parts, [&](const Part& part) {
        std::vector<IdentifierLine>& into = found[std::size_t(part.index)];
        for (qint64 j = part.begin + 1; j <= part.end; ++j) {
            if ((j - part.begin) % kStopTestInterval == 0 && run.stopped())
                return;
            const QStringView line = table.line(j);
            if (!line.startsWith(u'0'))
                continue;
            const QStringView tag = table.tag(j);
            if (declaresIdentifier(line, tag))
                into.push_back(IdentifierLine{
                    j, tag, EqualsNoCase(TrimView(table.thirdField(j)), u"INDI"), false});
        }
    });
    std::size_t count = 0;
    for (const std::vector<IdentifierLine>& part : found)
        count += part.size();
    std::vector<IdentifierLine> declared;
    declared.reserve(count);
    for (const std::vector<IdentifierLine>& part : found)
        declared.insert(declared.end(), part.begin(), part.end());
    return declared;
}

void ReferencePasses::indexIdentifiers(std::vector<IdentifierLine>& declared) {
    for (IdentifierLine& entry : declared)
        entry.repeated =
            !DatensatzIDs.insertNew(entry.identifier, entry.individual ? 0 : entry.line + 1);
    reached = std::make_unique<std::atomic<bool>[]>(std::size_t(DatensatzIDs.count()));
}

bool ReferencePasses::identifiers() {
    std::vector<IdentifierLine> declared = identifierLines();
    if (run.stopped())
        return false;
    indexIdentifiers(declared);
    const bool continuationExempt = run.GEDCOM_L_Release > 0;
    checkInParts(run, thread, last, kLinesPerPart, [&](WorkPart& part) {
        auto next = std::lower_bound(
            declared.begin(), declared.end(), part.begin + 1,
            [](const IdentifierLine& entry, qint64 line) { return entry.line < line; });
        for (qint64 j = part.begin + 1; j <= part.end; ++j) {
            step(Step::FirstPassLine, j);
            if (run.stopped())
                return;
            const bool declares = next != declared.end() && next->line == j;
            identifierLine(j, continuationExempt, declares ? &*next : nullptr);
            if (declares)
                ++next;
        }
    });
    return !run.stopped();
}

void ReferencePasses::identifierLine(qint64 j, bool continuationExempt,
                                     const IdentifierLine* declared) {
    const qint64 n = j + 1;
    const QStringView line = table.line(j);
    if (startsWithBlanks(line))
        general(n, 527);
    const QStringView tag = table.tag(j);
    const bool conc = EqualsNoCase(tag, u"CONC");
    const QStringView value = conc || line.endsWith(u' ') ? ownTagField(table, j) : QStringView();
    if (value.isEmpty() && line.endsWith(u' '))
        general(n, 567, Repair::TrailingBlanks);
    if (endsWithBlanks(line) && !(continuationExempt && EqualsNoCase(tag, u"CONT")) && j < last &&
        EqualsNoCase(table.tag(j + 1), u"CONC"))
        general(n, 567, Repair::TrailingBlanks);
    if (conc && startsWithBlanks(value))
        general(n, 568);
    if (!isLevelField(table.levelField(j)))
        general(n, 528);
    if (declared) {
        if (tooLong(tag))
            reference(n, Severity::Error, run.text(entry::kPointerTooLong));
        if (declared->repeated)
            reference(n, Severity::Error, run.text(entry::kRecordIdRepeated));
    }
}

bool ReferencePasses::pointers() {
    checkInParts(run, thread, last, kLinesPerPart, [&](WorkPart& part) {
        for (qint64 j = part.begin + 1; j <= part.end; ++j) {
            step(Step::SecondPassLine, j);
            if (!part.goOn(j))
                return;
            const QStringView line = table.line(j);
            const QStringView field2 = table.tag(j);
            if (!line.isEmpty() && line.front() >= u'1' && line.front() <= u'9')
                pointerLine(j, field2);
            else
                levelZeroLine(j, field2);
        }
    });
    return !run.stopped();
}

void ReferencePasses::pointerLine(qint64 j, QStringView tag) {
    if (!kPointerTags.contains(tag))
        return;
    const QStringView value = ownTagField(table, j);
    if (!value.contains(u'@'))
        return;
    const qint64 n = j + 1;
    if (startsWithBlanks(value))
        general(n, 568);
    if (!NthFieldView(TrimView(value), u"@", 3).isEmpty() && !EqualsNoCase(tag, u"NOTE"))
        general(n, 339);
    QString unescaped;
    QStringView pointer = value;
    if (value.contains(u"@@")) {
        unescaped = ReplaceAll(value.toString(), u"@@", u"");
        pointer = unescaped;
    }
    if (!hasReferenceForm(pointer))
        return;
    if (tooLong(pointer))
        reference(n, Severity::Error, run.text(entry::kPointerTooLong));
    const qsizetype target = DatensatzIDs.positionOf(pointer);
    if (target < 0)
        reference(n, Severity::Error,
                  FillVars(run.text(entry::kRecordDoesNotExist), quoteFileText(pointer)));
    else
        reached[std::size_t(target)].store(true, std::memory_order_relaxed);
}

void ReferencePasses::levelZeroLine(qint64 j, QStringView field2) {
    const qint64 n = j + 1;
    const QStringView type = table.thirdField(j);
    if (!kRecordTypes.contains(type)) {
        if (EqualsNoCase(field2, u"TRLR") || EqualsNoCase(field2, u"HEAD"))
            return;
        if (field2.startsWith(u'_'))
            reference(n, Severity::Note, run.text(entry::kRecordTagMissing));
        else if (!hasReferenceForm(field2))
            reference(n, Severity::Error,
                      field2.isEmpty()
                          ? run.text(entry::kRecordTagMissing)
                          : FillVars(run.text(entry::kTagNotAllowedIn551), quoteFileText(field2)));
        else if (type.startsWith(u'_'))
            reference(n, Severity::Note, run.text(entry::kRecordTagMissing));
        else if (type.isEmpty())
            reference(n, Severity::Error, run.text(entry::kRecordTagMissing));
        else
            reference(n, Severity::Error,
                      FillVars(run.text(entry::kTagNotAllowedIn551), quoteFileText(type)));
        return;
    }
    if (InStr(u"NOTE", type) > 0)
        return;
    const QStringView typePart = ownTagField(table, j);
    if (typePart.endsWith(u' '))
        general(n, 567, Repair::TrailingBlanks);
    if (typePart.startsWith(u' '))
        general(n, 527);
    // The end of the lines ends the record as a level-0 line does.
    if (j == last || TrimView(table.line(j + 1)).startsWith(u'0'))
        add(run.text(entry::kGeneralError), Severity::Error, n,
            FillVars(run.text(entry::kRecordWithoutSubstructure), quoteFileText(typePart)));
}

void ReferencePasses::unusedRecords() {
    const std::atomic<bool>& goesOn = run.progress().PB[kRowGegenseitigeVerweise];
    for (qsizetype k = 0; k < DatensatzIDs.count(); ++k) {
        step(Step::IndexEntry, k);
        if (run.stopped() || !goesOn.load())
            return;
        const qint64 recordLine = DatensatzIDs.valueAt(k);
        if (recordLine > 0 && !reached[std::size_t(k)].load(std::memory_order_relaxed))
            reference(
                recordLine, Severity::Note,
                FillVars(run.text(entry::kRecordNotUsed), quoteFileText(DatensatzIDs.keyAt(k))));
    }
}

} // namespace

void AnalyseGegenseitigeVerweise::VerweisAnalyse(AnalysisRun& run) {
    try {
        ReferencePasses passes(run, *this, [this](Step at, qint64 number) { step(at, number); });
        if (passes.identifiers() && passes.pointers())
            passes.unusedRecords();
    } catch (...) {
        reportCurrentException(QStringLiteral("AnalyseGegenseitigeVerweise/VerweisAnalyse"));
    }
}

} // namespace kvr
