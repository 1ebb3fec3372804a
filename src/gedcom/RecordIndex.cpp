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
            field = NthField(line, u"2 DATE ", 2);
    }
}

/// The rules for a level-1 line inside an individual record.
void applyPersonLine(LineStore& lines, qsizetype& i, qsizetype last, QStringView line,
                     QStringView trimmed, Datensatz& person) {
    if (StartsWithNoCase(trimmed, u"1 NAME ")) {
        person.GEDCOMzeile = i;
        const QStringView value = NthFieldView(line, u"1 NAME ", 2);
        person.Vornamen[1] = NthField(value, u"/", 1);
        person.Nachname[1] = NthField(value, u"/", 2);
    } else if (StartsWithNoCase(trimmed, u"1 BIRT")) {
        scanDate(lines, i, last, person.Geburtsdatum);
    } else if (StartsWithNoCase(trimmed, u"1 CHR")) {
        scanDate(lines, i, last, person.Taufdatum);
    } else if (StartsWithNoCase(trimmed, u"1 DEAT")) {
        scanDate(lines, i, last, person.Sterbedatum);
    } else if (StartsWithNoCase(trimmed, u"1 BURI") || StartsWithNoCase(trimmed, u"1 CREM")) {
        scanDate(lines, i, last, person.Bestattungsdatum);
    } else if (StartsWithNoCase(trimmed, u"1 SEX ")) {
        person.Geschlecht = Trim(NthFieldView(line, u"1 SEX ", 2));
    }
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
    const QStringView id = NthFieldView(line, u"@", 2);
    const QStringView mark = kTypeMarks[int(type)];
    QString key;
    key.reserve(1 + id.size() + mark.size());
    key.append(u'@');
    key.append(id);
    key.append(mark);
    return key;
}

RecordIndex BuildRecordIndex(LineStore& lines, const IndexProgress& hooks) {
    RecordIndex index;
    const qsizetype last = lines.size() - 1;
    index.progress = progressScaleFor(last);
    const qint64 divisor = index.progress.divisor;
    if (hooks.value)
        hooks.value->store(0, std::memory_order_relaxed);

    std::array<qint64, kRecordTypeCount> recordLines{};
    Datensatz* person = nullptr;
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
            person = nullptr;
            const std::optional<RecordType> type = recordTypeOf(trimmed);
            if (!type)
                continue;
            const int k = int(*type);
            const QString key = RecordKey(line, *type);
            index.ordinals[k].insert(key, recordLines[k]++);
            index.lineIndexes[k].insert(key, i);
            if (*type == RecordType::INDI) {
                auto summary = std::make_shared<Datensatz>();
                summary->Vornamen.append(QString());
                summary->Nachname.append(QString());
                summary->Indexnummer = u'@' + NthField(line, u"@", 2) + u'@';
                person = summary.get();
                index.Personendaten.append(std::move(summary));
            }
        } else if (person && level == 1) {
            applyPersonLine(lines, i, last, line, trimmed, *person);
        }
    }

    for (int k = 0; k < kRecordTypeCount; ++k) {
        const qsizetype count = index.ordinals[k].count();
        index.captions[k] =
            recordTypeName(RecordType(k)) + QStringLiteral(" (") + Str(count) + u')';
        index.enabled[k] = count > 0;
    }
    return index;
}

} // namespace kvr
