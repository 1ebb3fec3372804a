/*
 * Builds a large GEDCOM file by repeating the body of a small one. The source is cut into lines,
 * each parsed for level, tag and pointer, and the lines are grouped into records, one from each
 * level-0 line to the next. Constructing a Copier does all of this and fixes the number offset
 * between copies; build then writes the records out, while the byte counts serve to choose how
 * many copies a target size needs. Lines are views into the source bytes, so the source must
 * outlive the Copier.
 */
#include "GedcomCopies.h"

#include <QByteArrayView>
#include <QList>
#include <QSet>

#include <algorithm>
#include <limits>
#include <optional>

namespace kvr::bench {

namespace {

/// One line of the source with its line end, and where its pointer lies (if any).
struct Line {
    QByteArrayView text;
    // Offset of the opening "@" within text, -1 without a pointer; the length counts both "@".
    qsizetype pointerStart = -1;
    qsizetype pointerLength = 0;
    // Stays -1 when the line has no readable level; such a line remains part of the record before
    // it.
    int level = -1;
    QByteArrayView tag;
};

// Header and Once records are written only with copy 0, Other records with every copy; the trailer
// is held apart and comes last.
enum class RecordKind { Header, Once, Other, Trailer };

struct Record {
    RecordKind kind = RecordKind::Other;
    qsizetype firstLine = 0;
    // One past the last line of the record.
    qsizetype endLine = 0;
};

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isLineEnd(char c) {
    return c == '\n' || c == '\r';
}

/// Splits at CR LF, LF CR, CR or LF; each line keeps its line end.
QList<QByteArrayView> splitLines(QByteArrayView bytes) {
    QList<QByteArrayView> lines;
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < bytes.size()) {
        if (!isLineEnd(bytes[i])) {
            ++i;
            continue;
        }
        const char first = bytes[i++];
        // A second line-end character belongs to the same end only if it differs from the first:
        // "\r\n" ends one line, "\n\n" ends two.
        if (i < bytes.size() && isLineEnd(bytes[i]) && bytes[i] != first)
            ++i;
        lines.append(bytes.sliced(start, i - start));
        start = i;
    }
    if (start < bytes.size())
        lines.append(bytes.sliced(start));
    return lines;
}

/// Whether text is a pointer: "@", at least one character that is no "@", "@"; not an escape
/// such as "@#DJULIAN@".
bool isPointer(QByteArrayView text) {
    if (text.size() < 3 || text.front() != '@' || text.back() != '@' || text[1] == '#')
        return false;
    const QByteArrayView inner = text.sliced(1, text.size() - 2);
    return std::none_of(inner.begin(), inner.end(),
                        [](char c) { return c == '@' || isBlank(c) || isLineEnd(c); });
}

Line parseLine(QByteArrayView text) {
    Line line;
    line.text = text;
    qsizetype end = text.size();
    while (end > 0 && isLineEnd(text[end - 1]))
        --end;
    qsizetype i = 0;
    // A byte order mark is stepped over for parsing but stays in text, so offsets still fit and
    // copy 0 writes it out.
    if (text.startsWith("\xEF\xBB\xBF"))
        i = 3;
    while (i < end && isBlank(text[i]))
        ++i;
    const qsizetype levelStart = i;
    while (i < end && isDigit(text[i]))
        ++i;
    if (i == levelStart || i - levelStart > 2)
        return line;
    line.level = text.sliced(levelStart, i - levelStart).toInt();
    while (i < end && isBlank(text[i]))
        ++i;
    auto field = [&] {
        const qsizetype start = i;
        while (i < end && !isBlank(text[i]))
            ++i;
        const QByteArrayView found = text.sliced(start, i - start);
        while (i < end && isBlank(text[i]))
            ++i;
        return std::pair{start, found};
    };
    const auto [firstStart, first] = field();
    // Only on level 0 is the first field an identifier, with the tag behind it: "0 @I7@ INDI"
    // gives pointerStart 2, pointerLength 4 and tag "INDI".
    if (line.level == 0 && isPointer(first)) {
        line.pointerStart = firstStart;
        line.pointerLength = first.size();
        line.tag = field().second;
        return line;
    }
    line.tag = first;
    // The value reaches to the line end, so a pointer inside running text or followed by a blank
    // is not taken for one.
    const QByteArrayView value = text.sliced(i, end - i);
    if (isPointer(value)) {
        line.pointerStart = i;
        line.pointerLength = value.size();
    }
    return line;
}

/// The number of an identifier: its final run of digits (0 without one) and where it starts.
std::pair<qint64, qsizetype> identifierNumber(QByteArrayView inner) {
    qsizetype start = inner.size();
    while (start > 0 && isDigit(inner[start - 1]))
        --start;
    qint64 number = 0;
    for (qsizetype i = start; i < inner.size(); ++i) {
        // Stops before the multiplication could overflow and returns a capped number instead.
        if (number > (std::numeric_limits<qint64>::max() - 9) / 10)
            return {std::numeric_limits<qint64>::max() / 10, start};
        number = number * 10 + (inner[i] - '0');
    }
    return {number, start};
}

class Copier {
public:
    explicit Copier(const QByteArray& source) {
        for (QByteArrayView text : splitLines(source))
            lines.append(parseLine(text));
        collectRecords();
        qint64 largest = 0;
        for (const Line& line : std::as_const(lines))
            if (line.pointerStart >= 0)
                largest = std::max(largest, identifierNumber(inner(line)).first);
        // Largest number 120 takes step from 10 over 100 to 1000, so copy 1 starts above every
        // source number. The second condition keeps step itself from overflowing.
        while (step <= largest && step <= std::numeric_limits<qint64>::max() / 10)
            step *= 10;
    }

    QByteArray build(qint64 copies) const {
        QByteArray out;
        // A tenth is added to the estimate because the numbers in the copies grow longer.
        out.reserve(qsizetype(std::min<qint64>((onceBytes() + copies * otherBytes()) * 11 / 10 + 16,
                                               std::numeric_limits<qsizetype>::max() / 2)));
        for (const Record& record : records)
            if (record.kind != RecordKind::Trailer)
                appendRecord(out, record, 0);
        for (qint64 copy = 1; copy < copies; ++copy)
            for (const Record& record : records)
                if (record.kind == RecordKind::Other)
                    appendRecord(out, record, copy);
        if (trailer)
            appendRecord(out, *trailer, 0);
        else
            out += "0 TRLR\n";
        return out;
    }

    qint64 onceBytes() const { return bytesOf(false); }
    qint64 otherBytes() const { return bytesOf(true); }

private:
    static QByteArrayView inner(const Line& line) {
        return line.text.sliced(line.pointerStart + 1, line.pointerLength - 2);
    }

    void collectRecords() {
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const Line& line = lines[i];
            // The first line opens a record whatever its level, so lines ahead of the first
            // level-0 line are not lost.
            if (line.level != 0 && !records.isEmpty())
                continue;
            if (!records.isEmpty())
                records.last().endLine = i;
            Record record;
            record.firstLine = i;
            record.endLine = lines.size();
            if (line.tag == "HEAD")
                record.kind = RecordKind::Header;
            else if (line.tag == "TRLR")
                record.kind = RecordKind::Trailer;
            else if (line.tag == "SUBM" || line.tag == "SUBN")
                record.kind = RecordKind::Once;
            // Remembered so that pointers to these records stay unchanged in each copy, as the
            // records themselves exist once.
            if (record.kind == RecordKind::Once && line.pointerStart >= 0)
                onceIdentifiers.insert(inner(line).toByteArray());
            records.append(record);
            // The trailer is a single line and ends the reading; lines after it are dropped.
            if (record.kind == RecordKind::Trailer) {
                records.last().endLine = i + 1;
                break;
            }
        }
        // Taken out of the list, the trailer is counted by neither onceBytes nor otherBytes.
        for (qsizetype i = 0; i < records.size(); ++i)
            if (records[i].kind == RecordKind::Trailer) {
                trailer = records[i];
                records.remove(i);
                break;
            }
    }

    qint64 bytesOf(bool other) const {
        qint64 total = 0;
        for (const Record& record : records)
            if ((record.kind == RecordKind::Other) == other)
                for (qsizetype i = record.firstLine; i < record.endLine; ++i)
                    total += lines[i].text.size();
        return total;
    }

    void appendRecord(QByteArray& out, const Record& record, qint64 copy) const {
        for (qsizetype i = record.firstLine; i < record.endLine; ++i) {
            const Line& line = lines[i];
            if (copy == 0 || line.pointerStart < 0 ||
                onceIdentifiers.contains(inner(line).toByteArray())) {
                out += line.text;
                continue;
            }
            const QByteArrayView id = inner(line);
            // With step 1000, copy 1 turns "0 @I7@ INDI" into "0 @I1007@ INDI": the text up to
            // "@", the prefix "I", 7 + 1000, then the rest from the closing "@". An identifier
            // without digits gets the number appended.
            const auto [number, digitsStart] = identifierNumber(id);
            out += line.text.first(line.pointerStart + 1);
            out += id.first(digitsStart);
            out += QByteArray::number(number + copy * step);
            out += line.text.sliced(line.pointerStart + line.pointerLength - 1);
        }
    }

    QList<Line> lines;
    QList<Record> records;
    std::optional<Record> trailer;
    QSet<QByteArray> onceIdentifiers;
    qint64 step = 10;
};

} // namespace

QByteArray buildCopies(const QByteArray& source, qint64 copies) {
    return Copier(source).build(std::max<qint64>(copies, 1));
}

qint64 copiesForSize(const QByteArray& source, qint64 targetBytes) {
    const Copier copier(source);
    const qint64 body = std::max<qint64>(copier.otherBytes(), 1);
    // With 100 bytes written once, a body of 300 and a target of 1000, rest is 892 and rounding up
    // gives 3 copies. Longer identifiers are not counted, and a negative rest ends at 1.
    const qint64 rest = targetBytes - copier.onceBytes() - 8;
    return std::max<qint64>(1, (rest + body - 1) / body);
}

} // namespace kvr::bench
