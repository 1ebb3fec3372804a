/*
 * Turns GEDCOM bytes into plain string lists, so that tests can compare two files by comparing
 * lists. One path runs the standard checks and returns their findings; the other decodes and
 * indexes a document and writes down what the lists, summaries, details and header view read from
 * it.
 */
#include "FileReaders.h"

#include "PersonDetailsText.h"
#include "RunFixture.h"

#include "analysis/HeadlessAnalysis.h"
#include "findings/Message.h"
#include "views/HeaderScan.h"

#include <algorithm>

namespace kvr::test {

QString levelFinding(qsizetype lineNumber) {
    return QStringLiteral("Allgemeiner Fehler|#|Fehler|#|(Zeile %1) Die Ebenennummer muss eine "
                          "Zahl im Bereich 0-99 sein.")
        .arg(lineNumber);
}

// The flag picks the release too: 2 with 5.5.1, 0 without.
QStringList findingsOf(const QByteArray& bytes, bool gedcom551) {
    QStringList found;
    for (const QString& message : messagesOf(
             *runToEnd(germanRunInput(bytes, gedcom551, gedcom551 ? 2 : 0), RunChecks::standard())))
        if (!message.section(kMessageSeparator, 0, 0).isEmpty())
            found.append(message);
    // Makes two results comparable whatever order the findings were reported in.
    std::sort(found.begin(), found.end());
    return found;
}

std::unique_ptr<Document> documentOf(const QByteArray& bytes) {
    auto document = std::make_unique<Document>();
    document->setLines(decodeGedcomBytes(bytes).lines);
    // The index is built from the lines, so this has to follow setLines; readersOf reads that
    // index.
    document->reindex();
    return document;
}

QStringList readersOf(const Document& document, const LineMap& lineOf) {
    const auto lineText = [&lineOf](qint64 line) {
        // An empty LineMap tests as false, and the index is then written unchanged.
        return QString::number(lineOf ? lineOf(line) : line);
    };
    const RecordIndex& index = document.Tabellen();
    QStringList read;
    for (const TopRow& row : index.rows)
        read.append(QStringLiteral("row ") + lineText(row.line) + (row.folder ? "" : "."));
    for (int type = 0; type < kRecordTypeCount; ++type)
        read.append(QStringLiteral("records ") + index.captions[std::size_t(type)]);
    for (const Datensatz& person : index.Personendaten) {
        QStringList fields;
        for (int field = 0; field < Datensatz::kFieldCount; ++field)
            fields.append(person.text(Datensatz::Field(field)).toString());
        // The fields are joined by "|" and the line follows "@", as in "person a|b|c@12".
        read.append(QStringLiteral("person ") + fields.join(u'|') + u'@' +
                    lineText(person.GEDCOMzeile));
    }
    for (const QString& details : personDetailsOf(document))
        read.append(QStringLiteral("details ") + details);
    const HeaderFields header = readHeader(document);
    read.append(QStringLiteral("header ") +
                QStringList(header.values.begin(), header.values.end()).join(u'|') + u'|' +
                header.name + u'|' + header.ver + u'|' + header.note);
    return read;
}

} // namespace kvr::test
