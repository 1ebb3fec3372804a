#include "gedcom/RecordIndex.h"

#include "core/TextHelpers.h"

namespace kvr {

namespace {

constexpr char16_t const* kTypeNames[kRecordTypeCount] = {
    u"FAM", u"INDI", u"OBJE", u"NOTE", u"REPO", u"SOUR", u"SUBM", u"SUBN", u"_LOC"};
constexpr char16_t const* kTypeMarks[kRecordTypeCount] = {u"@ FAM",  u"@ INDI", u"@ OBJE",
                                                          u"@ NOTE", u"@ REPO", u"@ SOUR",
                                                          u"@ SUBM", u"@ SUBN", u"@ _LOC"};

/// The types recognised by their line ending, in the order they are tested.
constexpr RecordType kEndingTypes[] = {RecordType::FAM,  RecordType::INDI, RecordType::OBJE,
                                       RecordType::REPO, RecordType::SOUR, RecordType::SUBM,
                                       RecordType::SUBN, RecordType::LOC};

/// Removes the leading white space of line i in place and returns the stored line.
QStringView storeLeftTrimmed(LineStore& lines, qsizetype i) {
    const QStringView line = lines.at(i);
    const QStringView rest = LTrimView(line);
    if (rest.size() != line.size())
        lines.dropFront(i, line.size() - rest.size());
    return lines.at(i);
}

/// The texts of the summary of the individual record being read, kept in buffers that the
/// next record reuses, so that a summary is stored with one allocation when its record ends.
struct PersonDraft {
    QString Indexnummer;
    QString Vornamen;
    QString Nachname;
    QString Geschlecht;
    QString Geburtsdatum;
    QString Taufdatum;
    QString Sterbedatum;
    QString Bestattungsdatum;
    qint64 GEDCOMzeile = 0;
    qint64 recordLine = 0;

    void start(QStringView line, qint64 lineIndex) {
        for (QString* field : {&Indexnummer, &Vornamen, &Nachname, &Geschlecht, &Geburtsdatum,
                               &Taufdatum, &Sterbedatum, &Bestattungsdatum})
            field->resize(0);
        Indexnummer.append(u'@');
        Indexnummer.append(NthFieldView(line, u"@", 2));
        Indexnummer.append(u'@');
        GEDCOMzeile = 0;
        recordLine = lineIndex;
    }

    Datensatz summary() const {
        using Field = Datensatz::Field;
        Datensatz::Texts texts;
        texts[std::size_t(Field::Indexnummer)] = Indexnummer;
        texts[std::size_t(Field::Vornamen)] = Vornamen;
        texts[std::size_t(Field::Nachname)] = Nachname;
        texts[std::size_t(Field::Geschlecht)] = Geschlecht;
        texts[std::size_t(Field::Geburtsdatum)] = Geburtsdatum;
        texts[std::size_t(Field::Taufdatum)] = Taufdatum;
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

/// Consumes the lines below the event line i whose level is above 1; the last level-2 DATE
/// line among them sets field. Leaves i on the last consumed line (past the end when the lines
/// end there).
void scanDate(LineStore& lines, qsizetype& i, qsizetype last, QString& field) {
    while (true) {
        const qsizetype next = i + 1;
        if (next > last) {
            i = next;
            return;
        }
        const QStringView line = storeLeftTrimmed(lines, next);
        const QStringView trimmed = RTrimView(line);
        if (!(Val(trimmed) > 1))
            return;
        i = next;
        if (StartsWithNoCase(trimmed, u"2 DATE "))
            assign(field, NthFieldView(line, u"2 DATE ", 2));
    }
}

/// The rules for a level-1 line inside an individual record.
void applyPersonLine(LineStore& lines, qsizetype& i, qsizetype last, QStringView line,
                     QStringView trimmed, PersonDraft& person) {
    if (StartsWithNoCase(trimmed, u"1 NAME ")) {
        person.GEDCOMzeile = i;
        const QStringView value = NthFieldView(line, u"1 NAME ", 2);
        assign(person.Vornamen, NthFieldView(value, u"/", 1));
        assign(person.Nachname, NthFieldView(value, u"/", 2));
    } else if (StartsWithNoCase(trimmed, u"1 BIRT")) {
        scanDate(lines, i, last, person.Geburtsdatum);
    } else if (StartsWithNoCase(trimmed, u"1 CHR")) {
        scanDate(lines, i, last, person.Taufdatum);
    } else if (StartsWithNoCase(trimmed, u"1 DEAT")) {
        scanDate(lines, i, last, person.Sterbedatum);
    } else if (StartsWithNoCase(trimmed, u"1 BURI") || StartsWithNoCase(trimmed, u"1 CREM")) {
        scanDate(lines, i, last, person.Bestattungsdatum);
    } else if (StartsWithNoCase(trimmed, u"1 SEX ")) {
        assign(person.Geschlecht, TrimView(NthFieldView(line, u"1 SEX ", 2)));
    }
}

/// Puts the key of a record line (see RecordKey) into key, keeping its buffer.
void storeRecordKey(QString& key, QStringView line, RecordType type) {
    key.resize(0);
    key.append(u'@');
    key.append(NthFieldView(line, u"@", 2));
    key.append(QStringView(kTypeMarks[int(type)]));
}

} // namespace

QString recordTypeName(RecordType type) {
    return QString::fromUtf16(kTypeNames[int(type)]);
}

QString recordTypeMark(RecordType type) {
    return QString::fromUtf16(kTypeMarks[int(type)]);
}

std::optional<RecordType> recordTypeOf(QStringView trimmedLine) {
    if (InStr(trimmedLine, kTypeMarks[int(RecordType::NOTE)]) > 0)
        return RecordType::NOTE;
    for (RecordType type : kEndingTypes) {
        if (EndsWithNoCase(trimmedLine, kTypeMarks[int(type)]))
            return type;
    }
    return std::nullopt;
}

QString RecordKey(QStringView line, RecordType type) {
    QString key;
    storeRecordKey(key, line, type);
    return key;
}

RecordIndex BuildRecordIndex(LineStore& lines, const IndexProgress& hooks) {
    RecordIndex index;
    const qsizetype last = lines.size() - 1;
    index.progress = progressScaleFor(last);
    const qint64 divisor = index.progress.divisor;
    if (hooks.value)
        hooks.value->store(0, std::memory_order_relaxed);

    // Per type, the line index of each key in the ordinals' key order; the line-index
    // dictionaries share the ordinals' keys.
    std::array<QList<qint64>, kRecordTypeCount> recordLineIndexes;
    std::array<qint64, kRecordTypeCount> recordLines{};
    QString key;
    PersonDraft draft;
    bool inPerson = false;
    const auto endPerson = [&] {
        if (inPerson)
            index.Personendaten.last() = draft.summary();
        inPerson = false;
    };
    for (qsizetype i = 0; i <= last; ++i) {
        if (hooks.abort && hooks.abort->load(std::memory_order_relaxed)) {
            index.aborted = true;
            break;
        }
        if (hooks.value)
            hooks.value->store(i / divisor, std::memory_order_relaxed);

        const QStringView line = storeLeftTrimmed(lines, i);
        const QStringView trimmed = RTrimView(line);
        if (EqualsNoCase(trimmed, u"0 TRLR")) {
            index.rows.append(TopRow{i, false});
            index.trailer = i;
            break;
        }
        const double level = Val(trimmed);
        if (level == 0) {
            index.rows.append(TopRow{i, true});
            endPerson();
            const std::optional<RecordType> type = recordTypeOf(trimmed);
            if (!type)
                continue;
            const int k = int(*type);
            storeRecordKey(key, line, *type);
            RecordDictionary& ordinals = index.ordinals[std::size_t(k)];
            QList<qint64>& lineIndexes = recordLineIndexes[std::size_t(k)];
            if (ordinals.insert(key, recordLines[std::size_t(k)]++))
                lineIndexes.append(i);
            else
                lineIndexes[ordinals.positionOf(key)] = i;
            if (*type == RecordType::INDI) {
                draft.start(line, i);
                index.Personendaten.append(Datensatz());
                inPerson = true;
            }
        } else if (inPerson && level == 1) {
            applyPersonLine(lines, i, last, line, trimmed, draft);
        }
    }
    endPerson();

    for (int k = 0; k < kRecordTypeCount; ++k) {
        const std::size_t at = std::size_t(k);
        index.lineIndexes[at] = index.ordinals[at].withValues(std::move(recordLineIndexes[at]));
        const qsizetype count = index.ordinals[at].count();
        index.captions[at] =
            recordTypeName(RecordType(k)) + QStringLiteral(" (") + Str(count) + u')';
        index.enabled[at] = count > 0;
    }
    return index;
}

} // namespace kvr
