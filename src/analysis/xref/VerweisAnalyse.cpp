#include "analysis/xref/AnalyseGegenseitigeVerweise.h"

#include "analysis/run/AnalysisRun.h"
#include "analysis/run/TagField.h"
#include "analysis/run/ThreadRows.h"
#include "analysis/xref/IdentifierIndex.h"
#include "checks/CheckLine.h"
#include "core/ErrorReport.h"
#include "core/ParallelParts.h"
#include "core/QuotedText.h"
#include "core/TextEntries.h"
#include "core/TextHelpers.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace kvr {

namespace {

/// The tags whose values are looked up as pointers, and the record types of level-0 lines;
/// both are tested as whole fields.
/// Whether field is, ignoring case, one of the tags whose values are looked up as pointers, which
/// are also the record types of level-0 lines: a whole field, no piece of one.
bool isPointerTag(QStringView field) {
    if (field.size() < 3 || field.size() > 4)
        return false;
    const char16_t first = field.front().unicode();
    const auto is = [field](QStringView tag) { return EqualsNoCase(field, tag); };
    switch (first >= u'a' && first <= u'z' ? char16_t(first - 32) : first) {
    case u'F':
        return is(u"FAM") || is(u"FAMC") || is(u"FAMS");
    case u'I':
        return is(u"INDI");
    case u'N':
        return is(u"NOTE");
    case u'O':
        return is(u"OBJE");
    case u'R':
        return is(u"REPO");
    case u'S':
        return is(u"SOUR") || is(u"SUBM") || is(u"SUBN");
    case u'_':
        return is(u"_LOC");
    default:
        return false;
    }
}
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

/// The level-0 lines that declare an identifier, in line order, and their declarations:
/// 0 for an individual, else the line number.
struct IdentifierLines {
    std::vector<qint64> lines;
    std::vector<IdentifierIndex::Declaration> declarations;
};

/// The text after the tag field of the line at j as the file reads mended: its rest with the
/// texts that belong to it joined on, made in joined where there are such texts.
QStringView mendedRest(const LineOutline& table, qint64 j, QString& joined) {
    return withTexts(table, j, table.rest(j), joined);
}

/// Whether a level-0 line with tag declares an identifier: the trailer and user tags declare
/// none.
bool declaresIdentifier(QStringView tag) {
    return !EqualsNoCase(tag, u"TRLR") && !tag.startsWith(u'_');
}

/// The passes of one call: the identifier index and the values they share. The line passes run
/// in parts in parallel; their messages come in line order, as one pass would make them.
class ReferencePasses {
public:
    ReferencePasses(AnalysisRun& run, const AnalyseGegenseitigeVerweise& thread,
                    std::function<void(Step, qint64)> step)
        : run(run), thread(thread), table(*run.lineTable()), step(std::move(step)),
          referenceSource(run.text(entry::kInvalidReference)), last(table.size() - 1) {}

    /// Each pass returns false when the run has been stopped.
    bool identifiers();
    bool pointers();
    void unusedRecords();

    /// What the passes found for the link passes; the passes are done with it.
    AnalyseGegenseitigeVerweise::PointerTargets takeTargets();

private:
    /// The identifier lines in line order, gathered in parts in parallel.
    IdentifierLines identifierLines() const;
    /// The checks of line j; declaration is its place in the index, or -1.
    void identifierLine(qint64 j, bool continuationExempt, qsizetype declaration);
    void pointerLine(qint64 j, QStringView tag);
    void levelZeroLine(qint64 j, QStringView field2);
    /// Whether the next line with a level number after line j is a CONC line.
    bool followedByConc(qint64 j) const {
        const qint64 next = table.gedcomLineFrom(j + 1);
        return next <= last && EqualsNoCase(table.tag(next), u"CONC");
    }

    /// Adds text, made from entry textEntry.
    void add(const QString& source, Severity severity, qint64 line, qsizetype textEntry,
             const QString& text, Repair repair = Repair::None) {
        run.Meldung().MeldungHinzu(source, severity, line, text, MessageKind::Finding, repair,
                                   qint32(textEntry));
    }
    void general(qint64 line, qsizetype text, Repair repair = Repair::None) {
        add(run.text(entry::kGeneralError), Severity::Error, line, text, run.text(text), repair);
    }
    /// Whether line j stands after the trailer.
    bool afterTrailer(qint64 j) const {
        return table.trailerLine() >= 0 && j > table.trailerLine();
    }
    /// The general finding that the line's tag may not stand where it does.
    void tagHere(qint64 line, QStringView tag) {
        add(run.text(entry::kGeneralError), Severity::Error, line, entry::kTagNotAllowedHere,
            FillVars(run.text(entry::kTagNotAllowedHere), quoteFileText(tag)));
    }
    void reference(qint64 line, Severity severity, qsizetype textEntry, const QString& text) {
        add(referenceSource, severity, line, textEntry, text);
    }
    /// The reference finding of entry textEntry as it stands.
    void reference(qint64 line, Severity severity, qsizetype textEntry) {
        reference(line, severity, textEntry, run.text(textEntry));
    }
    /// The reference finding of entry textEntry that quotes fileText.
    void referenceQuoting(qint64 line, Severity severity, qsizetype textEntry,
                          QStringView fileText) {
        reference(line, severity, textEntry,
                  FillVars(run.text(textEntry), quoteFileText(fileText)));
    }

    AnalysisRun& run;
    const AnalyseGegenseitigeVerweise& thread;
    const LineOutline& table;
    const std::function<void(Step, qint64)> step;
    const QString referenceSource;
    const qint64 last;
    /// Identifier → 0 for an individual, else its line number; the first line of each.
    std::optional<IdentifierIndex> DatensatzIDs;
    /// Per identifier of the index: whether a pointer reached it.
    std::unique_ptr<std::atomic<bool>[]> reached;
    /// The lines whose pointer names no record, as the parts find them.
    std::mutex missingMutex;
    std::vector<qint64> missingRecordLines;
};

IdentifierLines ReferencePasses::identifierLines() const {
    const std::vector<Part> parts = splitIntoParts(last, partCountFor(last, kLinesPerPart));
    std::vector<IdentifierLines> found(parts.size());
    runParts(parts, [&](const Part& part) {
        IdentifierLines& into = found[std::size_t(part.index)];
        for (qint64 j = part.begin + 1; j <= part.end; ++j) {
            if ((j - part.begin) % kStopTestInterval == 0 && run.stopped())
                return;
            if (!table.isRecordLine(j) || j == run.headerLine() || afterTrailer(j))
                continue;
            const QStringView tag = table.tag(j);
            if (declaresIdentifier(tag)) {
                const bool individual = EqualsNoCase(TrimView(table.thirdField(j)), u"INDI");
                into.lines.push_back(j);
                into.declarations.push_back({tag, individual ? 0 : j + 1});
            }
        }
    });
    std::size_t count = 0;
    for (const IdentifierLines& part : found)
        count += part.lines.size();
    IdentifierLines declared;
    declared.lines.reserve(count);
    declared.declarations.reserve(count);
    for (const IdentifierLines& part : found) {
        declared.lines.insert(declared.lines.end(), part.lines.begin(), part.lines.end());
        declared.declarations.insert(declared.declarations.end(), part.declarations.begin(),
                                     part.declarations.end());
    }
    return declared;
}

bool ReferencePasses::identifiers() {
    IdentifierLines declared = identifierLines();
    if (run.stopped())
        return false;
    const std::vector<qint64>& lines = declared.lines;
    const int shards = IdentifierIndex::shardCountFor(qsizetype(lines.size()));
    DatensatzIDs.emplace(std::move(declared.declarations), shards);
    reached = std::make_unique<std::atomic<bool>[]>(std::size_t(DatensatzIDs->count()));
    const bool continuationExempt = run.GEDCOM_L_Release > 0;
    checkInParts(run, thread, last, kLinesPerPart, [&](WorkPart& part) {
        // The first line is checked as every other unless it is the header's, which only a
        // mistyped level marks (what stands before "0 HEAD" there is no level).
        if (part.begin == 0 && run.headerLine() == 0 && table.isMistyped(0))
            general(1, entry::kLevelNumberInvalid);
        const qint64 from = part.begin == 0 && run.headerLine() > 0 ? 0 : part.begin + 1;
        auto next = std::lower_bound(lines.begin(), lines.end(), from);
        for (qint64 j = from; j <= part.end; ++j) {
            step(Step::FirstPassLine, j);
            if (run.stopped())
                return;
            const bool declares = next != lines.end() && *next == j;
            identifierLine(j, continuationExempt, declares ? next - lines.begin() : -1);
            if (declares)
                ++next;
        }
    });
    return !run.stopped();
}

void ReferencePasses::identifierLine(qint64 j, bool continuationExempt, qsizetype declaration) {
    const qint64 n = j + 1;
    // A text belongs to the line above it: its one finding is its level's.
    if (!table.hasLevel(j)) {
        general(n, entry::kLevelNumberInvalid);
        return;
    }
    // After the trailer a line belongs to no record: that is its one finding.
    if (afterTrailer(j)) {
        tagHere(n, table.ownTag(j));
        return;
    }
    const QStringView line = table.line(j);
    // The line as the file reads mended ends as the last text that belongs to it.
    const QStringView end = table.line(lastTextOf(table, j));
    if (startsWithBlanks(line))
        general(n, entry::kLineBeginsWithBlanks);
    const QStringView tag = table.tag(j);
    const bool conc = EqualsNoCase(tag, u"CONC");
    QString joined;
    const QStringView value =
        conc || end.endsWith(u' ') ? mendedRest(table, j, joined) : QStringView();
    if (value.isEmpty() && end.endsWith(u' '))
        general(n, entry::kLineEndsWithBlanks, Repair::TrailingBlanks);
    if (endsWithBlanks(end) && !(continuationExempt && EqualsNoCase(tag, u"CONT")) &&
        followedByConc(j))
        general(n, entry::kLineEndsWithBlanks, Repair::TrailingBlanks);
    if (conc && startsWithBlanks(value))
        general(n, entry::kValueBeginsWithBlanks);
    if (table.isMistyped(j) || !isLevelField(table.levelField(j)))
        general(n, entry::kLevelNumberInvalid);
    if (declaration >= 0) {
        if (tooLong(tag))
            reference(n, Severity::Error, entry::kPointerTooLong);
        if (DatensatzIDs->isRepeated(declaration))
            reference(n, Severity::Error, entry::kRecordIdRepeated);
    }
}

bool ReferencePasses::pointers() {
    checkInParts(run, thread, last, kLinesPerPart, [&](WorkPart& part) {
        for (qint64 j = part.begin + 1; j <= part.end; ++j) {
            step(Step::SecondPassLine, j);
            if (!part.goOn(j))
                return;
            // A line without a level number is a text among the lines: no pointer, no record.
            const QStringView field2 = table.tag(j);
            if (afterTrailer(j))
                continue;
            if (table.isRecordLine(j))
                levelZeroLine(j, field2);
            else if (table.hasLevel(j))
                pointerLine(j, field2);
        }
    });
    return !run.stopped();
}

void ReferencePasses::pointerLine(qint64 j, QStringView tag) {
    if (!isPointerTag(tag))
        return;
    QString joined;
    const QStringView value = mendedRest(table, j, joined);
    if (!value.contains(u'@'))
        return;
    const qint64 n = j + 1;
    if (startsWithBlanks(value))
        general(n, entry::kValueBeginsWithBlanks);
    if (!NthFieldView(TrimView(value), u"@", 3).isEmpty() && !EqualsNoCase(tag, u"NOTE"))
        general(n, entry::kReferenceWithoutClosingAt);
    QString unescaped;
    QStringView pointer = value;
    if (value.contains(u"@@")) {
        unescaped = ReplaceAll(value.toString(), u"@@", u"");
        pointer = unescaped;
    }
    if (!hasReferenceForm(pointer))
        return;
    if (tooLong(pointer))
        reference(n, Severity::Error, entry::kPointerTooLong);
    const qsizetype target = DatensatzIDs->positionOf(pointer);
    if (target < 0) {
        referenceQuoting(n, Severity::Error, entry::kRecordDoesNotExist, pointer);
        const std::lock_guard lock(missingMutex);
        missingRecordLines.push_back(j);
    } else
        reached[std::size_t(target)].store(true, std::memory_order_relaxed);
}

void ReferencePasses::levelZeroLine(qint64 j, QStringView field2) {
    const qint64 n = j + 1;
    const qsizetype tagNotAllowed =
        run.GEDCOM551 ? entry::kTagNotAllowedIn551 : entry::kTagNotAllowedIn55;
    const QStringView type = table.thirdField(j);
    if (!isPointerTag(type)) {
        // A trailer before the last one ends nothing: the records after it are read as records.
        if (EqualsNoCase(field2, u"TRLR") && j != table.trailerLine())
            tagHere(n, field2);
        if (EqualsNoCase(field2, u"TRLR") || EqualsNoCase(field2, u"HEAD"))
            return;
        if (field2.startsWith(u'_'))
            reference(n, Severity::Note, entry::kRecordTagMissing);
        else if (!hasReferenceForm(field2)) {
            if (field2.isEmpty())
                reference(n, Severity::Error, entry::kRecordTagMissing);
            else
                referenceQuoting(n, Severity::Error, tagNotAllowed, field2);
        } else if (type.startsWith(u'_'))
            reference(n, Severity::Note, entry::kRecordTagMissing);
        else if (type.isEmpty())
            reference(n, Severity::Error, entry::kRecordTagMissing);
        else
            referenceQuoting(n, Severity::Error, tagNotAllowed, type);
        return;
    }
    if (EqualsNoCase(type, u"NOTE"))
        return;
    QString joined;
    const QStringView typePart = mendedRest(table, j, joined);
    if (typePart.endsWith(u' '))
        general(n, entry::kLineEndsWithBlanks, Repair::TrailingBlanks);
    if (typePart.startsWith(u' '))
        general(n, entry::kLineBeginsWithBlanks);
    // The end of the lines ends the record as a level-0 line does.
    const qint64 next = table.gedcomLineFrom(j + 1);
    if (next > last || table.isRecordLine(next))
        add(run.text(entry::kGeneralError), Severity::Error, n, entry::kRecordWithoutSubstructure,
            FillVars(run.text(entry::kRecordWithoutSubstructure), quoteFileText(typePart)));
}

void ReferencePasses::unusedRecords() {
    const std::atomic<bool>& goesOn = run.progress().PB[kRowGegenseitigeVerweise];
    // The identifiers in the order of their first declaration, which holds the first spelling.
    const IdentifierIndex& index = *DatensatzIDs;
    qsizetype k = 0;
    for (qsizetype d = 0; d < index.declarationCount(); ++d) {
        if (index.isRepeated(d))
            continue;
        step(Step::IndexEntry, k++);
        if (run.stopped() || !goesOn.load())
            return;
        const IdentifierIndex::Declaration& declared = index.declaration(d);
        const std::size_t target = std::size_t(index.positionOfDeclaration(d));
        if (declared.value > 0 && !reached[target].load(std::memory_order_relaxed))
            referenceQuoting(declared.value, Severity::Note, entry::kRecordNotUsed, declared.key);
    }
}

AnalyseGegenseitigeVerweise::PointerTargets ReferencePasses::takeTargets() {
    std::sort(missingRecordLines.begin(), missingRecordLines.end());
    return {std::move(DatensatzIDs), std::move(missingRecordLines)};
}

} // namespace

AnalyseGegenseitigeVerweise::PointerTargets
AnalyseGegenseitigeVerweise::VerweisAnalyse(AnalysisRun& run) {
    std::optional<ReferencePasses> passes;
    try {
        passes.emplace(run, *this, [this](Step at, qint64 number) { step(at, number); });
        if (passes->identifiers() && passes->pointers())
            passes->unusedRecords();
    } catch (...) {
        // The passes after it still run; the run's findings are incomplete all the same.
        reportCurrentException(QStringLiteral("AnalyseGegenseitigeVerweise/VerweisAnalyse"));
        run.markThreadFailed();
    }
    return passes ? passes->takeTargets() : PointerTargets();
}

} // namespace kvr
