#include "gedcom/RecordIndex.h"

#include "core/MemoryTuning.h"
#include "core/ParallelTasks.h"
#include "core/ResourceShortage.h"
#include "core/TextHelpers.h"
#include "gedcom/BrokenLineHeads.h"
#include "gedcom/Christening.h"
#include "gedcom/LoadFaults.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace kvr {

namespace {

#define KVR_RECORD_TYPE_MARK(name, tag) std::u16string_view(u"@ " tag),
/// The text that ends (for NOTE: occurs in) a record line of each type: "@ FAM", "@ INDI", …
constexpr std::array kTypeMarks{KVR_RECORD_TYPES(KVR_RECORD_TYPE_MARK)};
#undef KVR_RECORD_TYPE_MARK

/// Line i without its leading white space; notes the line in indented when it has any.
QStringView leftTrimmed(const LineStore& lines, qsizetype i, QList<qsizetype>& indented) {
    const QStringView line = lines.at(i);
    const QStringView rest = LTrimView(line);
    if (rest.size() != line.size())
        indented.append(i);
    return rest;
}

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

    void start(QStringView line, qint64 lineIndex) {
        for (QString* field : {&Indexnummer, &Vornamen, &Nachname, &Geschlecht, &Geburtsdatum,
                               &Taufdatum, &adultChristeningDate, &Sterbedatum, &Bestattungsdatum})
            field->resize(0);
        Indexnummer.append(u'@');
        Indexnummer.append(NthFieldView(line, u"@", 2));
        Indexnummer.append(u'@');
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

/// The value of the line whose trimmed form is read as fields when that has a value of level
/// and tag, taken from the line with its trailing blanks: the summaries keep them.
std::optional<QStringView> valueKeepingBlanks(QStringView line, const LineFields& fields,
                                              qint64 level, QStringView tag) {
    if (!fields.value(level, tag))
        return std::nullopt;
    return line.sliced(fields.valueStart());
}

/// Consumes the lines below the event line i whose level is above 1; the last level-2 DATE
/// line among them sets field. Leaves i on the last consumed line (past last when the lines
/// end there).
void scanDate(const LineStore& lines, qsizetype& i, qsizetype last, QString& field,
              QList<qsizetype>& indented, BrokenLineHeads& heads) {
    while (true) {
        const qsizetype next = i + 1;
        if (next > last) {
            i = next;
            return;
        }
        const QStringView line = LTrimView(lines.at(next));
        const QStringView trimmed = RTrimView(line);
        // A line without a level number is a text among the event's lines, passed over with the
        // lines it heads.
        const LevelReading level = readLevel(trimmed);
        const bool passed = heads.passesOver(trimmed, level, {});
        if (!passed && level.level <= 1)
            return;
        i = next;
        if (line.size() != lines.at(next).size())
            indented.append(next);
        if (passed || level.level != 2)
            continue;
        if (const std::optional<QStringView> date =
                valueKeepingBlanks(line, LineFields(trimmed), 2, u"DATE"))
            assign(field, *date);
    }
}

/// The rules for a level-1 line inside an individual record.
void applyPersonLine(const LineStore& lines, qsizetype& i, qsizetype last, QStringView line,
                     const LineFields& fields, PersonDraft& person, QList<qsizetype>& indented,
                     BrokenLineHeads& heads) {
    if (const std::optional<QStringView> name = valueKeepingBlanks(line, fields, 1, u"NAME")) {
        person.GEDCOMzeile = i;
        assign(person.Vornamen, NthFieldView(*name, u"/", 1));
        assign(person.Nachname, NthFieldView(*name, u"/", 2));
    } else if (fields.is(1, u"BIRT")) {
        scanDate(lines, i, last, person.Geburtsdatum, indented, heads);
    } else if (const ChristeningLine christening = christeningLineOf(fields);
               christening != ChristeningLine::None) {
        person.hasChr = person.hasChr || christening == ChristeningLine::Chr;
        scanDate(lines, i, last,
                 christening == ChristeningLine::Chr ? person.Taufdatum
                                                     : person.adultChristeningDate,
                 indented, heads);
    } else if (fields.is(1, u"DEAT")) {
        scanDate(lines, i, last, person.Sterbedatum, indented, heads);
    } else if (fields.is(1, u"BURI") || fields.is(1, u"CREM")) {
        scanDate(lines, i, last, person.Bestattungsdatum, indented, heads);
    } else if (const std::optional<QStringView> sex = fields.value(1, u"SEX")) {
        assign(person.Geschlecht, TrimView(*sex));
    }
}

/// Puts the key of a record line (see RecordKey) into key, keeping its buffer.
void storeRecordKey(QString& key, QStringView line, RecordType type) {
    key.resize(0);
    key.append(u'@');
    key.append(NthFieldView(line, u"@", 2));
    key.append(QStringView(kTypeMarks[int(type)]));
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
    /// The lines with leading white space, which the pass removes once the parts are joined.
    QList<qsizetype> indented;
    qint64 trailer = -1;
    bool aborted = false;
};

/// Whether the index pass treats line i as a line of level 0 (a row of the main list).
bool isLevelZero(const LineStore& lines, qsizetype i) {
    return isLevelZeroLine(LTrimView(lines.at(i)));
}

/// The first lines of the parts, cut at lines of level 0 about partLines apart, and the end.
std::vector<qsizetype> partStarts(const LineStore& lines, qsizetype partLines) {
    const qsizetype n = lines.size();
    std::vector<qsizetype> starts{0};
    for (qsizetype from = partLines; from < n;) {
        qsizetype i = from;
        while (i < n && !isLevelZero(lines, i))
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
void indexPart(const LineStore& lines, IndexPart& part, SharedProgress& progress) {
    loadStepReached(LoadStep::IndexPart);
    const qsizetype last = part.end - 1;
    PersonDraft draft;
    bool inPerson = false;
    const auto endPerson = [&] {
        if (inPerson)
            part.persons.last() = draft.summary();
        inPerson = false;
    };
    qsizetype reported = part.begin;
    // Before the first record line a line without a level number is a row of its own (the
    // welcome text); after it, it is a text among its record's lines.
    bool inRecord = false;
    BrokenLineHeads heads;
    for (qsizetype i = part.begin; i <= last; ++i) {
        if (i - reported >= kReportEvery || i == part.begin) {
            if (progress.stopped()) {
                part.aborted = true;
                return;
            }
            progress.add(i - reported);
            reported = i;
        }
        const QStringView line = leftTrimmed(lines, i, part.indented);
        const QStringView trimmed = RTrimView(line);
        if (EqualsNoCase(trimmed, u"0 TRLR")) {
            part.rows.append(TopRow{i, false});
            part.trailer = i;
            break;
        }
        // The first line that holds "0 HEAD" is the header's, whatever stands before it or what
        // its end reads as. A line without a level number, and the lines it heads, stand among
        // their record's lines.
        const bool header = i == 0 && isHeaderLine(trimmed, 0);
        const bool passed = !header && heads.passesOver(trimmed);
        if (header || isLevelZeroLine(trimmed)) {
            part.rows.append(TopRow{i, true});
            inRecord = true;
            endPerson();
            const std::optional<RecordType> type = header ? std::nullopt : recordTypeOf(trimmed);
            if (!type)
                continue;
            TypeRecords& records = part.records[std::size_t(*type)];
            const qsizetype keyBegin = records.keyText.size();
            records.keyText.append(u'@');
            records.keyText.append(NthFieldView(line, u"@", 2));
            records.keyText.append(QStringView(kTypeMarks[int(*type)]));
            records.keyEnds.append(records.keyText.size());
            records.hashes.append(
                RecordDictionary::foldedHash(QStringView(records.keyText).sliced(keyBegin)));
            records.lines.append(i);
            if (*type == RecordType::INDI) {
                draft.start(line, i);
                part.persons.append(Datensatz());
                inPerson = true;
            }
        } else if (inPerson && !passed && lineLevel(trimmed) == 1) {
            applyPersonLine(lines, i, last, line, LineFields(trimmed), draft, part.indented, heads);
        } else if (!inRecord && !isGedcomLine(trimmed)) {
            part.rows.append(TopRow{i, false});
        }
    }
    endPerson();
    progress.add(std::min(part.end, last + 1) - reported);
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
        reserveOrThrow(index.Personendaten, persons);
        adviseLargePages(index.Personendaten.data(), std::size_t(persons) * sizeof(Datensatz));
        for (IndexPart& part : parts)
            index.Personendaten.append(std::move(part.persons));
        for (const std::size_t k : here)
            joinDictionaries(parts, k, index);
    });
    for (const std::size_t k : threaded)
        tasks.emplace_back([&parts, &index, k] { joinDictionaries(parts, k, index); });
    runOnWorkers(qsizetype(tasks.size()), [&tasks](qsizetype t) { tasks[std::size_t(t)](); });
}

} // namespace

QString recordTypeName(RecordType type) {
    return QStringView(kRecordTypeTags[std::size_t(type)]).toString();
}

std::optional<RecordType> recordTypeOf(QStringView trimmedLine) {
    constexpr std::size_t note = std::size_t(RecordType::NOTE);
    if (InStr(trimmedLine, QStringView(kTypeMarks[note])) > 0)
        return RecordType::NOTE;
    // The others by their line ending, in the order of RecordType.
    for (std::size_t k = 0; k < kTypeMarks.size(); ++k) {
        if (k != note && EndsWithNoCase(trimmedLine, QStringView(kTypeMarks[k])))
            return RecordType(k);
    }
    return std::nullopt;
}

bool changesIndex(QStringView before, QStringView after) {
    const auto deepLine = [](QStringView line, qint64& level) {
        const QStringView trimmed = TrimView(line);
        const LevelReading reading = readLevel(trimmed);
        level = reading.level;
        return reading.isNumber && reading.level > 1 && !isLine(trimmed, reading.level, u"DATE");
    };
    qint64 levelBefore = 0;
    qint64 levelAfter = 0;
    return !deepLine(before, levelBefore) || !deepLine(after, levelAfter) ||
           levelBefore != levelAfter;
}

QString RecordKey(QStringView line, RecordType type) {
    QString key;
    storeRecordKey(key, line, type);
    return key;
}

RecordIndex BuildRecordIndex(LineStore& lines, const IndexProgress& hooks) {
    return BuildRecordIndex(lines, hooks, IndexParts{});
}

RecordIndex BuildRecordIndex(LineStore& lines, const IndexProgress& hooks, IndexParts cuts) {
    RecordIndex index;
    const qsizetype last = lines.size() - 1;
    index.progress = progressScaleFor(last);
    if (hooks.value)
        hooks.value->store(0, std::memory_order_relaxed);

    const int cores = coreCount();
    qsizetype partLines = cuts.lines;
    if (partLines <= 0)
        partLines =
            std::max(kMinPartLines, lines.size() / (qsizetype(cores) * kPartsPerWorker) + 1);
    const std::vector<qsizetype> starts = partStarts(lines, partLines);
    std::vector<IndexPart> parts(starts.size() - 1);
    for (std::size_t p = 0; p < parts.size(); ++p) {
        parts[p].begin = starts[p];
        parts[p].end = starts[p + 1];
    }
    SharedProgress progress(hooks, last, index.progress.divisor);
    runOnWorkers(qsizetype(parts.size()),
                 [&](qsizetype p) { indexPart(lines, parts[std::size_t(p)], progress); });

    // The first trailer ends the pass: the parts after it are not part of the index.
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
    for (const IndexPart& part : parts) {
        for (const qsizetype i : part.indented)
            lines.dropFront(i, lines.at(i).size() - LTrimView(lines.at(i)).size());
    }
    if (hooks.value) {
        const qint64 lastVisited = index.trailer >= 0 ? index.trailer : std::max<qint64>(last, 0);
        hooks.value->store(lastVisited / index.progress.divisor, std::memory_order_relaxed);
    }

    for (int k = 0; k < kRecordTypeCount; ++k) {
        const std::size_t at = std::size_t(k);
        const qsizetype count = index.ordinals[at].count();
        index.captions[at] =
            recordTypeName(RecordType(k)) + QStringLiteral(" (") + Str(count) + u')';
        index.enabled[at] = count > 0;
    }
    return index;
}

} // namespace kvr
