#include "analysis/lines/LineCheckThreads.h"
#include "analysis/run/AnalysisRun.h"
#include "analysis/run/RecordLines.h"
#include "analysis/run/TagField.h"
#include "analysis/run/ThreadRows.h"
#include "checks/CheckLine.h"
#include "core/QuotedText.h"
#include "core/TextEntries.h"
#include "core/TextHelpers.h"

#include <algorithm>

namespace kvr {

namespace {

/// Tags that may stand without a value when they have a substructure (CENS twice, as written).
const TagList kMayBeEmpty(
    u"HEAD,CHAN,MAP,CONT,DEAT,GEDC,PLAC,DATA,HUSB,WIFE,ANUL,CENS,DIV,DIVF,ENGA,MARB,MARC,MARR,MARL,"
    u"MARS,RESI,EVEN,BIRT,CHR,BURI,CREM,ADOP,BAPM,BARM,BASM,BLES,CHRA,CONF,FCOM,ORDN,NATU,EMIG,"
    u"IMMI,"
    u"CENS,PROB,WILL,GRAD,RETI,BAPL,CONL,ENDL,SLGC,SLGS,OBJE,NOTE,REPO,TRLR,");

constexpr qsizetype kMaxCharacters = 255;

/// Whether line holds more than kMaxCharacters code points (a surrogate pair counts once, and so
/// does a lone surrogate).
bool tooLong(QStringView line) {
    const qsizetype units = line.size();
    if (units <= kMaxCharacters)
        return false;
    if (units > 2 * kMaxCharacters)
        return true;
    qsizetype characters = units;
    for (qsizetype i = 0; i + 1 < units; ++i) {
        if (line[i].isHighSurrogate() && line[i + 1].isLowSurrogate()) {
            --characters;
            ++i;
        }
    }
    return characters > kMaxCharacters;
}

/// Whether line holds two blanks in a row. Lines are short and hold many single blanks: one
/// plain scan costs less than a search call per blank.
bool hasBlankPair(QStringView line) {
    const char16_t* const units = line.utf16();
    for (qsizetype i = 1; i < line.size(); ++i)
        if (units[i] == u' ' && units[i - 1] == u' ')
            return true;
    return false;
}

/// The tag and value of a line. The tag is field 2 after each pair of blanks has become one; the
/// value is what follows the tag (where the line holds pairs of blanks, its first occurrence),
/// less the one character after it. A line without a blank has neither.
struct TagAndValue {
    QString single; // the line with single blanks, where it held pairs
    QStringView tag;
    QStringView value;
};

void splitLine(const LineOutline& table, qint64 index, TagAndValue& out) {
    out.tag = {};
    out.value = {};
    const QStringView line = table.line(index);
    const QStringView tag = table.tag(index);
    if (tag.isNull())
        return;
    qsizetype position = 0;
    if (hasBlankPair(line)) {
        out.single = ReplaceAll(line.toString(), u"  ", u" ");
        const LineForm single = readLineForm(QStringView(out.single));
        out.tag = QStringView(out.single).sliced(single.tagStart, single.tagLength);
        position = InStr(line, out.tag);
    } else {
        // The line's own tag where the outline finds it, never a word of the same letters in
        // the level field before it ("1<TAB>NOTE<TAB>Quellenhof Quellenhof").
        out.tag = tag;
        position = tag.data() - line.data() + 1;
    }
    const qsizetype rest = line.size() - position - out.tag.size();
    if (rest > 0)
        out.value = line.right(rest);
}

/// Reports text, made from entry, under source.
void reportError(AnalysisRun& run, const QString& source, qint64 index, int entry,
                 const QString& text) {
    run.Meldung().MeldungHinzu(source, Severity::Error, index + 1, text, MessageKind::Finding,
                               Repair::None, entry);
}

} // namespace

AnalyseNoData::AnalyseNoData()
    : PartedLinePassThread(kRowNoData, QStringLiteral("AnalyseNoData/Run")) {}

void AnalyseNoData::checkPart(AnalysisRun& run, WorkPart& part) const {
    const LineOutline& table = *run.lineTable();
    State state;
    const qint64 recordLine = part.begin > 0 ? table.recordLine(part.begin - 1) : 0;
    for (qint64 i = std::max<qint64>(recordLine, 0); i < part.begin; ++i)
        checkLine(run, table, i, state, false);
    for (qint64 i = part.begin; i < part.end && part.goOn(i); ++i)
        checkLine(run, table, i, state, true);
}

void AnalyseNoData::checkLine(AnalysisRun& run, const LineOutline& table, qint64 index,
                              State& state, bool report) const {
    const kvr::LineStore& lines = table.lines();
    const QStringView line = lines.at(index);
    auto title = [&] {
        return state.context.title([&](qint64 at) {
            TagAndValue record;
            splitLine(table, at, record);
            // A note record's text follows its type: its title is the note record's all the same.
            if (recordLineType(table, at) == RecordType::NOTE)
                return recordTitle(run, RecordType::NOTE, record.tag);
            return recordTitle(run, record.tag, record.value);
        });
    };

    TagAndValue fields;
    splitLine(table, index, fields);
    if (table.recordLine(index) == index) {
        state.context.setRecordLine(index);
        // A schema block ends with the header at the latest; the record line is tested as usual.
        state.inSchema = false;
    }
    // The length is reported under the line's own record, a record line's under its own title.
    if (report && tooLong(line))
        reportError(run, title(), index, entry::kLineTooLong, run.text(entry::kLineTooLong));
    // A line without a level number is a text among the lines: it has no tag to have a value.
    if (!fields.value.isEmpty() || !table.hasLevel(index))
        return;
    // The texts that belong to the line are its value as the file reads mended.
    QString joined;
    if (index + 1 < table.size() && table.isWrapped(index + 1) &&
        !mendedValue(table, index, joined).isEmpty())
        return;

    const QStringView tag = fields.tag;
    if (state.inSchema) {
        if (table.level(index) == 1)
            state.inSchema = false;
    } else if (!report || EqualsNoCase(tag, u"CONT") || EqualsNoCase(tag, u"CONC") ||
               EqualsNoCase(tag, u"TRLR")) {
        // Continuations and the trailer carry no value; a line before the part reports nothing.
    } else if (kMayBeEmpty.contains(tag)) {
        const qsizetype next = table.gedcomLineFrom(index + 1);
        const qint64 nextLevel = next < lines.size() ? table.level(next) : 0;
        if (nextLevel <= table.level(index))
            reportError(run, title(), index, entry::kTagWithoutValueOrStructure,
                        FillVars(run.text(entry::kTagWithoutValueOrStructure), quoteFileText(tag)) +
                            QStringLiteral(" (Grammar Rules; Page 10)"));
    } else if (!tag.startsWith(u'_')) {
        reportError(run, title(), index, entry::kTagWithoutData,
                    FillVars(run.text(entry::kTagWithoutData), quoteFileText(tag)));
    }
    if (EqualsNoCase(tag, u"_SCHEMA"))
        state.inSchema = true;
}

} // namespace kvr
