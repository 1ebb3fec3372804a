#include "gedcom/RecordIndex.h"

#include "core/Bisection.h"
#include "core/MemoryTuning.h"
#include "core/ParallelTasks.h"
#include "core/ResourceShortage.h"
#include "core/TextHelpers.h"
#include "gedcom/Christening.h"
#include "gedcom/LoadFaults.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace kvr {

namespace {

/// The texts of the summary of the individual record being read, kept in buffers that the
/// next record reuses, so that a summary is stored with one allocation when its record ends.
struct PersonDraft {
    QString Indexnummer;
    QString Vornamen;
    QString Nachname;
    QString Geschlecht;
    QString Geburtsdatum;
    /// The dates of the CHR and of the CHRA lines; one of them is the summary's (givesChristening).
    QString Taufdatum;
    QString adultChristeningDate;
    QString Sterbedatum;
    QString Bestattungsdatum;
    qint64 GEDCOMzeile = 0;
    qint64 recordLine = 0;
    bool hasChr = false;

    void start(QStringView xref, qint64 lineIndex) {
        for (QString* field : {&Indexnummer, &Vornamen, &Nachname, &Geschlecht, &Geburtsdatum,
                               &Taufdatum, &adultChristeningDate, &Sterbedatum, &Bestattungsdatum})
            field->resize(0);
        Indexnummer.append(xref);
        GEDCOMzeile = 0;
        recordLine = lineIndex;
        hasChr = false;
    }

    Datensatz summary() const {
        using Field = Datensatz::Field;
        Datensatz::Texts texts;
        texts[std::size_t(Field::Indexnummer)] = Indexnummer;
        texts[std::size_t(Field::Vornamen)] = Vornamen;
        texts[std::size_t(Field::Nachname)] = Nachname;
        texts[std::size_t(Field::Geschlecht)] = Geschlecht;
        texts[std::size_t(Field::Geburtsdatum)] = Geburtsdatum;
        texts[std::size_t(Field::Taufdatum)] =
            givesChristening(ChristeningLine::Chra, hasChr) ? adultChristeningDate : Taufdatum;
        texts[std::size_t(Field::Sterbedatum)] = Sterbedatum;
        texts[std::size_t(Field::Bestattungsdatum)] = Bestattungsdatum;
        Datensatz person(texts);
        person.GEDCOMzeile = GEDCOMzeile;
        person.recordLine = recordLine;
        return person;
    }
};

/// Replaces the text of field by value, keeping the field's buffer.
void assign(QString& field, QStringView value) {
    field.resize(0);
    field.append(value);
}

/// The value of line i as the mended file reads it: the text after its tag and one blank, with
/// the texts that belong to the line joined on (mended is the buffer that holds such a line), its
/// trailing blanks kept; nothing when no text but blanks follows the tag.
std::optional<QStringView> mendedValue(const LineOutline& outline, qsizetype i, QString& mended) {
    QStringView rest = outline.rest(i);
    if (outline.isMended(i)) {
        mended = outline.mendedText(i);
        const LineForm form = readLineForm(QStringView(mended));
        rest = form.hasRest ? QStringView(mended).sliced(form.tagStart + form.tagLength + 1)
                            : QStringView();
    }
    if (rest.isNull() || RTrimView(rest).isEmpty())
        return std::nullopt;
    return rest;
}

/// Consumes the lines below the event line i that are deeper than level 1 (and the texts among
/// them); the last level-2 DATE line among them sets field. Leaves i on the last consumed line
/// (past last when the lines end there).
void scanDate(const LineOutline& outline, qsizetype& i, qsizetype last, QString& field,
              QString& mended) {
    while (true) {
        const qsizetype next = i + 1;
        if (next > last) {
            i = next;
            return;
        }
        // A text belongs to the line above it.
        if (outline.hasLevel(next) && outline.level(next) <= 1)
            return;
        i = next;
        if (!outline.hasLevel(next) || outline.level(next) != 2 ||
            !EqualsNoCase(outline.tag(next), u"DATE"))
            continue;
        if (const std::optional<QStringView> date = mendedValue(outline, next, mended))
            assign(field, *date);
    }
}

/// The rules for a level-1 line inside an individual record.
void applyPersonLine(const LineOutline& outline, qsizetype& i, qsizetype last, PersonDraft& person,
                     QString& mended) {
    const QStringView tag = outline.tag(i);
    if (EqualsNoCase(tag, u"NAME")) {
        if (const std::optional<QStringView> name = mendedValue(outline, i, mended)) {
            person.GEDCOMzeile = i;
            assign(person.Vornamen, NthFieldView(*name, u"/", 1));
            assign(person.Nachname, NthFieldView(*name, u"/", 2));
        }
    } else if (EqualsNoCase(tag, u"BIRT")) {
        scanDate(outline, i, last, person.Geburtsdatum, mended);
    } else if (const ChristeningLine christening = christeningLineOf(tag);
               christening != ChristeningLine::None) {
        person.hasChr = person.hasChr || christening == ChristeningLine::Chr;
        scanDate(outline, i, last,
                 christening == ChristeningLine::Chr ? person.Taufdatum
                                                     : person.adultChristeningDate,
                 mended);
    } else if (EqualsNoCase(tag, u"DEAT")) {
        scanDate(outline, i, last, person.Sterbedatum, mended);
    } else if (EqualsNoCase(tag, u"BURI") || EqualsNoCase(tag, u"CREM")) {
        scanDate(outline, i, last, person.Bestattungsdatum, mended);
    } else if (EqualsNoCase(tag, u"SEX")) {
        if (const std::optional<QStringView> sex = mendedValue(outline, i, mended))
            assign(person.Geschlecht, TrimView(*sex));
    }
}

/// Appends the key of a record (see RecordKey) to key.
void appendRecordKey(QString& key, QStringView xref, RecordType type) {
    key.append(xref);
    key.append(u' ');
    key.append(QStringView(kRecordTypeTags[std::size_t(type)]));
}

/// Below this many lines per part the lines are indexed in one part on the calling thread.
constexpr qsizetype kMinPartLines = qsizetype(1) << 16;
/// Parts per worker, so that a worker that is slowed down holds up little.
constexpr qsizetype kPartsPerWorker = 4;
/// Lines between two looks at the abort flag and two progress reports.
constexpr qsizetype kReportEvery = 1024;

/// The record lines of one type found in a part, in line order: their keys one after the
/// other (key j ends at keyEnds[j]), the keys' hashes and the lines.
struct TypeRecords {
    QString keyText;
    QList<qsizetype> keyEnds;
    QList<quint32> hashes;
    QList<qint64> lines;

    QStringView key(qsizetype j) const {
        const qsizetype begin = j == 0 ? 0 : keyEnds.at(j - 1);
        return QStringView(keyText).sliced(begin, keyEnds.at(j) - begin);
    }
};

/// What the index pass finds in the lines from begin to end; a part begins at a line of level
/// 0, where the pass keeps nothing of the lines before.
struct IndexPart {
    qsizetype begin = 0;
    qsizetype end = 0;
    QList<TopRow> rows;
    std::array<TypeRecords, kRecordTypeCount> records;
    QList<Datensatz> persons;
    qint64 trailer = -1;
    bool aborted = false;
};

/// The first lines of the parts, cut at record lines about partLines apart, and the end.
std::vector<qsizetype> partStarts(const LineOutline& outline, qsizetype partLines) {
    const qsizetype n = outline.size();
    std::vector<qsizetype> starts{0};
    for (qsizetype from = partLines; from < n;) {
        qsizetype i = from;
        while (i < n && !outline.isRecordLine(i))
            ++i;
        if (i >= n)
            break;
        starts.push_back(i);
        from = i + partLines;
    }
    starts.push_back(n);
    return starts;
}

/// The progress value shared by the parts: the lines done over the divisor, never falling.
class SharedProgress {
public:
    SharedProgress(const IndexProgress& hooks, qint64 last, qint64 divisor)
        : hooks_(hooks), last_(last), divisor_(divisor) {}

    bool stopped() const { return hooks_.abort.raised(); }
    void add(qsizetype lines) {
        if (!hooks_.value)
            return;
        const qint64 done = std::min<qint64>(done_.fetch_add(lines) + lines, last_);
        const qint64 value = std::max<qint64>(done, 0) / divisor_;
        qint64 seen = hooks_.value->load(std::memory_order_relaxed);
        while (seen < value &&
               !hooks_.value->compare_exchange_weak(seen, value, std::memory_order_relaxed)) {
        }
    }

private:
    const IndexProgress& hooks_;
    qint64 last_;
    qint64 divisor_;
    std::atomic<qint64> done_ = 0;
};

/// The index pass over the lines of one part.
void indexPart(const LineOutline& outline, IndexPart& part, SharedProgress& progress) {
    const qsizetype last = part.end - 1;
    const qsizetype trailer = outline.trailerLine();
    PersonDraft draft;
    QString mended;
    bool inPerson = false;
    const auto endPerson = [&] {
        if (inPerson)
            part.persons.last() = draft.summary();
        inPerson = false;
    };
    qsizetype reported = part.begin;
    for (qsizetype i = part.begin; i <= last; ++i) {
        if (i - reported >= kReportEvery || i == part.begin) {
            if (progress.stopped()) {
                part.aborted = true;
                return;
            }
            progress.add(i - reported);
            reported = i;
        }
        if (i == trailer) {
            part.rows.append(TopRow{i, false});
            part.trailer = i;
            break;
        }
        // A text belongs to the line above it; before every line it is a row of its own (the
        // welcome text).
        if (!outline.hasLevel(i)) {
            if (outline.owner(i) < 0)
                part.rows.append(TopRow{i, false});
            continue;
        }
        if (outline.isRecordLine(i)) {
            part.rows.append(TopRow{i, true});
            endPerson();
            const std::optional<RecordType> type = recordTypeAt(outline, i);
            if (!type)
                continue;
            TypeRecords& records = part.records[std::size_t(*type)];
            const qsizetype keyBegin = records.keyText.size();
            const QStringView xref = recordLineFields(outline, i).xref;
            appendRecordKey(records.keyText, xref, *type);
            records.keyEnds.append(records.keyText.size());
            records.hashes.append(
                RecordDictionary::foldedHash(QStringView(records.keyText).sliced(keyBegin)));
            records.lines.append(i);
            if (*type == RecordType::INDI) {
                draft.start(xref, i);
                part.persons.append(Datensatz());
                inPerson = true;
            }
        } else if (inPerson && outline.level(i) == 1) {
            applyPersonLine(outline, i, last, draft, mended);
        }
    }
    endPerson();
    progress.add(std::min(part.end, last + 1) - reported);
}

/// The caption of type k: its name and the number of its keys.
void setCaption(RecordIndex& index, std::size_t k) {
    const qsizetype count = index.ordinals[k].count();
    index.captions[k] = recordTypeName(RecordType(k)) + QStringLiteral(" (") + Str(count) + u')';
    index.enabled[k] = count > 0;
}

/// Builds the two dictionaries of type k from the parts' record lines, in line order: the
/// ordinal of a record line is the count of the type's record lines before it, and a key stored
/// again takes the later ordinal and line.
void joinDictionaries(const std::vector<IndexPart>& parts, std::size_t k, RecordIndex& index) {
    qsizetype total = 0;
    qsizetype keyUnits = 0;
    for (const IndexPart& part : parts) {
        total += part.records[k].lines.size();
        keyUnits += part.records[k].keyText.size();
    }
    RecordDictionary& ordinals = index.ordinals[k];
    ordinals.reserve(total, keyUnits);
    QList<qint64> lineIndexes;
    lineIndexes.reserve(total);
    qint64 ordinal = 0;
    for (const IndexPart& part : parts) {
        const TypeRecords& records = part.records[k];
        for (qsizetype j = 0; j < records.lines.size(); ++j) {
            bool added = false;
            const qsizetype position =
                ordinals.insertHashed(records.key(j), records.hashes.at(j), ordinal++, added);
            if (added)
                lineIndexes.append(records.lines.at(j));
            else
                lineIndexes[position] = records.lines.at(j);
        }
    }
    index.lineIndexes[k] = ordinals.withValues(std::move(lineIndexes));
    index.recordLines[k] = total;
}

/// Joins the parts, in order, into index: the rows, the person summaries and the dictionaries.
void joinParts(std::vector<IndexPart>& parts, qsizetype threadedRecords, RecordIndex& index) {
    std::vector<std::size_t> threaded;
    std::vector<std::size_t> here;
    for (std::size_t k = 0; k < std::size_t(kRecordTypeCount); ++k) {
        qsizetype total = 0;
        for (const IndexPart& part : parts)
            total += part.records[k].lines.size();
        (total >= threadedRecords ? threaded : here).push_back(k);
    }
    std::vector<std::function<void()>> tasks;
    tasks.emplace_back([&] {
        qsizetype rows = 0;
        qsizetype persons = 1;
        for (const IndexPart& part : parts) {
            rows += part.rows.size();
            persons += part.persons.size();
        }
        reserveOrThrow(index.rows, rows);
        adviseLargePages(index.rows.data(), std::size_t(rows) * sizeof(TopRow));
        for (const IndexPart& part : parts)
            index.rows.append(part.rows);
        // Room for the persons that edits add, a few of them in place.
        const qsizetype room = persons + persons / 64;
        reserveOrThrow(index.Personendaten, room);
        adviseLargePages(index.Personendaten.data(), std::size_t(room) * sizeof(Datensatz));
        for (IndexPart& part : parts)
            index.Personendaten.append(std::move(part.persons));
        for (const std::size_t k : here)
            joinDictionaries(parts, k, index);
    });
    for (const std::size_t k : threaded)
        tasks.emplace_back([&parts, &index, k] { joinDictionaries(parts, k, index); });
    runOnWorkers(qsizetype(tasks.size()), [&tasks](qsizetype t) { tasks[std::size_t(t)](); });
}

/// Whether line, without its leading white space, may be the trailer's record line: a GEDCOM line
/// of level 0 or a mistyped line whose tag is TRLR, read on its own.
bool mayBeTrailer(QStringView line) {
    // Most lines end the look at their tag field or their first field ("0TRLR").
    const qsizetype blank = line.indexOf(u' ');
    const QStringView first = blank < 0 ? line : line.first(blank);
    const auto isT = [](QChar c) { return c == u'T' || c == u't'; };
    const bool tagField = blank >= 0 && blank + 1 < line.size() && isT(line[blank + 1]) &&
                          StartsWithNoCase(line.sliced(blank + 1), u"TRLR");
    const bool glued = first.size() >= 5 && first.size() <= 8 && isT(first[first.size() - 4]) &&
                       EndsWithNoCase(first, u"TRLR");
    if (!tagField && !glued)
        return false;
    const LineForm form = readLineForm(line);
    const QStringView tag = line.sliced(form.tagStart, form.tagLength);
    const bool trailerTag =
        EqualsNoCase(tag, u"TRLR") ||
        (tag.size() == 5 && tag.back() == QChar(0x1A) && EqualsNoCase(tag.first(4), u"TRLR"));
    return form.hasTag() && trailerTag &&
           (form.kind == LineKind::Mistyped || (form.kind == LineKind::Gedcom && form.level == 0));
}

/// The lines of a part that have leading white space, and the last line of the part that may be
/// the trailer (trailer; -1 when none may).
struct IndentedLines {
    QList<qsizetype> lines;
    qsizetype trailer = -1;
};

/// Takes the leading white space off the lines from first on up to and including the last that
/// may be the trailer (all of them when untilTrailer is false or none may be), as opening keeps
/// the lines; the lines after it stay as they are. Returns that line, -1 when none may be the
/// trailer. The lines are looked at in parts on several threads; the store is changed on the
/// calling thread.
qsizetype takeOffLeadingSpace(LineStore& lines, qsizetype first, bool untilTrailer) {
    const qsizetype count = lines.size() - first;
    const qsizetype partCount =
        std::clamp<qsizetype>(count / kMinPartLines, 1, qsizetype(coreCount()) * kPartsPerWorker);
    std::vector<IndentedLines> parts(std::size_t(partCount), IndentedLines{});
    runOnWorkers(partCount, [&](qsizetype p) {
        IndentedLines& part = parts[std::size_t(p)];
        const qsizetype end = first + count * (p + 1) / partCount;
        for (qsizetype i = first + count * p / partCount; i < end; ++i) {
            const QStringView line = lines.at(i);
            const QStringView rest = LTrimView(line);
            if (rest.size() != line.size())
                part.lines.append(i);
            if (untilTrailer && mayBeTrailer(rest))
                part.trailer = i;
        }
    });
    qsizetype trailer = -1;
    for (const IndentedLines& part : parts)
        trailer = std::max(trailer, part.trailer);
    for (const IndentedLines& part : parts) {
        for (const qsizetype i : part.lines) {
            if (trailer >= 0 && i > trailer)
                return trailer;
            lines.dropFront(i, lines.at(i).size() - LTrimView(lines.at(i)).size());
        }
    }
    return trailer;
}

} // namespace

QString recordTypeName(RecordType type) {
    return QStringView(kRecordTypeTags[std::size_t(type)]).toString();
}

RecordLineFields recordLineFields(const LineOutline& outline, qsizetype line) {
    if (!outline.isRecordLine(line))
        return {};
    if (const QStringView xref = outline.xref(line); !xref.isNull())
        return {xref, RTrimView(outline.ownTag(line))};
    // A cross-reference that holds blanks ("@N 1@") ends at the next "@".
    const QStringView tag = outline.tag(line);
    if (!tag.startsWith(u'@') || !outline.hasRest(line))
        return {};
    const QStringView text = outline.line(line);
    const qsizetype from = tag.data() - text.data();
    const qsizetype end = text.indexOf(u'@', from + 1);
    if (end <= from + 1 || end + 1 >= text.size() || text[end + 1] != u' ')
        return {};
    const QStringView rest = text.sliced(end + 2);
    const qsizetype blank = rest.indexOf(u' ');
    return {text.sliced(from, end + 1 - from), RTrimView(blank < 0 ? rest : rest.first(blank))};
}

std::optional<RecordType> recordTypeAt(const LineOutline& outline, qsizetype line) {
    const RecordLineFields fields = recordLineFields(outline, line);
    if (fields.xref.isNull())
        return std::nullopt;
    for (std::size_t k = 0; k < kRecordTypeTags.size(); ++k) {
        if (EqualsNoCase(fields.type, QStringView(kRecordTypeTags[k])))
            return RecordType(k);
    }
    return std::nullopt;
}

bool changesRecordViews(QStringView before, QStringView after) {
    // A text belongs to the line above it, and a mistyped line's level follows the lines around
    // it: replacing either may change what the views read.
    const auto deepLine = [](QStringView line, qint64& level) {
        const LineForm form = readLineForm(line);
        level = form.level;
        return form.kind == LineKind::Gedcom && form.level > 1 &&
               !EqualsNoCase(line.sliced(form.tagStart, form.tagLength), u"DATE");
    };
    qint64 levelBefore = 0;
    qint64 levelAfter = 0;
    return !deepLine(before, levelBefore) || !deepLine(after, levelAfter) ||
           levelBefore != levelAfter;
}

RecordIndex BuildRecordIndex(LineStore& lines, const IndexProgress& hooks) {
    return BuildRecordIndex(lines, hooks, IndexParts{});
}

RecordIndex BuildRecordIndex(LineStore& lines, const IndexProgress& hooks, IndexParts cuts) {
    const auto goOn = [&hooks] { return !hooks.abort.raised(); };
    const qsizetype trailer = takeOffLeadingSpace(lines, 0, true);
    std::shared_ptr<const LineOutline> outline = outlineOf(lines, goOn);
    // The line that may be the trailer is none where the lines around it settle it otherwise
    // (a mistyped level): then the leading white space goes from every line after it.
    if (trailer >= 0 && outline->trailerLine() != trailer) {
        takeOffLeadingSpace(lines, trailer + 1, false);
        outline = outlineOf(lines, goOn);
    }
    if (hooks.abort.raised()) {
        RecordIndex index;
        index.aborted = true;
        return index;
    }
    return indexOf(std::move(outline), hooks, cuts);
}

RecordIndex indexOf(std::shared_ptr<const LineOutline> outline, const IndexProgress& hooks,
                    IndexParts cuts) {
    RecordIndex index;
    const qsizetype last = outline->size() - 1;
    index.progress = progressScaleFor(last);
    if (hooks.value)
        hooks.value->store(0, std::memory_order_relaxed);

    const int cores = coreCount();
    qsizetype partLines = cuts.lines;
    if (partLines <= 0)
        partLines =
            std::max(kMinPartLines, outline->size() / (qsizetype(cores) * kPartsPerWorker) + 1);
    const std::vector<qsizetype> starts = partStarts(*outline, partLines);
    std::vector<IndexPart> parts(starts.size() - 1);
    for (std::size_t p = 0; p < parts.size(); ++p) {
        parts[p].begin = starts[p];
        parts[p].end = starts[p + 1];
    }
    SharedProgress progress(hooks, last, index.progress.divisor);
    runOnWorkers(qsizetype(parts.size()), [&](qsizetype p) {
        loadStepReached(LoadStep::IndexPart);
        indexPart(*outline, parts[std::size_t(p)], progress);
    });

    // The trailer ends the pass: the parts after it are not part of the index.
    std::size_t used = 0;
    while (used < parts.size()) {
        const IndexPart& part = parts[used++];
        if (part.aborted) {
            index.aborted = true;
            return index;
        }
        if (part.trailer >= 0) {
            index.trailer = part.trailer;
            break;
        }
    }
    parts.resize(used);
    joinParts(parts, cuts.threadedRecords, index);
    if (hooks.value) {
        const qint64 lastVisited = index.trailer >= 0 ? index.trailer : std::max<qint64>(last, 0);
        hooks.value->store(lastVisited / index.progress.divisor, std::memory_order_relaxed);
    }

    for (std::size_t k = 0; k < std::size_t(kRecordTypeCount); ++k)
        setCaption(index, k);
    index.outline = std::move(outline);
    return index;
}

namespace {

/// Parts an edit's index reads anew up to which the rest of the index is kept; past them, and
/// past an eighth of the lines, the index is made afresh.
constexpr std::size_t kEditedParts = 64;

bool sameRecords(const TypeRecords& a, const TypeRecords& b) {
    return a.lines == b.lines && a.keyEnds == b.keyEnds && a.keyText == b.keyText;
}

/// The first of count items from position from on whose line (lineAt) is at least line, or
/// count.
template <typename LineAt>
qsizetype firstAtOrAfter(qsizetype from, qsizetype count, qint64 line, LineAt lineAt) {
    return firstNotBefore(from, count, [&](qsizetype at) { return lineAt(at) < line; });
}

/// Whether the splices only give the records at their positions other keys, each record on
/// the line it had; renames then holds each position whose key differs and its new key.
bool renamedInPlace(const RecordDictionary& lineIndex,
                    const std::vector<RecordDictionary::Splice>& splices,
                    std::vector<std::pair<qsizetype, QString>>& renames) {
    for (const RecordDictionary::Splice& splice : splices) {
        if (splice.removed != splice.keyEnds.size())
            return false;
        for (qsizetype j = 0; j < splice.removed; ++j)
            if (lineIndex.valueAt(splice.position + j) != splice.values.at(j))
                return false;
    }
    for (const RecordDictionary::Splice& splice : splices) {
        for (qsizetype j = 0; j < splice.removed; ++j) {
            const qsizetype begin = j == 0 ? 0 : splice.keyEnds.at(j - 1);
            const QStringView key = splice.keyText.sliced(begin, splice.keyEnds.at(j) - begin);
            if (key != lineIndex.keyView(splice.position + j))
                renames.emplace_back(splice.position + j, key.toString());
        }
    }
    return true;
}

/// The records of one stretch of lines as the index before an edit read them (was) and as the
/// edit's outline reads them (now).
struct EditedPart {
    IndexPart was;
    IndexPart now;
};

} // namespace

IndexEdit prepareIndexEdit(RecordIndex& before, const EditedOutline& edit) {
    IndexEdit change;
    const auto afresh = [&] {
        change.index_ = indexOf(edit.outline);
        change.wholeSummaries_ = true;
        change.changes_ = true;
        return change;
    };
    if (!before.outline || before.aborted || before.outline->size() != edit.outline->size() ||
        before.outline->trailerLine() != edit.outline->trailerLine())
        return afresh();
    const LineOutline& was = *before.outline;
    const LineOutline& now = *edit.outline;
    const qsizetype trailer = now.trailerLine();

    // The records the edit reaches: from the record line in force before each span of lines to
    // the record line after it; lines after the trailer are not indexed.
    std::vector<EditedPart> parts;
    qsizetype reached = 0;
    for (const LineSpan& span : edit.spans) {
        if (trailer >= 0 && span.first > trailer)
            break;
        const qsizetype first =
            span.first == 0 ? 0 : qsizetype(std::max<qint64>(now.recordLine(span.first - 1), 0));
        qsizetype end = span.end;
        while (end < now.size() && !now.isRecordLine(end))
            ++end;
        if (!parts.empty() && first <= parts.back().now.end) {
            parts.back().was.end = parts.back().now.end = std::max(parts.back().now.end, end);
        } else {
            parts.emplace_back();
            parts.back().was.begin = parts.back().now.begin = first;
            parts.back().was.end = parts.back().now.end = end;
        }
        reached += end - first;
        if (parts.size() > kEditedParts || (reached > kMinPartLines && reached > now.size() / 8))
            return afresh();
    }
    const IndexProgress none;
    SharedProgress progress(none, 0, 1);
    probeEditAllocation();
    for (EditedPart& part : parts) {
        indexPart(was, part.was, progress);
        indexPart(now, part.now, progress);
    }

    RecordIndex& index = change.index_;
    index = before;
    index.outline = edit.outline;
    // The summaries are those of the index the change is put in, unless made whole here.
    index.Personendaten = QList<Datensatz>();

    // The rows: each part's rows in the place of those the part had.
    if (std::any_of(parts.begin(), parts.end(),
                    [](const EditedPart& part) { return part.was.rows != part.now.rows; })) {
        qsizetype total = before.rows.size();
        for (const EditedPart& part : parts)
            total += part.now.rows.size() - part.was.rows.size();
        QList<TopRow> rows;
        probeEditAllocation();
        reserveOrThrow(rows, total);
        qsizetype from = 0;
        for (const EditedPart& part : parts) {
            const qsizetype at =
                firstAtOrAfter(from, before.rows.size(), part.was.begin,
                               [&](qsizetype r) { return before.rows.at(r).line; });
            rows.append(before.rows.sliced(from, at - from));
            rows.append(part.now.rows);
            from = at + part.was.rows.size();
        }
        rows.append(before.rows.sliced(from));
        index.rows = std::move(rows);
        change.changes_ = true;
    }

    // The dictionaries of each type whose records changed: the entries of each part in the
    // place of those it had. Where a key is stored twice, the ordinals are no positions, and
    // the index is made afresh.
    for (std::size_t k = 0; k < std::size_t(kRecordTypeCount); ++k) {
        std::vector<RecordDictionary::Splice> splices;
        const RecordDictionary& lineIndex = before.lineIndexes[k];
        for (const EditedPart& part : parts) {
            const TypeRecords& wasRecords = part.was.records[k];
            const TypeRecords& nowRecords = part.now.records[k];
            if (sameRecords(wasRecords, nowRecords))
                continue;
            if (before.recordLines[k] != lineIndex.count())
                return afresh();
            const qsizetype position =
                firstAtOrAfter(0, lineIndex.count(), part.was.begin,
                               [&](qsizetype at) { return lineIndex.valueAt(at); });
            splices.push_back({position, wasRecords.lines.size(), QStringView(nowRecords.keyText),
                               nowRecords.keyEnds, nowRecords.hashes, nowRecords.lines});
        }
        if (splices.empty())
            continue;
        RecordDictionary added;
        for (const RecordDictionary::Splice& splice : splices) {
            for (qsizetype j = 0; j < splice.keyEnds.size(); ++j) {
                const qsizetype begin = j == 0 ? 0 : splice.keyEnds.at(j - 1);
                const QStringView key = splice.keyText.sliced(begin, splice.keyEnds.at(j) - begin);
                bool fresh = false;
                added.insertNewHashed(key, splice.hashes.at(j), 0, fresh);
                const qsizetype kept = lineIndex.positionOfHashed(key, splice.hashes.at(j));
                const bool keptElsewhere =
                    kept >= 0 && std::none_of(splices.begin(), splices.end(), [&](const auto& run) {
                        return run.position <= kept && kept < run.position + run.removed;
                    });
                if (!fresh || keptElsewhere)
                    return afresh();
            }
        }
        probeEditAllocation();
        // Records that stay on their lines with other keys: the keys renamed in place, every
        // table shared, and the ordinals, their positions, as they were.
        if (std::vector<std::pair<qsizetype, QString>> renames;
            renamedInPlace(lineIndex, splices, renames)) {
            index.lineIndexes[k] = lineIndex.renamed(renames);
            index.ordinals[k] = before.ordinals[k].renamed(renames);
            change.changes_ = true;
            continue;
        }
        const RecordDictionary lines = lineIndex.spliced(splices);
        // Without a repeated key an ordinal is the key's position.
        const bool positionsStay =
            std::all_of(splices.begin(), splices.end(), [](const RecordDictionary::Splice& run) {
                return run.removed == run.keyEnds.size();
            });
        QList<qint64> ordinals = before.ordinals[k].values();
        if (!positionsStay) {
            ordinals = QList<qint64>();
            reserveOrThrow(ordinals, lines.count());
            for (qsizetype at = 0; at < lines.count(); ++at)
                ordinals.append(at);
        }
        index.ordinals[k] = lines.withValues(std::move(ordinals));
        index.lineIndexes[k] = lines;
        index.recordLines[k] = lines.count();
        setCaption(index, k);
        change.changes_ = true;
    }

    // The summaries: those that differ put in the place of the part's, in the index's own list,
    // which the edit makes room in first (copied once where another list shares it).
    const QList<Datensatz>& persons = before.Personendaten;
    const auto personAt = [&](qsizetype at) { return persons.at(at).recordLine; };
    qsizetype added = 0;
    for (const EditedPart& part : parts) {
        const qsizetype at = firstAtOrAfter(1, persons.size(), part.was.begin, personAt);
        const QList<Datensatz>& wasPersons = part.was.persons;
        const QList<Datensatz>& nowPersons = part.now.persons;
        if (wasPersons.size() == nowPersons.size()) {
            // Summaries the same as before stay, with what the person details added to them.
            for (qsizetype j = 0; j < nowPersons.size(); ++j)
                if (nowPersons.at(j) != wasPersons.at(j))
                    change.summaries_.push_back({at + j, 1, {nowPersons.at(j)}});
            continue;
        }
        change.summaries_.push_back(
            {at, wasPersons.size(), {nowPersons.cbegin(), nowPersons.cend()}});
        added += std::max<qsizetype>(nowPersons.size() - wasPersons.size(), 0);
    }
    if (!change.summaries_.empty()) {
        probeEditAllocation();
        reserveOrThrow(before.Personendaten,
                       persons.size() + (added > 0 ? added + persons.size() / 64 : 0));
        change.changes_ = true;
    }
    return change;
}

void IndexEdit::apply(RecordIndex& index) noexcept {
    if (!wholeSummaries_) {
        // The index's own list with room made: changed in place, from the last run on, so that
        // the positions of the runs before stay.
        QList<Datensatz> persons = std::move(index.Personendaten);
        for (auto run = summaries_.rbegin(); run != summaries_.rend(); ++run) {
            const qsizetype made = qsizetype(run->summaries.size());
            const qsizetype common = std::min(run->removed, made);
            if (made > run->removed)
                persons.insert(run->position + common, made - common, Datensatz());
            else if (made < run->removed)
                persons.remove(run->position + common, run->removed - common);
            for (qsizetype j = 0; j < made; ++j)
                persons[run->position + j] = std::move(run->summaries[std::size_t(j)]);
        }
        index_.Personendaten = std::move(persons);
    }
    index = std::move(index_);
}

} // namespace kvr
