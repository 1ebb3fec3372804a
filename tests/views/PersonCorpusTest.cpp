/*
 * Runs the person scan over real GEDCOM files of the corpus and compares relatives, names and
 * notes with what those files hold. A test loads and indexes a file, finds the person's index,
 * scans that person and checks the result. The relatives test also goes on from a scan's labels to
 * the next person, so the labels must lead back to the right records.
 */
#include "CorpusDocument.h"
#include "KvrTest.h"
#include "PersonLines.h"

#include "core/TextHelpers.h"
#include "views/PersonRecordScan.h"
#include "views/PersonView.h"

#include <memory>

namespace {

// Indexes the document before handing it over, since personIndex and personNamedIn look persons up
// in its ordinals.
std::unique_ptr<kvr::Document> loadCorpusFile(const QString& relative) {
    auto document = kvr::test::loadCorpusDocument(relative);
    document->reindex();
    return document;
}

// Persons count from 1 here, the way personIndex returns them, so missingFamily can pass 1 for the
// first one.
kvr::PersonScan scanOf(const kvr::Document& document, qint64 index) {
    return kvr::scanPerson(kvr::personSourcesOf(document), document.Personendaten().at(index));
}

} // namespace

class PersonCorpusTest : public QObject {
    Q_OBJECT
private slots:
    void relativesBothWays() {
        KVR_REQUIRE_CORPUS();
        const auto document = loadCorpusFile("edge-cases/relationships-complex.ged");
        const qint64 robert = kvr::test::personIndex(*document, "@I00034@");
        const kvr::PersonScan scan = scanOf(*document, robert);
        // Parent labels start with a blank, while the entries of partners and children have none;
        // personNamedIn has to read a person out of both forms.
        QCOMPARE(scan.father, u" (@I00032@) Lawrence /Knight/");
        QCOMPARE(scan.mother, u" (@I00033@) Yvonne /Johnson/");
        QCOMPARE(scan.partners, QStringList{"(@I00036@) Roberta /King/"});
        QCOMPARE(scan.children.size(), 3);
        QVERIFY(scan.children.first().startsWith(u"(@I00037@) "));

        // From the father back to the son, and from the son's wife back to him.
        const qint64 father =
            kvr::personNamedIn(scan.father, document->ordinal(kvr::RecordType::INDI));
        QCOMPARE(father, kvr::test::personIndex(*document, "@I00032@"));
        QVERIFY(scanOf(*document, father).children.contains(u"(@I00034@) Robert /Knight/"));
        const qint64 wife =
            kvr::personNamedIn(scan.partners.first(), document->ordinal(kvr::RecordType::INDI));
        QCOMPARE(scanOf(*document, wife).partners, QStringList{"(@I00034@) Robert /Knight/"});
    }

    // Even with no partner or child to list, the scan has to come through with the person's name
    // intact.
    void missingFamily() {
        KVR_REQUIRE_CORPUS();
        const auto document = loadCorpusFile("malformed/missing-xref.ged");
        const kvr::PersonScan scan = scanOf(*document, 1);
        QVERIFY(scan.partners.isEmpty());
        QVERIFY(scan.children.isEmpty());
        QCOMPARE(kvr::nameOf(*document->outline(), scan.person), u"John Smith");
    }

    void continuationsAtTheNoteLevel() {
        KVR_REQUIRE_CORPUS();
        // The person notes continue at their own level, which ends them after their first line.
        const auto document = loadCorpusFile("edge-cases/cont-conc.ged");
        QCOMPARE(scanOf(*document, 1).person.Bemerkung(),
                 u"This individual has a long biographical note that spans multiple");
    }

    void notePointer() {
        KVR_REQUIRE_CORPUS();
        const auto document = loadCorpusFile("gedcom-5.5/torture-test/TGC55C.ged");
        // The note is turned into a QString within this statement, because the scan result is a
        // temporary that ends with it.
        const QString note = scanOf(*document, kvr::test::personIndex(*document, "@I14@"))
                                 .person.Bemerkung()
                                 .toString();
        // Notes are joined with EndOfLine(), so the expected text uses it too; two in a row stand
        // for an empty line after the heading.
        const QString lineEnd = kvr::EndOfLine();
        QVERIFY2(note.startsWith("Comments on \"Charlie Accented ANSEL\" INDIVIDUAL Record." +
                                 lineEnd + lineEnd + "To represent accented characters"),
                 qPrintable(note.left(120)));
    }
};

KVR_TEST(PersonCorpusTest)
#include "PersonCorpusTest.moc"
