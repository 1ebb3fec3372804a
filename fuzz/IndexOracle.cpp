/*
 * Judges an index pass by comparing it with the lines before and after it, and flattens an index
 * to text. requireIndexEnd takes the trailer from a fresh outline of the processed lines, then
 * holds the index's end, its last row and each line against that. indexText writes the parts in a
 * fixed order, so two results can be compared as plain strings.
 */
#include "IndexOracle.h"

#include "FuzzTarget.h"

#include "gedcom/LineOutline.h"

#include <QStringList>

namespace kvr::fuzz {

namespace {

// Just these four characters count: a no-break space or form feed ends the trimming and stays in
// the line.
bool isBlankOrLineEnd(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

QStringView withoutLeadingSpace(QStringView line) {
    while (!line.isEmpty() && isBlankOrLineEnd(line.front()))
        line = line.sliced(1);
    return line;
}

} // namespace

void requireIndexEnd(const RecordIndex& index, const LineStore& before, const LineStore& after) {
    const qsizetype trailer = LineOutline::of(after)->trailerLine();
    require(index.trailer == trailer, "the index ends elsewhere than at the trailer line");
    // Must come before the loop below, which uses before's size to index into after.
    require(after.size() == before.size(), "the index pass changed the number of lines");
    if (trailer >= 0)
        require(!index.rows.isEmpty() && index.rows.last().line == trailer &&
                    !index.rows.last().folder,
                "the last row is not the trailer's plain row");
    const qsizetype visited = trailer < 0 ? before.size() : trailer + 1;
    for (qsizetype i = 0; i < before.size(); ++i) {
        const QStringView trimmed = withoutLeadingSpace(before.at(i));
        if (i < visited)
            require(after.at(i) == trimmed, "a line up to the trailer keeps leading white space");
        else
            require(after.at(i) == before.at(i) || after.at(i) == trimmed,
                    "a line after the trailer was changed");
    }
}

QString indexText(const RecordIndex& index, const LineStore& lines) {
    QStringList out;
    QStringList rows;
    // A dot marks a plain row: "0 7 12." has folders at 0 and 7.
    for (const TopRow& row : index.rows)
        rows.append(QString::number(row.line) + (row.folder ? "" : "."));
    out.append(rows.join(u' '));
    for (int k = 0; k < kRecordTypeCount; ++k) {
        const RecordDictionary& ordinals = index.ordinals[std::size_t(k)];
        const RecordDictionary& lineIndexes = index.lineIndexes[std::size_t(k)];
        // The loop below walks the ordinals alone, so a key held just by lineIndexes shows only in
        // the second count.
        out.append(QString::number(ordinals.count()) + u'/' + QString::number(lineIndexes.count()));
        for (const auto& entry : ordinals)
            out.append(QStringLiteral("%1=%2@%3")
                           .arg(entry.key)
                           .arg(entry.value)
                           .arg(lineIndexes.value(entry.key, -1)));
    }
    for (const Datensatz& person : index.Personendaten) {
        QStringList fields;
        for (int field = 0; field < Datensatz::kFieldCount; ++field)
            fields.append(person.text(Datensatz::Field(field)).toString());
        out.append(QStringLiteral("%1/%2:").arg(person.recordLine).arg(person.GEDCOMzeile) +
                   fields.join(u'|'));
    }
    for (std::size_t k = 0; k < index.captions.size(); ++k)
        out.append(index.captions[k] + (index.enabled[k] ? u'+' : u'-'));
    out.append(QString::number(index.trailer) + (index.aborted ? u'!' : u'.'));
    out.append(lines.toStringList().join(u'\n'));
    return out.join(u'\n');
}

} // namespace kvr::fuzz
