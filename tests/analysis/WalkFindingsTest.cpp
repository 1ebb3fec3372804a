/*
 * Runs the standard checks over small GEDCOM files and compares the complete German message list,
 * so a surplus, lacking or reordered message fails a row. Each data row gives the file's bytes,
 * the grammar (5.5.1 or 5.5), the GEDCOM-L release and the expected messages. The lambdas in
 * findings_data build those messages from a source prefix, a line and a tag. findings() then sends
 * the bytes through germanRunInput and runToEnd and takes off the closing message before it
 * compares.
 */
#include "KvrTest.h"
#include "RunFixture.h"

using namespace kvr;
using namespace kvr::test;

namespace {

/// A valid file around lines: the header, a submitter and the individual @I1@, whose NAME line
/// ends the individual unless lines go on with it; then rest and the trailer.
QByteArray fileAround(const char* lines) {
    return QByteArray("0 HEAD\n1 SOUR Prog\n1 SUBM @U1@\n1 GEDC\n2 VERS 5.5.1\n"
                      "2 FORM LINEAGE-LINKED\n1 CHAR UTF-8\n0 @U1@ SUBM\n1 NAME Kalvora team\n"
                      "0 @I1@ INDI\n1 NAME Ann /Doe/\n") +
           lines + "0 TRLR\n";
}

} // namespace

// Whole runs on small files, as kvr-bench --messages prints them with the built-in texts: a
// line below a line that takes none, a level jump and the lines below a pointer link are
// reported and passed over without ending their structure, a value is the whole text behind
// its tag, the required STAT date belongs to GEDCOM 5.5.1 only, name pieces stand in any order,
// and a misplaced standard tag is reported as misplaced in the grammar in force.
class WalkFindingsTest : public QObject {
    Q_OBJECT

private slots:
    void findings_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("gedcom551");
        QTest::addColumn<int>("release");
        QTest::addColumn<QStringList>("expected");
        // These prefixes hold source and severity with their separators, so the lambdas add just
        // the line part and the text.
        const QString indi = QStringLiteral("Fehler in INDI-Record @I1@|#|Fehler|#|");
        const QString fam = QStringLiteral("Fehler in FAM-Record @F1@|#|Fehler|#|");
        const QString head = QStringLiteral("Fehler in HEAD-Record|#|Fehler|#|");
        const QString reference = QStringLiteral("Fehlerhafter Verweis|#|Fehler|#|");
        const QString userTag = QStringLiteral("Individuelles Kennzeichen|#|Hinweis|#|");
        // The line given here is that of the tag which takes no substructure, not that of the line
        // found below it.
        const auto leaf = [](const QString& source, int line, const char* tag) {
            return source + QStringLiteral("(Zeile %1) Das Kennzeichen %2 erlaubt keine "
                                           "Unterstruktur.")
                                .arg(line)
                                .arg(QLatin1String(tag));
        };
        // Used for a tag that the grammar knows but does not allow at this place; the text names
        // no grammar, unlike the one for an unknown tag.
        const auto misplaced = [](const QString& source, int line, const char* tag) {
            return source + QStringLiteral("(Zeile %1) Das Kennzeichen '%2' ist an dieser Stelle "
                                           "unzulässig.")
                                .arg(line)
                                .arg(QLatin1String(tag));
        };
        const auto unknown = [](const QString& source, int line, const char* tag,
                                const char* grammar) {
            return source + QStringLiteral("(Zeile %1) Das Kennzeichen '%2' ist in GEDCOM %3 "
                                           "unzulässig.")
                                .arg(line)
                                .arg(QLatin1String(tag), QLatin1String(grammar));
        };
        // Captures indi, so it fits dates of the individual; the family case below spells out the
        // same text with its own prefix.
        const auto invalidDate = [&](int line) {
            return indi + QStringLiteral("(Zeile %1) Die Angabe zu <DATE_VALUE> ist unzulässig.")
                              .arg(line);
        };

        const QByteArray eventAge =
            fileAround("1 BIRT\n2 AGE 25y\n3 XYZ Adult\n2 FOO x\n2 DATE garbage date\n");
        QTest::newRow("line below an event's AGE, 5.5.1")
            << eventAge << true << 0
            << QStringList{leaf(indi, 13, "AGE"), unknown(indi, 15, "FOO", "5.5.1"),
                           invalidDate(16)};
        // The same bytes under the other grammar: the message for the unknown FOO is the one that
        // changes, because its text names the grammar.
        QTest::newRow("line below an event's AGE, 5.5")
            << eventAge << false << 0
            << QStringList{leaf(indi, 13, "AGE"), unknown(indi, 15, "FOO", "5.5"), invalidDate(16)};
        QTest::newRow("line below a family event's spouse age")
            << fileAround("1 FAMS @F1@\n0 @F1@ FAM\n1 HUSB @I1@\n1 MARR\n2 HUSB\n3 AGE 25y\n"
                          "4 PHRASE Adult\n2 FOO x\n2 DATE garbage date\n")
            << true << 0
            << QStringList{
                   leaf(fam, 17, "AGE"), unknown(fam, 19, "FOO", "5.5.1"),
                   fam + QStringLiteral("(Zeile 20) Die Angabe zu <DATE_VALUE> ist unzulässig.")};

        QTest::newRow("lines below a leaf of a record")
            << fileAround("1 SEX M\n2 FOO x\n3 BAR y\n1 RIN 5\n2 _X y\n3 BAR z\n") << true << 0
            << QStringList{userTag + QStringLiteral("(Zeile 16) 2 _X y"), leaf(indi, 12, "SEX")};
        QTest::newRow("lines below leaves of the header")
            << QByteArray("0 HEAD\n1 SOUR Prog\n2 VERS 1.0\n3 FOO x\n2 NAME Prog\n2 NAME Again\n"
                          "1 SUBM @U1@\n1 GEDC\n2 VERS 5.5.1\n2 FORM LINEAGE-LINKED\n"
                          "1 CHAR UTF-8\n1 LANG German\n2 FOO x\n0 @U1@ SUBM\n"
                          "1 NAME Kalvora team\n0 TRLR\n")
            << false << 0
            << QStringList{
                   leaf(head, 3, "VERS"),
                   head + QStringLiteral("(Zeile 6) Im HEADER_RECORD ist unter 'SOUR' die Angabe "
                                         "'NAME' nur einmal zulässig."),
                   leaf(head, 12, "LANG")};

        const QString obje = QStringLiteral("Fehler in OBJE-Record @O1@|#|Fehler|#|");
        QTest::newRow("lines below a multimedia file's format and title")
            << fileAround("1 OBJE @O1@\n0 @O1@ OBJE\n1 FILE photo.jpg\n2 FORM jpg\n3 TYPE photo\n"
                          "3 MEDI x\n2 TITL Ann\n3 FOO y\n")
            << true << 0 << QStringList{misplaced(obje, 17, "MEDI"), leaf(obje, 18, "TITL")};

        const QByteArray statusDate =
            fileAround("1 BAPL\n2 STAT COMPLETED\n3 DATE 1 JAN 2000\n1 FAMS @F1@\n0 @F1@ FAM\n"
                       "1 HUSB @I1@\n1 SLGS\n2 STAT COMPLETED\n3 DATE 2 FEB 2001\n");
        QTest::newRow("date below an ordinance status, 5.5.1")
            << statusDate << true << 0 << QStringList{};
        // The family's message stands before the individual's although its line comes later; the
        // expected list follows the order of the run, not that of the file.
        QTest::newRow("date below an ordinance status, 5.5")
            << statusDate << false << 0
            << QStringList{misplaced(fam, 20, "DATE"), misplaced(indi, 14, "DATE")};

        const QString repeatedGivn =
            indi + QStringLiteral("(Zeile 15) In der PERSONAL_NAME_STRUCTURE ist die Angabe 'GIVN' "
                                  "nur einmal zulässig.");
        const QByteArray namePieces =
            fileAround("2 GIVN Ann\n2 TYPE birth\n2 SURN Doe\n2 GIVN Anna\n");
        QTest::newRow("name pieces in any order, 5.5.1")
            << namePieces << true << 0 << QStringList{repeatedGivn};
        QTest::newRow("name pieces in any order, 5.5")
            << namePieces << false << 0 << QStringList{misplaced(indi, 13, "TYPE"), repeatedGivn};

        const auto jump = [](int line) {
            return QStringLiteral("Ebenen-Fehler|#|Fehler|#|(Zeile %1) Ebenenstufe erhöht sich um "
                                  "mehr als 1.")
                .arg(line);
        };
        const QString missingO1 =
            QStringLiteral("Fehlerhafter Verweis|#|Fehler|#|(Zeile 13) Datensatz '@O1@' nicht "
                           "vorhanden.");
        QTest::newRow("lines below a pointer link's line, then the event goes on")
            << fileAround("1 BIRT\n2 OBJE @O1@\n3 CROP x\n4 TOP 100\n2 DATE garbage\n2 FOO x\n")
            << true << 0
            << QStringList{missingO1, leaf(indi, 13, "OBJE"), invalidDate(16),
                           unknown(indi, 17, "FOO", "5.5.1")};
        QTest::newRow("level jumps inside events")
            << fileAround("1 BIRT\n3 XYZ Adult\n2 FOO x\n2 DATE garbage date\n1 DEAT\n"
                          "2 AGE 25y\n4 XYZ x\n2 FOO x\n2 DATE garbage date\n")
            << true << 0
            << QStringList{jump(13),
                           jump(18),
                           unknown(indi, 14, "FOO", "5.5.1"),
                           invalidDate(15),
                           unknown(indi, 19, "FOO", "5.5.1"),
                           invalidDate(20)};
        QTest::newRow("a level jump, then a line below a leaf")
            << fileAround("2 GIVN Ann\n4 XYZ a\n3 FOO b\n1 BIRT\n2 AGE 25y\n4 XYZ a\n3 FOO b\n"
                          "2 CAUS x\n4 XYZ a\n3 FOO b\n1 FAMS @F1@\n0 @F1@ FAM\n1 HUSB @I1@\n"
                          "3 XYZ a\n2 FOO b\n")
            << true << 0
            << QStringList{jump(13),
                           jump(17),
                           jump(20),
                           jump(25),
                           leaf(fam, 24, "HUSB"),
                           leaf(indi, 12, "GIVN"),
                           leaf(indi, 16, "AGE"),
                           leaf(indi, 19, "CAUS")};
        QTest::newRow("a level jump, then a line below a leaf of the header")
            << QByteArray("0 HEAD\n1 SOUR Prog\n2 VERS 1.0\n4 FOO x\n3 BAR y\n1 SUBM @U1@\n"
                          "1 DEST Y\n3 XYZ a\n2 FOO b\n1 GEDC\n2 VERS 5.5.1\n"
                          "2 FORM LINEAGE-LINKED\n1 CHAR UTF-8\n0 @U1@ SUBM\n"
                          "1 NAME Kalvora team\n0 TRLR\n")
            << false << 0
            << QStringList{leaf(head, 3, "VERS"), leaf(head, 7, "DEST"), jump(4), jump(8)};
        QTest::newRow("a level jump, then lines below a pointer link and its _PRIM")
            << fileAround("1 OBJE @O1@\n2 _PRIM Y\n4 XYZ a\n3 FOO b\n2 FOO c\n") << true << 2
            << QStringList{
                   QStringLiteral("Header (HEAD)|#|Fehler|#|(Zeile 1) Für die vorhandene "
                                  "Zeichencodierung UTF-8 fehlt das Byte Order Mark (BOM)."),
                   jump(14),
                   QStringLiteral("Fehlerhafter Verweis|#|Fehler|#|(Zeile 12) Datensatz '@O1@' "
                                  "nicht vorhanden."),
                   leaf(indi, 13, "_PRIM"), leaf(indi, 12, "OBJE")};
        QTest::newRow("every line below an event date")
            << fileAround("1 BIRT\n2 DATE 1 JAN 1900\n3 FOO x\n3 ZZZZ y\n") << true << 0
            << QStringList{unknown(indi, 14, "FOO", "5.5.1"), unknown(indi, 15, "ZZZZ", "5.5.1")};
        QTest::newRow("lines below a pointer link of a record")
            << fileAround("1 OBJE @O1@\n2 FOO x\n2 NAME y\n2 _X z\n") << false << 0
            << QStringList{
                   QStringLiteral("Fehlerhafter Verweis|#|Fehler|#|(Zeile 12) Datensatz '@O1@' "
                                  "nicht vorhanden."),
                   userTag + QStringLiteral("(Zeile 15) 2 _X z"), leaf(indi, 12, "OBJE")};
        // The second blank after FAMC belongs to the value, which then begins with a blank and is
        // no pointer. The lines below are therefore checked one by one, PEDI for its text and ZZZZ
        // as an unknown tag, instead of being covered by one message for FAMC.
        QTest::newRow("lines of a child link whose value is no pointer")
            << fileAround("1 FAMC  @F1@\n2 PEDI xyz\n2 ZZZZ z\n") << true << 0
            << QStringList{
                   QStringLiteral("Allgemeiner Fehler|#|Fehler|#|(Zeile 12) GEDCOM-Wert darf nicht "
                                  "mit Leerzeichen beginnen."),
                   QStringLiteral("Fehlender Verweis|#|Fehler|#|(Zeile 12) Kindverweis auf @I1@ in "
                                  "FAM-Record @F1@ nicht gefunden."),
                   indi + QStringLiteral("(Zeile 13) Der Text hinter PEDI ist unzulässig."),
                   unknown(indi, 14, "ZZZZ", "5.5.1")};
        // A value must not be cut at a second occurrence of its tag. The text up to the second
        // _UID has just the 36 characters asked for and would pass, but the whole value has 46 and
        // draws the note; in the same way the message for AGE quotes 3y AGE 4y.
        QTest::newRow("values hold a repeated tag")
            << fileAround("1 BIRT\n2 AGE 3y AGE 4y\n"
                          "1 _UID 000102030405060708090A0B0C0D0E0F78A8 _UID junk\n")
            << true << 2
            << QStringList{
                   QStringLiteral("Header (HEAD)|#|Fehler|#|(Zeile 1) Für die vorhandene "
                                  "Zeichencodierung UTF-8 fehlt das Byte Order Mark (BOM)."),
                   indi + QStringLiteral("(Zeile 13) Der hinter AGE angegebene Text ist "
                                         "unzulässig.    (3y AGE 4y)"),
                   QStringLiteral("_UID|#|Hinweis|#|(Zeile 14) Die _UID ist nicht 36 "
                                  "Zeichen lang.")};

        const QByteArray misplacedTags =
            fileAround("1 CHAR UTF-8\n1 GEDC 5.5\n1 SUBN yes\n1 ORDI yes\n0 @X1@ ZZZZ\n");
        const QString unused = QStringLiteral("Fehlerhafter Verweis|#|Hinweis|#|(Zeile 16) "
                                              "Datensatz @X1@ wird nicht genutzt.");
        // Shared by both rows, since the text for a misplaced tag does not name the grammar.
        const QStringList misplacedBelowIndi{
            misplaced(indi, 12, "CHAR"), misplaced(indi, 13, "GEDC"), misplaced(indi, 14, "SUBN"),
            misplaced(indi, 15, "ORDI")};
        QTest::newRow("misplaced standard tags and an unknown record, 5.5.1")
            << misplacedTags << true << 0
            << QStringList{unknown(reference, 16, "ZZZZ", "5.5.1"), unused} + misplacedBelowIndi;
        QTest::newRow("misplaced standard tags and an unknown record, 5.5")
            << misplacedTags << false << 0
            << QStringList{unknown(reference, 16, "ZZZZ", "5.5"), unused} + misplacedBelowIndi;
    }

    void findings() {
        QFETCH(QByteArray, file);
        QFETCH(bool, gedcom551);
        QFETCH(int, release);
        QFETCH(QStringList, expected);
        auto run = runToEnd(germanRunInput(file, gedcom551, release), RunChecks::standard());
        QStringList messages = messagesOf(*run);
        // Guards the calls of last() and removeLast(), which need a list that is not empty.
        QVERIFY(!messages.isEmpty());
        // The closing entry is checked by its kind and then removed, so the rows need not repeat
        // its text with the number of notes.
        QCOMPARE(run->Meldung().entriesFrom(0).last().kind, MessageKind::Closing);
        messages.removeLast();
        QCOMPARE(messages, expected);
    }
};

KVR_TEST(WalkFindingsTest)
#include "WalkFindingsTest.moc"
