#include "IndexOracle.h"

#include "FuzzTarget.h"

#include <QStringList>

namespace kvr::fuzz {

namespace {

bool isBlankOrLineEnd(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

QStringView withoutEnds(QStringView line) {
    while (!line.isEmpty() && isBlankOrLineEnd(line.front()))
        line = line.sliced(1);
    while (!line.isEmpty() && isBlankOrLineEnd(line.back()))
        line.chop(1);
    return line;
}

QStringView withoutLeadingSpace(QStringView line) {
    while (!line.isEmpty() && isBlankOrLineEnd(line.front()))
        line = line.sliced(1);
    return line;
}

} // namespace

qsizetype firstTrailerLine(const LineStore& lines) {
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (withoutEnds(lines.at(i)).compare(u"0 TRLR", Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void requireIndexEnd(const RecordIndex& index, const LineStore& before, const LineStore& after) {
    const qsizetype trailer = firstTrailerLine(before);
    require(index.trailer == trailer, "the index ends elsewhere than at the first trailer line");
    require(after.size() == before.size(), "the index pass changed the number of lines");
    if (trailer >= 0)
        require(!index.rows.isEmpty() && index.rows.last().line == trailer &&
                    !index.rows.last().folder,
                "the last row is not the trailer's plain row");
    const qsizetype visited = trailer < 0 ? before.size() : trailer + 1;
    for (qsizetype i = 0; i < before.size(); ++i) {
        const QStringView expected =
            i < visited ? withoutLeadingSpace(before.at(i)) : QStringView(before.at(i));
        require(after.at(i) == expected, i < visited
                                             ? "a line up to the trailer keeps leading white space"
                                             : "a line after the trailer was changed");
    }
}

QString indexText(const RecordIndex& index, const LineStore& lines) {
    QStringList out;
    QStringList rows;
    for (const TopRow& row : index.rows)
        rows.append(QString::number(row.line) + (row.folder ? "" : "."));
    out.append(rows.join(u' '));
    for (int k = 0; k < kRecordTypeCount; ++k) {
        const RecordDictionary& ordinals = index.ordinals[std::size_t(k)];
        const RecordDictionary& lineIndexes = index.lineIndexes[std::size_t(k)];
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
