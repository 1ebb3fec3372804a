/*
 * Checks what scanPerson reads out of a person's GEDCOM record and the family records it names.
 * Small files written as one string, with "|" between the lines, are indexed and scanned, and
 * single fields or lists of relatives are compared. The rows cover which line wins when several
 * could fill a field, where an event or a record ends, and how mistyped levels and wrapped texts
 * are read. Further tests cover values the scan keeps from the person it is given and families
 * that are named repeatedly.
 */
#include "KvrTest.h"
#include "PersonLines.h"

#include "views/PersonRecordScan.h"

using Field = Datensatz::Field;

namespace {

// Finds the person by cross-reference and hands scanPerson the document's own entry for it, which
// the scan takes as its starting point.
kvr::PersonScan scanOf(const kvr::Document& document, const QString& reference) {
    const qint64 index = kvr::test::personIndex(document, reference);
    return kvr::scanPerson(kvr::personSourcesOf(document), document.Personendaten().at(index));
}

/// Persons, parent and own families of @I1@: FAMC @F1@ (both parents), then FAMC @F9@ (a father
/// only); FAMS @F2@, a missing @F404@, @F3@, in which @I1@ is also a child, and @F2@ again.
const char* const kFamilies =
    "0 HEAD|0 @I1@ INDI|1 NAME Me /X/|1 FAMC @F1@|1 FAMC @F9@|1 FAMS @F2@|1 FAMS @F404@|"
    "1 FAMS @F3@|1 FAMS @F2@|0 @I2@ INDI|1 NAME Dad /X/|0 @I3@ INDI|1 NAME Mum /Y/|0 @I4@ INDI|"
    "1 NAME Ann /W/|0 @I5@ INDI|1 NAME Kid /X/|0 @I6@ INDI|1 NAME Eve /V/|0 @F1@ FAM|"
    "1 HUSB @I2@|1 WIFE @I3@|0 @F9@ FAM|1 HUSB @I6@|0 @F2@ FAM|1 HUSB @I1@|1 WIFE @I4@|"
    "1 CHIL @I5@|0 @F3@ FAM|1 WIFE @I6@|1 HUSB @I1@|1 CHIL @I5@|1 CHIL @I1@|0 TRLR";

} // namespace

class PersonRecordScanTest : public QObject {
    Q_OBJECT
private slots:
    // The record column holds the lines under the INDI line of @I1@; fields() adds what stands
    // around them. Rows that expect an empty text show that a line must not reach the field.
    void fields_data() {
        QTest::addColumn<QString>("record");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("expected");

        // The field travels through the table as an int and is cast back to Field in fields().
        const auto row = [](const char* name, const char* record, Field field,
                            const char* expected) {
            QTest::newRow(name) << QString::fromUtf8(record) << int(field)
                                << QString::fromUtf8(expected);
        };
        row("birth place", "1 BIRT|2 DATE 1900|2 PLAC Here", Field::Geburtsort, "Here");
        // The DEAT line both ends the birth and opens the death. If ending a block used the line
        // up, "There" would be lost.
        row("level-1 line ending a block is read", "1 BIRT|2 PLAC Here|1 DEAT|2 PLAC There",
            Field::Sterbeort, "There");
        // CHRA fills the christening fields only while the record has no CHR. The next row puts a
        // CHRA before and after the CHR, and neither "Chapel" nor "Hall" may replace "Church".
        row("CHRA opens the christening", "1 CHRA|2 PLAC Church", Field::Taufort, "Church");
        row("the christening's place, not the adult christening's",
            "1 CHRA|2 PLAC Chapel|1 CHR|2 PLAC Church|1 CHRA|2 PLAC Hall", Field::Taufort,
            "Church");
        row("the adult christening's religion not read beside a christening",
            "1 CHR|2 RELI rk|1 CHRA|2 RELI ev", Field::Religion, "rk");
        // Looks at the birth place alone; the two rows after it check the christening place and
        // the religion for the same kind of longer tags.
        row("tags are whole", "1 BIRTH_X|2 PLAC Wrong|1 CHRX|2 PLAC Wrong|1 RELIGION ev",
            Field::Geburtsort, "");
        row("CHRX opens no christening", "1 CHRX|2 PLAC Wrong", Field::Taufort, "");
        row("RELIGION is no religion line", "1 RELIGION ev", Field::Religion, "");
        // One blank parts tag and value, and the rest belongs to the value. Under a christening it
        // stays as " rk ", while the level-1 RELI and OCCU lines are trimmed and places keep their
        // blanks.
        row("christening religion untrimmed", "1 CHR|2 RELI  rk ", Field::Religion, " rk ");
        row("religion line trimmed", "1 RELI  ev ", Field::Religion, "ev");
        row("occupation trimmed", "1 OCCU  Smith ", Field::Beruf, "Smith");
        row("place kept with its blanks", "1 DEAT|2 PLAC  A B ", Field::Sterbeort, " A B ");
        // The residence ends the birth although it fills no field itself, so the place below it
        // must not become the birth place.
        row("place under a residence ignored", "1 BIRT|1 RESI|2 PLAC Home", Field::Geburtsort, "");
        row("PLAC without its blank ignored", "1 BIRT|2 PLAC", Field::Geburtsort, "");
        row("lowercase tags", "1 birt|2 plac Low", Field::Geburtsort, "Low");
        // Burial and cremation share one field, so the order of the lines decides and not the tag.
        row("the later of burial and cremation", "1 BURI|2 PLAC Yard|1 CREM|2 PLAC Oven",
            Field::Bestattungsort, "Oven");
        row("the last person note", "1 NOTE One|1 NOTE Two", Field::Bemerkung, "Two");
        row("event note", "1 DEAT|2 NOTE Sudden", Field::SterbeBemerkung, "Sudden");
        // A level-2 note counts under an event such as a death; below an occupation it must not
        // end up as the person's note.
        row("note under an occupation not read", "1 OCCU Smith|2 NOTE Busy", Field::Bemerkung, "");
        row("NOTE without its blank", "1 NOTE", Field::Bemerkung, "");
        // A second NAME line must not start the person over and drop the birth already read.
        row("events before a second name", "1 NAME A /B/|1 BIRT|2 PLAC Early|1 NAME C /D/",
            Field::Geburtsort, "Early");

        // The record as it reads mended: a mistyped level is the level it stands for, with the
        // lines below it; a text is a part of the line above it and ends nothing.
        row("l EVEN ends the birth", "1 BIRT|2 DATE 1 JAN 1900|2 PLAC Bonn|l EVEN|2 PLAC Essen",
            Field::Geburtsort, "Bonn");
        row("l BIRT is the birth", "l BIRT|2 DATE 1 JAN 1900|2 PLAC Bonn", Field::Geburtsort,
            "Bonn");
        // The level-3 line below the place must not disturb reading "l" as level 1, the level
        // above its level-2 lines.
        row("l BIRT citing a source", "l BIRT|2 PLAC Bonn|3 SOUR @S1@", Field::Geburtsort, "Bonn");
        row("1.5 DEAT is the death", "1.5 DEAT|2 PLAC Bonn", Field::Sterbeort, "Bonn");
        row("a full-width level", "\xEF\xBC\x91 BURI|\xEF\xBC\x92 PLAC Yard", Field::Bestattungsort,
            "Yard");
        row("-1 OCCU is the occupation", "-1 OCCU Smith", Field::Beruf, "Smith");
        // "I PLAC" has a level-2 line below it, so it is read as level 1. That ends the
        // christening, and both places stay out of it.
        row("a mistyped line with lines below it is one level above them",
            "1 CHR|I PLAC Other|2 PLAC Under", Field::Taufort, "");
        row("a wrapped place joins its line", "1 BIRT|2 PLAC Bad|Godesberg|2 NOTE x",
            Field::Geburtsort, "Bad Godesberg");
        // The joined text supplies the value that the bare PLAC lacks, whereas a bare PLAC on its
        // own is ignored.
        row("a wrapped place after a bare tag", "1 DEAT|2 PLAC|Bonn", Field::Sterbeort, "Bonn");
        // The text goes to the place line and leaves the birth open, so the note after it is still
        // the birth's.
        row("a text after a place heads nothing", "1 BIRT|2 PLAC Bonn|0,5 Morgen Land|2 NOTE Hof",
            Field::GeburtsBemerkung, "Hof");
        // Read as a level 0, this text would end the record, and the death after it would be
        // missed.
        row("0-3 Jahre ends no record", "1 NOTE Kinder|0-3 Jahre|1 DEAT|2 PLAC Bonn",
            Field::Sterbeort, "Bonn");
        row("0) is a text", "1 OCCU Bauer|0) siehe oben", Field::Beruf, "Bauer 0) siehe oben");
        row("1) Ehe is a text", "1 NOTE Erste|1) Ehe", Field::Bemerkung, "Erste 1) Ehe");
        row("12er is a text", "1 OCCU Schreiner|12er Zunft", Field::Beruf, "Schreiner 12er Zunft");
        // A leading "I" can stand for level 1, as in "I PLAC" above, but here what follows is
        // plain text and joins the occupation.
        row("an all-caps text is no level", "1 OCCU FARMER|I WAS BORN IN 1900", Field::Beruf,
            "FARMER I WAS BORN IN 1900");
        row("an all-caps ordinal is no level", "1 DEAT|2 PLAC Lazarett|I. WELTKRIEG|1 OCCU Arzt",
            Field::Sterbeort, "Lazarett I. WELTKRIEG");
        row("a value holding its own tag is whole", "1 NOTE siehe 1 NOTE oben", Field::Bemerkung,
            "siehe 1 NOTE oben");
    }
    // The record of @I2@ follows directly, so the lines under test end at a level-0 line as in an
    // ordinary file.
    void fields() {
        QFETCH(QString, record);
        QFETCH(int, field);
        QFETCH(QString, expected);
        const auto document =
            kvr::test::indexedDocument("0 HEAD|0 @I1@ INDI|" + record + "|0 @I2@ INDI|0 TRLR");
        QCOMPARE(scanOf(*document, "@I1@").person.text(Field(field)).toString(), expected);
    }

    // "Wrong" stands in the header or in the next person's record, so a scan that starts too early
    // or runs too far shows it. The row without a trailer ends with the lines themselves.
    void recordBoundaries_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("no name line: the header is not the person")
            << "0 HEAD|1 BIRT|2 PLAC Wrong|0 @I1@ INDI|1 BIRT|2 PLAC Right|0 TRLR";
        QTest::newRow("no trailer") << "0 HEAD|0 @I1@ INDI|1 NAME A|1 BIRT|2 PLAC Right";
        QTest::newRow("next record") << "0 HEAD|0 @I1@ INDI|1 BIRT|2 PLAC Right|0 @I2@ INDI|"
                                        "1 BIRT|2 PLAC Wrong|0 TRLR";
    }
    void recordBoundaries() {
        QFETCH(QString, file);
        const auto document = kvr::test::indexedDocument(file);
        QCOMPARE(scanOf(*document, "@I1@").person.Geburtsort(), u"Right");
    }

    // scanPerson fills in a person it is given and does not begin with an empty one: what the
    // lines name is read, what they don't name stays.
    void fieldsNoLineSetsKeepTheirValue() {
        const auto document =
            kvr::test::indexedDocument("0 HEAD|0 @I1@ INDI|1 NAME A /B/|1 SEX F|1 OCCU Baker|"
                                       "1 BIRT|2 DATE 1900|0 TRLR");
        Datensatz shownBefore = document->Personendaten().at(1);
        // Set on a local copy; the record has no DEAT line, so nothing in it can overwrite this
        // place.
        shownBefore.setText(Field::Sterbeort, u"Found before");
        const Datensatz person =
            kvr::scanPerson(kvr::personSourcesOf(*document), shownBefore).person;
        QCOMPARE(person.Sterbeort(), u"Found before");
        QCOMPARE(person.Beruf(), u"Baker");
        QCOMPARE(person.Geburtsdatum(), u"1900");
        QCOMPARE(person.Geschlecht(), u"F");
        QCOMPARE(person.GEDCOMzeile, shownBefore.GEDCOMzeile);
        QCOMPARE(person.recordLine, 1);
    }

    // In the first row Kid appears twice, because @F2@ and @F3@ both list @I5@: repeated families
    // are dropped, repeated children are not. @I1@ is passed over as husband but listed as a
    // child, and the missing @F404@ adds nothing.
    void families_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("father");
        QTest::addColumn<QString>("mother");
        QTest::addColumn<QStringList>("partners");
        QTest::addColumn<QStringList>("children");

        // The last parent family sets both labels: its father, and no mother. @F2@, named again
        // after @F3@, is listed once, at its first FAMS line.
        QTest::newRow("parent and own families")
            << QString::fromUtf8(kFamilies) << " (@I6@) Eve /V/" << QString()
            << QStringList{"(@I4@) Ann /W/", "(@I6@) Eve /V/"}
            << QStringList{"(@I5@) Kid /X/", "(@I5@) Kid /X/", "(@I1@) Me /X/"};

        // Big enough to make repeated reading show: 500 FAMS lines for a family of 500 children
        // would give 250000 entries if each line read it anew, but 500 are expected.
        constexpr int kRepeats = 500;
        QString repeatedOwn = "0 HEAD|0 @I1@ INDI|1 NAME Me /X/";
        // Copied while the text holds just the opening of @I1@, before the loop adds FAMS lines to
        // one and FAMC lines to the other.
        QString repeatedParents = repeatedOwn;
        QString family = "|0 @F1@ FAM|1 HUSB @I1@|1 WIFE @I2@";
        QString persons = "|0 @I2@ INDI|1 NAME Ann /W/";
        QStringList children;
        // Each pass adds one child in step: its CHIL line, its record with a name, and the
        // expected entry in the order of the CHIL lines.
        for (int k = 0; k < kRepeats; ++k) {
            repeatedOwn += "|1 FAMS @F1@";
            repeatedParents += "|1 FAMC @F1@";
            const QString child = QString("@C%1@").arg(k);
            family += "|1 CHIL " + child;
            persons += "|0 " + child + " INDI|1 NAME Kid" + QString::number(k);
            children += "(" + child + ") Kid" + QString::number(k);
        }
        QTest::newRow("one family named by every FAMS line")
            << repeatedOwn + persons + family + "|0 TRLR" << QString() << QString()
            << QStringList{"(@I2@) Ann /W/"} << children;
        // As a child of the family the person is one of its children; its parents are read once.
        QTest::newRow("one family named by every FAMC line")
            << repeatedParents + persons + family + "|0 TRLR"
            << " (@I1@) Me /X/"
            << " (@I2@) Ann /W/" << QStringList() << QStringList();
    }
    void families() {
        QFETCH(QString, file);
        QFETCH(QString, father);
        QFETCH(QString, mother);
        QFETCH(QStringList, partners);
        QFETCH(QStringList, children);
        const auto document = kvr::test::indexedDocument(file);
        const kvr::PersonScan scan = scanOf(*document, "@I1@");
        QCOMPARE(scan.father, father);
        QCOMPARE(scan.mother, mother);
        QCOMPARE(scan.partners, partners);
        QCOMPARE(scan.children, children);
    }

    // @F1@ names @I2@ as husband, yet the person's own record has no FAMS or FAMC line. The scan
    // follows the person's lines and does not search the families, so all four results stay empty.
    void noFamilies() {
        const auto document = kvr::test::indexedDocument(QString::fromUtf8(kFamilies));
        const kvr::PersonScan scan = scanOf(*document, "@I2@");
        QVERIFY(scan.father.isEmpty());
        QVERIFY(scan.mother.isEmpty());
        QVERIFY(scan.partners.isEmpty());
        QVERIFY(scan.children.isEmpty());
    }
};

KVR_TEST(PersonRecordScanTest)
#include "PersonRecordScanTest.moc"
