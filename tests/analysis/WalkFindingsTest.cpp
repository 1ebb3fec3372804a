#include "KvrTest.h"
#include "RunFixture.h"

#include "analysis/HeadlessAnalysis.h"
#include "i18n/GermanTexts.h"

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
// line below a line that takes none is reported and passed over without ending its structure,
// the required STAT date belongs to GEDCOM 5.5.1 only, name pieces stand in any order, and a
// misplaced standard tag is reported as misplaced in the grammar in force.
class WalkFindingsTest : public QObject {
    Q_OBJECT

private slots:
    void findings_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("gedcom551");
        QTest::addColumn<QStringList>("expected");
        const QString indi = QStringLiteral("Fehler in INDI-Record @I1@|#|Fehler|#|");
        const QString fam = QStringLiteral("Fehler in FAM-Record @F1@|#|Fehler|#|");
        const QString head = QStringLiteral("Fehler in HEAD-Record|#|Fehler|#|");
        const QString reference = QStringLiteral("Fehlerhafter Verweis|#|Fehler|#|");
        const QString userTag = QStringLiteral("Individuelles Kennzeichen|#|Hinweis|#|");
        const auto leaf = [](const QString& source, int line, const char* tag) {
            return source + QStringLiteral("(Zeile %1) Das Kennzeichen %2 erlaubt keine "
                                           "Unterstruktur.")
                                .arg(line)
                                .arg(QLatin1String(tag));
        };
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
        const auto invalidDate = [&](int line) {
            return indi +
                   QStringLiteral("(Zeile %1) Die Angabe zu <DATE_VALUE>ist unzulässig.").arg(line);
        };

        const QByteArray eventAge =
            fileAround("1 BIRT\n2 AGE 25y\n3 XYZ Adult\n2 FOO x\n2 DATE garbage date\n");
        QTest::newRow("line below an event's AGE, 5.5.1")
            << eventAge << true
            << QStringList{leaf(indi, 13, "AGE"), unknown(indi, 15, "FOO", "5.5.1"),
                           invalidDate(16)};
        QTest::newRow("line below an event's AGE, 5.5")
            << eventAge << false
            << QStringList{leaf(indi, 13, "AGE"), unknown(indi, 15, "FOO", "5.5"), invalidDate(16)};
        QTest::newRow("line below a family event's spouse age")
            << fileAround("1 FAMS @F1@\n0 @F1@ FAM\n1 HUSB @I1@\n1 MARR\n2 HUSB\n3 AGE 25y\n"
                          "4 PHRASE Adult\n2 FOO x\n2 DATE garbage date\n")
            << true
            << QStringList{
                   leaf(fam, 17, "AGE"), unknown(fam, 19, "FOO", "5.5.1"),
                   fam + QStringLiteral("(Zeile 20) Die Angabe zu <DATE_VALUE>ist unzulässig.")};

        QTest::newRow("lines below a leaf of a record")
            << fileAround("1 SEX M\n2 FOO x\n3 BAR y\n1 RIN 5\n2 _X y\n3 BAR z\n") << true
            << QStringList{userTag + QStringLiteral("(Zeile 16) 2 _X y"), leaf(indi, 12, "SEX")};
        QTest::newRow("lines below leaves of the header")
            << QByteArray("0 HEAD\n1 SOUR Prog\n2 VERS 1.0\n3 FOO x\n2 NAME Prog\n2 NAME Again\n"
                          "1 SUBM @U1@\n1 GEDC\n2 VERS 5.5.1\n2 FORM LINEAGE-LINKED\n"
                          "1 CHAR UTF-8\n1 LANG German\n2 FOO x\n0 @U1@ SUBM\n"
                          "1 NAME Kalvora team\n0 TRLR\n")
            << false
            << QStringList{
                   leaf(head, 3, "VERS"),
                   head + QStringLiteral("(Zeile 6) Im HEADER_RECORD ist unter 'SOUR' die Angabe "
                                         "'NAME' nur einmal zulässig."),
                   leaf(head, 12, "LANG")};

        const QString obje = QStringLiteral("Fehler in OBJE-Record O1|#|Fehler|#|");
        QTest::newRow("lines below a multimedia file's format and title")
            << fileAround("1 OBJE @O1@\n0 @O1@ OBJE\n1 FILE photo.jpg\n2 FORM jpg\n3 TYPE photo\n"
                          "3 MEDI x\n2 TITL Ann\n3 FOO y\n")
            << true << QStringList{misplaced(obje, 17, "MEDI"), leaf(obje, 18, "TITL")};

        const QByteArray statusDate =
            fileAround("1 BAPL\n2 STAT COMPLETED\n3 DATE 1 JAN 2000\n1 FAMS @F1@\n0 @F1@ FAM\n"
                       "1 HUSB @I1@\n1 SLGS\n2 STAT COMPLETED\n3 DATE 2 FEB 2001\n");
        QTest::newRow("date below an ordinance status, 5.5.1")
            << statusDate << true << QStringList{};
        QTest::newRow("date below an ordinance status, 5.5")
            << statusDate << false
            << QStringList{misplaced(fam, 20, "DATE"), misplaced(indi, 14, "DATE")};

        const QString repeatedGivn =
            indi + QStringLiteral("(Zeile 15) In der PERSONAL_NAME_STRUCTURE ist die Angabe 'GIVN' "
                                  "nur einmal zulässig.");
        const QByteArray namePieces =
            fileAround("2 GIVN Ann\n2 TYPE birth\n2 SURN Doe\n2 GIVN Anna\n");
        QTest::newRow("name pieces in any order, 5.5.1")
            << namePieces << true << QStringList{repeatedGivn};
        QTest::newRow("name pieces in any order, 5.5")
            << namePieces << false << QStringList{misplaced(indi, 13, "TYPE"), repeatedGivn};

        const QByteArray misplacedTags =
            fileAround("1 CHAR UTF-8\n1 GEDC 5.5\n1 SUBN yes\n1 ORDI yes\n0 @X1@ ZZZZ\n");
        const QString unused = QStringLiteral("Fehlerhafter Verweis|#|Hinweis|#|(Zeile 16) "
                                              "Datensatz @X1@ wird nicht genutzt.");
        const QStringList misplacedBelowIndi{
            misplaced(indi, 12, "CHAR"), misplaced(indi, 13, "GEDC"), misplaced(indi, 14, "SUBN"),
            misplaced(indi, 15, "ORDI")};
        QTest::newRow("misplaced standard tags and an unknown record, 5.5.1")
            << misplacedTags << true
            << QStringList{unknown(reference, 16, "ZZZZ", "5.5.1"), unused} + misplacedBelowIndi;
        QTest::newRow("misplaced standard tags and an unknown record, 5.5")
            << misplacedTags << false
            << QStringList{unknown(reference, 16, "ZZZZ", "5.5"), unused} + misplacedBelowIndi;
    }

    void findings() {
        QFETCH(QByteArray, file);
        QFETCH(bool, gedcom551);
        QFETCH(QStringList, expected);
        RunInput input = indexedRunInput(decodeGedcomBytes(file));
        input.GEDCOM551 = gedcom551;
        input.GEDCOM_L_Release = 0;
        QStringList texts(kTextTableSize);
        i18n::writeGermanTexts(texts);
        input.LanguageStrings = std::make_shared<const QStringList>(texts);
        auto run = runToEnd(std::move(input), RunChecks::standard());
        QStringList messages = messagesOf(*run);
        QVERIFY(!messages.isEmpty());
        QCOMPARE(run->Meldung().entriesFrom(0).last().kind, MessageKind::Closing);
        messages.removeLast();
        QCOMPARE(messages, expected);
    }
};

KVR_TEST(WalkFindingsTest)
#include "WalkFindingsTest.moc"
